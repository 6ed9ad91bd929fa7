// The compose screen and publishing, driven through the event layer on the
// virtual clock against the loopback back end: the form of a teacher and of
// a parent (range row, picker, panel heights), the counter and the limits of
// posts and topics, faces added and deleted, the leave question, the checks
// before publishing in their order, a publish with a failing upload (nothing
// published, the form kept) and a successful one that the feed fetches two
// seconds later, one edition's sync rows and follow-ups, and the rendered
// form with its face panel open.
#include "albums/AlbumModuleData.h"
#include "circles/CirclesLook.h"
#include "circles/SendSchoolNewsOrTopicsViewController.h"
#include "data/Edition.h"
#include "data/HttpTransport.h"
#include "data/NetworkHelper.h"
#include "input/AudioRecorder.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/PickerView.h"
#include "platform/ui/TextField.h"
#include "session/BasicModuleData.h"
#include "statistics/StatisticsService.h"
#include "tests/albums/AlbumScreenFixture.h"
#include "tests/circles/CircleScreenFixture.h"
#include "tests/circles/CircleUploads.h"
#include "tests/support/ComposerSteps.h"
#include "tests/support/TestImages.h"
#include "tests/support/Waiting.h"
#include "views/alerts/TzAlertView.h"
#include "views/input/PlaceholderTextView.h"
#include "views/popups/FavoriteGrowingTreeView.h"

using namespace quv;
using namespace quv::test;
using nlohmann::json;
namespace ui = platform::ui;
using Compose = SendSchoolNewsOrTopicsViewController;

namespace {

// Appends the unit whole, so a character of several bytes such as "字" stays intact; std::string(n,
// c) could repeat a single byte only. Zero or fewer times gives an empty string.
std::string repeated(const std::string& unit, int times) {
    std::string text;
    for (int i = 0; i < times; ++i) text += unit;
    return text;
}

std::shared_ptr<ui::Image> strawberry() {
    return solidImage({40, 30}, ui::Color::withRGB255(220, 60, 80));
}

}  // namespace

// Every test calls open(), which replaces feedList, nav and compose together. After a second
// open() these fields speak of the new stack, and nothing kept from the earlier one may be
// compared with them.
class ComposeScreen : public CircleScreenTest {
protected:
    void SetUp() override {
        CircleScreenTest::SetUp();
        // The publish command gets its answer here for the tests that stay in the starting
        // edition. Those that switch with runAs register it again after the switch, together with
        // the feeds.
        reply(DataConfig::GET_JXQ_MODULE(), JXQModuleData::kPublishCmd, {{"id", "990001"}});
    }

    // The compose screen pushed over a feed of the circle (or a plain
    // screen), opened as the tab opens it.
    std::shared_ptr<Compose> open(uint64_t type, int64_t circleIdType, bool overAFeed = true) {
        if (overAFeed) {
            auto list = std::make_shared<CirclesListViewController>();
            // The feed knows two circles here: 1 stays 1, and any other value, such as 4, opens
            // over a feed of circle 2. The compose screen itself still gets the value unchanged.
            list->circleType = circleIdType == 1 ? 1 : 2;
            list->hasTabBar = true;
            feedList = list;
        } else {
            feedList = std::make_shared<BaseViewController>();
        }
        // The screen underneath is the root of the stack, so "gone back" can be checked as
        // feedList being on top again.
        nav = host(feedList);
        compose = std::make_shared<Compose>();
        // Type and circle are set before the push, so they are in place whenever the screen first
        // builds its form; title, limit and range row depend on them.
        compose->setSendCirclesType(type);
        compose->circleIdType = circleIdType;
        nav->pushViewController(compose, false);
        letTimePass(300);
        return compose;
    }
    void typeText(const std::string& text) {
        // A fatal assertion leaves this helper alone, not the test that called it, so a failed
        // typing is reported here while the caller goes on with its next step.
        ASSERT_TRUE(typeInto(input, *compose->contentTextView, text));
        letTimePass(300);
    }
    // The label may hold its count as attributed or as plain text. The attributed string wins when
    // there is one, so callers need not know which form the screen chose.
    std::string counterText() const {
        const auto& attributed = compose->textCountLabel->attributedText();
        return attributed ? attributed->string() : compose->textCountLabel->text();
    }
    bool counterIsRed() const {
        const auto& attributed = compose->textCountLabel->attributedText();
        // Looks at the colour of the first character alone. A label without attributed text counts
        // as not red.
        return attributed && attributed->attributesAt(0).color == ui::Color::red();
    }
    // Gives false when the button or its custom view is missing, so callers assert on it;
    // otherwise a test could go on without having published.
    bool tapPublish() {
        auto right = compose->navigationItem()->rightBarButtonItem();
        return right && right->customView() && tap(*right->customView());
    }
    // Hidden alerts are passed over and the last one found is taken. With none on screen the
    // result is null, so callers assert on it before touching its buttons.
    static std::shared_ptr<TzAlertView> shownTzAlert() {
        auto found = ui::EventInjector::findAll(
            [](const ui::View& v) { return dynamic_cast<const TzAlertView*>(&v) != nullptr && !v.isHidden(); });
        return found.empty() ? nullptr : std::dynamic_pointer_cast<TzAlertView>(found.back());
    }
    std::vector<json> publishes() { return bodiesFor(DataConfig::GET_JXQ_MODULE(), JXQModuleData::kPublishCmd); }

