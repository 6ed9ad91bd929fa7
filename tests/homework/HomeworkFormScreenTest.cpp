// The homework publishing form through the event layer, opened from the
// homework list's banner as a teacher does: the subjects and classes with
// the remembered choice, the picker fields, the checks, publishing once
// with its exact request and the list's reload, the isHomeJump return,
// leaving with or without the draft question, the draft round trip,
// pictures from the camera and the library, the voice clip from the
// microphone, clearing, and the edition rows.
#include <algorithm>

#include "homework/HomeworkDraftViewController.h"
#include "homework/PublishHomeworkForm.h"
#include "homework/PublishHomeworkViewController.h"
#include "images/ImagePickerCells.h"
#include "images/ImagePickerModels.h"
#include "images/ImagePickerScreens.h"
#include "input/RecordView.h"
#include "input/VoiceDisplay.h"
#include "platform/devices/ImagePickerController.h"
#include "platform/devices/MediaSources.h"
#include "platform/devices/Microphone.h"
#include "platform/devices/PhotoLibrary.h"
#include "platform/foundation/Sandbox.h"
#include "platform/foundation/Text.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Text.h"
#include "session/BasicModuleData.h"
#include "shell/RouteHelper.h"
#include "tests/homework/HomeworkScreenFixture.h"
#include "tests/input/VoiceSignals.h"
#include "tests/support/ComposerSteps.h"
#include "tests/support/OwnAddresses.h"
#include "tests/support/PhotoPicking.h"
#include "tests/support/ShownText.h"
#include "tests/support/Waiting.h"
#include "views/buttons/NbButton.h"
#include "views/input/PlaceholderTextView.h"

using namespace quv;
using namespace quv::test;
using nlohmann::json;

namespace {

// Drives the publishing form by taps, typed text and held buttons against canned server replies. A
// test first queues the two lists with offer(), may set a stored choice with remember(), then
// calls openForm(), since the form asks for its subjects and classes as it opens. The helpers wait
// until requests, overlays and alerts have settled before they return, so the next tap does not
// land on something still leaving the screen. Sign-in, window, navigation, input and backend come
// from the base fixture.
class HomeworkFormScreen : public HomeworkScreenTest {
protected:
    void SetUp() override {
        HomeworkScreenTest::SetUp();
        signInAs(1);
        serveFeed();
        // The photo library and both media permissions are prepared here, ahead of any form, so
        // picture and voice steps meet an album with files and an already granted permission.
        LibraryFixture::write(platform::sandbox::root() / platform::PhotoLibrary::kDefaultFolderName);
        platform::MediaSources::setCameraAuthorization(platform::MediaAuthorization::Authorized);
        platform::Microphone::shared()->setRecordPermission(platform::MediaAuthorization::Authorized);
        platform::Microphone::shared()->setInputSamples(sineSamples(440, 70));
    }
    void TearDown() override {
        // The picture file is set through a static call, so it would outlast this test object;
        // clearing it keeps one test's camera picture out of the next.
        platform::ImagePickerController::setCameraPictureFile({});
        HomeworkScreenTest::TearDown();
    }

    // The subjects (ids from 1) and classes (ids from 41) the server lists.
    void offer(const std::vector<std::string>& subjects, const std::vector<std::string>& classes) {
        // Ids follow from the position: the third class named gets 41 + 2 = 43, which is the
        // number the tests later expect in chosen classes and requests. Table tests call this once
        // per case, so a later call has to take over from the earlier replies, and it must come
        // before the form opens.
        json subjectItems = json::array();
        for (size_t i = 0; i < subjects.size(); ++i) subjectItems.push_back({{"id", i + 1}, {"name", subjects[i]}});
        json classItems = json::array();
        for (size_t i = 0; i < classes.size(); ++i) classItems.push_back({{"id", 41 + i}, {"name", classes[i]}});
        replyHomework(M::kSubjectListCmd, {{"items", subjectItems}});
        replyHomework(M::kClassListCmd, {{"items", classItems}});
    }
    // Makes a class as a stored choice would hold it, with just id and name set. Ids from 41 match
    // what offer() hands out; 99 stands for a class the server no longer lists.
    static std::shared_ptr<ClassModel> klass(int64_t id, const std::string& name) {
        auto one = std::make_shared<ClassModel>();
        one->classId = id;
        one->name = name;
        return one;
    }
    // Forgets the remembered choice, then remembers these.
    void remember(std::shared_ptr<SubjectModel> subject, std::vector<std::shared_ptr<ClassModel>> classes) {
        // The stored choice is kept per role, under a key made of a prefix and the role id, so
        // somebody must be signed in before this runs.
        auto role = QuvGlobal::sharedQuvGlobal()->currentRole();
        auto defaults = platform::UserDefaults::standard();
        // Removing both keys comes first because a null subject or an empty class list writes
        // nothing below; without it a choice stored by an earlier case or by publishing would
        // still be found.
        defaults->removeObjectForKey(std::string(M::kSubjectKeyFormat) + std::to_string(role->roleId));
        defaults->removeObjectForKey(std::string(M::kClassKeyFormat) + std::to_string(role->roleId));
        if (subject) HomeworkModuleData::saveSubjectDataToDisk(subject, *role);
        if (!classes.empty()) HomeworkModuleData::saveClassesDataToDisk(classes, *role);
    }

