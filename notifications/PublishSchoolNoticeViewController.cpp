/*
 * Lets a user pick classes, write a title and text, attach pictures and publish them as one
 * notice. createFields makes the views, createViews fills and arranges them, and createEvents
 * connects their handlers, so they depend on one another in that order. The class picker's answer
 * sets classesArray and classesId, while imagesArray is kept in step with the picture grid.
 * Publishing copies these and the typed texts into one reused request, checks it with problemOf
 * and sends it. Success returns to the notice list and refreshes it; failure leaves the form
 * filled in for another try.
 */
#include "notifications/PublishSchoolNoticeViewController.h"

#include "contacts/ContactModels.h"
#include "helpers/BaseHelperPrompts.h"
#include "helpers/BaseHelperTheme.h"
#include "images/PictureSource.h"
#include "notifications/AnnouncementModuleData.h"
#include "notifications/NotificationModels.h"
#include "notifications/PublishSchoolNoticeLook.h"
#include "notifications/SchoolNoticeViewController.h"
#include "platform/foundation/Regex.h"
#include "platform/foundation/Text.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "shell/RouteHelper.h"
#include "shell/base/ScreenClass.h"
#include "utilities/NSStringCategory.h"
#include "views/buttons/NbButton.h"
#include "views/input/PlaceholderTextView.h"