    // The circle upload path of the role signed in, refusing the upload numbered `refuse` (from 1).
    void serveUploads(std::optional<int> refuse = std::nullopt) { serveCircleUploads(backend, refuse); }
    size_t uploads() const { return circleUploadsReceived(backend); }
    // Lets every request that was started leave and be answered.
    static void drainRequests() { WAIT_FOR(nothingUnderWay()); }

    // The tests share ownership of the screens, so the form and its text can still be read after
    // the navigation has popped it.
    std::shared_ptr<BaseViewController> feedList;
    std::shared_ptr<BaseNavigationViewController> nav;
    std::shared_ptr<Compose> compose;
};

TEST_F(ComposeScreen, ATeacherPicksThePostsCircleAndAParentSeesItWithoutArrowOrPicker) {
    struct Case {
        const char* name;
        int32_t roleType;
        int64_t circleIdType;
        std::string value;
        // Stands for the whole teacher or parent difference: besides the arrow it decides whether
        // the tap below is followed into the picker or must do nothing.
        bool arrow;
    };
    const std::vector<Case> cases = {
        {.name = "a teacher from the class segment",
         .roleType = 1,
         .circleIdType = 2,
         .value = "班圈动态",
         .arrow = true},
        {.name = "a parent from the school segment",
         .roleType = 2,
         .circleIdType = 1,
         .value = "校园动态",
         .arrow = false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        signInAs(c.roleType);
        open(1, c.circleIdType);
        EXPECT_EQ(compose->title(), "发布动态");
        EXPECT_EQ(compose->textLimit(), 250);
        ASSERT_TRUE(compose->dynamicBtn);
        EXPECT_EQ(compose->dynamicPrefixLabel->text(), "发布动态至");
        EXPECT_EQ(compose->rangeValue(), c.value);
        EXPECT_EQ(compose->dynamicArrow != nullptr, c.arrow);
        EXPECT_DOUBLE_EQ(compose->contentContainerView->frame().height(), 260);
        // The range row sits 15 below the form's container: 260 + 15 = 275. The test with pictures
        // checks the same gap once the container has grown.
        EXPECT_DOUBLE_EQ(compose->dynamicBtn->frame().y(), 260 + 15);
        // The tap has to land for both roles, because a parent's row is present as well; the roles
        // differ in what happens afterwards.
        ASSERT_TRUE(tap(*compose->dynamicBtn));
        letTimePass(500);
        if (!c.arrow) {
            EXPECT_FALSE(ui::Keyboard::shared()->isVisible()) << "a parent's tap does nothing";
            continue;
        }
        ASSERT_TRUE(compose->pickerViewControl);
        EXPECT_EQ(compose->dyArray, (std::vector<std::string>{"校园动态", "班圈动态"}));
        EXPECT_EQ(compose->pickerViewControl->pickerView()->tag(), Compose::kRangePickerTag);
        // Calls the picker's delegate method directly instead of turning the wheel. Row 0 stands
        // for circle 1 and row 1 for circle 2, so both directions are tried and the case ends on
        // the circle it began with.
        compose->doneSelectPickerViewControl(*compose->pickerViewControl, 0, std::nullopt);
        EXPECT_EQ(compose->circleIdType, 1);
        EXPECT_EQ(compose->rangeValue(), "校园动态");
        compose->doneSelectPickerViewControl(*compose->pickerViewControl, 1, std::nullopt);
        EXPECT_EQ(compose->circleIdType, 2);
        EXPECT_EQ(compose->rangeValue(), "班圈动态");
        // The picker belongs to a text field, and giving up first responder puts it away. Without
        // this the parent case that follows could find the teacher's picker still up when it
        // checks that no keyboard is visible.
        compose->pickerViewControl->textField()->resignFirstResponder();
        letTimePass(500);
    }

    signInAs(1);
    open(2, 2);
    EXPECT_EQ(compose->title(), "发表话题");
    EXPECT_EQ(compose->textLimit(), 500);
    EXPECT_FALSE(compose->dynamicBtn) << "a topic has no range row";
    EXPECT_DOUBLE_EQ(compose->contentContainerView->frame().height(), 304);
}

TEST_F(ComposeScreen, TheCounterCountsDisplayLengthAndTurnsRedPastTheLimitAndFacesKeepWithinIt) {
    signInAs(2);
    open(1, 2);
    // Two Latin letters make one unit, and a half unit is rounded up: 100 letters give 50, and the
    // 101st gives 51.
    typeText(std::string(100, 'a'));
    EXPECT_EQ(counterText(), "50/250") << "100 Latin letters count 50";
    typeText("b");
    EXPECT_EQ(counterText(), "51/250");
    EXPECT_FALSE(counterIsRed());

    // Empties the field first, because typing adds to what is there and the next count must come
    // from the new text alone.
    compose->contentTextView->setText("");
    // Each of these characters counts a full unit, so 251 of them are one over. The typed text is
    // still accepted: going past the limit colours the counter and does not cut the input.
    typeText(repeated("字", 251));
    EXPECT_EQ(counterText(), "251/250");
    EXPECT_TRUE(counterIsRed());

    struct FaceCase {
        const char* name;
        std::string text;
        bool appended;
    };
    // The room for a face is measured in characters, not in the display length of the counter.
    // "[微笑]" is 4 characters: 248 + 4 = 252 is over 250 and refused, while 246 + 4 = 250 just
    // fits. By display length 248 letters would be a mere 124.
    for (const auto& c :
         std::vector<FaceCase>{{.name = "248 units", .text = std::string(248, 'x'), .appended = false},
                               {.name = "246 units", .text = std::string(246, 'x'), .appended = true}}) {
        SCOPED_TRACE(c.name);
        compose->contentTextView->setText(c.text);
        compose->addFaceWithText("[微笑]");
        letTimePass(300);
        EXPECT_EQ(compose->contentTextView->text(), c.appended ? c.text + "[微笑]" : c.text);
        if (!c.appended) {
            EXPECT_EQ(alertMessage(), "输入字数不能超过250个字");
            // The alert must be gone before the next case, which works on the same compose screen.
            ASSERT_TRUE(tapAlertButton("确定"));
            letTimePass(300);
        }
    }

    struct DeleteCase {
        std::string before;
        std::string after;
    };
    // A complete face goes as one piece, and so does an emoji although it takes four bytes in
    // UTF-8. A "]" without its "[" is an ordinary last character, and so is the one of "[好]",
    // which is bracketed but not deleted as a face. Empty text stays empty.
    for (const auto& c : std::vector<DeleteCase>{
             {"好[微笑]", "好"}, {"a]", "a"}, {"ab", "a"}, {"", ""}, {"好😀", "好"}, {"[好]", "[好"}}) {
        SCOPED_TRACE(c.before);
        EXPECT_EQ(Compose::deleteFaceText(c.before), c.after);
    }
    compose->contentTextView->setText("春游[可爱]");
    // The same rule applied through the screen: the method takes the text from the view and puts
    // the shortened one back.
    compose->delFace();
    EXPECT_EQ(compose->contentTextView->text(), "春游");
}

TEST_F(ComposeScreen, LeavingAFormThatHoldsAnythingAsksFirst) {
    signInAs(2);
    open(1, 2);
    auto back = compose->navigationItem()->leftBarButtonItem();
    ASSERT_TRUE(back && back->customView());
    ASSERT_TRUE(tap(*back->customView()));
    letTimePass(500);
    EXPECT_EQ(nav->topViewController(), feedList) << "an untouched form leaves at once";

    open(2, 2);
    // One space is enough to make the form count as holding something, although a post of blanks
    // without a picture would be refused at publishing.
    typeText(" ");
    ASSERT_TRUE(tap(*compose->navigationItem()->leftBarButtonItem()->customView()));
    letTimePass(500);
    auto alert = shownTzAlert();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->message, "要放弃编辑此话题吗？");
    ASSERT_EQ(alert->buttons().size(), 2u);
    // Button 1 keeps the form and button 0, tapped further down, gives it up. The order of the two
    // matters to this test because it picks them by position.
    ASSERT_TRUE(tap(*alert->buttons()[1]));
    letTimePass(500);
    EXPECT_EQ(nav->topViewController(), compose) << "\"否\" only closes the question";
    // Going back a second time shows that a declined question is asked again and not remembered.
    ASSERT_TRUE(tap(*compose->navigationItem()->leftBarButtonItem()->customView()));
    letTimePass(500);
    ASSERT_TRUE(shownTzAlert());
    ASSERT_TRUE(tap(*shownTzAlert()->buttons()[0]));
    letTimePass(500);
    EXPECT_EQ(nav->topViewController(), feedList);
}

