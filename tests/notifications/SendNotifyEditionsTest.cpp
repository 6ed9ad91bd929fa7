// The editions of the notification form with the bundle name overridden:
// pictures from the camera and the library and one voice clip from the
// microphone, uploaded before the notification ("QuvWendaro"); timed send
// within seven days, the class-circle sync and the SMS header ("QuvKesmar");
// and the multi-send road ("QuvOrvin"), which also sends once.
#include <atomic>

#include "data/AttachmentModels.h"
#include "data/NetworkHelper.h"
#include "images/ImagePickerCells.h"
#include "images/ImagePickerModels.h"
#include "images/ImagePickerScreens.h"
#include "input/RecordView.h"
#include "input/VoiceDisplay.h"
#include "messages/MsgModuleData.h"
#include "notifications/SendNotifyViewController.h"
#include "platform/devices/ImagePickerController.h"
#include "platform/devices/MediaSources.h"
#include "platform/devices/Microphone.h"
#include "platform/devices/PhotoLibrary.h"
#include "platform/foundation/Sandbox.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/Label.h"
#include "tests/input/VoiceSignals.h"
#include "tests/notifications/NotifyScreensFixture.h"
#include "tests/support/ComposerSteps.h"
#include "tests/support/PhotoPicking.h"
#include "tests/support/TestImages.h"
#include "tests/support/Waiting.h"
#include "views/buttons/NbButton.h"
#include "views/input/PlaceholderTextView.h"

using namespace quv;
using namespace quv::test;
using nlohmann::json;
namespace ui = platform::ui;

namespace {

// Runs the notification form in three editions, from attaching and choosing to the JSON body that
// reaches the loopback back end. The edition is set with runAs before the form is made, and the
// replies are set up before the form can ask for them. Helpers carry out the user's steps on the
// shared form, and uploads and notifications are recorded on the same server object, which lets a
// test compare their order. Requests are held or waited for wherever the outcome depends on when a
// reply comes.
class SendNotifyEditions : public NotifyScreenTest {
protected:
    void SetUp() override {
        NotifyScreenTest::SetUp();
        // Puts the photo files into the sandbox folder the photo library reads by default; the
        // picker test later finds them by file name.
        LibraryFixture::write(platform::sandbox::root() / platform::PhotoLibrary::kDefaultFolderName);
        // Camera and microphone are granted before any form exists, so the tests go straight to
        // taking pictures and recording.
        platform::MediaSources::setCameraAuthorization(platform::MediaAuthorization::Authorized);
        platform::Microphone::shared()->setRecordPermission(platform::MediaAuthorization::Authorized);
        platform::Microphone::shared()->setInputSamples(sineSamples(440, 70));
    }
    void TearDown() override {
        // The picture file is static state of the picker class and would otherwise carry over into
        // the next test.
        platform::ImagePickerController::setCameraPictureFile({});
        NotifyScreenTest::TearDown();
    }

