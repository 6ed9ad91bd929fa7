/*
 * Builds the screen on which a notification is written: receivers, text, photos, a voice clip and,
 * in some editions, a signature, stacked in a scrolling form above a tool bar. The opening setters
 * keep the caller's persons and groups, loadData copies them into working lists, and the picker
 * callbacks later replace those lists. showReceivers turns the lists into one line of text and
 * layoutForm restacks the rows beneath it. createFields makes the views that createViews places
 * and createEvents wires, so they must run in that order, with isResend_ already set.
 */
#include "messages/SendNewMessageViewController.h"

#include <set>

#include "contacts/ContactModels.h"
#include "core-session/QuvGlobal.h"
#include "core-session/RoleModel.h"
#include "data/AttachmentModels.h"
#include "helpers/AlertHelperView.h"
#include "helpers/BaseHelperPrompts.h"
#include "helpers/BaseHelperTheme.h"
#include "input/RecordView.h"
#include "messages/GroupMessageLook.h"
#include "messages/MessagesTexts.h"
#include "messages/SendersViewerViewController.h"
#include "platform/foundation/Text.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "shell/RouteHelper.h"
#include "shell/base/ScreenClass.h"
#include "utilities/NSStringCategory.h"
#include "views/buttons/NbButton.h"
#include "views/input/PlaceholderTextView.h"

