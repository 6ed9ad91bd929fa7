// The punch video lookup against a camera service on the loopback back end:
// the query it sends, the replies it accepts, and the per-device cache.
#include "attendance/AttendanceVideo.h"
#include "platform/foundation/Bundle.h"
#include "tests/attendance/AttendanceFixture.h"
#include "tests/support/Waiting.h"

using namespace quv;
using namespace quv::test;
using nlohmann::json;

namespace {

constexpr const char* kVideoPath = "/jiankong/api.php";

class AttendanceVideo : public AttendanceTest {
protected:
    void SetUp() override {
        AttendanceTest::SetUp();
        // The settings dictionary is read, changed in one key and written back whole, so its other
        // entries keep their values.
        json settings = platform::Bundle::main().infoValue("QuvSettings");
        settings[AttendanceReqService::kServerSetting] = backend.baseUrl();
        platform::Bundle::main().overrideInfo("QuvSettings", settings);
    }
    // The camera service answers with this "list" (none for null).
    void serveList(const json& list) {
        json body = {{"state", 1}};
        if (!list.is_null()) body["list"] = list;
        // The JSON goes out labelled text/html, so a lookup that succeeds has not depended on the
        // declared content type.
        backend.on(Route(kVideoPath), Reply{.contentType = "text/html", .body = body.dump(), .untransformed = true});
    }
    static std::shared_ptr<Attan4ParModel> punch(const std::string& device, int64_t minutes, bool hasVideo = true) {
        auto record = std::make_shared<Attan4ParModel>();
        record->deviceId = device;
        record->hasVideo = hasVideo;
        // The base is 2026-03-02 08:30:15 UTC in milliseconds. With minutes 90 the punch falls at
        // 10:00:15, the second date checked in the cache test.
        record->time = platform::Date::fromMillis(1772440215000 + minutes * kAttendanceMinute);
        return record;
    }

    // Counters rather than flags, so an answer delivered twice shows up as 2.
    struct Heard {
        int successes = 0;
        int failures = 0;
        std::shared_ptr<QuvVideo> video;
        std::string text;
    };
    // Asks the manager for the punch's video and waits for the answer.
    std::shared_ptr<Heard> lookUp(const std::shared_ptr<Attan4ParModel>& record) {
        // Shared with both callbacks by value: an answer that arrives after the wait has given up
        // still writes to a live object.
        auto heard = std::make_shared<Heard>();
        AttendanceVideoManager::sharedAttendanceVideoManager()->getVideoWithAttan4ParModel(
            record,
            [heard](const std::shared_ptr<QuvVideo>& video) {
                ++heard->successes;
                heard->video = video;
            },
            [heard](const std::string& text) {
                ++heard->failures;
                heard->text = text;
            });
        // EXPECT, because a function that returns a value cannot use ASSERT. After a timeout the
        // caller gets zero counts and its own checks on them fail.
        EXPECT_TRUE(WAIT_FOR(heard->successes + heard->failures > 0));
        // Waiting on until the work has settled lets a surplus second callback be counted before
        // the caller looks.
        WAIT_FOR(nothingUnderWay());
        return heard;
    }
};

TEST_F(AttendanceVideo, ASecondPunchOfADeviceIsAnsweredFromTheCache) {
    serveList({{"streamIn", "rtmp://127.0.0.1/in"}, {"streamOut", "rtmp://127.0.0.1/out"}, {"action", 2}});
    // The space, the non-ASCII characters and the embedded "&deviceid=2" all need escaping. Put
    // raw into the URL, the id would yield a second deviceid parameter and the count of 1 below
    // would fail.
    const std::string device = "门口 1&deviceid=2";
    auto first = lookUp(punch(device, 0));
    ASSERT_EQ(first->successes, 1) << first->text;
    EXPECT_EQ(first->video->streamIn, "rtmp://127.0.0.1/in");
    EXPECT_EQ(first->video->date, "2026-03-02 08:30:15");
    auto requests = backend.requestsFor(Route(kVideoPath));
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "GET");
    // The device id is one query value, however it is written.
    EXPECT_EQ(requests[0].query.count("deviceid"), 1u);
    EXPECT_EQ(requests[0].query.find("deviceid")->second, device);
    EXPECT_EQ(requests[0].query.find("method")->second, "show_caminfo");
    EXPECT_EQ(requests[0].query.find("ver")->second, "3");

    auto second = lookUp(punch(device, 90));
    ASSERT_EQ(second->successes, 1);
    // Compares pointers: both punches get the same object, whose date is rewritten for the later
    // punch. After this lookup first->video->date reads 10:00:15 too.
    EXPECT_EQ(second->video, first->video);
    EXPECT_EQ(second->video->date, "2026-03-02 10:00:15");
    EXPECT_EQ(backend.requestsFor(Route(kVideoPath)).size(), 1u);

    // A punch without video fails and sends nothing, even for a cached device.
    auto none = lookUp(punch(device, 120, false));
    EXPECT_EQ(none->failures, 1);
    EXPECT_EQ(none->text, AttendanceVideoManager::kNoVideoOfPunchText);
    EXPECT_EQ(backend.requestsFor(Route(kVideoPath)).size(), 1u);
}

TEST_F(AttendanceVideo, RepliesWithoutBothStreamsFailAndAreNotKept) {
    struct Case {
        const char* name;
        // A null list makes serveList leave the key out altogether; state stays 1 in every case,
        // so the failures stem from the list alone.
        json list;
    };
    const Case cases[] = {
        {.name = "no stream out", .list = {{"streamIn", "rtmp://127.0.0.1/in"}}},
        {.name = "no list", .list = nullptr},
        {.name = "a list that is no object", .list = json::array({1})},
    };
    int device = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        serveList(c.list);
        // A new id per case, cam-1 to cam-3, keeps the cache out of play and accounts for the
        // three requests counted at the end.
        auto heard = lookUp(punch("cam-" + std::to_string(++device), 0));
        EXPECT_EQ(heard->failures, 1);
        EXPECT_EQ(heard->text, AttendanceReqService::kNoVideoText);
    }
    EXPECT_TRUE(AttendanceVideoManager::sharedAttendanceVideoManager()->videoDic().empty());
    EXPECT_EQ(backend.requestsFor(Route(kVideoPath)).size(), 3u);
}

}  // namespace
