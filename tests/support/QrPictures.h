#pragma once
// QR codes the tests draw for themselves (libqrencode), and the texts a
// scanner reads: class-code links enciphered as the back end makes them
// and service-order codes.
#include <filesystem>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "platform/ui/Geometry.h"

namespace platform::ui {
class Image;
}

namespace quv::test {

struct PlacedCode {
    std::string text;
    // Where the code with its quiet zone goes, in pixels.
    platform::ui::Rect where;
};

// A white picture of `canvas` pixels with the codes drawn in.
std::shared_ptr<platform::ui::Image> qrPicture(platform::ui::Size canvas, const std::vector<PlacedCode>& codes);
// The same written as a PNG file (folders made as needed); the file.
std::filesystem::path writeQrPicture(const std::filesystem::path& file, platform::ui::Size canvas,
                                     const std::vector<PlacedCode>& codes);

// "<address>?classcode=<payload>": the JSON payload enciphered with the
// reply key pair (Triple-DES CBC, Base64), Base64-encoded once more and
// percent-escaped, as class codes are made.
std::string classCodeLink(const std::string& address, const nlohmann::json& payload);
// The payload of class code `code`: {"type":1,"data":code}.
std::string classCodeLinkOfCode(const std::string& address, const std::string& code);
// A service-order code: the text enciphered under the QR-code key
// (Triple-DES ECB), web-safe Base64.
std::string serviceOrderCode(const std::string& text);

}  // namespace quv::test