namespace quv {

using platform::ui::Color;
using platform::ui::Font;
using platform::ui::Label;
using platform::ui::Rect;
using platform::ui::View;

QUV_REGISTER_SCREEN(PublishSchoolNoticeViewController)

namespace {

constexpr platform::Duration kFormKeyboardMove{400};
// The input bar rises by this much whatever the keyboard's height.
constexpr double kFormKeyboardRise = 250;
// The kind of the navigation button titled "发布".
constexpr int64_t kFormPublishItem = 22;
// Height of the receiver and title rows, and of the fields, button and padding views inside them.
constexpr double kFormRowHeight = 35;

// Joins the two numbers as used/limit, so 3 and 20 give "3/20".
std::string formCounterText(int64_t length, int64_t limit) {
    return std::to_string(length) + "/" + std::to_string(limit);
}

// A field's frame style: white, rounded, a thin grey border, 5 points of left padding.
void formStyleField(platform::ui::TextField& field, double borderWhite) {
    field.setFont(Font::system(14));
    field.setBackgroundColor(Color::white());
    field.layer().setCornerRadius(3);
    field.layer().setBorderWidth(0.8);
    field.layer().setBorderColor(Color::withWhite(borderWhite));
    field.setLeftView(View::make<View>(Rect{0, 0, 5, kFormRowHeight}));
    field.setLeftViewMode(platform::ui::ViewMode::Always);
}

// The label is 35 points wide, which is why the fields beside it start at x 35.
std::shared_ptr<Label> formRowLabel(const char* text) {
    auto label = View::make<Label>(Rect{0, 8, 35, 20});
    label->setFont(Font::system(15));
    label->setText(text);
    return label;
}

}  // namespace

// ---- The rules ----

std::optional<std::string> PublishSchoolNoticeViewController::problemOf(const ReqPublicAnnouncement& request) {
    // Absent, empty and whitespace-only texts all count as missing. Trimming serves this test
    // alone; the request keeps its text as typed.
    auto blank = [](const std::optional<std::string>& text) {
        return platform::text::trimWhitespaceAndNewlines(text.value_or("")).empty();
    };
    // The order decides which message is shown when several parts are missing: classes first, then
    // title, then content.
    if (blank(request.gids)) return std::string(kNoClassesText);
    if (blank(request.title)) return std::string(kNoTitleText);
    if (blank(request.content)) return std::string(kNoContentText);
    return std::nullopt;
}

// Returns the longest prefix that fits, counting in half units: a UTF-16 unit below 128 costs 1,
// any other costs 2, and the budget is twice the limit. With limit 2 the budget is 4, so "a公告b"
// becomes "a公": a makes 1, 公 makes 3, and 告 would make 5.
std::string PublishSchoolNoticeViewController::cutToDisplayLength(const std::string& text, int64_t limit) {
    // The character ranges and the final cut are both measured in UTF-16 units, so the cost has to
    // be read from the same encoding rather than from the UTF-8 bytes.
    const std::u16string units = platform::text::toUtf16(text);
    int64_t halfUnits = 0;
    size_t end = 0;
    // Goes by composed character, so a surrogate pair or a letter with its combining mark is kept
    // or dropped whole. An emoji made of one surrogate pair costs 4, as much as two Chinese
    // characters.
    for (const auto& character : platform::text::composedCharacterRanges(text)) {
        int64_t more = 0;
        for (size_t i = character.location; i < character.location + character.length && i < units.size(); ++i)
            more += units[i] < 128 ? 1 : 2;
        // Stops at the first character that does not fit, even if a narrower one further on would,
        // so the result stays an unbroken start of the text.
        if (halfUnits + more > 2 * limit) break;
        halfUnits += more;
        end = character.location + character.length;
    }
    return platform::text::substringUtf16(text, platform::text::Range{0, end});
}

// Gives the first run of digits, so "g12-34" yields "12" and "a007" yields "007". A text without
// digits yields nothing.
std::optional<std::string> PublishSchoolNoticeViewController::getClassIdWithStr(const std::string& text) {
    static const platform::Regex digits = platform::Regex::compile("[0-9]\\d*");
    auto match = digits.firstMatch(text);
    if (!match) return std::nullopt;
    return match->text();
}

// In an edition with classIdDigits, a group id without digits becomes an empty string.
std::string PublishSchoolNoticeViewController::classIdOf(const GroupInfo& group) {
    if (PublishSchoolNoticeLook::current().classIdDigits) return getClassIdWithStr(group.groupId).value_or("");
    return group.groupId;
}

// Created on first use and then kept, so repeated attempts refill the same object.
const std::shared_ptr<ReqPublicAnnouncement>& PublishSchoolNoticeViewController::reqPublicAnnouncement() {
    if (!request_) request_ = std::make_shared<ReqPublicAnnouncement>();
    return request_;
}

// ---- The screen contract ----

void PublishSchoolNoticeViewController::loadData() {
    // Empties the choices. classesId goes back to absent, which publishing reads as an empty list.
    imagesArray.clear();
    classesArray.clear();
    classesId.reset();
}

// Makes the views and sets their frames without attaching them to the page. Each row is placed 5
// points below the one before: the receiver row spans 10 to 45, the title 50 to 85 and the text 90
// to 270, so the counter and the picture grid both start at 275. Changing one height moves all
// that lies below it.
void PublishSchoolNoticeViewController::createFields() {
    const auto screen = platform::ui::Screen::main().bounds.size;
    const double w = screen.width;
    noticeScrollView = View::make<platform::ui::ScrollView>(Rect{0, 0, w, screen.height - 44});
    receiverContainer = View::make<View>(Rect{10, 10, w - 20, kFormRowHeight});
    inputReceiverTextField = View::make<platform::ui::TextField>(Rect{35, 0, w - 55, kFormRowHeight});
    addBtn = View::make<platform::ui::Button>(Rect{w - 55, 0, 35, kFormRowHeight});
    titleContainerView = View::make<View>(Rect{10, receiverContainer->frame().maxY() + 5, w - 20, kFormRowHeight});
    noticeTitleField = View::make<platform::ui::TextField>(Rect{35, 0, w - 55, kFormRowHeight});
    noticeTitleCountLabel = View::make<Label>(Rect{5, 0, 40, kFormRowHeight});
    noticeContentTextView =
        View::make<PlaceholderTextView>(Rect{10, titleContainerView->frame().maxY() + 5, w - 20, 180});
    const double below = noticeContentTextView->frame().maxY() + 5;
    noticeContentCountLabel = View::make<Label>(Rect{w - 97, below, 80, 20});
    photosGridView =
        View::make<PhotosGridView>(Rect{10, below, screenSize.width - 20, 80}, std::vector<PhotoItem>{}, 3, true, true);
    // The resting place of the bar; the two end-of-editing handlers compute the same 44 points
    // from the bottom and have to change along with it.
    sendToolView = View::make<BaseToolView>(Rect{0, screenSize.height - 44, screenSize.width, 44});
}

void PublishSchoolNoticeViewController::createViews() {
    setTitle("发布公告");
    const auto screen = platform::ui::Screen::main().bounds.size;
    view()->setBackgroundColor(Color::white());
    // The content is the full screen size while the frame is 44 points shorter, so the form can
    // scroll by that much.
    noticeScrollView->setContentSize(screen);
    view()->addSubview(noticeScrollView);

    receiverContainer->addSubview(formRowLabel("发给"));
    formStyleField(*inputReceiverTextField, 0.843);
    // This field only displays the chosen class names; they come from the picker, so typing is
    // switched off.
    inputReceiverTextField->setEnabled(false);
    inputReceiverTextField->setPlaceholder(kNoClassesText);
    receiverContainer->addSubview(inputReceiverTextField);
    addBtn->setImage(BaseHelperTheme::themeImageWithImageName("chat_icon_add"));
    receiverContainer->addSubview(addBtn);
    noticeScrollView->addSubview(receiverContainer);

    titleContainerView->addSubview(formRowLabel("标题"));
    formStyleField(*noticeTitleField, 0.843);
    noticeTitleField->setPlaceholder(kNoTitleText);
    auto counterHolder = View::make<View>(Rect{0, 0, 40, kFormRowHeight});
    noticeTitleCountLabel->setFont(Font::system(12));
    noticeTitleCountLabel->setTextColor(Color::withWhite(0.518));
    // The same counter format is used by the change handlers, so the label starts as an empty
    // field would show it.
    noticeTitleCountLabel->setText(formCounterText(0, kTitleLimit));
    counterHolder->addSubview(noticeTitleCountLabel);
    noticeTitleField->setRightView(counterHolder);
    noticeTitleField->setRightViewMode(platform::ui::ViewMode::Always);
    titleContainerView->addSubview(noticeTitleField);
    noticeScrollView->addSubview(titleContainerView);

    noticeContentTextView->setFont(Font::system(14));
    noticeContentTextView->setTextColor(Color::black());
    noticeContentTextView->setPlaceholder(kNoContentText);
    noticeContentTextView->setBackgroundColor(Color::white());
    noticeContentTextView->layer().setCornerRadius(3);
    noticeContentTextView->layer().setBorderWidth(0.8);
    noticeContentTextView->layer().setBorderColor(Color::withWhite(0.733));
    noticeScrollView->addSubview(noticeContentTextView);

    noticeContentCountLabel->setFont(Font::system(14));
    noticeContentCountLabel->setTextColor(Color::lightGray());
    noticeContentCountLabel->setTextAlignment(platform::ui::TextAlignment::Right);
    noticeContentCountLabel->setBackgroundColor(Color::clear());
    noticeContentCountLabel->setText(formCounterText(0, kContentLimit));
    noticeScrollView->addSubview(noticeContentCountLabel);

    // The grid starts at the same height as the counter and is added after it, so a filled
    // background would hide the count.
    photosGridView->setBackgroundColor(Color::clear());
    noticeScrollView->addSubview(photosGridView);

    sendToolView->rightBtn()->setHidden(true);
    sendToolView->voiceBtn()->setHidden(true);
    sendToolView->layer().setBorderWidth(1);
    sendToolView->layer().setBorderColor(Color::lightGray());
    view()->addSubview(sendToolView);
}

void PublishSchoolNoticeViewController::createEvents() {
    // The button is kept because publishing disables it during the request and enables it again
    // afterwards.
    publishButton =
        navItemType(kFormPublishItem, false, weakly(&PublishSchoolNoticeViewController::postSchoolNoticeToServers));
    noticeScrollView->setDelegate(asDelegate<platform::ui::ScrollViewDelegate>());
    noticeTitleField->delegate = asDelegate<platform::ui::TextFieldDelegate>();
    // This handler counts and cuts the title after each edit, complementing
    // shouldChangeCharactersInRange, which sees the text before the edit.
    noticeTitleField->addAction(platform::ui::EditingChanged,
                                whileShown([this](platform::ui::Control&) { textFieldDidChange(*noticeTitleField); }));
    noticeContentTextView->delegate = asDelegate<platform::ui::TextViewDelegate>();
    photosGridView->setDelegate(asDelegate<PhotosGridViewDelegate>());
    sendToolView->setDelegate(asDelegate<ToolViewDelegate>());
    addBtn->addAction(platform::ui::TouchUpInside, whileShown([this](platform::ui::Control&) { addBtnAction(); }));
    // The cast gives both entries the same pointer type, which the braced list needs. Each view
    // gets a recognizer of its own.
    for (const auto& target : {view(), std::static_pointer_cast<View>(sendToolView)}) {
        auto tap = std::make_shared<platform::ui::TapGestureRecognizer>(
            whileShown([this](platform::ui::GestureRecognizer&) { tapAction(); }));
        // Touches still reach the buttons and fields under the recognizer; otherwise a recognised
        // tap would cancel them.
        tap->cancelsTouchesInView = false;
        target->addGestureRecognizer(tap);
    }
}

// ---- Classes ----

void PublishSchoolNoticeViewController::addBtnAction() {
    // Keyed by group id, so a class listed twice appears once, the later entry winning. The
    // closure below takes a copy, which later changes to classesArray do not affect.
    ClassMap ticked;
    for (const auto& group : classesArray) {
        if (group) ticked[group->groupId] = group;
    }
    // Held weakly, so the picker's parameters do not keep this form alive.
    std::weak_ptr<SelectClassesViewControllerDelegate> delegate = asDelegate<SelectClassesViewControllerDelegate>();
    RouteHelper::navigationToVCWithSelf(sharedController(), kPickerScreen,
                                        [delegate, ticked](RouteParameters& parameters) {
                                            parameters["delegate"] = delegate;
                                            parameters["selectedClassesType"] = int64_t{1};
                                            parameters["transferOfControlType"] = int64_t{1};
                                            // The key is left out altogether when nothing has been
                                            // chosen yet.
                                            if (!ticked.empty()) parameters["selectedIdsDic"] = ticked;
                                        });
}

// The picker's answer replaces the earlier choice instead of adding to it. Null groups are dropped
// here, which lets the name and id code dereference the entries without a check.
void PublishSchoolNoticeViewController::doneSelectedClassesWithAddressBooks(const ClassMap& classes, bool) {
    classesArray.clear();
    for (const auto& [id, group] : classes) {
        if (group) classesArray.push_back(group);
    }
    inputReceiverTextField->setText(nameStringForGroupAndPersons());
    // An empty string is put in first because classesId may be absent, and the loop below appends
    // through it. Ids 12 and 7 give "12,7,"; postSchoolNoticeToServers removes the last comma from
    // its own copy. An empty choice leaves an empty string, which problemOf reports as no class.
    classesId = std::string();
    for (const auto& group : classesArray) *classesId += classIdOf(*group) + ",";
}

// One class shows its name alone. From two on, the first two names are followed by the total,
// which includes those two: three classes might read "一班、二班...等3班级".
std::string PublishSchoolNoticeViewController::nameStringForGroupAndPersons() const {
    if (classesArray.empty()) return {};
    const std::string first = classesArray[0]->name.value_or("");
    if (classesArray.size() == 1) return first;
    return first + "、" + classesArray[1]->name.value_or("") + "...等" + std::to_string(classesArray.size()) + "班级";
}

// ---- Title and text ----

void PublishSchoolNoticeViewController::alertOverLimit(int64_t limit) {
    platform::ui::AlertView::show(std::string("提醒"), "输入字数不能超过" + std::to_string(limit) + "个汉字",
                                  std::nullopt, {"确定"}, nullptr);
}

bool PublishSchoolNoticeViewController::shouldChangeCharactersInRange(platform::ui::TextField& field,
                                                                      platform::text::Range,
                                                                      const std::string& replacement) {
    // A line break is refused in any field that uses this delegate; the length rule below applies
    // to the title alone.
    if (replacement == "\n") return false;
    if (&field != noticeTitleField.get()) return true;
    // Measures the text as it stands before this edit. What the edit adds is measured afterwards
    // in textFieldDidChange.
    if (NSStringCategory::getTextLength(field.text()) <= kTitleLimit) return true;
    alertOverLimit(kTitleLimit);
    field.setText(cutToDisplayLength(field.text(), kTitleLimit));
    // Returning false rejects the edit, so the counter is brought up to date here with the
    // shortened text.
    noticeTitleCountLabel->setText(formCounterText(NSStringCategory::getTextLength(field.text()), kTitleLimit));
    return false;
}

// Cuts an overlong title without an alert, unlike textViewDidChange, which warns first.
void PublishSchoolNoticeViewController::textFieldDidChange(platform::ui::TextField& field) {
    int64_t length = NSStringCategory::getTextLength(field.text());
    if (length > kTitleLimit) {
        field.setText(cutToDisplayLength(field.text(), kTitleLimit));
        // Measured again because the cut can end below the limit, when a wide character did not
        // fit into the last half unit.
        length = NSStringCategory::getTextLength(field.text());
    }
    noticeTitleCountLabel->setText(formCounterText(length, kTitleLimit));
}

void PublishSchoolNoticeViewController::textViewDidChange(platform::ui::TextView& textView) {
    int64_t length = NSStringCategory::getTextLength(textView.text());
    if (length > kContentLimit) {
        alertOverLimit(kContentLimit);
        // The whole text is cut from its end, so after typing or pasting in the middle it is the
        // tail that is lost.
        textView.setText(cutToDisplayLength(textView.text(), kContentLimit));
        length = NSStringCategory::getTextLength(textView.text());
    }
    noticeContentCountLabel->setText(formCounterText(length, kContentLimit));
}

// Moves the bar to y, and the scroll view only if scrollY has a value; with no value the form
// stays where it is.
void PublishSchoolNoticeViewController::moveToolBar(double y, std::optional<double> scrollY) {
    View::animate(kFormKeyboardMove, [this, y, scrollY] {
        Rect bar = sendToolView->frame();
        bar.origin.y = y;
        sendToolView->setFrame(bar);
        if (scrollY) {
            Rect scroll = noticeScrollView->frame();
            scroll.origin.y = *scrollY;
            noticeScrollView->setFrame(scroll);
        }
    });
}

void PublishSchoolNoticeViewController::textFieldDidBeginEditing(platform::ui::TextField&) {
    // The bar's own height is taken off as well, so its lower edge rests 250 points above the
    // bottom. With a screen of 667 and a bar of 44, y is 373.
    moveToolBar(screenSize.height - sendToolView->frame().height() - kFormKeyboardRise, std::nullopt);
}

void PublishSchoolNoticeViewController::textFieldDidEndEditing(platform::ui::TextField&) {
    moveToolBar(screenSize.height - 44, std::nullopt);
}

void PublishSchoolNoticeViewController::textViewDidBeginEditing(platform::ui::TextView&) {
    // Besides raising the bar, this shifts the form up by the receiver row and its top margin, 35
    // + 10 = 45 points, which gives the text more room above the bar. The title row then starts at
    // 5 instead of 50.
    moveToolBar(screenSize.height - sendToolView->frame().height() - kFormKeyboardRise,
                -(receiverContainer->frame().height() + 10));
}

void PublishSchoolNoticeViewController::textViewDidEndEditing(platform::ui::TextView&) {
    // An explicit 0 is needed to undo the upward shift made when editing began; passing no value
    // would leave the form displaced.
    moveToolBar(screenSize.height - 44, 0.0);
    // The frame and the scroll position are separate, so the offset is reset too and the form
    // shows from its top again.
    noticeScrollView->setContentOffset({0, 0});
}

// Only the input that has the focus gives it up, which ends its editing and lets the matching
// handler lower the bar.
void PublishSchoolNoticeViewController::tapAction() {
    if (noticeTitleField->isFirstResponder()) noticeTitleField->resignFirstResponder();
    if (noticeContentTextView->isFirstResponder()) noticeContentTextView->resignFirstResponder();
}

// ---- Pictures ----

void PublishSchoolNoticeViewController::choosePicture() {
    // The text gives up the focus before the picture choice is offered, so the form is not left in
    // its raised editing position.
    if (noticeContentTextView->isFirstResponder()) noticeContentTextView->resignFirstResponder();
    pictureSource().offerSources(*this, {});
}

PictureSource& PublishSchoolNoticeViewController::pictureSource() {
    if (!pictureSource_) {
        // Built once and kept. The held callback reads the size of imagesArray when it is called,
        // so pictures added or deleted since then are counted.
        pictureSource_ =
            PictureSource::make({.most = static_cast<int64_t>(kMostPictures),
                                 .held = [this] { return imagesArray.size(); },
                                 .whenFull = whileShown([this] { showProgressHudWithText(kTooManyPicturesText); }),
                                 .finish = CameraCapture::Finish::UprightJpeg},
                                {.attached = [this](const PictureSource::Pictures& pictures, PictureSource::From) {
                                    attachPictures(pictures);
                                }});
    }
    return *pictureSource_;
}

// Appended to the form's pictures and its grid together, never beyond three.
void PublishSchoolNoticeViewController::attachPictures(const std::vector<ImagePtr>& pictures) {
    std::vector<PhotoItem> added;
    for (const auto& picture : pictures) {
        // The limit is checked for each picture, so a batch can be taken in part: with two held
        // and a limit of three, only the first of a new batch is added.
        if (imagesArray.size() >= kMostPictures) break;
        imagesArray.push_back(picture);
        added.emplace_back(picture);
    }
    // The grid gets just the pictures that were accepted, in the same order, so that its indexes
    // keep matching imagesArray.
    if (!added.empty()) photosGridView->insertPhotosWithArray(added);
}

void PublishSchoolNoticeViewController::gridViewDidDeleteImageIndex(PhotosGridView&, uint64_t index) {
    // The index comes from the grid and is used directly on imagesArray, which relies on both
    // having the same order. An index past the end is ignored.
    if (index < imagesArray.size()) imagesArray.erase(imagesArray.begin() + static_cast<std::ptrdiff_t>(index));
}

// ---- Publishing ----

bool PublishSchoolNoticeViewController::isConfirmationValueQuestion(const ReqPublicAnnouncement& request) {
    // Returns true when the request may be sent; otherwise it shows the first problem and returns
    // false.
    auto problem = problemOf(request);
    if (problem) showProgressHudWithText(*problem);
    return !problem;
}

void PublishSchoolNoticeViewController::postSchoolNoticeToServers() {
    auto& request = *reqPublicAnnouncement();
    // The stored ids keep their last "," so that a retry sends the same list.
    std::string gids = classesId.value_or("");
    // The emptiness test comes first because back() on an empty string is undefined. "12,7," goes
    // out as "12,7".
    if (!gids.empty() && gids.back() == ',') gids.pop_back();
    request.gids = gids;
    request.content = noticeContentTextView->text();
    request.title = noticeTitleField->text();
    request.images = imagesArray;
    // Checked before the progress view appears, so a refused form has nothing to undo and can be
    // corrected at once.
    if (!isConfirmationValueQuestion(request)) return;
    BaseHelperPrompts::showProgressLoadingInView(*view());
    // The first callback disables the button so that the notice is not sent twice, and both
    // outcomes enable it and hide the progress view. A new way of ending the request has to do the
    // same.
    AnnouncementModuleData::sharedAnnouncementModuleData()->requestPublic(
        reqPublicAnnouncement(), whileShown([this] { publishButton->setEnabled(false); }), whileShown([this](bool) {
            publishButton->setEnabled(true);
            BaseHelperPrompts::hideProgressHudInView(*view());
            showProgressHudWithText(kPublishedText);
            // The list screen is found by class name and handed over as a general controller, so
            // the cast confirms its type before asking it to reload; this makes the new notice
            // appear there.
            popToViewControllerName(SchoolNoticeViewController::kClassName, [](platform::ui::ViewController& found) {
                if (auto* list = dynamic_cast<SchoolNoticeViewController*>(&found)) list->getNewSchoolNoticeList();
            });
        }),
        whileShown([this](const std::string& text, int64_t code) {
            // The form stays open and classesArray, classesId and imagesArray are untouched, so
            // pressing publish again sends the same content.
            publishButton->setEnabled(true);
            BaseHelperPrompts::hideProgressHudInView(*view());
            showProgressHudWithFailText(text, code);
        }));
}

}  // namespace quv
