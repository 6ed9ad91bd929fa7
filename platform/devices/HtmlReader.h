#pragma once
// A small reader of HTML text for the headless web engine: the page's title
// and the elements of the page with their attributes. It reads start tags
// only (no tree, no scripts): comments and the contents of "script" and
// "style" elements are passed over, attribute values may be double-quoted,
// single-quoted or bare, and the common character references are decoded.
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace platform::html {

struct Element {
    std::string name;                               // lower case
    std::map<std::string, std::string> attributes;  // names in lower case; the first of a name counts
};

// The text of the first "title" element, references decoded, white space
// runs made one space and trimmed; nullopt when the page has none.
std::optional<std::string> title(const std::string& html);

// Every start tag of the page, in order.
std::vector<Element> elements(const std::string& html);

// The first element whose "id" is the given one.
std::optional<Element> elementById(const std::string& html, const std::string& id);

// "&amp;", "&lt;", "&gt;", "&quot;", "&apos;", "&#39;", "&nbsp;" and numeric
// references ("&#20320;", "&#x4f60;") as UTF-8; anything else as written.
std::string decodeReferences(const std::string& text);

}  // namespace platform::html
