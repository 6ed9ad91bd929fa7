// The notification form's footer: the signature row or button with their
// sheets, the options (timed send, class-circle sync, send to self, no
// school header) with the date panel, and the SMS notice.
#include <algorithm>
#include <string>

#include "core-session/QuvGlobal.h"
#include "core-session/RoleModel.h"
#include "data/DataDefault.h"
#include "helpers/BaseHelperPrompts.h"
#include "helpers/BaseHelperText.h"
#include "helpers/BaseHelperTheme.h"
#include "notifications/AnnouncementModuleData.h"
#include "notifications/SendNotifyLook.h"
#include "notifications/SendNotifyViewController.h"
#include "platform/foundation/Text.h"
#include "platform/ui/Button.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "utilities/NSDateCategory.h"
#include "utilities/NSStringCategory.h"
#include "views/input/PlaceholderTextView.h"

namespace quv {

using platform::ui::Color;
using platform::ui::Font;
using platform::ui::Label;
using platform::ui::Rect;
using platform::ui::View;

namespace {

const Color kFooterGround = Color::withRGB255(248, 247, 246);
const Color kFooterBorder = Color::withWhite(0.85);
// Height of the time label, which starts at the top of the options list.
constexpr double kFooterRowHeight = 44;

double footerWidth() {
    return platform::ui::Screen::main().bounds.width();
}

}  // namespace

// ---- Footer: signature, options, notice ----

void SendNotifyViewController::buildFooter() {
    // Stacks the parts from top to bottom, with bottom holding the lower edge of the last one
    // placed. A part added in between must advance bottom, or the next will overlap it.
    const double width = footerWidth();
    footer_ = View::make<View>(Rect{0, 0, width, kFooterHeight});
    footer_->setBackgroundColor(kFooterGround);
    // Called even when the edition shows no signature row, because making the row also sets sign,
    // hasSign and signDataList. buildSignButton below reads signDataList for its title.
    auto row = inscriberView();
    double bottom = 0;
    if (look().signatureRow) {
        Rect frame = row->frame();
        // The row is 40 high, so bottom becomes 40 at the top position and 60 otherwise.
        frame.origin.y = look().signAtTop ? 0 : 20;
        row->setFrame(frame);
        footer_->addSubview(row);
        bottom = frame.maxY();
    }
    // The options list with the send time's label at the right of its first row.
    std::vector<int64_t> ticked;
    // Fills synViewDataSource, which didSelectCell later reads to tell what a touched row means.
    // No timed send is ticked here; only the send-to-self row can start ticked.
    switch (look().options) {
        case SendNotifyLook::Options::None:
            synViewDataSource.clear();
            break;
        case SendNotifyLook::Options::TimedSend:
            synViewDataSource = {kTimedSendRow};
            // The no-header row is offered at once here; updateSelectTableViewCellView builds the
            // list again after the receivers are chosen.
            if (look().afterChoice == SendNotifyLook::OptionsAfterChoice::ClassCircleSync && areaIsMm())
                synViewDataSource.push_back(kNoHeaderRow);
            break;
        case SendNotifyLook::Options::SendToSelf:
            synViewDataSource = {kSendToSelfRow};
            if (isSendMySelf) ticked.push_back(0);
            break;
    }
    // With the signature row ending at 60, the list starts at 60 when optionsUnderSign is set and
    // at 80 when not. Editions without the row use 10 and a lower list, whatever was worked out
    // here.
    double top = look().optionsUnderSign ? bottom : bottom + 20;
    double height = 132;
    if (!look().signatureRow) {
        top = 10;
        height = 40;
    }
    synView_ = View::make<SelectTableViewCellView>(Rect{0, top, width, height},
                                                   SelectTableViewCellView::kMultipleSelect, synViewDataSource, ticked);
    synView_->setDelegate(asDelegate<SelectTableViewCellViewDelegate>());
    auto time = View::make<Label>(Rect{width - 200, 0, 190, kFooterRowHeight});
    // The label is kept in no field: timeLabel() finds it again by this tag inside synView_.
    time->setTag(kTimeLabelTag);
    time->setFont(Font::system(14));
    time->setTextAlignment(platform::ui::TextAlignment::Right);
    time->setTextColor(BaseHelperTheme::currentThemeColor());
    // Sample text that stays hidden; doneSelectDatePickerViewControl writes the chosen time before
    // it shows the label.
    time->setText("2014-09-10 09:30");
    time->setHidden(true);
    synView_->addSubview(time);
    footer_->addSubview(synView_);
    bottom = synView_->frame().maxY();
    if (look().signButton) {
        buildSignButton(bottom);
        // Matches the height of the row that buildSignButton adds, so the notice starts right
        // below it.
        bottom += 44;
    }
    if (look().smsNotice) {
        smsNotice_ = View::make<View>(Rect{0, bottom, width, 50});
        auto icon = View::make<platform::ui::ImageView>(Rect{10, 15, 20, 20});
        icon->setImage(BaseHelperTheme::themeImageWithImageName("reminder"));
        smsNotice_->addSubview(icon);
        // The text starts after the icons and ends 10 before the right edge. At a width of 320 it
        // is 275 wide with one icon and 250 with two.
        double textX = 35;
        if (look().smsNoticeExplain) {
            auto explain = View::make<platform::ui::ImageView>(Rect{35, 15, 20, 20});
            explain->setImage(BaseHelperTheme::themeImageWithImageName("notifyExplain@2x"));
            smsNotice_->addSubview(explain);
            textX = 60;
        }
        auto notice = View::make<Label>(Rect{textX, 5, width - textX - 10, 40});
        notice->setFont(Font::system(13));
        notice->setTextColor(Color::withWhite(0.33));
        notice->setNumberOfLines(2);
        notice->setText(kSmsNoticeText);
        smsNotice_->addSubview(notice);
        footer_->addSubview(smsNotice_);
    }
    // Set last, when all the parts are in place. The footer's height is the fixed kFooterHeight,
    // not the final value of bottom.
    table_->setTableFooterView(footer_);
}

// Derives the signatures from the role's name. 王小明 gives 王老师, 王小明老师, 王小明, or with nameFirst 王小明,
// 王老师, 王小明老师. The first entry becomes the default, so the order matters to callers. An empty name
// gives no choices.
std::vector<std::string> SendNotifyViewController::signChoicesForRoleName(const std::string& roleName, bool nameFirst) {
    if (roleName.empty()) return {};
    // Cut at the first composed character, not the first byte or unit, so a character made of
    // several units is not split.
    const std::string first =
        platform::text::substringUtf16(roleName, platform::text::composedCharacterRange(roleName, 0));
    const std::string a = first + "老师";
    const std::string b = roleName + "老师";
    return nameFirst ? std::vector<std::string>{roleName, a, b} : std::vector<std::string>{a, b, roleName};
}

// Makes the row on first use, so the defaults set by buildSignatureRow are applied once and do not
// overwrite a later choice.
std::shared_ptr<InscriberSelectView> SendNotifyViewController::inscriberView() {
    if (inscriberView_) return inscriberView_;
    buildSignatureRow();
    return inscriberView_;
}

void SendNotifyViewController::buildSignatureRow() {
    auto role = QuvGlobal::sharedQuvGlobal()->currentRole();
    // No role is treated as an empty name: the row then has no choices and sign is not given a
    // default from it.
    const std::string roleName = role ? role->roleName : std::string();
    const auto choices = signChoicesForRoleName(roleName, look().nameFirstSigns);
    if (!choices.empty()) {
        sign = choices.front();
        hasSign = true;
    }
    inscriberView_ = View::make<InscriberSelectView>(Rect{0, 0, footerWidth(), 40}, choices);
    inscriberView_->setBackgroundColor(kFooterGround);
    inscriberView_->delegate = asDelegate<InscriberSelectDelegate>();
    inscriberView_->setTips(look().signTips);
    if (look().signAtTop) {
        inscriberView_->layer().setBorderWidth(0.5);
        inscriberView_->layer().setBorderColor(kFooterBorder);
    }
    // Has to come after the default above, which it replaces with the look's no-signature text in
    // both the row and sign.
    if (areaIsMm()) {
        inscriberView_->updateViewSigner(look().noSign);
        sign = look().noSign;
        hasSign = true;
    }
    // With a name, choices holds three entries, so both indexes exist; the empty check guards
    // them. When nameFirstSigns is off, 王小明 gives 王老师, 王小明, 王小明老师.
    if (look().signButton)
        signDataList =
            roleName.empty() ? std::vector<std::string>{} : std::vector<std::string>{choices[0], roleName, choices[1]};
}

// Swaps in a new row with the given choices at the old one's frame and parent. sign and hasSign
// are set again from the new list, so a signature picked from the old row is lost.
void SendNotifyViewController::replaceSignatureRow(const std::vector<std::string>& choices) {
    auto old = inscriberView_;
    auto row = View::make<InscriberSelectView>(old ? old->frame() : Rect{0, 0, footerWidth(), 40}, choices);
    row->setBackgroundColor(kFooterGround);
    row->delegate = asDelegate<InscriberSelectDelegate>();
    row->setTips(std::string("选择签名"));
    row->layer().setBorderWidth(0.5);
    row->layer().setBorderColor(kFooterBorder);
    // Only a row that is on screen has a parent to take over. The local old keeps the former row
    // alive until inscriberView_ points to the new one.
    if (old && old->superview()) {
        old->superview()->addSubview(row);
        old->removeFromSuperview();
    }
    inscriberView_ = row;
    sign = choices.empty() ? std::string() : choices.front();
    hasSign = !choices.empty();
}

// Replaces the choices worked out from the role's name with the requested ones. On failure the
// message is shown and the present row stays.
void SendNotifyViewController::handleSignData() {
    AnnouncementModuleData::sharedAnnouncementModuleData()->requestNotificationSigns(
        [] {}, whileShown([this](const std::vector<std::string>& signs) {
            std::vector<std::string> choices = signs;
            // Added last, so it is the default only when the request returns no signatures, and
            // the list given to the row is never empty.
            choices.push_back(look().noSign);
            replaceSignatureRow(choices);
        }),
        whileShown([this](const std::string& text, int64_t) { showProgressHudWithText(text); }));
}

// Reads signDataList, so buildSignatureRow must have run. The row is 140 wide and ends 10 before
// the right edge.
void SendNotifyViewController::buildSignButton(double top) {
    const double width = footerWidth();
    auto row = View::make<View>(Rect{width - 150, top, 140, 44});
    auto label = View::make<Label>(Rect{0, 12, 40, 20});
    label->setFont(Font::system(14));
    label->setText("落款:");
    row->addSubview(label);
    signButton_ = View::make<platform::ui::Button>(Rect{40, 7, 100, 30});
    signButton_->setBackgroundColor(Color::white());
    signButton_->layer().setCornerRadius(4);
    signButton_->layer().setBorderWidth(0.5);
    signButton_->layer().setBorderColor(kFooterBorder);
    signButton_->setTitleColor(Color::black());
    signButton_->titleLabel()->setFont(Font::system(13));
    // The first entry is shown at the start; an empty list gives an empty title, as front() must
    // not be called on it.
    signButton_->setTitle(signDataList.empty() ? std::string() : signDataList.front());
    signButton_->setImage(BaseHelperTheme::themeImageWithImageName("arrow_right"));
    signButton_->addAction(platform::ui::TouchUpInside, whileShown([this](platform::ui::Control&) {
                               hideKeyboard();
                               // Made anew at each tap, so it offers signDataList as it is at that
                               // moment.
                               auto sheet = View::make<platform::ui::ActionSheet>(
                                   std::string("内容后加落款"), asDelegate<platform::ui::ActionSheetDelegate>(),
                                   std::string("取消"), std::nullopt, signDataList);
                               sheet->setTag(kSignButtonSheetTag);
                               sheet->showInView(*view());
                           }));
    row->addSubview(signButton_);
    footer_->addSubview(row);
}

void SendNotifyViewController::showInscriberViewWithSigner(const std::string&, const std::vector<std::string>& data) {
    hideKeyboard();
    auto sheet =
        View::make<platform::ui::ActionSheet>(look().signSheetTitle, asDelegate<platform::ui::ActionSheetDelegate>(),
                                              std::string("取消"), std::nullopt, data);
    // The form is the delegate of several sheets; clickedButtonAtIndex tells them apart by this
    // tag alone.
    sheet->setTag(kSignSheetTag);
    sheet->showInView(*view());
}

// Handles the choice for the sheets made by this form. A negative index, the cancel button and a
// missing title change nothing, and a tag without a case here is ignored.
void SendNotifyViewController::clickedButtonAtIndex(platform::ui::ActionSheet& sheet, long buttonIndex) {
    if (buttonIndex < 0 || buttonIndex == sheet.cancelButtonIndex()) return;
    const auto title = sheet.buttonTitleAtIndex(buttonIndex);
    if (!title) return;
    switch (sheet.tag()) {
        case kSignSheetTag:
            // The row shows the no-signature text, but sign is kept empty. hasSign still becomes
            // true, which marks that a choice was made.
            sign = *title == look().noSign ? std::string() : *title;
            hasSign = true;
            if (inscriberView_) inscriberView_->updateViewSigner(*title);
            break;
        case kSendWaySheetTag:
            // Only the row's text changes; no other field is set by this sheet.
            if (sendWayView_) sendWayView_->updateViewSigner(*title);
            break;
        case kSignButtonSheetTag:
            sign = *title;
            hasSign = true;
            if (signButton_) signButton_->setTitle(*title);
            break;
        default:
            break;
    }
}

// ---- Options and the send time ----

void SendNotifyViewController::updateSelectTableViewCellView() {
    // Rebuilds the option rows after the receivers change. Ticks are row positions, so every tick
    // index must match the place its row has in rows; the state flags are read, not changed.
    if (!synView_) return;
    std::vector<std::string> rows;
    std::vector<int64_t> ticked;
    const bool mm = areaIsMm();
    switch (look().afterChoice) {
        case SendNotifyLook::OptionsAfterChoice::Unchanged:
            return;
        case SendNotifyLook::OptionsAfterChoice::SendToSelf:
            rows = {kSendToSelfRow};
            if (isSendMySelf) ticked.push_back(0);
            break;
        case SendNotifyLook::OptionsAfterChoice::TimedSend:
            rows = {kTimedSendRow};
            if (timerSend) ticked.push_back(0);
            break;
        case SendNotifyLook::OptionsAfterChoice::ClassCircleSync:
            // Choosing classes adds the class-circle row at 1, which moves the no-header row to 2.
            // With a timed send, no sync and no header in the mm area, the ticks are 0 and 2.
            // Other receivers fall through to the list without that row.
            if (isSendClass) {
                rows = {kTimedSendRow, kClassCircleRow};
                if (mm) rows.push_back(kNoHeaderRow);
                if (timerSend) ticked.push_back(0);
                if (syncToClassCircle) ticked.push_back(1);
                if (cancelContentHead && mm) ticked.push_back(2);
                break;
            }
            [[fallthrough]];
        case SendNotifyLook::OptionsAfterChoice::TimedSendWithHeader:
            rows = {kTimedSendRow};
            if (mm) rows.push_back(kNoHeaderRow);
            if (timerSend) ticked.push_back(0);
            // Here the no-header row is second, so its tick is 1. It exists only when mm is true,
            // hence the same test as for the row.
            if (cancelContentHead && mm) ticked.push_back(1);
            break;
    }
    // Kept equal to the rows shown, because didSelectCell looks up a touched row's title here.
    synViewDataSource = rows;
    synView_->reloadWithselectType(SelectTableViewCellView::kMultipleSelect, rows, ticked);
}

// Gives null before the options list exists, so callers test the result.
std::shared_ptr<Label> SendNotifyViewController::timeLabel() const {
    return synView_ ? std::dynamic_pointer_cast<Label>(synView_->viewWithTag(kTimeLabelTag)) : nullptr;
}

void SendNotifyViewController::didSelectCell(SelectTableViewCellView&, const std::vector<int64_t>&,
                                             int64_t touchIndex) {
    // Gives an empty title for an index outside the list, so a touch on a row that is not there
    // matches no title.
    const auto rowTitle = [this](int64_t row) {
        return row >= 0 && static_cast<size_t>(row) < synViewDataSource.size()
                   ? synViewDataSource[static_cast<size_t>(row)]
                   : std::string();
    };
    if (touchIndex == 0) {
        // In these editions the first row never opens the date panel, whatever its title.
        if (look().sendToSelfToggle) {
            if (rowTitle(0) == kSendToSelfRow) isSendMySelf = !isSendMySelf;
            return;
        }
        if (rowTitle(0) == kSendToSelfRow) {
            isSendMySelf = !isSendMySelf;
            return;
        }
        // A touch while a time is set removes it. Otherwise the panel opens, and timerSend stays
        // false until a time is confirmed.
        if (timerSend) {
            clearTimedSend();
        } else {
            selectTime();
        }
    } else if (touchIndex == 1) {
        // Row 1 holds different options depending on the receivers, so its title decides. Any
        // other title is taken as the class-circle row.
        if (rowTitle(1) == kNoHeaderRow) {
            cancelContentHead = !cancelContentHead;
        } else {
            syncToClassCircle = !syncToClassCircle;
            // The number that mirrors the flag must change together with it.
            notificationSyncType = syncToClassCircle ? 1 : 0;
        }
    } else if (touchIndex == 2) {
        cancelContentHead = !cancelContentHead;
    }
}

// timerSend and notitfyDataTime are cleared together, so no old time remains once the flag is off.
// The label and the tick follow.
void SendNotifyViewController::clearTimedSend() {
    timerSend = false;
    notitfyDataTime.reset();
    if (auto label = timeLabel()) {
        label->setText("");
        label->setHidden(true);
    }
    if (synView_) synView_->cancelSelectedCellWithIndex(0);
}

// Made on first use and then reused. The allowed range is set at that moment: opened first on a
// Monday at noon, it ends the next Monday at noon.
std::shared_ptr<DatePickerViewControl> SendNotifyViewController::datePanel() {
    if (datePanel_) return datePanel_;
    const auto screen = platform::ui::Screen::main().bounds.size;
    datePanel_ = View::make<DatePickerViewControl>(Rect{0, screen.height - 260, screen.width, 260});
    auto picker = datePanel_->datePicker();
    picker->setMode(platform::ui::DatePickerMode::DateAndTime);
    const platform::Date now = platform::Date::now();
    datePanel_->setMinDate(now);
    datePanel_->setMaxDate(NSDateCategory::dateByAddingDays(now, 7));
    datePanel_->delegate = asDelegate<DatePickerViewControlDelegate>();
    return datePanel_;
}

void SendNotifyViewController::selectTime() {
    // The keyboard goes first, since the panel also takes the bottom of the screen.
    if (textView_) textView_->resignFirstResponder();
    datePanel()->showDatePicker();
}

void SendNotifyViewController::reSelectTime() {
    // The tag makes cancelSelectDatePickerViewControl return early, so closing the panel keeps the
    // time set before.
    datePanel()->setTag(kReselectTag);
    selectTime();
}

void SendNotifyViewController::cancelHidderDatePicker() {
    if (!datePanel_) return;
    // Cleared before the dismissal, so that closing the panel is not reported as a cancel. The
    // clearing needed when no time was confirmed is done here instead.
    datePanel_->isButtonClick = false;
    if (!timerSend) {
        if (auto label = timeLabel()) {
            label->setText("");
            label->setHidden(true);
        }
        if (synView_) synView_->cancelSelectedCellWithIndex(0);
    }
    datePanel_->dissMissDatePickerView();
}

// With reportCancel false the panel closes quietly and the chosen time stays. The flag must be
// changed before the dismissal to have that effect.
void SendNotifyViewController::closeDatePanel(bool reportCancel) {
    if (!datePanel_) return;
    if (!reportCancel) datePanel_->isButtonClick = false;
    datePanel_->dissMissDatePickerView();
}

bool SendNotifyViewController::doneSelectDatePickerViewControl(DatePickerViewControl& panel) {
    // Takes the time from the panel that reports it. The time and the flag are set together, so
    // timerSend is true only with a time present.
    notitfyDataTime = panel.datePicker()->date();
    timerSend = true;
    // A confirmed time is no cancel: a later dismissal (the send action's)
    // must not clear it.
    panel.isButtonClick = false;
    if (auto label = timeLabel()) {
        // Written to the minute, as in 2014-09-10 09:30.
        label->setText(NSDateCategory::toString(*notitfyDataTime, "yyyy-MM-dd HH:mm"));
        label->setHidden(false);
    }
    return true;
}

void SendNotifyViewController::cancelSelectDatePickerViewControl(DatePickerViewControl& panel) {
    // A panel opened to change the time must not drop the old one, so its cancel does nothing.
    if (panel.tag() == kReselectTag) return;
    timerSend = false;
    notitfyDataTime.reset();
    if (auto label = timeLabel()) {
        label->setText("");
        label->setHidden(true);
    }
    // The touch that opened the panel may have left the row ticked, so the tick is taken back with
    // the time.
    if (synView_) synView_->cancelSelectedCellWithIndex(0);
}

}  // namespace quv
