/*
 * Turns an address a page navigates to into a command number with its arguments, and decides
 * whether the page may give commands at all. recognise() walks the command table in order and
 * takes the first row that fits, using a compiled pattern for most rows and a plain comparison for
 * the two that must stand alone. The patterns are built once from the table and then only read.
 * recognise() does not consult mayAct(), so that check is left to the caller.
 */
#include "web/QuvJSBridgeAddress.h"

#include <array>

#include "data/TrustedOrigins.h"
#include "platform/foundation/Base64.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Regex.h"
#include "platform/foundation/Sandbox.h"
#include "platform/foundation/Text.h"

namespace quv::QuvJSBridge {

namespace {

enum class Form { Count, Bare, Payload, Destination, Whole };

struct CommandRow {
    std::string_view path;
    Form form;
};

// In the order of matching; row n is command n + 1.
constexpr std::array<CommandRow, kCommandCount> kCommands{{
    {"uploadImage", Form::Count},
    {"uploadImageCamera", Form::Count},
    {"camera", Form::Count},
    {"getClasses", Form::Bare},
    {"alert", Form::Payload},
    {"share", Form::Destination},
    {"nav", Form::Payload},
    {"image/save", Form::Payload},
    {"image/saveByImgId", Form::Payload},
    {"close", Form::Bare},
    {"userinfo", Form::Payload},
    {"call", Form::Payload},
    {"token", Form::Payload},
    {"update", Form::Payload},
    {"openwebview", Form::Payload},
    {"getCurrentLocation", Form::Whole},
    {"getWifiSSID", Form::Whole},
}};

std::string_view patternOf(Form form) {
    switch (form) {
        case Form::Count:
            return "^(%@)\\b/?([0-9]{0,2})";
        case Form::Bare:
            return "^(%@)\\b";
        case Form::Payload:
            return "^(%@)\\b/(.*)";
        case Form::Destination:
            return "^(%@)\\b/([0-9])/(.*)";
        case Form::Whole:
            break;
    }
    return {};
}

// The compiled pattern of each row (none for the whole-address form); the
// prefix goes in unescaped, as its characters have no meaning in a pattern
// apart from ".", which no command path contains.
const std::array<std::optional<platform::Regex>, kCommandCount>& patterns() {
    static const auto compiled = [] {
        std::array<std::optional<platform::Regex>, kCommandCount> out;
        for (size_t i = 0; i < kCommands.size(); ++i) {
            const std::string_view pattern = patternOf(kCommands[i].form);
            if (pattern.empty()) continue;
            std::string source(pattern);
            source.replace(source.find("%@"), 2, std::string(kPrefix) + std::string(kCommands[i].path));
            out[i] = platform::Regex::compile(source);
        }
        return out;
    }();
    return compiled;
}

int digitsValue(const std::string& digits) {
    return digits.empty() ? 0 : static_cast<int>(platform::text::parseInteger(digits).value_or(0));
}

}  // namespace

std::string_view commandPath(unsigned command) {
    // Command n sits at index n - 1, so command 1 reads index 0 and command 17 reads index 16; 0
    // must be turned away first or the subtraction would wrap around.
    if (command == kNoCommand || command > kCommandCount) return {};
    return kCommands[command - 1].path;
}

BridgeAddress recognise(std::string_view address) {
    BridgeAddress out;
    if (platform::text::isBlank(address)) return out;
    for (size_t i = 0; i < kCommands.size(); ++i) {
        const CommandRow& row = kCommands[i];
        const unsigned command = static_cast<unsigned>(i + 1);
        if (row.form == Form::Whole) {
            // These rows have no compiled pattern, so they must be settled before the lookup
            // below, which would otherwise dereference an empty optional. With one character more,
            // such as a trailing "/", the address does not match.
            if (address.size() == kPrefix.size() + row.path.size() && address.starts_with(kPrefix) &&
                address.substr(kPrefix.size()) == row.path) {
                out.command = command;
                return out;
            }
            continue;
        }
        const auto match = patterns()[i]->firstMatch(address);
        if (!match) continue;
        out.command = command;
        const auto& groups = match->groups;
        switch (row.form) {
            case Form::Count:
                out.count = digitsValue(groups[2].text);
                break;
            case Form::Payload:
                out.payload = groups[2].text;
                break;
            case Form::Destination:
                out.destination = digitsValue(groups[2].text);
                out.payload = groups[3].text;
                break;
            case Form::Bare:
            case Form::Whole:
                break;
        }
        return out;
    }
    return out;
}

std::optional<std::string> decodePayload(std::string_view payload) {
    if (payload.empty()) return std::string();
    auto bytes = platform::base64::decode(payload);
    if (!bytes || !platform::text::isValidUtf8(*bytes)) return std::nullopt;
    return bytes;
}

bool mayAct(const std::string& pageURL, bool mainFrame) {
    if (!mainFrame) return false;
    return TrustedOrigins::isTrusted(pageURL) || isBundledPage(pageURL);
}

bool isBundledPage(const std::string& pageURL) {
    constexpr std::string_view kFile = "file://";
    if (!pageURL.starts_with(kFile)) return false;
    std::string path = pageURL.substr(kFile.size());
    if (auto end = path.find_first_of("?#"); end != std::string::npos) path.resize(end);
    if (path.empty() || path.front() != '/') return false;
    const auto resources = platform::Bundle::main().resourcePath();
    const std::filesystem::path given(path);
    // The resources folder itself is the base address of the bundled pages.
    std::error_code ec;
    // Both sides are made canonical, so that links and dot segments do not make the same folder
    // compare as different.
    if (std::filesystem::weakly_canonical(given, ec) == std::filesystem::weakly_canonical(resources, ec) && !ec) {
        return true;
    }
    return platform::sandbox::resolvedInside(given, resources).has_value();
}

}  // namespace quv::QuvJSBridge
