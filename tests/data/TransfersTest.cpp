// Picture and voice uploads and the compressed address-book download,
// over real HTTP against the loopback back end.
#include <cairo.h>

#include <future>
#include <limits>
#include <random>

#include "data/AttachmentModels.h"
#include "data/DataResCache.h"
#include "data/ModuleRequest.h"
#include "data/NetworkOperationQueue.h"
#include "data/UploadedModuleData.h"
#include "platform/foundation/NetworkMonitor.h"
#include "platform/foundation/Sandbox.h"
#include "platform/ui/Image.h"
#include "tests/support/RoadFixture.h"
#include "tests/support/TestPaths.h"
#include "tests/support/Waiting.h"

namespace quv::test {
namespace {

using nlohmann::json;

// Runs a blocking call off the main thread while the main loop keeps turning.
template <class F>
auto offMain(F call) -> decltype(call()) {
    // The launch policy is needed: a deferred call would not start until get(), and its future
    // would never report ready to the wait below.
    auto future = std::async(std::launch::async, std::move(call));
    EXPECT_TRUE(WAIT_FOR(future.wait_for(std::chrono::seconds(0)) == std::future_status::ready));
    // If the wait ran out, this still blocks until the call ends. An exception thrown by the call
    // comes out here, on the caller's thread.
    return future.get();
}

// A picture of random pixels (barely compressible) or of one colour.
std::shared_ptr<platform::ui::Image> picture(int width, int height, bool noisy) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    // Cairo asks for a flush before its pixels are touched directly and for a dirty mark
    // afterwards. Without them it may work from stale contents.
    cairo_surface_flush(surface);
    unsigned char* data = cairo_image_surface_get_data(surface);
    int stride = cairo_image_surface_get_stride(surface);
    // The fixed seed gives the same pixels on each run, so the compressed sizes that the quality
    // test relies on do not vary.
    std::mt19937 random(42);
    for (int y = 0; y < height; ++y) {
        // The stride counts bytes and may exceed four times the width, so the row address is
        // worked out on the byte pointer before the cast to pixels.
        auto* row = reinterpret_cast<uint32_t*>(data + y * stride);
        // The top byte is alpha and stays 0xFF, so the noise touches just the 24 colour bits and
        // the picture is opaque.
        for (int x = 0; x < width; ++x) row[x] = noisy ? (0xFF000000u | (random() & 0xFFFFFFu)) : 0xFF3366CCu;
    }
    cairo_surface_mark_dirty(surface);
    return std::make_shared<platform::ui::Image>(surface, 1.0);
}

// Signs in before each test, because the upload addresses and download parameters are built from
// the current role.
class TransfersTest : public RoadTest {
protected:
    void SetUp() override {
        RoadTest::SetUp();
        signIn();
    }
    std::string uploadPath(const std::string& segment) {
        // "tz" is the role's areaAbb, as the address test shows by replacing it. The path itself
        // depends on the edition, so call this after the edition has been chosen.
        return DataConfig::GET_UPLOAD_PATH() + segment + "/tz/7001/2";
    }
    // The body of an upload reply as the server sends it: in the edition's
    // envelope cipher, as text.
    void uploadReply(const std::string& path, const json& body, const std::string& contentType = "text/plain") {
        backend.on(path, Reply{.contentType = contentType, .body = body.dump()});
    }
};

// Switches the edition for each row and compares whole addresses, since both the upload path and
// the segment behind it depend on the edition. The second half swaps the role's area for text that
// has a meaning in a URL.
TEST_F(TransfersTest, UploadAddressesFollowTheEditionTypeAndRole) {
    struct Case {
        const char* edition;
        uint64_t type;
        std::string image;
        std::string audio;
    };
    const std::vector<Case> cases = {
        {edition::kTarsel, 1, "msgpic", "msgpic"},           {edition::kTarsel, 3, "otherpic", "otherpic"},
        {edition::kTarsel, 6, "jxqpic", "jxqpic"},           {edition::kLunvar, 1, "/image/msg", "audio"},
        {edition::kKesmar, 5, "homeworkpic", "audio"},       {edition::kWendaro, 4, "userpic", "userpicpic"},
        {edition::kWendaroProvince, 2, "album", "albumpic"}, {edition::kTarsel, 7, "", "otherpic"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.edition) + " " + std::to_string(c.type));
        runAs(c.edition);
        // Computed after the switch of edition, inside the loop, because both parts may change
        // with it.
        std::string base = DataConfig::GET_BASE_URL() + DataConfig::GET_UPLOAD_PATH();
        EXPECT_EQ(NetworkHelper::uploadAudioUrlForType(c.type), base + c.audio + "/tz/7001/2");
        // Type 7 has no picture segment here: pictures go to one fixed address without area or
        // role, while voice still uses "otherpic". The empty image entry in the table is therefore
        // never compared.
        if (c.type == 7) {
            EXPECT_EQ(NetworkHelper::uploadImageUrlForType(c.type), backend.baseUrl() + "/Upload/index.php");
        } else {
            EXPECT_EQ(NetworkHelper::uploadImageUrlForType(c.type), base + c.image + "/tz/7001/2");
        }
    }
    runAs(edition::kTarsel);
    EXPECT_EQ(DataConfig::GET_UPLOAD_PATH(), "/mobile3/pull/upload/");

