/*
 * Runs a form that collects receivers, a type, a text, photos, a voice clip and a signature, and
 * sends them as one notification. The chooser callbacks rewrite the receiver arrays and flags; the
 * table's first row only displays them through receiverSummary and receiverCount. Sending first
 * asks refusal for a reason to stop, then packs the same state into the request's parameters.
 * createFields must run before createViews and createEvents, which use its table and text view.
 * The cells are kept in members and filled from the state at each reload, so a change to
 * receivers, photos or clip ends with reloadData.
 */
#include "notifications/SendNotifyForWdViewController.h"

#include <set>

#include "contacts/ContactModels.h"
#include "core-session/QuvGlobal.h"
#include "core-session/RoleModel.h"
#include "data/AttachmentModels.h"
#include "helpers/BaseHelperPrompts.h"
#include "helpers/BaseHelperText.h"
#include "helpers/BaseHelperTheme.h"
#include "input/HoldToTalkButton.h"
#include "input/QuvAudioPlayer.h"
#include "input/RecordView.h"
#include "notifications/AnnouncementModuleData.h"
#include "notifications/MsgNotifyListViewController.h"
#include "notifications/MsgNotifyViewControllerContainer.h"
#include "notifications/NotificationModels.h"
#include "notifications/NotifyCell.h"
#include "notifications/SelectNotifyViewController.h"
#include "notifications/SendNotifyLook.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Text.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/DrawerController.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "shell/RouteHelper.h"
#include "shell/base/ScreenClass.h"
#include "utilities/NSStringCategory.h"
#include "views/alerts/TzAlertView.h"
#include "views/buttons/NbButton.h"
#include "views/input/PlaceholderTextView.h"