namespace quv {

namespace ui = platform::ui;
using ui::Color;
using ui::Rect;
using ui::View;

QUV_REGISTER_SCREEN(SendNewMessageViewController)

namespace {

// Also the least height of the receiver row, which showReceivers may raise to 50.
constexpr double kComposerRowHeight = 40;
constexpr double kComposerBoxHeight = 170;
constexpr platform::Duration kComposerSlide{400};
const Color kComposerGreyRow = Color::withRGB255(227, 227, 227);
const Color kComposerBackground = Color::withRGB255(241, 241, 241);

// A null person and a person without a name both give an empty text, so the callers can join names
// without checks.
std::string composerNameOf(const std::shared_ptr<PersonModel>& person) {
    return person ? person->name.value_or("") : std::string();
}

// The first character (code point) of a UTF-8 text.
std::string composerFirstCharacter(const std::string& text) {
    // The lead byte tells how many bytes the character takes: from 0xF0 four, from 0xE0 three,
    // from 0xC0 two, else one. "王" starts with 0xE7, so three bytes are kept. The std::min below
    // keeps a text cut off in mid-character from being overrun.
    if (text.empty()) return {};
    const unsigned char lead = static_cast<unsigned char>(text[0]);
    size_t length = 1;
    if (lead >= 0xF0) {
        length = 4;
    } else if (lead >= 0xE0) {
        length = 3;
    } else if (lead >= 0xC0) {
        length = 2;
    }
    return text.substr(0, std::min(length, text.size()));
}

}  // namespace

// The composer with the route's "personModels" and "groupsModels" as its receivers, pushed.
class RouterForSendNewMessageViewController : public BaseRoute {
public:
    void navigationToViewControllerAction() override {
        auto composer = std::make_shared<SendNewMessageViewController>();
        if (const auto* persons =
                route::valueOf<SendNewMessageViewController::PersonList>(parameters, "personModels")) {
            composer->setPersonModels(*persons);
        }
        if (const auto* groups = route::valueOf<SendNewMessageViewController::GroupList>(parameters, "groupsModels")) {
            composer->setGroupInfos(*groups);
        }
        // Set only if the route names it, so that the constructor's type 2 stays in force
        // otherwise.
        if (parameters.count("messageSendType"))
            composer->setMessageSendType(route::number(parameters, "messageSendType"));
        pushTarget(composer);
    }
};

QUV_REGISTER_ROUTE(RouterForSendNewMessageViewController)

SendNewMessageViewController::SendNewMessageViewController() {
    // Goes through the setter, not the field, so that sendWayText_ matches the type from the
    // start.
    setMessageSendType(2);
}

SendNewMessageViewController::~SendNewMessageViewController() {
    // Stops a recording that is still running when the screen goes away. clip_ is null if
    // createFields was not reached.
    if (clip_) clip_->recorder()->cancel();
}

// ---- Opening properties ----

void SendNewMessageViewController::setMessageSendType(int64_t type) {
    // Type and text change together here. Type 1 gets the free, number-hiding wording; every other
    // value gets the one about the operator's charges.
    messageSendType_ = type;
    const std::string word = MessagesTexts::notifyText();
    if (type == 1) {
        sendWayText_ = AlertHelperView::brandTitle() + word + "：免" + word + "费（隐藏手机号码）";
    } else {
        sendWayText_ = "普通" + word + "：按运营商" + word + "标准收取";
    }
}

// personModels_ keeps what the opener gave, while the two arrays are working lists that the
// pickers overwrite. personModelArray_ holds the chosen persons; realPersonModelArray_ holds those
// who count in addition to the groups, which at this point is the whole list.
void SendNewMessageViewController::setPersonModels(PersonList persons) {
    personModels_ = std::move(persons);
    personModelArray_ = personModels_;
    realPersonModelArray_ = personModels_;
}

void SendNewMessageViewController::setGroupInfos(GroupList groups) {
    groupInfos_ = std::move(groups);
    groupArray_ = groupInfos_;
}

void SendNewMessageViewController::setDefaultSendAll(bool all) {
    // The default and the current state are set together; sendToAll_ alone is changed later by the
    // picker callbacks.
    defaultSendAll_ = all;
    sendToAll_ = all;
}

// ---- Screen ----

void SendNewMessageViewController::loadData() {
    // Starts the draft afresh: the working lists are emptied and filled again from the opener's
    // lists, so a choice made in a picker before this call is lost, as are photos and clips.
    sendSelfSelected_ = false;
    personModelArray_.clear();
    realPersonModelArray_.clear();
    groupArray_.clear();
    images_.clear();
    audios_.clear();
    if (!personModels_.empty()) {
        personModelArray_ = personModels_;
        realPersonModelArray_ = personModels_;
    }
    if (!groupInfos_.empty()) groupArray_ = groupInfos_;
    if (GroupMessageLook::current().signature) {
        auto role = QuvGlobal::sharedQuvGlobal()->currentRole();
        // The first choice is the preset signature. For the role name "ABC" that is "A老师"; without
        // a role it is plain "老师".
        auto choices = signatureChoices(role ? role->roleName : std::string());
        signText_ = choices.empty() ? std::string() : choices.front();
    }
}

void SendNewMessageViewController::createFields() {
    const auto screen = ui::Screen::main().bounds.size;
    const double w = screen.width;
    // The rows below the receivers are made at y 0 because layoutForm gives them their real place.
    // Their widths and x positions set here stay.
    form_ = View::make<ui::ScrollView>(Rect(0, 0, w, screenSize.height - BaseToolView::kHeight));
    receiverRow_ = View::make<View>(Rect(10, 10, w - 20, kComposerRowHeight));
    // Both forms of the label end where the button begins. On a width of 320 a resend label runs
    // from 10 for 250 points, the other from 40 for 220, to leave room for "发给"; both reach 260,
    // the button's left edge.
    receiverLabel_ = View::make<ui::Label>(Rect(isResend_ ? 10 : 40, 5, w - 20 - (isResend_ ? 50 : 80), 30));
    addButton_ = View::make<ui::Button>(Rect(w - 20 - 40, 0, 40, kComposerRowHeight));
    contentBox_ = View::make<View>(Rect(10, 0, w - 20, kComposerBoxHeight));
    textView_ = View::make<PlaceholderTextView>(Rect(5, 5, w - 30, 130));
    counterLabel_ = View::make<ui::Label>(Rect(w - 20 - 90, 140, 80, 20));
    noteLabel_ = View::make<ui::Label>(Rect(10, 0, w - 20, 20));
    // signatureRow_, sendSelfRow_ and sendSelfImage_ are made together or not at all, so the other
    // methods test signatureRow_ and then use sendSelfRow_ without a check of its own.
    if (GroupMessageLook::current().signature) {
        auto role = QuvGlobal::sharedQuvGlobal()->currentRole();
        signatureRow_ = View::make<InscriberSelectView>(Rect(10, 0, w - 20, kComposerRowHeight),
                                                        signatureChoices(role ? role->roleName : std::string()));
        sendSelfRow_ = View::make<View>(Rect(10, 0, w - 20, kComposerRowHeight));
        sendSelfImage_ = View::make<ui::ImageView>(Rect(10, 10, 20, 20));
    }
    photosGrid_ = View::make<PhotosGridView>(Rect(10, 0, w - 20, 0), std::vector<PhotoItem>{}, 4, true, true);
    recordView_ = View::make<RecordView>(Rect((w - 140) / 2, (screenSize.height - 140) / 2, 140, 140));
    toolView_ = View::make<BaseToolView>(Rect(0, screenSize.height - BaseToolView::kHeight, w, BaseToolView::kHeight));
    sendButton_ = navItemIsLeft(false, std::string(kSendTitle), whileShown([this] { sendBtnAction(); }));
    clip_ =
        ClipRecorder::make(asDelegate<ClipRecorderDelegate>(), {.oneClip = true,
                                                                .oneClipPrompt = ClipRecorder::Prompt::Passing,
                                                                .tooShort = ClipRecorder::TooShort::AlertOkAsOther});
    // Needs the recordView_ made above, which the recorder uses as its overlay.
    clip_->setOverlay(recordView_);
}

void SendNewMessageViewController::createViews() {
    const std::string word = MessagesTexts::notifyText();
    view()->setBackgroundColor(kComposerBackground);
    // The form goes in first, so that the tool bar and the record view, added later, lie above it.
    view()->addSubview(form_);

    // A resend shows a grey row with an arrow, whose text shrinks down to half size to fit one
    // line. A new message shows a white row with "发给" and a plus button, whose text may take two
    // lines and make the row grow.
    if (isResend_) {
        receiverRow_->setBackgroundColor(kComposerGreyRow);
        receiverRow_->layer().setCornerRadius(4);
        receiverLabel_->setNumberOfLines(1);
        receiverLabel_->setAdjustsFontSizeToFitWidth(true);
        receiverLabel_->setMinimumScaleFactor(0.5);
        addButton_->setImage(BaseHelperTheme::themeImageWithImageName(kArrowImage));
        addButton_->setImageEdgeInsets({12, 15, 12, 15});
    } else {
        receiverRow_->setBackgroundColor(Color::white());
        receiverRow_->layer().setCornerRadius(4);
        auto to = View::make<ui::Label>(Rect(8, 0, 30, kComposerRowHeight));
        to->setFont(ui::Font::system(15));
        to->setText("发给");
        receiverRow_->addSubview(to);
        receiverLabel_->setNumberOfLines(2);
        addButton_->setImage(BaseHelperTheme::themeImageWithImageName(kAddImage));
    }
    receiverLabel_->setFont(ui::Font::system(14));
    receiverLabel_->setTextColor(Color::darkGray());
    receiverRow_->addSubview(receiverLabel_);
    receiverRow_->addSubview(addButton_);
    form_->addSubview(receiverRow_);

    contentBox_->setBackgroundColor(Color::white());
    contentBox_->layer().setCornerRadius(5);
    textView_->setFont(ui::Font::system(15));
    textView_->setTextColor(Color::black());
    textView_->setPlaceholder("请输入" + word + "内容");
    contentBox_->addSubview(textView_);
    counterLabel_->setFont(ui::Font::system(13));
    counterLabel_->setTextColor(Color::gray());
    counterLabel_->setTextAlignment(ui::TextAlignment::Right);
    counterLabel_->setText("0/" + std::to_string(kMostCharacters));
    contentBox_->addSubview(counterLabel_);
    form_->addSubview(contentBox_);

    noteLabel_->setFont(ui::Font::system(12));
    noteLabel_->setTextColor(Color::red());
    noteLabel_->setText("说明：该" + word + "免费，无条数限制");
    form_->addSubview(noteLabel_);

    if (signatureRow_) {
        signatureRow_->setBackgroundColor(Color::white());
        signatureRow_->layer().setCornerRadius(4);
        form_->addSubview(signatureRow_);
        sendSelfRow_->setBackgroundColor(Color::white());
        sendSelfRow_->layer().setCornerRadius(4);
        sendSelfImage_->setImage(BaseHelperTheme::themeImageWithImageName(kUncheckedImage));
        sendSelfRow_->addSubview(sendSelfImage_);
        auto label = View::make<ui::Label>(Rect(40, 0, 200, kComposerRowHeight));
        label->setFont(ui::Font::system(15));
        label->setText(kSendSelfTitle);
        sendSelfRow_->addSubview(label);
        form_->addSubview(sendSelfRow_);
    }

    photosGrid_->setBackgroundColor(Color::clear());
    form_->addSubview(photosGrid_);

    toolView_->rightBtn()->setHidden(true);
    toolView_->layer().setBorderWidth(0.5);
    toolView_->layer().setBorderColor(Color::lightGray());
    view()->addSubview(toolView_);

    // Hidden until a recording needs it, as it lies over the middle of the form.
    recordView_->setHidden(true);
    view()->addSubview(recordView_);

    // Comes last: measuring the text needs the label's font and line count, and layoutForm needs
    // the rows to exist.
    showReceivers();
}

void SendNewMessageViewController::createEvents() {
    setupForDismissKeyboard();
    // Back goes through leave rather than straight to a pop, so that a begun draft is not dropped
    // without a question.
    navItemType(kBackItem, true, whileShown([this] { leave(); }));
    // One button, two meanings: on a resend the receivers are fixed and can only be viewed,
    // otherwise it opens the picker to change them.
    addButton_->addAction(ui::TouchUpInside, whileShown([this](ui::Control&) {
                              if (isResend_) {
                                  viewerSender();
                              } else {
                                  chooseReceivers();
                              }
                          }));
    if (isResend_) {
        // On a resend the text opens the viewer as well as the arrow does, so the label has to
        // accept touches.
        receiverLabel_->setUserInteractionEnabled(true);
        receiverLabel_->addGestureRecognizer(
            std::make_shared<ui::TapGestureRecognizer>(whileShown([this](ui::GestureRecognizer&) { viewerSender(); })));
    }
    textView_->delegate = asDelegate<ui::TextViewDelegate>();
    if (signatureRow_) {
        signatureRow_->delegate = asDelegate<InscriberSelectDelegate>();
        sendSelfRow_->addGestureRecognizer(std::make_shared<ui::TapGestureRecognizer>(
            whileShown([this](ui::GestureRecognizer&) { toggleSendSelf(); })));
    }
    photosGrid_->setDelegate(asDelegate<PhotosGridViewDelegate>());
    toolView_->setDelegate(asDelegate<ToolViewDelegate>());
    toolView_->setRecordListener(clip_);
}

void SendNewMessageViewController::viewDidLoad() {
    BaseViewController::viewDidLoad();
    // An opener's own title stays ("短信群发", "发布通知").
    if (isResend_) {
        // Replaces even a title the opener has set, unlike the branch below.
        setTitle(kResendModeTitle);
    } else if (title().empty()) {
        setTitle(MessagesTexts::notifyTitle());
    }
}

// ---- Layout ----

void SendNewMessageViewController::showReceivers() {
    // The label is made in createFields; a choice that arrives earlier is kept in the lists and
    // shown when createViews calls this method.
    if (!receiverLabel_) return;
    receiverLabel_->setText(nameString());
    if (!isResend_) {
        const double textHeight = receiverLabel_->sizeThatFits({receiverLabel_->frame().width(), 1000}).height;
        // The text counts for at most 40 points, plus 10 of margin, and the row is at least 40
        // high. Text of 17 gives 27, raised to 40; text of 34 gives 44; text of 60 is held to 50.
        const double rowHeight = std::max(kComposerRowHeight, std::min(textHeight, 40.0) + 10);
        Rect label = receiverLabel_->frame();
        label.size.height = rowHeight - 10;
        receiverLabel_->setFrame(label);
        // The row is resized before layoutForm runs, since the rows below are placed from its
        // bottom edge. They slide when the height has changed; otherwise they are placed without
        // animation.
        if (rowHeight != receiverRow_->frame().height()) {
            Rect row = receiverRow_->frame();
            row.size.height = rowHeight;
            receiverRow_->setFrame(row);
            layoutForm(true);
            return;
        }
    }
    layoutForm(false);
}

void SendNewMessageViewController::layoutForm(bool animated) {
    auto place = [this] {
        // y is the running top edge for the next row. With a receiver row at 10 and 40 high, the
        // text box goes to 60, the note to 60 + 170 + 5 = 235, and the next row to 235 + 20 + 10 =
        // 265. Heights are read from the frames, so a row that has grown pushes down what follows.
        double y = receiverRow_->frame().maxY() + 10;
        auto moveTo = [&y](View& view, double gap) {
            Rect frame = view.frame();
            frame.origin.y = y;
            view.setFrame(frame);
            y = frame.maxY() + gap;
        };
        moveTo(*contentBox_, 5);
        moveTo(*noteLabel_, 10);
        if (signatureRow_) {
            moveTo(*signatureRow_, 5);
            moveTo(*sendSelfRow_, 10);
        }
        moveTo(*photosGrid_, 10);
        if (clipView_) moveTo(*clipView_, 10);
        // The content is at least one point higher than the form, so that it can be scrolled even
        // when everything fits.
        form_->setContentSize({form_->frame().width(), std::max(y, form_->frame().height() + 1)});
    };
    if (animated) {
        View::animate(kComposerSlide, place);
    } else {
        place();
    }
}

// Moves the form itself, not its scroll offset; y 0 is its resting place.
void SendNewMessageViewController::slideForm(double y) {
    View::animate(kComposerSlide, [this, y] {
        Rect frame = form_->frame();
        frame.origin.y = y;
        form_->setFrame(frame);
    });
}

// ---- Receivers ----

std::string SendNewMessageViewController::nameString() const {
    // The order of the tests sets what wins: the resend title, then the text for all, then
    // persons, and groups only when no person is chosen. Three persons A, B and C read
    // "A、B...等3人", one person just the name.
    if (isResend_) return resendTitle_;
    if (sendToAll_) return kAllChosenText;
    if (personModelArray_.empty()) {
        if (groupInfos_.empty() || groupArray_.empty()) return {};
        return nameStringForGroupAndPersons();
    }
    if (personModelArray_.size() == 1) return composerNameOf(personModelArray_[0]);
    return composerNameOf(personModelArray_[0]) + "、" + composerNameOf(personModelArray_[1]) + "...等" +
           std::to_string(personModelArray_.size()) + "人";
}

std::string SendNewMessageViewController::nameStringForGroupAndPersons() const {
    if (isResend_) return resendTitle_;
    // This and nameString call each other, but cannot loop: nameString comes here only if
    // groupArray_ is not empty.
    if (groupArray_.empty()) return nameString();
    auto groupName = [](const std::shared_ptr<GroupInfo>& group) {
        return group ? group->name.value_or("") : std::string();
    };
    std::string text = groupName(groupArray_[0]);
    if (groupArray_.size() == 1) {
        if (!realPersonModelArray_.empty()) text += "、" + composerNameOf(realPersonModelArray_[0]);
    } else {
        text += "、" + groupName(groupArray_[1]);
    }
    // Persons outside the groups are added to the groups' own counts. Two such persons with groups
    // of 30 and 25 make 57. Null groups add nothing.
    int64_t count = static_cast<int64_t>(realPersonModelArray_.size());
    for (const auto& group : groupArray_) {
        if (group) count += group->count;
    }
    return text + "...等" + std::to_string(count) + "人";
}

void SendNewMessageViewController::chooseReceivers() {
    // Held weakly, so an open picker does not keep this composer alive.
    std::weak_ptr<AddressBookViewControllerDelegate> delegate = asDelegate<AddressBookViewControllerDelegate>();
    if (GroupMessageLook::current().receiverPicker == GroupMessageLook::ReceiverPicker::OvReceiver) {
        // Each picker has its own key names: "personModelArray" and "groupArray" here,
        // "personsArray" and "groupsArray" for the address book. Empty lists are left out, and the
        // lists are captured as copies.
        RouteHelper::navigationToVCWithSelf(
            sharedController(), "OvReceiverViewController",
            [delegate, persons = personModelArray_, groups = groupArray_](RouteParameters& p) {
                p["delegate"] = delegate;
                if (!persons.empty()) p["personModelArray"] = persons;
                if (!groups.empty()) p["groupArray"] = groups;
            });
        return;
    }
    RouteHelper::navigationToVCWithSelf(
        sharedController(), "AddressBookViewController",
        [delegate, persons = personModelArray_, groups = groupArray_](RouteParameters& p) {
            p["isEdit"] = true;
            p["delegate"] = delegate;
            if (!persons.empty()) p["personsArray"] = persons;
            p["isFilterSmsUser"] = true;
            if (!groups.empty()) p["groupsArray"] = groups;
        });
}

// Names the three picker messages this screen handles; they match selectPersons, selectDone and
// selectAllSchool below. A further callback needs its message added here.
bool SendNewMessageViewController::answers(Message message) const {
    return message == Message::SelectPersons || message == Message::SelectDone || message == Message::SelectAllSchool;
}

void SendNewMessageViewController::selectPersons(const PersonList& persons) {
    // A choice of single persons replaces groups and the send-to-all state. Every person counts on
    // their own, so both person lists are the same.
    groupArray_.clear();
    personModelArray_ = persons;
    realPersonModelArray_ = persons;
    sendToAll_ = false;
    showReceivers();
}

void SendNewMessageViewController::selectAllSchool(const PersonMap& persons, const GroupMap& groups) {
    // With sendToAll_ set, nameString shows the fixed text for all, whatever the lists hold. The
    // groups and persons are still kept, in the order of their ids, and no person is listed as
    // outside the groups.
    sendToAll_ = true;
    groupArray_.clear();
    for (const auto& [id, group] : groups) groupArray_.push_back(group);
    personModelArray_.clear();
    for (const auto& [id, person] : persons) personModelArray_.push_back(person);
    realPersonModelArray_.clear();
    showReceivers();
}

void SendNewMessageViewController::selectDone(const PersonMap& persons, const GroupMap& groups) {
    sendToAll_ = false;
    personModelArray_.clear();
    realPersonModelArray_.clear();
    // personModelArray_ takes every person that is not null; realPersonModelArray_ takes just
    // those in none of the chosen groups, so that the count in nameStringForGroupAndPersons does
    // not include a covered person twice.
    for (const auto& [id, person] : persons) {
        if (!person) continue;
        personModelArray_.push_back(person);
        bool covered = false;
        const std::string ids = person->groupIds.value_or("");
        // Walks the comma-separated ids until one is among the chosen groups. For "12,7" it tests
        // "12", then from position 3 "7"; start becomes 5, past the size of 4, and the loop ends.
        // An empty text yields one empty id, which is skipped, and the person counts as not
        // covered.
        for (size_t start = 0; start <= ids.size() && !covered;) {
            const size_t comma = std::min(ids.find(',', start), ids.size());
            const std::string groupId = ids.substr(start, comma - start);
            if (!groupId.empty() && groups.count(groupId)) covered = true;
            start = comma + 1;
        }
        if (!covered) realPersonModelArray_.push_back(person);
    }
    groupArray_.clear();
    for (const auto& [id, group] : groups) groupArray_.push_back(group);
    showReceivers();
}

void SendNewMessageViewController::viewerSender() {
    // With everyone chosen there is no list to open, so the tap does nothing.
    if (sendToAll_) return;
    // A copy, so that adding the groups' members leaves the opener's list unchanged.
    PersonList persons = personModels_;
    for (const auto& group : groupArray_) {
        if (group) persons.insert(persons.end(), group->persons.begin(), group->persons.end());
    }
    auto viewer = std::make_shared<SendersViewerViewController>();
    viewer->setPersons(persons);
    if (auto* nav = navigationController()) nav->pushViewController(viewer, true);
}

// ---- Text ----

std::string SendNewMessageViewController::cutToCountedLength(const std::string& text, int64_t limit) {
    // The limit is in the units of getTextLength, not in bytes, so the result is measured again
    // and shortened until it fits.
    std::string cut = NSStringCategory::subStringWithText(text, limit);
    // The character that crosses the limit goes too.
    while (!cut.empty() && NSStringCategory::getTextLength(cut) > limit) {
        // Steps back over continuation bytes (10xxxxxx) to the lead byte, so a whole character is
        // removed. For the three bytes E7 8E 8B, end moves from 8B to E7 and all three go. At
        // least one byte goes on each pass, so the loop ends.
        size_t end = cut.size() - 1;
        while (end > 0 && (static_cast<unsigned char>(cut[end]) & 0xC0) == 0x80) --end;
        cut.erase(end);
    }
    return cut;
}

void SendNewMessageViewController::textViewDidBeginEditing(ui::TextView&) {
    textView_->setTextColor(Color::black());
    // Lifts the form by the receiver row and its margin to give the text more room. A row of 40
    // moves it up by 50, so the text box at 60 appears at 10 if the form is not scrolled.
    slideForm(-(receiverRow_->frame().height() + 10));
}

void SendNewMessageViewController::textViewDidChange(ui::TextView& textView) {
    const std::string text = textView.text();
    int64_t length = NSStringCategory::getTextLength(text);
    // A text of exactly kMostCharacters still passes. In both branches content_ ends up equal to
    // what the text view shows.
    if (length <= kMostCharacters) {
        textView.setTextColor(Color::black());
        counterLabel_->setText(std::to_string(length) + "/" + std::to_string(kMostCharacters));
        content_ = text;
        return;
    }
    ui::AlertView::show(std::string(kOverLimitTitle), std::string(kOverLimitText), std::nullopt, {"确定"}, nullptr);
    // The same cut text goes to content_ and back into the view, so what is kept does not differ
    // from what the user sees.
    content_ = cutToCountedLength(text, kMostCharacters);
    textView.setText(content_);
    counterLabel_->setText(std::to_string(kMostCharacters) + "/" + std::to_string(kMostCharacters));
}

void SendNewMessageViewController::textViewDidEndEditing(ui::TextView&) {
    slideForm(0);
}

// ---- Signature ----

std::vector<std::string> SendNewMessageViewController::signatureChoices(const std::string& roleName) {
    // Without a name there is nothing to build on, so one general choice remains. The name "ABC"
    // gives "A老师", "ABC" and "ABC老师", in this order; loadData relies on the first being the
    // preset.
    if (roleName.empty()) return {"老师"};
    return {composerFirstCharacter(roleName) + "老师", roleName, roleName + "老师"};
}

void SendNewMessageViewController::showInscriberViewWithSigner(const std::string&,
                                                               const std::vector<std::string>& data) {
    // The keyboard is put away first, so that it does not compete with the sheet for the bottom of
    // the screen.
    dismissKeyboard();
    auto sheet = View::make<ui::ActionSheet>(std::string(kSignSheetTitle), std::weak_ptr<ui::ActionSheetDelegate>(),
                                             std::string("取消"), std::nullopt, data);
    sheet->setTag(101);
    // data is captured as a copy because the handler runs after this method has returned.
    sheet->handler = whileShown([this, data](ui::ActionSheet& s, long index) {
        const long first = s.firstOtherButtonIndex();
        // Button indexes count the cancel button too, so they are shifted to start at the first
        // choice: with first 1, index 2 means data[1]. Cancel and anything out of range leave the
        // signature as it was.
        if (first < 0 || index < first || index - first >= static_cast<long>(data.size())) return;
        signText_ = data[static_cast<size_t>(index - first)];
        if (signatureRow_) signatureRow_->updateViewSigner(signText_);
    });
    sheet->showInView(*view());
}

void SendNewMessageViewController::toggleSendSelf() {
    sendSelfSelected_ = !sendSelfSelected_;
    // The image exists only in editions with a signature; the flag flips regardless.
    if (sendSelfImage_) {
        sendSelfImage_->setImage(
            BaseHelperTheme::themeImageWithImageName(sendSelfSelected_ ? kCheckedImage : kUncheckedImage));
    }
}

// ---- Leaving ----

void SendNewMessageViewController::leave() {
    // Editing is ended before the draft is examined, which also slides the form back through
    // textViewDidEndEditing.
    if (textView_->isFirstResponder()) textView_->resignFirstResponder();
    // Nothing written, no photo and no clip means nothing to lose, so the screen closes without
    // asking.
    if (textView_->text().empty() && images_.empty() && audios_.empty()) {
        popViewController();
        return;
    }
    // Kept in a field so that alertView can tell this question from other alerts. "是" must stay
    // the first button, since alertView takes index 0 as consent.
    leaveAlert_ = View::make<TzAlertView>(
        std::nullopt, "要放弃本" + MessagesTexts::notifyText() + "吗？", asDelegate<TzAlertViewDelegate>(),
        std::vector<ButtonDescription>{{"是", BaseHelperTheme::currentThemeColor()}, {"否", Color::lightGray()}});
    leaveAlert_->show();
}

// The alert's address is compared because showAlertWithOneButton uses the same delegate, and its
// single button may report index 0 as well.
void SendNewMessageViewController::alertView(TzAlertView& alert, int64_t index) {
    // Only the leaving question's "是" does anything; the other alerts just close.
    if (leaveAlert_ && &alert == leaveAlert_.get() && index == 0) popViewController();
}

void SendNewMessageViewController::showAlertWithOneButton(const std::string& message) {
    // Not stored in leaveAlert_, so closing it does not leave the screen.
    auto alert =
        View::make<TzAlertView>(std::nullopt, message, asDelegate<TzAlertViewDelegate>(),
                                std::vector<ButtonDescription>{{kGotItTitle, BaseHelperTheme::currentThemeColor()}});
    alert->show();
}

}  // namespace quv