TEST_F(ComposeScreen, TheChecksBeforePublishingRunInTheirOrderForEachEdition) {
    struct Case {
        const char* name;
        const char* edition;
        int32_t roleType;
        uint64_t type;
        int64_t circleIdType;
        std::string text;
        bool picture;
        // One text serves both outcomes: empty means the case must publish and go back, anything
        // else is the exact message expected.
        std::string refusal;  // "" when it goes out
        // Tells how the refusal is shown: true for an alert that has to be closed with its button,
        // false for an overlay that is merely looked for.
        bool alert = false;
    };
    // The length cases sit on both sides of the limit in display units: 500 letters make 250 and
    // pass, 251 wide characters make 251 and fail. The blank texts differ by edition: with a
    // picture, one lets them out and another still refuses them.
    const std::vector<Case> cases = {
        {.name = "spaces and a picture go out",
         .edition = edition::kTarsel,
         .roleType = 2,
         .type = 1,
         .circleIdType = 2,
         .text = "   ",
         .picture = true,
         .refusal = ""},
        {.name = "spaces without a picture",
         .edition = edition::kTarsel,
         .roleType = 2,
         .type = 1,
         .circleIdType = 2,
         .text = "   ",
         .picture = false,
         .refusal = Compose::kEmptyFormText,
         .alert = true},
        {.name = "500 letters are a post's 250",
         .edition = edition::kTarsel,
         .roleType = 2,
         .type = 1,
         .circleIdType = 1,
         .text = std::string(500, 'q'),
         .picture = false,
         .refusal = ""},
        {.name = "251 characters are too long",
         .edition = edition::kTarsel,
         .roleType = 2,
         .type = 1,
         .circleIdType = 1,
         .text = repeated("字", 251),
         .picture = false,
         .refusal = Compose::kTooLongText},
        {.name = "one edition refuses blanks even with a picture",
         .edition = edition::kKesmar,
         .roleType = 2,
         .type = 1,
         .circleIdType = 2,
         .text = "  ",
         .picture = true,
         .refusal = Compose::kBlankText},
        {.name = "its topic needs a circle",
         .edition = edition::kKesmar,
         .roleType = 2,
         .type = 2,
         .circleIdType = 4,
         .text = "话题",
         .picture = false,
         .refusal = Compose::kNoCircleText},
        {.name = "a teacher's class post needs its classes",
         .edition = edition::kWendaroProvince,
         .roleType = 1,
         .type = 1,
         .circleIdType = 2,
         .text = "班级动态",
         .picture = false,
         .refusal = Compose::kNoClassRangeText},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Time and requests of the preceding case run out before the edition changes, so an answer
        // due to the old case is not handled under the new one.
        letTimePass(3000);
        drainRequests();
        // The edition comes first and its feeds and replies are set up after it. The uploads
        // follow the sign-in, because the path they serve is that of the role signed in.
        runAs(c.edition);
        serveFeeds();
        reply(DataConfig::GET_JXQ_MODULE(), JXQModuleData::kPublishCmd, {{"id", "990001"}});
        signInAs(c.roleType);
        serveUploads();
        // Forgets what the earlier cases and the setup sent, so publishes() counts from zero and
        // "exactly one" or "none" speaks of this case alone.
        backend.clearRequests();
        // Over a plain screen: a feed's requests would outlive the edition of the case.
        open(c.type, c.circleIdType, false);
        compose->contentTextView->setText(c.text);
        if (c.picture) compose->collectionView->setResultPhotos({strawberry()});
        ASSERT_TRUE(tapPublish());
        letTimePass(300);
        if (c.refusal.empty()) {
            // First the request, then the return: the body is read once a publish has arrived, and
            // the screen may go back later than that.
            ASSERT_TRUE(WAIT_FOR(publishes().size() == 1));
            EXPECT_EQ(publishes()[0]["content"], c.text) << "as typed, not trimmed";
            ASSERT_TRUE(WAIT_FOR(nav->topViewController() == feedList)) << "published and gone back";
        } else {
            if (c.alert) {
                EXPECT_EQ(alertMessage(), c.refusal);
                ASSERT_TRUE(tapAlertButton("确定"));
            } else {
                EXPECT_TRUE(overlayShows(c.refusal));
            }
            letTimePass(300);
            // By now 600 milliseconds have passed on the virtual clock since the tap, so a publish
            // sent in spite of the message would show up here.
            EXPECT_TRUE(publishes().empty());
            EXPECT_EQ(compose->contentTextView->text(), c.text) << "the form stays";
        }
        letTimePass(3000);
    }
    runAs(edition::kTarsel);
}

