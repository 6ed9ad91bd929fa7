// The review of members' name and class changes: the list, its rows and
// the detail with the decision.
#include <algorithm>

#include "data/RootModel.h"
#include "helpers/BaseHelperDates.h"
#include "helpers/BaseHelperPrompts.h"
#include "helpers/BaseHelperTheme.h"
#include "helpers/ConfirmedCommand.h"
#include "helpers/UIImageViewCategory.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "session/UserModuleData.h"
#include "session/UserModuleModels.h"
#include "settings/reviews/ReviewDetailInfoViewController.h"
#include "settings/reviews/WdInfomationReviewCell.h"
#include "settings/reviews/WdInfomationReviewViewController.h"
#include "shell/PromptViews.h"
#include "shell/base/ScreenClass.h"

namespace quv {

namespace ui = platform::ui;

QUV_REGISTER_SCREEN(WdInfomationReviewViewController)
QUV_REGISTER_SCREEN(ReviewDetailInfoViewController)

namespace {

const ui::Color kInfoReviewBackground = ui::Color::withRGB255(248, 247, 246);

// Shared by the list and the detail screen. The table comes back without data source, delegate or
// superview, so the caller has to set all three.
std::shared_ptr<ui::TableView> infoReviewTable(const ui::Rect& frame) {
    auto table = ui::View::make<ui::TableView>(frame);
    table->setBackgroundColor(kInfoReviewBackground);
    // As in UIKit, even an empty footer stops a table from drawing separator lines for the unused
    // space below its last row.
    auto footer = ui::View::make<ui::View>();
    footer->setBackgroundColor(ui::Color::clear());
    table->setTableFooterView(footer);
    return table;
}

// The frame may be empty, as in createHeaderView, but then the caller has to size the label once
// its text is set, or nothing shows.
std::shared_ptr<ui::Label> infoReviewLabel(const ui::Rect& frame, double size, const ui::Color& colour) {
    auto label = ui::View::make<ui::Label>(frame);
    label->setFont(ui::Font::system(size));
    label->setTextColor(colour);
    return label;
}

}  // namespace

// ---- Rows ----------------------------------------------------------------------------------

std::string WdInfomationReviewCell::changeText(const InfoChangeApplyModel& apply) {
    const bool name = apply.isChangeName();
    const bool klass = apply.isChangeClass();
    // The combined case has to be tested first, because either single test would also match it and
    // hide the other half of the application. An application that changes neither gives an empty
    // text, just as caculateNumberOfSection gives it no section.
    if (name && klass) return "申请变更班级和姓名";
    if (klass) return "申请变更班级";
    if (name) return "申请变更姓名";
    return "";
}

// Uses its own labels at fixed places instead of the ones of the Subtitle style; setApply fills
// them.
WdInfomationReviewCell::WdInfomationReviewCell() : TableViewCell(ui::TableViewCellStyle::Subtitle, kReuseIdentifier) {
    const double width = ui::Screen::main().bounds.width();
    setSelectionStyle(ui::TableViewCellSelectionStyle::None);
    setAccessoryType(ui::TableViewCellAccessoryType::DisclosureIndicator);
    avatarImageView_ = ui::View::make<ui::ImageView>(ui::Rect{{8, 12}, {45, 45}});
    avatarImageView_->layer().setCornerRadius(20);
    avatarImageView_->setClipsToBounds(true);
    nameLabel_ = infoReviewLabel({{62, 10}, {120, 25}}, 15, ui::Color::black());
    changeInfoLabel_ = infoReviewLabel({{62, 40}, {120, 25}}, 13, ui::Color::gray());
    // Only this label grows with the screen. On a width of 375 it gets 375 - 20 - 190 = 165 points
    // and ends at 355, leaving 20 free at the right edge.
    timeLabel_ = infoReviewLabel({{190, 40}, {width - 20 - 190, 25}}, 13, ui::Color::gray());
    timeLabel_->setTextAlignment(ui::TextAlignment::Right);
    for (const auto& part :
         std::initializer_list<std::shared_ptr<ui::View>>{avatarImageView_, nameLabel_, changeInfoLabel_, timeLabel_})
        contentView()->addSubview(part);
}

// Cells are reused, so every part is written on each call, even with an empty text; a skipped one
// would keep the value of the row shown before.
void WdInfomationReviewCell::setApply(const InfoChangeApplyModel& apply) {
    // The former name is used, since a new one is still only applied for. A missing name gives an
    // empty label.
    nameLabel_->setText(apply.oldUserName.value_or(""));
    UIImageViewCategory::setCornerImageWithURLStr(avatarImageView_, apply.userThumb,
                                                  BaseHelperTheme::themeImageWithImageName("homeUserContent"));
    timeLabel_->setText(BaseHelperDates::pastDateFormat(apply.dt));
    changeInfoLabel_->setText(changeText(apply));
}

// ---- The list ------------------------------------------------------------------------------

void WdInfomationReviewViewController::createViews() {
    const double width = ui::Screen::main().bounds.width();
    tableView_ = infoReviewTable({{0, 20}, {width, view()->bounds().size.height}});
    tableView_->setDataSource(asDelegate<ui::TableViewDataSource>());
    tableView_->setDelegate(asDelegate<ui::TableViewDelegate>());
    view()->addSubview(tableView_);
}

// Runs on the first showing and again on the way back from the detail, so an application decided
// there is asked for afresh.
void WdInfomationReviewViewController::viewDidAppear(bool animated) {
    BaseViewController::viewDidAppear(animated);
    // The reply is appended, not assigned, so the array must be emptied before each request; three
    // rows would otherwise become six after one visit to the detail. Reloading at once keeps the
    // table from asking for rows that are gone, for which at() would throw.
    itemLiatArr_.clear();
    tableView_->reloadData();
    requestItemDataArr();
}

void WdInfomationReviewViewController::requestItemDataArr() {
    UserModuleData::requestInfoChangingApplicationList(
        whileShown([this] { BaseHelperPrompts::showProgressLoadingInView(*view()); }),
        whileShown([this](const std::vector<std::shared_ptr<InfoChangeApplyModel>>& list) {
            BaseHelperPrompts::hideProgressHudInView(*view());
            // Taken away before the outcome is known, so a "暂无数据" left by an earlier empty reply
            // neither covers new rows nor piles up under a second prompt.
            TzUIViewHelper::removePromptViewInView(*tableView_);
            // Null entries are dropped here, which lets cellForRowAtIndexPath dereference each
            // element without a check.
            for (const auto& apply : list)
                if (apply) itemLiatArr_.push_back(apply);
            tableView_->reloadData();
            if (itemLiatArr_.empty()) {
                TzUIViewHelper::showPromptViewInView(*tableView_, tableView_->bounds(),
                                                     BaseHelperTheme::themeImageWithImageName(kEmptyImage), "暂无数据",
                                                     nullptr);
            }
        }),
        whileShown([this](const std::string& text, int64_t) {
            // The rows were already cleared in viewDidAppear, so after a failure the list stays
            // empty with the error text alone; "暂无数据" is kept for a reply that really held
            // nothing.
            BaseHelperPrompts::hideProgressHudInView(*view());
            showProgressHudWithText(text);
        }));
}

long WdInfomationReviewViewController::numberOfRowsInSection(ui::TableView&, long) {
    return static_cast<long>(itemLiatArr_.size());
}

std::shared_ptr<ui::TableViewCell> WdInfomationReviewViewController::cellForRowAtIndexPath(ui::TableView& table,
                                                                                           const ui::IndexPath& ip) {
    // The cast also gives null when there is no cell to reuse, so the one test below covers both
    // cases.
    auto cell = std::dynamic_pointer_cast<WdInfomationReviewCell>(
        table.dequeueReusableCellWithIdentifier(WdInfomationReviewCell::kReuseIdentifier));
    if (!cell) cell = ui::View::make<WdInfomationReviewCell>();
    cell->setApply(*itemLiatArr_.at(static_cast<size_t>(ip.row)));
    return cell;
}

double WdInfomationReviewViewController::heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath&) {
    // Has to hold the cell's fixed layout, whose lowest labels end at 40 + 25 = 65.
    return 70;
}

