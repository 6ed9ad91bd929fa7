// Sending a notification and publishing a school notice upload their
// pictures, then their clips, one at a time and in order, and send the
// command only when every upload succeeded; the first failed upload ends
// the send. The send works on the parameters as they were at the call.
#include "data/AttachmentModels.h"
#include "data/RootModel.h"
#include "tests/notifications/NoticesFixture.h"
#include "tests/support/Waiting.h"

using namespace quv;
using namespace quv::test;
using nlohmann::json;

namespace {

std::shared_ptr<AudioParams> clip(double seconds) {
    auto audio = std::make_shared<AudioParams>();
    audio->data = "#!AMR\n" + std::string(32, '\x3c');
    audio->duration = seconds;
    return audio;
}

}  // namespace

class NoticeUploads : public NoticesTest {};

TEST_F(NoticeUploads, PicturesThenClipsOneAtATimeAndTheCommandOnlyAfterAll) {
    enum class Kind { Notification, Notice };
    struct Case {
        const char* name;
        Kind kind = Kind::Notification;
        int pictures = 0;
        int clips = 0;
        int refusePicture = 0;
        int refuseClip = 0;
        std::vector<std::string> uploaded;  // the uploads in arrival order
        std::string failure = "";           // "text:code"; empty: the command goes out
        // The attachment keys of the body: absent, or how many entries.
        std::optional<size_t> images = std::nullopt;
        std::optional<size_t> audios = std::nullopt;
    };
    const Case cases[] = {
        {.name = "a notification with nothing to upload"},
        {.name = "a notice with nothing to upload", .kind = Kind::Notice, .images = 0},
        {.name = "two pictures and a clip",
         .pictures = 2,
         .clips = 1,
         .uploaded = {"picture", "picture", "clip"},
         .images = 2,
         .audios = 1},
        {.name = "the second picture fails",
         .pictures = 2,
         .clips = 1,
         .refusePicture = 2,
         .uploaded = {"picture", "picture"},
         .failure = "上存图片失败:0"},
        {.name = "the clip fails",
         .pictures = 1,
         .clips = 1,
         .refuseClip = 1,
         .uploaded = {"picture", "clip"},
         .failure = "上存语音失败:0"},
        {.name = "a notice with three pictures",
         .kind = Kind::Notice,
         .pictures = 3,
         .uploaded = {"picture", "picture", "picture"},
         .images = 3},
        {.name = "a notice whose second of three pictures fails",
         .kind = Kind::Notice,
         .pictures = 3,
         .refusePicture = 2,
         .uploaded = {"picture", "picture"},
         .failure = "上存图片失败:0"},
    };
    replyWith(noticeModule(), AnnouncementModuleData::kSendCmd, json::object());
    replyWith(noticeModule(), AnnouncementModuleData::kPublishNoticeCmd, json::object());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        backend.clearRequests();
        {
            std::lock_guard<std::mutex> lock(uploads->mutex);
            uploads->arrived.clear();
            uploads->refusePicture = c.refusePicture;
            uploads->refuseClip = c.refuseClip;
        }
        auto heard = Outcome<std::string>::make();
        auto success = heard->success();
        const bool notification = c.kind == Kind::Notification;
        if (notification) {
            auto params = std::make_shared<SendNotifyParams>();
            params->content = "请查收";
            for (int i = 0; i < c.pictures; ++i) params->images.push_back(picture());
            for (int i = 0; i < c.clips; ++i) params->audios.push_back(clip(3.5));
            notices()->requestSendNotification(
                params, heard->start(), [success](const std::shared_ptr<RootModel>&) { success("sent"); },
                heard->failure());
        } else {
            auto params = std::make_shared<ReqPublicAnnouncement>();
            params->gids = "41";
            for (int i = 0; i < c.pictures; ++i) params->images.push_back(picture());
            notices()->requestPublic(
                params, heard->start(), [success](const bool&) { success("published"); }, heard->failure());
        }
        ASSERT_TRUE(waitFor(*heard));
        WAIT_FOR(nothingUnderWay());
        EXPECT_EQ(heard->starts, 1);
        EXPECT_EQ(heard->successes + heard->failures, 1);
        EXPECT_TRUE(heard->blocksOnMain);
        EXPECT_EQ(uploads->kinds(), c.uploaded);

        const int64_t cmd = notification ? AnnouncementModuleData::kSendCmd : AnnouncementModuleData::kPublishNoticeCmd;
        auto bodies = bodiesFor(noticeModule(), cmd);
        if (!c.failure.empty()) {
            EXPECT_EQ(heard->text + ":" + std::to_string(heard->code), c.failure);
            EXPECT_TRUE(bodies.empty()) << "no command after a failed upload";
            continue;
        }
        ASSERT_EQ(bodies.size(), 1u);
        const json& body = bodies[0];
        EXPECT_FALSE(body.contains("groups") || body.contains("receivers"));
        EXPECT_EQ(body.contains("images"), c.images.has_value());
        EXPECT_EQ(body.contains("audios"), c.audios.has_value());
        if (c.images) {
            ASSERT_EQ(body["images"].size(), *c.images);
            for (size_t i = 0; i < *c.images; ++i) {
                EXPECT_EQ(body["images"][i]["original"], backend.baseUrl() + "/pic/" + std::to_string(i + 1) + ".jpg");
                EXPECT_EQ(body["images"][i]["thumb"], backend.baseUrl() + "/pic/" + std::to_string(i + 1) + "-s.jpg");
            }
        }
        if (c.audios) {
            ASSERT_EQ(body["audios"].size(), *c.audios);
            EXPECT_EQ(body["audios"][0],
                      json({{"url", backend.baseUrl() + "/voice/1.amr"}, {"duration", 3.5}, {"isReaded", false}}));
        }
    }
}