TEST_F(ComposeScreen, AFailedUploadPublishesNothingAndASecondTryPublishesAndTheFeedFetchesTwoSecondsLater) {
    signInAs(1);
    addPosts(1, "s", 3);
    // Of the three pictures the second is refused, which leaves one before it that succeeds and
    // one after it that must not be sent.
    serveUploads(2);
    open(1, 1);
    auto feed = std::dynamic_pointer_cast<CirclesListViewController>(feedList);
    // The feed's first load has to be finished here. A page still under way would disturb the
    // count of pages taken before the publish is answered.
    ASSERT_TRUE(feed && waitForRows(*feed, 3));
    typeText("春游照片[微笑]");
    compose->collectionView->setResultPhotos({strawberry(), strawberry(), strawberry()});
    letTimePass(300);
    ASSERT_EQ(compose->images.size(), 3u);
    ASSERT_TRUE(tapPublish());
    ASSERT_TRUE(WAIT_FOR(overlayShows("上传图片失败")));
    // One accepted and one refused make two; a count of three would mean that the screen went on
    // after the failure.
    EXPECT_EQ(uploads(), 2u) << "the uploads stop at the failed one";
    EXPECT_TRUE(publishes().empty()) << "nothing is published";
    EXPECT_EQ(compose->contentTextView->text(), "春游照片[微笑]");
    EXPECT_EQ(compose->images.size(), 3u);
    EXPECT_EQ(nav->topViewController(), compose);
    // Lets the failure message run out, so the overlays looked for below belong to the second try.
    letTimePass(3000);

    serveUploads();
    bool announced = false;
    // The handler writes to a local variable by reference, so the observer is removed at the end
    // of the test, before that variable is gone.
    platform::NotificationCenter::defaultCenter()->addObserver(
        this, circleNotification::kSubmitNewShare, [&](const platform::Notification&) { announced = true; });
    // Holding back the answer keeps the publish half done, which makes the sending message and the
    // request body checkable before the screen goes back.
    auto held = backend.hold(commandRoute(DataConfig::GET_JXQ_MODULE(), JXQModuleData::kPublishCmd));
    ASSERT_TRUE(tapPublish());
    ASSERT_TRUE(WAIT_FOR(publishes().size() == 1));
    EXPECT_TRUE(overlayShows(Compose::kSendingText));
    const auto body = publishes()[0];
    EXPECT_EQ(body["syncType"], "2");
    EXPECT_EQ(body["circleId"], 1);
    // The request of a post carries the topic field as 0 and, for the school circle, leaves the
    // class field out altogether instead of sending it empty.
    EXPECT_EQ(body["topicCircleIds"], 0);
    EXPECT_FALSE(body.contains("classIds"));
    ASSERT_EQ(body["images"].size(), 3u);
    addPosts(1, "n", 1);
    // Counted while the answer is still held, so a fetch set off by the publish can only come on
    // top of this number. The new post is added beforehand for that fetch to find.
    const size_t pages = pageBodies().size();
    held.release();
    ASSERT_TRUE(WAIT_FOR(announced));
    letTimePass(300);
    EXPECT_TRUE(overlayShows(Compose::kSentText));
    EXPECT_EQ(nav->topViewController(), feedList) << "the screen goes back";
    // Together with the 300 above this makes 1800 milliseconds since the announcement, still under
    // two seconds. The 300 that follow bring it to 2100, and the fetch has to come.
    letTimePass(1500);
    letTimePass(0);
    EXPECT_EQ(pageBodies().size(), pages) << "the feed waits two seconds";
    letTimePass(300);
    ASSERT_TRUE(waitForPages(pages + 1));
    EXPECT_EQ(pageBodies().back()["pullType"], 1);
    platform::NotificationCenter::defaultCenter()->removeObserver(this);
}