    // An area from the server cannot change the path.
    QuvGlobal::sharedQuvGlobal()->updateCurrentRole([](RoleModel& role) { role.areaAbb = "../x y?"; });
    // The slash becomes %2F, the space %20 and the question mark %3F, so the area stays one
    // segment and starts no query. The two dots can remain, as they are not the whole segment.
    EXPECT_EQ(NetworkHelper::uploadImageUrlForType(1),
              DataConfig::GET_BASE_URL() + "/mobile3/pull/upload/msgpic/" + "..%2Fx%20y%3F/7001/2");
    QuvGlobal::sharedQuvGlobal()->updateCurrentRole([](RoleModel& role) { role.areaAbb = ".."; });
    // Here the dots are the whole segment, which a path reads as one step up, so they are written
    // as %2E%2E.
    EXPECT_EQ(NetworkHelper::uploadImageUrlForType(1),
              DataConfig::GET_BASE_URL() + "/mobile3/pull/upload/msgpic/%2E%2E/7001/2");
}

// Three pictures cover the two ends of the ladder and its middle: one that fits at 0.9, one that
// has to come down some steps, and one that does not fit even at 0.1. The checks in the loop hold
// for whichever step is chosen.
TEST_F(TransfersTest, PicturesAreCompressedDownTheQualityLadder) {
    struct Case {
        const char* what;
        std::shared_ptr<platform::ui::Image> image;
    };
    const std::vector<Case> cases = {
        {"small picture", picture(64, 64, false)},
        {"medium noise", picture(500, 500, true)},
        {"huge noise", picture(1400, 1400, true)},
    };
    std::vector<double> qualities;
    std::vector<size_t> sizes;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        double quality = 0;
        std::string data = NetworkHelper::compressedUploadImage(*c.image, &quality);
        qualities.push_back(quality);
        sizes.push_back(data.size());
        // The reported quality must reproduce the very bytes returned, which ties the checks below
        // to the data that is sent.
        EXPECT_EQ(data, c.image->jpegData(quality));
        // Above the floor the result must fit into 100000 bytes. The bound 0.15 lies between the
        // floor of 0.1 and the step above it, so rounding in the quality does not matter.
        if (quality > 0.15) {
            EXPECT_LE(data.size(), 100000u);
        }
        // Below the top step, the quality one step higher must have been too large. A result at
        // 0.5, say, requires the picture at 0.6 to exceed 100000 bytes, which shows that no usable
        // step was passed over.
        if (quality < 0.85) {
            EXPECT_GT(c.image->jpegData(quality + 0.1).size(), 100000u);
        }
        EXPECT_NE(platform::ui::Image::fromData(data), nullptr);
    }
    EXPECT_DOUBLE_EQ(qualities[0], 0.9);
    EXPECT_LT(qualities[1], 0.9);
    EXPECT_GT(qualities[1], 0.1);
    EXPECT_DOUBLE_EQ(qualities[2], 0.1);
    EXPECT_GT(sizes[2], 100000u);  // sent at the floor even though still larger
}

