#include "platform/devices/HtmlReader.h"

#include <cstdint>

namespace platform::html {

namespace {

// Byte for byte, so positions in it are positions in the page.
std::string asciiLowered(const std::string& text) {
    std::string out = text;
    for (char& c : out) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return out;
}

bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
}

bool isNameChar(char c) {
    return !isSpace(c) && c != '>' && c != '/' && c != '=' && c != '"' && c != '\'' && c != '<';
}

// Position just past the end of the raw-text element's contents ("</script"
// and the rest of its end tag), or the end of the text.
size_t skipRawText(const std::string& lowered, size_t from, const std::string& name) {
    const size_t end = lowered.find("</" + name, from);
    if (end == std::string::npos) return lowered.size();
    const size_t close = lowered.find('>', end);
    return close == std::string::npos ? lowered.size() : close + 1;
}

void appendUtf8(std::string& out, uint32_t cp) {
    if (cp == 0 || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = 0xFFFD;
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// Reads one start tag at `at` (just past "<"); answers the position after it.
size_t readTag(const std::string& html, size_t at, Element& out) {
    size_t i = at;
    while (i < html.size() && isNameChar(html[i])) ++i;
    out.name = asciiLowered(html.substr(at, i - at));
    while (i < html.size() && html[i] != '>') {
        if (isSpace(html[i]) || html[i] == '/') {
            ++i;
            continue;
        }
        const size_t nameStart = i;
        while (i < html.size() && isNameChar(html[i])) ++i;
        if (i == nameStart) {  // a stray quote or "=": pass over it
            ++i;
            continue;
        }
        const std::string name = asciiLowered(html.substr(nameStart, i - nameStart));
        while (i < html.size() && isSpace(html[i])) ++i;
        std::string value;
        if (i < html.size() && html[i] == '=') {
            ++i;
            while (i < html.size() && isSpace(html[i])) ++i;
            if (i < html.size() && (html[i] == '"' || html[i] == '\'')) {
                const char quote = html[i++];
                const size_t close = html.find(quote, i);
                const size_t stop = close == std::string::npos ? html.size() : close;
                value = html.substr(i, stop - i);
                i = close == std::string::npos ? html.size() : close + 1;
            } else {
                const size_t valueStart = i;
                while (i < html.size() && !isSpace(html[i]) && html[i] != '>') ++i;
                value = html.substr(valueStart, i - valueStart);
            }
        }
        out.attributes.try_emplace(name, decodeReferences(value));
    }
    return i < html.size() ? i + 1 : html.size();
}

}  // namespace

std::string decodeReferences(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '&') {
            out += text[i];
            continue;
        }
        const size_t semi = text.find(';', i);
        if (semi == std::string::npos || semi - i > 10) {
            out += text[i];
            continue;
        }
        const std::string name = text.substr(i + 1, semi - i - 1);
        static const std::map<std::string, std::string> named = {{"amp", "&"},   {"lt", "<"},   {"gt", ">"},
                                                                 {"quot", "\""}, {"apos", "'"}, {"nbsp", "\xC2\xA0"}};
        if (auto it = named.find(name); it != named.end()) {
            out += it->second;
            i = semi;
            continue;
        }
        if (name.size() > 1 && name[0] == '#') {
            const bool hex = name[1] == 'x' || name[1] == 'X';
            const std::string digits = name.substr(hex ? 2 : 1);
            uint32_t cp = 0;
            bool ok = !digits.empty();
            for (char c : digits) {
                int v = -1;
                if (c >= '0' && c <= '9') v = c - '0';
                if (hex && c >= 'a' && c <= 'f') v = c - 'a' + 10;
                if (hex && c >= 'A' && c <= 'F') v = c - 'A' + 10;
                if (v < 0) {
                    ok = false;
                    break;
                }
                cp = cp * (hex ? 16 : 10) + static_cast<uint32_t>(v);
                if (cp > 0x10FFFF) cp = 0x110000;
            }
            if (ok) {
                appendUtf8(out, cp);
                i = semi;
                continue;
            }
        }
        out += text[i];
    }
    return out;
}

std::vector<Element> elements(const std::string& html) {
    std::vector<Element> out;
    const std::string lowered = asciiLowered(html);
    size_t i = 0;
    while ((i = html.find('<', i)) != std::string::npos) {
        if (html.compare(i, 4, "<!--") == 0) {
            const size_t end = html.find("-->", i + 4);
            i = end == std::string::npos ? html.size() : end + 3;
            continue;
        }
        const char next = i + 1 < html.size() ? html[i + 1] : '\0';
        const bool letter = (next >= 'a' && next <= 'z') || (next >= 'A' && next <= 'Z');
        if (!letter) {
            ++i;
            continue;
        }
        Element element;
        i = readTag(html, i + 1, element);
        if (element.name == "script" || element.name == "style" || element.name == "title" ||
            element.name == "textarea") {
            const bool titleElement = element.name == "title";
            out.push_back(std::move(element));
            if (!titleElement) i = skipRawText(lowered, i, out.back().name);
            continue;
        }
        out.push_back(std::move(element));
    }
    return out;
}

std::optional<Element> elementById(const std::string& html, const std::string& id) {
    for (auto& element : elements(html)) {
        auto it = element.attributes.find("id");
        if (it != element.attributes.end() && it->second == id) return element;
    }
    return std::nullopt;
}

std::optional<std::string> title(const std::string& html) {
    const std::string lowered = asciiLowered(html);
    size_t i = 0;
    while ((i = lowered.find("<title", i)) != std::string::npos) {
        const char after = i + 6 < lowered.size() ? lowered[i + 6] : '\0';
        if (after != '>' && !isSpace(after)) {
            i += 6;
            continue;
        }
        const size_t open = lowered.find('>', i);
        if (open == std::string::npos) return std::nullopt;
        const size_t close = lowered.find("</title", open);
        const std::string raw = html.substr(open + 1, (close == std::string::npos ? html.size() : close) - open - 1);
        const std::string decoded = decodeReferences(raw);
        std::string out;
        bool space = false;
        for (char c : decoded) {
            if (isSpace(c)) {
                space = true;
                continue;
            }
            if (space && !out.empty()) out += ' ';
            space = false;
            out += c;
        }
        return out;
    }
    return std::nullopt;
}

}  // namespace platform::html