TEST_F(ComposeScreen, OneEditionsSyncRowsFollowThePicturesAndTheirFollowUpsRunAfterThePublish) {
    runAs(edition::kKesmar);
    serveFeeds();
    reply(DataConfig::GET_JXQ_MODULE(), JXQModuleData::kPublishCmd, {{"id", "990007"}});
    // The growth tree is a second request to another module, so it needs an answer of its own
    // besides that of the publish.
    reply(DataConfig::GET_BASIC_MODULE(), BasicModuleData::kShareToGrowTreeCmd, {{"msg", "ok"}});
    signInAs(2);
    serveUploads();
    open(1, 2);
    ASSERT_TRUE(compose->synchView);
    // With no picture the class group is the sole row. Setting a picture adds the other two
    // beneath it, which is why the rows are read before and after.
    EXPECT_EQ(compose->synchView->dataSource(), (std::vector<std::string>{Compose::kClassGroupRow}));
    EXPECT_FALSE(compose->dynamicBtn) << "a parent has no range row here";
    compose->collectionView->setResultPhotos({strawberry()});
    letTimePass(300);
    EXPECT_EQ(compose->synchView->dataSource(),
              (std::vector<std::string>{Compose::kClassGroupRow, Compose::kGrowthTreeRow, Compose::kAlbumRow}));
    EXPECT_DOUBLE_EQ(compose->synchView->frame().height(), 3 * 44);

    compose->synchView->layoutIfNeeded();
    // Rows are addressed by position in the list just checked: 0 is the class group, 1 the growth
    // tree and 2 the album, which this test leaves unticked.
    auto rowButton = [&](long row) { return compose->synchView->rowButton(row); };
    ASSERT_TRUE(tap(*rowButton(1)));
    letTimePass(500);
    auto chooser = ui::EventInjector::findAll(
        [](const ui::View& v) { return dynamic_cast<const FavoriteGrowingTreeView*>(&v) != nullptr; });
    ASSERT_FALSE(chooser.empty()) << "ticking the growth tree asks for its category";
    ASSERT_TRUE(tap(*byText("成长历程碑")));
    ASSERT_TRUE(tap(*byText(FavoriteGrowingTreeView::kConfirmTitle)));
    letTimePass(500);
    // The category chosen in the popup is kept on the compose screen until the publish is through;
    // it leaves as the tagId of the follow-up checked below.
    EXPECT_EQ(compose->growingTreeIndex, 2);
    ASSERT_TRUE(tap(*rowButton(0)));
    // Ticks are kept in the order they were made, not by row: the growth tree was ticked first.
    EXPECT_EQ(compose->synchToWhere, (std::vector<int64_t>{1, 0}));

    compose->contentTextView->setText("种绿豆芽");
    ASSERT_TRUE(tapPublish());
    // The follow-up carries the id from the answer to the publish, so once it has arrived the
    // publish has been sent and answered, and reading the first body below is in order.
    ASSERT_TRUE(WAIT_FOR(!bodiesFor(DataConfig::GET_BASIC_MODULE(), BasicModuleData::kShareToGrowTreeCmd).empty()));
    const auto body = publishes().at(0);
    EXPECT_EQ(body["syncType"], "2,3");
    EXPECT_EQ(body["classId"], "41") << "a parent's class";
    const auto tree = bodiesFor(DataConfig::GET_BASIC_MODULE(), BasicModuleData::kShareToGrowTreeCmd).at(0);
    EXPECT_EQ(tree["infoId"], "990007");
    EXPECT_EQ(tree["infoType"], 3);
    EXPECT_EQ(tree["tagId"], 2);
    // The form has to be closed before the edition is put back, so that its last steps still run
    // under the edition they started in.
    ASSERT_TRUE(WAIT_FOR(nav->topViewController() == feedList));
    runAs(edition::kTarsel);
}