TEST_F(NoticeUploads, TheSendUsesItsOwnCopyWhileTheFormChangesConcurrently) {
    replyWith(noticeModule(), AnnouncementModuleData::kSendCmd, json::object());
    replyWith(noticeModule(), AnnouncementModuleData::kPublishNoticeCmd, json::object());
    const std::string uploadPath = NetworkHelper::uploadImageUrlForType(AnnouncementModuleData::kUploadType)
                                       .substr(DataConfig::GET_BASE_URL().size());

    // The form changes its own objects while the first upload waits.
    auto hold = backend.hold(uploadPath);
    auto params = std::make_shared<SendNotifyParams>();
    params->content = "原来的内容";
    params->images = {picture()};
    params->audios = {clip(2)};
    auto sent = Outcome<std::shared_ptr<RootModel>>::make();
    notices()->requestSendNotification(params, sent->start(), sent->success(), sent->failure());
    auto notice = std::make_shared<ReqPublicAnnouncement>();
    notice->title = "原来的标题";
    notice->images = {picture()};
    auto published = Outcome<bool>::make();
    notices()->requestPublic(notice, published->start(), published->success(), published->failure());

    ASSERT_TRUE(backend.waitForRequests(uploadPath, 2));
    params->content = "改过的内容";
    params->images.clear();
    params->audios[0]->duration = 99;
    params->withoutSchoolSign = true;
    notice->title = "改过的标题";
    notice->images.push_back(picture());
    hold.release();

    ASSERT_TRUE(waitFor(*sent));
    ASSERT_TRUE(waitFor(*published));
    EXPECT_EQ(sent->successes, 1) << sent->text;
    EXPECT_EQ(published->successes, 1) << published->text;
    auto sendBody = bodiesFor(noticeModule(), AnnouncementModuleData::kSendCmd).at(0);
    EXPECT_EQ(sendBody["content"], "原来的内容");
    EXPECT_EQ(sendBody["images"].size(), 1u);
    EXPECT_EQ(sendBody["audios"][0]["duration"], 2);
    EXPECT_EQ(sendBody["withoutSchoolSign"], 0);
    auto publishBody = bodiesFor(noticeModule(), AnnouncementModuleData::kPublishNoticeCmd).at(0);
    EXPECT_EQ(publishBody["title"], "原来的标题");
    EXPECT_EQ(publishBody["images"].size(), 1u);
}

TEST_F(NoticeUploads, ARoleChangeDuringTheUploadsSendsNothingAsTheNewRole) {
    // A command goes out as the role that started it, or not at all.
    replyWith(noticeModule(), AnnouncementModuleData::kSendCmd, json::object());
    replyWith(noticeModule(), AnnouncementModuleData::kPublishNoticeCmd, json::object());
    const std::string uploadPath = NetworkHelper::uploadImageUrlForType(AnnouncementModuleData::kUploadType)
                                       .substr(DataConfig::GET_BASE_URL().size());
    struct Case {
        const char* name;
        bool changeRole;
    };
    const std::vector<Case> cases = {{.name = "the same role", .changeRole = false},
                                     {.name = "another role meanwhile", .changeRole = true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        role = switchToRoleWithDatabase(kTeacherId, 1);
        backend.clearRequests();
        auto hold = backend.hold(uploadPath);
        auto params = std::make_shared<SendNotifyParams>();
        params->content = "请查收";
        params->images = {picture()};
        auto sent = Outcome<std::shared_ptr<RootModel>>::make();
        notices()->requestSendNotification(params, sent->start(), sent->success(), sent->failure());
        auto notice = std::make_shared<ReqPublicAnnouncement>();
        notice->gids = "41";
        notice->images = {picture()};
        auto published = Outcome<bool>::make();
        notices()->requestPublic(notice, published->start(), published->success(), published->failure());
        ASSERT_TRUE(backend.waitForRequests(uploadPath, 2));
        if (c.changeRole) switchToRoleWithDatabase(kParentId, 2);
        hold.release();
        ASSERT_TRUE(waitFor(*sent));
        ASSERT_TRUE(waitFor(*published));
        WAIT_FOR(nothingUnderWay());
        const std::vector<int64_t> commands = {AnnouncementModuleData::kSendCmd,
                                               AnnouncementModuleData::kPublishNoticeCmd};
        if (c.changeRole) {
            EXPECT_EQ(sent->text + ":" + std::to_string(sent->code), "数据加载失败:5");
            EXPECT_EQ(published->text + ":" + std::to_string(published->code), "数据加载失败:5");
            for (int64_t cmd : commands) EXPECT_TRUE(bodiesFor(noticeModule(), cmd).empty()) << cmd;
        } else {
            EXPECT_EQ(sent->successes, 1) << sent->text;
            EXPECT_EQ(published->successes, 1) << published->text;
            for (int64_t cmd : commands) {
                auto bodies = bodiesFor(noticeModule(), cmd);
                ASSERT_EQ(bodies.size(), 1u) << cmd;
                EXPECT_EQ(bodies[0]["userId"], kTeacherId);
            }
        }
    }
}