// Runs one picture through replies that differ in body and content type, then through an expired
// session and a missing network. Each round checks the returned model and what reached the back
// end.
TEST_F(TransfersTest, PictureUploadRepliesAndTheirOutcome) {
    struct Case {
        const char* what;
        json reply;
        std::string contentType;
        bool model;
    };
    // A state of 1 is enough even next to code 0, and code 200 is enough without a state. The last
    // row has a good body, so its content type alone makes the upload fail.
    const std::vector<Case> cases = {
        {"code 200 without state", {{"code", 200}, {"original", "http://h/o.jpg"}}, "text/plain", true},
        {"state 1", {{"state", 1}, {"original", "http://h/o.jpg"}}, "text/html", true},
        {"code 0 and state 1", {{"code", 0}, {"state", 1}, {"original", "http://h/o.jpg"}}, "text/plain", true},
        {"refused", {{"state", 0}, {"msg", "no"}}, "text/plain", false},
        {"content type not accepted", {{"state", 1}, {"original", "http://h/o.jpg"}}, "application/json", false},
    };
    auto image = picture(80, 60, true);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The recorded requests are cleared so that the count of one below belongs to this case.
        backend.clearRequests();
        uploadReply(uploadPath("msgpic"), c.reply, c.contentType);
        auto model = offMain([&] { return NetworkHelper::requestForUploadImageSync(*image, 1); });
        EXPECT_EQ(model != nullptr, c.model);
        if (model) {
            EXPECT_EQ(model->original, "http://h/o.jpg");
        }
        auto requests = backend.requestsFor(uploadPath("msgpic"));
        ASSERT_EQ(requests.size(), 1u);
        ASSERT_EQ(requests[0].parts.size(), 1u);
        EXPECT_EQ(requests[0].parts[0].name, "file");
        EXPECT_EQ(requests[0].parts[0].filename, "image.jpg");
        EXPECT_EQ(requests[0].parts[0].contentType, "image/jpeg");
        // The part is compared with a second compression of the same picture, which must yield
        // identical bytes.
        EXPECT_EQ(requests[0].parts[0].bytes, NetworkHelper::compressedUploadImage(*image));
    }

    // An expired session: no model, and the one alert.
    uploadReply(uploadPath("msgpic"), {{"state", 4}, {"msg", "expired"}});
    EXPECT_EQ(offMain([&] { return NetworkHelper::requestForUploadImageSync(*image, 1); }), nullptr);
    // The alert may appear after the call has returned, so it is waited for rather than checked at
    // once.
    ASSERT_TRUE(WAIT_FOR(prompts->alertsMade() == 1));

    // Known absence of network: refused before sending, with the overlay.
    NetworkHelper::sharedNetworkHelper();
    // The shared helper is fetched just before the status changes, so it exists to take note of
    // the change. The wait below makes sure it has done so before the upload is tried.
    platform::NetworkMonitor::setStatusForTesting(platform::NetworkMonitor::kNotReachable);
    ASSERT_TRUE(WAIT_FOR(NetworkHelper::sharedNetworkHelper()->isNoNetwork()));
    // Earlier requests and the session alert are cleared, so the final checks see nothing but the
    // refused upload.
    backend.clearRequests();
    prompts->clear();
    EXPECT_EQ(offMain([&] { return NetworkHelper::requestForUploadImageSync(*image, 1); }), nullptr);
    ASSERT_TRUE(WAIT_FOR(!prompts->shown().empty()));
    EXPECT_EQ(prompts->shown(), std::vector<std::string>{"overlay:当前网络不可用"});
    EXPECT_TRUE(backend.requests().empty());
}