void WdInfomationReviewViewController::didSelectRowAtIndexPath(ui::TableView&, const ui::IndexPath& ip) {
    if (ip.section != 0 || !navigationController()) return;
    auto detail = std::make_shared<ReviewDetailInfoViewController>();
    detail->setTitle(ReviewDetailInfoViewController::kTitle);
    // Must be set before the push: createViews of the detail puts an empty model in place of a
    // missing one. The detail shares this object with the list, it gets no copy.
    detail->infoChangeMode = itemLiatArr_.at(static_cast<size_t>(ip.row));
    navigationController()->pushViewController(detail, true);
}

// ---- The detail ----------------------------------------------------------------------------

std::string ReviewDetailInfoViewController::fetchStringForUserType(int64_t userType) {
    // Any value other than 1 and 2, 0 included, reads as unknown.
    if (userType == 2) return "家长";
    if (userType == 1) return "老师";
    return "未知";
}

// One section for each thing that changes: name and class together give 2, a single change 1,
// neither 0. cellForRowAtIndexPath relies on this count to tell which section it is filling.
long ReviewDetailInfoViewController::caculateNumberOfSection(const InfoChangeApplyModel& apply) {
    return (apply.isChangeName() ? 1 : 0) + (apply.isChangeClass() ? 1 : 0);
}

