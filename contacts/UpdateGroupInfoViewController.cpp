// Renaming a discussion group.
#include "contacts/UpdateGroupInfoViewController.h"

#include "contacts/ContactModels.h"
#include "contacts/ContactModuleData.h"
#include "contacts/ContactRequestModels.h"
#include "helpers/BaseHelperPrompts.h"
#include "platform/foundation/Text.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "shell/RouteHelper.h"
#include "shell/base/ScreenClass.h"
#include "utilities/NSStringCategory.h"
#include "views/buttons/NbButton.h"

namespace quv {

namespace ui = platform::ui;
using ui::Color;
using ui::Rect;

QUV_REGISTER_SCREEN(UpdateGroupInfoViewController)

namespace {

// The renaming screen of the route's "groupInfo" (the detail's own group object), pushed.
class RouterForUpdateGroupInfoViewController : public BaseRoute {
public:
    // The group is set before the push because createViews builds the field from it. Without the
    // parameter the screen still opens, with an empty placeholder, a disabled field and no save
    // button.
    void navigationToViewControllerAction() override {
        auto screen = std::make_shared<UpdateGroupInfoViewController>();
        if (auto* group = route::valueOf<std::shared_ptr<GroupInfo>>(parameters, "groupInfo"))
            screen->setGroupInfo(*group);
        pushTarget(screen);
    }
};

QUV_REGISTER_ROUTE(RouterForUpdateGroupInfoViewController)

}  // namespace

void UpdateGroupInfoViewController::createViews() {
    navItemIsLeft(true, std::string("取消"), weakly(&UpdateGroupInfoViewController::popViewController));
    setTitle(kTitle);
    const double w = ui::Screen::main().bounds.width();
    scrollView_ = ui::View::make<ui::ScrollView>(Rect(0, 0, w, view()->frame().height()));
    scrollView_->setBackgroundColor(Color::withRGB255(244, 244, 244));
    scrollView_->addGestureRecognizer(std::make_shared<ui::TapGestureRecognizer>(
        whileShown([this](ui::GestureRecognizer&) { view()->endEditing(true); })));
    view()->addSubview(scrollView_);
    groupNameField_ = ui::View::make<ui::TextField>(Rect(10, 20, w - 20, 35));
    groupNameField_->setBorderStyle(ui::TextBorderStyle::RoundedRect);
    groupNameField_->setBackgroundColor(Color::white());
    // The current name is only the placeholder, so the field's text starts empty and saving
    // without typing is answered by the empty-name prompt.
    groupNameField_->setPlaceholder(groupInfo ? groupInfo->name.value_or("") : "");
    groupNameField_->setClearButtonMode(ui::ViewMode::WhileEditing);
    groupNameField_->setFont(ui::Font::system(15));
    groupNameField_->delegate = asDelegate<ui::TextFieldDelegate>();
    scrollView_->addSubview(groupNameField_);
    // For other group types saveButton_ stays null and the field can't be edited, so callers of
    // saveButton must expect null.
    if (groupInfo && groupInfo->type == groupType::kDiscussion) {
        saveButton_ = navItemType(3, false, weakly(&UpdateGroupInfoViewController::updateGroupName));
    } else {
        groupNameField_->setEnabled(false);
    }
}

// The length is that of the text before the edit, in UTF-16 units, so a character outside the
// basic plane counts as two. With 10 units a typed letter is taken and makes 11; with 11 only an
// empty replacement, a deletion, passes.
bool UpdateGroupInfoViewController::acceptsEdit(const std::string& current, const std::string& replacement) {
    return platform::text::utf16Length(current) < kMaxTypedLength || replacement.empty();
}

bool UpdateGroupInfoViewController::shouldChangeCharactersInRange(ui::TextField& field, ui::Range,
                                                                  const std::string& replacement) {
    return acceptsEdit(field.text(), replacement);
}

// The checks run from the cheapest refusal to the request: no group, empty name, unchanged name,
// rename already out. The first three leave renaming_ untouched, so a refused attempt doesn't
// block the next one.
void UpdateGroupInfoViewController::updateGroupName() {
    view()->endEditing(true);
    if (!groupInfo) return;
    const std::string name = groupNameField_->text();
    if (NSStringCategory::isNullOrEmpty(name)) {
        BaseHelperPrompts::showProgressHudInView(*view(), std::string("请输入名称"), std::nullopt, false, true);
        return;
    }
    // A group without a name compares as empty text, so any name that passed the check above
    // counts as a change.
    if (name == groupInfo->name.value_or("")) {
        BaseHelperPrompts::showProgressHudInView(*view(), std::string("名称没有改动哦！"), std::nullopt, false, true);
        return;
    }
    if (renaming_) return;
    // Set before the request goes out and cleared in both of its handlers; a handler that left it
    // set would make later saves on this screen do nothing.
    renaming_ = true;
    BaseHelperPrompts::showProgressHudInView(*view(), true, false);
    auto params = std::make_shared<ModifyGroupParams>();
    params->groupId = groupInfo->groupId;
    params->groupName = name;
    // The name is captured by value, so the success handler stores what was sent even if the field
    // has been edited since.
    ContactModuleData::requestModifyGroup(params, nullptr, whileShown([this, name](const std::shared_ptr<RootModel>&) {
                                              renaming_ = false;
                                              BaseHelperPrompts::showProgressHudInView(*view(), std::string("修改成功"),
                                                                                       std::nullopt, false, true);
                                              // This must come before the pop, because
                                              // popViewController reads the name from groupInfo to
                                              // title the detail.
                                              groupInfo->name = name;
                                              popViewController();
                                          }),
                                          whileShown([this](const std::string&, int64_t code) {
                                              renaming_ = false;
                                              // The progress display is taken down before the
                                              // failure text is shown. The group keeps its old
                                              // name and the screen stays open for another try.
                                              BaseHelperPrompts::hideProgressHudInView(*view());
                                              showProgressHudWithFailText(std::string("修改失败"), code);
                                          }));
}

// Both the cancel item and a successful rename end here. After a cancel the detail is given the
// unchanged name, so its title stays as the group has it.
void UpdateGroupInfoViewController::popViewController() {
    const std::string name = groupInfo ? groupInfo->name.value_or("") : std::string();
    if (findViewControlleName("GroupDetailViewController")) {
        // The callback owns a copy of the name and doesn't touch this screen, so it doesn't depend
        // on the screen outliving the pop. With no detail in the stack the base class pops as
        // usual.
        popToViewControllerName("GroupDetailViewController",
                                [name](ui::ViewController& detail) { detail.setTitle(name); });
        return;
    }
    BaseViewController::popViewController();
}

}  // namespace quv
