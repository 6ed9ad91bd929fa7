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
    const std::vector<std::string> corpus = seedCorpus();
    texts.insert(texts.end(), corpus.begin(), corpus.end());
    Mutator mutator(20261218);
    size_t replayed = 0;
    for (const std::string& seed : texts) {
        const std::string shortSeed = seed.substr(0, 4096);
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
