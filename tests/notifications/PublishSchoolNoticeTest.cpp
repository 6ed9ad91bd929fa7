// The school-notice form through the event layer against the loopback back
// end: its checks in order with their prompts; the title and text limits by
// display length, cut at whole characters (an emoji or a composed letter at
// the boundary); the classes from the class picker (a stand-in that hands
// back classes) with the receiver line and the digits-only ids of this
// edition, the same on every attempt; pictures from the camera (upright,
// re-encoded) and the photo library (in the order picked, never beyond
// three); the exact publish body after a refused publish and a failed
// upload; and the way back to the list, which shows the new notice, or to
// the screen that opened the form, with the PIN asked first when the lock
// is on.
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "contacts/ContactModels.h"
#include "data/NetworkHelper.h"
#include "helpers/BaseHelperAppLock.h"
#include "images/DataManager.h"
#include "images/ImagePickerCells.h"
#include "images/ImagePickerScreens.h"
#include "images/NbImagePickerViewController.h"
#include "images/UIImageAsset.h"
#include "messages/SelectClassesViewControllerDelegate.h"
#include "notifications/PublishSchoolNoticeViewController.h"
#include "platform/devices/ImagePickerController.h"
#include "platform/devices/MediaSources.h"
#include "platform/devices/PhotoLibrary.h"
#include "platform/foundation/Text.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Application.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/Label.h"
#include "platform/ui/PinViewController.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TextField.h"
#include "shell/RouteHelper.h"
#include "shell/base/ScreenClass.h"
#include "tests/notifications/SchoolNoticeFixture.h"
#include "tests/support/CaseRecord.h"
#include "tests/support/ComposerSteps.h"
#include "tests/support/PhotoPicking.h"
#include "tests/support/ReplacedFactories.h"
#include "tests/support/Waiting.h"
#include "views/buttons/NbButton.h"
#include "views/input/PlaceholderTextView.h"

using namespace quv;
using namespace quv::test;
using nlohmann::json;
using Form = PublishSchoolNoticeViewController;

namespace {

using Notices = AnnouncementModuleData;

// The class picker's stand-in: keeps the route's values and stands on the stack as the picker does.
struct PickerOpening {
    std::weak_ptr<SelectClassesViewControllerDelegate> delegate;
    RouteParameters parameters;
};
std::vector<PickerOpening>& pickerOpenings() {
    static CaseRecord<std::vector<PickerOpening>> list;
    return *list;
}

class PickerStandIn : public BaseRoute {
public:
    void navigationToViewControllerAction() override {
        pickerOpenings().push_back({SelectClassesViewControllerDelegate::from(parameters["delegate"]), parameters});
        auto standIn = std::make_shared<BaseViewController>();
        standIn->setTitle("选择班级");
        pushTarget(standIn);
    }
};

std::shared_ptr<GroupInfo> classOf(const std::string& id, const std::string& name) {
    auto group = std::make_shared<GroupInfo>();
    group->groupId = id;
    group->name = name;
    return group;
}

std::string repeated(const std::string& piece, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += piece;
    return out;
}

// The keys a request carries of its own, besides the common parameters.
json ownKeysOf(json body) {
    for (const char* common :
         {"cmd", "platform", "appName", "machineCode", "apiVersion", "channel", "token", "session", "userId",
          "accountId", "joinId", "userType", "area", "areaAbb", "schoolId", "classId", "gradebank", "level"})
        body.erase(common);
    return body;
}

}  // namespace

class PublishSchoolNotice : public SchoolNoticeListTest {
protected:
    void SetUp() override {
        SchoolNoticeListTest::SetUp();
        pickerOpenings().clear();
        picker_.replace("RouterForSelectClassesViewController", [] { return std::make_shared<PickerStandIn>(); });
        serveUploads();
        // A published notice joins the server's list.
        backend.onRequest(commandRoute(DataConfig::GET_ANNOUNCEMENT_MODULE(), Notices::kPublishNoticeCmd),
                          [server = server, refuse = refusePublish](const RecordedRequest& request) {
                              if (*refuse) {
                                  return Reply{.body = envelope(2, "发布失败", Notices::kPublishNoticeCmd).dump()};
                              }
                              const json body = request.json ? *request.json : json::object();
                              json notice = noticeJson(900, "",
                                                       {{"title", body.value("title", "")},
                                                        {"content", body.value("content", "")},
                                                        {"images", body.value("images", json::array())}});
                              notice["dt"] = platform::Clock::nowMillis();
                              std::lock_guard<std::mutex> lock(server->mutex);
                              server->notices.insert(server->notices.begin(), notice);
                              return Reply{.body = envelope(1, "ok", Notices::kPublishNoticeCmd).dump()};
                          });
        platform::ImagePickerController::setCameraPictureFile({});
    }
    void TearDown() override {
        SchoolNoticeListTest::TearDown();
        picker_.restore();
    }

