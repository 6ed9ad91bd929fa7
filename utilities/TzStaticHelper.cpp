/*
 * Validates input, reads device and app facts, parses hexadecimal text and limits how often a
 * block runs. The run limits keep their records in the standard user defaults under a common key
 * prefix, so they outlast the process and a key used for both kinds of limit shares one record.
 * The device identifier is the only value cached in memory, behind a mutex.
 */
#include "utilities/TzStaticHelper.h"

#include <mutex>
#include <nlohmann/json.hpp>

#include "platform/foundation/Bundle.h"
#include "platform/foundation/Date.h"
#include "platform/foundation/Regex.h"
#include "platform/foundation/SharedInstances.h"
#include "platform/foundation/Text.h"
#include "platform/foundation/UserDefaults.h"
#include "utilities/NSDateCategory.h"
#include "utilities/NSStringCategory.h"

namespace quv {

bool TzStaticHelper::isValidateTelNumber(std::string_view text) {
    return platform::Regex::fullMatch("[0-9]{1,20}", text);
}

bool TzStaticHelper::isValidEmail(std::string_view text) {
    return platform::Regex::fullMatch("[A-Z0-9a-z._%+-]+@[A-Za-z0-9.-]+\\.[A-Za-z]{2,4}", text);
}

bool TzStaticHelper::isValidateHttp(std::string_view text) {
    if (text.empty()) return false;
    return platform::Regex::fullMatch("^http[s]?://.+", platform::text::toLower(text));
}

// A text holding only a line break is not empty here, unlike in NSStringCategory::isEmpty.
bool TzStaticHelper::isEmpty(const std::optional<std::string>& text) {
    return !text || platform::text::trimWhitespace(*text).empty();
}

namespace {

// The mutex guards value; getUDID and the reset callback both take it before touching the text.
struct CachedIdentifier {
    std::mutex mutex;
    std::string value;
};

CachedIdentifier& cachedIdentifier() {
    // Built once, even when threads race for the first call, and never deleted, so the pointer
    // captured by the reset callback stays valid. The reset empties the text but keeps the object,
    // and the next getUDID asks the device again.
    static CachedIdentifier* cached = [] {
        auto* made = new CachedIdentifier();
        platform::SharedInstances::registerReset([made] {
            std::lock_guard<std::mutex> lock(made->mutex);
            made->value.clear();
        });
        return made;
    }();
    return *cached;
}

}  // namespace

std::string TzStaticHelper::getUDID() {
    CachedIdentifier& cached = cachedIdentifier();
    std::lock_guard<std::mutex> lock(cached.mutex);
    // A blank identifier does not count as cached, so the device is asked again on the next call.
    // The copy is returned while the lock is still held.
    if (NSStringCategory::isNullOrEmpty(cached.value)) cached.value = platform::Device::current()->vendorIdentifier();
    return cached.value;
}

std::string TzStaticHelper::getAppVersion() {
    return platform::Bundle::main().shortVersion();
}

uint32_t TzStaticHelper::stringToHex(std::string_view text) {
    if (text.empty()) return 0;
    if (text.size() >= 2 && text.front() == '#') text.remove_prefix(1);
    size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\n' || text[i] == '\r')) ++i;
    // The prefix is skipped only when a hexadecimal digit follows it. In "0xg" the 0 itself is
    // read and reading stops at the x, giving 0.
    if (i + 1 < text.size() && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X') && i + 2 < text.size() &&
        platform::text::hexDigitValue(text[i + 2]) >= 0) {
        i += 2;
    }
    // With 64 bits, one more digit cannot overflow before the check, since value is at most
    // UINT32_MAX when the step starts. "#FF8000" gives 16744448.
    uint64_t value = 0;
    for (; i < text.size() && platform::text::hexDigitValue(text[i]) >= 0; ++i) {
        value = value * 16 + static_cast<uint64_t>(platform::text::hexDigitValue(text[i]));
        if (value > UINT32_MAX) return UINT32_MAX;  // an overflowing text reads as the largest value
    }
    return static_cast<uint32_t>(value);
}

platform::ScreenSize TzStaticHelper::winSize() {
    return platform::Device::current()->screenSize();
}

platform::ScreenSize TzStaticHelper::screenCenter() {
    platform::ScreenSize size = winSize();
    return {size.width / 2, size.height / 2};
}

std::optional<nlohmann::json> TzStaticHelper::userDefaultWithKey(const std::string& key) {
    return platform::UserDefaults::standard()->objectForKey(key);
}

void TzStaticHelper::saveValue(const nlohmann::json& value, const std::string& key) {
    auto defaults = platform::UserDefaults::standard();
    defaults->setObject(value, key);
    defaults->synchronize();
}

void TzStaticHelper::invokeOnceOverWithKey(const std::string& key, int seconds, const std::function<void()>& block) {
    auto defaults = platform::UserDefaults::standard();
    const std::string recordKey = kInvokeOnceKeyPrefix + key;
    const platform::Date now = platform::Date::now();
    auto record = defaults->objectForKey(recordKey);
    // A missing or non-numeric record counts as due. Testing the kind first matters, because
    // get<int64_t> throws on a text.
    bool due = !record || !record->is_number() ||
               now.timeIntervalSince(platform::Date::fromMillis(record->get<int64_t>())) > seconds;
    if (due && block) block();
    // Written even when the block did not run, so frequent calls keep pushing the next run back:
    // with 60 seconds and calls at 0, 50 and 100, only the first runs. The time was taken before
    // the block, so its running time counts towards the interval.
    defaults->setObject(now.millisSince1970(), recordKey);
}

void TzStaticHelper::invokeEveryDayWithKey(const std::string& key, const std::function<void(bool&)>& block) {
    auto defaults = platform::UserDefaults::standard();
    const std::string recordKey = kInvokeOnceKeyPrefix + key;
    const std::string today = NSDateCategory::toString(platform::Date::now(), "yyyy-MM-dd");
    auto record = defaults->objectForKey(recordKey);
    // invokeOnceOverWithKey stores a number under the same prefix, so a key it has used makes this
    // method return without running the block.
    if (record && !record->is_string()) return;  // a record of another kind under this key
    bool due =
        !record || NSStringCategory::isNullOrEmpty(record->get<std::string>()) || record->get<std::string>() != today;
    if (!due) return;
    // Starts as true, so a block that ignores the flag, or a null block, still records the day.
    // The record is written after the block returns, so an exception leaves the day open.
    bool keep = true;
    if (block) block(keep);
    if (keep) defaults->setString(today, recordKey);
}

// Removes the record of either guard, so the next call with this key is due again.
void TzStaticHelper::clearInvokeOnceOverWithKey(const std::string& key) {
    auto defaults = platform::UserDefaults::standard();
    defaults->removeObjectForKey(kInvokeOnceKeyPrefix + key);
    defaults->synchronize();
}

}  // namespace quv