void ReviewDetailInfoViewController::viewDidLoad() {
    // handleRequest writes through params_ unconditionally, so the object has to exist before a
    // button can be tapped.
    params_ = std::make_shared<CheckInfoChangeApplyParams>();
    BaseViewController::viewDidLoad();
}

// Needs infoChangeMode to be set, which createViews sees to just before calling this.
std::shared_ptr<ui::View> ReviewDetailInfoViewController::createHeaderView() {
    const double width = ui::Screen::main().bounds.width();
    auto header = ui::View::make<ui::View>(ui::Rect{{0, 0}, {width, 104}});
    header->setBackgroundColor(ui::Color::withWhite(244.0 / 255));
    auto picture = ui::View::make<ui::ImageView>(ui::Rect{{10, (104 - 65) / 2.0}, {65, 65}});
    picture->layer().setCornerRadius(32.5);
    picture->setClipsToBounds(true);
    const auto& apply = *infoChangeMode;
    UIImageViewCategory::setImageWithURLStr(picture, apply.userThumb,
                                            BaseHelperTheme::themeImageWithImageName("login_head_image"));
    header->addSubview(picture);
    auto name = infoReviewLabel({}, 15, ui::Color::black());
    name->setText(apply.userName.value_or(""));
    // The label is measured first and then moved with its measured size. The role label below
    // takes its place from this frame, so the name must be finished before it. With the picture
    // ending at 10 + 65 = 75, the name starts at 88.
    name->sizeToFit();
    name->setFrame({{picture->frame().maxX() + 13, picture->frame().minY() + 13}, name->frame().size});
    header->addSubview(name);
    auto role = infoReviewLabel({}, 15, ui::Color::withWhite(153.0 / 255));
    role->setText(fetchStringForUserType(apply.userType));
    role->sizeToFit();
    role->setFrame({{name->frame().minX(), name->frame().maxY() + 6}, role->frame().size});
    header->addSubview(role);
    return header;
}

void ReviewDetailInfoViewController::createViews() {
    if (!infoChangeMode) infoChangeMode = std::make_shared<InfoChangeApplyModel>();
    const double width = ui::Screen::main().bounds.width();
    auto header = createHeaderView();
    view()->addSubview(header);
    // The buttons are added after this table and lie over it. With both changes its content is
    // four rows of 45 and a gap of 20, 200 points from 104 to 304, so it ends above the buttons at
    // 350.
    tableView_ = infoReviewTable({{0, header->frame().maxY()}, {width, view()->bounds().size.height}});
    tableView_->setDataSource(asDelegate<ui::TableViewDataSource>());
    tableView_->setDelegate(asDelegate<ui::TableViewDelegate>());
    view()->addSubview(tableView_);
    // Leaves 20 at both edges and 20 between the buttons. On a width of 375 each is 157.5 wide:
    // the first spans 20 to 177.5, the second 197.5 to 355.
    const double buttonWidth = (width - 60) / 2;
    auto button = [&](double x, const char* title, const ui::Color& colour, int64_t tag) {
        auto b = ui::View::make<ui::Button>(ui::Rect{{x, 350}, {buttonWidth, 35}});
        b->setTitle(title);
        b->setTitleColor(colour);
        // Unavailable while a decision is out or its result is not known.
        b->setTitleColor(ui::Color::lightGray(), ui::StateDisabled);
        b->layer().setCornerRadius(4);
        b->layer().setBorderWidth(1);
        b->layer().setBorderColor(colour);
        // The tag carries the decision to handleRequest: 1 agrees, 0 refuses.
        b->setTag(tag);
        b->addAction(ui::TouchUpInside, whileShown([this, tag](ui::Control&) { handleRequest(tag); }));
        view()->addSubview(b);
        return b;
    };
    refuseBtn_ = button(20, "拒绝", ui::Color::red(), 0);
    agreenBtn_ = button(buttonWidth + 40, "同意", ui::Color::withRGB255(48, 120, 178), 1);
}

