// The dial pad: the minutes, the past calls, the number bar on the keyboard
// and the call-back.
#include "contacts/DialListViewController.h"

#include "contacts/CTDRecordTable.h"
#include "contacts/CallBackCells.h"
#include "contacts/ContactLayout.h"
#include "contacts/ContactModels.h"
#include "contacts/ContactModuleData.h"
#include "core-session/QuvGlobal.h"
#include "core-session/RoleModel.h"
#include "data/DataConfig.h"
#include "helpers/BaseHelperPrompts.h"
#include "helpers/BaseHelperTheme.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Text.h"
#include "platform/ui/Button.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Text.h"
#include "shell/PromptViews.h"
#include "shell/base/ScreenClass.h"
#include "utilities/NSStringCategory.h"
#include "views/buttons/Buttons.h"
#include "views/buttons/NbButton.h"
#include "views/input/TzTextField.h"

namespace quv {

namespace ui = platform::ui;
using ui::Color;
using ui::Rect;

QUV_REGISTER_SCREEN(DialListViewController)

namespace {}  // namespace

// Lays the pad out from the top: the minutes, the table, the bar with the dial button, then the
// keyboard bar. createEvents dereferences the table, the field and the buttons made here, so this
// has to run first. The keyboard bar is added last and so lies over the others when it slides up.
void DialListViewController::createViews() {
    const double w = ui::Screen::main().bounds.width();
    minutesLabel_ = ui::View::make<ui::Label>(Rect(0, 0, w, 40));
    minutesLabel_->setBackgroundColor(Color::withRGBA(0.951, 0.946, 0.946));
    minutesLabel_->setFont(ui::Font::system(14));
    // Stands until requestCTDSurplusTime gets a model; a failed or null reply leaves it.
    minutesLabel_->setText("  本月剩余免费通话时间：0分钟");
    view()->addSubview(minutesLabel_);

    // 154 is 40 above the table, 50 for the bar below it and 64 left over: on a 568-point screen
    // the table is 414 high and ends at 454, and the bar ends at 504.
    const double tableHeight = ui::Screen::main().bounds.height() - 154;
    table_ = ui::View::make<ui::TableView>(Rect(0, 40, w, tableHeight));
    table_->setBackgroundColor(Color::white());
    table_->setRowHeight(60);
    view()->addSubview(table_);
    auto line = ui::View::make<ui::View>(Rect(0, table_->frame().maxY(), w, 1));
    line->setBackgroundColor(Color::withWhite(0.85));
    view()->addSubview(line);

    auto bottom = ui::View::make<ui::View>(Rect(0, table_->frame().maxY(), w, kBarHeight));
    bottom->setBackgroundColor(Color::withWhite(0.95));
    dialButton_ = ui::View::make<TzTabBarButton>(Rect((w - 60) / 2, 0, 60, kBarHeight));
    dialButton_->setImage(BaseHelperTheme::themeImageWithImageName("call_keyboard_up"));
    dialButton_->setTitle(std::string("拨号"));
    dialButton_->setTitleColor(Color::darkGray());
    dialButton_->titleLabel()->setFont(ui::Font::system(14));
    bottom->addSubview(dialButton_);
    view()->addSubview(bottom);

    // This is the resting place, the same y the hide handler moves the bar back to.
    keyboardBar_ = ui::View::make<ui::View>(Rect(0, ContactLayout::applicationFrameHeight() - 44, w, kBarHeight));
    keyboardBar_->setBackgroundColor(Color::withWhite(0.95));
    closeButton_ = ui::View::make<ui::Button>(Rect(10, 10, 30, 30));
    closeButton_->setImage(BaseHelperTheme::themeImageWithImageName("call_keyboard"));
    keyboardBar_->addSubview(closeButton_);
    // On a width of 320 the field is 200 wide and runs from 50 to 250; the call button then takes
    // 260 to 310, which leaves a margin of 10.
    numberField_ = ui::View::make<TzTextField>(Rect(50, 5, w - 50 - 70, 40));
    numberField_->setPlaceholder(kNoNumberText);
    numberField_->setTextColor(Color::black());
    numberField_->setFont(ui::Font::system(14));
    numberField_->setBackgroundColor(Color::white());
    numberField_->layer().setCornerRadius(3);
    numberField_->keyboardType = ui::KeyboardType::PhonePad;
    // Read once here: a callPerson set after the views are built does not reach the field.
    if (callPerson && callPerson->phone) numberField_->setText(*callPerson->phone);
    keyboardBar_->addSubview(numberField_);
    callButton_ = ui::View::make<ui::Button>(Rect(numberField_->frame().maxX() + 10, 10, 50, 30));
    callButton_->setImage(BaseHelperTheme::themeImageWithImageName("call_button"));
    keyboardBar_->addSubview(callButton_);
    view()->addSubview(keyboardBar_);
    setupForDismissKeyboard();
}

void DialListViewController::createEvents() {
    setTitle(kTitle);
    // The role is looked up at the tap, so the page gets the role current then; without a role
    // teacherId is 0.
    navItemType(kTextItem, false, std::string("说明"), whileShown([this] {
                    auto role = QuvGlobal::sharedQuvGlobal()->currentRole();
                    goToWebviewWithUrlString(DataConfig::GET_BASE_URL() + "/" + DataConfig::GET_H5_PATH() + "/" +
                                                 DataConfig::GET_ACTIVITY_MODULE() + "/fee/content.html?teacherId=" +
                                                 std::to_string(role ? role->roleId : 0),
                                             "CTD说明");
                }));
    table_->setDataSource(self<DialListViewController>());
    table_->setDelegate(self<DialListViewController>());
    numberField_->delegate = asDelegate<ui::TextFieldDelegate>();
    // This just asks for focus; the bar itself moves when the keyboard's notification arrives.
    dialButton_->addAction(ui::TouchUpInside,
                           whileShown([this](ui::Control&) { numberField_->becomeFirstResponder(); }));
    closeButton_->addAction(ui::TouchUpInside, whileShown([this](ui::Control&) { dismissKeyboard(); }));
    callButton_->addAction(ui::TouchUpInside, weakly(&DialListViewController::makePhoneButtonAction));
    // Started once the table has its data source, through which the reloadData in the history
    // reply takes its rows.
    requestCTDSurplusTime();
    requestCTDHistoryList();
}

// ---- The keyboard ------------------------------------------------------------------------

void DialListViewController::viewWillAppear(bool animated) {
    BaseLogicViewController::viewWillAppear(animated);
    auto center = platform::NotificationCenter::defaultCenter();
    // Both observers are in place before viewDidAppear gives the field focus, so the keyboard's
    // first appearance already lifts the bar.
    center->addObserver(
        this, ui::Keyboard::kWillShowNotification, whileShown([this](const platform::Notification& note) {
            auto info = ui::KeyboardInfo::from(note);
            // The target depends on the keyboard's height, so without info the bar stays put.
            if (!info) return;
            // With a frame height of 548 and a keyboard of 216, y is 548 - 44 - 216 - 50 = 238:
            // the bar covers 238 to 288 and ends where the keyboard begins, at 504 - 216.
            moveKeyboardBar(ContactLayout::applicationFrameHeight() - 44 - info->frameEnd.height() - kBarHeight,
                            info->duration);
        }));
    center->addObserver(this, ui::Keyboard::kWillHideNotification,
                        whileShown([this](const platform::Notification& note) {
                            auto info = ui::KeyboardInfo::from(note);
                            // The resting y needs nothing from the note, so a missing info affects
                            // the duration alone, which falls back to the platform's default.
                            moveKeyboardBar(ContactLayout::applicationFrameHeight() - 44,
                                            info ? info->duration : ui::Keyboard::kAnimationDuration);
                        }));
}

void DialListViewController::viewDidAppear(bool animated) {
    BaseLogicViewController::viewDidAppear(animated);
    numberField_->becomeFirstResponder();
}

void DialListViewController::viewWillDisappear(bool animated) {
    BaseLogicViewController::viewWillDisappear(animated);
    // Lowers the keyboard while the observers are still registered; they go in viewDidDisappear,
    // so the hide notification can still return the bar to its resting place.
    dismissKeyboard();
}

void DialListViewController::viewDidDisappear(bool animated) {
    BaseLogicViewController::viewDidDisappear(animated);
    auto center = platform::NotificationCenter::defaultCenter();
    // Pairs with viewWillAppear: a notification name added there has to be removed here too.
    center->removeObserver(this, ui::Keyboard::kWillShowNotification);
    center->removeObserver(this, ui::Keyboard::kWillHideNotification);
}

// Moves the bar over the keyboard's own duration so that the two travel together; y alone is
// replaced, while x, width and height are kept.
void DialListViewController::moveKeyboardBar(double y, platform::Duration duration) {
    ui::View::animate(duration, [this, y] {
        Rect bar = keyboardBar_->frame();
        bar.origin.y = y;
        keyboardBar_->setFrame(bar);
    });
}

// ---- The minutes and the records ------------------------------------------------------------

void DialListViewController::requestCTDSurplusTime() {
    ContactModuleData::requestCtdOddTimeWithSuccess(
        whileShown([this](const std::shared_ptr<CTDObbTimeModel>& time) {
            if (!time) return;
            const std::string prefix = "  本月剩余免费通话时间：";
            const std::string minutes = std::to_string(time->minutes) + "分钟";
            ui::AttributedString text(prefix + minutes);
            // Attribute ranges count UTF-16 units, not the bytes that size() would give. The
            // prefix is 13 units (35 bytes), so for 12 minutes the grey range is {0, 13} and the
            // larger red one {13, 4}.
            const auto prefixLength = platform::text::utf16Length(prefix);
            text.addAttributes({.font = ui::Font::system(14), .color = Color::withRGB255(137, 137, 137)},
                               {0, prefixLength});
            text.addAttributes({.font = ui::Font::system(18), .color = Color::red()},
                               {prefixLength, platform::text::utf16Length(minutes)});
            minutesLabel_->setAttributedText(text);
        }),
        whileShown([this](const std::string& text, int64_t code) { showProgressHudWithFailText(text, code); }));
}

// Shows the loading before asking and hides it in both replies; a further way out has to hide it
// as well. An empty list puts the prompt over the table, a filled one takes the prompt away and
// adds rows.
void DialListViewController::requestCTDHistoryList() {
    BaseHelperPrompts::showProgressLoadingInView(*view());
    ContactModuleData::requestCtdRecordList(
        [] {}, whileShown([this](const std::vector<std::shared_ptr<CTDRecordModel>>& list) {
            BaseHelperPrompts::hideProgressHudInView(*view());
            if (list.empty()) {
                const double w = ui::Screen::main().bounds.width();
                TzUIViewHelper::showPromptViewInView(
                    *table_, Rect(0, 0, w, ContactLayout::applicationFrameHeight() - 44 - 49),
                    BaseHelperTheme::themeImageWithImageName("emptyDataIcon.pics/bussinessEmptyData"), kEmptyText,
                    nullptr);
                return;
            }
            TzUIViewHelper::removePromptViewInView(*table_);
            // Appended to what is held, so the records of a second request would follow those of
            // the first.
            records_.insert(records_.end(), list.begin(), list.end());
            table_->reloadData();
        }),
        whileShown([this](const std::string& text, int64_t code) {
            BaseHelperPrompts::hideProgressHudInView(*view());
            showProgressHudWithFailText(text, code);
        }));
}

std::shared_ptr<ui::TableViewCell> DialListViewController::cellForRowAtIndexPath(ui::TableView& table,
                                                                                 const ui::IndexPath& ip) {
    auto cell = std::dynamic_pointer_cast<PhoneRecordCell>(table.dequeueReusableCellWithIdentifier("PhoneRecordCell"));
    if (!cell) cell = ui::View::make<PhoneRecordCell>("PhoneRecordCell");
    // A row beyond the records gets its cell back without an update; the cast keeps the comparison
    // signed.
    if (ip.row < static_cast<long>(records_.size())) cell->updateCTDRecordData(records_[ip.row]);
    return cell;
}

void DialListViewController::didSelectRowAtIndexPath(ui::TableView& table, const ui::IndexPath& ip) {
    table.deselectRowAtIndexPath(ip, true);
    if (ip.row < static_cast<long>(records_.size()) && records_[ip.row]) callBack(records_[ip.row]->phone.value_or(""));
}

// ---- The call-back ----------------------------------------------------------------------------

void DialListViewController::makePhoneButtonAction() {
    // Trimmed before the test, so a field of blanks is answered with the prompt and sends nothing.
    const std::string number = NSStringCategory::trimWithSpace(numberField_->text());
    if (NSStringCategory::isNullOrEmpty(number)) {
        showProgressHudWithText(kNoNumberText);
        return;
    }
    dismissKeyboard();
    callBack(number);
}

// Shared by the call button and the tap on a past call. calling_ is set before the request goes
// out and cleared in both replies, which also hide the indicator shown by the start callback; a
// new way out must do both, or later taps would be refused.
void DialListViewController::callBack(const std::string& number) {
    // One call-back at a time: a second tap while one is out sends nothing.
    if (calling_) return;
    calling_ = true;
    auto target = std::make_shared<PersonModel>();
    target->phone = number;
    target->name = number;
    target->type = 0;
    auto role = QuvGlobal::sharedQuvGlobal()->currentRole();
    ContactModuleData::requestKmCTD(
        role ? role->phone : std::string(), {target},
        [] { BaseHelperPrompts::showDotIndicatorWithTitle(kCallingTitle); }, whileShown([this](bool) {
            calling_ = false;
            BaseHelperPrompts::hideDoctIndicator();
            addTimingView();
        }),
        whileShown([this](const std::string& text, int64_t code) {
            calling_ = false;
            BaseHelperPrompts::hideDoctIndicator();
            BaseHelperPrompts::showProgressHudInView(*view(), text, code);
        }));
}

}  // namespace quv
