/*
 * Builds and runs a compose form for a post or a topic, and decides whether the form may be
 * published. The route fills in the type, circle and class before the push, because the title,
 * text limit and rows are all chosen from them. createFields makes the fixed views, configUI
 * places them and adds the rows the edition wants, and createEvents then wires whatever exists, so
 * they have to run in that order. CirclesLook::current() holds the edition's switches, which steer
 * both the layout and the checks in publishRefusal. The keyboard and the face panel both move the
 * frame of toolView, with isExpand telling whether the panel is open.
 */
#include "circles/SendSchoolNewsOrTopicsViewController.h"

#include <algorithm>

#include "circles/CircleModel.h"
#include "circles/CirclesLook.h"
#include "circles/JXQModels.h"
#include "circles/JXQModuleData.h"
#include "circles/QuvTopicSelector.h"
#include "contacts/ContactModuleData.h"
#include "core-session/QuvGlobal.h"
#include "core-session/RoleModel.h"
#include "data/AttachmentModels.h"
#include "helpers/BaseHelperPrompts.h"
#include "helpers/BaseHelperText.h"
#include "helpers/BaseHelperTheme.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Text.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextField.h"
#include "session/BasicModuleData.h"
#include "shell/RouteHelper.h"
#include "shell/base/ScreenClass.h"
#include "utilities/NSStringCategory.h"
#include "views/alerts/TzAlertView.h"
#include "views/input/PlaceholderTextView.h"

