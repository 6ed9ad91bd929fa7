/*
 * Builds pictures and media bytes in memory and writes them out as a small photo library. The
 * fixture encodes one red and blue picture as JPEG and splices a different EXIF block into the
 * same bytes for each photo, so its JPEGs differ only in orientation and date. The EXIF block is
 * put together with the little-endian helpers, the movie's boxes with the big-endian one. The PNG
 * and the movie get their date from the file time, which has to be set after the write.
 */
#include "tests/support/TestImages.h"

#include <cairo.h>

#include <chrono>
#include <fstream>

#include "helpers/BaseHelperTheme.h"
#include "platform/foundation/DateFormatter.h"
#include "platform/foundation/Sandbox.h"
#include "platform/ui/Drawing.h"
#include "platform/ui/Image.h"

namespace fs = std::filesystem;

namespace quv::test {
namespace {

std::string le16(unsigned v) {
    return {static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF)};
}
std::string le32(unsigned v) {
    return le16(v & 0xFFFF) + le16(v >> 16);
}
std::string be32(uint32_t v) {
    return {static_cast<char>(v >> 24), static_cast<char>((v >> 16) & 0xFF), static_cast<char>((v >> 8) & 0xFF),
            static_cast<char>(v & 0xFF)};
}
// `value4` must be exactly four bytes: an entry is then 2 + 2 + 4 + 4 = 12 bytes, which the fixed
// offsets in jpegWithExif count on.
std::string entry(unsigned tag, unsigned type, unsigned count, const std::string& value4) {
    return le16(tag) + le16(type) + le32(count) + value4;
}

void writeFile(const fs::path& file, const std::string& bytes) {
    fs::create_directories(file.parent_path());
    // The temporary stream closes at the end of this statement, so no late flush undoes a
    // setFileTime that follows.
    std::ofstream(file, std::ios::binary) << bytes;
}

}  // namespace

std::shared_ptr<platform::ui::Image> solidImage(platform::ui::Size size, platform::ui::Color color, double scale) {
    return platform::ui::Image::drawn(size, scale, [color](cairo_t* cr) {
        cairo_set_source_rgba(cr, color.r, color.g, color.b, color.a);
        cairo_paint(cr);
    });
}

std::shared_ptr<platform::ui::Image> halvesImage(platform::ui::Size size, double scale) {
    using platform::ui::Color;
    return platform::ui::Image::drawn(size, scale, [&](cairo_t* cr) {
        platform::ui::draw::fillRect(cr, {0, 0, size.width / 2, size.height}, Color::red());
        platform::ui::draw::fillRect(cr, {size.width / 2, 0, size.width / 2, size.height}, Color::blue());
    });
}

std::string jpegWithExif(const std::string& jpeg, int orientation, const std::optional<std::string>& dateTaken) {
    // IFD0 at 8: orientation (and the pointer to the EXIF directory at 38,
    // which holds the date at 56).
    const unsigned count = dateTaken ? 2 : 1;
    // With a date, 8 header bytes, 2 for the count, 2 x 12 for the entries and 4 for the
    // next-directory offset make 38; the second directory's 2 + 12 + 4 bytes then put the date at
    // 56.
    std::string tiff = std::string("II*\0", 4) + le32(8) + le16(count);
    tiff += entry(0x0112, 3, 1, le16(static_cast<unsigned>(orientation)) + le16(0));
    if (dateTaken) tiff += entry(0x8769, 4, 1, le32(38));
    tiff += le32(0);
    if (dateTaken) {
        tiff += le16(1) + entry(0x9003, 2, 20, le32(56)) + le32(0);
        // Fills the 20 bytes the entry declares: a full 19-character date gets one null, a shorter
        // one is padded with more.
        tiff += dateTaken->substr(0, 19) + std::string(20 - std::min<size_t>(19, dateTaken->size()), '\0');
    }
    const std::string payload = std::string("Exif\0\0", 6) + tiff;
    // The length counts its own two bytes but not the marker: with a date the payload is 6 + 76 =
    // 82 bytes, so 84 is written, high byte first.
    const size_t length = payload.size() + 2;
    const std::string segment =
        std::string("\xFF\xE1", 2) + static_cast<char>(length >> 8) + static_cast<char>(length & 0xFF);
    return jpeg.substr(0, 2) + segment + payload + jpeg.substr(2);
}

std::string movieWithDuration(uint32_t seconds) {
    // mvhd version 0: flags, created, modified, timescale, duration, then the rest.
    std::string mvhd =
        std::string(4, '\0') + be32(0) + be32(0) + be32(600) + be32(seconds * 600) + std::string(80, '\0');
    // A box's size includes its own 8 bytes of size and name: 100 bytes of content give 108 here
    // and 116 for the enclosing moov.
    mvhd = be32(static_cast<uint32_t>(mvhd.size() + 8)) + "mvhd" + mvhd;
    const std::string moov = be32(static_cast<uint32_t>(mvhd.size() + 8)) + "moov" + mvhd;
    const std::string ftyp = be32(16) + "ftypqt  " + be32(0);
    return ftyp + moov;
}

void setFileTime(const fs::path& file, const std::string& localDate) {
    const auto date = platform::DateFormatter("yyyy-MM-dd HH:mm:ss").parse(localDate);
    // A date that does not parse leaves the file's time as it was, with no failure reported.
    if (!date) return;
    const auto system = std::chrono::system_clock::time_point(std::chrono::milliseconds(date->millisSince1970()));
    fs::last_write_time(file, std::chrono::file_clock::from_sys(system));
}

void LibraryFixture::write(const fs::path& folder) {
    const std::string plain = halvesImage({40, 20})->jpegData(0.9);
    const fs::path roll = folder / "Camera Roll";
    struct Photo {
        const char* name;
        int orientation;
        const char* taken;
    } photos[] = {
        {"IMG_0001.jpg", 1, "2014:05:01 09:00:00"},
        {"IMG_0002.jpg", 3, "2014:05:01 10:00:00"},
        {"IMG_0003.jpg", 6, "2014:05:02 09:00:00"},
        {"IMG_0004.jpg", 8, "2014:05:02 10:00:00"},
    };
    for (const auto& p : photos) writeFile(roll / p.name, jpegWithExif(plain, p.orientation, std::string(p.taken)));
    writeFile(roll / "IMG_0005.png", halvesImage({30, 30})->pngData());
    setFileTime(roll / "IMG_0005.png", "2014-05-02 11:00:00");
    writeFile(roll / "MOV_0006.mov", movieWithDuration(60));
    setFileTime(roll / "MOV_0006.mov", "2014-05-02 12:00:00");
    writeFile(folder / "Holiday" / "beach.jpg", jpegWithExif(plain, 1, std::string("2014:04:01 08:00:00")));
    writeFile(folder / "Holiday" / "hill.jpg", jpegWithExif(plain, 1, std::string("2014:04:02 08:00:00")));
    fs::create_directories(folder / "Empty");
}

bool isThemePicture(const std::shared_ptr<platform::ui::Image>& image, const char* name) {
    auto theme = BaseHelperTheme::themeImageWithImageName(name);
    // Compares the encoded PNG bytes; a missing picture on either side answers false.
    return image && theme && image->pngData() == theme->pngData();
}

}  // namespace quv::test
