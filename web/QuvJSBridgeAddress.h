#pragma once
// The addresses by which a page calls the client: "nbapp://api/" and one of
// seventeen command paths, in four forms (a count, nothing, a payload, a
// destination and a payload), plus two that must stand alone. Recognising an
// address touches nothing; the bridge acts on what it returns.
#include <optional>
#include <string>
#include <string_view>

namespace quv::QuvJSBridge {

inline constexpr std::string_view kPrefix = "nbapp://api/";

// The dispatcher's result: the command's row, 0 for an address that is none.
enum Command : unsigned {
    kNoCommand = 0,
    kUploadImage = 1,
    kUploadImageCamera = 2,
    kCamera = 3,
    kGetClasses = 4,
    kAlert = 5,
    kShare = 6,
    kNav = 7,
    kImageSave = 8,
    kImageSaveByImgId = 9,
    kClose = 10,
    kUserInfo = 11,
    kCall = 12,
    kToken = 13,
    kUpdate = 14,
    kOpenWebView = 15,
    kGetCurrentLocation = 16,
    kGetWifiSSID = 17,
};
inline constexpr unsigned kCommandCount = 17;

struct BridgeAddress {
    unsigned command = kNoCommand;
    // The picture commands' count: up to two digits after the path, 0 when none.
    int count = 0;
    // The share command's destination digit.
    int destination = 0;
    // The rest of the address after the path and its "/", as the page wrote
    // it (nothing is percent-decoded).
    std::string payload;
};

// The command path after the prefix ("uploadImage", "image/saveByImgId" ...),
// empty for 0 and numbers past the table.
std::string_view commandPath(unsigned command);

// The command an address names, tried in the table's order; the match is
// case-sensitive and anchored at the start only, and a command path must end
// at a word boundary, so no command takes a longer one.
BridgeAddress recognise(std::string_view address);

// A payload of Base64 text of UTF-8 bytes as its text: "" for an empty
// payload, nullopt when it is not Base64 or the bytes are not UTF-8.
std::optional<std::string> decodePayload(std::string_view payload);

// Whether the bridge may act on a navigation: only one of the main frame,
// started by a page of a trusted origin (TrustedOrigins) or by one of the
// pages bundled in the resources ("file:" inside the resources folder). Any
// other command address is cancelled and does nothing.
bool mayAct(const std::string& pageURL, bool mainFrame);
// Whether the address is a "file:" address of a page bundled in the
// resources (the resources folder itself counts: it is their base address).
bool isBundledPage(const std::string& pageURL);

}  // namespace quv::QuvJSBridge
