// The bridge's address grammar: which command an address names, with its
// count, destination and payload, and how payloads decode.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "data/DataConfig.h"
#include "platform/foundation/Base64.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Sandbox.h"
#include "web/QuvJSBridgeAddress.h"

namespace {

namespace bridge = quv::QuvJSBridge;

// Each row gives an address and the full result expected from it. Fields left out stand for 0 or
// an empty text, so a row with kNoCommand also checks that no count, destination or payload is
// returned from an address that was turned down.
TEST(QuvJSBridgeAddress, EachAddressNamesOneCommandOrNone) {
    // The number rules differ by command. The count in uploadImage/123 comes out as 12, so two
    // digits are kept and the rest is dropped. A share destination must be exactly one digit: 3 is
    // taken, while 12 and x make the whole address no command.
    struct Case {
        std::string address;
        unsigned command;
        int count = 0;
        int destination = 0;
        std::string payload;
    } cases[] = {
        {.address = "nbapp://api/uploadImage", .command = bridge::kUploadImage},
        {.address = "nbapp://api/uploadImage/5", .command = bridge::kUploadImage, .count = 5},
        {.address = "nbapp://api/uploadImage/123", .command = bridge::kUploadImage, .count = 12},
        {.address = "nbapp://api/uploadImage7", .command = bridge::kNoCommand},
        {.address = "nbapp://api/uploadImageCamera/3", .command = bridge::kUploadImageCamera, .count = 3},
        {.address = "nbapp://api/camera/9", .command = bridge::kCamera, .count = 9},
        {.address = "nbapp://api/getClasses", .command = bridge::kGetClasses},
        {.address = "nbapp://api/getClasses/anything", .command = bridge::kGetClasses},
        {.address = "nbapp://api/getClassesAll", .command = bridge::kNoCommand},
        {.address = "nbapp://api/alert/eyJ9", .command = bridge::kAlert, .payload = "eyJ9"},
        {.address = "nbapp://api/alert/", .command = bridge::kAlert},
        {.address = "nbapp://api/alert", .command = bridge::kNoCommand},
        {.address = "nbapp://api/share/3/eyJ9", .command = bridge::kShare, .destination = 3, .payload = "eyJ9"},
        {.address = "nbapp://api/share/12/eyJ9", .command = bridge::kNoCommand},
        {.address = "nbapp://api/share/x/eyJ9", .command = bridge::kNoCommand},
        {.address = "nbapp://api/nav/W10=", .command = bridge::kNav, .payload = "W10="},
        {.address = "nbapp://api/image/save/aHR0cA==", .command = bridge::kImageSave, .payload = "aHR0cA=="},
        {.address = "nbapp://api/image/saveByImgId/x", .command = bridge::kImageSaveByImgId, .payload = "x"},
        {.address = "nbapp://api/close", .command = bridge::kClose},
        {.address = "nbapp://api/close#", .command = bridge::kClose},
        {.address = "nbapp://api/close?from=page", .command = bridge::kClose},
        {.address = "nbapp://api/userinfo/e30=", .command = bridge::kUserInfo, .payload = "e30="},
        {.address = "nbapp://api/call/e30=", .command = bridge::kCall, .payload = "e30="},
        {.address = "nbapp://api/token/wx%20app", .command = bridge::kToken, .payload = "wx%20app"},
        {.address = "nbapp://api/update/e30=", .command = bridge::kUpdate, .payload = "e30="},
        {.address = "nbapp://api/openwebview/e30=", .command = bridge::kOpenWebView, .payload = "e30="},
        {.address = "nbapp://api/getCurrentLocation", .command = bridge::kGetCurrentLocation},
        {.address = "nbapp://api/getWifiSSID", .command = bridge::kGetWifiSSID},
        {.address = "nbapp://api/getWifiSSID/", .command = bridge::kNoCommand},
        {.address = "nbapp://api/getWifiSSID?x=1", .command = bridge::kNoCommand},
        {.address = "NBAPP://API/close", .command = bridge::kNoCommand},
        {.address = "nbapp://api/Close", .command = bridge::kNoCommand},
        {.address = "x nbapp://api/close", .command = bridge::kNoCommand},
        {.address = "http://host/nbapp://api/close", .command = bridge::kNoCommand},
        {.address = "nbappXapiXclose", .command = bridge::kNoCommand},
        {.address = "", .command = bridge::kNoCommand},
        {.address = " \n\t", .command = bridge::kNoCommand},
    };
    // What may follow a name differs too. close accepts "#" or a query after it, whereas
    // getWifiSSID must end the address, so even a single slash turns it down. alert needs its
    // slash but may have nothing behind it.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.address);
        const auto got = bridge::recognise(c.address);
        EXPECT_EQ(got.command, c.command);
        EXPECT_EQ(got.count, c.count);
        EXPECT_EQ(got.destination, c.destination);
        EXPECT_EQ(got.payload, c.payload);
    }
}

