// Replays the seed corpus, scanned texts of every kind (PC sign-in codes,
// class-code links made through the real cipher chain, service-order codes,
// links, plain text) and deterministic pseudo-random variations of them
// through the QR classifier and the class-code reader: nothing may crash or
// read out of bounds (the suite also runs under the sanitizers), and the
// properties of readQrText hold.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/foundation/Console.h"
#include "session/LoginReqService.h"
#include "tests/fuzz/Readers.h"
#include "tests/fuzz/ReplayCorpus.h"
#include "tests/support/QrPictures.h"

namespace quv::test {
namespace {

// The seeds are cut to this. A code holds 2,953 bytes at most (7,089 when
// they are all digits), and a splice of two cut seeds goes past either.
constexpr size_t kQrTextBytes = 4096;

}  // namespace

TEST(QRTextReplay, ScannedTextsAndVariationsNeverCrashTheClassifierOrTheClassCodeReader) {
    platform::console::Capture quiet;
    const std::string site = LoginReqService::productWebSiteAddress();
    ASSERT_FALSE(site.empty());
    std::vector<std::string> texts = {
        site + "scantologin.do?uuid=1",
        "HTTP://" + site.substr(7) + "ScanToLogin.DO",
        classCodeLinkOfCode("http://class.example.test/join", "20151"),
        classCodeLinkOfCode("x", "99999999999999999999999"),
        classCodeLink("http://class.example.test/join", nlohmann::json{{"type", 1}, {"data", 42}}),
        classCodeLink("http://class.example.test/join", nlohmann::json{{"type", "1"}, {"data", nullptr}}),
        classCodeLink("http://class.example.test/join", nlohmann::json::array({1, 2})),
        serviceOrderCode("order"),
        "http://127.0.0.1:1/a?classcode",
        "?classcode=%",
        "?classcode==&classcode",
        "plain text",
        "",
    };
    // Every reading class code reads as its own value.
    EXPECT_EQ(readQrText(texts[2]), "");
    EXPECT_EQ(QRCodeViewController::readClassCode(texts[2]).code, "20151");
    EXPECT_EQ(QRCodeViewController::readClassCode(texts[4]).code, "42");
    // Splices take their pieces from the cut seeds too: a piece of a whole
    // seed (some are a megabyte) made texts no code can hold, and cost the
    // replay much of its time under the sanitizers.
    for (const std::string& seed : seedCorpus()) texts.push_back(seed.substr(0, kQrTextBytes));
    Mutator mutator(20261218);
    size_t replayed = 0;
    for (const std::string& shortSeed : texts) {
        EXPECT_EQ(readQrText(shortSeed), "") << shortSeed.substr(0, 80);
        const size_t variations = std::clamp<size_t>(40000 / (shortSeed.size() + 1), 2, 300);
        for (size_t i = 0; i < variations; ++i) {
            const std::string variation = mutator.mutate(shortSeed, texts);
            EXPECT_EQ(readQrText(variation), "") << variation.substr(0, 80);
            ++replayed;
        }
    }
    EXPECT_GT(replayed, 2000u);
}

}  // namespace quv::test
