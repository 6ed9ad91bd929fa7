// The notification form's screen: its route, its rows, the type, the text
// and its counter, the keyboard and leaving. The footer (signature, options
// with the date panel, the SMS notice), the receivers, the attachments and
// the send action live in SendNotifyFooter.cpp, SendNotifyReceivers.cpp,
// SendNotifyAttachments.cpp and SendNotifySending.cpp.
#include "notifications/SendNotifyViewController.h"

#include <algorithm>
#include <string>

#include "contacts/ContactModels.h"
#include "core-session/QuvGlobal.h"
#include "core-session/RoleModel.h"
#include "data/DataDefault.h"
#include "helpers/BaseHelperPrompts.h"
#include "helpers/BaseHelperText.h"
#include "helpers/BaseHelperTheme.h"
#include "input/RecordView.h"
#include "notifications/AnnouncementModuleData.h"
#include "notifications/NotifyCell.h"
#include "notifications/SelectNotifyViewController.h"
#include "notifications/SendNotifyLook.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Text.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/DrawerController.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TextField.h"
#include "shell/RouteHelper.h"
#include "shell/base/ScreenClass.h"
#include "utilities/NSDateCategory.h"
#include "utilities/NSStringCategory.h"
#include "views/buttons/NbButton.h"
#include "views/input/PlaceholderTextView.h"