// Builds an address from every command's own path and reads it back. This fails when one command's
// path is taken by another's rule, as could happen with names that begin alike, such as
// uploadImage and uploadImageCamera.
TEST(QuvJSBridgeAddress, EveryCommandPathIsTakenByItsOwnRowOnly) {
    // Commands are numbered from 1 without gaps up to kCommandCount, and 0 is left for "no
    // command".
    for (unsigned command = 1; command <= bridge::kCommandCount; ++command) {
        const std::string path(bridge::commandPath(command));
        ASSERT_FALSE(path.empty()) << command;
        // Relies on the numbering: the commands from kGetCurrentLocation upwards take nothing
        // after their name. A command added at the end that does take a payload would need its own
        // condition here.
        const bool whole = command >= bridge::kGetCurrentLocation;
        const bool needsDestination = command == bridge::kShare;
        // The ending depends on the kind of command: nothing for the whole-address ones, "/1/p"
        // for share with destination 1 and payload p, and "/p" for the others.
        const std::string address = std::string(bridge::kPrefix) + path +
                                    (whole              ? ""
                                     : needsDestination ? "/1/p"
                                                        : "/p");
        EXPECT_EQ(bridge::recognise(address).command, command) << address;
    }
    // Numbers just outside the range, below and above, give an empty path.
    EXPECT_TRUE(bridge::commandPath(0).empty());
    EXPECT_TRUE(bridge::commandPath(bridge::kCommandCount + 1).empty());
}

// An empty payload decodes to an empty text, which is a value and not the same as a failure.
// Callers have to tell an empty optional from an optional holding "".
TEST(QuvJSBridgeAddress, PayloadsDecodeToUtf8TextOrNothing) {
    // The refused rows fail for different reasons: characters outside the alphabet, "e30" without
    // the "=" that completes it, bytes that decode but are not UTF-8, and "e30%3D", whose "=" is
    // still percent-escaped and is not unescaped first. A payload of blanks decodes with its
    // blanks kept.
    struct Case {
        std::string payload;
        std::optional<std::string> text;
    } cases[] = {
        {.payload = "", .text = ""},
        {.payload = platform::base64::encode(R"({"title":"标题","msg":"</script>\"'\\"})"),
         .text = R"({"title":"标题","msg":"</script>\"'\\"})"},
        {.payload = platform::base64::encode("   "), .text = "   "},
        {.payload = "not base64!", .text = std::nullopt},
        {.payload = "e30", .text = std::nullopt},
        {.payload = platform::base64::encode("\xFF\xFE"), .text = std::nullopt},
        {.payload = "e30%3D", .text = std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(bridge::decodePayload(c.payload), c.text) << c.payload;
    }
}

}  // namespace

namespace {

// Both conditions must hold: the page has to come from the configured server or the bundle's
// resource folder, and the call has to come from its main frame. The same page appears with both
// frame values to show that neither condition is enough alone.
TEST(QuvJSBridgeAddress, OnlyMainFramesOfTrustedOrBundledPagesMayCallTheBridge) {
    // The folder is asked for at run time, because the address of a bundled page depends on where
    // the tests are installed.
    const std::string resources = platform::Bundle::main().resourcePath().string();
    const std::string server = quv::DataConfig::GET_BASE_URL();
    // The row with "/../../etc/passwd" begins with the resource folder's own text but leads out of
    // it, so comparing the beginning of the address is not enough. The documents folder is refused
    // too, although it belongs to the application.
    struct Case {
        std::string page;
        bool mainFrame;
        bool allowed;
    } cases[] = {
        {.page = server + "/page.html", .mainFrame = true, .allowed = true},
        {.page = server + "/page.html", .mainFrame = false, .allowed = false},
        {.page = "file://" + resources + "/", .mainFrame = true, .allowed = true},
        {.page = "file://" + resources + "/H5/notice/index.html?x=1", .mainFrame = true, .allowed = true},
        {.page = "file://" + resources + "/H5/notice/index.html", .mainFrame = false, .allowed = false},
        {.page = "file://" + resources + "/../../etc/passwd", .mainFrame = true, .allowed = false},
        {.page = "file://" + platform::sandbox::documents().string() + "/a.html", .mainFrame = true, .allowed = false},
        {.page = "file:///etc/passwd", .mainFrame = true, .allowed = false},
        {.page = "http://ads.example.invalid/a.html", .mainFrame = true, .allowed = false},
        {.page = "javascript:alert(1)", .mainFrame = true, .allowed = false},
        {.page = "data:text/html,x", .mainFrame = true, .allowed = false},
        {.page = "", .mainFrame = true, .allowed = false},
    };
    for (const auto& c : cases) {
        // The message repeats page and frame because several rows have the same page and differ
        // only in the frame.
        EXPECT_EQ(quv::QuvJSBridge::mayAct(c.page, c.mainFrame), c.allowed) << c.page << " main " << c.mainFrame;
    }
}

}  // namespace