    // The pictures of type 3 ("other"), numbered in arrival order; the one to refuse.
    void serveUploads() {
        std::string path = NetworkHelper::uploadImageUrlForType(Notices::kUploadType);
        path = path.substr(DataConfig::GET_BASE_URL().size());
        uploadPath = path;
        backend.onRequest(path, [uploads = uploads, url = backend.baseUrl()](const RecordedRequest&) {
            std::lock_guard<std::mutex> lock(uploads->mutex);
            const int number = ++uploads->count;
            json body = number == uploads->refuse ? json{{"state", 0}, {"msg", "refused"}}
                                                  : json{{"state", 1},
                                                         {"thumb", url + "/pic/" + std::to_string(number) + "-s.jpg"},
                                                         {"original", url + "/pic/" + std::to_string(number) + ".jpg"}};
            return Reply{.contentType = "text/plain", .body = body.dump()};
        });
    }

    // The form on its own stack, or pushed over the given screen.
    std::shared_ptr<Form> openForm(const std::shared_ptr<platform::ui::ViewController>& below = nullptr) {
        form = std::make_shared<Form>();
        if (below) {
            nav = host(below);
            nav->pushViewController(form, false);
            letTimePass();
        } else {
            nav = host(form);
        }
        return form;
    }
    // Chooses the classes in the picker as the person does: the picker hands them over and goes back.
    void chooseClasses(const std::vector<std::shared_ptr<GroupInfo>>& classes) {
        ASSERT_TRUE(tap(*form->addBtn));
        letTimePass();
        ASSERT_FALSE(pickerOpenings().empty());
        SelectClassesViewControllerDelegate::ClassMap chosen;
        for (const auto& group : classes) chosen[group->groupId] = group;
        auto delegate = pickerOpenings().back().delegate.lock();
        ASSERT_TRUE(delegate);
        delegate->doneSelectedClassesWithAddressBooks(chosen, false);
        nav->popViewController(false);
        letTimePass();
    }
    void typeTitle(const std::string& text) {
        ASSERT_TRUE(tap(*form->noticeTitleField));
        ASSERT_TRUE(input.type(text));
        letTimePass(300);
    }
    void typeText(const std::string& text) {
        ASSERT_TRUE(typeInto(input, *form->noticeContentTextView, text));
        letTimePass(300);
    }
    void publish() {
        ASSERT_TRUE(tap(*form->publishButton));
        letTimePass(300);
    }
    std::vector<json> published() {
        std::vector<json> bodies;
        for (const auto& request :
             backend.requestsFor(commandRoute(DataConfig::GET_ANNOUNCEMENT_MODULE(), Notices::kPublishNoticeCmd)))
            bodies.push_back(request.json ? *request.json : json());
        return bodies;
    }
    // The alert now shown as "title|message", closed with its first button; "" when none.
    std::string closeAlert() {
        auto alerts = platform::ui::AlertView::visibleAlerts();
        if (alerts.empty()) return "";
        auto alert = alerts.back();
        std::string text = alert->title().value_or("") + "|" + alert->message().value_or("");
        alert->dismissWithClickedButtonIndex(0, false);
        letTimePass(300);
        return text;
    }
    // Taps a button of the action sheet now shown.
    void tapSheet(const std::string& title) {
        auto button = byText(title);
        ASSERT_TRUE(button) << title;
        ASSERT_TRUE(tap(*button));
        letTimePass();
    }
    bool waitForQuiet() {
        const bool quiet = waitFor("no loading prompt over the form", [&] {
            for (const auto& overlay : platform::ui::ProgressOverlay::allForView(*form->view())) {
                if (overlay && overlay->superview() && !overlay->isHidden() && overlay->alpha() > 0.01) return false;
            }
            return true;
        });
        WAIT_FOR(nothingUnderWay());
        return quiet;
    }