namespace quv {

using platform::ui::Color;
using platform::ui::Font;
using platform::ui::IndexPath;
using platform::ui::Label;
using platform::ui::Rect;
using platform::ui::View;

QUV_REGISTER_SCREEN(SendNotifyViewController)

namespace {

const Color kFormGround = Color::withRGB255(248, 247, 246);
const Color kFormGrey = Color::withRGBA(0.761, 0.761, 0.757);
const Color kFormBorder = Color::withWhite(0.85);
// Shared by the rows of sections 0 and 2 and by the send-way view, which has to fill its row.
constexpr double kSendFormRowHeight = 44;
constexpr double kFormContentHeader = 35;
// The panning mode given back to the drawer when the form disappears.
constexpr int kFormDrawerPanning = platform::ui::DrawerController::kPanAllViews;

double formScreenWidth() {
    return platform::ui::Screen::main().bounds.width();
}
double formScreenHeight() {
    return platform::ui::Screen::main().bounds.height();
}
// The text row: 150 points on screens taller than 480, else 85.
double formTextRowHeight() {
    return formScreenHeight() > 480 ? 150 : 85;
}

}  // namespace

// ---- The route ----

// Makes the form, takes the persons chosen in advance and pushes it; its
// function "popToSendNotifyViewController" takes the class picker back to
// the form on the stack, which receives the picker's choice.
class RouterForSendNotifyViewController : public BaseRoute {
public:
    RouterForSendNotifyViewController() {
        // The function is registered by this class's own constructor, so the route passed in is of
        // this class and the static_cast holds.
        registerFunction("popToSendNotifyViewController", [](BaseRoute& route) {
            static_cast<RouterForSendNotifyViewController&>(route).popToSendNotifyViewController();
        });
    }
    void popToSendNotifyViewController();
    void navigationToViewControllerAction() override;
};

QUV_REGISTER_ROUTE(RouterForSendNotifyViewController)

void RouterForSendNotifyViewController::navigationToViewControllerAction() {
    auto target = std::make_shared<SendNotifyViewController>();
    // The persons are optional: without the parameter the form opens with no receivers. They are
    // set before the push, because createEvents reads them when the screen is built.
    if (const auto* persons = route::valueOf<SendNotifyViewController::PersonList>(parameters, "personModels"))
        target->setPersonModelArray(*persons);
    pushTarget(target);
}

void RouterForSendNotifyViewController::popToSendNotifyViewController() {
    // Without a calling screen, a navigation stack or a form on it, the function returns and the
    // picker stays where it is.
    if (!selfViewController) return;
    auto* nav = selfViewController->navigationController();
    if (!nav) return;
    std::shared_ptr<SendNotifyViewController> form;
    // Searches from the bottom of the stack and stops at the first form, so with two forms stacked
    // the lower one gets the choice.
    for (const auto& screen : nav->viewControllers()) {
        if ((form = std::dynamic_pointer_cast<SendNotifyViewController>(screen))) break;
    }
    if (!form) return;
    // The picker reports its choice to the form before the form shows again.
    if (auto picker = std::dynamic_pointer_cast<SelectClassesChoice>(selfViewController)) picker->handChoiceTo(form);
    // Everything above the form leaves the stack, not just the picker.
    nav->popToViewController(form.get(), true);
}

// ---- Creation ----

SendNotifyViewController::SendNotifyViewController() = default;

SendNotifyViewController::~SendNotifyViewController() {
    // The flag is stored as the form goes away, with each look; loadData reads it back under the
    // same key when the look remembers it.
    DataDefault::setBool(isSendMySelf, kSendToSelfKey, true);
    // Cancels the clip's recorder so that a recording does not outlive the form.
    if (clip_) clip_->recorder()->cancel();
}

// Asks for the current look at each call and keeps no copy, so the form follows the table's
// current entry.
const SendNotifyLook& SendNotifyViewController::look() const {
    return SendNotifyLook::current();
}

int64_t SendNotifyViewController::textLimit() const {
    return look().textLimit;
}

bool SendNotifyViewController::areaIsMm() const {
    auto role = QuvGlobal::sharedQuvGlobal()->currentRole();
    // No role counts as no match. The area is lowered first, so "MM" and "mm" are equal.
    return role && platform::text::toLower(role->areaAbb) == "mm";
}

std::string SendNotifyViewController::currentText() const {
    // Before createFields has run there is no text view, and the text counts as empty.
    return textView_ ? textView_->text() : std::string();
}

const SendNotifyViewController::GroupList& SendNotifyViewController::groupsModelArray() {
    // This getter also writes: it replaces groupArray with groupsModelArray_. Calling it after a
    // choice of groups would overwrite that choice.
    groupArray = groupsModelArray_;
    return groupsModelArray_;
}

// ---- The screen contract ----

void SendNotifyViewController::loadData() {
    // The positions are fixed: 0 is the receivers row and 1 the type row, and the cells index
    // these lists directly. They must be filled before a cell is built or
    // fillPersonsToUIWithPersons runs.
    titleArray = {"接收对象", "通知类型", "发送内容"};
    contentArray = {kReceiverPrompt, kTypePrompt, "发送内容"};
    // Looks that do not remember the flag start with YES, whatever an earlier form stored.
    isSendMySelf = look().remembersSendToSelf ? DataDefault::boolForKey(kSendToSelfKey, true) : true;
    // Also marks the type as chosen, so a loaded form does not run into the type prompt on
    // sending. The cell does not exist yet; cellForRowAtIndexPath shows the type later.
    setNotifyType(1);
    if (look().initialType != 1) setNotifyType(look().initialType);
    notificationSyncType = 0;
    isSendClass = false;
    // Two entries are what didSelectRowAtIndexPath requires before it opens the send-way sheet;
    // other looks leave the list as it is.
    if (look().sendWayRow) sendWayDataList = {kAppAndSms, kAppOnly};
}

void SendNotifyViewController::createFields() {
    const double width = formScreenWidth();
    // createViews and createEvents use the table and the text view without null checks, so both
    // have to be made here first.
    table_ = View::make<platform::ui::TableView>(Rect{0, 0, width, screenSize.height - 44},
                                                 platform::ui::TableViewStyle::Plain);
    // Text and counter share one row without overlapping. With a row of 150 the text view is 115
    // high and ends at 120, and the counter runs from 122 to 142. With a row of 85 the text ends
    // at 55 and the counter runs from 57 to 77.
    textView_ = View::make<PlaceholderTextView>(Rect{10, 5, width - 20, formTextRowHeight() - 35});
    textView_->setFont(Font::system(15));
    textView_->setPlaceholder(look().placeholder);
    // Grey until editing begins; textViewDidBeginEditing then turns it black.
    textView_->setTextColor(Color::withWhite(0.7));
    textView_->setBackgroundColor(Color::white());
    countLabel_ = View::make<Label>(Rect{width - 130, formTextRowHeight() - 28, 120, 20});
    countLabel_->setFont(Font::system(13));
    countLabel_->setTextColor(kFormGrey);
    countLabel_->setTextAlignment(platform::ui::TextAlignment::Right);
    // Starts at the count of an empty text, with the limit taken from the look.
    countLabel_->setText(counterText("", textLimit()));
}

void SendNotifyViewController::createViews() {
    setTitle(kTitle);
    view()->setBackgroundColor(kFormGround);
    table_->setBackgroundColor(kFormGround);
    table_->setSeparatorInset({0, 0, 0, 0});
    BaseHelperText::setExtraCellLineHidden(*table_);
    // The table goes in before the footer and the attachments are built.
    view()->addSubview(table_);
    buildFooter();
    buildAttachments();
}

void SendNotifyViewController::createEvents() {
    table_->setDataSource(asDelegate<platform::ui::TableViewDataSource>());
    table_->setDelegate(asDelegate<platform::ui::TableViewDelegate>());
    textView_->delegate = asDelegate<platform::ui::TextViewDelegate>();
    // Kept so that the send action can disable the button while a request is open.
    sendButton_ = navItemIsLeft(false, std::string(kSendTitle), weakly(&SendNotifyViewController::sendNotitfy));
    navItemType(kBackItem, true, weakly(&SendNotifyViewController::popBack));
    if (look().serverSigns) handleSignData();
    // The receivers given in advance.
    realPersonModelArray.clear();
    classInfoArray.clear();
    personsDictionary.clear();
    if (!groupsModelArray_.empty()) {
        groupArray = groupsModelArray_;
        // Collects the members of all given groups by id, so a person in two of them is counted
        // once in row 0.
        for (const auto& group : groupArray) {
            if (!group) continue;
            for (const auto& person : group->persons) {
                if (person) personsDictionary[std::to_string(person->personId)] = person;
            }
        }
    }
    if (!personModelArray.empty()) {
        // Given persons count as addressed singly. The list must be set before the next call,
        // which takes the names for row 0 from it.
        realPersonModelArray = personModelArray;
        fillPersonsToUIWithPersons();
    }
}

void SendNotifyViewController::viewWillAppear(bool animated) {
    BaseViewController::viewWillAppear(animated);
    // The side menu's pan gesture is off while the form shows, so a swipe on the form does not
    // pull the menu out. viewWillDisappear turns it on again.
    if (auto* drawer = menuController()) drawer->setPanMode(platform::ui::DrawerController::kPanNone);
    if (look().speechBar) {
        // With the speech bar, the bar listens to the keyboard itself and the form adds no
        // observers of its own.
        if (chatToolView_) chatToolView_->registerKeyboardNotify();
    } else if (!observingKeyboard_) {
        // The form can appear many times, for instance after each picker. The flag keeps the
        // observers from being added twice, which would run keyboardEvent twice for one event.
        observingKeyboard_ = true;
        auto center = platform::NotificationCenter::defaultCenter();
        center->addObserver(this, platform::ui::Keyboard::kWillShowNotification,
                            whileShown([this](const platform::Notification& n) { keyboardEvent(n, true); }));
        center->addObserver(this, platform::ui::Keyboard::kWillHideNotification,
                            whileShown([this](const platform::Notification& n) { keyboardEvent(n, false); }));
    }
    // Closes a date panel that is still attached when the form appears.
    if (datePanel_ && datePanel_->superview()) datePanel_->dissMissDatePickerView();
}

void SendNotifyViewController::viewWillDisappear(bool animated) {
    BaseViewController::viewWillDisappear(animated);
    // Sets a fixed mode, not the one that was active before the form appeared.
    if (auto* drawer = menuController()) drawer->setPanMode(kFormDrawerPanning);
    // Takes the panel off at once; a panel that was never built is skipped.
    if (datePanel_) datePanel_->removeFromSuperview();
    if (look().speechBar) {
        if (chatToolView_) {
            chatToolView_->removeKeyboardNotify();
            // Voice recognition must not go on behind another screen.
            chatToolView_->stopVoiceRecognizing();
        }
    } else if (observingKeyboard_) {
        // Mirrors viewWillAppear: the flag is reset so that the next appearance adds the observers
        // again.
        observingKeyboard_ = false;
        auto center = platform::NotificationCenter::defaultCenter();
        // Removes these two notifications by name, so other observations under the same observer
        // are not touched.
        center->removeObserver(this, platform::ui::Keyboard::kWillShowNotification);
        center->removeObserver(this, platform::ui::Keyboard::kWillHideNotification);
    }
}

// ---- Type ----

void SendNotifyViewController::setNotifyType(uint64_t type) {
    notifyType = type;
    // From here on refusal() regards the type as chosen; no code in this class's type handling
    // sets it back.
    selectNotifytype = true;
    // The cell may not exist yet. If it does, it is updated in place without a table reload; 1
    // shows the ordinary text, any other value the important one.
    if (typeCell_) {
        typeCell_->centerLbl->setText(type == 1 ? kOrdinaryType : kImportantType);
        typeCell_->centerLbl->setTextColor(Color::black());
    }
}

void SendNotifyViewController::selectNotifyType() {
    auto* nav = navigationController();
    if (!nav) return;
    auto chooser = std::make_shared<SelectNotifyViewController>();
    // Set before the push, so the chooser opens knowing the current type.
    chooser->notifyType = notifyType;
    nav->pushViewController(chooser, true);
}

// ---- Text ----

std::string SendNotifyViewController::counterText(const std::string& text, int64_t limit) {
    // A length of 12 with a limit of 250 gives "12/250". The length is not cut at the limit, so
    // "251/250" can appear.
    return std::to_string(NSStringCategory::getTextLength(text)) + "/" + std::to_string(limit);
}

void SendNotifyViewController::textViewDidBeginEditing(platform::ui::TextView& textView) {
    textView.setTextColor(Color::black());
    if (look().closesDatePanel) cancelHidderDatePicker();
}

void SendNotifyViewController::textViewDidChange(platform::ui::TextView&) {
    // The view passed in is not used; updateCounter reads the form's own text view.
    updateCounter();
}

void SendNotifyViewController::updateCounter() {
    if (!countLabel_) return;
    const std::string text = currentText();
    // The same measure and limit as in refusal(), so the counter turns red at exactly the lengths
    // that are refused as too long: 250 is still grey, 251 is red.
    const int64_t length = NSStringCategory::getTextLength(text);
    const std::string counter = counterText(text, textLimit());
    // The platform's keyboard composes no marked text, so the counter
    // follows the length alone: the count in red above the limit.
    if (length > textLimit()) {
        // In "251/250" this is the part "251" that gets the red colour; the rest keeps the label's
        // font and grey.
        const std::string count = std::to_string(length);
        countLabel_->setAttributedText(BaseHelperText::setSourceString(counter, count, Font::system(12), Color::red(),
                                                                       countLabel_->font(), kFormGrey));
    } else {
        // Drops the red styling of an over-long text before the plain counter is set, for the case
        // that the user has shortened the text again.
        countLabel_->setAttributedText(std::nullopt);
        countLabel_->setText(counter);
        countLabel_->setTextColor(kFormGrey);
    }
}

void SendNotifyViewController::hideKeyboard() {
    // Can be called before the text view exists; then nothing happens.
    if (textView_) textView_->resignFirstResponder();
}

void SendNotifyViewController::scrollViewWillBeginDragging(platform::ui::ScrollView&) {
    // A drag puts away whatever input is open: the keyboard, the date panel if the look asks for
    // it, and the tool bar's panel.
    hideKeyboard();
    if (look().closesDatePanel) cancelHidderDatePicker();
    if (chatToolView_) chatToolView_->closeToolView();
}

void SendNotifyViewController::keyboardEvent(const platform::Notification& notification, bool showing) {
    auto info = platform::ui::KeyboardInfo::from(notification);
    // A notification without keyboard data, or one that comes before the table exists, moves
    // nothing.
    if (!info || !table_) return;
    // The keyboard frame is converted from window coordinates into those of the form's view, in
    // which the bar is placed.
    const double keyboardTop = view()->convertPointFrom({0, info->frameEnd.y()}, nullptr).y;
    const double viewHeight = view()->bounds().height();
    View::animate(info->duration, whileShown([this, showing, keyboardTop, viewHeight] {
                      Rect frame = table_->frame();
                      // The table moves up by a fixed 88 points, not by the keyboard's height, and
                      // back to 0 on hiding. Setting absolute values keeps repeated show events
                      // from adding up.
                      frame.origin.y = showing ? -88 : 0;
                      table_->setFrame(frame);
                      if (toolView_ && look().attachments == SendNotifyLook::Attachments::BottomBar) {
                          Rect tools = toolView_->frame();
                          // The bar's lower edge rests on the keyboard, or on the view's bottom
                          // when the keyboard hides. With the keyboard's top at 350 in a view 600
                          // high, that edge is at 350 while showing and at 600 afterwards.
                          tools.origin.y = (showing ? keyboardTop : viewHeight) - BaseToolView::kHeight;
                          toolView_->setFrame(tools);
                      }
                  }));
}

// ---- Leaving ----

void SendNotifyViewController::popBack() {
    if (datePanel_ && datePanel_->textField) datePanel_->textField->resignFirstResponder();
    // Stopped before the question appears, so recognition does not go on while the alert waits for
    // an answer.
    if (chatToolView_) chatToolView_->stopVoiceRecognizing();
    // The question depends on the text alone: without text the form closes at once, whatever
    // receivers or type were chosen.
    if (currentText().empty()) {
        popViewController();
        return;
    }
    platform::ui::AlertView::showWithActions(std::nullopt, std::string(kLeaveQuestion), {"取消", nullptr},
                                             {{"确定", whileShown([this] { popViewController(); })}});
}

// ---- Table ----

long SendNotifyViewController::numberOfSectionsInTableView(platform::ui::TableView&) {
    // The third section holds the send-way row. Code that handles section 2 is reached in looks
    // with that row.
    return look().sendWayRow ? 3 : 2;
}

long SendNotifyViewController::numberOfRowsInSection(platform::ui::TableView&, long section) {
    // The type row comes second, so without it the receivers stay at row 0 and no other index
    // shifts.
    if (section == 0) return look().typeRow ? 2 : 1;
    return 1;
}

double SendNotifyViewController::heightForRowAtIndexPath(platform::ui::TableView&, const IndexPath& path) {
    // Must be the height that createFields used to place the text view and the counter, hence the
    // shared function.
    if (path.section == 1) return formTextRowHeight();
    return kSendFormRowHeight;
}

double SendNotifyViewController::heightForHeaderInSection(platform::ui::TableView&, long section) {
    if (section == 0) return look().receiverSectionHeader;
    // Without the titled header a gap of 1 point remains, and viewForHeaderInSection returns no
    // view for it.
    if (section == 1) return look().contentHeader ? kFormContentHeader : 1;
    return 10;
}

std::shared_ptr<View> SendNotifyViewController::viewForHeaderInSection(platform::ui::TableView&, long section) {
    if (section != 1 || !look().contentHeader) return nullptr;
    // Built once and then handed out again, so repeated requests do not stack up new buttons.
    if (contentHeader_) return contentHeader_;
    contentHeader_ = View::make<View>(Rect{0, 0, formScreenWidth(), kFormContentHeader});
    contentHeader_->setBackgroundColor(kFormGround);
    auto button = View::make<platform::ui::Button>(Rect{10, 5, 120, 25});
    button->setImage(BaseHelperTheme::themeImageWithImageName("details"));
    button->setTitle(std::string(kContentTitle));
    button->setTitleColor(Color::black());
    button->titleLabel()->setFont(Font::system(13));
    // The button serves to set a picture beside a title; with touches off it does not react to
    // taps.
    button->setUserInteractionEnabled(false);
    contentHeader_->addSubview(button);
    return contentHeader_;
}

std::shared_ptr<NotifyCell> SendNotifyViewController::receiverCell() {
    // The form keeps this one cell instead of taking it from a reuse queue. That lets
    // reloadReceiverRow write into it directly after a choice, without reloading the table.
    if (receiverCell_) return receiverCell_;
    receiverCell_ = View::make<NotifyCell>();
    receiverCell_->setAccessoryType(platform::ui::TableViewCellAccessoryType::DisclosureIndicator);
    receiverCell_->leftLbl->setText(titleArray[0]);
    return receiverCell_;
}

std::shared_ptr<platform::ui::TableViewCell> SendNotifyViewController::cellForRowAtIndexPath(platform::ui::TableView&,
                                                                                             const IndexPath& path) {
    if (path.section == 0 && path.row == 0) {
        auto cell = receiverCell();
        // Filled on each request, so a choice made before the cell existed shows up as well.
        showReceiverTexts(*cell);
        return cell;
    }
    if (path.section == 0) {
        if (!typeCell_) {
            typeCell_ = View::make<NotifyCell>();
            typeCell_->setAccessoryType(platform::ui::TableViewCellAccessoryType::DisclosureIndicator);
            typeCell_->leftLbl->setText(titleArray[1]);
            // The type has no count, so the label that holds the head count in row 0 is hidden
            // here.
            typeCell_->rightLbl->setHidden(true);
        }
        if (selectNotifytype) {
            typeCell_->centerLbl->setText(notifyType == 1 ? kOrdinaryType : kImportantType);
            typeCell_->centerLbl->setTextColor(Color::black());
        } else {
            // Shows the type prompt from loadData as long as no type is chosen.
            typeCell_->centerLbl->setText(contentArray[1]);
        }
        return typeCell_;
    }
    if (path.section == 1) {
        // The text view and the counter are added to one lasting cell, so the text typed so far
        // stays when the row scrolls away and returns.
        if (!textCell_) {
            textCell_ =
                View::make<platform::ui::TableViewCell>(platform::ui::TableViewCellStyle::Default, "textViewCell");
            textCell_->setSelectionStyle(platform::ui::TableViewCellSelectionStyle::None);
            textCell_->contentView()->addSubview(textView_);
            textCell_->contentView()->addSubview(countLabel_);
            for (const auto& button : {pictureBtn_, voiceBtn_, timeBtn_}) {
                // Buttons that the form has not created are null and are skipped.
                if (button) textCell_->contentView()->addSubview(button);
            }
        }
        return textCell_;
    }
    // Sections 0 and 1 have returned by now, so what remains is the send-way row in section 2.
    if (!sendWayCell_) {
        sendWayCell_ =
            View::make<platform::ui::TableViewCell>(platform::ui::TableViewCellStyle::Default, "signInScriberViewCell");
        sendWayCell_->setAccessoryType(platform::ui::TableViewCellAccessoryType::DisclosureIndicator);
        // The view is 30 points narrower than the screen, which leaves room for the arrow at the
        // right edge.
        sendWayView_ =
            View::make<InscriberSelectView>(Rect{0, 0, formScreenWidth() - 30, kSendFormRowHeight}, sendWayDataList);
        sendWayView_->setBackgroundColor(kFormGround);
        sendWayView_->setTips(std::string("发送方式"));
        sendWayView_->delegate = std::weak_ptr<InscriberSelectDelegate>();
        // The view just displays the choice. With touches off, a tap reaches the row, and
        // didSelectRowAtIndexPath opens the sheet. sendAsNotification later reads the choice from
        // this view's signTitle.
        sendWayView_->setUserInteractionEnabled(false);
        sendWayCell_->contentView()->addSubview(sendWayView_);
    }
    return sendWayCell_;
}

void SendNotifyViewController::didSelectRowAtIndexPath(platform::ui::TableView& table, const IndexPath& path) {
    // Clears the highlight at once, so the row does not stay marked after the next screen or the
    // sheet closes.
    table.deselectRowAtIndexPath(path, true);
    if (path.section == 0 && path.row == 0) {
        selectPersons();
    } else if (path.section == 0) {
        selectNotifyType();
    } else if (path.section == 2 && sendWayDataList.size() == 2) {
        hideKeyboard();
        auto sheet = View::make<platform::ui::ActionSheet>(std::string("发送方式"),
                                                           asDelegate<platform::ui::ActionSheetDelegate>(),
                                                           std::string("取消"), std::nullopt, sendWayDataList);
        // The tag marks this sheet, so that the form, as the sheet's delegate, can tell it from
        // another one.
        sheet->setTag(kSendWaySheetTag);
        sheet->showInView(*view());
    }
}

}  // namespace quv
