/*
 * Stores generic-password items as one JSON list, which is read in full, changed in memory and
 * written back in full. The public operations hold the instance's mutex from the read to the
 * write, so two threads sharing an instance cannot lose each other's changes. The helpers
 * readItems and writeItems take no lock and rely on the caller holding it. Nothing is cached
 * between calls.
 */
#include "platform/foundation/Keychain.h"

#include <nlohmann/json.hpp>

#include "platform/foundation/Base64.h"
#include "platform/foundation/Sandbox.h"
#include "platform/foundation/SharedInstances.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace platform {
namespace {

// The items of the file: a JSON list of {"generic", "account", "data"
// (Base64)}. Entries not of that form are passed over.
std::vector<Keychain::GenericPassword> readItems() {
    std::vector<Keychain::GenericPassword> items;
    // With exceptions turned off, malformed text gives a discarded value, which then fails the
    // array test below.
    json stored = json::parse(sandbox::readFile(Keychain::file()).value_or(""), nullptr, false);
    if (!stored.is_array()) return items;
    for (const auto& entry : stored) {
        if (!entry.is_object()) continue;
        auto text = [&](const char* key) -> std::optional<std::string> {
            auto it = entry.find(key);
            if (it == entry.end() || !it->is_string()) return std::nullopt;
            return it->get<std::string>();
        };
        auto generic = text("generic");
        auto account = text("account");
        auto data = text("data");
        auto bytes = data ? base64::decode(*data) : std::nullopt;
        // An entry needs all three fields and decodable data; a bad one is skipped alone, so the
        // good items around it still load.
        if (!generic || !account || !bytes) continue;
        items.push_back({*generic, *account, *bytes});
    }
    return items;
}

// The value data may be any bytes while JSON text must be UTF-8, so only the data goes through
// Base64. The other two fields are written as they are, and dump throws when one is ill-formed;
// that becomes false before the file is touched.
bool writeItems(const std::vector<Keychain::GenericPassword>& items) {
    json list = json::array();
    for (const auto& item : items) {
        list.push_back({{"generic", item.generic}, {"account", item.account}, {"data", base64::encode(item.data)}});
    }
    // A generic attribute or an account that is not UTF-8 cannot be stored.
    std::string text;
    try {
        text = list.dump(2);
    } catch (const json::exception&) {
        return false;
    }
    return sandbox::writeFileAtomically(Keychain::file(), text);
}

}  // namespace

std::shared_ptr<Keychain> Keychain::shared() {
    static SharedSlot<Keychain> slot;
    return slot.get();
}

fs::path Keychain::file() {
    return sandbox::root() / kFolderName / kFileName;
}

std::optional<Keychain::GenericPassword> Keychain::find(const std::string& generic) const {
    std::lock_guard<std::mutex> lock(mutex_);
    for (auto& item : readItems()) {
        if (item.generic == generic) return item;
    }
    return std::nullopt;
}

bool Keychain::save(const GenericPassword& item) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!writable_) return false;
    auto items = readItems();
    bool replaced = false;
    for (auto& existing : items) {
        // The loop runs on after a match, so duplicates in the file are all overwritten and find,
        // which returns the first match, cannot give an old one.
        if (existing.generic == item.generic) {
            existing = item;
            replaced = true;
        }
    }
    if (!replaced) items.push_back(item);
    return writeItems(items);
}

bool Keychain::remove(const std::string& generic) {
    std::lock_guard<std::mutex> lock(mutex_);
    auto items = readItems();
    auto kept = std::erase_if(items, [&](const GenericPassword& item) { return item.generic == generic; });
    // erase_if returns the number of items removed, so 0 means nothing matched. That succeeds
    // without a write, even while writes are refused.
    if (kept == 0) return true;
    return writable_ && writeItems(items);
}

void Keychain::setWritableForTesting(bool writable) {
    std::lock_guard<std::mutex> lock(mutex_);
    writable_ = writable;
}

}  // namespace platform