    struct Uploads {
        std::mutex mutex;
        int count = 0;
        int refuse = 0;
    };
    std::shared_ptr<Uploads> uploads = std::make_shared<Uploads>();
    std::shared_ptr<bool> refusePublish = std::make_shared<bool>(false);
    std::string uploadPath;
    ReplacedFactories<RouteRegistry> picker_;
    std::shared_ptr<Form> form;
};

TEST_F(PublishSchoolNotice, TheChecksComeInOrderAndStopThePublish) {
    struct Case {
        const char* name;
        std::optional<std::string> gids, title, content;
        std::optional<std::string> prompt;
    };
    const std::vector<Case> cases = {
        {"nothing", std::nullopt, std::nullopt, std::nullopt, Form::kNoClassesText},
        {"no classes", "", "运动会", "报名", Form::kNoClassesText},
        {"a title of spaces", "12", "   ", "报名", Form::kNoTitleText},
        {"a text of line breaks", "12", "运动会", "\n \n", Form::kNoContentText},
        {"complete", "12,3", " 运动会 ", "报名", std::nullopt},
    };
    for (const auto& c : cases) {
        ReqPublicAnnouncement request;
        request.gids = c.gids;
        request.title = c.title;
        request.content = c.content;
        EXPECT_EQ(Form::problemOf(request), c.prompt) << c.name;
    }

    // On the form: an empty one shows only the first prompt; with classes, a title of spaces the second.
    openForm();
    EXPECT_EQ(form->title(), "发布公告");
    EXPECT_EQ(form->noticeTitleCountLabel->text(), "0/25");
    EXPECT_EQ(form->noticeContentCountLabel->text(), "0/250");
    publish();
    EXPECT_EQ(promptTexts(), std::vector<std::string>{Form::kNoClassesText});
    letTimePass(3000);
    chooseClasses({classOf("41", "三年级一班")});
    typeTitle("   ");
    typeText("请带水彩笔。");
    publish();
    EXPECT_EQ(promptTexts(), std::vector<std::string>{Form::kNoTitleText});
    EXPECT_TRUE(published().empty());
}

TEST_F(PublishSchoolNotice, TitleAndTextAreCutToTheirLimitsAtWholeCharacters) {
    const std::string cjk24 = repeated("春", 24);
    struct CutCase {
        std::string text;
        int64_t limit;
        std::string cut;
    };
    const std::vector<CutCase> cuts = {
        {repeated("春", 25), 25, repeated("春", 25)},
        {repeated("春", 26), 25, repeated("春", 25)},
        {repeated("a", 51), 25, repeated("a", 50)},
        {cjk24 + "😀", 25, cjk24},  // a surrogate pair over the limit stays out whole
        {cjk24 + "a😀", 25, cjk24 + "a"},
        {cjk24 + "e\xCC\x81", 25, cjk24},                         // e with a combining accent: 1.5 over 24
        {repeated("a", 48) + "👍🏽", 25, repeated("a", 48)},  // an emoji with its skin tone
        {"", 25, ""},
    };
    for (const auto& c : cuts) {
        const std::string cut = Form::cutToDisplayLength(c.text, c.limit);
        EXPECT_EQ(cut, c.cut) << c.text;
        EXPECT_TRUE(platform::text::isValidUtf8(cut));
    }

    openForm();
    // 25 Chinese characters are taken; a 26th is cut off.
    typeTitle(repeated("春", 25));
    EXPECT_EQ(form->noticeTitleField->text(), repeated("春", 25));
    EXPECT_EQ(form->noticeTitleCountLabel->text(), "25/25");
    ASSERT_TRUE(input.type("季"));
    letTimePass(300);
    EXPECT_EQ(form->noticeTitleField->text(), repeated("春", 25));
    EXPECT_EQ(form->noticeTitleCountLabel->text(), "25/25");
    // 50 Latin letters measure 25; an emoji at the boundary goes whole.
    form->noticeTitleField->setText("");
    ASSERT_TRUE(input.type(repeated("a", 50)));
    letTimePass(300);
    EXPECT_EQ(form->noticeTitleCountLabel->text(), "25/25");
    form->noticeTitleField->setText("");
    ASSERT_TRUE(input.type(cjk24 + "😀"));
    letTimePass(300);
    EXPECT_EQ(form->noticeTitleField->text(), cjk24);
    EXPECT_EQ(form->noticeTitleCountLabel->text(), "24/25");
    EXPECT_EQ(closeAlert(), "") << "the title is cut without an alert";
    // A line break is refused.
    ASSERT_TRUE(input.pressReturn());
    EXPECT_EQ(form->noticeTitleField->text(), cjk24);

    // The text: 250 are taken; more shows the alert and is cut, the emoji whole.
    typeText(repeated("夏", 250));
    EXPECT_EQ(form->noticeContentCountLabel->text(), "250/250");
    EXPECT_EQ(closeAlert(), "");
    ASSERT_TRUE(input.type("秋"));
    letTimePass(300);
    EXPECT_EQ(closeAlert(), "提醒|输入字数不能超过250个汉字");
    EXPECT_EQ(form->noticeContentTextView->text(), repeated("夏", 250));
    EXPECT_EQ(form->noticeContentCountLabel->text(), "250/250");
    form->noticeContentTextView->setText(repeated("夏", 249));
    ASSERT_TRUE(input.type("👍🏽"));
    letTimePass(300);
    EXPECT_EQ(closeAlert(), "提醒|输入字数不能超过250个汉字");
    EXPECT_EQ(form->noticeContentTextView->text(), repeated("夏", 249));
    EXPECT_EQ(form->noticeContentCountLabel->text(), "249/250");

    // While the text is edited the input bar rises 250 points and the rows move up; ending brings them back.
    const double barY = form->screenSize.height - 44;
    EXPECT_DOUBLE_EQ(form->sendToolView->frame().minY(), barY - 250);
    EXPECT_DOUBLE_EQ(form->noticeScrollView->frame().minY(), -45);
    form->tapAction();
    letTimePass();
    EXPECT_DOUBLE_EQ(form->sendToolView->frame().minY(), barY);
    EXPECT_DOUBLE_EQ(form->noticeScrollView->frame().minY(), 0);
}

