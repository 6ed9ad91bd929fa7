/*
 * Turns a tap on one of three receiver kinds into the picker for that kind. The route copies the
 * form's present choice into the screen; a tap then passes through didSelectRowAtIndexPath,
 * chooseWhetherOrNotTheSameWithContactType and navPushToViewController. The middle step compares
 * the tapped kind with contactType and asks first when the two differ. Whole classes lead to a
 * class picker made and pushed here, the other kinds to the address book by route, which gets the
 * old persons and groups if the kind is unchanged. Rows, titles and kinds come from the static
 * tables, not from the route.
 */
#include "messages/SelectReceiverViewController.h"

#include "contacts/ContactModels.h"
#include "core-session/QuvGlobal.h"
#include "helpers/BaseHelperPrompts.h"
#include "helpers/BaseHelperText.h"
#include "messages/ChatLayout.h"
#include "messages/GroupMessageLook.h"
#include "messages/SelectClassesViewController.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableViewCell.h"
#include "shell/RouteHelper.h"
#include "shell/base/ScreenClass.h"

namespace quv {

namespace ui = platform::ui;
using ui::Color;
using ui::Rect;

QUV_REGISTER_SCREEN(SelectReceiverViewController)

// Makes the screen, sets it up from the route's values and pushes it.
class RouterForSelectReceiverViewController : public BaseRoute {
public:
    // A list is taken over when valueOf finds one of exactly that vector type under the key.
    // Otherwise the screen's own list stays empty, which navPushToViewController treats as nothing
    // to hand on.
    void navigationToViewControllerAction() override {
        auto target = std::make_shared<SelectReceiverViewController>();
        target->contactType = route::number(parameters, "contactType");
        if (const auto* persons =
                route::valueOf<SelectReceiverViewController::PersonList>(parameters, "personModelArray"))
            target->parentsModelArray = *persons;
        if (const auto* groups = route::valueOf<SelectReceiverViewController::GroupList>(parameters, "groupArray"))
            target->groupArray = *groups;
        if (const auto* classes = route::valueOf<SelectReceiverViewController::GroupList>(parameters, "classInfoArray"))
            target->classInfoArray = *classes;
        target->conteactSendType = route::number(parameters, "conteactSendType");
        target->transferOfControlType = static_cast<uint64_t>(route::number(parameters, "transferOfControlType"));
        pushTarget(target);
    }
};

QUV_REGISTER_ROUTE(RouterForSelectReceiverViewController)

const std::vector<std::vector<SelectReceiverViewController::Row>>& SelectReceiverViewController::rows() {
    // The outer index is the section, the inner one the row, in the same order as sectionTitles.
    // numberOfSectionsInTableView returns a fixed 2, so a new section means changing all three.
    // Section 0, row 1 is "发给个人" with kind 3.
    static const std::vector<std::vector<Row>> table = {
        {{"发给全班", kClasses}, {"发给个人", kParents}},
        {{"发给老师", kTeachers}},
    };
    return table;
}

const std::vector<std::string>& SelectReceiverViewController::sectionTitles() {
    static const std::vector<std::string> titles = {"家长", "老师"};
    return titles;
}

void SelectReceiverViewController::createFields() {
    const auto screen = ui::Screen::main().bounds.size;
    table_ = ui::View::make<ui::TableView>(Rect(0, 0, screen.width, screen.height - 64), ui::TableViewStyle::Plain);
}

void SelectReceiverViewController::createViews() {
    setTitle(kTitle);
    table_->setBackgroundColor(Color::withRGBA(0.97, 0.966, 0.961));
    table_->setSeparatorInset({0, 0, 0, 0});
    BaseHelperText::setExtraCellLineHidden(*table_);
    view()->addSubview(table_);
}

void SelectReceiverViewController::createEvents() {
    table_->setDataSource(asDelegate<ui::TableViewDataSource>());
    table_->setDelegate(asDelegate<ui::TableViewDelegate>());
}

long SelectReceiverViewController::numberOfRowsInSection(ui::TableView&, long section) {
    // A section outside the table answers 0 instead of indexing past rows(): section 0 gives 2,
    // section 1 gives 1.
    return section >= 0 && section < static_cast<long>(rows().size()) ? static_cast<long>(rows()[section].size()) : 0;
}

std::shared_ptr<ui::TableViewCell> SelectReceiverViewController::cellForRowAtIndexPath(ui::TableView& table,
                                                                                       const ui::IndexPath& path) {
    // A reused cell keeps its look, so font, arrow and background are set once, on creation.
    auto cell = table.dequeueReusableCellWithIdentifier(kCellIdentifier);
    if (!cell) {
        cell = ui::View::make<ui::TableViewCell>(ui::TableViewCellStyle::Default, kCellIdentifier);
        cell->setBackgroundColor(Color::white());
        cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
        cell->setAccessoryType(ui::TableViewCellAccessoryType::DisclosureIndicator);
        cell->textLabel()->setFont(ui::Font::system(14));
    }
    // Written for new and reused cells alike, since a reused one still shows the title of its
    // former row.
    if (path.section < static_cast<long>(rows().size()) && path.row < static_cast<long>(rows()[path.section].size()))
        cell->textLabel()->setText(rows()[path.section][path.row].keyTitle);
    return cell;
}

std::shared_ptr<ui::View> SelectReceiverViewController::viewForHeaderInSection(ui::TableView&, long section) {
    const double w = ChatLayout::screenWidth();
    auto header = ui::View::make<ui::View>(Rect(0, 0, w, kRowHeight));
    header->setBackgroundColor(Color::clear());
    auto label = ui::View::make<ui::Label>(Rect(15, 0, w - 30, kRowHeight));
    label->setFont(ui::Font::system(14));
    label->setTextColor(Color::withWhite(0.279));
    if (section >= 0 && section < static_cast<long>(sectionTitles().size())) label->setText(sectionTitles()[section]);
    header->addSubview(label);
    return header;
}

void SelectReceiverViewController::didSelectRowAtIndexPath(ui::TableView& table, const ui::IndexPath& path) {
    // Done before the bounds check, so the row does not stay marked if the user cancels the
    // question or returns from a picker.
    table.deselectRowAtIndexPath(path, true);
    if (path.section >= static_cast<long>(rows().size()) || path.row >= static_cast<long>(rows()[path.section].size()))
        return;
    chooseWhetherOrNotTheSameWithContactType(rows()[path.section][path.row].keyContacType);
}

// contactType 0 means nothing is chosen yet, so there is no choice to give up and any kind passes.
// With contactType 3, kind 3 passes while 2 and 7 do not.
bool SelectReceiverViewController::isChooseWhetherOrNotTheSameWithContactType(int64_t kind) const {
    return kind == contactType || contactType == 0;
}

void SelectReceiverViewController::chooseWhetherOrNotTheSameWithContactType(int64_t kind) {
    if (isChooseWhetherOrNotTheSameWithContactType(kind)) {
        navPushToViewController(kind);
        return;
    }
    // "取消" has no handler, so nothing changes. "确定" leaves contactType alone too:
    // navPushToViewController compares the kinds again and by itself leaves out persons and groups
    // of the old kind.
    ui::AlertView::showWithActions(std::nullopt, std::string(kDropQuestion), {"取消", nullptr},
                                   {{"确定", whileShown([this, kind] { navPushToViewController(kind); })}});
}

void SelectReceiverViewController::navPushToViewController(int64_t kind) {
    if (kind == kClasses) {
        auto global = QuvGlobal::sharedQuvGlobal();
        // The user is held back here when all three hold: the edition sends classes to the
        // notification form, someone is logged in, and the teacher has no classes. The hint
        // appears and no picker opens.
        if (GroupMessageLook::current().classesToNotifyForm && global->getIsLogin() && !global->teacherHaveClasses()) {
            showProgressHudWithText(kNoClassText);
            return;
        }
        auto picker = std::make_shared<SelectClassesViewController>();
        picker->selectedClassesType = 1;
        // The picker reads the ids from the map's keys, so the values stay blank. Null groups are
        // skipped and a repeated id makes one key. Without classes selectedIdsDic is left unset.
        if (!classInfoArray.empty()) {
            std::map<std::string, std::string> ids;
            for (const auto& group : classInfoArray) {
                if (group) ids[group->groupId] = "";
            }
            picker->selectedIdsDic = ids;
        }
        picker->isPublicNotice = false;
        if (auto* nav = navigationController()) nav->pushViewController(picker, true);
        return;
    }
    // Old persons and groups fit the address book if it shows the same kind. Going from parents
    // (3) to teachers (2) gives false, so no parents are passed to the teachers' list.
    const bool same = kind == contactType;
    // The lists are captured by value, so the callback that fills the parameters does not depend
    // on this screen's fields.
    RouteHelper::navigationToVCWithSelf(sharedController(), "AddressBookViewController",
                                        [kind, same, sendType = conteactSendType, persons = parentsModelArray,
                                         groups = groupArray](RouteParameters& p) {
                                            p["isEdit"] = true;
                                            p["isFilterSmsUser"] = true;
                                            p["contactType"] = kind;
                                            p["contactSendType"] = sendType;
                                            if (same && !persons.empty()) p["personsArray"] = persons;
                                            if (same && !groups.empty()) p["groupsArray"] = groups;
                                        });
}

}  // namespace quv