    std::shared_ptr<SendNotifyViewController> openForm() {
        form = std::make_shared<SendNotifyViewController>();
        // The receiver is set before the form is shown, so it opens with somebody to send to.
        form->setPersonModelArray({person(6001, "林海")});
        nav = host(form);
        return form;
    }
    void typeText(const std::string& text) {
        // A failed ASSERT in a helper like this one returns from the helper alone. The test goes
        // on, and its later checks may fail as a consequence.
        ASSERT_TRUE(typeInto(input, *form->textView(), text));
        form->textView()->resignFirstResponder();
        letTimePass(300);
    }
    void tapSend() {
        // Fires the button's action directly instead of touching the screen, so nothing lying over
        // the button can get in the way.
        form->sendButton()->sendActionsForControlEvents(ui::TouchUpInside);
        letTimePass(300);
    }
    // Answers the uploads of type 3 in order: "picture" or "clip".
    std::shared_ptr<std::vector<std::string>> serveUploads() {
        // The list and its mutex are shared pointers copied into the handler, because the handler
        // goes on answering after this function has returned. The test reads the same list through
        // the returned pointer.
        auto arrived = std::make_shared<std::vector<std::string>>();
        auto mutex = std::make_shared<std::mutex>();
        std::string path = NetworkHelper::uploadImageUrlForType(AnnouncementModuleData::kUploadType);
        // Routes are registered by path, so the base address is cut off the front of the full URL.
        path = path.substr(DataConfig::GET_BASE_URL().size());
        auto answer = [arrived, mutex, server = server](const RecordedRequest& request) {
            std::lock_guard<std::mutex> lock(*mutex);
            // Finding "audio/" at position 0 is a starts-with test on the first part's content
            // type. A request without parts counts as a picture.
            const bool clip = !request.parts.empty() && request.parts.front().contentType.rfind("audio/", 0) == 0;
            arrived->push_back(clip ? "clip" : "picture");
            // Uploads are filed under command 0 together with the number of notifications received
            // so far. A value above 0 would mean that the notification had overtaken an upload.
            server->record(0, json{{"upload", arrived->back()}, {"sends", server->bodies[Notices::kSendCmd].size()}});
            // Pictures and clips share one running number, taken after the new entry is added.
            // Three pictures and then a clip give p1, p2, p3 and v4.
            const std::string n = std::to_string(arrived->size());
            json body = clip ? json{{"state", 1}, {"url", "http://127.0.0.1:1/v" + n + ".amr"}}
                             : json{{"state", 1},
                                    {"thumb", "http://127.0.0.1:1/t" + n},
                                    {"original", "http://127.0.0.1:1/p" + n}};
            return Reply{.contentType = "text/plain", .body = body.dump()};
        };
        std::string clips = NetworkHelper::uploadAudioUrlForType(AnnouncementModuleData::kUploadType);
        clips = clips.substr(DataConfig::GET_BASE_URL().size());
        backend.onRequest(path, answer);
        backend.onRequest(clips, answer);
        return arrived;
    }
    void takePicture() {
        // The full name is needed because the member function hides the helper of the same name; a
        // plain takePicture would look no further than this class.
        ASSERT_TRUE(quv::test::takePicture(input, *form->sendToolView()->leftBtn(), *form, nav.get(), {120, 90}));
        WAIT_FOR(nothingUnderWay());
    }
    // Picks the photos by the end of their URL and checks how many the picker still allows. That
    // limit is three less the pictures already attached: 2 after the first, 1 after the second.
    void pickFromLibrary(const std::vector<const char*>& files, int64_t expectedLimit) {
        ASSERT_TRUE(tap(*form->sendToolView()->leftBtn()));
        letTimePass(500);
        ASSERT_TRUE(tap(*byText("相册")));
        std::shared_ptr<NbImagePickerViewController> picker = waitForPhotoGrid();
        ASSERT_TRUE(picker);
        std::shared_ptr<SelectImagesViewController> grid = photoGridOf(picker);
        letTimePass(400);
        EXPECT_EQ(picker->maxCountOfSelected(), expectedLimit);
        const auto& photos = grid->groupModel()->assetArray;
        for (const char* file : files) {
            long item = -1;
            for (size_t i = 0; i < photos.size(); ++i) {
                const std::string& url = photos[i]->asset->url();
                // The length is compared first, because the subtraction is unsigned and would wrap
                // round for a URL shorter than the file name.
                if (url.size() >= std::strlen(file) &&
                    url.compare(url.size() - std::strlen(file), std::strlen(file), file) == 0)
                    item = static_cast<long>(i);
            }
            ASSERT_GE(item, 0) << file;
            // The grid has a tile to tap only for items in view, so it is laid out and scrolled to
            // the photo before the tile is asked for.
            grid->collectionView()->layoutIfNeeded();
            grid->collectionView()->scrollToItemAtIndexPath(ui::IndexPath::forItem(item, 0), 0, false);
            auto tile = photoTile(*grid, item);
            ASSERT_TRUE(tile);
            ASSERT_TRUE(tap(*tile->selectedButton));
            letTimePass(600);
        }
        ASSERT_TRUE(tap(*picker->okBtn()));
        WAIT_FOR(nothingUnderWay());
    }
    // Holds the hold-to-talk button for that long (virtual time).
    void holdToTalk(platform::Duration hold) {
        ASSERT_TRUE(quv::test::holdToTalk(input, *form->sendToolView()->voiceBtn(), hold));
        WAIT_FOR(nothingUnderWay());
    }