TEST_F(PublishSchoolNotice, ClassesComeFromThePickerAndTheirDigitsAreSentTheSameOnEveryAttempt) {
    openForm();
    chooseClasses({classOf("c12", "三年级一班")});
    EXPECT_EQ(form->inputReceiverTextField->text(), "三年级一班");
    ASSERT_EQ(pickerOpenings().size(), 1u);
    EXPECT_EQ(route::number(pickerOpenings()[0].parameters, "selectedClassesType"), 1);
    EXPECT_FALSE(pickerOpenings()[0].parameters.count("selectedIdsDic")) << "nothing chosen before";

    std::vector<std::shared_ptr<GroupInfo>> five;
    for (int i = 1; i <= 5; ++i) five.push_back(classOf("g" + std::to_string(i), std::to_string(i) + "班"));
    chooseClasses(five);
    EXPECT_EQ(form->inputReceiverTextField->text(), "1班、2班...等5班级");
    const auto* ticked =
        route::valueOf<SelectClassesViewControllerDelegate::ClassMap>(pickerOpenings()[1].parameters, "selectedIdsDic");
    ASSERT_TRUE(ticked) << "the earlier choice goes in ticked";
    EXPECT_EQ(ticked->size(), 1u);
    EXPECT_TRUE(ticked->count("c12"));

    chooseClasses({classOf("c12", "三年级一班"), classOf("c3", "三年级二班")});
    EXPECT_EQ(form->inputReceiverTextField->text(), "三年级一班、三年级二班...等2班级");
    EXPECT_EQ(form->classesId, "12,3,");
    typeTitle("春季运动会");
    typeText("请在周五前报名。");

    // A refused publish, then a failed upload, then the publish: the same ids every time.
    *refusePublish = true;
    publish();
    ASSERT_TRUE(waitForQuiet());
    ASSERT_EQ(published().size(), 1u);
    EXPECT_TRUE(prompted("发布失败"));
    EXPECT_TRUE(form->publishButton->isEnabled());
    letTimePass(3000);  // the failure prompt goes
    const json first = ownKeysOf(published()[0]);
    EXPECT_EQ(
        first,
        (json{{"gids", "12,3"}, {"title", "春季运动会"}, {"content", "请在周五前报名。"}, {"images", json::array()}}));

    *refusePublish = false;
    uploads->refuse = 1;
    form->imagesArray.push_back(solidImage({30, 20}, platform::ui::Color::withRGB255(40, 120, 200)));
    publish();
    ASSERT_TRUE(waitForQuiet());
    EXPECT_TRUE(prompted("上存图片失败"));
    EXPECT_EQ(published().size(), 1u) << "nothing sent after a failed upload";
    EXPECT_TRUE(form->publishButton->isEnabled());
    EXPECT_EQ(form->noticeTitleField->text(), "春季运动会") << "the form keeps what was typed";
    letTimePass(3000);

    publish();
    ASSERT_TRUE(WAIT_FOR(published().size() == 2));
    const json last = ownKeysOf(published()[1]);
    const std::string base = backend.baseUrl();
    EXPECT_EQ(last, (json{{"gids", "12,3"},
                          {"title", "春季运动会"},
                          {"content", "请在周五前报名。"},
                          {"images", {{{"thumb", base + "/pic/2-s.jpg"}, {"original", base + "/pic/2.jpg"}}}}}));
    EXPECT_EQ(published()[1]["cmd"], Notices::kPublishNoticeCmd);
}

