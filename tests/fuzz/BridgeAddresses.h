#pragma once
// Bridge addresses made of outside bytes, and one replay of them through the
// dispatcher of a web view, for the replay test and the fuzzing entry point.
// Answers "" or the property the replay broke.
#include <string>

#include "platform/devices/WebView.h"
#include "platform/foundation/Base64.h"
#include "web/QuvJSBridgeAddress.h"
#include "web/bridge/QuvJSBridge.h"

namespace quv::test {

// The first byte picks how the rest becomes an address: as it is; as the
// payload of a command; as Base64 in a command's payload; with a share
// destination; after the prefix without a command.
inline std::string bridgeAddressOf(const std::string& bytes) {
    if (bytes.empty()) return bytes;
    const unsigned char pick = static_cast<unsigned char>(bytes[0]);
    const std::string rest = bytes.substr(1);
    const unsigned command = 1 + pick % QuvJSBridge::kCommandCount;
    const std::string path(QuvJSBridge::commandPath(command));
    const std::string prefix(QuvJSBridge::kPrefix);
    switch ((pick / QuvJSBridge::kCommandCount) % 5) {
        case 0:
            return rest;
        case 1:
            return prefix + path + "/" + rest;
        case 2:
            return prefix + path + "/" + platform::base64::encode(rest);
        case 3:
            return prefix + "share/" + std::to_string(pick % 10) + "/" + platform::base64::encode(rest);
        default:
            return prefix + rest;
    }
}

// Hands the address to the web view's bridge as the main frame of `pageURL`
// navigating, and checks what every dispatch keeps: the result is the
// command the address names, and the held pictures are empty.
inline std::string replayBridgeAddress(platform::WebView& web, const std::string& address, const std::string& pageURL) {
    const unsigned result = QuvJSBridge::webView(web, {.url = address, .mainFrame = true, .sourceURL = pageURL});
    if (result != QuvJSBridge::recognise(address).command) return "the result is the command the address names";
    if (!QuvJSBridge::stateOf(web)->photoImages.empty()) return "a dispatch empties the held pictures";
    // A frame's navigation is taken in the same way.
    if (QuvJSBridge::webView(web, {.url = address, .mainFrame = false, .sourceURL = pageURL}) != result)
        return "a frame's address is taken as the main frame's";
    return {};
}

}  // namespace quv::test