    // The list, then the form from its banner; waits for both lists.
    std::shared_ptr<PublishHomeworkViewController> openForm() {
        list = openList();
        // EXPECT is used here because the ASSERT macros need a function returning void; trouble is
        // reported as nullptr instead, which callers check with their own ASSERT.
        EXPECT_TRUE(list && waitForFirstPage(*list));
        if (!list) return nullptr;
        // Counted before the tap, so that waitForLists() waits for the requests of this form and
        // is not satisfied by those of a form opened earlier in the same test.
        const size_t subjectsAsked = sent(M::kSubjectListCmd).size();
        const size_t classesAsked = sent(M::kClassListCmd).size();
        EXPECT_TRUE(tap(*list->publishImageView()));
        letTimePass();
        auto form = std::dynamic_pointer_cast<PublishHomeworkViewController>(topScreen());
        EXPECT_TRUE(form) << "the banner opens the form";
        if (!form) return nullptr;
        waitForLists(subjectsAsked, classesAsked);
        return form;
    }
    // The arguments are the request counts from before the form opened. The zero defaults fit a
    // test's first form; a test that opens a second one passes the earlier counts. A failed ASSERT
    // ends this helper alone, and the calling test carries on with the failure recorded.
    void waitForLists(size_t subjectsAsked = 0, size_t classesAsked = 0) {
        EXPECT_TRUE(
            WAIT_FOR(sent(M::kSubjectListCmd).size() > subjectsAsked && sent(M::kClassListCmd).size() > classesAsked));
        // Checked after the requests are seen to be out: before that, a missing loading overlay
        // could just mean that loading has not begun.
        ASSERT_TRUE(WAIT_FOR(!overlayShows(PublishHomeworkViewController::kSubjectLoadingText)));
        // The class list has answered when its field no longer says it is loading.
        auto form = std::dynamic_pointer_cast<PublishHomeworkViewController>(topScreen());
        ASSERT_TRUE(form);
        ASSERT_TRUE(WAIT_FOR(form->selectClassTextField()->placeholder() !=
                             PublishHomeworkViewController::kClassLoadingPlaceholder));
        // The result is not checked: this gives remaining work time to end, but running out of
        // time here does not fail the test.
        WAIT_FOR(nothingUnderWay());
    }
    void typeText(PublishHomeworkViewController& form, const std::string& text) {
        // Nothing may lie over the form (a sheet on its way out, a prompt).
        ASSERT_TRUE(WAIT_FOR(platform::ui::AlertView::visibleAlerts().empty()));
        // Half a second more, because a closed alert may still be moving off the screen after it
        // has left the visible list.
        letTimePass(500);
        ASSERT_TRUE(tap(*form.placeholderTextInputView()->placeholderTextView()));
        // input.type() names no target, so the text view must hold the focus first; otherwise the
        // characters would go elsewhere or be lost. Typing adds to what is there: a later call
        // with one more character makes nine into ten.
        ASSERT_TRUE(form.placeholderTextInputView()->placeholderTextView()->isEditing());
        input.type(text);
        form.placeholderTextInputView()->tapHideKeyboard();
        letTimePass();
    }
    // Taps once and leaves any confirmation open; the test answers it separately with
    // answerSystemAlert(). The tap itself must succeed, so a button that is covered shows up here
    // as a failure.
    void tapPublish(PublishHomeworkViewController& form) {
        ASSERT_TRUE(form.publishButton());
        EXPECT_TRUE(tap(*form.publishButton())) << "发布 is there to tap";
        letTimePass(300);
    }
    // "发布" as a second quick tap reaches it, before anything covers it.
    void pressPublishAgain(PublishHomeworkViewController& form) {
        ASSERT_TRUE(form.publishButton());
        // The event goes straight to the button, without looking for what lies at that point on
        // the screen, so it gets through even while the confirmation is open, where a tap would
        // meet the alert.
        form.publishButton()->sendActionsForControlEvents(platform::ui::TouchUpInside);
        letTimePass(300);
    }
    // Answers an open system alert by its button; its title.
    std::optional<std::string> answerSystemAlert(const std::string& button) {
        auto alerts = platform::ui::AlertView::visibleAlerts();
        // With no alert open the result is nullopt, which equals no title, so a test comparing it
        // with the expected question fails instead of passing quietly.
        if (alerts.empty()) return std::nullopt;
        // The title is read before the tap, since the tap closes the alert. It is returned even if
        // the button was not found, so the effect of the answer needs its own check in the test.
        auto title = alerts.back()->title();
        auto found = platform::ui::EventInjector::findByText(button, alerts.back().get());
        if (found) tap(*found);
        letTimePass(600);
        return title;
    }
    // Takes a picture with the camera (the file stands for the frame).
    void takePicture(PublishHomeworkViewController& form, platform::ui::Size size) {
        // The qualified name is needed: inside the class the plain name finds this member, which
        // hides the free function of the same name. holdToTalk() below does the same.
        ASSERT_TRUE(quv::test::takePicture(input, *form.sendToolView()->leftBtn(), form, nav.get(), size));
        WAIT_FOR(nothingUnderWay());
    }
    // Holds the hold-to-talk button for that long (virtual time).
    void holdToTalk(PublishHomeworkViewController& form, platform::Duration hold) {
        ASSERT_TRUE(quv::test::holdToTalk(input, *form.sendToolView()->voiceBtn(), hold));
        WAIT_FOR(nothingUnderWay());
    }
    static std::vector<int64_t> ids(const std::vector<std::shared_ptr<ClassModel>>& classes) {
        std::vector<int64_t> out;
        // A null entry becomes -1, an id offer() does not give out, so it shows as a mismatch in
        // the comparison instead of crashing the test.
        for (const auto& each : classes) out.push_back(each ? each->classId : -1);
        return out;
    }