TEST_F(TransfersTest, VoiceUploadKeepsTheRecordingUnderItsAddress) {
    struct Case {
        bool mp3;
        json reply;
        // The address expected in the model, or none where the reply must give no model at all.
        std::optional<std::string> url;
    };
    // The second reply has an empty url and no state, so its address has to come from "audio". The
    // third says state 1 but names no address, which counts as a failure.
    const std::vector<Case> cases = {
        {false, {{"state", 1}, {"url", "http://h/a.amr"}}, "http://h/a.amr"},
        {true, {{"url", ""}, {"audio", "http://h/b.mp3"}}, "http://h/b.mp3"},
        {false, {{"state", 1}, {"url", ""}}, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reply.dump());
        backend.clearRequests();
        uploadReply(uploadPath("msgpic"), c.reply);
        AudioParams voice;
        // The same 306 bytes with an AMR header go out in each case, marked as MP3 or not. The
        // file name and content type thus follow the flag, not the content.
        voice.data = std::string("#!AMR\n") + std::string(300, '\x7f');
        voice.duration = 2.5;
        voice.isMp3 = c.mp3;
        auto model = offMain([&] { return NetworkHelper::requestForUploadAudioSync(voice, 1); });
        ASSERT_EQ(model != nullptr, c.url.has_value());
        // at() throws when the request or its part is absent, which ends the test instead of
        // reading past the end.
        auto part = backend.requestsFor(uploadPath("msgpic")).at(0).parts.at(0);
        EXPECT_EQ(part.filename, c.mp3 ? "audio.mp3" : "audio.amr");
        EXPECT_EQ(part.contentType, c.mp3 ? "audio/mp3" : "audio/amr");
        EXPECT_EQ(part.bytes, voice.data);
        if (!model) continue;
        EXPECT_EQ(model->url, c.url);
        EXPECT_DOUBLE_EQ(model->duration, 2.5);
        // The sent bytes must be found under the address from the reply, in the second case the
        // one taken from "audio".
        EXPECT_EQ(QuvAudioCache::sharedQuvAudioCache()->audioDataForUrl(*c.url), voice.data);
    }
}

TEST_F(TransfersTest, MessageAttachmentsUploadInOrderAndStopAtTheFirstFailure) {
    auto uploads = UploadedModuleData::sharedUploadedModuleData();
    std::vector<std::shared_ptr<platform::ui::Image>> images = {picture(20, 20, true), picture(30, 30, true)};
    // The replies are handed out in the order of the requests, so thumb "1" belongs to the first
    // picture. Uploads out of order or side by side could not be relied on to give 1, 2.
    backend.onSequence(uploadPath("msgpic"),
                       {Reply{.contentType = "text/plain", .body = R"({"state":1,"thumb":"1"})"},
                        Reply{.contentType = "text/plain", .body = R"({"state":1,"thumb":"2"})"}});
    std::vector<std::string> thumbs;
    std::vector<std::string> failures;
    // Receives the results as one list, in the order of the pictures.
    auto success = [&](const std::vector<std::shared_ptr<ImageModel>>& results) {
        for (const auto& r : results) thumbs.push_back(r->thumb);
    };
    auto failure = [&](const std::string& text, int64_t kind) {
        failures.push_back(text + ":" + std::to_string(kind));
    };
    offMain([&] {
        uploads->uploadedMessageImage(images, nullptr, success, failure);
        return 0;
    });
    // Read as soon as the upload call has returned, so its blocks must have run by then.
    EXPECT_EQ(thumbs, (std::vector<std::string>{"1", "2"}));
    EXPECT_TRUE(failures.empty());

    // One refusal for two pictures: a second request would break the count checked below.
    backend.onSequence(uploadPath("msgpic"), {Reply{.contentType = "text/plain", .body = R"({"state":0})"}});
    backend.clearRequests();
    offMain([&] {
        uploads->uploadedMessageImage(images, nullptr, success, failure);
        // An empty list must send nothing and report no failure, so the failure and request counts
        // still come from the call above alone.
        uploads->uploadedMessageImage({}, nullptr, success, failure);
        return 0;
    });
    EXPECT_EQ(failures, std::vector<std::string>{"上存图片失败:0"});
    EXPECT_EQ(backend.requests().size(), 1u);  // the run stopped at the first failure
    // Still the two thumbs of the first run, so the failed run delivered no results.
    EXPECT_EQ(thumbs.size(), 2u);
}

// ---- The address-book download ----

// What a download heard: its success block gets the parse block's "data".
using DownloadHeard = Outcome<json>;

// The parse block handed to a download. Without "data" it answers false, which the tests treat as
// a reply that was not understood. With it, the value of "data" is what the success block gets.
HandleResult dataOf(const json& reply) {
    if (!reply.is_object() || !reply.contains("data")) return {std::any(false)};
    return handled(reply.at("data"));
}

class AddressBookTest : public TransfersTest {
protected:
    static constexpr int64_t kCmd = 80001;
    std::string module() { return DataConfig::GET_CONTACTS_MODULE(); }
    json params(const std::string& name = "张三") {
        json p = {{"name", name}};
        // Adds the signed-in role's details to the name. A download is looked up by its module and
        // parameters, so equal names give equal downloads and different names keep them apart.
        NetworkHelper::insertUserInfoToDictionary(p, kCmd);
        return p;
    }
    // Gives null when the request is refused before it starts. The caller's failure block may
    // still be heard in that case, so tests check both.
    std::shared_ptr<StreamOperation> download(const json& p, const std::shared_ptr<DownloadHeard>& heard,
                                              HandleBlock handle = dataOf) {
        return NetworkHelper::requestForStream(module(), p, std::move(handle), request::deliver<json>(heard->success()),
                                               heard->failure());
    }
};

