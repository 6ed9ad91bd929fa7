// One network policy under every transfer: the request road, the picture
// downloader and the file and voice downloads speak http and https only
// (redirects included) and never send loopback through a proxy.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/HttpTransport.h"
#include "data/RoadTypes.h"
#include "helpers/DownLoadHelper.h"
#include "platform/devices/ImageDownloader.h"
#include "platform/foundation/CurlPolicy.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Sandbox.h"
#include "platform/ui/Image.h"
#include "tests/support/TestBackend.h"
#include "tests/support/TestImages.h"
#include "tests/support/Waiting.h"

namespace quv {
namespace {

namespace fs = std::filesystem;
using platform::RunLoop;

// Sets an environment variable for a scope, restoring what was there.
class ScopedEnvironment {
public:
    ScopedEnvironment(const char* name, const std::optional<std::string>& value) : name_(name) {
        if (const char* old = std::getenv(name)) previous_ = old;
        set(value);
    }
    ~ScopedEnvironment() { set(previous_); }
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

private:
    void set(const std::optional<std::string>& value) {
        if (value) {
            ::setenv(name_, value->c_str(), 1);
        } else {
            ::unsetenv(name_);
        }
    }
    const char* name_;
    std::optional<std::string> previous_;
};

// What one transfer made of an address.
struct Fetched {
    bool succeeded = false;
    std::string error;    // the failure in the transfer's own words
    std::string content;  // what reached the caller: body, picture or file bytes
    int progressCalls = 0;
};

// One way to fetch an address, waiting on the main run loop for its end.
struct Fetcher {
    const char* name;
    std::function<Fetched(const std::string& url)> fetch;
    // The failure that shows an address refused for its scheme, and one
    // redirected to a refused scheme.
    std::string refused;
    std::string redirectRefused;
};

Fetched throughTheRoad(const std::string& url) {
    struct Shared {
        std::atomic<bool> done{false};
        HttpResponse response;
    };
    auto shared = std::make_shared<Shared>();
    HttpRequestSettings settings;
    settings.method = "GET";
    settings.url = url;
    HttpTransport::shared()->start(settings, [shared](const HttpResponse& response) {
        shared->response = response;
        shared->done = true;
    });
    EXPECT_TRUE(WAIT_FOR(shared->done.load()));
    return {.succeeded = shared->response.ok(),
            .error = shared->response.errorDescription,
            .content = shared->response.body};
}

// What a fetch heard, shared with its blocks, which may still come after a
// wait that gave up.
struct Fetching {
    Fetched got;
    bool done = false;
};

Fetched throughThePictureDownloader(const std::string& url) {
    auto fetching = std::make_shared<Fetching>();
    platform::ImageDownloader::sharedDownloader()->downloadImage(
        url, platform::ImageRetryFailed, [fetching](int64_t, int64_t) { ++fetching->got.progressCalls; },
        [fetching](std::shared_ptr<platform::ui::Image> image, const std::string& error, platform::ImageCacheType,
                   const std::string&) {
            fetching->got.succeeded = image != nullptr;
            fetching->got.error = error;
            if (image) fetching->got.content = image->pngData();
            fetching->done = true;
        });
    EXPECT_TRUE(WAIT_FOR(fetching->done));
    return fetching->got;
}

Fetched throughAFileDownload(const std::string& url) {
    auto fetching = std::make_shared<Fetching>();
    DownLoadHelper::downFileWithUrl(
        url, 1, "n", "pdf", false, [fetching](const std::string&) { ++fetching->got.progressCalls; },
        [fetching](bool ok, const std::string& error) {
            fetching->got.succeeded = ok;
            fetching->got.error = error;
            fetching->done = true;
        });
    EXPECT_TRUE(WAIT_FOR(fetching->done));
    Fetched got = fetching->got;
    if (auto bytes = platform::sandbox::readFile(platform::sandbox::caches() / "filemanager/1/pdf/n.pdf")) {
        got.content = *bytes;
    }
    return got;
}

Fetched throughAVoiceDownload(const std::string& url) {
    auto fetching = std::make_shared<Fetching>();
    DownLoadHelper::findAudioWithUrl(
        url, [fetching](const std::string&) { ++fetching->got.progressCalls; },
        [fetching](bool ok, const std::string& path) {
            fetching->got.succeeded = ok;
            if (ok) fetching->got.content = platform::sandbox::readFile(path).value_or("");
            fetching->done = true;
        });
    EXPECT_TRUE(WAIT_FOR(fetching->done));
    return fetching->got;
}

std::vector<Fetcher> everyFetcher() {
    const std::string unsupported = curl_easy_strerror(CURLE_UNSUPPORTED_PROTOCOL);
    return {
        // The road follows no redirect: it hears the redirect's status.
        {"road", throughTheRoad, response::kBadAddressText, response::badStatusText(302)},
        {"pictures", throughThePictureDownloader, "not a web address", unsupported},
        {"files", throughAFileDownload, unsupported, unsupported},
        // A voice failure carries no words; its refusal shows in what was read.
        {"voices", throughAVoiceDownload, "", ""},
    };
}

// Every file below a folder.
std::vector<std::string> everyFileBelow(const fs::path& folder) {
    std::vector<std::string> out;
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(folder, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        if (it->is_regular_file()) out.push_back(it->path().string());
    }
    return out;
}

class NetworkPolicyTest : public ::testing::Test {
protected:
    test::TestBackend backend;
};

TEST_F(NetworkPolicyTest, OnlyWebAddressesAreFetchedByAnyTransfer) {
    // A local file that must never reach a caller or a cache: a picture, so
    // that the picture downloader would take it if it were read.
    const fs::path secret = platform::sandbox::documents() / "secret.png";
    const std::string secretBytes =
        test::solidImage({4, 4}, platform::ui::Color::red())->pngData() + "secret-marker-5e1f";
    ASSERT_TRUE(platform::sandbox::writeFileAtomically(secret, secretBytes));
    backend.on("/to-file", {.status = 302, .contentType = "", .headers = {{"Location", "file://" + secret.string()}}});
    const std::string loopback = "127.0.0.1:" + std::to_string(backend.port());

    struct Case {
        const char* what;
        std::string url;
        bool redirect = false;
    };
    const std::vector<Case> cases = {
        {.what = "a local file", .url = "file://" + secret.string()},
        {.what = "ftp", .url = "ftp://" + loopback + "/secret.png"},
        {.what = "gopher", .url = "gopher://" + loopback + "/1secret"},
        {.what = "dict", .url = "dict://" + loopback + "/d:secret"},
        {.what = "a redirect to a local file", .url = backend.baseUrl() + "/to-file", .redirect = true},
    };
    for (const Fetcher& fetcher : everyFetcher()) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(fetcher.name) + ": " + c.what);
            backend.clearRequests();
            const Fetched got = fetcher.fetch(c.url);
            EXPECT_FALSE(got.succeeded);
            EXPECT_EQ(got.error, c.redirect ? fetcher.redirectRefused : fetcher.refused);
            EXPECT_EQ(got.content.find("secret-marker"), std::string::npos);
            EXPECT_TRUE(got.content.empty());
            // A refused address is never started; only the redirect was asked for.
            if (!c.redirect) {
                EXPECT_EQ(got.progressCalls, 0);
            }
            EXPECT_EQ(backend.requests().size(), c.redirect ? 1u : 0u);
            EXPECT_EQ(everyFileBelow(platform::sandbox::caches()), std::vector<std::string>{});
            EXPECT_EQ(everyFileBelow(platform::sandbox::tmp()), std::vector<std::string>{});
        }
    }
    EXPECT_EQ(platform::sandbox::readFile(secret), secretBytes);
}

