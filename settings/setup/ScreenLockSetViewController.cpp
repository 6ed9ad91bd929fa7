/*
 * Connects a two-row choice to the PIN flow. loadData reads the stored switch, taps move the mark
 * and update lockedState, and saving compares that choice with oldLockedValue to decide whether a
 * PIN pad is needed. The pad's callbacks are passed on to lockFlow_, which asks flowMode() again
 * at each step, so both values must stay unchanged until the flow has stored its result.
 */
#include "settings/setup/ScreenLockSetViewController.h"

#include <nlohmann/json.hpp>

#include "helpers/BaseHelperAppLock.h"
#include "helpers/BaseHelperPrompts.h"
#include "helpers/BaseHelperText.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/PinViewController.h"
#include "platform/ui/TableViewCell.h"
#include "shell/base/ScreenClass.h"

namespace quv {

namespace ui = platform::ui;
using ui::Color;
using ui::Rect;

QUV_REGISTER_SCREEN(ScreenLockSetViewController)

namespace {

void lockNotice(const char* text) {
    BaseHelperPrompts::showAlertViewWithTitle(std::string("温馨提示"), std::string(text))->show();
}

}  // namespace

// The flow gets a callback and not a fixed mode, so it follows the choice made after construction.
// Capturing this is sound because the flow is a member and ends with the screen.
ScreenLockSetViewController::ScreenLockSetViewController() : lockFlow_([this] { return flowMode(); }) {}

int64_t ScreenLockSetViewController::flowMode() const {
    // Only a real change yields a way: on with 0 chosen gives 1, off with 1 chosen gives 0. Off
    // with -1, the state on opening an unlocked app, gives -1.
    if (lockedState == 0 && oldLockedValue) return 1;
    if (lockedState == 1 && !oldLockedValue) return 0;
    return -1;
}

void ScreenLockSetViewController::loadData() {
    oldLockedValue = BaseHelperAppLock::loadScreenLockKey() == 1;
    // The row opposite to the stored state is marked.
    dataSource = {oldLockedValue, !oldLockedValue};
    // With the lock on, the marks are {true, false} and the state is 0, so saving at once starts
    // switching it off.
    lockedState = oldLockedValue ? 0 : -1;
}

void ScreenLockSetViewController::viewDidLoad() {
    BaseViewController::viewDidLoad();
    view()->setBackgroundColor(Color::withRGBA(249 / 255.0, 248 / 255.0, 247 / 255.0));
    navItemType(3, false, weakly(&ScreenLockSetViewController::showPinViewController));
}

void ScreenLockSetViewController::createViews() {
    table_ = ui::View::make<ui::TableView>(Rect(0, 0, screenSize.width, screenSize.height), ui::TableViewStyle::Plain);
    table_->setBackgroundColor(Color::clear());
    table_->setTableFooterView(ui::View::make<ui::View>());
    table_->setDataSource(asDelegate<ui::TableViewDataSource>());
    table_->setDelegate(asDelegate<ui::TableViewDelegate>());
    view()->addSubview(table_);
}

std::shared_ptr<ui::TableViewCell> ScreenLockSetViewController::cellForRowAtIndexPath(ui::TableView& table,
                                                                                      const ui::IndexPath& indexPath) {
    auto cell = table.dequeueReusableCellWithIdentifier("lockScreenSetting");
    if (!cell) cell = ui::View::make<ui::TableViewCell>(ui::TableViewCellStyle::Default, "lockScreenSetting");
    cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
    const auto row = static_cast<size_t>(indexPath.row);
    cell->textLabel()->setText(row == 0 ? "关闭" : "开启");
    auto check = BaseHelperText::cellForAccessViewWithSelected(dataSource.at(row));
    check->setTag(static_cast<int64_t>(row));
    // The check is fetched anew for each pass and not taken from the reused cell, so the action is
    // not added to the old cell's check again. The tag carries the row to the handler.
    check->addAction(ui::TouchUpInside, whileShown([this](ui::Control& sender) { btnAction(sender.tag()); }));
    cell->setAccessoryView(check);
    return cell;
}

// Exactly one row is marked: loadData sets opposite values and the swap preserves that.
void ScreenLockSetViewController::moveMark(bool fromButton) {
    std::swap(dataSource[0], dataSource[1]);
    if (fromButton) {
        lockedState = dataSource[0] ? 0 : -1;
    } else {
        // Opened with the lock off, the marks are {false, true}. One row tap gives {true, false}
        // and state 0; a second gives {false, true} and state 1, from which saving starts the
        // switch-on flow.
        lockedState = dataSource[0] ? 0 : 1;
    }
    table_->reloadData();
}

void ScreenLockSetViewController::btnAction(int64_t) {
    moveMark(true);
}

void ScreenLockSetViewController::didSelectRowAtIndexPath(ui::TableView&, const ui::IndexPath&) {
    moveMark(false);
}

void ScreenLockSetViewController::showPinViewController() {
    if (flowMode() != -1) {
        auto pad = std::make_shared<ui::PinViewController>(asDelegate<ui::PinViewControllerDelegate>());
        // Clears what an earlier attempt left in the flow and picks the opening prompt, so it must
        // come before the pad is presented.
        pad->promptTitle = lockFlow_.start();
        pad->promptColor = Color::withRGBA(0.118, 0.642, 0.911);
        pad->shouldShake = true;
        pad->backgroundColor = Color::white();
        view()->setTag(kPinBackgroundTag);
        pad->translucentBackground = true;
        presentViewController(pad, true);
        return;
    }
    // From here flowMode() gave -1, so no PIN is asked for.
    if (oldLockedValue) {
        lockedState = 1;
        lockNotice(kAlreadyOnText);
    } else if (lockedState == 0) {
        lockNotice(kChooseOnText);
    } else {
        BaseHelperAppLock::saveScreenLockKey("0");
        lockNotice(kSwitchedOffText);
    }
}

bool ScreenLockSetViewController::pinViewControllerIsPinValid(ui::PinViewController& pad, const std::string& pin) {
    return lockFlow_.isPinValid(pad, pin);
}

bool ScreenLockSetViewController::userCanRetryInPinViewController(ui::PinViewController&) {
    return lockFlow_.userCanRetry();
}

void ScreenLockSetViewController::incorrectPinEnteredInPinViewController(ui::PinViewController&) {
    lockFlow_.incorrectPinEntered();
}

void ScreenLockSetViewController::pinViewControllerWillDismissAfterPinEntryWasSuccessful(ui::PinViewController&) {
    const bool wasOn = oldLockedValue;
    // Must run before the two assignments below. The flow still reads its mode from them: when
    // switching off, flipping oldLockedValue first would turn mode 1 into -1, and nothing would be
    // stored.
    lockFlow_.succeeded();
    oldLockedValue = !wasOn;
    lockedState = 1;
}

void ScreenLockSetViewController::pinViewControllerWillDismissAfterPinEntryWasCancelled(ui::PinViewController&) {
    // Drops a first entry that was never confirmed, so the typed PIN does not linger, and then
    // leaves the screen.
    lockFlow_.correctPin.clear();
    if (auto* nav = navigationController()) nav->popViewController(true);
}

}  // namespace quv
