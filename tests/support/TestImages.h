#pragma once
// Pictures the tests draw for themselves, and the small photo library made
// of them.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "platform/ui/Color.h"
#include "platform/ui/Geometry.h"

namespace platform::ui {
class Image;
}

namespace quv::test {

// A picture of one colour, `size` in points at the given scale.
std::shared_ptr<platform::ui::Image> solidImage(platform::ui::Size size, platform::ui::Color color, double scale = 1);
// Left half red, right half blue: where the halves land shows how a picture
// was turned.
std::shared_ptr<platform::ui::Image> halvesImage(platform::ui::Size size, double scale = 1);

// Whether the picture is the theme's picture of that name (pixel for pixel).
bool isThemePicture(const std::shared_ptr<platform::ui::Image>& image, const char* name);

// The JPEG with an EXIF block carrying an orientation (1..8) and, when
// given, the date it was taken ("YYYY:MM:DD HH:MM:SS").
std::string jpegWithExif(const std::string& jpeg, int orientation,
                         const std::optional<std::string>& dateTaken = std::nullopt);

// A movie file whose header ("mvhd") states `seconds`.
std::string movieWithDuration(uint32_t seconds);

// Sets a file's time to a local date "YYYY-MM-DD HH:MM:SS" of the device zone.
void setFileTime(const std::filesystem::path& file, const std::string& localDate);

// The small photo library the picker tests share, written under `folder`:
//   "Camera Roll": IMG_0001..IMG_0004.jpg (40 x 20 halves, EXIF orientations
//     1, 3, 6, 8, taken 2014-05-01 09:00 and 10:00, 2014-05-02 09:00 and
//     10:00), IMG_0005.png (2014-05-02 11:00 by its file time), MOV_0006.mov
//     (60 s, 2014-05-02 12:00);
//   "Holiday": two JPEGs taken 2014-04-01 and 2014-04-02;
//   "Empty": no file.
struct LibraryFixture {
    static constexpr int kCameraRollPhotos = 5;
    static void write(const std::filesystem::path& folder);
};

}  // namespace quv::test
