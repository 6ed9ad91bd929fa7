#pragma once
// A stand-in for the phone's keychain: generic-password items, each named by
// its generic attribute and holding an account and the value data, kept in
// one file of the folder "Keychain" under the sandbox root. A reinstall
// removes the application's folders (Documents, Library, tmp) and leaves this
// folder alone, so items outlive it as keychain items do.
//
// Every operation reads the file anew and reports failure by its result; a
// file that cannot be read counts as a keychain without items. Tests may make
// the keychain refuse writes. Every operation may be called from any thread.
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

namespace platform {

class Keychain {
public:
    struct GenericPassword {
        std::string generic;  // names the item
        std::string account;
        std::string data;  // the value data, any bytes
        friend bool operator==(const GenericPassword&, const GenericPassword&) = default;
    };

    static constexpr const char* kFolderName = "Keychain";
    static constexpr const char* kFileName = "GenericPasswords.json";

    // The keychain of the current sandbox root.
    static std::shared_ptr<Keychain> shared();
    // "<root>/Keychain/GenericPasswords.json".
    static std::filesystem::path file();

    // The item with this generic attribute, or nullopt.
    std::optional<GenericPassword> find(const std::string& generic) const;
    // Adds the item, or replaces the one with the same generic attribute.
    // False when the keychain could not be written.
    bool save(const GenericPassword& item);
    // Removes the item; true when there is none afterwards.
    bool remove(const std::string& generic);

    // Makes every later write fail (until the shared instances are reset).
    void setWritableForTesting(bool writable);

private:
    mutable std::mutex mutex_;
    bool writable_ = true;
};

}  // namespace platform
