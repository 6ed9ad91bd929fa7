// Replays the seed corpus, and deterministic pseudo-random variations of it,
// as page bridge addresses and payloads through the dispatcher of a web
// view: from a trusted page (the commands that take them run) and from a
// foreign one (none may run). Nothing may crash or read out of bounds.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/foundation/Base64.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Console.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/ProgressOverlay.h"
#include "platform/ui/Window.h"
#include "tests/fuzz/BridgeAddresses.h"
#include "tests/fuzz/ReplayCorpus.h"
#include "tests/support/OwnAddresses.h"
#include "web/bridge/QuvJSBridgeCommand.h"

namespace quv::test {
namespace {

// Both tests send the same stream of addresses through replayBridgeAddress, which dispatches each
// one on the fixture's web view and answers with the property it broke. The first swaps every
// command handler for a counter, to see which command ran and for which page; the second keeps the
// installed handlers and drains the main run loop after each address. The trusted page and the
// fixture's server override come from the same helper, so the page lies on the server the app is
// set to.
const std::string kTrustedPage = quv::test::refusingAddress("/page.html");

class BridgeReplay : public ::testing::Test {
protected:
    void SetUp() override {
        platform::Bundle::setServerOverrideForTesting(quv::test::refusingAddress());
        window->makeKeyAndVisible();
        window->addSubview(web);
    }
    void TearDown() override {
        window->setHidden(true);
        platform::Bundle::setServerOverrideForTesting(std::nullopt);
    }
    // Every address made of the corpus and its variations.
    template <class Visit>
    void forEachAddress(Visit visit) {
        const std::vector<std::string> corpus = seedCorpus();
        Mutator mutator(20261217);
        for (const std::string& seed : corpus) {
            const std::string shortSeed = seed.substr(0, 4096);
            visit(bridgeAddressOf(shortSeed));
            // Short seeds get more variations: 319 bytes give 8000 / 320 = 25, while a full 4096
            // bytes give 8000 / 4097 = 1, raised to 2. The + 1 keeps an empty seed from dividing
            // by zero.
            const size_t variations = std::clamp<size_t>(8000 / (shortSeed.size() + 1), 2, 25);
            for (size_t i = 0; i < variations; ++i) visit(bridgeAddressOf(mutator.mutate(shortSeed, corpus)));
        }
        for (unsigned command = 1; command <= QuvJSBridge::kCommandCount; ++command) {
            const std::string path(QuvJSBridge::commandPath(command));
            // The long runs test deep nesting, once raw and once inside Base64. The last payload
            // holds U+2028 and a closing script tag, which matter where text is put into a script.
            for (const std::string& payload : {std::string(), std::string("/"), "/" + std::string(20000, '['),
                                               "/" + platform::base64::encode(std::string(20000, '{')),
                                               "/" + platform::base64::encode("[\"\xE2\x80\xA8</script>\"]")}) {
                visit(std::string(QuvJSBridge::kPrefix) + path + payload);
            }
        }
    }
    // Drops the prompts the replay shows, so the window does not fill up.
    void dropPrompts() {
        for (const auto& overlay : platform::ui::ProgressOverlay::allForView(*window)) overlay->removeFromSuperview();
    }

    std::shared_ptr<platform::ui::Window> window = platform::ui::View::make<platform::ui::Window>();
    std::shared_ptr<platform::WebView> web =
        platform::ui::View::make<platform::WebView>(platform::ui::Rect{0, 0, 320, 480});
};

TEST_F(BridgeReplay, RandomAddressesRunOnlyTheCommandTheyNameAndOnlyForTrustedPages) {
    platform::console::Capture quiet;
    std::vector<QuvJSBridge::CommandHandler> saved;
    unsigned ran = 0;
    unsigned lastRun = 0;
    for (unsigned command = 1; command <= QuvJSBridge::kCommandCount; ++command) {
        // The replaced handler comes back and is kept at index command - 1. The counters are
        // captured by reference, so the old handlers must be back before this function ends; an
        // ASSERT in between would return too early.
        saved.push_back(QuvJSBridge::exchangeCommand(command, [&](const QuvJSBridge::Invocation& call) {
            ++ran;
            lastRun = call.address.command;
        }));
    }
    size_t addresses = 0;
    forEachAddress([&](const std::string& address) {
        ++addresses;
        ran = 0;
        EXPECT_EQ(replayBridgeAddress(*web, address, kTrustedPage), "") << address.substr(0, 80);
        // The replay dispatches an address twice, as the main frame and as a frame, and this bound
        // covers both together.
        EXPECT_LE(ran, 1u);
        // lastRun is not reset between addresses, so it counts only when a handler ran for this
        // one.
        if (ran) {
            EXPECT_EQ(lastRun, QuvJSBridge::recognise(address).command);
        }
        ran = 0;
        // A foreign page's dispatch must still answer with the named command; only the run count
        // shows the refusal.
        EXPECT_EQ(replayBridgeAddress(*web, address, "http://ads.invalid/page.html"), "");
        EXPECT_EQ(ran, 0u) << "a foreign page runs nothing: " << address.substr(0, 80);
        dropPrompts();
    });
    EXPECT_GT(addresses, 500u);
    for (unsigned command = 1; command <= QuvJSBridge::kCommandCount; ++command)
        QuvJSBridge::exchangeCommand(command, saved[command - 1]);
}

TEST_F(BridgeReplay, RandomAddressesThroughTheInstalledCommandsNeverCrash) {
    platform::console::Capture quiet;
    forEachAddress([&](const std::string& address) {
        EXPECT_EQ(replayBridgeAddress(*web, address, kTrustedPage), "") << address.substr(0, 80);
        // Work a command queued runs while its address is still under test, and before
        // dropPrompts, so prompts from that work go too.
        platform::RunLoop::main().runUntilIdle();
        dropPrompts();
    });
}

}  // namespace
}  // namespace quv::test
