/*
 * Serves a resources folder and the values of its Info.json. The file is parsed once in the
 * constructor and info_ stays unchanged afterwards, so it is read without a lock; overrides_ lies
 * on top of it, guarded by mutex_, and lookups consult it first. The main bundle is made on first
 * use and registers a reset that drops its overrides and the server override. That server override
 * belongs to the process, not to a bundle, and has a mutex of its own.
 */
#include "platform/foundation/Bundle.h"

#include <unistd.h>

#include <cstdlib>
#include <nlohmann/json.hpp>
#include <system_error>

#include "platform/foundation/Console.h"
#include "platform/foundation/Sandbox.h"
#include "platform/foundation/SharedInstances.h"
#include "platform/foundation/SourceResources.h"

using nlohmann::json;
namespace fs = std::filesystem;

namespace platform {
namespace {

// The error_code overload turns a missing or unreadable path into false where the plain one would
// throw. isRegularFile() works the same way.
bool isDirectory(const fs::path& p) {
    std::error_code ec;
    return !p.empty() && fs::is_directory(p, ec);
}

bool isRegularFile(const fs::path& p) {
    std::error_code ec;
    return !p.empty() && fs::is_regular_file(p, ec);
}

fs::path executableFolder() {
    std::error_code ec;
    // Linux's link to the running program. If it can't be read the result is empty, and
    // mainResourceFolder() ends up with "resources" relative to the working directory.
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::path() : exe.parent_path();
}

fs::path mainResourceFolder() {
    // A non-empty variable wins without a look at the disk; the folder recorded at build time
    // counts only if it exists.
    if (const char* env = std::getenv("QUV_RESOURCES"); env && *env) return fs::path(env);
    if (fs::path built(sourceResourcesFolder()); isDirectory(built)) return built;
    return executableFolder() / "resources";
}

// Only the first character decides: "yes", "True" and "10" are true, "on" and "0" are not.
bool textIsTrue(const std::string& text) {
    return !text.empty() && (text[0] == 'Y' || text[0] == 'y' || text[0] == 'T' || text[0] == 't' || text[0] == '1');
}

// A local static is made on first use, so callers don't depend on the order in which globals are
// initialised.
std::mutex& serverOverrideMutex() {
    static std::mutex m;
    return m;
}

std::optional<std::string>& serverOverrideForTesting() {
    static std::optional<std::string> value;
    return value;
}

std::string withoutTrailingSlashes(std::string url) {
    while (!url.empty() && url.back() == '/') url.pop_back();
    return url;
}

}  // namespace

Bundle& Bundle::main() {
    // Never deleted, so the returned reference and the pointer held by the reset callback stay
    // valid until the process ends.
    static Bundle* bundle = [] {
        auto* made = new Bundle(mainResourceFolder());
        if (!isRegularFile(made->folder_ / kInfoFileName)) {
            console::log("Bundle: no " + std::string(kInfoFileName) + " in " + made->folder_.string());
        }
        // The callback must not run before this initialiser has returned:
        // setServerOverrideForTesting() calls main(), and re-entering the initialiser of a static
        // is undefined.
        SharedInstances::registerReset([made] {
            made->clearOverrides();
            setServerOverrideForTesting(std::nullopt);
        });
        return made;
    }();
    return *bundle;
}

std::shared_ptr<Bundle> Bundle::named(const std::string& name) {
    return main().resourceBundle(name);
}

std::shared_ptr<Bundle> Bundle::resourceBundle(const std::string& name) const {
    if (name.find('/') != std::string::npos) return nullptr;  // one folder, never a path
    std::string folderName = name;
    // The length test comes first because size() - 7 would wrap around for a shorter name. "Skin"
    // becomes "Skin.bundle", and "Skin.bundle" stays as it is.
    if (folderName.size() < 7 || folderName.compare(folderName.size() - 7, 7, ".bundle") != 0) folderName += ".bundle";
    fs::path folder = sandbox::safeChild(folder_, folderName);
    if (!isDirectory(folder)) return nullptr;
    return std::make_shared<Bundle>(folder);
}

Bundle::Bundle(fs::path folder) : folder_(std::move(folder)), info_(std::make_unique<json>(json::object())) {
    auto text = sandbox::readFile(folder_ / kInfoFileName);
    if (!text) return;
    // With exceptions off, malformed text gives a discarded value, which is not an object. It is
    // logged like any other wrong type, and info_ stays the empty object that the lookups expect.
    json parsed = json::parse(*text, nullptr, /*allow_exceptions=*/false);
    if (parsed.is_object()) {
        *info_ = std::move(parsed);
    } else {
        console::log("Bundle: " + (folder_ / kInfoFileName).string() + " is not a JSON object");
    }
}

json Bundle::infoDictionary() const {
    json info = *info_;
    std::lock_guard<std::mutex> lock(mutex_);
    for (const auto& [key, value] : overrides_) {
        // A null override hides the file's value. Here the key is erased; infoValue() returns the
        // null itself, which is also its answer for an absent key.
        if (value->is_null()) {
            info.erase(key);
        } else {
            info[key] = *value;
        }
    }
    return info;
}

json Bundle::infoValue(const std::string& key) const {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (auto it = overrides_.find(key); it != overrides_.end()) return *it->second;
    }
    auto it = info_->find(key);
    return it == info_->end() ? json(nullptr) : *it;
}