TEST_F(ComposeScreen, TheFormWithItsFacePanelOpenIsDrawnLegibly) {
    signInAs(1);
    open(1, 2);
    typeText("今天的手工课作品，大家都很棒！");
    compose->addFaceWithText("[微笑]");
    compose->collectionView->setResultPhotos({strawberry(), solidImage({40, 30}, ui::Color::withRGB255(90, 160, 220))});
    // Puts the keyboard away, so the positions are measured on a form at rest.
    compose->contentTextView->resignFirstResponder();
    letTimePass(500);
    // With pictures the container no longer has its fixed 260: it ends 15 below the picture grid,
    // and the range row moves down with it.
    EXPECT_DOUBLE_EQ(compose->contentContainerView->frame().height(), compose->collectionView->frame().maxY() + 15);
    EXPECT_DOUBLE_EQ(compose->dynamicBtn->frame().y(), compose->contentContainerView->frame().maxY() + 15);
    compose->rightAction();
    letTimePass(800);
    ASSERT_TRUE(compose->isExpand);
    ASSERT_TRUE(compose->faceView);
    // The bar of 44 grows by the face panel of 160 to 204 and keeps its lower edge on the bottom
    // of the screen, so it grows upwards.
    EXPECT_DOUBLE_EQ(compose->toolView->frame().height(), 44 + 160);
    EXPECT_DOUBLE_EQ(compose->toolView->frame().maxY(), compose->screenSize.height) << "the panel under its bar";
    EXPECT_DOUBLE_EQ(compose->toolView->rightBtn()->frame().x(), 0) << "the face button alone, at the left";
    keepScreenshot("circle-compose-faces");
    // The same action opens and closes the panel, so a second call must bring back the bare bar of
    // 44. The screenshot is taken before it.
    compose->rightAction();
    letTimePass(800);
    EXPECT_DOUBLE_EQ(compose->toolView->frame().height(), 44);
}