    // Set by openForm() and kept so that tests can tell whether leaving the form leads back to
    // this very screen. It stays null in the test that opens the form by route, and table tests
    // reset it between cases.
    std::shared_ptr<HomeworkMainViewController> list;
};

// The table marks where buttons give way to a field: three subjects or classes are shown as
// buttons, four as a field. A lone entry is chosen without a tap, while several classes with
// nothing remembered leave the choice empty. Remembered classes are narrowed to those still
// offered: of 42 and 99 only 42 stays, and its name goes into the field even though three classes
// would fit on buttons. If none survives, the buttons are back.
TEST_F(HomeworkFormScreen, SubjectsAndClassesShowAsButtonsOrAFieldWithTheRememberedChoice) {
    struct Case {
        const char* name;
        std::vector<std::string> subjects;
        std::shared_ptr<SubjectModel> rememberedSubject;
        std::vector<std::string> classes;
        std::vector<std::shared_ptr<ClassModel>> rememberedClasses;
        size_t subjectButtons;
        std::optional<size_t> selectedSubject;  // index of the selected button
        // Kept apart from selectedSubject because the two can differ: remembered subject 9 is no
        // longer offered, so no button is selected, yet it remains the form's chosen subject.
        std::optional<int64_t> chosenSubject;
        std::string subjectField;
        size_t classButtons;
        std::vector<int64_t> chosenClasses;
        std::string classField;
        // True for four classes with none remembered; when a remembered class fills the field, the
        // arrow is expected to be hidden although the field is shown.
        bool arrow;
    } cases[] = {
        {"nothing offered", {}, nullptr, {}, {}, 0, std::nullopt, std::nullopt, "", 0, {}, "", false},
        {"one of each", {"语文"}, nullptr, {"三年级一班"}, {}, 1, 0, 1, "", 1, {41}, "", false},
        {"three and a remembered one",
         {"语文", "数学", "英语"},
         SubjectModel::initWithNameId(2, "数学"),
         {"一班", "二班", "三班"},
         {},
         3,
         1,
         2,
         "",
         3,
         {},
         "",
         false},
        {"a remembered subject no longer offered",
         {"语文", "数学", "英语"},
         SubjectModel::initWithNameId(9, "美术"),
         {"一班", "二班", "三班"},
         {},
         3,
         std::nullopt,
         9,
         "",
         3,
         {},
         "",
         false},
        {"four remembered",
         {"语文", "数学", "英语", "科学"},
         SubjectModel::initWithNameId(4, "科学"),
         {"一班", "二班", "三班", "四班"},
         {},
         0,
         std::nullopt,
         4,
         "  科学",
         0,
         {},
         "",
         true},
        {"remembered classes, one gone",
         {"语文"},
         nullptr,
         {"一班", "二班", "三班"},
         {klass(42, "二班"), klass(99, "旧班")},
         1,
         0,
         1,
         "",
         0,
         {42},
         "二班",
         false},
        {"remembered classes, all gone",
         {"语文"},
         nullptr,
         {"一班", "二班"},
         {klass(99, "旧班")},
         1,
         0,
         1,
         "",
         2,
         {},
         "",
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        offer(c.subjects, c.classes);
        remember(c.rememberedSubject, c.rememberedClasses);
        auto form = openForm();
        ASSERT_TRUE(form);
        EXPECT_EQ(form->title(), "布置作业");
        // An ASSERT, since the loop below indexes the array up to this count.
        ASSERT_EQ(form->selectButtonArray().size(), c.subjectButtons);
        EXPECT_EQ(form->selectSubjectTextField()->isHidden(), c.subjectButtons > 0);
        for (size_t i = 0; i < c.subjectButtons; ++i) {
            // An empty selectedSubject equals no index, so in that case each button has to be
            // unselected.
            EXPECT_EQ(form->selectButtonArray()[i]->isSelected(), c.selectedSubject == i) << i;
        }
        // A missing subject is turned into nullopt, so that "nothing chosen" can be compared
        // directly and no null pointer is read.
        EXPECT_EQ(
            form->requestSubjectModel() ? std::optional<int64_t>(form->requestSubjectModel()->subjectId) : std::nullopt,
            c.chosenSubject);
        if (c.subjectButtons == 0) {
            EXPECT_EQ(form->selectSubjectTextField()->text(), c.subjectField);
        }
        ASSERT_EQ(form->classButtonArray().size(), c.classButtons);
        EXPECT_EQ(form->selectClassTextField()->isHidden(), c.classButtons > 0);
        EXPECT_EQ(ids(form->requestAllClassArray()), c.chosenClasses);
        if (c.classButtons == 0) {
            EXPECT_EQ(form->selectClassTextField()->text(), c.classField);
        }
        // The single class is chosen by the form itself: its button must look selected, thick
        // border included, to match the id 41 expected above.
        if (c.classButtons == 1) {
            EXPECT_TRUE(form->classButtonArray()[0]->isSelected());
            EXPECT_DOUBLE_EQ(form->classButtonArray()[0]->layer().borderWidth(), 2);
        }
        EXPECT_EQ(!form->classArrowView()->isHidden(), c.arrow);
        // True for one case of the table, the three subjects with a remembered one. The optional
        // is tested for holding a value, so index 0 would count as well.
        if (c.subjectButtons == 3 && c.selectedSubject) keepScreenshot("homework-form-buttons");
        // Takes the whole screen stack down without using the back button, so no draft question
        // can come up, and lets the next case build its own list and form.
        window->setRootViewController(nullptr);
        nav.reset();
        list.reset();
        letTimePass();
    }
}

TEST_F(HomeworkFormScreen, LongNamesShrinkInsideTheirButtonsWithAMargin) {
    offer({"语文", "道德与法治", "科学"}, {"三年级一班", "三年级二班", "三年级十二班"});
    auto form = openForm();
    ASSERT_TRUE(form);
    // Both arrays are copied into the loop's list, and the same limits are applied to subject and
    // class buttons.
    for (const auto& buttons : {form->selectButtonArray(), form->classButtonArray()}) {
        ASSERT_EQ(buttons.size(), 3u);
        for (const auto& button : buttons) {
            // The frames read below come from layout, so it is forced first; otherwise they could
            // still be from before the title was set.
            button->layoutIfNeeded();
            auto title = button->titleLabel();
            SCOPED_TRACE(title->text());
            const auto inButton = title->frame();
            // The margin is 4 on both sides: in a button 100 wide, the label must lie between 4
            // and 96.
            EXPECT_GE(inButton.minX(), 4.0);
            EXPECT_LE(inButton.maxX(), button->bounds().width() - 4.0);
            EXPECT_TRUE(labelShowsWholeText(*title));
            // Measures the title in the font the label really draws with, so a label that is
            // narrow enough but holds wider text is caught too. The 1e-6 allows for floating-point
            // rounding.
            const double drawn = platform::ui::singleLineSize(title->text(), title->effectiveFont()).width;
            EXPECT_LE(drawn, inButton.width() + 1e-6);
        }
    }
    keepScreenshot("homework-form-long-names");
}

TEST_F(HomeworkFormScreen, TheFieldsOpenThePickerAndShowItsChoice) {
    // Four of each is one more than buttons are used for, so the form shows the two fields this
    // test taps.
    offer({"语文", "数学", "英语", "科学"}, {"一班", "二班", "三班", "四班"});
    auto form = openForm();
    ASSERT_TRUE(form);
    ASSERT_TRUE(tap(*form->selectClassTextField()));
    letTimePass();
    auto picker = std::dynamic_pointer_cast<SelectClassOrSubjectViewController>(topScreen());
    ASSERT_TRUE(picker);
    ASSERT_EQ(picker->dataSources.size(), 4u);
    // Tiles 0 and 2 are the first and third class, which offer() numbered 41 and 43. Layout is
    // forced on each round because a tile exists only once the collection view has placed it.
    for (long item : {0, 2}) {
        picker->selectColltionView()->layoutIfNeeded();
        auto tile = picker->selectColltionView()->cellForItemAtIndexPath(platform::ui::IndexPath::forItem(item, 0));
        ASSERT_TRUE(tile);
        ASSERT_TRUE(tap(*tile));
    }
    ASSERT_TRUE(tapText("保存"));
    letTimePass();
    // Compared with the form itself, so saving has to go back to the same object and not open
    // another one.
    ASSERT_EQ(topScreen(), form);
    EXPECT_EQ(ids(form->requestAllClassArray()), (std::vector<int64_t>{41, 43}));
    // The field joins the chosen names and ends with how many there are, here 2.
    EXPECT_EQ(form->selectClassTextField()->text(), "一班、三班...等2班级");

    ASSERT_TRUE(tap(*form->selectSubjectTextField()));
    letTimePass();
    picker = std::dynamic_pointer_cast<SelectClassOrSubjectViewController>(topScreen());
    ASSERT_TRUE(picker);
    picker->selectColltionView()->layoutIfNeeded();
    auto subjectTile = picker->selectColltionView()->cellForItemAtIndexPath(platform::ui::IndexPath::forItem(1, 0));
    ASSERT_TRUE(subjectTile);
    ASSERT_TRUE(tap(*subjectTile));
    ASSERT_TRUE(tapText("保存"));
    letTimePass();
    ASSERT_TRUE(form->requestSubjectModel());
    EXPECT_EQ(form->requestSubjectModel()->subjectId, 2);
    EXPECT_EQ(form->selectSubjectTextField()->text(), "  数学");

    // The deadline field opens the date panel; a picked date shows without seconds.
    ASSERT_TRUE(tap(*form->selectDateTextField()));
    letTimePass();
    ASSERT_TRUE(form->datePickerView() && form->datePickerView()->superview());
    // 2 * 24 * 60 + 90 = 2970 minutes, that is two days and an hour and a half from now, well away
    // from the default deadline.
    const platform::Date picked = homeworkMinutesFromNow(2 * 24 * 60 + 90);
    form->datePickerView()->datePicker()->setDate(picked);
    // Sent by hand after setDate(), as the control would report a user's change; in this order a
    // handler that reads the picker finds the new date.
    form->datePickerView()->datePicker()->sendActionsForControlEvents(platform::ui::ValueChanged);
    EXPECT_EQ(form->selectDateTextField()->text(), PublishHomeworkForm::pickedDeadlineText(picked));
    EXPECT_EQ(form->homeworkFinishDataTime(), picked);
    // The first subview beside the class field serves as a spot on the form outside the date
    // panel.
    ASSERT_TRUE(tap(*form->selectClassTextField()->superview()->subviews().front()));
    EXPECT_FALSE(form->datePickerView()->superview()) << "a tap on the form closes the panel";
}

TEST_F(HomeworkFormScreen, TheFirstFailingCheckIsShownAndNothingIsSent) {
    // The single subject is chosen by itself, but of three classes none is, so the missing class
    // is what stops the publishing although text has been typed.
    offer({"语文"}, {"一班", "二班", "三班"});
    auto form = openForm();
    ASSERT_TRUE(form);
    EXPECT_EQ(form->selectDateTextField()->text(), "2026-03-03 08:00:00  前") << "Monday 16:00: tomorrow morning";
    typeText(*form, "背诵课文");
    tapPublish(*form);
    EXPECT_TRUE(overlayShows("请选择发布班级")) << ::testing::PrintToString(overlayTexts());
    // The checks come before the question: with a class missing, the teacher is not even asked to
    // confirm.
    EXPECT_TRUE(platform::ui::AlertView::visibleAlerts().empty()) << "no confirmation";
    EXPECT_TRUE(sent(M::kIssueCmd).empty());
}

TEST_F(HomeworkFormScreen, PublishingSendsOnceAndTheListLoadsItsFirstPageAgain) {
    offer({"数学"}, {"三年级一班"});
    replyHomework(M::kIssueCmd);
    auto form = openForm();
    ASSERT_TRUE(form);
    typeText(*form, "练习册第12页");
    // Opening the list has already sent requests, so the reload is recognised as one more than
    // this count.
    const size_t listRequests = sent(M::kListCmd).size();
    tapPublish(*form);
    pressPublishAgain(*form);
    ASSERT_EQ(platform::ui::AlertView::visibleAlerts().size(), 1u) << "a second tap opens no second confirmation";
    // The reply must be held before the confirmation is answered, because that answer sends the
    // request. While it is held, the disabled button and the progress overlay can be looked at.
    Hold hold = backend.hold(commandRoute(homeworkModule(), M::kIssueCmd));
    EXPECT_EQ(answerSystemAlert("确定"), "老师，确定发送作业吗？");
    ASSERT_TRUE(WAIT_FOR(sent(M::kIssueCmd).size() == 1));
    EXPECT_FALSE(form->publishButton()->isEnabled()) << "发布 is off while the homework is out";
    EXPECT_TRUE(overlayShows("正在发布作业…"));
    pressPublishAgain(*form);
    EXPECT_TRUE(platform::ui::AlertView::visibleAlerts().empty()) << "nothing more while the homework is out";
    // Letting the reply through is what ends the publishing: the form closes and the list asks for
    // its first page.
    hold.release();
    ASSERT_TRUE(WAIT_FOR(topScreen() == list));
    ASSERT_TRUE(WAIT_FOR(sent(M::kListCmd).size() == listRequests + 1)) << "the list loads its first page again";
    WAIT_FOR(nothingUnderWay());
    // Counted again after everything has settled, so a second request sent late would be noticed
    // as well.
    EXPECT_EQ(sent(M::kIssueCmd).size(), 1u);

    json body = sent(M::kIssueCmd)[0];
    // The message numbers its parts and puts the full stop after the last one: one text gives
    // "1.练习册第12页。". The braces around 学生家长 are sent as they stand.
    const std::string sms =
        "【青禾实验小学】{学生家长}：您的孩子有新的作业：【数学】\n1.练习册第12页。\n"
        "请督促完成，并登陆客户端反馈完成情况和查看作业报告。/王晓岚。 ";
    // The deadline is worked out again from the test's present time, which must still give the
    // same default as when the form opened. The empty arrays matter too: pictures and clips are
    // sent as empty lists, not left out.
    const json expected = {
        {"type", 1},
        {"subjectId", 1},
        {"classIds", "41"},
        {"lastDt", PublishHomeworkForm::defaultDeadline(homeworkMinutesFromNow(0)).millisSince1970()},
        {"content", "练习册第12页"},
        {"smsEnable", 1},
        {"smsContent", sms},
        {"images", json::array()},
        {"audios", json::array()},
        {"require", 0},
        {"sync", 1},
        {"withoutSchoolSign", 0},
        {"msgSendType", 0}};
    // Looking up a missing key in a non-const json object adds a null, so an absent field shows as
    // a mismatch under its name. Fields beyond the expected ones are not reported by this loop.
    for (const auto& [key, value] : expected.items()) EXPECT_EQ(body[key], value) << key;
    EXPECT_TRUE(!body.contains("sign") || body["sign"].is_null()) << "this edition signs nothing";
    EXPECT_EQ(body["cmd"], 10069);
    auto role = QuvGlobal::sharedQuvGlobal()->currentRole();
    // Publishing also stores the choice for this role, from which the next form starts; the
    // pointer is checked before its name is read.
    ASSERT_TRUE(HomeworkModuleData::loadSubjectDataFromDiskWithRole(*role));
    EXPECT_EQ(HomeworkModuleData::loadSubjectDataFromDiskWithRole(*role)->name, "数学");
    EXPECT_EQ(ids(HomeworkModuleData::loadClassesDataFromDiskWithRole(*role)), std::vector<int64_t>{41});
}

TEST_F(HomeworkFormScreen, AFailedPublishKeepsTheInputAndAHomeJumpFormSimplyGoesBack) {
    offer({"数学"}, {"三年级一班"});
    replyFailure(homeworkModule(), M::kIssueCmd, 0, "班级已解散");
    // A plain screen takes the place of the homework list, so the form has no list to go back to
    // or reload.
    nav = host(std::make_shared<BaseViewController>());
    RouteHelper::navigationToVCWithSelf(nav->topViewController(), "PublishHomeworkViewController",
                                        [](RouteParameters& parameters) { parameters["isHomeJump"] = int64_t{1}; });
    letTimePass();
    auto form = std::dynamic_pointer_cast<PublishHomeworkViewController>(topScreen());
    ASSERT_TRUE(form);
    EXPECT_TRUE(form->isHomeJump);
    // Zero counts are right here, as nothing in this test has asked for the lists before this
    // form.
    waitForLists();
    typeText(*form, "预习");
    tapPublish(*form);
    answerSystemAlert("确定");
    // The server's own words are shown, and after them the form must still be usable: same screen,
    // button on again, text untouched.
    ASSERT_TRUE(WAIT_FOR(overlayShows("班级已解散")));
    EXPECT_EQ(topScreen(), form);
    EXPECT_TRUE(form->publishButton()->isEnabled());
    EXPECT_EQ(form->placeholderTextInputView()->inputContent(), "预习");

    replyHomework(M::kIssueCmd);
    // Gives the failure message time to go away, so that the second attempt starts on an uncovered
    // form.
    letTimePass(3000);
    tapPublish(*form);
    answerSystemAlert("确定");
    ASSERT_TRUE(WAIT_FOR(topScreen() != form));
    // One request that failed and one that went through; the failure did not block a further
    // attempt.
    EXPECT_EQ(sent(M::kIssueCmd).size(), 2u);
    EXPECT_TRUE(sent(M::kListCmd).empty()) << "no list was on the way";
}

// Going back asks only when a class is chosen and there is content as well: text without a class,
// or a class without text, leaves at once and stores nothing.
TEST_F(HomeworkFormScreen, LeavingAsksOnlyWhenThereIsSomethingToKeep) {
    struct Case {
        const char* name;
        std::vector<std::string> classes;  // one class is chosen by its button
        const char* text;
        std::optional<std::string> answer;  // nothing: no question
        bool stays;
        // The number of stored drafts after the case, counted over the whole test. The third case
        // stores one, and the two after it still expect 1 because they add nothing, so the order
        // of the rows matters.
        size_t drafts;
    } cases[] = {
        {"a text but no class", {"一班", "二班"}, "只写了字", std::nullopt, false, 0},
        {"nothing but the choices", {"一班"}, "", std::nullopt, false, 0},
        {"saved", {"一班"}, "要保存", std::string("保存"), false, 1},
        {"not saved", {"一班"}, "不保存", std::string("不保存"), false, 1},
        {"cancelled", {"一班"}, "取消了", std::string("取消"), true, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        offer({"语文"}, c.classes);
        auto form = openForm();
        ASSERT_TRUE(form);
        if (*c.text) typeText(*form, c.text);
        ASSERT_TRUE(tap(*form->navigationItem()->leftBarButtonItem()->customView()));
        letTimePass();
        if (c.answer) {
            // The answer is given and the question's text compared in one step; cancelling must
            // leave the form on top, the other two answers must close it.
            EXPECT_EQ(answerTzAlert(*c.answer), "是否保存对作业的更改？");
        } else {
            EXPECT_FALSE(shownTzAlert()) << "no question";
        }
        letTimePass();
        EXPECT_EQ(topScreen() == form, c.stays);
        auto drafts = HomeworkModuleData::sharedHomeworkModuleData()->localHomeworkDraft();
        EXPECT_EQ(drafts.size(), c.drafts);
        if (c.answer == std::string("保存")) {
            // An ASSERT, because back() on an empty list is undefined.
            ASSERT_FALSE(drafts.empty());
            EXPECT_EQ(drafts.back()->content, "要保存");
            ASSERT_TRUE(drafts.back()->subject);
            EXPECT_EQ(drafts.back()->subject->name, "语文");
            EXPECT_EQ(ids(drafts.back()->classes), std::vector<int64_t>{41});
        }
        window->setRootViewController(nullptr);
        nav.reset();
        list.reset();
        letTimePass();
    }
}

TEST_F(HomeworkFormScreen, ADraftComesBackWholeAndGoesOnceItIsPublished) {
    offer({"语文"}, {"三年级一班"});
    // The route is kept so that the uploads can be counted at the end, after publishing.
    const std::string uploads = serveUploads();
    replyHomework(M::kIssueCmd);
    auto form = openForm();
    ASSERT_TRUE(form);
    typeText(*form, "读课文三遍");
    takePicture(*form, {80, 60});
    ASSERT_EQ(form->imagesArray().size(), 1u);
    holdToTalk(*form, platform::Duration(3000));
    ASSERT_EQ(form->audios().size(), 1u);
    EXPECT_EQ(form->audios()[0]->duration, 3) << "seconds, as every clip carries them";
    ASSERT_TRUE(form->customRecordView());
    EXPECT_TRUE(showsText(voiceDisplaySeconds(3)));
    // Copied now, since the reopened draft has to show this same moment and the first form is
    // about to close.
    const platform::Date due = *form->homeworkFinishDataTime();
    ASSERT_TRUE(tap(*form->navigationItem()->leftBarButtonItem()->customView()));
    letTimePass();
    EXPECT_EQ(answerTzAlert("保存"), "是否保存对作业的更改？");
    letTimePass();
    ASSERT_EQ(topScreen(), list);

    ASSERT_TRUE(tap(*list->draftButton()));
    letTimePass();
    auto drafts = std::dynamic_pointer_cast<HomeworkDraftViewController>(topScreen());
    ASSERT_TRUE(drafts);
    ASSERT_EQ(drafts->dataSource().size(), 1u);
    drafts->draftTableView()->layoutIfNeeded();
    auto draftCell = drafts->draftTableView()->cellForRowAtIndexPath(platform::ui::IndexPath::forRow(0, 0));
    ASSERT_TRUE(draftCell);
    ASSERT_TRUE(tap(*draftCell));
    letTimePass();
    auto reopened = std::dynamic_pointer_cast<PublishHomeworkViewController>(topScreen());
    ASSERT_TRUE(reopened);
    EXPECT_TRUE(reopened->isDrafts);
    // The first form has asked for each list once, so this waits for a second request from the
    // reopened one.
    waitForLists(1, 1);
    // A new form would show one subject and one class as buttons; a draft puts the stored names
    // into the fields, and without the two leading spaces a picked subject has.
    EXPECT_EQ(reopened->selectSubjectTextField()->text(), "语文");
    EXPECT_EQ(reopened->selectClassTextField()->text(), "三年级一班");
    EXPECT_TRUE(reopened->selectButtonArray().empty() && reopened->classButtonArray().empty())
        << "a draft form has no buttons";
    // A draft's deadline is written by deadlineText(), while one picked in the date panel is
    // written by pickedDeadlineText().
    EXPECT_EQ(reopened->selectDateTextField()->text(), PublishHomeworkForm::deadlineText(due));
    EXPECT_EQ(reopened->homeworkFinishDataTime(), due);
    EXPECT_EQ(reopened->placeholderTextInputView()->placeholderTextView()->text(), "读课文三遍");
    // The counter has to follow text set by the form too, not just typed text: 读课文三遍 is five
    // characters.
    EXPECT_EQ(reopened->placeholderTextInputView()->textCountLabel()->text(), "5/250");
    ASSERT_EQ(reopened->imagesArray().size(), 1u);
    EXPECT_EQ(reopened->imagesArray()[0]->size(), (platform::ui::Size{80, 60}));
    EXPECT_EQ(reopened->photoGridVeiw()->photosArray().size(), 1u);
    ASSERT_EQ(reopened->audios().size(), 1u);
    EXPECT_EQ(reopened->audios()[0]->duration, 3);
    ASSERT_TRUE(reopened->customRecordView());
    EXPECT_TRUE(showsText(voiceDisplaySeconds(3))) << "the reopened clip shows its seconds";
    keepScreenshot("homework-form-draft");

    tapPublish(*reopened);
    EXPECT_EQ(answerSystemAlert("确定"), "老师，确定发送作业吗？");
    ASSERT_TRUE(WAIT_FOR(topScreen() == list)) << "back past the drafts to the list";
    WAIT_FOR(nothingUnderWay());
    // Publishing removes the draft it came from, so the same homework does not stay behind in the
    // drafts list.
    EXPECT_TRUE(HomeworkModuleData::sharedHomeworkModuleData()->localHomeworkDraft().empty());
    const auto parts = backend.requestsFor(Route(uploads));
    ASSERT_EQ(parts.size(), 2u) << "the picture, then the clip";
    json body = sent(M::kIssueCmd).at(0);
    // The digits in the addresses tell the upload order: the picture went first and got t1 and p1,
    // the clip second and got c2.
    EXPECT_EQ(body["images"],
              (json{{{"thumb", quv::test::refusingAddress("/t1")}, {"original", quv::test::refusingAddress("/p1")}}}));
    ASSERT_EQ(body["audios"].size(), 1u);
    EXPECT_EQ(body["audios"][0]["url"], quv::test::refusingAddress("/c2"));
    EXPECT_EQ(body["content"], "读课文三遍");
    // With three parts the full stop again follows the last one alone; picture and clip are each
    // announced by a fixed sentence after the typed text.
    EXPECT_EQ(body["smsContent"],
              "【青禾实验小学】{学生家长}：您的孩子有新的作业：【语文】\n1.读课文三遍\n2.这是一张图片作业\n3."
              "这是一条语音作业。\n请督促完成，并登陆客户端反馈完成情况和查看作业报告。/王晓岚。 ");
}

TEST_F(HomeworkFormScreen, PicturesComeFromTheCameraAndTheLibraryInPickedOrderUpToThree) {
    offer({"语文"}, {"一班"});
    auto form = openForm();
    ASSERT_TRUE(form);
    takePicture(*form, {120, 90});
    ASSERT_EQ(form->imagesArray().size(), 1u);

    ASSERT_TRUE(tap(*form->sendToolView()->leftBtn()));
    letTimePass(500);
    ASSERT_TRUE(tapText("相册"));
    auto picker = waitForPhotoGrid();
    ASSERT_TRUE(picker);
    auto grid = photoGridOf(picker);
    ASSERT_TRUE(grid);
    letTimePass(400);
    // The library may add only what is left of the three: 3 - 1 = 2.
    EXPECT_EQ(picker->maxCountOfSelected(), 2) << "three less the one attached";
    // The square photo, then a turned one: attached in that order, whichever converts first.
    // The plain grid shows the album's photos in its order.
    const auto& photos = grid->groupModel()->assetArray;
    auto indexOf = [&](const std::string& file) {
        for (size_t i = 0; i < photos.size(); ++i) {
            const std::string& url = photos[i]->asset->url();
            // The length is compared first because the sizes are unsigned: for an address shorter
            // than the file name the subtraction would wrap round to a huge position.
            if (url.size() >= file.size() && url.compare(url.size() - file.size(), file.size(), file) == 0) {
                return static_cast<long>(i);
            }
        }
        // Reports a file that is not in the album; the caller asserts on it before using the
        // number as an index.
        return -1L;
    };
    // Picked in the reverse of their file numbers, so that the picked order can be told apart from
    // an order by name.
    for (const char* file : {"IMG_0005.png", "IMG_0003.jpg"}) {
        const long item = indexOf(file);
        ASSERT_GE(item, 0) << file;
        grid->collectionView()->layoutIfNeeded();
        // A tile scrolled out of sight may have no cell to tap, so the photo is brought into view
        // first.
        grid->collectionView()->scrollToItemAtIndexPath(platform::ui::IndexPath::forItem(item, 0), 0, false);
        auto tile = photoTile(*grid, item);
        ASSERT_TRUE(tile);
        ASSERT_TRUE(tap(*tile->selectedButton));
        letTimePass(600);
    }
    ASSERT_TRUE(tap(*picker->okBtn()));
    ASSERT_TRUE(WAIT_FOR(form->imagesArray().size() == 3));
    WAIT_FOR(nothingUnderWay());
    // Index 0 is still the camera picture; the library photos follow it in the order they were
    // ticked.
    EXPECT_EQ(form->imagesArray()[1]->size(), (platform::ui::Size{30, 30}));
    EXPECT_EQ(form->imagesArray()[2]->size(), (platform::ui::Size{20, 40})) << "upright";
    EXPECT_EQ(form->photoGridVeiw()->photosArray().size(), 3u);
    EXPECT_FALSE(form->photoGridVeiw()->isHidden());

    ASSERT_TRUE(tap(*form->sendToolView()->leftBtn()));
    letTimePass(300);
    EXPECT_TRUE(overlayShows(PublishHomeworkViewController::kThreePicturesText));
    EXPECT_FALSE(showsText("相册")) << "no sheet with three attached";
    keepScreenshot("homework-form-pictures");

    // A long press deletes one.
    letTimePass(3000);
    form->photoGridVeiw()->layoutIfNeeded();
    // Container 0 holds the camera picture. The long press brings out its delete button, which is
    // tapped in a separate step below.
    ASSERT_TRUE(input.longPress(*form->photoGridVeiw()->containerArray()[0], platform::Duration(1200)));
    letTimePass(500);
    auto del = form->photoGridVeiw()->containerArray()[0]->delBtn;
    ASSERT_TRUE(del && !del->isHidden());
    ASSERT_TRUE(tap(*del));
    letTimePass(800);
    ASSERT_EQ(form->imagesArray().size(), 2u);
    // The camera picture is gone and the square photo has moved up to the front, so the form's own
    // array follows the grid.
    EXPECT_EQ(form->imagesArray()[0]->size(), (platform::ui::Size{30, 30}));
}

TEST_F(HomeworkFormScreen, AClipLastsOneToSixtySecondsAndOnlyOneIsKept) {
    offer({"语文"}, {"一班"});
    auto form = openForm();
    ASSERT_TRUE(form);
    // Both limits are tried: 900 ms is too short and leaves no clip, exactly 1000 ms is enough,
    // and 70000 ms is cut to 60 seconds.
    struct Case {
        const char* name;
        int holdMillis;
        std::optional<double> seconds;  // the clip kept; nothing: none
    } cases[] = {
        {"0.9 seconds", 900, std::nullopt},
        {"one second", 1000, 1.0},
        {"seventy seconds", 70000, 60.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        holdToTalk(*form, platform::Duration(c.holdMillis));
        EXPECT_TRUE(form->recordView()->isHidden()) << "the overlay closes";
        if (!c.seconds) {
            // A hold that is too short brings up a warning, which has to be answered before the
            // next case can press the button.
            EXPECT_EQ(answerSystemAlert("确定"), "警告");
            EXPECT_TRUE(form->audios().empty());
            EXPECT_FALSE(form->customRecordView());
            continue;
        }
        ASSERT_EQ(form->audios().size(), 1u);
        EXPECT_EQ(form->audios()[0]->duration, *c.seconds);
        EXPECT_FALSE(form->audios()[0]->isMp3);
        // These six bytes are the signature at the start of an AMR file, so the clip is stored
        // encoded and not as raw samples.
        EXPECT_EQ(form->audios()[0]->data.substr(0, 6), "#!AMR\n");
        ASSERT_TRUE(form->customRecordView());
        EXPECT_TRUE(showsText(voiceDisplaySeconds(*c.seconds)));
        // A second press says one clip is all and records nothing.
        holdToTalk(*form, platform::Duration(1500));
        auto alert = shownTzAlert();
        ASSERT_TRUE(alert);
        EXPECT_EQ(alert->message, PublishHomeworkViewController::kOneClipText);
        answerTzAlert("知道了");
        EXPECT_EQ(form->audios().size(), 1u);
        // Deleting the clip makes room.
        auto clipView = form->customRecordView();
        ASSERT_TRUE(input.longPress(*clipView, platform::Duration(1000)));
        letTimePass();
        ASSERT_TRUE(clipView->deleteBtn() && !clipView->deleteBtn()->isHidden());
        ASSERT_TRUE(tap(*clipView->deleteBtn()));
        letTimePass();
        // Must be empty again before the next case, whose hold would otherwise be refused.
        EXPECT_TRUE(form->audios().empty());
        EXPECT_FALSE(form->customRecordView());
    }
}

TEST_F(HomeworkFormScreen, ClearingAsksAndKeepsTheChoicesAndAOneCharacterText) {
    offer({"语文"}, {"一班"});
    auto form = openForm();
    ASSERT_TRUE(form);
    typeText(*form, "读");
    ASSERT_TRUE(tap(*form->cleanDataSourcesButton()));
    letTimePass();
    EXPECT_FALSE(shownTzAlert()) << "one character and nothing attached: nothing to clear";

    takePicture(*form, {40, 40});
    ASSERT_TRUE(tap(*form->cleanDataSourcesButton()));
    letTimePass();
    // Declining leaves the picture in place; the same question is then asked again and accepted.
    EXPECT_EQ(answerTzAlert("暂不"), "老师，你确定要清空内容吗？");
    EXPECT_EQ(form->imagesArray().size(), 1u);
    ASSERT_TRUE(tap(*form->cleanDataSourcesButton()));
    letTimePass();
    answerTzAlert("确定");
    EXPECT_TRUE(form->imagesArray().empty());
    EXPECT_TRUE(form->photoGridVeiw()->isHidden());
    // The picture is cleared but a text of one character is left alone, the same limit that kept
    // the question away at first.
    EXPECT_EQ(form->placeholderTextInputView()->placeholderTextView()->text(), "读");

    // Typing adds to the 读 still there, making three characters, which is enough for the text to
    // be cleared as well.
    typeText(*form, "一遍");
    ASSERT_TRUE(tap(*form->cleanDataSourcesButton()));
    letTimePass();
    answerTzAlert("确定");
    EXPECT_EQ(form->placeholderTextInputView()->placeholderTextView()->text(), "");
    // Subject, class and deadline are choices and not content, so they outlast the clearing.
    EXPECT_TRUE(form->requestSubjectModel());
    EXPECT_EQ(form->requestAllClassArray().size(), 1u);
    EXPECT_TRUE(form->homeworkFinishDataTime());
}

TEST_F(HomeworkFormScreen, OneEditionSignsTheHomeworkAndAnotherSendsOtherAndItsSendMethod) {
    // "QuvKesmar": the signature row above the tool bar, its pick in the request.
    runAs("QuvKesmar");
    // The feed and the replies are set up again after runAs(), since they are registered for the
    // edition running at that time.
    serveFeed();
    offer({"语文"}, {"一班"});
    replyHomework(M::kIssueCmd);
    auto form = openForm();
    ASSERT_TRUE(form);
    ASSERT_TRUE(form->inscriberView());
    // The offered signatures are the surname with 老师, the full name, and the full name with 老师;
    // the first is the one chosen at the start.
    EXPECT_EQ(form->inscriberView()->dataSource, (std::vector<std::string>{"王老师", "王晓岚", "王晓岚老师"}));
    EXPECT_EQ(form->inscriberView()->tipsLabel->text(), "  落款    王老师");
    ASSERT_TRUE(tap(*form->inscriberView()->tipsLabel));
    letTimePass(500);
    // Picks something other than the default, so the request below shows that the choice was used.
    ASSERT_TRUE(tapText("王晓岚老师"));
    letTimePass(500);
    EXPECT_EQ(form->signText(), "王晓岚老师");
    typeText(*form, "写日记");
    tapPublish(*form);
    answerSystemAlert("确定");
    ASSERT_TRUE(WAIT_FOR(sent(M::kIssueCmd).size() == 1));
    EXPECT_EQ(sent(M::kIssueCmd)[0]["sign"], "王晓岚老师");
    ASSERT_TRUE(WAIT_FOR(topScreen() == list));
    // The first edition's screens are taken down before the switch, so none of them lives on under
    // the second one.
    window->setRootViewController(nullptr);
    nav.reset();
    list.reset();
    letTimePass();

    // "QuvSorvik": no subject offered reads and sends "其他"; the send method row.
    runAs("QuvSorvik");
    serveFeed();
    // The publishing above stored 语文; it is forgotten here so that the empty subject list alone
    // decides what the form shows.
    remember(nullptr, {});
    offer({}, {"一班"});
    replyHomework(M::kIssueCmd);
    form = openForm();
    ASSERT_TRUE(form);
    EXPECT_EQ(form->selectSubjectTextField()->text(), "其他");
    ASSERT_TRUE(form->signInscriberView());
    EXPECT_EQ(form->signInscriberView()->tipsLabel->text(), "  发送方式    仅发送APP消息");
    ASSERT_TRUE(tap(*form->signInscriberView()->tipsLabel));
    letTimePass(500);
    ASSERT_TRUE(tapText("同时发送APP消息和短信"));
    letTimePass(500);
    // Nine characters, one below the minimum of ten. The check below on what was typed makes sure
    // the refusal is about the length.
    typeText(*form, "九个字的作业内容啊");
    ASSERT_EQ(form->placeholderTextInputView()->inputContent(), "九个字的作业内容啊");
    tapPublish(*form);
    EXPECT_TRUE(overlayShows("作业内容不能少于10字"));
    letTimePass(3000);
    // Added to the nine already there, it makes exactly ten, which is accepted: the limit itself
    // is allowed.
    typeText(*form, "呀");
    ASSERT_EQ(platform::text::utf16Length(form->placeholderTextInputView()->inputContent().value_or("")), 10u);
    tapPublish(*form);
    answerSystemAlert("确定");
    // This edition's module path is its own.
    ASSERT_TRUE(WAIT_FOR(sent(M::kIssueCmd).size() == 1));
    json body = sent(M::kIssueCmd)[0];
    // 其他 is no subject from the server, so it goes out with id 0, while its name still appears in
    // the text message.
    EXPECT_EQ(body["subjectId"], 0);
    // The value expected after picking the app message together with the text message.
    EXPECT_EQ(body["msgSendType"], 0);
    EXPECT_NE(body["smsContent"].get<std::string>().find("【其他】"), std::string::npos);
    auto role = QuvGlobal::sharedQuvGlobal()->currentRole();
    EXPECT_FALSE(HomeworkModuleData::loadSubjectDataFromDiskWithRole(*role)) << "其他 is not remembered";
}

}  // namespace
