/*
 * Draws QR codes onto white cairo pictures and builds the texts such codes carry. writeQrPicture
 * saves what qrPicture draws, and qrPicture passes each placed code to drawCode.
 * classCodeLinkOfCode wraps a code in JSON for classCodeLink, while serviceOrderCode uses a cipher
 * call of its own.
 */
#include "tests/support/QrPictures.h"

#include <cairo.h>
#include <qrencode.h>

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "data/NetworkHelper.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Text.h"
#include "platform/ui/Image.h"
#include "utilities/Encryption.h"

namespace quv::test {

namespace {

void drawCode(cairo_t* cr, const PlacedCode& code) {
    // Version 0 lets libqrencode pick the smallest symbol that holds the text at level M.
    QRcode* qr = QRcode_encodeString8bit(code.text.c_str(), 0, QR_ECLEVEL_M);
    // Text libqrencode cannot encode, such as an empty one, leaves its place blank without an
    // error.
    if (!qr) return;
    const int modules = qr->width + 8;  // four modules of quiet zone on each side
    const double side = std::min(code.where.width(), code.where.height());
    // Whole pixels keep the modules equally wide. A 21-module code in a 300-pixel square has 29
    // modules with its quiet zone, so floor(300 / 29) = 10 pixels each, and the 10 pixels left
    // over stay white at the right and bottom.
    const double module = std::max(1.0, std::floor(side / modules));
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_rectangle(cr, code.where.x(), code.where.y(), side, side);
    cairo_fill(cr);
    cairo_set_source_rgb(cr, 0, 0, 0);
    for (int y = 0; y < qr->width; ++y) {
        for (int x = 0; x < qr->width; ++x) {
            // The lowest bit of a module's byte is its colour; the other bits tell what part of
            // the symbol it belongs to.
            if (qr->data[y * qr->width + x] & 1) {
                cairo_rectangle(cr, code.where.x() + (x + 4) * module, code.where.y() + (y + 4) * module, module,
                                module);
            }
        }
    }
    cairo_fill(cr);
    QRcode_free(qr);
}

}  // namespace

std::shared_ptr<platform::ui::Image> qrPicture(platform::ui::Size canvas, const std::vector<PlacedCode>& codes) {
    return platform::ui::Image::drawn(
        canvas, 1,
        [&codes, canvas](cairo_t* cr) {
            cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
            cairo_set_source_rgb(cr, 1, 1, 1);
            cairo_rectangle(cr, 0, 0, canvas.width, canvas.height);
            cairo_fill(cr);
            for (const auto& code : codes) drawCode(cr, code);
        },
        true);
}

std::filesystem::path writeQrPicture(const std::filesystem::path& file, platform::ui::Size canvas,
                                     const std::vector<PlacedCode>& codes) {
    std::filesystem::create_directories(file.parent_path());
    qrPicture(canvas, codes)->writePNG(file);
    return file;
}

std::string classCodeLink(const std::string& address, const nlohmann::json& payload) {
    const auto& bundle = platform::Bundle::main();
    const std::string enciphered =
        NSStringBase64::Encrypt3DESWithText(payload.dump(), bundle.settingString(settings::kReplyTripleDESKey),
                                            bundle.settingString(settings::kReplyTripleDESIV));
    // Base64 can hold '+', '/' and '=', which would not survive a query string unescaped.
    return address +
           "?classcode=" + platform::text::percentEncodeUnreserved(NSStringBase64::encodeBase64String(enciphered));
}

std::string classCodeLinkOfCode(const std::string& address, const std::string& code) {
    return classCodeLink(address, nlohmann::json{{"type", 1}, {"data", code}});
}

std::string serviceOrderCode(const std::string& text) {
    // A failed encryption gives an empty code.
    std::string code = TzMathHelper::tripleDES(text, 0).value_or("");
    std::replace(code.begin(), code.end(), '+', '-');
    std::replace(code.begin(), code.end(), '/', '_');
    return code;
}

}  // namespace quv::test
