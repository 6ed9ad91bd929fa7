// The user-defaults reader at start: the input as the defaults file, every
// key read in every form. What does not read as a dictionary is set aside
// and the defaults start empty.
#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/foundation/Sandbox.h"
#include "platform/foundation/UserDefaults.h"
#include "tests/fuzz/entry/FuzzSetup.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    quv::fuzz::setUpOnce();
    quv::fuzz::Quiet quiet;
    const std::filesystem::path folder = platform::sandbox::preferences() / "fuzz";
    const std::filesystem::path file = folder / "defaults.cbor";
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
    std::filesystem::create_directories(folder, ec);
    std::ofstream(file, std::ios::binary) << quv::fuzz::text(data, size);
    platform::UserDefaults defaults(file);
    const std::vector<std::string> keys = defaults.allKeys();
    if (!std::filesystem::exists(file)) quv::fuzz::require(keys.empty(), "an unreadable file starts empty");
    for (const auto& key : keys) {
        defaults.objectForKey(key);
        defaults.boolForKey(key);
        defaults.integerForKey(key);
        defaults.doubleForKey(key);
        defaults.stringForKey(key);
        defaults.dataForKey(key);
        defaults.arrayForKey(key);
        defaults.dictionaryForKey(key);
    }
    return 0;
}
