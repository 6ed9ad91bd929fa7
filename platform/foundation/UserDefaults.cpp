/*
 * Keeps a JSON object of settings in memory and saves it as one CBOR file. Typed getters take a
 * copy through objectForKey() and convert it, and typed setters go through setObject(), which
 * counts a change. synchronize() writes only when that count differs from the last saved one and
 * no SaveBatch is open. mutex_ guards the values and counters; saveMutex_ is taken before it,
 * never while holding it.
 */
#include "platform/foundation/UserDefaults.h"

#include <cctype>
#include <charconv>
#include <nlohmann/json.hpp>
#include <system_error>

#include "platform/foundation/Clock.h"
#include "platform/foundation/Console.h"
#include "platform/foundation/JsonScalars.h"
#include "platform/foundation/Nesting.h"
#include "platform/foundation/Sandbox.h"
#include "platform/foundation/SharedInstances.h"

using nlohmann::json;
namespace fs = std::filesystem;

namespace platform {
namespace {

// The view points into text, which must outlive it.
std::string_view trimmedStart(const std::string& text) {
    size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    return std::string_view(text).substr(i);
}

// Reads the leading number and ignores what follows: "12abc" gives 12 and "3.9" gives 3. No
// digits, or a value beyond 64 bits, gives nullopt. A plus is removed by hand because from_chars
// accepts only a minus.
std::optional<int64_t> integerFromText(const std::string& text) {
    std::string_view s = trimmedStart(text);
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    int64_t value = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    if (ec != std::errc() || end == s.data()) return std::nullopt;
    return value;
}

// As integerFromText, for fractions: "2.5kg" gives 2.5. from_chars ignores the locale, so the
// decimal separator is a point everywhere.
std::optional<double> doubleFromText(const std::string& text) {
    std::string_view s = trimmedStart(text);
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    double value = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    if (ec != std::errc() || end == s.data()) return std::nullopt;
    return value;
}

// A text reads as true when it starts (after spaces) with Y, y, T, t or a
// non-zero digit, leading zeros and a sign skipped.
bool boolFromText(const std::string& text) {
    std::string_view s = trimmedStart(text);
    if (s.empty()) return false;
    char c = s.front();
    if (c == 'Y' || c == 'y' || c == 'T' || c == 't') return true;
    // "+05" loses its sign and zero and leaves "5", so it is true; "-0" leaves nothing and is
    // false.
    if (c == '+' || c == '-') s.remove_prefix(1);
    while (!s.empty() && s.front() == '0') s.remove_prefix(1);
    return !s.empty() && s.front() >= '1' && s.front() <= '9';
}

}  // namespace

std::shared_ptr<UserDefaults> UserDefaults::standard() {
    static SharedSlot<UserDefaults> slot;
    return slot.get();
}

// The sandbox is asked once, here; the instance keeps this path for life.
UserDefaults::UserDefaults() : UserDefaults(sandbox::preferences() / kStandardFileName) {}

// The values must be a JSON object from the start, since lookups, writes and removals go by key.
UserDefaults::UserDefaults(fs::path file) : file_(std::move(file)), values_(std::make_unique<json>(json::object())) {
    load();
}

// A batch holds a shared pointer to its defaults, so none is open here to defer this save.
UserDefaults::~UserDefaults() {
    synchronize();
}

void UserDefaults::load() {
    auto bytes = sandbox::readFile(file_);
    // Without bytes to read, the defaults stay empty and no file is moved.
    if (!bytes) return;
    std::optional<json> parsed = nesting::readCbor(*bytes);
    // A well-formed file whose root is not an object is treated as unreadable too. Loading leaves
    // changes_ alone, so loaded values count as saved.
    if (parsed && parsed->is_object()) {
        *values_ = std::move(*parsed);
        return;
    }
    // Keep the unreadable file for inspection and start empty.
    fs::path aside = file_;
    aside += ".unreadable-" + std::to_string(Clock::nowMillis());
    std::error_code ec;
    fs::rename(file_, aside, ec);
    console::log("UserDefaults: " + file_.filename().string() + " could not be read; moved aside as " +
                 aside.filename().string() + ", starting empty");
}

// The caller must hold mutex_.
void UserDefaults::markChanged() {
    ++changes_;
}

// Returns a copy made under the lock, so callers can convert it after the lock is released.
std::optional<json> UserDefaults::objectForKey(const std::string& key) const {
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = values_->find(key);
    if (it == values_->end()) return std::nullopt;
    return *it;
}

void UserDefaults::setObject(const json& value, const std::string& key) {
    // Handled before locking, because removeObjectForKey() takes the same non-recursive mutex.
    if (value.is_null() || value.is_discarded()) {
        removeObjectForKey(key);
        return;
    }
    std::lock_guard<std::mutex> lock(mutex_);
    (*values_)[key] = value;
    markChanged();
}

void UserDefaults::removeObjectForKey(const std::string& key) {
    std::lock_guard<std::mutex> lock(mutex_);
    // Removing an absent key is no change and causes no save.
    if (values_->erase(key) > 0) markChanged();
}

bool UserDefaults::boolForKey(const std::string& key, bool fallback) const {
    auto v = objectForKey(key);
    if (!v) return fallback;
    // A text always decides the answer, so "maybe" gives false even when the fallback is true; the
    // fallback serves missing keys and values that do not convert.
    if (v->is_string()) return boolFromText(v->get<std::string>());
    return json_scalars::boolOf(*v).value_or(fallback);
}

int64_t UserDefaults::integerForKey(const std::string& key, int64_t fallback) const {
    auto v = objectForKey(key);
    if (!v) return fallback;
    if (v->is_string()) return integerFromText(v->get<std::string>()).value_or(fallback);
    return json_scalars::int64Of(*v).value_or(fallback);
}

double UserDefaults::doubleForKey(const std::string& key, double fallback) const {
    auto v = objectForKey(key);
    if (!v) return fallback;
    if (v->is_string()) return doubleFromText(v->get<std::string>()).value_or(fallback);
    return json_scalars::doubleOf(*v).value_or(fallback);
}

std::optional<std::string> UserDefaults::stringForKey(const std::string& key) const {
    auto v = objectForKey(key);
    if (!v) return std::nullopt;
    if (v->is_string()) return v->get<std::string>();
    if (v->is_boolean()) return v->get<bool>() ? "1" : "0";
    // The JSON form of the number: 5 gives "5" and 2.0 gives "2.0".
    if (v->is_number()) return v->dump();
    return std::nullopt;
}

std::optional<std::string> UserDefaults::dataForKey(const std::string& key) const {
    auto v = objectForKey(key);
    return v ? json_scalars::bytesOf(*v) : std::nullopt;
}

std::optional<json> UserDefaults::arrayForKey(const std::string& key) const {
    auto v = objectForKey(key);
    if (!v || !v->is_array()) return std::nullopt;
    return v;
}

std::optional<json> UserDefaults::dictionaryForKey(const std::string& key) const {
    auto v = objectForKey(key);
    if (!v || !v->is_object()) return std::nullopt;
    return v;
}

// Like the setters below, it wraps the value and leaves locking and change counting to
// setObject(). Storing an equal value still counts as a change.
void UserDefaults::setBool(bool value, const std::string& key) {
    setObject(json(value), key);
}
void UserDefaults::setInteger(int64_t value, const std::string& key) {
    setObject(json(value), key);
}
void UserDefaults::setDouble(double value, const std::string& key) {
    setObject(json(value), key);
}
void UserDefaults::setString(const std::string& value, const std::string& key) {
    setObject(json(value), key);
}

void UserDefaults::setData(const std::string& bytes, const std::string& key) {
    setObject(json_scalars::binaryOf(bytes), key);
}

// archivedObjectForKey() reads this back through dataForKey(), so both must keep to the data form.
void UserDefaults::setArchivedObject(const Archivable& object, const std::string& key) {
    setData(KeyedArchiver::archive(object), key);
}

std::vector<std::string> UserDefaults::allKeys() const {
    std::lock_guard<std::mutex> lock(mutex_);
    std::vector<std::string> keys;
    keys.reserve(values_->size());
    for (auto it = values_->begin(); it != values_->end(); ++it) keys.push_back(it.key());
    return keys;
}

json UserDefaults::dictionaryRepresentation() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return *values_;
}

