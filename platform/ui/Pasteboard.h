#pragma once
// The pasteboard: what was copied (texts, an image, a URL or data of a
// named type), kept in the process. Every change raises the change count.
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace platform::ui {

class Image;

class Pasteboard {
public:
    static constexpr const char* kTextType = "public.utf8-plain-text";
    static constexpr const char* kURLType = "public.url";

    // The shared pasteboard (new in every test case).
    static std::shared_ptr<Pasteboard> general();

    // The first text, if any.
    std::optional<std::string> string() const;
    void setString(const std::string& text);
    std::vector<std::string> strings() const;
    void setStrings(std::vector<std::string> texts);
    std::shared_ptr<Image> image() const;
    void setImage(std::shared_ptr<Image> image);
    std::optional<std::string> url() const;
    void setURL(const std::string& url);
    // Bytes under a type name of the caller's choice.
    std::optional<std::string> dataForType(const std::string& type) const;
    void setData(const std::string& bytes, const std::string& type);

    bool hasStrings() const;
    bool hasImages() const;
    bool hasURLs() const;
    long changeCount() const;
    // Empties it (a change).
    void clear();

private:
    mutable std::mutex mutex_;
    std::vector<std::string> strings_;
    std::shared_ptr<Image> image_;
    std::optional<std::string> url_;
    std::map<std::string, std::string> data_;
    long changes_ = 0;
};

}  // namespace platform::ui
