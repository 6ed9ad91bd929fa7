/*
 * Keeps one copied content at a time behind a mutex. A setter drops the other kinds, stores its
 * own and raises the change count under a single lock, so no reader meets a mixture of old and
 * new. Text and URL bytes given to setData land in the same fields as setString and setURL, and
 * dataForType reads them back from there. Each call locks for itself, so content may change
 * between hasStrings() and string().
 */
#include "platform/ui/Pasteboard.h"

#include "platform/foundation/SharedInstances.h"

namespace platform::ui {

std::shared_ptr<Pasteboard> Pasteboard::general() {
    static SharedSlot<Pasteboard> slot;
    return slot.get();
}

std::optional<std::string> Pasteboard::string() const {
    std::lock_guard<std::mutex> lock(mutex_);
    if (strings_.empty()) return std::nullopt;
    return strings_.front();
}

void Pasteboard::setString(const std::string& text) {
    setStrings({text});
}

std::vector<std::string> Pasteboard::strings() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return strings_;
}

// A new content replaces what was there, as copying does.
void Pasteboard::setStrings(std::vector<std::string> texts) {
    std::lock_guard<std::mutex> lock(mutex_);
    strings_ = std::move(texts);
    image_.reset();
    url_.reset();
    data_.clear();
    ++changes_;
}

std::shared_ptr<Image> Pasteboard::image() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return image_;
}

// A null image still empties the pasteboard and counts as a change, after which hasImages() is
// false.
void Pasteboard::setImage(std::shared_ptr<Image> image) {
    std::lock_guard<std::mutex> lock(mutex_);
    strings_.clear();
    url_.reset();
    data_.clear();
    image_ = std::move(image);
    ++changes_;
}

std::optional<std::string> Pasteboard::url() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return url_;
}

void Pasteboard::setURL(const std::string& url) {
    std::lock_guard<std::mutex> lock(mutex_);
    strings_.clear();
    image_.reset();
    data_.clear();
    url_ = url;
    ++changes_;
}

std::optional<std::string> Pasteboard::dataForType(const std::string& type) const {
    std::lock_guard<std::mutex> lock(mutex_);
    // Text and URLs never enter data_, so their two type names are answered from the fields that
    // hold them.
    if (type == kTextType && !strings_.empty()) return strings_.front();
    if (type == kURLType && url_) return *url_;
    auto it = data_.find(type);
    if (it == data_.end()) return std::nullopt;
    return it->second;
}

void Pasteboard::setData(const std::string& bytes, const std::string& type) {
    // Handed on before the lock is taken: the called setters lock the same mutex, which is not
    // recursive, so locking first would deadlock.
    if (type == kTextType) {
        setString(bytes);
        return;
    }
    if (type == kURLType) {
        setURL(bytes);
        return;
    }
    std::lock_guard<std::mutex> lock(mutex_);
    strings_.clear();
    image_.reset();
    url_.reset();
    // Replaces the whole map, so at most one named type is held at a time.
    data_ = {{type, bytes}};
    ++changes_;
}

bool Pasteboard::hasStrings() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return !strings_.empty();
}

bool Pasteboard::hasImages() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return image_ != nullptr;
}

bool Pasteboard::hasURLs() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return url_.has_value();
}

long Pasteboard::changeCount() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return changes_;
}

void Pasteboard::clear() {
    std::lock_guard<std::mutex> lock(mutex_);
    strings_.clear();
    image_.reset();
    url_.reset();
    data_.clear();
    ++changes_;
}

}  // namespace platform::ui