TEST_F(PublishSchoolNotice, PicturesComeUprightFromTheCameraAndInOrderFromTheLibraryUpToThree) {
    LibraryFixture::write(platform::sandbox::root() / platform::PhotoLibrary::kDefaultFolderName);
    const auto photo = platform::sandbox::tmp() / "turned.jpg";
    ASSERT_TRUE(platform::sandbox::writeFileAtomically(photo, jpegWithExif(halvesImage({40, 20})->jpegData(0.95), 6)));
    openForm();

    // Camera refused: the way to the settings.
    platform::MediaSources::setCameraAuthorization(platform::MediaAuthorization::Denied);
    form->choosePicture();
    letTimePass();
    tapSheet("相机");
    auto alerts = platform::ui::AlertView::visibleAlerts();
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0]->message(), "请在设备的\"设置-隐私-相机\"中允许访问相机");
    ASSERT_TRUE(tap(*alerts[0]->buttonAtIndex(1)));
    letTimePass();
    EXPECT_EQ(platform::ui::Application::shared()->openedURLs().back(), "prefs:root=CAMERA");
    // No front camera.
    platform::MediaSources::setCameraAuthorization(platform::MediaAuthorization::Authorized);
    platform::MediaSources::setCameraDeviceAvailable(platform::CameraDevice::Front, false);
    form->choosePicture();
    letTimePass();
    tapSheet("相机");
    EXPECT_EQ(closeAlert(), "警告|摄像头不可用");
    EXPECT_TRUE(form->imagesArray.empty());

    // A photo taken turned: attached upright.
    platform::MediaSources::setCameraDeviceAvailable(platform::CameraDevice::Front, true);
    platform::ImagePickerController::setCameraPictureFile(photo);
    ASSERT_TRUE(tap(*form->sendToolView->leftBtn()));
    letTimePass();
    tapSheet("相机");
    auto camera = std::dynamic_pointer_cast<platform::ImagePickerController>(nav->presentedViewController());
    ASSERT_TRUE(camera);
    camera->takePicture();
    letTimePass();
    EXPECT_FALSE(nav->presentedViewController());
    ASSERT_EQ(form->imagesArray.size(), 1u);
    EXPECT_EQ(form->imagesArray[0]->orientation(), platform::ui::ImageOrientation::Up);
    EXPECT_EQ(form->imagesArray[0]->size(), (platform::ui::Size{20, 40}));
    EXPECT_EQ(form->photosGridView->photosArray().size(), 1u);

    // The library: two picked of at most two, attached in the order picked.
    form->choosePicture();
    letTimePass();
    tapSheet("相册");
    std::shared_ptr<NbImagePickerViewController> picker = waitForPhotoGrid();
    ASSERT_TRUE(picker);
    letTimePass(400);
    EXPECT_EQ(picker->maxCountOfSelected(), 2);
    auto grid = photoGridOf(picker);
    for (long item : {3L, 1L}) {
        grid->collectionView()->layoutIfNeeded();
        grid->collectionView()->scrollToItemAtIndexPath(platform::ui::IndexPath::forItem(item, 0), 0, false);
        auto cell = photoTile(*grid, item);
        ASSERT_TRUE(cell);
        ASSERT_TRUE(tap(*cell->selectedButton));
        letTimePass(600);
    }
    const auto picked = DataManager::sharedDataManager()->selectedAssetArray;
    ASSERT_EQ(picked.size(), 2u);
    ASSERT_TRUE(tap(*picker->okBtn()));
    picker.reset();
    grid.reset();
    ASSERT_TRUE(WAIT_FOR(form->imagesArray.size() == 3));
    WAIT_FOR(nothingUnderWay());
    EXPECT_EQ(form->photosGridView->photosArray().size(), 3u);
    // In the order picked: the thumbnails have the sizes of their photos (one of them turned).
    ASSERT_NE(UIImageAsset::thumbnailForAsset(picked[0]->asset, 1024)->pixelSize(),
              UIImageAsset::thumbnailForAsset(picked[1]->asset, 1024)->pixelSize());
    for (size_t i = 0; i < 2; ++i) {
        auto expected = UIImageAsset::thumbnailForAsset(picked[i]->asset, 1024);
        ASSERT_TRUE(expected);
        EXPECT_EQ(form->imagesArray[1 + i]->pixelSize(), expected->pixelSize()) << i;
    }

    // With three, the album button only says so.
    form->choosePicture();
    letTimePass();
    EXPECT_TRUE(prompted(Form::kTooManyPicturesText));
    EXPECT_FALSE(byText("相册"));
    letTimePass(3000);
    // A long-press delete in the grid removes the same picture from the form.
    auto second = form->imagesArray[1];
    form->photosGridView->deleteImage(*form->photosGridView->containerArray()[0]->delBtn);
    letTimePass(1000);
    ASSERT_EQ(form->imagesArray.size(), 2u);
    EXPECT_EQ(form->imagesArray[0], second);
}