namespace quv {

namespace ui = platform::ui;

QUV_REGISTER_SCREEN(SendSchoolNewsOrTopicsViewController)

namespace {

// Makes the compose screen with the opener's "sendCirclesType",
// "circleIdType", "circleModel" and "classModel", and pushes it.
class RouterForSendSchoolNewsOrTopicsViewController : public BaseRoute {
public:
    void navigationToViewControllerAction() override {
        auto target = std::make_shared<SendSchoolNewsOrTopicsViewController>();
        // Goes through the setter, so the text limit changes together with the type.
        target->setSendCirclesType(static_cast<uint64_t>(route::number(parameters, "sendCirclesType")));
        target->circleIdType = route::number(parameters, "circleIdType");
        // When the opener gives no circle the pointer stays null, and the same holds for the class
        // below, so readers have to test both before use.
        if (const auto* circle = route::valueOf<std::shared_ptr<CircleModel>>(parameters, "circleModel")) {
            target->circleModel = *circle;
        }
        if (const auto* klass = route::valueOf<std::shared_ptr<ClassModel>>(parameters, "classModel")) {
            target->classModel = *klass;
        }
        navigationViewController = target;
        pushTarget(target);
    }
};

QUV_REGISTER_ROUTE(RouterForSendSchoolNewsOrTopicsViewController)

// The group type of the class group in the disabled-group table.
constexpr int32_t kClassGroupType = 20;
constexpr const char* kClassGroupRowText = SendSchoolNewsOrTopicsViewController::kClassGroupRow;

ui::Color composeCounterGrey() {
    return ui::Color::withRGB255(194, 194, 193);
}

// Only the four ASCII characters listed count as blank. For two spaces, "hi", a space and a
// newline, first is 2 and the last kept byte is 3, so 3 - 2 + 1 = 2 bytes are returned. An
// all-blank text has to leave early, since substr throws when it starts at npos.
std::string composeTrimmed(const std::string& text) {
    const char* space = " \t\r\n";
    const size_t first = text.find_first_not_of(space);
    if (first == std::string::npos) return "";
    return text.substr(first, text.find_last_not_of(space) - first + 1);
}

}  // namespace

void ComposeToolView::layoutSubviews() {
    BaseToolView::layoutSubviews();
    // Set after the base layout, so that this frame is the one that stays: a square at the left
    // end of the bar.
    rightBtn()->setFrame({0, 0, kHeight, kHeight});
}

// Call it before configUI runs: the first counter text is written from textLimit_ and is not
// redrawn when the type changes. Type 1 gives 250, any other value 500.
void SendSchoolNewsOrTopicsViewController::setSendCirclesType(uint64_t type) {
    sendCirclesType_ = type;
    textLimit_ = type == 1 ? kPostLimit : kTopicLimit;
}

// ---- Rules ----

SendSchoolNewsOrTopicsViewController::Counter SendSchoolNewsOrTopicsViewController::counterFor(const std::string& text,
                                                                                               int64_t limit) {
    // Uses the same measure as publishRefusal, so the red counter and the refusal for length
    // agree. The limit itself is still allowed: a length of 250 gives "250/250" and is not over,
    // 251 is.
    const int64_t length = NSStringCategory::getTextLength(text);
    return {.text = std::to_string(length) + "/" + std::to_string(limit), .over = length > limit};
}

std::optional<std::string> SendSchoolNewsOrTopicsViewController::withFace(const std::string& text,
                                                                          const std::string& code, int64_t limit) {
    // Counts UTF-16 units, not the display length of the counter. With a limit of 250, a four-unit
    // code still fits after 246 units, but after 247 the sum is 251 and nullopt comes back.
    const size_t units = platform::text::utf16Length(text) + platform::text::utf16Length(code);
    if (static_cast<int64_t>(units) > limit) return std::nullopt;
    return text + code;
}

// Works on the end of the text only, wherever the cursor is. "ab[xy]" has six units, its last four
// are "[xy]", and "ab" is left. A bracketed code of another length is not matched and loses just
// its closing bracket.
std::string SendSchoolNewsOrTopicsViewController::deleteFaceText(const std::string& text) {
    const size_t units = platform::text::utf16Length(text);
    if (units == 0) return text;
    // Keeps units - 4 from wrapping round, as size_t has no negative values.
    if (units >= 4) {
        const std::string tail = platform::text::substringUtf16(text, {units - 4, 4});
        if (tail.front() == '[' && tail.back() == ']') return platform::text::substringUtf16(text, {0, units - 4});
    }
    // The last character goes whole: half of a pair of UTF-16 units would leave the text broken.
    size_t last = text.size() - 1;
    while (last > 0 && (static_cast<unsigned char>(text[last]) & 0xC0) == 0x80) --last;
    // The string is UTF-8, so the loop has stepped back over continuation bytes to the first byte
    // of the last character. For "a中", four bytes long, last goes from 3 to 1 and "a" is left.
    return text.substr(0, last);
}

// The first check that fails gives the answer, so the order decides which message a form with
// several gaps shows. An empty text in the result means the form may go. Before the text view is
// made, the text counts as blank.
SendSchoolNewsOrTopicsViewController::Refusal SendSchoolNewsOrTopicsViewController::publishRefusal() const {
    const CirclesLook& look = CirclesLook::current();
    const std::string text = contentTextView ? contentTextView->text() : std::string();
    const bool blank = composeTrimmed(text).empty();
    // Editions with sync rows need a text even when there are pictures. The check for both being
    // empty, further down, therefore only takes effect in the other editions.
    if (look.composeSyncs && blank) return {.text = kBlankText};
    if (NSStringCategory::getTextLength(text) > textLimit_) return {.text = kTooLongText};
    if (blank && images.empty()) return {.text = kEmptyFormText, .alert = true};
    // isSelectedCircle becomes true when a circle is picked in the tag selector, or at once in
    // loadData for editions that preset the choices.
    if (look.composeSyncs && sendCirclesType_ == 2 && !isSelectedCircle) return {.text = kNoCircleText};
    if (look.composeNeedsPostType && sendCirclesType_ == 1 && !isSelectedCircleDynamic)
        return {.text = kNoPostTypeText};
    // Here an unset classIds means that no class range has been chosen. Only teachers are asked,
    // since configUI shows the matching prompt in the range row for them alone.
    if (look.composeNeedsClassRange && circleIdType == 2 && !classIds && QuvGlobal::sharedQuvGlobal()->isTeacher()) {
        return {.text = kNoClassRangeText};
    }
    return {};
}

// ---- Screen ----

void SendSchoolNewsOrTopicsViewController::viewDidLoad() {
    setTitle(sendCirclesType_ == 1 ? "发布动态" : "发表话题");
    BaseViewController::viewDidLoad();
}

void SendSchoolNewsOrTopicsViewController::loadData() {
    // Presetting both flags lets publishRefusal pass its circle and post-kind checks without the
    // user opening a chooser.
    if (CirclesLook::current().composePresetsChoices) {
        isSelectedCircle = true;
        isSelectedCircleDynamic = true;
    }
    images.clear();
    synchToWhere.clear();
    // Has to be known before configUI, which reads it to hide the class group row.
    isHiddenClassGroup = ContactModuleData::getGroupStatusByGroupType(kClassGroupType) == 1;
}

// Makes only the views that every edition has. The range row and the sync row come from configUI,
// the face panel from its first opening and the picker from its first use, so those pointers can
// be null and are tested before use.
void SendSchoolNewsOrTopicsViewController::createFields() {
    scrollView = ui::View::make<ui::ScrollView>();
    contentContainerView = ui::View::make<ui::View>();
    contentTextView = ui::View::make<PlaceholderTextView>();
    textCountLabel = ui::View::make<ui::Label>();
    const double w = screenSize.width;
    // The y of 180 is what configUI works out again from the views above the strip: 150 for the
    // text, 20 for the counter and a gap of 10.
    collectionView =
        ui::View::make<PhotosCollectionView>(ui::Rect{10, 180, w - 20, 75}, 10, ui::Size{65, 65}, true, true);
    toolView = ui::View::make<ComposeToolView>(ui::Rect{0, screenSize.height - kToolBarHeight, w, kToolBarHeight});
    clip_ =
        ClipRecorder::make(asDelegate<ClipRecorderDelegate>(), {.tooShort = ClipRecorder::TooShort::AlertOkAsCancel});
}

void SendSchoolNewsOrTopicsViewController::createViews() {
    configUI();
}

// Stacks the form from top to bottom. Frames are read back from the view above, so each view has
// to be placed before the next one, and below carries the y where the next optional row starts.
void SendSchoolNewsOrTopicsViewController::configUI() {
    const CirclesLook& look = CirclesLook::current();
    const double w = screenSize.width;
    scrollView->setFrame({0, 0, w, screenSize.height - kToolBarHeight});
    scrollView->setContentSize({w, scrollView->frame().height() + 50});
    view()->addSubview(scrollView);

    const bool topic = sendCirclesType_ != 1;
    // The strip ends at 180 + 75 = 255, so 260 just holds it, and topics get 44 points more unless
    // the edition wants the short panel. The height is replaced once the pictures change, in
    // updateContentFrame.
    const double panelHeight = topic && !look.composeShortTopicPanel ? 304 : 260;
    contentContainerView->setFrame({0, 0, w, panelHeight});
    contentContainerView->setBackgroundColor(ui::Color::white());
    scrollView->addSubview(contentContainerView);

    contentTextView->setFrame({10, 0, w - 20, 150});
    contentTextView->setPlaceholder(kPlaceholder);
    contentTextView->setFont(ui::Font::system(15));
    // Grey only until the form is used: textViewShouldBeginEditing and addFaceWithText both turn
    // the text black.
    contentTextView->setTextColor(ui::Color::lightGray());
    contentTextView->setTextContainerInset({8, 0, 20, 0});
    contentContainerView->addSubview(contentTextView);

    textCountLabel->setFrame({w - 90, contentTextView->frame().maxY(), 70, 20});
    textCountLabel->setTextAlignment(ui::TextAlignment::Right);
    textCountLabel->setFont(ui::Font::system(15));
    textCountLabel->setTextColor(ui::Color::lightGray());
    textCountLabel->setText("0/" + std::to_string(textLimit_));
    contentContainerView->addSubview(textCountLabel);

    collectionView->setFrame({10, textCountLabel->frame().maxY() + 10, w - 20, 75});
    collectionView->setMaxShowPhoto(kMostPictures);
    collectionView->setIsShowNavigationBar(true);
    contentContainerView->addSubview(collectionView);

    toolView->layer().setBorderWidth(1);
    toolView->layer().setBorderColor(ui::Color::lightGray());
    toolView->voiceBtn()->setHidden(true);
    toolView->leftBtn()->setHidden(true);
    view()->addSubview(toolView);

    const bool teacher = QuvGlobal::sharedQuvGlobal()->isTeacher();
    double below = contentContainerView->frame().maxY() + 15;
    using Row = CirclesLook::RangeRow;
    // Topics never get the row. Posts get it unless the edition has none, or keeps it for teachers
    // and the user is not one.
    const bool rangeRow = sendCirclesType_ == 1 && look.composeRangeRow != Row::None &&
                          (look.composeRangeRow != Row::RangeScreenTeachersOnly || teacher);
    if (rangeRow) {
        // The arrow appears just where a tap leads somewhere, so this condition has to stay in
        // step with the cases in tapSelectDynamic. In the two ForTeachers styles other users see
        // the value without an arrow, and their tap does nothing.
        const bool arrow = look.composeRangeRow == Row::PickerForEverybody ||
                           look.composeRangeRow == Row::RangeScreenTeachersOnly || teacher;
        dynamicBtn = ui::View::make<ui::Button>(ui::Rect{0, below, w, 44});
        dynamicBtn->setBackgroundColor(ui::Color::white());
        dynamicBtn->setContentHorizontalAlignment(ui::ContentHorizontalAlignment::Right);
        dynamicBtn->titleLabel()->setFont(ui::Font::system(13));
        dynamicBtn->setTitleColor(BaseHelperTheme::currentThemeColor());
        // The value sits right-aligned between the prefix and the arrow.
        dynamicBtn->setContentEdgeInsets({0, 80, 0, arrow ? 40.0 : 20.0});
        if (arrow) {
            dynamicArrow = ui::View::make<ui::ImageView>(ui::Rect{w - 25, 14.5, 15, 15});
            dynamicArrow->setImage(BaseHelperTheme::themeImageWithImageName("arrow_right"));
            dynamicArrow->setContentMode(ui::ContentMode::ScaleAspectFit);
            dynamicBtn->addSubview(dynamicArrow);
        }
        dynamicPrefixLabel = ui::View::make<ui::Label>(ui::Rect{20, 12, 100, 20});
        dynamicPrefixLabel->setTextColor(ui::Color::black());
        dynamicPrefixLabel->setFont(ui::Font::system(13));
        const bool rangeScreen =
            look.composeRangeRow == Row::RangeScreenForTeachers || look.composeRangeRow == Row::RangeScreenTeachersOnly;
        dynamicPrefixLabel->setText(rangeScreen ? "发布范围" : "发布动态至");
        dynamicBtn->addSubview(dynamicPrefixLabel);
        scrollView->addSubview(dynamicBtn);
        below = dynamicBtn->frame().maxY() + 15;

        // The value the opener's circle gives.
        synchToClass = circleIdType == 2;
        // Only the shown value is chosen here; circleIdType itself is not changed. Any value other
        // than 2 or 3, including the default 0, shows the school circle.
        if (circleIdType == 3) {
            setRangeValue(kTeachersCircleName);
        } else if (circleIdType == 2) {
            // The prompt stands in the place of a value and classIds stays unset, so
            // publishRefusal holds the post back with the same words until classes are chosen.
            if (look.composeNeedsClassRange && teacher) {
                setRangeValue(kNoClassRangeText);
            } else if (look.composeSyncs && teacher && classModel) {
                // A classId of 0 is shown as all classes. The class is also stored as the present
                // choice, so the range screen is handed it and classIds is already set, for
                // example to "12" for class 12.
                setRangeValue(classModel->classId == 0 ? std::string("全部班级") : classModel->name);
                selectedArray = {classModel};
                classIds = std::to_string(classModel->classId);
            } else {
                setRangeValue(look.composeClassCircleName);
            }
        } else {
            setRangeValue(kSchoolCircleName);
        }
    }
    if (look.composeSyncs) {
        synchView =
            ui::View::make<SelectTableViewCellView>(ui::Rect{0, below, w, 0}, SelectTableViewCellView::kMultipleSelect,
                                                    std::vector<std::string>{kClassGroupRowText}, std::nullopt);
        // A hidden row is still created and still moves below down, so synchView exists whenever
        // composeSyncs is on.
        synchView->setHidden(isHiddenClassGroup);
        scrollView->addSubview(synchView);
        below = synchView->frame().maxY() + 15;
    }
    // The content is kept at least 50 points taller than the visible area, so even a short form
    // can be dragged. On a screen 667 points high the frame is 623 and the content no less than
    // 673.
    scrollView->setContentSize({w, std::max(scrollView->frame().height(), below) + 50});
}

void SendSchoolNewsOrTopicsViewController::createEvents() {
    navItemIsLeft(false, std::string("发布"), weakly(&SendSchoolNewsOrTopicsViewController::publishShareAction));
    navItemType(kBackItem, true, weakly(&SendSchoolNewsOrTopicsViewController::popBack));
    contentTextView->delegate = asDelegate<ui::TextViewDelegate>();
    collectionView->setViewControllerDelegate(sharedController());
    toolView->setDelegate(asDelegate<ToolViewDelegate>());
    // Null in editions without sync rows, just as dynamicBtn is null when configUI made no range
    // row.
    if (synchView) synchView->setDelegate(asDelegate<SelectTableViewCellViewDelegate>());
    if (dynamicBtn) {
        dynamicBtn->addAction(ui::TouchUpInside, weakly(&SendSchoolNewsOrTopicsViewController::tapSelectDynamic));
    }
    // A tap on the form or on the tool bar closes the keyboard and the face panel.
    for (const auto& surface : std::vector<std::shared_ptr<ui::View>>{scrollView, toolView}) {
        // Each surface gets a recognizer of its own, because a gesture recognizer belongs to one
        // view at a time.
        auto tap = std::make_shared<ui::TapGestureRecognizer>();
        // Lets the touch go on to the view under the finger, so buttons and pictures on the form
        // still react to the tap.
        tap->cancelsTouchesInView = false;
        tap->addTarget(whileShown([this](ui::GestureRecognizer&) {
            dismissKeyboard();
            hiddenChatFaceView();
        }));
        surface->addGestureRecognizer(tap);
    }
    auto center = platform::NotificationCenter::defaultCenter();
    // Showing and hiding share one handler, which tells them apart by the notification's name.
    center->addObserver(this, ui::Keyboard::kWillShowNotification,
                        weakly(&SendSchoolNewsOrTopicsViewController::keyboardEvent));
    center->addObserver(this, ui::Keyboard::kWillHideNotification,
                        weakly(&SendSchoolNewsOrTopicsViewController::keyboardEvent));
}

// ---- The range row ----

std::string SendSchoolNewsOrTopicsViewController::rangeValue() const {
    return rangeValue_;
}

// Use this rather than writing rangeValue_ directly, so that rangeValue() and the button's title
// stay the same. Without a range row only the stored text changes.
void SendSchoolNewsOrTopicsViewController::setRangeValue(const std::string& value) {
    rangeValue_ = value;
    if (dynamicBtn) dynamicBtn->setTitle(value);
}

void SendSchoolNewsOrTopicsViewController::tapSelectDynamic() {
    using Row = CirclesLook::RangeRow;
    const CirclesLook& look = CirclesLook::current();
    const bool teacher = QuvGlobal::sharedQuvGlobal()->isTeacher();
    switch (look.composeRangeRow) {
        case Row::None:
            return;
        case Row::PickerForTeachers:
            // The tag goes along with the rows so that doneSelectPickerViewControl knows which
            // question was answered.
            if (teacher) raisePicker({kSchoolCircleName, look.composeClassCircleName}, kRangePickerTag);
            return;
        case Row::PickerForEverybody:
            if (teacher) {
                raisePicker({kSchoolCircleName, kTeachersCircleName, look.composeClassCircleName}, kRangePickerTag);
            } else {
                raisePicker({kSchoolCircleName, look.composeClassCircleName}, kRangePickerTag);
            }
            return;
        case Row::RangeScreenForTeachers:
            // Other users stop here; a teacher goes on to the same range screen as in the next
            // case.
            if (!teacher) return;
            [[fallthrough]];
        case Row::RangeScreenTeachersOnly: {
            // Opens the range screen on the present choice: 1 when class ids are stored or the
            // post is already meant for classes, otherwise 0. The chosen classes are copied for
            // the closure, so it does not depend on this object's fields.
            const bool classRange = (classIds && !classIds->empty()) || synchToClass;
            auto chosen = selectedArray;
            RouteHelper::navigationToVCWithSelf(self<ui::ViewController>(), "SelectCircleSendTypeViewController",
                                                [classRange, chosen](RouteParameters& p) {
                                                    p["synchType"] = int64_t{classRange ? 1 : 0};
                                                    p["selectedArray"] = chosen;
                                                });
            return;
        }
    }
}

// One picker serves both the range and the class question. Rows and tag are replaced on each call,
// and the reload comes after them so that the wheel shows the new rows.
void SendSchoolNewsOrTopicsViewController::raisePicker(const std::vector<std::string>& rows, int64_t tag) {
    if (!pickerViewControl) {
        pickerViewControl = PickerViewControl::make();
        pickerViewControl->pickerViewShowType = 1;
        pickerViewControl->delegate = asDelegate<PickerViewControlDelegate>();
        // The picker comes up when its text field becomes first responder, and a field can only do
        // that while it is in a window's view tree.
        view()->addSubview(pickerViewControl->textField());
    }
    if (tag == kRangePickerTag) dyArray = rows;
    pickerViewControl->dataSource = rows;
    pickerViewControl->pickerView()->setTag(tag);
    pickerViewControl->pickerView()->reloadAllComponents();
    pickerViewControl->textField()->becomeFirstResponder();
}

bool SendSchoolNewsOrTopicsViewController::doneSelectPickerViewControl(PickerViewControl& control, int64_t row,
                                                                       const std::optional<ui::IndexPath>&) {
    const int64_t tag = control.pickerView()->tag();
    // Covers an empty list and a row that is no longer there: nothing is changed and the picker is
    // still told that the choice is done.
    if (row < 0 || row >= static_cast<int64_t>(control.dataSource.size())) return true;
    const std::string chosen = control.dataSource[static_cast<size_t>(row)];
    if (tag == kRangePickerTag) {
        isSelectedCircleDynamic = true;
        // The circle is found by its text, as the number of rows differs between users. The class
        // circle has to be the fallback because its name comes from the edition: "校园动态" gives 1,
        // "教师动态" gives 3, anything else 2.
        if (chosen == kSchoolCircleName) {
            circleIdType = 1;
        } else if (chosen == kTeachersCircleName) {
            circleIdType = 3;
        } else {
            circleIdType = 2;
        }
        setRangeValue(chosen);
    } else if (tag == kClassPickerTag) {
        // Rows and classes share their index, which holds because selectClass adds a name for
        // every class, even a null one. pickedClass can therefore be null after a choice.
        if (static_cast<size_t>(row) < classPickerClasses_.size()) {
            pickedClass = classPickerClasses_[static_cast<size_t>(row)];
        }
    }
    return true;
}

void SendSchoolNewsOrTopicsViewController::selectedSynchClassesArray(
    const std::vector<std::shared_ptr<ClassModel>>& classes, int64_t synchType, bool) {
    // Builds the id list and the row's text in one pass. Classes 3 and 5, named A and B, give
    // classIds "3,5" and the value "A;B;共2个班".
    if (synchType != 0) {
        selectedArray = classes;
        std::string ids;
        std::string value;
        for (const auto& klass : classes) {
            if (!klass) continue;
            if (!ids.empty()) ids += ",";
            ids += std::to_string(klass->classId);
            value += klass->name + ";";
        }
        value += "共" + std::to_string(classes.size()) + "个班";
        classIds = ids;
        synchToClass = true;
        setRangeValue(value);
    } else {
        classIds.reset();
        synchToClass = false;
        setRangeValue("校圈动态");
    }
}

// ---- The dormant choosers ----

void SendSchoolNewsOrTopicsViewController::tapSelectTopic() {
    loadTopic();
}

// Shows the stored circles at once when there are any, and asks the server in either case.
void SendSchoolNewsOrTopicsViewController::loadTopic() {
    dismissKeyboard();
    hiddenChatFaceView();
    auto stored = JXQModuleData::localCircleListByType(1);
    const bool shown = !stored.empty();
    if (shown) showSelectorWithArray(stored);
    PullCircleParams params;
    params.type = 1;
    params.pullType = 1;
    params.size = 100;
    JXQModuleData::requestCircleList(
        params, nullptr, whileShown([this, shown](const std::vector<std::shared_ptr<CircleModel>>& circles) {
            // The stored list is already open, so the answer is dropped here; otherwise a second
            // selector would come up over the first.
            if (shown) return;
            std::vector<std::shared_ptr<CircleRow>> rows;
            for (const auto& circle : circles) {
                if (!circle) continue;
                auto row = std::make_shared<CircleRow>();
                // Copies the CircleModel part only. What CircleRow adds keeps its default values.
                static_cast<CircleModel&>(*row) = *circle;
                rows.push_back(row);
            }
            showSelectorWithArray(rows);
        }),
        whileShown([this](const std::string& text, int64_t) { showProgressHudWithText(text); }));
}

void SendSchoolNewsOrTopicsViewController::showSelectorWithArray(
    const std::vector<std::shared_ptr<CircleRow>>& circles) {
    // Both the stored and the loaded list pass through here, so an empty answer from the server
    // ends in this prompt instead of an empty selector.
    if (circles.empty()) {
        showProgressHudWithText("加载圈子数据错误");
        return;
    }
    std::vector<std::string> names;
    std::vector<int64_t> ids;
    // Names and ids must keep the same length and order, since the selector answers with an index
    // alone. A null circle therefore takes a place too, with an empty name and id 0.
    for (const auto& circle : circles) {
        names.push_back(circle ? circle->name : std::string());
        ids.push_back(circle ? circle->circleId : 0);
    }
    auto selector = ui::View::make<QuvTopicSelector>(names, whileShown([this, ids](uint64_t index) {
                                                         if (index >= ids.size()) return;
                                                         isSelectedCircle = true;
                                                         selectedTopicCircleId = ids[index];
                                                     }));
    selector->show();
}

// Uses the local class list if it has entries and asks the server only when it is empty. Both ways
// end in fill, which stores the classes before raising the picker so that the answer can be
// matched by row.
void SendSchoolNewsOrTopicsViewController::selectClass() {
    auto fill = [this](const std::vector<std::shared_ptr<ClassModel>>& classes) {
        classPickerClasses_ = classes;
        classPickerNames_.clear();
        for (const auto& klass : classes) classPickerNames_.push_back(klass ? klass->name : std::string());
        raisePicker(classPickerNames_, kClassPickerTag);
    };
    auto classes = BasicModuleData::sharedBasicModuleData()->localClassList();
    if (!classes.empty()) {
        fill(classes);
        return;
    }
    BasicModuleData::sharedBasicModuleData()->requestReloadClassList(
        nullptr, whileShown([fill](const std::vector<std::shared_ptr<ClassModel>>& loaded) { fill(loaded); }),
        whileShown([this](const std::string& text, int64_t code) { showProgressHudWithFailText(text, code); }));
}

// ---- The text, its counter and the faces ----

bool SendSchoolNewsOrTopicsViewController::textViewShouldBeginEditing(ui::TextView& textView) {
    textView.setTextColor(ui::Color::black());
    if (isExpand) {
        // The keyboard's move places the bar; the panel only goes.
        isExpand = false;
        ui::Rect bar = toolView->frame();
        // keyboardEvent places the bar by its height. Left at 204, with the panel still counted,
        // the bar would come to rest 160 points too high above the keyboard.
        bar.size.height = kToolBarHeight;
        // The animation holds the bar by its own shared pointer, so the block needs nothing from
        // this screen. The other bar moves do the same.
        auto tools = toolView;
        ui::View::animate(kPanelDuration, [tools, bar] { tools->setFrame(bar); });
    }
    return true;
}

void SendSchoolNewsOrTopicsViewController::textViewDidChange(ui::TextView& textView) {
    const Counter counter = counterFor(textView.text(), textLimit_);
    if (counter.over) {
        // Only the part before the slash is marked: for "251/250" the "251" is red and "/250"
        // stays grey.
        const std::string count = counter.text.substr(0, counter.text.find('/'));
        textCountLabel->setAttributedText(BaseHelperText::setSourceString(
            counter.text, count, ui::Font::system(12), ui::Color::red(), ui::Font::system(12), composeCounterGrey()));
    } else {
        // The attributed text is cleared first, so the red count does not linger once the text is
        // short enough again.
        textCountLabel->setAttributedText(std::nullopt);
        textCountLabel->setText(counter.text);
        textCountLabel->setTextColor(composeCounterGrey());
    }
}

void SendSchoolNewsOrTopicsViewController::addFaceWithText(const std::string& code) {
    // On a refusal the text stays as it was and the user gets an alert with the limit.
    auto text = withFace(contentTextView->text(), code, textLimit_);
    if (!text) {
        ui::AlertView::show(std::string("提醒"), "输入字数不能超过" + std::to_string(textLimit_) + "个字",
                            std::string("确定"), {}, nullptr);
        return;
    }
    contentTextView->setText(*text);
    // A face can be added without the text view ever being edited, so the colour change made at
    // the start of editing is repeated here.
    contentTextView->setTextColor(ui::Color::black());
    // Setting the text from code does not call the delegate, so the counter is brought up to date
    // by hand. delFace does this for the same reason.
    textViewDidChange(*contentTextView);
}

void SendSchoolNewsOrTopicsViewController::delFace() {
    contentTextView->setText(deleteFaceText(contentTextView->text()));
    textViewDidChange(*contentTextView);
}

// ---- The tool bar, the face panel and the keyboard ----

void SendSchoolNewsOrTopicsViewController::rightAction() {
    // The keyboard and the face panel take the same place at the bottom, so the keyboard is closed
    // before the panel moves in.
    if (contentTextView->isFirstResponder()) contentTextView->resignFirstResponder();
    isExpand = !isExpand;
    const double rest = screenSize.height - kToolBarHeight;
    const double width = toolView->frame().width();
    // The panel is a child of the bar, placed just under its 44 points. It is kept after closing
    // and goes out of sight because the bar sinks to the bottom edge.
    if (isExpand && !faceView) {
        faceView = ui::View::make<ChatFaceView>(ui::Rect{0, kToolBarHeight, width, kFacePanelHeight});
        faceView->setDelegate(asDelegate<ChatFaceViewDelegate>());
        toolView->addSubview(faceView);
    }
    // On a screen 667 points high rest is 623. Open, the bar starts at 463 and is 204 high, which
    // ends exactly at 667; closed, it is back at 623 with a height of 44.
    const ui::Rect bar = isExpand ? ui::Rect{0, rest - kFacePanelHeight, width, kToolBarHeight + kFacePanelHeight}
                                  : ui::Rect{0, rest, width, kToolBarHeight};
    auto tools = toolView;
    ui::View::animate(kPanelDuration, [tools, bar] { tools->setFrame(bar); });
}

void SendSchoolNewsOrTopicsViewController::hiddenChatFaceView() {
    // Needed because each tap on the form calls this: without the return, the bar would be sent to
    // the bottom even when no panel is open.
    if (!isExpand) return;
    isExpand = false;
    const ui::Rect bar{0, screenSize.height - kToolBarHeight, toolView->frame().width(), kToolBarHeight};
    auto tools = toolView;
    ui::View::animate(kPanelDuration, [tools, bar] { tools->setFrame(bar); });
}

void SendSchoolNewsOrTopicsViewController::keyboardEvent(const platform::Notification& notification) {
    // The picker's text field raises a keyboard event as well; the bar follows only the one that
    // belongs to the text.
    if (!contentTextView->isFirstResponder()) return;
    auto info = ui::KeyboardInfo::from(notification);
    if (!info) return;
    ui::Rect bar = toolView->frame();
    // With the keyboard's top at 451 and a bar of 44 points, y becomes 451 - 64 - 44 = 343.
    if (notification.name == ui::Keyboard::kWillShowNotification) {
        // The keyboard's frame is in the screen's points; this view starts under the navigation bar.
        bar.origin.y = info->frameEnd.y() - 64 - bar.height();
    } else {
        bar.origin.y = screenSize.height - bar.height();
    }
    auto tools = toolView;
    // Takes the keyboard's own duration, so that the bar and the keyboard move together.
    ui::View::animate(info->duration, [tools, bar] { tools->setFrame(bar); });
}

// ---- Pictures ----

void SendSchoolNewsOrTopicsViewController::completeUpdateUI(PhotosCollectionView& strip) {
    // Rebuilt from the strip each time rather than patched, so removed pictures disappear and the
    // order is the strip's. Entries that give no picture are left out.
    images.clear();
    for (const auto& item : strip.resultPhotos()) {
        if (auto picture = photoImage(item)) images.push_back(picture);
    }
    updateContentFrame();
}

void SendSchoolNewsOrTopicsViewController::dismissCurrentViewKeyboard() {
    contentTextView->resignFirstResponder();
}

// Runs after the strip has changed, since the strip's bottom edge sets the panel's height and
// everything below has to move with it.
void SendSchoolNewsOrTopicsViewController::updateContentFrame() {
    const double w = screenSize.width;
    ui::Rect panel = contentContainerView->frame();
    panel.size.height = collectionView->frame().maxY() + 15;
    contentContainerView->setFrame(panel);
    // With sync rows the rest of the layout is left to rebuildSyncRows, so the simple placing
    // below must not run as well.
    if (CirclesLook::current().composeSyncs) {
        rebuildSyncRows();
        return;
    }
    // With the strip ending at 255 the panel ends at 270, the range row runs from 285 to 329 and
    // the content is 379 high.
    double bottom = panel.maxY();
    if (dynamicBtn) {
        ui::Rect row = dynamicBtn->frame();
        row.origin.y = panel.maxY() + 15;
        dynamicBtn->setFrame(row);
        bottom = row.maxY();
    }
    scrollView->setContentSize({w, bottom + 50});
}

// ---- Leaving ----

void SendSchoolNewsOrTopicsViewController::popBack() {
    dismissKeyboard();
    hiddenChatFaceView();
    // The text is not trimmed here, so spaces alone are enough to bring up the question, and so is
    // a kept voice clip.
    if (contentTextView->text().empty() && images.empty() && audios.empty()) {
        popViewController();
        return;
    }
    const std::string kind = sendCirclesType_ == 1 ? "动态" : "话题";
    auto alert = ui::View::make<TzAlertView>(
        std::nullopt, "要放弃编辑此" + kind + "吗？", asDelegate<TzAlertViewDelegate>(),
        std::vector<ButtonDescription>{{.keyTitle = "是", .keyColor = BaseHelperTheme::currentThemeColor()},
                                       {.keyTitle = "否", .keyColor = ui::Color::withRGB255(173, 186, 81)}});
    alert->setTag(kLeaveAlertTag);
    alert->show();
}

void SendSchoolNewsOrTopicsViewController::alertView(TzAlertView& alert, int64_t index) {
    // Index 0 is the first button, "是". The other button leaves the form as it is, and the tag
    // keeps answers to other alerts from closing the screen.
    if (alert.tag() == kLeaveAlertTag && index == 0) popViewController();
}

// ---- Voice clips (no recording is offered) ----

void SendSchoolNewsOrTopicsViewController::clipRecorded(const std::shared_ptr<AudioParams>& clip) {
    auto clipView = ui::View::make<RecordCustomView>(clip, ui::Rect{10, contentTextView->frame().maxY() + 10, 120, 30});
    clipView->setCanEdit(true);
    clipView->setDelegate(asDelegate<RecordCustomViewDelegate>());
    contentContainerView->addSubview(clipView);
    clipViews_.push_back(clipView);
    // Keeping the clip here is what makes popBack ask before leaving, even when there is no text
    // or picture.
    audios.push_back(clip);
}

void SendSchoolNewsOrTopicsViewController::recordView(RecordCustomView&, const std::shared_ptr<Model>&) {}

}  // namespace quv
