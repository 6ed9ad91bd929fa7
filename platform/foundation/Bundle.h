#pragma once
// The application's bundle: the resources folder with the information list
// (Info.json: bundle name, versions, identifier, channel flags and the
// deployment settings under "QuvSettings") and the named resource bundles
// inside it ("<name>.bundle" folders).
//
// The main bundle's folder is $QUV_RESOURCES, else the source tree's
// resources folder recorded at build time, else "resources" next to the
// executable. Tests override single information-list keys; every override
// is dropped when the shared instances are reset between test cases.
#include <nlohmann/json_fwd.hpp>

#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

namespace platform {

class Bundle {
public:
    static constexpr const char* kSettingsKey = "QuvSettings";
    static constexpr const char* kInfoFileName = "Info.json";

    static Bundle& main();
    // The resource bundle "<name>.bundle" inside the main bundle's folder, or
    // nullptr when there is none (or the name would leave the folder).
    static std::shared_ptr<Bundle> named(const std::string& name);

    // The resource bundle "<name>.bundle" inside this bundle's folder (the
    // name may already end in ".bundle"), or nullptr.
    std::shared_ptr<Bundle> resourceBundle(const std::string& name) const;

    // A bundle over a folder; reads "Info.json" there when it exists.
    explicit Bundle(std::filesystem::path folder);
    Bundle(const Bundle&) = delete;
    Bundle& operator=(const Bundle&) = delete;

    const std::filesystem::path& resourcePath() const { return folder_; }

    // The information list with the overrides applied (a JSON object).
    nlohmann::json infoDictionary() const;
    // One value of the information list; null when absent.
    nlohmann::json infoValue(const std::string& key) const;
    // A text value; "" when absent or not a text.
    std::string infoString(const std::string& key) const;
    // A boolean value (true, or a number other than 0, or a text starting
    // with Y, y, T, t or 1); false when absent.
    bool infoBool(const std::string& key) const;

    std::string bundleName() const;    // "CFBundleName"
    std::string shortVersion() const;  // "CFBundleShortVersionString"
    std::string version() const;       // "CFBundleVersion"
    std::string identifier() const;    // "CFBundleIdentifier"

    // A deployment setting from the "QuvSettings" dictionary; null when absent.
    nlohmann::json setting(const std::string& key) const;
    // A text setting; "" when absent or not a text.
    std::string settingString(const std::string& key) const;

    // Replaces one information-list value until clearOverrides() (or the
    // reset between test cases). A null value makes the key absent.
    void overrideInfo(const std::string& key, const nlohmann::json& value);
    void clearOverrides();

    // The path of a resource file inside the bundle: "<name>.<type>", else
    // "<name>@2x.<type>". The name may hold sub-folders ("a.bundle/b/c") but
    // never leaves the bundle's folder. An empty type means no extension.
    std::optional<std::filesystem::path> pathForResource(const std::string& name, const std::string& type) const;

    // The server address for local runs and tests: the test override when set,
    // else $QUV_SERVER_URL; without a trailing slash. nullopt when neither.
    static std::optional<std::string> serverOverride();
    // Set by tests (the loopback back end's address); cleared between cases.
    static void setServerOverrideForTesting(std::optional<std::string> url);

private:
    std::filesystem::path folder_;
    std::unique_ptr<nlohmann::json> info_;
    mutable std::mutex mutex_;
    std::map<std::string, std::unique_ptr<nlohmann::json>> overrides_;
};

}  // namespace platform