TEST_F(PublishSchoolNotice, ASuccessReturnsToTheListThatShowsTheNewNoticeOrToTheOpener) {
    serveNotices(2);
    open();
    // The app lock asks for the PIN first; cancelling stays on the list.
    BaseHelperAppLock::saveScreenPSWAction("2580");
    BaseHelperAppLock::saveScreenLockKey(1);
    auto publishButtonOfList = list->navigationItem()->rightBarButtonItem();
    ASSERT_TRUE(publishButtonOfList && publishButtonOfList->customView());
    ASSERT_TRUE(tap(*publishButtonOfList->customView()));
    letTimePass();
    auto pad = std::dynamic_pointer_cast<platform::ui::PinViewController>(nav->presentedViewController());
    ASSERT_TRUE(pad);
    ASSERT_TRUE(tap(*pad->keyWithTitle(platform::ui::PinViewController::kCancelTitle)));
    letTimePass();
    EXPECT_EQ(nav->topViewController(), list);
    ASSERT_TRUE(tap(*publishButtonOfList->customView()));
    letTimePass();
    pad = std::dynamic_pointer_cast<platform::ui::PinViewController>(nav->presentedViewController());
    ASSERT_TRUE(pad);
    for (const char* digit : {"2", "5", "8", "0"}) ASSERT_TRUE(tap(*pad->keyWithTitle(digit)));
    letTimePass();
    form = std::dynamic_pointer_cast<Form>(nav->topViewController());
    ASSERT_TRUE(form) << "the form after the PIN";

    chooseClasses({classOf("c41", "三年级一班")});
    typeTitle("图书漂流");
    typeText("请每位同学带一本课外书。");
    const size_t pages = server->requests().size();
    publish();
    ASSERT_TRUE(WAIT_FOR(nav->topViewController() == list));
    waitForPage(pages + 1);
    EXPECT_EQ(server->requests().back()["pullType"], 1) << "a new first page";
    ASSERT_FALSE(list->dataSource.empty());
    EXPECT_EQ(list->dataSource.front()->title, "图书漂流");
    EXPECT_EQ(list->dataSource.size(), 3u);
    EXPECT_TRUE(prompted(Form::kPublishedText));

    // Opened from another screen (the desk), it goes back to that screen.
    BaseHelperAppLock::saveScreenLockKey(0);
    auto desk = std::make_shared<BaseViewController>();
    openForm(desk);
    chooseClasses({classOf("c41", "三年级一班")});
    typeTitle("春游");
    typeText("下周三春游。");
    publish();
    ASSERT_TRUE(WAIT_FOR(nav->topViewController() == desk));
    EXPECT_EQ(published().size(), 2u);
}
