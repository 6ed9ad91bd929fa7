// Page bridge addresses and payloads through the dispatcher of a web view,
// from a trusted page, with the commands the client installs.
#include "platform/devices/WebView.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/RunLoop.h"
#include "tests/fuzz/BridgeAddresses.h"
#include "tests/fuzz/entry/FuzzSetup.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    quv::fuzz::setUpOnce();
    static const bool trusted = [] {
        platform::Bundle::setServerOverrideForTesting("http://127.0.0.1:1");
        return true;
    }();
    (void)trusted;
    static auto web = std::make_shared<platform::WebView>(platform::ui::Rect{0, 0, 320, 480});
    quv::fuzz::Quiet quiet;
    const std::string address = quv::test::bridgeAddressOf(quv::fuzz::text(data, size));
    const std::string broken = quv::test::replayBridgeAddress(*web, address, "http://127.0.0.1:1/page.html");
    quv::fuzz::require(broken.empty(), broken.c_str());
    platform::RunLoop::main().runUntilIdle();
    return 0;
}