    std::shared_ptr<SendNotifyViewController> form;
};

// Three pictures and one clip are the most this form takes, and the test runs into both limits
// before it sends. One picture comes from the camera and two from the library, in separate visits
// so that the shrinking limit can be seen.
TEST_F(SendNotifyEditions, TheWendaroFormUploadsItsPicturesAndClipBeforeTheNotification) {
    runAs(edition::kWendaro);
    serve();
    auto arrived = serveUploads();
    openForm();
    ASSERT_TRUE(form->sendToolView());
    EXPECT_TRUE(form->sendToolView()->rightBtn()->isHidden());
    takePicture();
    ASSERT_EQ(form->imagesArray().size(), 1u);
    pickFromLibrary({"IMG_0005.png"}, 2);
    // The picture joins the form some time after the picker is confirmed, and the next visit's
    // limit depends on it, so the count is awaited first.
    ASSERT_TRUE(WAIT_FOR(form->imagesArray().size() == 2));
    pickFromLibrary({"IMG_0003.jpg"}, 1);
    ASSERT_TRUE(WAIT_FOR(form->imagesArray().size() == 3));
    WAIT_FOR(nothingUnderWay());
    EXPECT_FALSE(form->photoGridVeiw()->isHidden());
    ASSERT_TRUE(tap(*form->sendToolView()->leftBtn()));
    letTimePass(300);
    EXPECT_TRUE(prompted(SendNotifyViewController::kThreePicturesText));
    EXPECT_FALSE(showsText("相册")) << "no sheet with three attached";
    clearPrompts();

    // No seconds means that the hold leaves no clip. The short hold comes first, while the form
    // has no clip yet, so an empty list proves that it was dropped. The hold of 70 seconds is cut
    // to 60.
    struct Clip {
        const char* name;
        int holdMillis;
        std::optional<double> seconds;
    } clips[] = {{"0.8 seconds", 800, std::nullopt}, {"seventy seconds", 70000, 60.0}};
    for (const auto& c : clips) {
        SCOPED_TRACE(c.name);
        holdToTalk(platform::Duration(c.holdMillis));
        EXPECT_TRUE(form->recordView()->isHidden());
        if (!c.seconds) {
            ASSERT_FALSE(ui::AlertView::visibleAlerts().empty());
            EXPECT_TRUE(showsText("录音时间不能太短"));
            answerAlert("确定");
            EXPECT_TRUE(form->audios().empty());
            continue;
        }
        ASSERT_EQ(form->audios().size(), 1u);
        EXPECT_EQ(form->audios()[0]->duration, *c.seconds) << "seconds, as every clip of the client";
        EXPECT_TRUE(showsText(voiceDisplaySeconds(*c.seconds)));
    }
    // One and a half seconds gets past the length check, so what stops this recording is the clip
    // already attached.
    holdToTalk(platform::Duration(1500));
    EXPECT_EQ(answerTzAlert("知道了"), SendNotifyViewController::kOneClipText);
    EXPECT_EQ(form->audios().size(), 1u);
    keepScreenshot("notification-form-wendaro");

    typeText("春游照片和集合提醒");
    tapSend();
    ASSERT_TRUE(waitFor(Notices::kSendCmd, 1))
        << ::testing::PrintToString(promptTexts()) << " " << ::testing::PrintToString(*arrived);
    EXPECT_EQ(*arrived, (std::vector<std::string>{"picture", "picture", "picture", "clip"}));
    // Every recorded upload must have seen 0 notifications, since the notification carries the
    // addresses the uploads return.
    for (const auto& upload : server->bodiesOf(0)) EXPECT_EQ(upload["sends"], 0) << "every upload before 100104";
    const json body = server->bodiesOf(Notices::kSendCmd).front();
    ASSERT_EQ(body["images"].size(), 3u);
    EXPECT_EQ(body["images"][0]["original"], "http://127.0.0.1:1/p1");
    ASSERT_EQ(body["audios"].size(), 1u);
    // The clip was the fourth upload, hence v4.
    EXPECT_EQ(body["audios"][0]["url"], "http://127.0.0.1:1/v4.amr");
    EXPECT_EQ(body["sendToSelf"], 1);
}

// The options are rows whose positions shift when classes are chosen, so the test checks the row
// list before it taps by index. The ticks are then followed through the form's fields into the
// body.
TEST_F(SendNotifyEditions, KesmarSendsAtAChosenTimeWithinSevenDaysAndSyncsClasses) {
    runAs(edition::kKesmar);
    serve();
    signInAs(kTeacherId, 1, "王晓岚", "mm");
    openForm();
    // The text first: the time chosen afterwards still goes out.
    typeText("周五春游");
    // Four Chinese characters count as 4, though they take 12 bytes in UTF-8.
    EXPECT_EQ(form->textcountlbl()->text(), "4/500");
    EXPECT_EQ(form->synView()->dataSource(), (std::vector<std::string>{SendNotifyViewController::kTimedSendRow,
                                                                       SendNotifyViewController::kNoHeaderRow}));
    form->synView()->layoutIfNeeded();
    ASSERT_TRUE(tap(*form->synView()->rowButton(0)));
    letTimePass(500);
    auto panel = form->datePickerView();
    ASSERT_TRUE(panel && panel->superview());
    const platform::Date now = platform::Date::now();
    ASSERT_TRUE(panel->minDate() && panel->maxDate());
    // The span between the two limits is compared, not the limits themselves, because the clock
    // may have moved on since the panel opened. Seven days are 604,800,000 milliseconds.
    EXPECT_EQ(panel->maxDate()->millisSince1970() - panel->minDate()->millisSince1970(), 7 * 86'400'000LL);
    // Two days ahead lies well inside the range, so the picker has no reason to move the date to
    // one of its limits.
    const platform::Date chosen = NSDateCategory::dateByAddingDays(now, 2);
    panel->datePicker()->setDate(chosen);
    panel->doneToolbarButtonIsClicked();
    letTimePass(500);
    EXPECT_TRUE(form->timerSend);
    ASSERT_TRUE(form->timeLabel());
    EXPECT_FALSE(form->timeLabel()->isHidden());
    EXPECT_EQ(form->timeLabel()->text(), NSDateCategory::toString(chosen, "yyyy-MM-dd HH:mm"));

    // Whole classes add the class-circle row; both options go out.
    form->doneSelectedClassesWithAddressBooks({{"41", group("41", "三年级一班", {}, 5)}}, false);
    // The class-circle row goes in between the two others and moves the no-header row from index 1
    // to 2. The taps below use the new positions.
    EXPECT_EQ(form->synView()->dataSource(), (std::vector<std::string>{SendNotifyViewController::kTimedSendRow,
                                                                       SendNotifyViewController::kClassCircleRow,
                                                                       SendNotifyViewController::kNoHeaderRow}));
    EXPECT_TRUE(form->synView()->isTicked(0)) << "the chosen time stays ticked";
    form->synView()->layoutIfNeeded();
    ASSERT_TRUE(tap(*form->synView()->rowButton(1)));
    ASSERT_TRUE(tap(*form->synView()->rowButton(2)));
    EXPECT_EQ(form->notificationSyncType, 1u);
    EXPECT_TRUE(form->cancelContentHead);
    tapSend();
    ASSERT_TRUE(waitFor(Notices::kSendCmd, 1)) << ::testing::PrintToString(promptTexts());
    const json body = server->bodiesOf(Notices::kSendCmd).front();
    // The label shows the time to the minute, but the body carries the chosen moment in full
    // milliseconds.
    EXPECT_EQ(body["dt"], chosen.millisSince1970());
    EXPECT_EQ(body["syncType"], 1);
    EXPECT_EQ(body["withoutSchoolSign"], 1);
    EXPECT_EQ(body["sendType"], 1);
    EXPECT_EQ(body["sign"], "无落款") << "the row's own text goes out unless another is chosen";
}

// This edition sends through the message module's multi-send command, not the notice command. The
// reply is held back so that a second attempt can be made while the first is still under way.
TEST_F(SendNotifyEditions, OrvinSendsAGroupMessageOnceAndLeaves) {
    runAs(edition::kOrvin);
    reply(module(), Notices::kSignsCmd, {{"signs", json::array({"三年级一班班主任"})}});
    const Route multiSend = commandRoute(DataConfig::GET_MSG_MODULE(), MsgModuleData::kMultiSendCommand);
    reply(DataConfig::GET_MSG_MODULE(), MsgModuleData::kMultiSendCommand);
    // A screen is placed below the form, so that leaving after the send can be seen as this screen
    // coming back on top. That is why openForm, which hosts the form alone, is not used here.
    auto centre = std::make_shared<NotifyStandInScreen>();
    nav = host(centre);
    form = std::make_shared<SendNotifyViewController>();
    nav->pushViewController(form, false);
    // The server's signatures replace the row once they have come.
    ASSERT_TRUE(WAIT_FOR(form->inscriberView()->dataSource.size() == 2));
    EXPECT_EQ(form->inscriberView()->dataSource, (std::vector<std::string>{"三年级一班班主任", "无签名"}));
    EXPECT_EQ(form->tableView()->numberOfRowsInSection(0), 1) << "no type row";
    form->selectPersons({person(6001, "林海"), person(6002, "周楠")});
    // Choosing people, not whole classes, leaves a single option row, so index 0 below is the one
    // for sending to oneself.
    EXPECT_EQ(form->synView()->dataSource(), (std::vector<std::string>{SendNotifyViewController::kSendToSelfRow}));
    EXPECT_FALSE(form->isSendMySelf) << "nothing remembered yet";
    form->synView()->layoutIfNeeded();
    ASSERT_TRUE(tap(*form->synView()->rowButton(0)));
    EXPECT_TRUE(form->isSendMySelf);
    typeText("明天停课一天");

    // The hold has to be in place before the tap, or the reply could arrive and close the form
    // before the second attempt.
    auto held = backend.hold(multiSend);
    tapSend();
    ASSERT_TRUE(WAIT_FOR(backend.requestsFor(multiSend).size() == 1));
    EXPECT_FALSE(form->sendButton()->isEnabled());
    // Calls the method itself, past the disabled button, so the form's own guard against a second
    // send is tested as well.
    form->sendNotitfy();
    held.release();
    ASSERT_TRUE(WAIT_FOR(top() == centre.get()));
    WAIT_FOR(nothingUnderWay());
    // Counted after all work has ended, so a second request that came late would be seen too.
    EXPECT_EQ(backend.requestsFor(multiSend).size(), 1u) << "sent once";
    EXPECT_TRUE(backend.requestsFor(commandRoute(module(), Notices::kSendCmd)).empty());
    const json body = *backend.requestsFor(multiSend).front().json;
    EXPECT_EQ(body["content"], "明天停课一天");
    // The first signature from the server goes out although no row was tapped.
    EXPECT_EQ(body["sign"], "三年级一班班主任");
    EXPECT_EQ(body["sendType"], 4);
    EXPECT_EQ(body["messageType"], 4);
    // The multi-send body names this option sendMyself, while the notice command of the first test
    // calls it sendToSelf.
    EXPECT_EQ(body["sendMyself"], 1);
}

}  // namespace
