// Creating a discussion group: the form, the picker's choice, the checks
// and the creation that opens the group's chat.
#include "contacts/NewDiscussionGroupViewController.h"

#include "contacts/ContactModels.h"
#include "contacts/ContactModuleData.h"
#include "contacts/ContactRequestModels.h"
#include "contacts/PersonDetailViewController.h"
#include "helpers/BaseHelperPrompts.h"
#include "helpers/BaseHelperTheme.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "shell/BaseNavigationViewController.h"
#include "shell/RouteHelper.h"
#include "shell/base/ScreenClass.h"
#include "utilities/NSStringCategory.h"
#include "views/buttons/NbButton.h"
#include "views/grids/TzCollectionCellModel.h"

namespace quv {

namespace ui = platform::ui;
using ui::Color;
using ui::Rect;

QUV_REGISTER_SCREEN(NewDiscussionGroupViewController)

void NewDiscussionGroupViewController::createViews() {
    const double w = ui::Screen::main().bounds.width();
    const double frameHeight = ui::Screen::main().bounds.height() - 20;
    scrollView_ = ui::View::make<ui::ScrollView>(Rect(0, 0, w, frameHeight - 44));
    view()->addSubview(scrollView_);
    groupField_ = ui::View::make<ui::TextField>(Rect(10, 15, w - 20, 40));
    groupField_->setBorderStyle(ui::TextBorderStyle::RoundedRect);
    groupField_->setBackgroundColor(Color::white());
    groupField_->setPlaceholder("你可以给群聊起个名字哦");
    groupField_->setFont(ui::Font::system(15));
    scrollView_->addSubview(groupField_);
    btn_ = ui::View::make<NbButton>(Rect(10, 108, w - 20, 40));
    btn_->setTitle(std::string("添加联系人"));
    btn_->setTitleColor(Color::white());
    btn_->layer().setCornerRadius(5);
    btn_->setBackgroundColor(BaseHelperTheme::currentThemeColor());
    scrollView_->addSubview(btn_);
    totalPersonLabel_ = ui::View::make<ui::Label>(Rect(0, btn_->frame().maxY() + 20, w, 30));
    totalPersonLabel_->setFont(ui::Font::system(16));
    totalPersonLabel_->setBackgroundColor(Color::white());
    scrollView_->addSubview(totalPersonLabel_);
    setTotalPersonText(0);
    const double gridTop = totalPersonLabel_->frame().maxY();
    contactsView_ = ui::View::make<TzIconCollectionView>(Rect(0, gridTop, w, frameHeight - 44 - gridTop));
    contactsView_->setDataSource(std::make_shared<TzIconCollectionView::ItemList>());
    scrollView_->addSubview(contactsView_);
    saveButton_ = navItemType(3, false, weakly(&NewDiscussionGroupViewController::createGroup));
}

void NewDiscussionGroupViewController::createEvents() {
    groupField_->delegate = asDelegate<ui::TextFieldDelegate>();
    contactsView_->delegate = asDelegate<TzIconCollectionViewDelegate>();
    btn_->addActionWithBlock(weakly(&NewDiscussionGroupViewController::addContact));
    // A tap on the page's background (not on the field, the button or a member) ends editing.
    auto tap = std::make_shared<ui::TapGestureRecognizer>(whileShown([this](ui::GestureRecognizer& recognizer) {
        if (recognizer.view() == scrollView_.get()) groupField_->resignFirstResponder();
    }));
    tap->cancelsTouchesInView = false;
    scrollView_->addGestureRecognizer(tap);
}

void NewDiscussionGroupViewController::setTotalPersonText(int64_t count) {
    totalPersonLabel_->setText("    你选中了『" + std::to_string(count) + "』个人");
}

bool NewDiscussionGroupViewController::textFieldShouldReturn(ui::TextField& field) {
    field.resignFirstResponder();
    return true;
}

void NewDiscussionGroupViewController::addContact() {
    groupField_->resignFirstResponder();
    auto persons = personsArray_;
    auto delegate = asDelegate<AddressBookViewControllerDelegate>();
    RouteHelper::navigationToVCWithSelf(sharedController(), "AddressBookViewController",
                                        [persons, delegate](RouteParameters& p) {
                                            p["isEdit"] = true;
                                            p["delegate"] = delegate;
                                            if (!persons.empty()) p["personsArray"] = persons;
                                        });
}

void NewDiscussionGroupViewController::choosePersons(const PersonList& persons) {
    personsArray_ = persons;
    auto items = std::make_shared<TzIconCollectionView::ItemList>();
    for (const auto& person : personsArray_) {
        if (!person) continue;
        auto item = std::make_shared<TzCollectionCellModel>();
        if (person->avatarThumb) item->iconName = *person->avatarThumb;
        item->titleName = person->name;
        items->push_back(item);
    }
    contactsView_->setDataSource(items);
    setTotalPersonText(static_cast<int64_t>(items->size()));
    contactsView_->iconCollectionView()->reloadData();
    // The grid laid out: as tall as its content, the page as tall as both.
    auto inner = contactsView_->iconCollectionView();
    inner->layoutIfNeeded();
    Rect frame = inner->frame();
    frame.size.height = inner->contentSize().height;
    inner->setFrame(frame);
    scrollView_->setContentSize({scrollView_->contentSize().width, frame.height() + contactsView_->frame().y() + 10});
}

void NewDiscussionGroupViewController::collectionViewDidSelectItemAtIndexPath(TzIconCollectionView&,
                                                                              const ui::IndexPath& indexPath) {
    const auto index = static_cast<size_t>(indexPath.item());
    if (index >= personsArray_.size()) return;
    auto detail = std::make_shared<PersonDetailViewController>();
    detail->setPerson(personsArray_[index]);
    presentViewController(std::make_shared<ui::NavigationController>(detail), true);
}

void NewDiscussionGroupViewController::createGroup() {
    const std::string name = groupField_->text();
    if (NSStringCategory::isNullOrEmpty(name)) {
        BaseHelperPrompts::showProgressHudInView(*view(), std::string(kNoNameText), std::nullopt, false, true);
        return;
    }
    if (personsArray_.empty()) {
        BaseHelperPrompts::showProgressHudInView(*view(), std::string(kNoMembersText), std::nullopt, false, true);
        return;
    }
    if (creating_) return;
    creating_ = true;
    auto params = std::make_shared<CreateGroupParams>();
    params->name = name;
    for (const auto& person : personsArray_)
        if (person) params->users.push_back(UserIdAndTypeParams::createWithuserId(person->personId, person->type));
    showProgressHud(std::nullopt, true, false);
    ContactModuleData::requestCreateGroup(params, nullptr,
                                          whileShown([this, name](const std::shared_ptr<GroupIdNJidModel>& reply) {
                                              creating_ = false;
                                              hideProgressHud();
                                              showProgressHudWithText(kCreatedText);
                                              auto group = std::make_shared<GroupInfo>();
                                              group->groupId = reply ? reply->groupId.value_or("") : "";
                                              group->type = groupType::kDiscussion;
                                              group->name = name;
                                              popToMessageDetailViewController(group);
                                          }),
                                          whileShown([this](const std::string& text, int64_t code) {
                                              creating_ = false;
                                              hideProgressHud();
                                              showProgressHudWithFailText(text, code);
                                          }));
}

void NewDiscussionGroupViewController::popToMessageDetailViewController(const std::shared_ptr<GroupInfo>& group) {
    RouteHelper::navigationToVCWithSelf(sharedController(), "YqChatViewController", [group](RouteParameters& p) {
        p["groupInfo"] = group;
        p["chatId"] = group->groupId;
        p["chatType"] = static_cast<uint64_t>(group->type);
        p["chatName"] = group->name.value_or("");
        p["navTitle"] = group->name.value_or("");
        if (group->thumb) p["chatThumb"] = *group->thumb;
    });
}

}  // namespace quv