namespace quv {

using platform::ui::Color;
using platform::ui::Font;
using platform::ui::IndexPath;
using platform::ui::Label;
using platform::ui::Rect;
using platform::ui::View;

QUV_REGISTER_SCREEN(SendNotifyForWdViewController)

namespace {

constexpr double kWdRowHeight = 44;
// Shared by the text view, the counter below it and the photo strip's first position, so changing
// it moves all three.
constexpr double kWdTextHeight = 130;
constexpr double kWdStripHeight = 75;
// Both an entry in the sheet and the value compared on choosing; the match turns it into an empty
// signature.
constexpr const char* kWdNoSign = "无落款";
const Color kWdGrey = Color::withRGBA(0.761, 0.761, 0.757);

double wdWidth() {
    return platform::ui::Screen::main().bounds.width();
}

// The bar shows where the look says; the table leaves the content height less 44 there.
bool wdBarShown() {
    return SendNotifyLook::current().wendaroFormBar;
}

// Splits at commas and keeps empty pieces: 12,7 gives 12 and 7, while 5, gives 5 and an empty id.
// A missing text gives no ids at all, but an empty one gives a single empty id, because the loop
// also runs when start equals the size.
std::vector<std::string> wdIdsOf(const std::optional<std::string>& text) {
    std::vector<std::string> ids;
    if (!text) return ids;
    size_t start = 0;
    while (start <= text->size()) {
        const size_t comma = text->find(',', start);
        ids.push_back(text->substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return ids;
}

// Joins at most two names. Three items A, B, C give A、B, or A、B... with dots; a single item never
// gets dots. A null item or one without a name counts as an empty name.
template <class List>
std::string wdFirstNames(const List& list, bool dots = false) {
    const auto nameOf = [](const auto& item) { return item && item->name ? *item->name : std::string(); };
    if (list.empty()) return "";
    std::string names = nameOf(list[0]);
    if (list.size() >= 2) names += "、" + nameOf(list[1]) + (dots ? "..." : "");
    return names;
}

}  // namespace

SendNotifyForWdViewController::SendNotifyForWdViewController() = default;

// Stops a recording that may still be running, so that it does not go on after the form is gone.
SendNotifyForWdViewController::~SendNotifyForWdViewController() {
    if (clip_) clip_->recorder()->cancel();
}

// ---- Views made on first use ----

std::shared_ptr<InscriberSelectView> SendNotifyForWdViewController::inscriberView() {
    // Made once, and the making also sets the default signature. For 王小明 the choices are 王老师, 王小明,
    // 王小明老师 and 无落款, with the first as default. Without a role name the row is empty and sign and
    // hasSign are not touched.
    if (inscriberView_) return inscriberView_;
    auto role = QuvGlobal::sharedQuvGlobal()->currentRole();
    const std::string name = role ? role->roleName : std::string();
    std::vector<std::string> choices;
    if (!name.empty()) {
        const std::string first = platform::text::substringUtf16(name, platform::text::composedCharacterRange(name, 0));
        choices = {first + "老师", name, name + "老师", kWdNoSign};
        sign = choices.front();
        hasSign = true;
    }
    inscriberView_ = View::make<InscriberSelectView>(Rect{0, 20, wdWidth(), 40}, choices);
    inscriberView_->setTips(std::string("内容后加落款"));
    inscriberView_->delegate = asDelegate<InscriberSelectDelegate>();
    return inscriberView_;
}

// Leaves only the bar's voice button in use by hiding the left and right ones.
std::shared_ptr<BaseToolView> SendNotifyForWdViewController::sendToolView() {
    if (toolView_) return toolView_;
    toolView_ =
        View::make<BaseToolView>(Rect{0, screenSize.height - BaseToolView::kHeight, wdWidth(), BaseToolView::kHeight});
    toolView_->setDelegate(asDelegate<ToolViewDelegate>());
    toolView_->leftBtn()->setHidden(true);
    toolView_->rightBtn()->setHidden(true);
    toolView_->voiceBtn()->setImage(BaseHelperTheme::themeImageWithImageName("voice_normal"));
    toolView_->voiceBtn()->setImage(BaseHelperTheme::themeImageWithImageName("voice_selected"),
                                    platform::ui::StateHighlighted);
    toolView_->voiceBtn()->setImage(BaseHelperTheme::themeImageWithImageName("voice_selected"),
                                    platform::ui::StateSelected);
    // The bar is hidden rather than left out, so createViews and createEvents can use it in every
    // edition.
    toolView_->setHidden(!wdBarShown());
    return toolView_;
}

// The overlay starts hidden and is handed to the recorder in createEvents.
std::shared_ptr<RecordView> SendNotifyForWdViewController::recordView() {
    if (recordView_) return recordView_;
    recordView_ = View::make<RecordView>(Rect{0, 0, 100, 100});
    recordView_->setCenter({wdWidth() / 2, screenSize.height / 2});
    recordView_->setHidden(true);
    return recordView_;
}

std::shared_ptr<PhotosCollectionView> SendNotifyForWdViewController::collectionView() {
    if (strip_) return strip_;
    // The y given here holds only until layOutContentRow places the strip below the counter.
    strip_ = View::make<PhotosCollectionView>(Rect{10, kWdTextHeight + 30, wdWidth() - 20, kWdStripHeight}, 15,
                                              platform::ui::Size{65, 65}, true, true, true);
    // The strip gets the form's controller to work with, and the limit below caps the photos it
    // shows.
    strip_->setViewControllerDelegate(sharedController());
    strip_->setIsShowNavigationBar(true);
    strip_->setMaxShowPhoto(kMostPhotos);
    return strip_;
}

std::shared_ptr<View> SendNotifyForWdViewController::promtView() {
    if (promtView_) return promtView_;
    promtView_ = View::make<View>(Rect{0, 70, wdWidth(), 50});
    auto icon = View::make<platform::ui::ImageView>(Rect{10, 15, 20, 20});
    icon->setImage(BaseHelperTheme::themeImageWithImageName("reminder"));
    promtView_->addSubview(icon);
    promptLabel_ = View::make<Label>(Rect{35, 5, wdWidth() - 45, 40});
    promptLabel_->setFont(Font::system(13));
    promptLabel_->setTextColor(Color::withWhite(0.33));
    promptLabel_->setNumberOfLines(2);
    // promptText_ may have been set before this label existed, as setNotifyType stores the text
    // first and updates the label only if there is one.
    promptLabel_->setText(promptText_);
    promtView_->addSubview(promptLabel_);
    return promtView_;
}

// ---- The screen contract ----

void SendNotifyForWdViewController::loadData() {
    // Also sets selectNotifytype_, so the form starts as an ordinary notification and refusal
    // finds a type chosen.
    setNotifyType(1);
    notificationSyncType = 0;
    isSendClass = false;
    groupArray.clear();
    classInfoArray.clear();
    images.clear();
    audios.clear();
    // personModelArray is not cleared above: receivers set on the form beforehand are kept, and
    // all of them count as individually addressed.
    realPersonModelArray = personModelArray;
}

void SendNotifyForWdViewController::createFields() {
    // With the bar shown the table leaves 44 free at the bottom of the content; otherwise the
    // height is worked out from the whole screen less the status bar and 44.
    const double height =
        wdBarShown() ? screenSize.height - 44
                     : platform::ui::Screen::main().bounds.height() - platform::ui::Application::kStatusBarHeight - 44;
    table_ = View::make<platform::ui::TableView>(Rect{0, 0, wdWidth(), height}, platform::ui::TableViewStyle::Plain);
    textView_ = View::make<PlaceholderTextView>(Rect{10, 5, wdWidth() - 20, kWdTextHeight});
    textView_->setFont(Font::system(15));
    textView_->setPlaceholder("请在此输入内容...");
    // Grey until editing begins; textViewDidBeginEditing turns it black.
    textView_->setTextColor(Color::withWhite(0.7));
    // Sits 5 below the text height, so it spans 135 to 155. layOutContentRow places the photos
    // from its lower edge.
    countLabel_ = View::make<Label>(Rect{wdWidth() - 130, kWdTextHeight + 5, 120, 20});
    countLabel_->setFont(Font::system(13));
    countLabel_->setTextColor(kWdGrey);
    countLabel_->setTextAlignment(platform::ui::TextAlignment::Right);
    countLabel_->setText("0/250");
}

void SendNotifyForWdViewController::createViews() {
    setTitle(kTitle);
    table_->setSeparatorInset({0, 0, 0, 0});
    BaseHelperText::setExtraCellLineHidden(*table_);
    // Holds the signature row, from 20 to 60, and the prompt, from 70 to 120.
    auto footer = View::make<View>(Rect{0, 0, wdWidth(), 188});
    footer->addSubview(inscriberView());
    footer->addSubview(promtView());
    table_->setTableFooterView(footer);
    // The order sets the layers: the bar lies over the table and the recording overlay over both.
    view()->addSubview(table_);
    view()->addSubview(sendToolView());
    view()->addSubview(recordView());
}

void SendNotifyForWdViewController::createEvents() {
    table_->setDataSource(asDelegate<platform::ui::TableViewDataSource>());
    table_->setDelegate(asDelegate<platform::ui::TableViewDelegate>());
    textView_->delegate = asDelegate<platform::ui::TextViewDelegate>();
    // The recorder comes first, because the overlay and the bar's listener are both tied to it in
    // the next lines.
    clip_ = ClipRecorder::make(
        asDelegate<ClipRecorderDelegate>(),
        {.oneClip = true, .oneClipText = kOneClipText, .tooShort = ClipRecorder::TooShort::AlertOkAsCancel});
    clip_->setOverlay(recordView());
    sendToolView()->setRecordListener(clip_);
    sendButton_ = navItemIsLeft(false, std::string("发送"), weakly(&SendNotifyForWdViewController::sendNotitfy));
    // Goes through popBack rather than straight back, so that a typed text is not dropped without
    // a question.
    navItemType(kBackItem, true, weakly(&SendNotifyForWdViewController::popBack));
}

void SendNotifyForWdViewController::viewWillAppear(bool animated) {
    BaseViewController::viewWillAppear(animated);
    // Done at every appearance, because viewWillDisappear gives the drawer its panning back.
    if (auto* drawer = menuController()) drawer->setPanMode(platform::ui::DrawerController::kPanNone);
    // The screen appears again after a chooser is closed; the flag keeps the observers from being
    // added twice, which would start each keyboard animation twice.
    if (observingKeyboard_) return;
    observingKeyboard_ = true;
    auto center = platform::NotificationCenter::defaultCenter();
    center->addObserver(this, platform::ui::Keyboard::kWillShowNotification,
                        whileShown([this](const platform::Notification& n) { keyboardEvent(n, true); }));
    center->addObserver(this, platform::ui::Keyboard::kWillHideNotification,
                        whileShown([this](const platform::Notification& n) { keyboardEvent(n, false); }));
}

void SendNotifyForWdViewController::viewWillDisappear(bool animated) {
    BaseViewController::viewWillDisappear(animated);
    if (auto* drawer = menuController()) drawer->setPanMode(platform::ui::DrawerController::kPanAllViews);
    // A clip being played must not go on after the screen is left, not even when only a chooser is
    // pushed on top.
    QuvAudioPlayer::sharedQuvAudioPlayer()->stop();
}

void SendNotifyForWdViewController::keyboardEvent(const platform::Notification& notification, bool showing) {
    auto info = platform::ui::KeyboardInfo::from(notification);
    // Without keyboard details there is no duration to animate with, so the table stays where it
    // is.
    if (!info) return;
    View::animate(info->duration, whileShown([this, showing] {
                      Rect frame = table_->frame();
                      // Only the table's position changes, by a fixed 88 whatever the keyboard's
                      // height; hiding puts it back to 0.
                      frame.origin.y = showing ? -88 : 0;
                      table_->setFrame(frame);
                  }));
}

// ---- Type ----

void SendNotifyForWdViewController::setNotifyType(uint64_t type) {
    // May be called before any view exists: the type and the prompt text are stored, and the label
    // and the cell are updated only when they are there. Type 1 is ordinary and any other value is
    // shown as important.
    notifyType = type;
    selectNotifytype_ = true;
    promptText_ = type == 1 ? kOrdinaryPrompt : kImportantPrompt;
    if (promptLabel_) promptLabel_->setText(promptText_);
    if (typeCell_) {
        typeCell_->centerLbl->setText(type == 1 ? "一般通知" : "重要通知");
        typeCell_->centerLbl->setTextColor(Color::black());
    }
}

// Hands the present type to the chooser before pushing it. Without a navigation controller nothing
// happens.
void SendNotifyForWdViewController::selectNotifyType() {
    auto* nav = navigationController();
    if (!nav) return;
    auto chooser = std::make_shared<SelectNotifyViewController>();
    chooser->notifyType = notifyType;
    nav->pushViewController(chooser, true);
}

// ---- Receivers ----

void SendNotifyForWdViewController::selectPersons() {
    // Opens the address book with this form as its delegate; the answer comes back through
    // selectPersons, selectDone, selectAllSchool or doneSelectedClassesWithAddressBooks.
    hideKeyboard();
    RouteHelper::navigationToVCWithSelf(sharedController(), notifyScreen::kAddressBook, [this](RouteParameters& p) {
        p["isEdit"] = true;
        p["delegate"] =
            std::weak_ptr<AddressBookViewControllerDelegate>(asDelegate<AddressBookViewControllerDelegate>());
        // Passes every person picked, not realPersonModelArray, which lacks those already covered
        // by a chosen group.
        if (!personModelArray.empty()) p["personsArray"] = personModelArray;
        p["isFilterSmsUser"] = true;
        if (!groupArray.empty()) p["groupsArray"] = groupArray;
    });
}

// Maps contact type 3 to send type 2 and 2 to 3. Any other type leaves the send type as it was.
void SendNotifyForWdViewController::fillNotificationSendTypeWith(int64_t type) {
    if (type == 3) notificationSendType = 2;
    if (type == 2) notificationSendType = 3;
}

// Plain persons replace every earlier choice of groups, classes or the whole school. Both person
// arrays get the same list, since no group can cover any of them.
void SendNotifyForWdViewController::takePersons(const PersonList& persons) {
    classInfoArray.clear();
    groupArray.clear();
    sendToAll = false;
    isSendClass = false;
    personModelArray = persons;
    realPersonModelArray = persons;
    // Before the first row has been made there is nothing to refresh; the cell reads the state
    // when it is built.
    if (receiverCell_) table_->reloadData();
}

// Splits the choice into groups and the persons to be addressed singly. personModelArray keeps
// everybody for reopening the address book, while realPersonModelArray, which is sent, holds only
// those not fully covered by the groups. With all set it stays empty.
void SendNotifyForWdViewController::takeGroups(const PersonMap& persons, const GroupMap& groups, bool all) {
    classInfoArray.clear();
    isSendClass = false;
    sendToAll = all;
    groupArray.clear();
    for (const auto& [id, group] : groups) groupArray.push_back(group);
    personModelArray.clear();
    for (const auto& [id, person] : persons) personModelArray.push_back(person);
    realPersonModelArray.clear();
    if (!all) {
        // Remembers the ids already added, so a person listed twice is addressed once.
        std::set<int64_t> taken;
        for (const auto& person : personModelArray) {
            if (!person || taken.count(person->personId)) continue;
            bool outside = false;
            // One group that was not chosen is enough. With groups 10 and 11 chosen, a person in
            // 10,11 is left out and one in 10,12 is kept; a person without groupIds has no such
            // group and is left out.
            for (const auto& id : wdIdsOf(person->groupIds)) outside = outside || !groups.count(id);
            if (outside) {
                taken.insert(person->personId);
                realPersonModelArray.push_back(person);
            }
        }
    }
    if (receiverCell_) table_->reloadData();
}

// The callbacks without a type leave contactType and notificationSendType unchanged; the ones with
// a type set both before passing the lists on.
void SendNotifyForWdViewController::selectPersons(const PersonList& persons) {
    takePersons(persons);
}
void SendNotifyForWdViewController::selectDone(const PersonMap& persons, const GroupMap& groups) {
    takeGroups(persons, groups, false);
}
void SendNotifyForWdViewController::selectAllSchool(const PersonMap& persons, const GroupMap& groups) {
    takeGroups(persons, groups, true);
}
void SendNotifyForWdViewController::selectPersons(const PersonList& persons, int64_t type) {
    contactType = type;
    fillNotificationSendTypeWith(type);
    takePersons(persons);
}
void SendNotifyForWdViewController::selectDone(const PersonMap& persons, const GroupMap& groups, int64_t type) {
    contactType = type;
    fillNotificationSendTypeWith(type);
    takeGroups(persons, groups, false);
}
void SendNotifyForWdViewController::selectAllSchool(const PersonMap& persons, const GroupMap& groups, int64_t type) {
    contactType = type;
    fillNotificationSendTypeWith(type);
    takeGroups(persons, groups, true);
}

// Classes replace all persons and groups. groupArray must be emptied here, because sendNotitfy
// sends the classes only when there are no groups.
void SendNotifyForWdViewController::doneSelectedClassesWithAddressBooks(const ClassMap& classes, bool all) {
    isSendClass = true;
    contactType = 7;
    groupArray.clear();
    personModelArray.clear();
    realPersonModelArray.clear();
    classInfoArray.clear();
    for (const auto& [id, klass] : classes) classInfoArray.push_back(klass);
    sendToAll = all;
    // Set directly, as fillNotificationSendTypeWith has no case for classes.
    notificationSendType = 1;
    if (receiverCell_) table_->reloadData();
}

// Checks go from the widest choice to the narrowest, and classes come first because sendToAll can
// be set for them too. No receivers gives the request to choose some, the same text that refusal
// uses.
std::string SendNotifyForWdViewController::receiverSummary() const {
    if (isSendClass)
        return sendToAll ? "全部" : classInfoArray.empty() ? "请选择接收对象" : wdFirstNames(classInfoArray);
    if (sendToAll) return "全部";
    if (!groupArray.empty()) {
        if (groupArray.size() >= 2) return wdFirstNames(groupArray, true);
        // A single group is joined by the first person outside it: group A and 王小明 give A、王小明.
        // Further persons show only in the count.
        std::string names = groupArray[0] && groupArray[0]->name ? *groupArray[0]->name : std::string();
        if (!realPersonModelArray.empty() && realPersonModelArray[0])
            names += "、" + realPersonModelArray[0]->name.value_or("");
        return names;
    }
    if (!realPersonModelArray.empty()) return wdFirstNames(realPersonModelArray);
    return "请选择接收对象";
}

std::string SendNotifyForWdViewController::receiverCount() const {
    // Classes are counted as classes, not people: three give 共3个班. The whole school, or none
    // chosen, gives no count.
    if (isSendClass)
        return sendToAll || classInfoArray.empty() ? "" : "共" + std::to_string(classInfoArray.size()) + "个班";
    if (sendToAll || !groupArray.empty()) {
        // People are counted by id, as one person may be in several groups. Groups with ids 1, 2
        // and 2, 3 plus a single person 4 give 4, not 5. Null groups and persons are skipped.
        std::set<int64_t> distinct;
        for (const auto& group : groupArray) {
            if (!group) continue;
            for (const auto& person : group->persons) {
                if (person) distinct.insert(person->personId);
            }
        }
        for (const auto& person : realPersonModelArray) {
            if (person) distinct.insert(person->personId);
        }
        return "共" + std::to_string(distinct.size()) + "人";
    }
    if (!realPersonModelArray.empty()) return "共" + std::to_string(realPersonModelArray.size()) + "人";
    return "";
}

// ---- Signature ----

void SendNotifyForWdViewController::showInscriberViewWithSigner(const std::string&,
                                                                const std::vector<std::string>& data) {
    hideKeyboard();
    auto sheet = View::make<platform::ui::ActionSheet>(std::string("内容后加落款"),
                                                       asDelegate<platform::ui::ActionSheetDelegate>(),
                                                       std::string("取消"), std::nullopt, data);
    // clickedButtonAtIndex accepts only sheets with this tag.
    sheet->setTag(kSignSheetTag);
    sheet->showInView(*view());
}

void SendNotifyForWdViewController::clickedButtonAtIndex(platform::ui::ActionSheet& sheet, long buttonIndex) {
    if (sheet.tag() != kSignSheetTag || buttonIndex < 0 || buttonIndex == sheet.cancelButtonIndex()) return;
    // Guarded by the checks above, so neither a dismissal nor the cancel button changes the
    // signature.
    const auto title = sheet.buttonTitleAtIndex(buttonIndex);
    if (!title) return;
    // The row shows 无落款, but sign is kept empty. As hasSign is true, the request then carries an
    // empty signature instead of none.
    sign = *title == kWdNoSign ? std::string() : *title;
    hasSign = true;
    inscriberView_->updateViewSigner(*title);
}

// ---- Text ----

void SendNotifyForWdViewController::hideKeyboard() {
    if (textView_) textView_->resignFirstResponder();
}

void SendNotifyForWdViewController::textViewDidBeginEditing(platform::ui::TextView& textView) {
    textView.setTextColor(Color::black());
}

void SendNotifyForWdViewController::textViewDidEndEditing(platform::ui::TextView& textView) {
    // Kept so that the content row can restore the text if the text view is found empty.
    textViewStr = textView.text();
}

void SendNotifyForWdViewController::textViewDidChange(platform::ui::TextView&) {
    updateCounter();
}

void SendNotifyForWdViewController::updateCounter() {
    const std::string text = textView_->text();
    // Measured with the same function as in refusal, so the counter turns red exactly when sending
    // would be refused for length.
    const int64_t length = NSStringCategory::getTextLength(text);
    const std::string counter = std::to_string(length) + "/250";
    // Only the count is marked red; the rest of the text keeps the label's font and grey.
    if (length > kTextLimit) {
        countLabel_->setAttributedText(BaseHelperText::setSourceString(
            counter, std::to_string(length), Font::system(12), Color::red(), countLabel_->font(), kWdGrey));
    } else {
        // The marked text is removed before the plain one is set, so no red remains once the text
        // is short enough again.
        countLabel_->setAttributedText(std::nullopt);
        countLabel_->setText(counter);
        countLabel_->setTextColor(kWdGrey);
    }
}

void SendNotifyForWdViewController::scrollViewWillBeginDragging(platform::ui::ScrollView&) {
    hideKeyboard();
}

// ---- Photos and voice ----

void SendNotifyForWdViewController::completeUpdateUI(PhotosCollectionView& strip) {
    // The list is rebuilt from the strip each time, so additions, removals and changes of order
    // all arrive the same way. Photos that yield no image are skipped.
    images.clear();
    for (const auto& photo : strip.resultPhotos()) {
        if (auto image = photoImage(photo)) images.push_back(image);
    }
    // Placed before the reload, which asks for the row's height and builds the content cell again.
    layOutContentRow();
    table_->reloadData();
}

void SendNotifyForWdViewController::clipRecorded(const std::shared_ptr<AudioParams>& clip) {
    // The y of 0 is provisional: layOutContentRow moves the view below the photos, and the content
    // cell adds it during the reload.
    clipView_ = View::make<RecordCustomView>(clip, Rect{10, 0, 120, 30});
    clipView_->setCanEdit(true);
    clipView_->setShowDel(true);
    clipView_->setDelegate(asDelegate<RecordCustomViewDelegate>());
    // Must happen before the reload, since heightForRowAtIndexPath makes room for the clip by
    // looking at audios.
    audios.push_back(clip);
    layOutContentRow();
    table_->reloadData();
}

void SendNotifyForWdViewController::recordView(RecordCustomView&, const std::shared_ptr<Model>& clip) {
    // Matches the same object, not equal content. With audios empty again, the reload takes back
    // the 30 added to the row's height.
    std::erase_if(audios, [&](const auto& each) { return each == clip; });
    clipView_.reset();
    table_->reloadData();
}

// ---- Sending and leaving ----

std::optional<std::string> SendNotifyForWdViewController::refusal() const {
    // Gives the first reason not to send, or nothing when the form is ready. Receivers are checked
    // first, then text, type and length, so the user sees one message at a time.
    if (personModelArray.empty() && groupArray.empty() && classInfoArray.empty() && !sendToAll) return "请选择接收对象";
    // Chosen groups may hold no persons, which the check above does not notice. One empty group
    // and no single persons give 0 and are refused; the whole school and classes are exempt.
    size_t count = realPersonModelArray.size();
    for (const auto& group : groupArray) {
        if (group) count += group->persons.size();
    }
    if (!sendToAll && !isSendClass && count == 0) return "请选择接收对象";
    const std::string text = textView_ ? textView_->text() : std::string();
    if (text.empty()) return std::string(kEmptyText);
    if (!selectNotifytype_) return "请选择通知类型";
    if (NSStringCategory::getTextLength(text) > kTextLimit) return std::string(kTooLongText);
    return std::nullopt;
}

void SendNotifyForWdViewController::sendNotitfy() {
    // A second tap while a request is running is ignored; both answers below clear the flag.
    if (sending_) return;
    hideKeyboard();
    if (auto refused = refusal()) {
        showProgressHudWithText(*refused);
        return;
    }
    auto params = std::make_shared<SendNotifyParams>();
    // Sends the persons outside the chosen groups, not personModelArray, which would address the
    // group members a second time.
    params->receivers = realPersonModelArray;
    // Groups and classes share one field. The receiver callbacks fill at most one of the two
    // lists, so no choice is lost here.
    params->groups = !groupArray.empty() ? groupArray : classInfoArray;
    params->content = textView_->text();
    params->important = notifyType;
    // Left unset when there was no role name and nothing was picked.
    if (hasSign) params->sign = sign;
    params->sendType = notificationSendType;
    params->syncType = notificationSyncType;
    params->images = images;
    params->audios = audios;
    // Set before the request starts, together with the disabled button and the progress display.
    // Each answer must undo all three, or the form could not send again.
    sending_ = true;
    if (sendButton_) sendButton_->setEnabled(false);
    BaseHelperPrompts::showProgressHudInView(*table_, true, false);
    AnnouncementModuleData::sharedAnnouncementModuleData()->requestSendNotification(
        params, [] {}, whileShown([this](const std::shared_ptr<RootModel>&) {
            sending_ = false;
            if (sendButton_) sendButton_->setEnabled(true);
            BaseHelperPrompts::hideProgressHudInView(*table_);
            showProgressHudWithText(kSubmittedText);
            // Goes back to the notification centre and marks its right-hand list as having
            // something new. A screen of another type, or a centre without that list, is left as
            // it is.
            popToViewControllerName(notifyScreen::kCentre, [](platform::ui::ViewController& found) {
                auto* centre = dynamic_cast<MsgNotifyViewControllerContainer*>(&found);
                if (centre && centre->rightListViewController) centre->rightListViewController->setHasNewNotify(true);
            });
        }),
        whileShown([this](const std::string& message, int64_t code) {
            // After a failure the form stays open with its contents, so the user can try again.
            sending_ = false;
            if (sendButton_) sendButton_->setEnabled(true);
            BaseHelperPrompts::hideProgressHudInView(*table_);
            showProgressHudWithFailText(message, code);
        }));
}

void SendNotifyForWdViewController::popBack() {
    // Asks only when there is text to lose; photos, a clip or receivers alone do not bring up the
    // question.
    if (!textView_ || textView_->text().empty()) {
        popViewController();
        return;
    }
    platform::ui::AlertView::showWithActions(std::nullopt, std::string(kLeaveQuestion), {"取消", nullptr},
                                             {{"确定", whileShown([this] { popViewController(); })}});
}

// ---- Table ----

void SendNotifyForWdViewController::layOutContentRow() {
    // Stacks counter, photos and clip. The counter ends at 155, so the strip starts at 165; with
    // its height of 75 the clip goes to 250. Runs again after a change, as the clip's place
    // depends on the strip's height.
    auto strip = collectionView();
    Rect frame = strip->frame();
    frame.origin.y = countLabel_->frame().maxY() + 10;
    strip->setFrame(frame);
    if (clipView_) clipView_->setFrame(Rect{10, strip->frame().maxY() + 10, 120, 30});
}

std::shared_ptr<platform::ui::TableViewCell> SendNotifyForWdViewController::cellForRowAtIndexPath(
    platform::ui::TableView&, const IndexPath& path) {
    if (path.section == 0 && path.row == 0) {
        // The cell is made once and kept. Its existence also tells the receiver callbacks that the
        // table has something to reload.
        if (!receiverCell_) {
            receiverCell_ = View::make<NotifyCell>();
            receiverCell_->leftLbl->setText("接收对象");
            receiverCell_->setAccessoryType(platform::ui::TableViewCellAccessoryType::DisclosureIndicator);
        }
        receiverCell_->centerLbl->setText(receiverSummary());
        receiverCell_->rightLbl->setText(receiverCount());
        Rect count = receiverCell_->rightLbl->frame();
        // The count starts 5 further left for classes, whose text 共3个班 is longer than 共3人.
        count.origin.x = isSendClass ? wdWidth() - 90 : wdWidth() - 85;
        receiverCell_->rightLbl->setFrame(count);
        receiverCell_->setNeedsLayout();
        return receiverCell_;
    }
    if (path.section == 0) {
        // Kept as a member so that setNotifyType can change its text without a reload.
        if (!typeCell_) {
            typeCell_ = View::make<NotifyCell>();
            typeCell_->leftLbl->setText("通知类型");
            typeCell_->rightLbl->setHidden(true);
        }
        typeCell_->centerLbl->setText(notifyType == 1 ? "一般通知" : "重要通知");
        typeCell_->centerLbl->setTextColor(Color::black());
        return typeCell_;
    }
    // The text view is added once and stays in this cell, so a reload does not replace it while
    // text is being entered.
    if (!contentCell_) {
        contentCell_ =
            View::make<platform::ui::TableViewCell>(platform::ui::TableViewCellStyle::Default, "textViewCell");
        contentCell_->setSelectionStyle(platform::ui::TableViewCellSelectionStyle::None);
        contentCell_->contentView()->addSubview(textView_);
        contentCell_->contentView()->addSubview(countLabel_);
        contentCell_->contentView()->addSubview(collectionView());
    }
    // The row is built again from the state kept.
    if (!textViewStr.empty() && textView_->text().empty()) textView_->setText(textViewStr);
    layOutContentRow();
    // A new clip's view has no parent yet and is added here; one already in the cell is not added
    // again at each reload.
    if (clipView_ && clipView_->superview() != contentCell_->contentView().get())
        contentCell_->contentView()->addSubview(clipView_);
    return contentCell_;
}

double SendNotifyForWdViewController::heightForRowAtIndexPath(platform::ui::TableView&, const IndexPath& path) {
    // Section 0 holds the two short rows for receivers and type.
    if (path.section == 0) return kWdRowHeight;
    // Follows the strip's height: 75 gives 245, and 275 with a clip. The table may ask for this
    // before the cell exists, so collectionView() makes the strip if needed.
    return collectionView()->frame().height() + 170 + (audios.empty() ? 0.0 : 30.0);
}

std::shared_ptr<View> SendNotifyForWdViewController::viewForHeaderInSection(platform::ui::TableView&, long section) {
    if (section == 0) return nullptr;
    auto header = View::make<View>(Rect{0, 0, wdWidth(), 35});
    // A button used only to show an icon beside a title, so touches are switched off.
    auto button = View::make<platform::ui::Button>(Rect{10, 5, 120, 25});
    button->setImage(BaseHelperTheme::themeImageWithImageName("details"));
    button->setTitle(std::string("通知内容"));
    button->setTitleColor(Color::black());
    button->titleLabel()->setFont(Font::system(13));
    button->setUserInteractionEnabled(false);
    header->addSubview(button);
    return header;
}

void SendNotifyForWdViewController::didSelectRowAtIndexPath(platform::ui::TableView& table, const IndexPath& path) {
    // Deselected first, so the row is not still marked when the user comes back from a chooser.
    table.deselectRowAtIndexPath(path, true);
    // The content row handles its own touches through the views in it.
    if (path.section != 0) return;
    if (path.row == 0) {
        selectPersons();
    } else {
        selectNotifyType();
    }
}

}  // namespace quv