// The id is 2 to the power of 53 plus 1, which a double cannot hold. Read as a floating-point
// number it would become 9007199254740992 and the comparison would fail.
const json kBook = {
    {"state", 1}, {"msg", ""}, {"data", {{"persons", {{{"id", 9007199254740993LL}, {"name", "李四"}}}}}}};

// Takes one download at a time through inflating, decrypting and parsing, with replies that break
// at different stages. Whatever breaks, the caller hears exactly one block.
TEST_F(AddressBookTest, CompressedRepliesAreInflatedDecryptedAndParsed) {
    struct Case {
        const char* what;
        const char* edition;
        // A function rather than a finished reply, so the body is built after the loop has
        // switched to the case's edition.
        std::function<Reply()> reply;
        bool success;
        std::string text;
        int64_t code;
    };
    const std::string fixture =
        platform::sandbox::readFile(quv::test::fixturesDir() + "/addressbook.json.gz").value_or("");
    // A missing fixture stops the test here, where it cannot be mistaken for an empty reply.
    ASSERT_FALSE(fixture.empty());
    const std::vector<Case> cases = {
        {"gzip, encrypted edition", edition::kTarsel,
         [] { return Reply{.body = kBook.dump(), .compression = Compression::Gzip}; }, true, "", 0},
        {"zlib, encrypted edition", edition::kTarsel,
         [] { return Reply{.body = kBook.dump(), .compression = Compression::Zlib}; }, true, "", 0},
        {"gzip fixture file, plain edition", edition::kOrvin,
         [&] { return Reply{.body = fixture, .untransformed = true}; }, true, "", 0},
        {"truncated gzip", edition::kTarsel,
         [] {
             // The envelope is applied before the compression, then the result is cut in half. The
             // start is still valid gzip, so the failure shows up partway through inflating. The
             // reply is marked untransformed because both steps were done here.
             std::string whole = compress(serverEnvelope(kBook.dump()), Compression::Gzip);
             return Reply{.body = whole.substr(0, whole.size() / 2), .untransformed = true};
         },
         false, "读取通讯录失败", 5},
        {"not compressed at all", edition::kTarsel, [] { return Reply{.body = kBook.dump()}; }, false, "读取通讯录失败",
         5},
        {"state 0 but understood", edition::kTarsel,
         [] {
             // The data is intact and just the state says 0. Success is expected, so the parse
             // block's answer decides and not the state.
             json body = kBook;
             body["state"] = 0;
             return Reply{.body = body.dump(), .compression = Compression::Gzip};
         },
         true, "", 0},
        {"not understood: the server's message", edition::kTarsel,
         [] { return Reply{.body = R"({"state":0,"msg":"无权限"})", .compression = Compression::Zlib}; }, false,
         "无权限", 5},
        {"not understood, no message", edition::kTarsel,
         [] { return Reply{.body = R"({"state":0,"msg":"  "})", .compression = Compression::Zlib}; }, false,
         "读取通讯录失败", 5},
        {"empty body", edition::kTarsel, [] { return Reply{.body = "", .untransformed = true}; }, false,
         "读取通讯录失败", 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        runAs(c.edition);
        backend.clearRequests();
        backend.on(commandRoute(module(), kCmd), c.reply());
        auto heard = DownloadHeard::make();
        ASSERT_NE(download(params(), heard), nullptr);
        ASSERT_TRUE(waitFor(*heard));
        EXPECT_EQ(heard->successes, c.success ? 1 : 0);
        EXPECT_EQ(heard->failures, c.success ? 0 : 1);
        if (c.success) {
            // Compares the whole value, so the large id has to survive inflating, decrypting and
            // parsing unchanged.
            EXPECT_EQ(heard->value, kBook.at("data"));
        } else {
            EXPECT_EQ(heard->text, c.text);
            EXPECT_EQ(heard->code, c.code);
        }
        auto request = backend.requestsFor(commandRoute(module(), kCmd)).at(0);
        EXPECT_EQ(request.header("Accept-Encoding"), "gzip, deflate");
        EXPECT_EQ(request.header("content-type"), "application/json");
        EXPECT_EQ(request.body.find_first_of("\x80\xff"), std::string::npos);  // ASCII on the wire
        ASSERT_TRUE(request.json);
        EXPECT_EQ(request.json->at("name"), "张三");  // nothing lost to the ASCII form
        // The next case changes the edition, so this download has to be over before the loop goes
        // round.
        untilDownloadsEnded();
    }
}

// Holds the back end's reply so that one download is running while a second waits, then takes over
// the first and cancels the second. A later download is cancelled while running.
TEST_F(AddressBookTest, OneAtATimeWithTakeOverAndCancel) {
    auto hold = backend.hold(commandRoute(module(), kCmd));
    backend.on(commandRoute(module(), kCmd), Reply{.body = kBook.dump(), .compression = Compression::Gzip});
    auto first = DownloadHeard::make();
    auto other = DownloadHeard::make();
    auto taker = DownloadHeard::make();
    ASSERT_NE(download(params("a"), first), nullptr);
    ASSERT_NE(download(params("b"), other), nullptr);
    // Waits for one request, not two, since the second download must not reach the back end while
    // the first is running.
    ASSERT_TRUE(backend.waitForRequests(1));
    auto* queue = NetworkOperationQueue::sharedNetworkOperationQueue()->operationQueueForNetWork();
    ASSERT_NE(queue, nullptr);
    auto ops = queue->operations();
    ASSERT_EQ(ops.size(), 2u);
    EXPECT_TRUE(ops[0]->isExecuting());
    EXPECT_FALSE(ops[1]->isExecuting());  // the second waits for the first

    // Parameters "c" were never requested, so the lookup has to compare the parameters and not the
    // module alone.
    EXPECT_TRUE(NetworkHelper::hasRequestForStream(module(), params("a")));
    EXPECT_FALSE(NetworkHelper::hasRequestForStream(module(), params("c")));
    // Taking over replaces the blocks of the running download without sending anything: from here
    // on the taker is answered and the first caller is not.
    EXPECT_TRUE(NetworkHelper::bindingRequestForStream(module(), params("a"), dataOf,
                                                       request::deliver<json>(taker->success()), taker->failure()));
    // With no matching download there is nothing to attach to, so the answer is false and the null
    // blocks are not used.
    EXPECT_FALSE(NetworkHelper::bindingRequestForStream(module(), params("c"), dataOf, nullptr, nullptr));

    // The queued second download is cancelled: its caller hears nothing.
    NetworkHelper::requestCancelForStream(module(), params("b"));
    hold.release();
    ASSERT_TRUE(waitFor(*taker));
    // Silence can be checked only once nothing is left that could still call a block.
    untilDownloadsEnded();
    EXPECT_EQ(taker->successes, 1);
    EXPECT_EQ(taker->value, kBook.at("data"));
    EXPECT_FALSE(first->ended());
    EXPECT_FALSE(other->ended());
    // The cancelled "b" was dropped from the queue before its turn, so "a" remains the one
    // request.
    EXPECT_EQ(backend.requestsFor(commandRoute(module(), kCmd)).size(), 1u);
    EXPECT_FALSE(NetworkHelper::hasRequestForStream(module(), params("a")));

    // A running download cancelled by its caller also ends in silence.
    auto held = backend.hold(commandRoute(module(), kCmd));
    auto cancelled = DownloadHeard::make();
    download(params("d"), cancelled);
    // The requests were not cleared: one is left from "a", so two means that "d" has arrived and
    // is being held.
    ASSERT_TRUE(backend.waitForRequests(2));
    NetworkHelper::requestCancelForStream(module(), params("d"));
    // Released after the cancel, so the reply comes too late to reach the caller.
    held.release();
    untilDownloadsEnded();
    EXPECT_FALSE(cancelled->ended());
}

TEST_F(AddressBookTest, RefusalsAndExpiredSessions) {
    // Expired session while signed in: no block, the alert.
    backend.on(commandRoute(module(), kCmd),
               Reply{.body = R"({"state":4,"msg":"x"})", .compression = Compression::Gzip});
    auto expired = DownloadHeard::make();
    download(params(), expired);
    ASSERT_TRUE(WAIT_FOR(prompts->alertsMade() == 1));
    // The alert can come before the download has ended, so its end is awaited before the caller's
    // silence is checked.
    untilDownloadsEnded();
    EXPECT_FALSE(expired->ended());

    // Transport failure: the client's words and 0.
    backend.on(commandRoute(module(), kCmd), Reply{.status = 500, .body = "{}"});
    auto broken = DownloadHeard::make();
    download(params(), broken);
    ASSERT_TRUE(waitFor(*broken));
    // Code 0 marks a failed transport, unlike the 5 given for a reply that arrived but could not
    // be read.
    EXPECT_EQ(broken->code, 0);
    EXPECT_FALSE(broken->text.empty());

    NetworkHelper::sharedNetworkHelper();
    platform::NetworkMonitor::setStatusForTesting(platform::NetworkMonitor::kNotReachable);
    ASSERT_TRUE(WAIT_FOR(NetworkHelper::sharedNetworkHelper()->isNoNetwork()));
    prompts->clear();
    backend.clearRequests();
    auto refused = DownloadHeard::make();
    // A refused download has no operation to return, yet its failure block is still called, with
    // -99.
    EXPECT_EQ(download(params(), refused), nullptr);
    ASSERT_TRUE(waitFor(*refused));
    // Lets the main loop finish its waiting work, so a second overlay would be on the list by the
    // time it is compared.
    platform::RunLoop::main().runUntilIdle();
    EXPECT_EQ(refused->text, "当前网络不可用");
    EXPECT_EQ(refused->code, -99);
    EXPECT_EQ(prompts->shown(), (std::vector<std::string>{"overlay:当前网络不可用"}));
    EXPECT_TRUE(backend.requests().empty());
}

// The road queues a second identical download without looking; a cancel
// reaches every one of them.
TEST_F(AddressBookTest, ACancelReachesEveryIdenticalDownload) {
    auto held = backend.hold(commandRoute(module(), kCmd));
    backend.on(commandRoute(module(), kCmd), Reply{.body = kBook.dump(), .compression = Compression::Gzip});
    std::vector<std::shared_ptr<DownloadHeard>> same = {DownloadHeard::make(), DownloadHeard::make(),
                                                        DownloadHeard::make()};
    // Each of the three identical calls must return an operation of its own: none is joined to an
    // earlier one or turned away.
    for (const auto& heard : same) ASSERT_NE(download(params("a"), heard), nullptr);
    auto other = DownloadHeard::make();
    ASSERT_NE(download(params("b"), other), nullptr);
    // One request belongs to the first "a". The other two and "b" are still waiting, so the cancel
    // has to deal with running and queued downloads at once.
    ASSERT_TRUE(backend.waitForRequests(1));
    NetworkHelper::requestCancelForStream(module(), params("a"));
    EXPECT_TRUE(WAIT_FOR(!NetworkHelper::hasRequestForStream(module(), params("a"))));
    held.release();
    ASSERT_TRUE(waitFor(*other));
    untilDownloadsEnded();
    for (const auto& heard : same) EXPECT_FALSE(heard->ended());
    // The different download behind them still gets its turn, so the cancel neither removes it nor
    // blocks the queue.
    EXPECT_EQ(other->successes, 1);
}

// A reply inflating past the deployment's limit is unreadable: a small
// hostile body cannot make the client hold an unbounded amount of memory.
TEST_F(AddressBookTest, AReplyInflatingPastTheLimitIsUnreadable) {
    // Changes one key in a copy of the present settings, so the others keep their values.
    json settings = platform::Bundle::main().infoValue(platform::Bundle::kSettingsKey);
    settings[settings::kMaxInflatedAddressBookBytes] = 4096;
    platform::Bundle::main().overrideInfo(platform::Bundle::kSettingsKey, settings);
    ASSERT_EQ(NetworkHelper::maxInflatedAddressBookBytes(), 4096u);
    // In this edition the body is plain, so the inflated size is that of the JSON and can be set
    // directly against the limit of 4096.
    runAs(edition::kOrvin);
    json small = kBook;
    json large = kBook;
    // 5000 spaces exceed the limit when inflated but compress to very little. The "data" is the
    // same in both bodies, so the size alone explains the failure.
    large["padding"] = std::string(5000, ' ');
    struct Case {
        const char* what;
        json body;
        bool success;
    };
    for (const Case& c : {Case{"within the limit", small, true}, Case{"past the limit", large, false}}) {
        SCOPED_TRACE(c.what);
        backend.on(commandRoute(module(), kCmd), Reply{.body = c.body.dump(), .compression = Compression::Gzip});
        auto heard = DownloadHeard::make();
        ASSERT_NE(download(params(), heard), nullptr);
        ASSERT_TRUE(waitFor(*heard));
        EXPECT_EQ(heard->successes, c.success ? 1 : 0);
        if (!c.success) {
            EXPECT_EQ(heard->text, "读取通讯录失败");
            EXPECT_EQ(heard->code, 5);
        }
        untilDownloadsEnded();
    }
}

TEST(AddressBookBytes, InflatingStopsAtTheLimit) {
    const std::string text(1 << 20, 'x');  // one megabyte of one letter: a kilobyte compressed
    std::string gzip = compress(text, Compression::Gzip);
    // At a ratio of 500 the 1048576 bytes must have shrunk to at most 2097, so the size of the
    // compressed input says little about the size of the output.
    ASSERT_LT(gzip.size() * 500, text.size());
    struct Case {
        size_t limit;
        bool inflates;
    };
    // The limit is inclusive: a text of exactly that length passes and one byte less fails. The
    // largest size_t stands for no limit, and arithmetic on it must not wrap round to a small
    // number.
    for (const Case& c : {Case{text.size(), true}, Case{text.size() - 1, false}, Case{4096, false},
                          Case{std::numeric_limits<size_t>::max(), true}}) {
        SCOPED_TRACE(c.limit);
        auto inflated = NetworkHelper::uncompressZippedData(gzip, c.limit);
        EXPECT_EQ(inflated.has_value(), c.inflates);
        if (inflated) {
            EXPECT_EQ(*inflated, text);
        }
    }
    // The deployed limit: 64 MB.
    EXPECT_EQ(NetworkHelper::maxInflatedAddressBookBytes(), size_t{64} * 1024 * 1024);
}

TEST(AddressBookBytes, InflatingAndControlCharacters) {
    const std::string text = std::string(5000, 'a') + "通讯录" + std::string(20000, 'z');
    std::string gzip = compress(text, Compression::Gzip);
    std::string zlib = compress(text, Compression::Zlib);
    // The text has 25009 bytes, so its compressed form must be 6252 bytes or fewer for this to
    // hold.
    ASSERT_LT(gzip.size() * 4, text.size());  // grows its buffer many times
    EXPECT_EQ(NetworkHelper::uncompressZippedData(gzip), text);
    EXPECT_EQ(NetworkHelper::uncompressZippedData(zlib), text);
    // Empty input inflates to an empty text and is no error at this level, though a download with
    // an empty body is reported as unreadable.
    EXPECT_EQ(NetworkHelper::uncompressZippedData(""), "");
    EXPECT_EQ(NetworkHelper::uncompressZippedData("neither gzip nor zlib"), std::nullopt);
    // A gzip stream ends in 8 bytes of checksum and length. Cutting 9 takes away the last byte of
    // compressed data as well, so the stream never reaches its end.
    EXPECT_EQ(NetworkHelper::uncompressZippedData(gzip.substr(0, gzip.size() - 9)), std::nullopt);
    // Ten bytes are the two-byte zlib header and the beginning of the data: a valid start without
    // an end gives no partial text.
    EXPECT_EQ(NetworkHelper::uncompressZippedData(zlib.substr(0, 10)), std::nullopt);

    // Besides the control character, the zero-width space U+200B goes too, which takes three bytes
    // in UTF-8. Line ends and tabs are removed as well.
    EXPECT_EQ(NetworkHelper::removeUnescapedCharacter("{\"a\":\"b\u0001c\u200bd\"}\r\n\t"), "{\"a\":\"bcd\"}");
    EXPECT_EQ(NetworkHelper::removeUnescapedCharacter("通讯录 ok"), "通讯录 ok");
    // The delete character 0x7F goes, while the lone byte 0xFF stays although it is not valid
    // UTF-8. Malformed text is passed on, not refused.
    EXPECT_EQ(NetworkHelper::removeUnescapedCharacter(std::string("x\xff\x7fy")), std::string("x\xffy"));
}

}  // namespace
}  // namespace quv::test