// Batches may overlap, as they are only counted; a null pointer makes a batch that does nothing.
UserDefaults::SaveBatch::SaveBatch(std::shared_ptr<UserDefaults> defaults) : defaults_(std::move(defaults)) {
    if (!defaults_) return;
    std::lock_guard<std::mutex> lock(defaults_->mutex_);
    ++defaults_->openBatches_;
}

UserDefaults::SaveBatch::~SaveBatch() {
    if (!defaults_) return;
    bool last = false;
    {
        std::lock_guard<std::mutex> lock(defaults_->mutex_);
        last = --defaults_->openBatches_ == 0;
    }
    // Called after the block releases mutex_, which synchronize() locks itself.
    if (last) defaults_->synchronize();
}

bool UserDefaults::synchronize() {
    std::lock_guard<std::mutex> saving(saveMutex_);
    std::string bytes;
    uint64_t state = 0;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // While a batch is open the change count stays ahead of the saved one, so the last batch
        // to end finds the work still to do.
        if (changes_ == savedChanges_ || openBatches_ > 0) return true;
        std::vector<std::uint8_t> cbor = json::to_cbor(*values_);
        bytes.assign(cbor.begin(), cbor.end());
        // Remembers which state the bytes hold. The file is written without mutex_, so reads and
        // writes go on meanwhile.
        state = changes_;
    }
    // On failure savedChanges_ stays as it was, so the next call tries again.
    if (!sandbox::writeFileAtomically(file_, bytes)) {
        console::log("UserDefaults: could not save " + file_.filename().string());
        return false;
    }
    std::lock_guard<std::mutex> lock(mutex_);
    // Stores the captured count, not the current one: if 5 was captured and a write made it 6
    // during the save, 5 is recorded and the next call saves again.
    savedChanges_ = state;
    return true;
}

}  // namespace platform
