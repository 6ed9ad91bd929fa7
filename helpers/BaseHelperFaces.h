#pragma once
// Faces in message texts. In a message a face travels as its code
// ("<f012>"); while the user types it shows as its name in square brackets
// ("[微笑]"). Indexes are UTF-16 units. Text that is no face stays exactly as
// typed. The face pictures are cached by BaseHelper::sharedBaseHelper().
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::ui {
struct Color;
class Image;
class View;
}  // namespace platform::ui

namespace quv {

// One face of the face table: its code text ("f000" .. "f079") and its name.
struct EmojiEntry {
    std::string code;
    std::string name;
    friend bool operator==(const EmojiEntry&, const EmojiEntry&) = default;
};

struct BaseHelperFaces {
    // The 86 face names (a new list each call); names 80 to 85 have no code.
    static std::vector<std::string> loadEmojiHanz();
    // The 80 faces with a code, "f000" .. "f079" (a new list each call).
    static std::vector<EmojiEntry> loadEmojiData();

    // Every bracketed name of a face with a code replaced by its face code.
    static std::string changeFaceTextWithHanz(std::string_view text);
    // Every known face code replaced by its bracketed name; anything else,
    // codes of no face included, stays as it is.
    static std::string converFaceTextToHanz(std::string_view text);
    // Backspace: removes the whole face name form at the end, or else the
    // last character (never half of one). Returns the same text.
    static std::string& deleteFaceText(std::string& text);
    // Appends the pieces of the text in order: plain pieces and marked pieces
    // (from a begin mark to the next end mark after it). The pieces joined
    // give the text; a text ending in a marked piece adds a final empty
    // piece. An end mark with no begin mark before it is plain text. A
    // missing text appends nothing.
    static void getImageRange(const std::optional<std::string>& text, std::vector<std::string>& array,
                              std::string_view beginFlag, std::string_view endFlag);
    // The same with the face code marks "<f" and ">".
    static void getImageRange(const std::optional<std::string>& text, std::vector<std::string>& array);
    // The picture of a face code ("f012"), read once and kept in the
    // face-image cache.
    static std::shared_ptr<platform::ui::Image> faceImage(const std::string& code);
    // The UTF-16 location of the first system emoji in the text, or -1.
    static int64_t subRangeLocationWithEmoji(std::string_view text);
    // A view laying out the text's characters and faces in lines of at most
    // `width` points (20-point faces, system font 15).
    static std::shared_ptr<platform::ui::View> assembleMessage(std::string_view text,
                                                               const platform::ui::Color& messageColor, double width);
};

}  // namespace quv