TEST_F(NetworkPolicyTest, LoopbackNeverGoesThroughTheEnvironmentsProxy) {
    test::TestBackend proxy;
    const std::string picture = test::solidImage({3, 3}, platform::ui::Color::red())->pngData();
    backend.serveFile("/f/a.png", picture);
    ScopedEnvironment httpProxy("http_proxy", proxy.baseUrl());
    // The user's own exemptions are kept beside loopback, not instead of it.
    ScopedEnvironment noProxy("no_proxy", std::string("intranet.invalid"));
    ScopedEnvironment noProxyUpper("NO_PROXY", std::nullopt);

    for (const Fetcher& fetcher : everyFetcher()) {
        SCOPED_TRACE(fetcher.name);
        backend.clearRequests();
        const Fetched got = fetcher.fetch(backend.baseUrl() + "/f/a.png");
        EXPECT_TRUE(got.succeeded) << got.error;
        EXPECT_FALSE(got.content.empty());
        EXPECT_EQ(backend.requestsFor("/f/a.png").size(), 1u);
    }
    EXPECT_TRUE(proxy.requests().empty());
}

TEST(CurlPolicy, EnvironmentExemptionsAreKeptBesideLoopback) {
    const std::string loopback = "localhost,127.0.0.0/8,::1";
    struct Case {
        std::optional<std::string> lower;
        std::optional<std::string> upper;
        std::string hosts;
    };
    const std::vector<Case> cases = {
        {.lower = std::nullopt, .upper = std::nullopt, .hosts = loopback},
        {.lower = "", .upper = std::nullopt, .hosts = loopback},
        {.lower = std::nullopt, .upper = " school.example,.lan ", .hosts = loopback + ",school.example,.lan"},
        // libcurl reads the lower-case name first.
        {.lower = "a.example", .upper = "b.example", .hosts = loopback + ",a.example"},
        {.lower = "*", .upper = std::nullopt, .hosts = "*"},
        {.lower = std::nullopt, .upper = " * ", .hosts = "*"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lower.value_or("(unset)") + " / " + c.upper.value_or("(unset)"));
        ScopedEnvironment lower("no_proxy", c.lower);
        ScopedEnvironment upper("NO_PROXY", c.upper);
        EXPECT_EQ(platform::curlpolicy::noProxyHosts(), c.hosts);
    }
}

}  // namespace
}  // namespace quv