TEST_F(ComposeScreen, ARecordedClipOfASecondOrMoreIsKeptInSecondsAndAShorterOneIsRefused) {
    signInAs(2);
    open(1, 2);
    AudioRecorder recorder;
    // The finished recording is reported straight to the delegate, with no sound recorded. The
    // data is just the header of an AMR file without a frame, so the length can come only from the
    // seconds passed along.
    compose->clipRecorder()->AudioRecorderRecordFinished(recorder, 0.6, "#!AMR\n");
    letTimePass(300);
    EXPECT_EQ(alertMessage(), "录音时间不能太短");
    ASSERT_TRUE(tapAlertButton("确定"));
    EXPECT_TRUE(compose->audios.empty());

    compose->clipRecorder()->AudioRecorderRecordFinished(recorder, 2.4, "#!AMR\n");
    letTimePass(300);
    ASSERT_EQ(compose->audios.size(), 1u);
    // The clip keeps 2.4 unrounded while the label shows 3: the display rounds up, as rounding to
    // the nearest second would give 2.
    EXPECT_DOUBLE_EQ(compose->audios[0]->duration, 2.4) << "in seconds, as every clip keeps it";
    EXPECT_FALSE(compose->audios[0]->isMp3);
    EXPECT_TRUE(showsText("3\"")) << "shown by the one display rule";

    // The form holds a clip and no text, so this shows that a clip by itself is enough to bring up
    // the question.
    ASSERT_TRUE(tap(*compose->navigationItem()->leftBarButtonItem()->customView()));
    letTimePass(500);
    EXPECT_TRUE(shownTzAlert()) << "a form with a clip asks before it goes";
}
