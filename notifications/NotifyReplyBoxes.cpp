/*
 * Lays out and fills the two boxes under a sent notification, one for replies and one for
 * receivers who have not confirmed, plus the row that shows such a receiver. Each box is a table
 * cell with a second, non-scrolling table inside, for which it is data source and delegate.
 * Handing a box its data wires the inner table once, stores the list and sets the frames from the
 * row heights. The outer table gets its row heights from the static height functions, so their
 * sums must stay in step with the frames set here. Taps find their entry by the view's tag, which
 * holds the row index, and go on to the delegate if it still exists.
 */
#include "notifications/NotifyReplyBoxes.h"

#include <algorithm>

#include "helpers/BaseHelperText.h"
#include "helpers/BaseHelperTheme.h"
#include "helpers/UIImageCategory.h"
#include "helpers/UIImageViewCategory.h"
#include "notifications/NotificationModels.h"
#include "notifications/NotificationReplyCell.h"
#include "notifications/NotifyLook.h"
#include "platform/ui/Button.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "shell/PromptViews.h"

namespace quv {

using platform::ui::Color;
using platform::ui::Font;
using platform::ui::Label;
using platform::ui::Rect;
using platform::ui::View;

namespace {

constexpr double kBoxTitleHeight = 24;
// The title takes 24 points, the separator lies at 25 and is 1 high, so the table starts right
// below it at 26.
constexpr double kBoxTableTop = 26;

double boxWidth() {
    // Leaves 10 points on each side of the box: a screen 320 wide gives a box 300 wide.
    return platform::ui::Screen::main().bounds.width() - 20;
}

std::shared_ptr<View> makeBox() {
    // The height of 100 is a starting value that setDataSource() replaces in both boxes.
    auto box = View::make<View>(Rect{10, 10, boxWidth(), 100});
    box->setBackgroundColor(Color::white());
    box->layer().setCornerRadius(4);
    // Cuts the contents off at the rounded corners and at the box's height, so a height that is
    // too small hides rows or the button.
    box->setClipsToBounds(true);
    return box;
}

std::shared_ptr<platform::ui::Button> makeTitleButton(std::shared_ptr<platform::ui::Image> icon) {
    auto button = View::make<platform::ui::Button>(Rect{10, 0, 200, kBoxTitleHeight});
    button->setImage(std::move(icon));
    button->setTitleColor(Color::black());
    button->titleLabel()->setFont(Font::system(13));
    button->setContentHorizontalAlignment(platform::ui::ContentHorizontalAlignment::Left);
    return button;
}

std::shared_ptr<View> makeSeparator() {
    auto line = View::make<View>(Rect{0, kBoxTitleHeight + 1, boxWidth(), 1});
    line->setBackgroundColor(Color::withWhite(0.9));
    return line;
}

}  // namespace

// ---- The reply box ----

NotifyReplyCell::NotifyReplyCell(platform::ui::TableViewCellStyle style, const std::string& reuseIdentifier)
    : TableViewCell(style, reuseIdentifier) {
    setBackgroundColor(Color::clear());
    contentView()->setBackgroundColor(Color::clear());
    backView = makeBox();
    contentView()->addSubview(backView);
    replyBtn = makeTitleButton(BaseHelperTheme::themeImageWithImageName("notice-docomment"));
    backView->addSubview(replyBtn);
    backView->addSubview(makeSeparator());
    tableView =
        View::make<platform::ui::TableView>(Rect{0, kBoxTableTop, boxWidth(), 0}, platform::ui::TableViewStyle::Plain);
    // The outer table does the scrolling. The inner one must therefore be made as tall as its
    // rows, or the last of them can't be reached.
    tableView->setScrollEnabled(false);
    backView->addSubview(tableView);
    // Centred in the box; its vertical place depends on the replies and is set in setDataSource().
    morebtn = View::make<platform::ui::Button>(Rect{(boxWidth() - 200) / 2, 0, 200, 24});
    morebtn->setTitle(std::string(kMoreTitle));
    morebtn->setTitleColor(BaseHelperTheme::currentThemeColor());
    morebtn->titleLabel()->setFont(Font::system(13));
    morebtn->setImage(BaseHelperTheme::themeImageWithImageName("notice_down"));
    morebtn->setHidden(true);
    backView->addSubview(morebtn);
}

// Joins the inner table and the button to this cell. This can't happen in the constructor, where
// no shared pointer to the cell exists yet, so setDataSource() calls it each time.
void NotifyReplyCell::wire() {
    // A reused cell gets data many times; without this check the button would collect another
    // action each time and report one tap repeatedly.
    if (wired_) return;
    auto self = std::dynamic_pointer_cast<NotifyReplyCell>(sharedView());
    // wired_ is still false here, so a later call tries again.
    if (!self) return;
    wired_ = true;
    tableView->setDataSource(std::dynamic_pointer_cast<platform::ui::TableViewDataSource>(self));
    tableView->setDelegate(std::dynamic_pointer_cast<platform::ui::TableViewDelegate>(self));
    morebtn->addAction(platform::ui::TouchUpInside, weakly(&NotifyReplyCell::btnAction));
}

// Adds up the heights of the first kShownReplies replies at most; a null entry adds nothing. The
// box frame and the outer row height both rest on this sum.
double NotifyReplyCell::shownHeight(const Replies& replies) {
    double sum = 0;
    for (size_t i = 0; i < std::min(replies.size(), kShownReplies); ++i) {
        if (replies[i])
            sum += NotificationReplyCell::getNotificationReplyCellHeightByNotificationReplyModel(*replies[i]);
    }
    return sum;
}

void NotifyReplyCell::setDataSource(Replies replies) {
    wire();
    dataSource_ = std::move(replies);
    const size_t n = dataSource_.size();
    std::string title = "共有";
    // Counts the whole list, not just the rows shown: five replies give "共有5人回复" above three rows.
    title.append(std::to_string(n)).append("人回复");
    replyBtn->setTitle(title);
    Rect box = backView->frame();
    if (n == 0) {
        replyBtn->setTitle(std::string(kNoReplyTitle));
        tableView->setHidden(true);
        if (NotifyReadLook::current().replyBoxEmptyPrompt)
            TzUIViewHelper::showPromptViewInView(*backView, backView->bounds(), kNoReplyPrompt, nullptr);
        // Just the title strip remains. The outer row is 35, which is this height plus the 10
        // points above the box.
        box.size.height = 25;
        backView->setFrame(box);
        morebtn->setHidden(true);
        return;
    }
    // Undoes what an earlier empty list may have left on this cell, since cells are reused.
    tableView->setHidden(false);
    TzUIViewHelper::removePromptViewInView(*backView);
    const double shown = shownHeight(dataSource_);
    tableView->setFrame(Rect{0, kBoxTableTop, boxWidth(), shown});
    Rect more = morebtn->frame();
    // Needs the table's new frame, so it must follow the setFrame() above.
    more.origin.y = tableView->frame().maxY() + 10;
    morebtn->setFrame(more);
    // Exactly three replies already bring the button. With three replies of 40 points each, the
    // table is 120 high and ends at 146, the button runs from 156 to 180, and the box is 189 high.
    if (n >= kShownReplies) {
        box.size.height = shown + 69;
        morebtn->setTitle(std::string(kMoreTitle));
        morebtn->setHidden(false);
    } else {
        box.size.height = shown + 25;
        morebtn->setTitle(std::string(kNoMoreTitle));
        morebtn->setHidden(true);
    }
    backView->setFrame(box);
    // Comes last, when the new list and the table's new size are both in place.
    tableView->reloadData();
}

double NotifyReplyCell::heightForCellWithDataSource(const Replies& replies, bool) {
    if (replies.empty()) return 35;
    // Each case is 10 more than the box height in setDataSource(), for the gap above the box.
    // Three replies of 40 points give 199 for a box of 189; two give 115 for a box of 105. Change
    // both places together.
    return shownHeight(replies) + (replies.size() >= kShownReplies ? 79 : 35);
}

void NotifyReplyCell::btnAction() {
    // The delegate is held weakly, so the tap does nothing once the screen behind it is gone.
    if (auto listener = delegate.lock()) listener->requestMoreReply();
}

void NotifyReplyCell::tapAction(platform::ui::GestureRecognizer& tap) {
    auto* tapped = tap.view();
    // The tag was set when the row was filled, and the list may have become shorter since, so it
    // is checked before it is used as an index.
    if (!tapped || tapped->tag() < 0 || static_cast<size_t>(tapped->tag()) >= dataSource_.size()) return;
    if (auto listener = delegate.lock())
        listener->selecedHeaderWithModel(dataSource_[static_cast<size_t>(tapped->tag())]);
}

long NotifyReplyCell::numberOfRowsInSection(platform::ui::TableView&, long) {
    // The same limit as in shownHeight(), so the table has no more rows than its frame was
    // measured for.
    return static_cast<long>(std::min(dataSource_.size(), kShownReplies));
}

std::shared_ptr<platform::ui::TableViewCell> NotifyReplyCell::cellForRowAtIndexPath(
    platform::ui::TableView& table, const platform::ui::IndexPath& path) {
    auto cell = std::dynamic_pointer_cast<NotificationReplyCell>(
        table.dequeueReusableCellWithIdentifier(NotificationReplyCell::kReuseIdentifier));
    if (!cell) {
        cell = View::make<NotificationReplyCell>();
        cell->setSelectionStyle(platform::ui::TableViewCellSelectionStyle::None);
        // The recognizer is added to new cells only. A reused cell still has its own, and a second
        // one would report a single tap twice.
        auto tap = std::make_shared<platform::ui::TapGestureRecognizer>();
        tap->addTarget(weakly(&NotifyReplyCell::tapAction));
        cell->iconImgView->setUserInteractionEnabled(true);
        cell->iconImgView->addGestureRecognizer(tap);
    }
    // Must be set on every use, because a reused cell carries the index of the row it showed
    // before and tapAction() would pick the wrong reply.
    cell->iconImgView->setTag(path.row);
    cell->setNotificationReplyModel(dataSource_.at(static_cast<size_t>(path.row)));
    return cell;
}

double NotifyReplyCell::heightForRowAtIndexPath(platform::ui::TableView&, const platform::ui::IndexPath& path) {
    const auto& reply = dataSource_.at(static_cast<size_t>(path.row));
    // A present reply is measured by the same function that shownHeight() sums, which keeps the
    // rows and the table's frame in agreement.
    return reply ? NotificationReplyCell::getNotificationReplyCellHeightByNotificationReplyModel(*reply) : 40;
}

// ---- A receiver's row ----

ContactCell::ContactCell(platform::ui::TableViewCellStyle style, const std::string& reuseIdentifier)
    : TableViewCell(style, reuseIdentifier) {
    setBackgroundColor(Color::white());
    const double width = boxWidth();
    // A radius of half the 35-point side makes the picture round, and 7.5 points above and below
    // centre it in a row of kRowHeight.
    avatarView = View::make<platform::ui::ImageView>(Rect{10, 7.5, 35, 35});
    avatarView->layer().setCornerRadius(17.5);
    avatarView->setClipsToBounds(true);
    contentView()->addSubview(avatarView);
    nameLabel = View::make<Label>(Rect{55, 15, 120, 20});
    nameLabel->setFont(Font::system(13));
    nameLabel->setTextColor(Color::black());
    nameLabel->setText("姓名");
    contentView()->addSubview(nameLabel);
    const auto tint = BaseHelperTheme::currentThemeColor();
    // Ends 10 points from the right edge. In a box 300 wide, this button runs from 255 to 290 and
    // the chat button from 200 to 235.
    phoneBtn = View::make<platform::ui::Button>(Rect{width - 45, 7.5, 35, 35});
    phoneBtn->setImage(
        UIImageCategory::changeImageColor(BaseHelperTheme::themeImageWithImageName("send_phone_icon"), tint));
    contentView()->addSubview(phoneBtn);
    imBtn = View::make<platform::ui::Button>(Rect{width - 45 - 55, 7.5, 35, 35});
    imBtn->setImage(UIImageCategory::changeImageColor(BaseHelperTheme::themeImageWithImageName("contact_im"), tint));
    contentView()->addSubview(imBtn);
}

void ContactCell::setupContactWithModel(const std::shared_ptr<NotificationResponserModel>& model) {
    if (!model) return;
    const double width = boxWidth();
    // A userType of 1 means a teacher, who gets no call button; the chat button then moves into
    // its place.
    const bool teacher = model->userType == 1;
    phoneBtn->setHidden(teacher);
    // Both frames are set for either kind of receiver, since a reused row may have been laid out
    // for the other. The call button comes first because the next line reads its frame.
    phoneBtn->setFrame(Rect{width - 45, 7.5, 35, 35});
    imBtn->setFrame(teacher ? phoneBtn->frame() : Rect{width - 45 - 55, 7.5, 35, 35});
    UIImageViewCategory::setCornerImageWithURLStr(avatarView, model->userThumb,
                                                  BaseHelperTheme::themeImageWithImageName("person_chat"));
    nameLabel->setText(model->user.value_or(""));
}

// ---- The unconfirmed box ----

NotifyUnReplyCell::NotifyUnReplyCell(platform::ui::TableViewCellStyle style, const std::string& reuseIdentifier)
    : TableViewCell(style, reuseIdentifier) {
    setBackgroundColor(Color::clear());
    contentView()->setBackgroundColor(Color::clear());
    backView = makeBox();
    contentView()->addSubview(backView);
    unReplyBtn = makeTitleButton(BaseHelperTheme::themeImageWithImageName("notice_uncertain"));
    backView->addSubview(unReplyBtn);
    backView->addSubview(makeSeparator());
    // The 150 points match the empty state in setDataSource() and leave room for the all-confirmed
    // text, which is shown inside the table.
    tableView = View::make<platform::ui::TableView>(Rect{0, kBoxTableTop, boxWidth(), 150},
                                                    platform::ui::TableViewStyle::Plain);
    tableView->setScrollEnabled(false);
    BaseHelperText::setExtraCellLineHidden(*tableView);
    backView->addSubview(tableView);
}

// Works as in NotifyReplyCell: it runs from both setters, takes effect once, and tries again later
// if no shared pointer exists yet.
void NotifyUnReplyCell::wire() {
    if (wired_) return;
    auto self = std::dynamic_pointer_cast<NotifyUnReplyCell>(sharedView());
    if (!self) return;
    wired_ = true;
    tableView->setDataSource(std::dynamic_pointer_cast<platform::ui::TableViewDataSource>(self));
    tableView->setDelegate(std::dynamic_pointer_cast<platform::ui::TableViewDelegate>(self));
}

// Type 2 addresses teachers and type 1 parents; other values get the neutral wording.
// allConfirmedTextFor() splits the types the same way, so a new type needs a case in both.
std::string NotifyUnReplyCell::titleLabelFor(uint64_t notiType) {
    if (notiType == 2) return "未确认的老师";
    if (notiType == 1) return "未确认的家长";
    return "未确认的用户";
}

std::string NotifyUnReplyCell::allConfirmedTextFor(uint64_t notiType) {
    if (notiType == 2) return "所有老师都确认通知啦";
    if (notiType == 1) return "所有家长都确认通知啦";
    return "所有用户都确认通知啦";
}

// Sets the title and the prompt from the model's own count, independent of the list given to
// setDataSource(). A null model is stored but leaves the title and the prompt as they were.
void NotifyUnReplyCell::setModel(const std::shared_ptr<NotificationModel>& model) {
    wire();
    model_ = model;
    if (!model) return;
    std::string title = titleLabelFor(model->notiType);
    title.append(" (").append(std::to_string(model->notResponsed)).append("）");
    unReplyBtn->setTitle(title);
    if (model->notResponsed == 0) {
        showAllConfirmed();
    } else {
        TzUIViewHelper::removePromptViewInView(*tableView);
    }
}

void NotifyUnReplyCell::showAllConfirmed() {
    // Without a model the type counts as 0, which gives the neutral text. Call setModel() before
    // handing over an empty list, so that the text names the right receivers.
    TzUIViewHelper::showPromptViewInView(*tableView, allConfirmedTextFor(model_ ? model_->notiType : 0), nullptr);
}

void NotifyUnReplyCell::setDataSource(Receivers receivers) {
    wire();
    dataSource_ = std::move(receivers);
    const size_t n = dataSource_.size();
    // Takes n by value and reads the frames when it runs, so it can be called directly or handed
    // to the animation.
    auto layOut = [this, n] {
        Rect box = backView->frame();
        Rect table = tableView->frame();
        // Three receivers need a table of 150 and a box of 175, the same as the empty state; four
        // need 200 and 225.
        box.size.height = n == 0 ? 175 : static_cast<double>(n) * ContactCell::kRowHeight + 25;
        table.size.height = n == 0 ? 150 : static_cast<double>(n) * ContactCell::kRowHeight;
        backView->setFrame(box);
        tableView->setFrame(table);
    };
    if (n == 0) {
        // Applied at once, without animation, so the table has its full 150 points before the text
        // is placed in it.
        layOut();
        showAllConfirmed();
        return;
    }
    View::animate(platform::Duration(400), layOut);
    // An earlier empty list, or a model with a count of 0, may have left the all-confirmed text
    // over the rows.
    TzUIViewHelper::removePromptViewInView(*tableView);
    tableView->reloadData();
}

double NotifyUnReplyCell::cellHieghtWithDataCount(uint64_t count) {
    // The box height from setDataSource() plus 20 points around it: four receivers give 245 for a
    // box of 225, and none gives 195 for 175.
    return count != 0 ? static_cast<double>(count) * ContactCell::kRowHeight + 45 : 195;
}

long NotifyUnReplyCell::numberOfRowsInSection(platform::ui::TableView&, long) {
    return static_cast<long>(dataSource_.size());
}

std::shared_ptr<platform::ui::TableViewCell> NotifyUnReplyCell::cellForRowAtIndexPath(
    platform::ui::TableView& table, const platform::ui::IndexPath& path) {
    auto cell =
        std::dynamic_pointer_cast<ContactCell>(table.dequeueReusableCellWithIdentifier(ContactCell::kReuseIdentifier));
    if (!cell) {
        cell = View::make<ContactCell>();
        cell->setSelectionStyle(platform::ui::TableViewCellSelectionStyle::None);
        // Actions are added once, when the row is created; reused rows keep them, so one tap is
        // reported once.
        cell->phoneBtn->addAction(platform::ui::TouchUpInside, weakly(&NotifyUnReplyCell::phoneBtnAction));
        cell->imBtn->addAction(platform::ui::TouchUpInside, weakly(&NotifyUnReplyCell::iMBtnAction));
    }
    // Both buttons carry the row index, renewed on each use, because the two actions find the
    // receiver by it.
    cell->phoneBtn->setTag(path.row);
    cell->imBtn->setTag(path.row);
    // at() throws for an index outside the list, so the rows asked for must stay within
    // numberOfRowsInSection().
    cell->setupContactWithModel(dataSource_.at(static_cast<size_t>(path.row)));
    return cell;
}

void NotifyUnReplyCell::phoneBtnAction(platform::ui::Control& button) {
    // The sign is tested before the cast to an unsigned type. A tag beyond the present list, as
    // after it has become shorter, is ignored.
    if (button.tag() < 0 || static_cast<size_t>(button.tag()) >= dataSource_.size()) return;
    if (auto listener = delegate.lock())
        listener->makePhoneWithNotificationResponserModel(dataSource_[static_cast<size_t>(button.tag())]);
}

void NotifyUnReplyCell::iMBtnAction(platform::ui::Control& button) {
    if (button.tag() < 0 || static_cast<size_t>(button.tag()) >= dataSource_.size()) return;
    if (auto listener = delegate.lock())
        listener->makeIMWithNotificationResponserModel(dataSource_[static_cast<size_t>(button.tag())]);
}

}  // namespace quv