void ReviewDetailInfoViewController::createEvents() {
    // guard is given the buttons themselves, so createViews must have run before. The tap handlers
    // read decision_ only when tapped, which is why it can be made after them.
    decision_ = ConfirmedCommand::make(kDecisionUnknownText);
    decision_->guard(refuseBtn_);
    decision_->guard(agreenBtn_);
}

void ReviewDetailInfoViewController::handleRequest(int64_t tag) {
    const bool agree = tag == 1;
    // Hands over three things: what to do on success, what to do on failure, and the step that
    // issues the request with the callbacks it is given. That last step captures agree by
    // reference, so it has to run before handleRequest returns. Success shows its text and leaves
    // the screen; a failure with a text stays here.
    decision_->send(whileShown([this, agree](const std::shared_ptr<RootModel>&) {
                        showProgressHudWithText(agree ? "您同意了家长的申请" : "您拒绝了家长的申请");
                        popViewController();
                    }),
                    whileShown([this](const std::string& text, int64_t) { showProgressHudWithText(text); }),
                    [&](auto answered, auto failed, auto ended) {
                        // One params_ object serves every attempt, so both fields are filled anew
                        // each time; a refusal after a failed agreement must not carry the old
                        // value.
                        params_->agree = agree;
                        params_->checkId = infoChangeMode ? infoChangeMode->checkId : 0;
                        UserModuleData::requestCheckInfoChangingApplication(params_, nullptr, answered, failed, ended);
                    });
}

long ReviewDetailInfoViewController::numberOfSectionsInTableView(ui::TableView&) {
    return infoChangeMode ? caculateNumberOfSection(*infoChangeMode) : 0;
}

long ReviewDetailInfoViewController::numberOfRowsInSection(ui::TableView&, long) {
    // Row 0 is what is applied for, row 1 what held before.
    return 2;
}

std::shared_ptr<ui::TableViewCell> ReviewDetailInfoViewController::cellForRowAtIndexPath(ui::TableView& table,
                                                                                         const ui::IndexPath& ip) {
    // Labels are added only when a cell is made; adding them on reuse would stack new ones over
    // the old.
    auto cell = table.dequeueReusableCellWithIdentifier("textViewCell");
    if (!cell) {
        cell = ui::View::make<ui::TableViewCell>(ui::TableViewCellStyle::Default, "textViewCell");
        cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
        auto caption = infoReviewLabel({{10, 10}, {90, 25}}, 15, ui::Color::black());
        caption->setTextAlignment(ui::TextAlignment::Right);
        caption->setTag(kCaptionTag);
        auto value = infoReviewLabel({{110, 10}, {140, 25}}, 15, ui::Color::black());
        value->setTag(kValueTag);
        cell->contentView()->addSubview(caption);
        cell->contentView()->addSubview(value);
    }
    const auto& apply = *infoChangeMode;
    // The class section comes first whenever the class changes.
    const bool classSection = apply.isChangeClass() && ip.section == 0;
    // For a class change, section 0 row 1 gives "原班级" with oldClassName. With both changes,
    // section 1 row 0 gives "申请姓名" with userName; with a name change alone the same pair appears
    // in section 0.
    const bool former = ip.row == 1;
    std::string caption;
    std::string value;
    if (classSection) {
        caption = former ? "原班级" : "申请班级";
        value = (former ? apply.oldClassName : apply.className).value_or("");
    } else {
        caption = former ? "原姓名" : "申请姓名";
        value = (former ? apply.oldUserName : apply.userName).value_or("");
    }
    const ui::Color colour = former ? ui::Color::gray() : ui::Color::black();
    // A plain TableViewCell has no fields for the two labels, so they are found again by the tags
    // given above. The colour is set each time too, since a reused cell may have shown the other
    // kind of row.
    for (const auto& [tag, text] : {std::pair{kCaptionTag, caption}, std::pair{kValueTag, value}}) {
        if (auto label = std::dynamic_pointer_cast<ui::Label>(cell->contentView()->viewWithTag(tag))) {
            label->setText(text);
            label->setTextColor(colour);
        }
    }
    return cell;
}

double ReviewDetailInfoViewController::heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath&) {
    return 45;
}

// Section 1 exists only when both name and class change, so the gap separates the two and a single
// change gets none.
double ReviewDetailInfoViewController::heightForHeaderInSection(ui::TableView&, long section) {
    return section == 1 ? 20 : 0;
}

}  // namespace quv
