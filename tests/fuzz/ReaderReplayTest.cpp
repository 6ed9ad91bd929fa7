// Replays the seed corpus in tests/fixtures/fuzz, and deterministic
// pseudo-random variations of it, through every reader of outside bytes:
// Base64, the ciphers, JSON, property lists, user defaults, pictures, query
// strings, dates, voice files (WAV and AMR) and the model readers. Nothing may crash or read out of
// bounds (the suite also runs under AddressSanitizer), and what a reader
// accepts must survive its own writer.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <random>

#include "core-session/UserModel.h"
#include "data/ModelDates.h"
#include "data/PagingParams.h"
#include "input/VoiceConverter.h"
#include "login/ClassIntroductionViewController.h"
#include "platform/foundation/KeyedArchiver.h"
#include "platform/foundation/Nesting.h"
#include "platform/foundation/PropertyList.h"
#include "platform/foundation/Sandbox.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/Image.h"
#include "tests/fuzz/Readers.h"
#include "tests/fuzz/ReplayCorpus.h"
#include "utilities/Encryption.h"
#include "utilities/NSDateCategory.h"
#include "utilities/NSDictionaryCategory.h"
#include "utilities/NSStringCategory.h"
#include "utilities/TzStaticHelper.h"

using namespace quv;
using nlohmann::json;
namespace fs = std::filesystem;
using quv::test::Mutator;
using quv::test::readBase64AndCiphers;
using quv::test::readModel;
using quv::test::seedCorpus;

namespace {

void replay(const std::string& bytes) {
    // Base64 in every form, and the ciphers.
    EXPECT_EQ(readBase64AndCiphers(bytes), "");

    // JSON and the models.
    if (auto parsed = NSDictionaryCategory::DeserializeWithJsonString(bytes)) {
        auto written = NSDictionaryCategory::toJson(*parsed);
        if (written) {
            auto back = NSDictionaryCategory::DeserializeWithJsonString(*written);
            ASSERT_TRUE(back) << *written;
        }
        NSDictionaryCategory::getNSStringValueWithKey(*parsed, "msg");
        NSDictionaryCategory::getIntValueWithKey(*parsed, "state");
        EXPECT_EQ(readModel<UserModel>(*parsed), "");
        EXPECT_EQ(readModel<RoleModel>(*parsed), "");
        EXPECT_EQ(readModel<RootModel>(*parsed), "");
        EXPECT_EQ(readModel<NextPageParams>(*parsed), "");
        bool ok = false;
        modelsFromArray<RoleModel>(*parsed, &ok);
    }
    platform::KeyedArchiver::unarchive<UserModel>(bytes);
    platform::nesting::readCbor(bytes);
    // The road's one-pass read refuses what the nesting scan and the
    // library refuse, and reads what they read (a low limit too, so that
    // nesting refuses some).
    for (int limit : {platform::nesting::kMaxDepth, 2}) {
        json read;
        const auto outcome = platform::nesting::readJson(bytes, read, limit);
        if (!platform::nesting::jsonWithinLimit(bytes, limit)) {
            EXPECT_EQ(outcome, platform::nesting::JsonRead::TooDeep);
            continue;
        }
        const json parsed = json::parse(bytes, nullptr, false);
        if (parsed.is_discarded()) {
            EXPECT_EQ(outcome, platform::nesting::JsonRead::NotJson);
        } else {
            ASSERT_EQ(outcome, platform::nesting::JsonRead::Value);
            EXPECT_EQ(read, parsed);
        }
    }

    // Pictures.
    platform::ui::Image::fromData(bytes);

    // Voice: what the converter accepts, it writes as a valid file.
    if (auto amr = VoiceConverter::wavToAmr(bytes)) {
        EXPECT_TRUE(VoiceConverter::amrFrameCount(*amr));
    }
    if (auto frames = VoiceConverter::amrFrameCount(bytes)) {
        auto wav = VoiceConverter::amrToWav(bytes);
        ASSERT_TRUE(wav);
        EXPECT_EQ(wav->size(), 44 + *frames * VoiceConverter::kFrameSamples * 2);
    }

    // Property lists, links, dates, numbers and texts.
    platform::propertylist::parse(bytes);
    NSStringTzUrl::UrlParametersToDictionary(bytes);
    ModelDates::dateFromText(bytes);
    NSDateCategory::createDateWithTimeStr(bytes);
    NSDateCategory::pastDateFormat(bytes);
    TzStaticHelper::stringToHex(bytes);
    NSStringCategory::getTextLength(bytes);
    NSStringCategory::subStringWithText(bytes, 3);
    NSStringCategory::stringByConvertingHTMLToPlain(bytes, true);
    NSStringCategory::isFloatString(bytes);
    NSStringPinyin::pinyinCompareTo(bytes, "张三");
    ClassIntroductionViewController::classCodeValue(bytes);
}

}  // namespace

TEST(ReaderReplay, SeedCorpusAndVariationsNeverCrashAReader) {
    const std::vector<std::string> corpus = seedCorpus();
    ASSERT_GE(corpus.size(), 10u);
    Mutator mutator(20261217);
    for (const std::string& seed : corpus) {
        replay(seed);
        // 400 variations of a small seed, fewer of a large one (at least 2).
        const size_t variations = std::clamp<size_t>(400000 / (seed.size() + 1), 2, 400);
        for (size_t i = 0; i < variations; ++i) replay(mutator.mutate(seed, corpus));
    }
    // Every seed and a few variations as the user-defaults file at start:
    // what does not read as a dictionary is set aside, and the defaults
    // start empty.
    const fs::path folder = platform::sandbox::preferences() / "replay";
    for (const std::string& seed : corpus) {
        for (int i = 0; i < 3; ++i) {
            const std::string bytes = i == 0 ? seed : mutator.mutate(seed, corpus);
            ASSERT_TRUE(platform::sandbox::writeFileAtomically(folder / "d.cbor", bytes));
            {
                platform::UserDefaults defaults(folder / "d.cbor");
                if (!fs::exists(folder / "d.cbor")) {
                    EXPECT_TRUE(defaults.allKeys().empty());
                }
            }
            fs::remove_all(folder);
        }
    }
    // Shapes that once tripped parsers: deep nesting, long runs, lone escapes.
    const std::string shapes[] = {std::string(100000, '['),
                                  std::string(100000, '{'),
                                  "[\"\\u",
                                  "{\"a\":\"\\ud800\"}",
                                  std::string(5000, '='),
                                  std::string(70000, 'A') + "=",
                                  "<plist>" + std::string(10000, '<')};
    for (const auto& shape : shapes) replay(shape);
}
