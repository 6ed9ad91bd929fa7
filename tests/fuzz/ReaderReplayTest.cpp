// Replays the seed corpus in tests/fixtures/fuzz, and deterministic
// pseudo-random variations of it, through every reader of outside bytes:
// Base64, the ciphers, JSON, property lists, query strings, dates and the
// model readers. Nothing may crash or read out of bounds (the suite also
// runs under AddressSanitizer), and what a reader accepts must survive its
// own writer.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <random>

#include "data/ModelDates.h"
#include "data/PagingParams.h"
#include "helpers/Encryption.h"
#include "helpers/NSDateCategory.h"
#include "helpers/NSDictionaryCategory.h"
#include "helpers/NSStringCategory.h"
#include "helpers/TzStaticHelper.h"
#include "platform/foundation/Base64.h"
#include "platform/foundation/KeyedArchiver.h"
#include "platform/foundation/PropertyList.h"
#include "platform/foundation/Sandbox.h"
#include "session/UserModel.h"

using namespace quv;
using nlohmann::json;
namespace fs = std::filesystem;

namespace {

std::vector<std::string> seedCorpus() {
    std::vector<std::string> seeds;
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(fs::path(QUV_FIXTURES_DIR) / "fuzz")) files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    for (const auto& file : files) seeds.push_back(platform::sandbox::readFile(file).value_or(std::string()));

    // Archives and ciphertexts made here, so the readers see valid ones too.
    auto user = modelFromDictionary<UserModel>(json::parse(seeds.empty() ? "{}" : seeds[0], nullptr, false));
    UserModel fallback;
    fallback.session = "S";
    seeds.push_back(platform::KeyedArchiver::archive(user ? *user : fallback));
    seeds.push_back(NSStringBase64::Encrypt3DESWithText("{\"state\":1}", "580mbwkfrga%dq742!&819&!", "95318642"));
    seeds.push_back(NSDataEncryption::AES256EncryptWithKey("1234", "").value_or(""));
    return seeds;
}

class Mutator {
public:
    explicit Mutator(uint32_t seed) : random_(seed) {}

    std::string mutate(const std::string& input, const std::vector<std::string>& corpus) {
        std::string out = input;
        int steps = 1 + pick(4);
        for (int i = 0; i < steps; ++i) {
            switch (pick(7)) {
                case 0:  // flip a bit
                    if (!out.empty()) out[pick(out.size())] ^= static_cast<char>(1 << pick(8));
                    break;
                case 1:  // truncate
                    out.resize(out.empty() ? 0 : pick(out.size()));
                    break;
                case 2:  // insert random bytes
                    out.insert(pick(out.size() + 1), randomBytes(1 + pick(16)));
                    break;
                case 3:  // splice with another seed
                    if (!corpus.empty()) {
                        const std::string& other = corpus[pick(corpus.size())];
                        out = out.substr(0, pick(out.size() + 1)) + other.substr(pick(other.size() + 1));
                    }
                    break;
                case 4:  // insert a structural character
                    out.insert(pick(out.size() + 1), 1, "{}[]\",:\\<>&=%?#-_+/0"[pick(20)]);
                    break;
                case 5:  // duplicate a piece
                    if (!out.empty()) {
                        size_t at = pick(out.size());
                        out.insert(at, out.substr(at, pick(32)));
                    }
                    break;
                default:  // replace everything by random bytes
                    out = randomBytes(pick(200));
                    break;
            }
        }
        return out;
    }

private:
    size_t pick(size_t n) { return n == 0 ? 0 : std::uniform_int_distribution<size_t>(0, n - 1)(random_); }
    std::string randomBytes(size_t n) {
        std::string bytes(n, '\0');
        for (auto& b : bytes) b = static_cast<char>(pick(256));
        return bytes;
    }
    std::mt19937 random_;
};

template <class M>
void readModel(const json& value) {
    std::string error;
    auto model = modelFromDictionary<M>(value, &error);
    if (!model) return;
    // What a model reads, it writes and reads back.
    auto again = modelFromDictionary<M>(model->toDictionary(), &error);
    EXPECT_TRUE(again) << error;
    M fromRow;
    fromRow.fillFromRow(model->rowValues());
    platform::KeyedArchiver::unarchive<M>(platform::KeyedArchiver::archive(*model));
}

void replay(const std::string& bytes) {
    // Base64 in every form.
    for (bool ignore : {false, true}) {
        for (auto alphabet : {platform::base64::Alphabet::Standard, platform::base64::Alphabet::UrlSafe}) {
            platform::base64::DecodeOptions options;
            options.alphabet = alphabet;
            options.ignoreUnknownCharacters = ignore;
            options.requirePadding = !ignore;
            if (auto decoded = platform::base64::decode(bytes, options)) {
                platform::base64::EncodeOptions encode;
                encode.alphabet = alphabet;
                EXPECT_EQ(platform::base64::decode(platform::base64::encode(*decoded, encode), {alphabet}), decoded);
            }
        }
    }
    NSStringBase64::decodeBase64String(bytes);
    NSStringBase64::decodeBase64Data(bytes);

    // Ciphers.
    NSDataEncryption::AES256DecryptWithKey(bytes, "key");
    NSStringBase64::decodeAES256Data(bytes, "");
    NSStringBase64::Decrypt3DESWithText(bytes, "580mbwkfrga%dq742!&819&!", "95318642");
    NSDataEncryption::Decrypt3DESWithText(bytes, "short", "");
    TzMathHelper::tripleDES(bytes, 1);

    // JSON and the models.
    if (auto parsed = NSDictionaryCategory::DeserializeWithJsonString(bytes)) {
        auto written = NSDictionaryCategory::toJson(*parsed);
        if (written) {
            auto back = NSDictionaryCategory::DeserializeWithJsonString(*written);
            ASSERT_TRUE(back) << *written;
        }
        NSDictionaryCategory::getNSStringValueWithKey(*parsed, "msg");
        NSDictionaryCategory::getIntValueWithKey(*parsed, "state");
        readModel<UserModel>(*parsed);
        readModel<RoleModel>(*parsed);
        readModel<RootModel>(*parsed);
        readModel<NextPageParams>(*parsed);
        bool ok = false;
        modelsFromArray<RoleModel>(*parsed, &ok);
    }
    platform::KeyedArchiver::unarchive<UserModel>(bytes);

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
}

}  // namespace

TEST(ReaderReplay, SeedCorpusAndVariationsNeverCrashAReader) {
    const std::vector<std::string> corpus = seedCorpus();
    ASSERT_GE(corpus.size(), 10u);
    Mutator mutator(20261217);
    for (const std::string& seed : corpus) {
        replay(seed);
        for (int i = 0; i < 400; ++i) replay(mutator.mutate(seed, corpus));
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