std::string Bundle::infoString(const std::string& key) const {
    json v = infoValue(key);
    return v.is_string() ? v.get<std::string>() : std::string();
}

bool Bundle::infoBool(const std::string& key) const {
    json v = infoValue(key);
    if (v.is_boolean()) return v.get<bool>();
    if (v.is_number()) return v.get<double>() != 0.0;
    if (v.is_string()) return textIsTrue(v.get<std::string>());
    return false;
}

std::string Bundle::bundleName() const {
    return infoString("CFBundleName");
}
std::string Bundle::shortVersion() const {
    return infoString("CFBundleShortVersionString");
}
std::string Bundle::version() const {
    return infoString("CFBundleVersion");
}
std::string Bundle::identifier() const {
    return infoString("CFBundleIdentifier");
}

json Bundle::setting(const std::string& key) const {
    // Only the entry asked for is copied, never the whole settings dictionary
    // (request parameters read several settings each).
    auto entryOf = [&key](const json& settings) {
        if (!settings.is_object()) return json(nullptr);
        auto it = settings.find(key);
        return it == settings.end() ? json(nullptr) : *it;
    };
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // An overridden settings dictionary replaces the file's as a whole: a key it lacks gives
        // null, with no fallback to the file's entry.
        if (auto it = overrides_.find(kSettingsKey); it != overrides_.end()) return entryOf(*it->second);
    }
    auto it = info_->find(kSettingsKey);
    return it == info_->end() ? json(nullptr) : entryOf(*it);
}

std::string Bundle::settingString(const std::string& key) const {
    json v = setting(key);
    return v.is_string() ? v.get<std::string>() : std::string();
}

void Bundle::overrideInfo(const std::string& key, const json& value) {
    std::lock_guard<std::mutex> lock(mutex_);
    overrides_[key] = std::make_unique<json>(value);
}

void Bundle::clearOverrides() {
    std::lock_guard<std::mutex> lock(mutex_);
    overrides_.clear();
}

std::optional<fs::path> Bundle::pathForResource(const std::string& name, const std::string& type) const {
    std::string extension = type;
    // Makes "png" and ".png" equivalent.
    if (!extension.empty() && extension.front() == '.') extension.erase(0, 1);
    std::string suffix = extension.empty() ? std::string() : "." + extension;
    for (const std::string& candidate : {name + suffix, name + "@2x" + suffix}) {
        fs::path path = sandbox::safeChild(folder_, candidate);
        if (isRegularFile(path)) return path;
    }
    return std::nullopt;
}

std::optional<std::string> Bundle::serverOverride() {
    {
        std::lock_guard<std::mutex> lock(serverOverrideMutex());
        if (serverOverrideForTesting()) return withoutTrailingSlashes(*serverOverrideForTesting());
    }
    if (const char* env = std::getenv("QUV_SERVER_URL"); env && *env) return withoutTrailingSlashes(env);
    return std::nullopt;
}

void Bundle::setServerOverrideForTesting(std::optional<std::string> url) {
    main();  // registers the reset that clears the override
    std::lock_guard<std::mutex> lock(serverOverrideMutex());
    serverOverrideForTesting() = std::move(url);
}

}  // namespace platform
