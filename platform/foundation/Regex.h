#pragma once
// Regular expressions (ICU syntax) over UTF-8 texts. A compiled Regex is an
// immutable value that any number of threads may use at once. A pattern
// that does not compile gives a Regex whose ok() is false and whose error()
// says why; such a Regex matches nothing and replaces nothing.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/foundation/Text.h"

namespace platform {

struct RegexGroup {
    bool matched = false;  // false for an optional group that took no part
    text::Range bytes;
    text::Range utf16;
    std::string text;
};

struct RegexMatch {
    // groups[0] is the whole match, groups[n] capture group n.
    std::vector<RegexGroup> groups;
    const text::Range& bytes() const { return groups[0].bytes; }
    const text::Range& utf16() const { return groups[0].utf16; }
    const std::string& text() const { return groups[0].text; }
};

class Regex {
public:
    enum Options : unsigned {
        None = 0,
        CaseInsensitive = 1u << 0,
        Multiline = 1u << 1,  // ^ and $ match at line breaks
        DotAll = 1u << 2,     // . matches line breaks too
        Comments = 1u << 3,   // white space and #-comments in the pattern are ignored
    };

    static Regex compile(std::string_view pattern, unsigned options = None);

    bool ok() const { return pattern_ != nullptr; }
    const std::string& error() const { return error_; }
    const std::string& source() const { return source_; }

    // Whether the whole text matches.
    bool matchesWhole(std::string_view text) const;
    // Whether any part of the text matches.
    bool contains(std::string_view text) const;
    std::optional<RegexMatch> firstMatch(std::string_view text) const;
    std::vector<RegexMatch> findAll(std::string_view text) const;
    // Every match replaced by the template, in which $n stands for capture
    // group n and a backslash escapes the next character. The text comes back
    // unchanged when the Regex is not ok() or the template is malformed.
    std::string replaceAll(std::string_view text, std::string_view replacement) const;

    // Compiles and matches the whole text in one go; false for a bad pattern.
    static bool fullMatch(std::string_view pattern, std::string_view text, unsigned options = None);

    struct Pattern;

private:
    std::shared_ptr<const Pattern> pattern_;
    std::string source_;
    std::string error_;
};

}  // namespace platform
