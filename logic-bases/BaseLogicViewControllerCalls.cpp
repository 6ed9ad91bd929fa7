// The call choices of the logic screen (the system sheet, the Km and Wd
// sheets and what each row does) and the free call-back (its checks, the
// Km request through the server, the Wd direct request, the service page
// and the banner of a placed call).
#include "contacts/CTDCallingViewController.h"
#include "contacts/CTDRecordTable.h"
#include "contacts/ContactModels.h"
#include "contacts/ContactModuleData.h"
#include "core-session/QuvGlobal.h"
#include "core-session/RoleModel.h"
#include "data/DataDefault.h"
#include "helpers/AddressBookHelper.h"
#include "helpers/AlertHelperView.h"
#include "helpers/BaseHelperPrompts.h"
#include "helpers/BaseHelperText.h"
#include "helpers/BaseHelperTheme.h"
#include "logic-bases/BaseLogicViewController.h"
#include "logic-bases/CallLook.h"
#include "platform/foundation/Date.h"
#include "platform/foundation/Dispatch.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"
#include "shell/RouteHelper.h"
#include "statistics/UserBehaviorStatistics.h"
#include "utilities/NSDateCategory.h"
#include "utilities/NSStringCategory.h"
#include "web/BaseWebViewController.h"

namespace quv {

namespace ui = platform::ui;

namespace {

const ui::Color kGreyA = ui::Color::withRGB255(137, 137, 137);
const ui::Color kGreyB = ui::Color::withRGB255(224, 224, 224);
const ui::Color kAlertTextColor = ui::Color::withRGB255(101, 103, 102);
// The text stands in the row's detail and is also the part that actionSheetViewWithDetailControls
// sets apart in red, so both must come from this one constant.
constexpr const char* kKmMinutes = "100分钟";

// Puts the value in place of the first "%@" and leaves later ones as they are; a format without
// "%@" comes back unchanged. With kKmMinutes, "您本月共有%@的免费通话时间" becomes "您本月共有100分钟的免费通话时间".
std::string fillOne(const std::string& format, const std::string& value) {
    auto at = format.find("%@");
    return at == std::string::npos ? format : format.substr(0, at) + value + format.substr(at + 2);
}

// A missing contact and a contact without a number both give an empty string, so callers pass the
// result on without a check of their own.
std::string phoneOf(const std::shared_ptr<PersonModel>& person) {
    return person && person->phone ? *person->phone : std::string();
}

// Builds the row's detail and is called again in actionSheetViewWithDetailControls to recognise
// that row by its text. The result must therefore be the same on each call.
std::string kmCallBackDetail() {
    return fillOne("您本月共有%@的免费通话时间", kKmMinutes);
}
std::string callBackTitle() {
    return AlertHelperView::brandTitle() + "电话";
}

// The controls of a row of the custom sheet: background, title, detail, button, spinner.
struct SheetRowControls {
    // The pointers own nothing: they are valid only while the shared pointers they were taken from
    // are held.
    ui::View* background = nullptr;
    ui::Label* title = nullptr;
    ui::Label* detail = nullptr;
    ui::Button* button = nullptr;
    ui::ActivityIndicatorView* spinner = nullptr;
};

// The sheet hands its controls over as one flat list, five to a row in the order of
// SheetRowControls. Row 1 starts at index 5 and needs a list of at least 10. A short list or a
// control of another type gives nullopt, so a caller that gets a row can use its five pointers
// without null checks.
std::optional<SheetRowControls> sheetRowAt(const std::vector<std::shared_ptr<ui::View>>& controls, size_t row) {
    size_t first = row * 5;
    if (controls.size() < first + 5) return std::nullopt;
    SheetRowControls c{controls[first].get(), dynamic_cast<ui::Label*>(controls[first + 1].get()),
                       dynamic_cast<ui::Label*>(controls[first + 2].get()),
                       dynamic_cast<ui::Button*>(controls[first + 3].get()),
                       dynamic_cast<ui::ActivityIndicatorView*>(controls[first + 4].get())};
    if (!c.background || !c.title || !c.detail || !c.button || !c.spinner) return std::nullopt;
    return c;
}

// The call-back row's looks (held by the row's own controls only).
void lookUnavailable(const SheetRowControls& row) {
    row.detail->setFont(ui::Font::system(14));
    row.detail->setTextColor(kGreyA);
    row.title->setTextColor(kGreyA);
    row.background->setBackgroundColor(kGreyB);
    // Of the three looks only this one touches the button; the other two leave it as it was.
    row.button->setEnabled(false);
}
// Colours the row much like lookUnavailable but leaves the button alone, since a tap on a service
// not yet opened still has to reach actionSheetView.
void lookUnopened(const SheetRowControls& row) {
    row.detail->setFont(ui::Font::system(13));
    row.detail->setTextColor(kGreyA);
    row.title->setTextColor(kGreyA);
    row.background->setBackgroundColor(kGreyB);
}
// Replaces the detail text as well as the colours. The text is what
// actionSheetViewWithDetailControls goes by, so it has to be read before this look is applied.
void lookOpened(const SheetRowControls& row) {
    row.detail->setText(BaseLogicViewController::kWdCtdOpenedDetail);
    row.detail->setFont(ui::Font::system(14));
    row.detail->setTextColor(kGreyA);
    row.title->setTextColor(BaseHelperTheme::currentThemeColor());
    row.background->setBackgroundColor(ui::Color::white());
}

}  // namespace

// ---- Call sheets -----------------------------------------------------------------------------

void BaseLogicViewController::showPhoneActionSheetWithPerson(const std::shared_ptr<PersonModel>& person) {
    // Kept before any sheet is chosen, because the answers arrive later through the delegate
    // methods and carry no person; they read contactPerson.
    contactPerson = person;
    auto global = QuvGlobal::sharedQuvGlobal();
    using Sheet = CallLook::Sheet;
    const Sheet kind = CallLook::current().sheet;
    // The two custom sheets and the immediate dial leave here; what follows builds the system
    // sheet for the remaining kinds.
    if (kind == Sheet::CallBackAndOrdinary) return showKmPhotoActionSheetWithPerson(person);
    if (kind == Sheet::ShortNumberOrCallBack) return showWdPhotoActionSheetWithPerson(person);
    if (kind == Sheet::DialAtOnce) return AddressBookHelper::callPhoneWithPhone(progressHud(), phoneOf(person));
    std::vector<std::string> buttons;
    if (kind == Sheet::WithCallBack) {
        if (global->isTeacher()) {
            buttons = {kDialTitle, kOrdinaryCallTitle};
        } else if (global->isParent() && person && person->type == 1) {
            return AddressBookHelper::callPhoneWithPhone(progressHud(), phoneOf(person));
        }
    } else if (global->isTeacher()) {
        buttons = {kOrdinaryCallTitle};
    }
    // Cancel goes last and its index follows from the size: with the two call titles before it the
    // index is 2, with one it is 1, and with none it is 0.
    buttons.push_back(kCancelTitle);
    auto sheet = std::make_shared<ui::ActionSheet>(std::nullopt, asDelegate<ui::ActionSheetDelegate>(), std::nullopt,
                                                   std::nullopt, buttons);
    sheet->setCancelButtonIndex(static_cast<long>(buttons.size()) - 1);
    // clickedButtonAtIndex ignores action sheets that don't carry this tag.
    sheet->setTag(kPhoneSheetTag);
    auto* nav = navigationController();
    sheet->showInView(nav ? *nav->view() : *view());
}

// The two lists run in parallel: kinds[i] says what a tap on rows[i] does. They are built side by
// side by the callers, and a row added to one needs its kind at the same place in the other. The
// kinds are stored before the sheet is shown, so they are in place when its delegate calls come.
void BaseLogicViewController::showCustomSheet(const std::vector<SheetInfoModel>& rows, std::vector<SheetRow> kinds) {
    sheetRows_ = std::move(kinds);
    auto sheet = ui::View::make<CustomActionSheetView>(rows);
    sheet->delegate = asDelegate<CustomActionSheetDelegate>();
    sheet->personalizedDetailTextColor();
    sheet->show();
}

// Only a teacher gets rows: the call-back row for a contact of type 2, then the ordinary call. The
// ordinary call is thus row 1 for such a contact and row 0 for others, which is why taps are
// resolved through kinds and not by a fixed index.
void BaseLogicViewController::showKmPhotoActionSheetWithPerson(const std::shared_ptr<PersonModel>& person) {
    std::vector<SheetInfoModel> rows;
    std::vector<SheetRow> kinds;
    if (QuvGlobal::sharedQuvGlobal()->isTeacher()) {
        if (person && person->type == 2) {
            rows.push_back({callBackTitle(), kmCallBackDetail()});
            kinds.push_back(SheetRow::CallBack);
        }
        rows.push_back({kOrdinaryCallTitle, kOrdinaryCallDetail});
        kinds.push_back(SheetRow::Ordinary);
    }
    showCustomSheet(rows, std::move(kinds));
}

// A teacher looking at a contact of type 1 gets the short-number sheet at once. Everyone else
// waits for the remaining minutes, because the detail text of the call-back row depends on them.
void BaseLogicViewController::showWdPhotoActionSheetWithPerson(const std::shared_ptr<PersonModel>& person) {
    const SheetInfoModel ordinary{kOrdinaryCallTitle, kOrdinaryCallDetail};
    if (person && person->type == 1 && QuvGlobal::sharedQuvGlobal()->isTeacher()) {
        // The text chosen here also sets the look: kNoShortNumberDetail makes
        // actionSheetViewWithDetailControls disable the row.
        bool noShort = NSStringCategory::isNullOrEmpty(person->shortPhone);
        showCustomSheet({{kShortNumberTitle, noShort ? kNoShortNumberDetail : kHasShortNumberDetail}, ordinary},
                        {SheetRow::ShortNumber, SheetRow::Ordinary});
        return;
    }
    BaseHelperPrompts::showProgressLoadingInView(*view());
    auto self = this->self<BaseLogicViewController>();
    SheetInfoModel callBack{callBackTitle(), kWdCtdDetail};
    ContactModuleData::requestCtdOddTimeWithSuccess(
        [self, callBack, ordinary](const std::shared_ptr<CTDObbTimeModel>& time) mutable {
            BaseHelperPrompts::hideProgressHudInView(*self->view());
            // Used-up minutes are tested before the hours, so with 0 minutes left at 23:00 the row
            // says that the minutes are used up. An answer without a time keeps kWdCtdDetail.
            if (time && time->minutes < 1) {
                callBack.detailTitle = kMinutesUsedUpDetail;
            } else if (time && canUseCTDWithTimeNow()) {
                // With 30 minutes used and 70 left this reads "本月已使用通话时长30分钟,剩余通话时长70分钟".
                callBack.detailTitle = "本月已使用通话时长" + std::to_string(time->used) + "分钟,剩余通话时长" +
                                       std::to_string(time->minutes) + "分钟";
            } else if (time) {
                callBack.detailTitle = kCtdClosedHoursText;
            }
            self->showCustomSheet({callBack, ordinary}, {SheetRow::CallBack, SheetRow::Ordinary});
        },
        [self, callBack, ordinary](const std::string&, int64_t) {
            // A failed request still brings up the sheet, with the call-back row keeping
            // kWdCtdDetail, the same as for an answer without a time.
            BaseHelperPrompts::hideProgressHudInView(*self->view());
            self->showCustomSheet({callBack, ordinary}, {SheetRow::CallBack, SheetRow::Ordinary});
        });
}

void BaseLogicViewController::actionSheetViewWithDetailControls(
    const std::vector<std::shared_ptr<ui::View>>& controls) {
    auto first = sheetRowAt(controls, 0);
    if (!first) return;  // a sheet with no rows
    using Sheet = CallLook::Sheet;
    const Sheet kind = CallLook::current().sheet;
    if (kind == Sheet::CallBackAndOrdinary) {
        // The comparison picks out the call-back row: when the first row is the ordinary call, its
        // text differs and keeps its plain look.
        if (first->detail->text() == kmCallBackDetail()) {
            first->detail->setAttributedText(BaseHelperText::setSourceString(first->detail->text(), kKmMinutes,
                                                                             ui::Font::system(14), ui::Color::red(),
                                                                             ui::Font::system(14), kGreyA));
        }
        first->detail->setUserInteractionEnabled(true);
        return;
    }
    if (kind != Sheet::ShortNumberOrCallBack) return;
    const std::string detail = first->detail->text();
    // The detail text serves as the row's state, so these constants must be the very ones the
    // sheet was built with. Rewording a text in one place only would leave the row enabled and in
    // its default look.
    if (detail == kTeachersNoCtdDetail || detail == kNoShortNumberDetail || detail == kMinutesUsedUpDetail ||
        detail == kCtdClosedHoursText) {
        lookUnavailable(*first);
    } else if (detail == kWdCtdDetail) {
        lookUnopened(*first);
        auto role = QuvGlobal::sharedQuvGlobal()->currentRole();
        bool enabled = role && role->ctdEnable;
        // The server is asked only when the role isn't already marked as enabled and the contact
        // has a ctd value. Otherwise the row stays as lookUnopened left it.
        if (!enabled && contactPerson && !NSStringCategory::isNullOrEmpty(contactPerson->ctd)) {
            // The blocks hold only the row's controls.
            std::vector<std::shared_ptr<ui::View>> row(controls.begin(), controls.begin() + 5);
            // Looks the pointers up afresh from the copied five controls, which the copy keeps
            // alive after the sheet is gone. The result is never empty here, because the same five
            // controls already passed the checks for first; the blocks below rely on that when
            // they use it unchecked.
            auto rowNow = [row] { return sheetRowAt(row, 0); };
            ContactModuleData::requestIsCtdOpenned(
                [rowNow] {
                    auto r = rowNow();
                    // The button is off while the question is out; both the answer and the failure
                    // turn it on again, and a new way out of this request would have to do so too.
                    r->button->setEnabled(false);
                    r->spinner->startAnimating();
                },
                [rowNow](bool opened) {
                    auto r = rowNow();
                    r->button->setEnabled(true);
                    r->spinner->stopAnimating();
                    if (opened) {
                        // Records the answer in the role, where callCTDWithPersons reads it to
                        // choose between placing the call and opening the service page.
                        QuvGlobal::sharedQuvGlobal()->updateCurrentRole(
                            [](RoleModel& changed) { changed.ctdEnable = true; });
                        lookOpened(*r);
                    } else {
                        lookUnopened(*r);
                    }
                },
                [rowNow](const std::string&, int64_t) {
                    // The look needs no change on failure: lookUnopened was applied before the
                    // request went out.
                    auto r = rowNow();
                    r->button->setEnabled(true);
                    r->spinner->stopAnimating();
                });
        }
    }
    first->detail->setUserInteractionEnabled(true);
    // For a parent the ordinary call is shown grey. Its button isn't disabled here, so the refusal
    // itself is made in actionSheetView, and the two conditions have to stay in step.
    if (QuvGlobal::sharedQuvGlobal()->isParent()) {
        if (auto second = sheetRowAt(controls, 1)) {
            second->title->setTextColor(kGreyA);
            second->background->setBackgroundColor(kGreyB);
        }
    }
}

void BaseLogicViewController::actionSheetView(CustomActionSheetView&, int64_t didSelectIndex) {
    // sheetRows_ belongs to the sheet shown last. With two kinds stored, indexes 0 and 1 go on and
    // any other does nothing.
    if (didSelectIndex < 0 || static_cast<size_t>(didSelectIndex) >= sheetRows_.size()) return;
    auto global = QuvGlobal::sharedQuvGlobal();
    const CallLook& look = CallLook::current();
    switch (sheetRows_[static_cast<size_t>(didSelectIndex)]) {
        case SheetRow::Ordinary:
            // The other half of the grey second row: under this sheet a parent's tap on the
            // ordinary call is dropped.
            if (look.sheet == CallLook::Sheet::ShortNumberOrCallBack && global->isParent()) return;
            AddressBookHelper::callPhoneWithPhone(progressHud(), phoneOf(contactPerson));
            return;
        case SheetRow::ShortNumber:
            // The row is listed even for a contact without a short number, so the number is
            // checked again before dialling.
            if (contactPerson && !NSStringCategory::isNullOrEmpty(contactPerson->shortPhone))
                AddressBookHelper::callPhoneWithPhone(progressHud(), *contactPerson->shortPhone);
            return;
        case SheetRow::CallBack:
            if (look.callBack == CallLook::CallBack::OpenedService) {
                chooseWdCallBack();
            } else {
                chooseKmCallBack();
            }
            return;
    }
}

// Goes from the tap to the calling view in up to three steps: the hours, the stored choice not to
// be prompted, and otherwise an alert whose two buttons are answered in customerAlertViewCancel
// and customerAlertView.
void BaseLogicViewController::chooseWdCallBack() {
    // The hours are checked again here, since the sheet may have been opened at 21:59 and tapped
    // at 22:00.
    if (!canUseCTDWithTimeNow()) {
        showProgressHudWithText(kCtdClosedHoursText);
        return;
    }
    if (DataDefault::boolForKey(kNotPromptKey, false)) {
        showCTDCallingView();
        return;
    }
    const std::string title = fillOne("稍后请接听来自%@的电话，等待对方接通后即可进行通话", "本机号码");
    auto attributed = BaseHelperText::setSourceString(title, "本机号码", ui::Font::system(14), ui::Color::red(),
                                                      ui::Font::system(14), kAlertTextColor);
    // The cancel place of this alert holds kNotPromptTitle, so "cancel" here means going on
    // without being asked again; kConfirmTitle is button 0.
    auto alert = ui::View::make<CustomAlertView>(title, attributed, std::string(), std::string(kNotPromptTitle),
                                                 std::vector<std::string>{kConfirmTitle});
    alert->delegate = asDelegate<CustomAlertViewDelegate>();
    alert->showAlert();
}

// Asks for the remaining minutes at the moment of the tap. Unlike chooseWdCallBack it makes no
// check of the hour.
void BaseLogicViewController::chooseKmCallBack() {
    BaseHelperPrompts::showProgressLoadingInView(*view());
    auto self = this->self<BaseLogicViewController>();
    ContactModuleData::requestCtdOddTimeWithSuccess(
        [self](const std::shared_ptr<CTDObbTimeModel>& time) {
            BaseHelperPrompts::hideProgressHudInView(*self->view());
            // A missing time counts as used up here, whereas the Wd sheet keeps its standing text
            // in that case. Exactly 1 minute left is still enough to go on.
            if (!time || time->minutes < 1) {
                self->showProgressHudWithText(kKmMinutesUsedUpText);
                return;
            }
            self->showProgressHudWithText("您本月还剩下" + std::to_string(time->minutes) + "分钟的免费通话时间");

            // The next screen is named by its class name and receives the contact under the key
            // "firstModel"; both strings have to match what that screen is registered with and
            // reads.
            RouteHelper::navigationToVCWithSelf(self, "CallAndPhoneViewController",
                                                [&](RouteParameters& p) { p["firstModel"] = self->contactPerson; });
        },
        [self](const std::string& text, int64_t code) {
            BaseHelperPrompts::hideProgressHudInView(*self->view());
            BaseHelperPrompts::showProgressHudInView(*self->view(), text, code);
        });
}

void BaseLogicViewController::customerAlertViewCancel(CustomAlertView&) {
    // Stored before the calling view opens; from then on chooseWdCallBack finds the key and skips
    // the alert.
    DataDefault::setBool(true, kNotPromptKey, false);
    showCTDCallingView();
}

void BaseLogicViewController::customerAlertView(CustomAlertView&, int64_t clickedButtonAtIndex) {
    // Button 0 is kConfirmTitle. It opens the calling view but stores nothing, so the alert comes
    // up again next time.
    if (clickedButtonAtIndex == 0) showCTDCallingView();
}

// Shows the calling view for the one contact kept in contactPerson; without a contact the view
// gets an empty list.
void BaseLogicViewController::showCTDCallingView() {
    std::vector<std::shared_ptr<PersonModel>> persons;
    if (contactPerson) persons.push_back(contactPerson);
    // The tap is counted by who is being called: a contact of type 1 on one counter, any other or
    // a missing contact on the other.
    if (CallLook::current().callBackCounted) {
        auto stats = UserBehaviorStatistics::sharedUserBehaviorStatistics();
        if (contactPerson && contactPerson->type == 1) {
            stats->statisticalTapCTDForTeacherFunction();
        } else {
            stats->statisticalTapCTDForParentFunction();
        }
    }
    // The overlay goes into the key window and not into this view, so it takes the frame of the
    // superview where there is one. Without a key window nothing is shown.
    auto* parent = view()->superview();
    auto overlay = ui::View::make<CTDCallingViewController>(parent ? parent->frame() : view()->frame());
    overlay->setPersonModelDataSource(persons);
    overlay->setDelegate(asDelegate<CTDCallingViewDelegate>());
    if (auto key = ui::Window::keyWindow()) key->addSubview(overlay);
}

void BaseLogicViewController::clickedButtonAtIndex(ui::ActionSheet& sheet, long buttonIndex) {
    if (sheet.tag() != kPhoneSheetTag || buttonIndex == sheet.cancelButtonIndex()) return;
    // Three buttons occur only on the teacher's sheet with call-back, where index 0 is kDialTitle.
    // On a two-button sheet index 0 is the ordinary call, so the count has to be tested along with
    // the index. A further button on either sheet would break this.
    if (sheet.numberOfButtons() == 3 && buttonIndex == 0) {
        std::vector<std::shared_ptr<PersonModel>> persons;
        if (contactPerson) persons.push_back(contactPerson);
        callCTDWithPersons(persons);
        return;
    }
    AddressBookHelper::callPhoneWithPhone(progressHud(), phoneOf(contactPerson));
}

// ---- Free call-back ---------------------------------------------------------------------------

bool BaseLogicViewController::canUseCTDWithTimeNow() {
    int64_t hour = NSDateCategory::hour(platform::Date::now());
    // Whole hours, both ends included: 6:00 to 21:59 passes, while 5:59 and 22:00 do not.
    return hour >= 6 && hour <= 21;
}

// Runs the checks in order and stops at the first that fails, with one text for it; only when all
// have passed is a request sent or the service page opened.
void BaseLogicViewController::callCTDWithPersons(const std::vector<std::shared_ptr<PersonModel>>& persons) {
    auto global = QuvGlobal::sharedQuvGlobal();
    auto role = global->currentRole();
    const CallLook& look = CallLook::current();
    bool enabled = role && role->ctdEnable;
    // This stops teachers only. Anyone else without the service goes on and, with OpenedService,
    // ends in openWdCTD below.
    if (look.callBackNeedsOpening && !enabled && global->isTeacher()) {
        showProgressHudWithText("开通『" + AlertHelperView::brandTitle() + "』业务");
        return;
    }
    if (persons.empty()) {
        showProgressHudWithText(kNoPersonsText);
        return;
    }
    // Without a role the number is empty, which the next check reports for looks that need it.
    const std::string ownPhone = role ? role->phone : std::string();
    if (look.callBackNeedsOwnPhone && NSStringCategory::isNullOrEmpty(ownPhone)) {
        showProgressHudWithText(kOwnPhoneEmptyText);
        return;
    }
    // One person without a number stops the whole call: with three persons and the second one's
    // number empty, nothing is requested for the other two either.
    for (const auto& person : persons) {
        if (!person || NSStringCategory::isNullOrEmpty(person->phone)) {
            std::string name =
                person && !NSStringCategory::isNullOrEmpty(person->name) ? *person->name : kUnnamedInvitee;
            showProgressHudWithText(name + "的号码为空，因此不能使用该功能");
            return;
        }
    }
    if (look.callBack == CallLook::CallBack::FromOwnPhone) {
        requestKesmarCTDWithPhone(ownPhone, persons);
    } else if (look.callBack == CallLook::CallBack::OpenedService) {
        if (enabled) {
            requestWdCTDWithPersons(persons);
        } else {
            openWdCTD();
        }
    }
}

void BaseLogicViewController::requestKesmarCTDWithPhone(const std::string& phone,
                                                        const std::vector<std::shared_ptr<PersonModel>>& persons) {
    // One call-back at a time: a second tap while one is out sends nothing.
    if (callBackOut_) return;
    // Set before the request so that a tap made while it runs meets the check above.
    callBackOut_ = true;
    // Both the answer and the failure must run this, as nothing else in this file clears the flag;
    // a path without it would block further call-backs on this screen.
    auto settled = whileShown([this] { callBackOut_ = false; });
    ContactModuleData::requestKmCTD(
        phone, persons, [] { BaseHelperPrompts::showDotIndicatorWithTitle(kCallingTitle); },
        [showTiming = weakly(&BaseLogicViewController::addTimingView), settled](bool) mutable {
            settled();
            // Called directly and not through whileShown or weakly, so hiding the indicator does
            // not hang on this screen, unlike the banner and the failure text.
            BaseHelperPrompts::hideDoctIndicator();
            showTiming();
        },
        [showFailure = whileShown([this](const std::string& text, int64_t code) {
             BaseHelperPrompts::showProgressHudInView(*view(), text, code);
         }),
         settled](const std::string& text, int64_t code) mutable {
            settled();
            BaseHelperPrompts::hideDoctIndicator();
            showFailure(text, code);
        });
}

void BaseLogicViewController::requestWdCTDWithPersons(const std::vector<std::shared_ptr<PersonModel>>& persons) {
    // Only the first person's ctd address is used; further persons in the list have no effect on
    // the request.
    std::string url = !persons.empty() && persons.front() && persons.front()->ctd ? *persons.front()->ctd : "";
    auto self = this->self<BaseLogicViewController>();
    ContactModuleData::requestWdCTD(
        url,
        [self](const WdCallBackAnswer& answer) {
            // There are three ends: a placed call shows a notice, a refused one an alert with the
            // answer's own message, and a failed request a notice with the retry text.
            if (answer.placed) {
                BaseHelperPrompts::showProgressHudInView(*self->view(), std::string(kWdPlacedTitle),
                                                         std::string(kWdPlacedDetails), false, true);
                return;
            }
            BaseHelperPrompts::showAlertViewWithTitle(std::string(kWdFailedTitle), answer.message)->show();
        },
        [self] {
            BaseHelperPrompts::showProgressHudInView(*self->view(), std::string(kWdFailedTitle),
                                                     std::string(kWdRetryDetails), false, true);
        });
}

void BaseLogicViewController::openWdCTD() {
    auto role = QuvGlobal::sharedQuvGlobal()->currentRole();
    if (!role || NSStringCategory::isNullOrEmpty(role->ctdOpenUrl)) {
        showProgressHudWithText(kNoOpenAddressText);
        return;
    }
    auto web = std::make_shared<BaseWebViewController>();
    // The parameter is added with "&", so the role's address must already carry a query: one
    // ending in "?a=1" becomes "?a=1&terminal=ios".
    web->setUrlString(*role->ctdOpenUrl + "&terminal=ios");
    web->setNotNeedEnCodeUrl(true);
    // Without a navigation controller the page is not opened and nothing is said.
    if (auto* nav = navigationController()) nav->pushViewController(web, true);
}

// Lays a banner over the top of the view that removes itself; the caller has nothing to clean up.
std::shared_ptr<ui::View> BaseLogicViewController::addTimingView() {
    const double width = ui::Screen::main().bounds.size.width;
    auto banner = ui::View::make(ui::Rect{0, 0, width, kTimingViewHeight});
    banner->setBackgroundColor(ui::Color::withWhite(0.36));
    banner->setAlpha(0.9);
    auto label = ui::View::make<ui::Label>(ui::Rect{0, 0, width, kTimingViewHeight});
    label->setText(kTimingText);
    label->setFont(ui::Font::boldSystem(14));
    label->setTextAlignment(ui::TextAlignment::Center);
    label->setTextColor(ui::Color::white());
    banner->addSubview(label);
    view()->addSubview(banner);
    ui::AnimationOptions options;
    // The blocks hold the banner until the end. Fading only makes it transparent, so without the
    // removal each placed call would leave one more unseen view behind.
    ui::View::animate(
        kTimingFade, kTimingStay, options, [banner] { banner->setAlpha(0); },
        [banner](bool) { banner->removeFromSuperview(); });
    return banner;
}

}  // namespace quv
