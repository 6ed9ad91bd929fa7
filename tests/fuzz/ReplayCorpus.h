#pragma once
// The replay corpus: the seed files of tests/fixtures/fuzz plus valid
// archives, ciphertexts and deeply nested documents made here, and
// deterministic pseudo-random variations of them, for every replay of
// outside bytes.
#include <algorithm>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <vector>

#include "core-session/UserModel.h"
#include "platform/foundation/KeyedArchiver.h"
#include "platform/foundation/Sandbox.h"
#include "tests/support/NestedShapes.h"
#include "tests/support/TestPaths.h"
#include "utilities/Encryption.h"

namespace quv::test {

inline std::vector<std::string> seedCorpus() {
    std::vector<std::string> seeds;
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(fixturesDir()) / "fuzz"))
        files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    for (const auto& file : files) seeds.push_back(platform::sandbox::readFile(file).value_or(std::string()));

    // Archives and ciphertexts made here, so the readers see valid ones too.
    auto user = modelFromDictionary<UserModel>(nlohmann::json::parse(seeds.empty() ? "{}" : seeds[0], nullptr, false));
    UserModel fallback;
    fallback.session = "S";
    seeds.push_back(platform::KeyedArchiver::archive(user ? *user : fallback));
    seeds.push_back(NSStringBase64::Encrypt3DESWithText("{\"state\":1}", "580mbwkfrga%dq742!&819&!", "95318642"));
    seeds.push_back(NSDataEncryption::AES256EncryptWithKey("1234", "").value_or(""));
    // Documents nested far past the readers' limit, made here rather than
    // kept as 100 KB files: a reply of 60,000 arrays and a user-defaults
    // file nested 100,000 deep, each of which once crashed the client.
    seeds.push_back(nestedJsonArrays(60000));
    seeds.push_back(nestedDefaultsFile(100000));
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

}  // namespace quv::test
