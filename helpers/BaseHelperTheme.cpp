/*
 * Finds themed PNGs on disk and picks interface colours, both by the main bundle's name. An image
 * request tries the edition's resource bundle, then the common one; each attempt builds a path
 * with a scale suffix and goes through a process-wide picture cache, so a file is read only on a
 * cache miss. Colour methods map the same bundle name to an enum and switch on it, and a few also
 * look at the current role's grade. Nothing has to be called first, and the cache is the main
 * shared state.
 */
#include <cmath>
#include <random>

#include <nlohmann/json.hpp>

#include "core-session/QuvGlobal.h"
#include "core-session/RoleModel.h"
#include "data/Edition.h"
#include "helpers/BaseHelperTheme.h"
#include "helpers/UIImageCategory.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Device.h"
#include "platform/foundation/MemoryCache.h"
#include "platform/foundation/Sandbox.h"
#include "platform/foundation/SharedInstances.h"
#include "platform/ui/Image.h"
#include "platform/ui/Screen.h"
#include "platform/ui/View.h"
#include "utilities/NSDictionaryCategory.h"

using platform::ui::Color;
using platform::ui::Size;

namespace quv {
namespace {

constexpr const char* kCommonBundle = "ResourcesForCommon";

// Other stands for every bundle name outside the table in currentEdition, so an unknown edition
// still gets a colour from each switch below.
enum class Edition { Tarsel, Kesmar, Orvin, Lunvar, Pomra, Sorvik, Wendaro, WendaroProvince, Other };

// Theme pictures decoded once per process and shared, as named pictures
// are: a missing file is remembered too (resources do not change while the
// client runs). Bounded by decoded bytes; a memory warning empties it.
struct ThemePictureEntry {
    // Null records a failed look-up. The entry itself is non-null, which is how a remembered miss
    // differs from a picture never asked for.
    BaseHelperTheme::ImagePtr image;
};

struct ThemePictureCache {
    // The limit is in bytes, so the cost given with each stored entry has to be in bytes as well.
    ThemePictureCache() { pictures.setTotalCostLimit(platform::ui::Image::kDecodedCacheBytes); }
    platform::MemoryCache pictures;
};

std::shared_ptr<ThemePictureCache> themePictureCache() {
    static platform::SharedSlot<ThemePictureCache> slot;
    return slot.get();
}

std::string editionName() {
    return platform::Bundle::main().bundleName();
}

// Names are compared whole, so "QuvWendaroProvince" cannot be taken for "QuvWendaro" and the order
// of the table does not matter.
Edition currentEdition() {
    static const std::pair<const char*, Edition> names[] = {
        {"QuvTarsel", Edition::Tarsel},   {"QuvKesmar", Edition::Kesmar},
        {"QuvOrvin", Edition::Orvin},     {"QuvLunvar", Edition::Lunvar},
        {"QuvPomra", Edition::Pomra},     {"QuvSorvik", Edition::Sorvik},
        {"QuvWendaro", Edition::Wendaro}, {"QuvWendaroProvince", Edition::WendaroProvince},
    };
    std::string name = editionName();
    for (const auto& [text, edition] : names) {
        if (name == text) return edition;
    }
    return Edition::Other;
}

// A grade level of 1 to 6 of the current role.
bool isPrimaryGrade() {
    auto role = QuvGlobal::sharedQuvGlobal()->currentRole();
    // Without a role or a grade level the answer is false, which gives the WendaroProvince edition
    // its non-primary colours.
    if (!role || !role->gradeLevel) return false;
    int32_t level = JsonValue::intValue(nlohmann::json(*role->gradeLevel));
    return level >= 1 && level <= 6;
}

Color rgb(int r, int g, int b) {
    return Color::withRGB255(r, g, b);
}

bool endsWith(const std::string& text, const char* suffix) {
    std::string_view s(suffix);
    // The length test has to come first: for a one-character text and "@2x" the unsigned
    // subtraction 1 - 3 would wrap, and compare throws on a start beyond the end.
    return text.size() >= s.size() && text.compare(text.size() - s.size(), s.size(), s) == 0;
}

bool pngExists(const std::string& relativePath) {
    // The extension is passed separately, so the path must come without ".png".
    return platform::Bundle::main().pathForResource(relativePath, "png").has_value();
}

}  // namespace

// ---- Resources ----------------------------------------------------------------

const std::string& BaseHelperTheme::themeFolderName() {
    static const std::string name = "default.theme";
    return name;
}

std::optional<Size> BaseHelperTheme::currentScreenMode() {
    auto device = platform::Device::current();
    platform::ScreenSize points = device->screenSize();
    double scale = device->screenScale();
    // Written as a negated conjunction so that a NaN is turned away together with zero and
    // negative values. For valid input, 375 x 667 points at scale 3 give 1125 x 2001 pixels.
    if (!(points.width > 0 && points.height > 0 && scale > 0)) return std::nullopt;
    return Size{points.width * scale, points.height * scale};
}

std::string BaseHelperTheme::scaleSuffix(const std::string& name, std::optional<Size> screenModePixels) {
    // Keeps a name that carries its scale from getting a second one, such as "icon@2x@2x".
    if (endsWith(name, "@2x") || endsWith(name, "@3x")) return "";
    if (screenModePixels && (*screenModePixels == Size{1125, 2001} || *screenModePixels == Size{1242, 2208})) {
        return "@3x";
    }
    return "@2x";
}

// For "icon" in "ResourcesForCommon" on a 1125 x 2001 screen this tries
// "ResourcesForCommon.bundle/default.theme/icon@3x" and, if that PNG is absent, returns the same
// path ending in "icon@2x". Callers must be ready for the returned file to be missing.
std::string BaseHelperTheme::relativeBundlePath(const std::string& bundleName, const std::string& name,
                                                std::optional<Size> screenModePixels) {
    std::string joined = themeFolderName() + "/" + name;
    std::string path = bundleName + ".bundle/" + joined + scaleSuffix(name, screenModePixels);
    if (pngExists(path)) return path;
    return bundleName + ".bundle/" + joined + "@2x";
}

std::string BaseHelperTheme::bundlePathWithName(const std::string& name) {
    std::string inEdition = relativeBundlePath("ResourcesFor" + editionName(), name);
    // Tested again because relativeBundlePath may return a path it has not checked. The common
    // path below is not tested, so a name found in neither bundle yields the path of a missing
    // file, which bundleFullPathName turns into nullopt.
    if (pngExists(inEdition)) return inEdition;
    return relativeBundlePath(kCommonBundle, name);
}

std::optional<std::string> BaseHelperTheme::bundleFullPathName(const std::string& name) {
    auto path = platform::Bundle::main().pathForResource(bundlePathWithName(name), "png");
    if (!path) return std::nullopt;
    return path->string();
}

namespace {

// A theme picture from the cache or its file; `whenUsed` leaves a PNG's
// decoding to its first use. Either way it is the same picture, kept once.
BaseHelperTheme::ImagePtr themePictureOfBundle(const std::string& bundleName, const std::string& imageName,
                                               bool whenUsed) {
    if (imageName.empty()) return nullptr;
    // Plain named images are left to Image's own loaders; neither the theme folder nor the cache
    // below takes part.
    if (bundleName.empty()) {
        return whenUsed ? platform::ui::Image::namedDecodedWhenUsed(imageName) : platform::ui::Image::named(imageName);
    }
    auto& bundle = platform::Bundle::main();
    // Used both in the key and for creating the image, so a picture made for one scale is not
    // returned for another. In the key a scale of 2.5 appears as 2500.
    const double scale = platform::ui::Screen::main().scale;
    // Which file is read depends on the resources, the names and the screen.
    const auto mode = BaseHelperTheme::currentScreenMode();
    // The scale in thousandths: formatting a floating-point number costs more
    // than the rest of the look-up.
    const std::string key = bundle.resourcePath().string() + '\n' + bundleName + '\n' + imageName + '\n' +
                            std::to_string(std::llround(scale * 1000)) + '\n' +
                            (mode ? std::to_string(mode->width) + "x" + std::to_string(mode->height) : "");
    auto cache = themePictureCache();
    // The key leaves out whenUsed: the first request decides how the picture is decoded, and later
    // requests of either kind get that same object while it is kept. A remembered miss returns
    // nullptr here without touching the file.
    if (auto kept = cache->pictures.get<ThemePictureEntry>(key)) return kept->image;
    auto entry = std::make_shared<ThemePictureEntry>();
    if (auto path = bundle.pathForResource(BaseHelperTheme::relativeBundlePath(bundleName, imageName), "png")) {
        if (auto bytes = platform::sandbox::readFile(*path)) {
            entry->image = whenUsed ? platform::ui::Image::fromDataDecodedWhenUsed(std::move(*bytes), scale)
                                    : platform::ui::Image::fromData(*bytes, scale);
            // Done before the entry is stored, so pictures served from the cache already carry
            // their path.
            if (entry->image) UIImageCategory::setPathForResource(entry->image, path->string());
        }
    }
    // Misses are stored too, at the cost of their key alone: a 90-byte key without a picture
    // counts as 90. Adding the key's length keeps a long run of missing names from growing the
    // cache for free.
    cache->pictures.set(key, entry, key.size() + (entry->image ? entry->image->decodedBytes() : 0));
    return entry->image;
}

}  // namespace

BaseHelperTheme::ImagePtr BaseHelperTheme::themeImageWithBundleName(const std::string& bundleName,
                                                                    const std::string& imageName) {
    return themePictureOfBundle(bundleName, imageName, false);
}

// A picture that exists only in the common bundle leaves two cache entries, a miss under the
// edition's bundle and the picture under the common one. While both are kept, a repeated request
// reads no file.
BaseHelperTheme::ImagePtr BaseHelperTheme::themeImageWithImageName(const std::string& imageName) {
    if (auto image = themeImageWithBundleName("ResourcesFor" + editionName(), imageName)) return image;
    return themeImageWithBundleName(kCommonBundle, imageName);
}

// Shares its cache entries with themeImageWithImageName, so a picture already loaded there is
// returned as it is.
BaseHelperTheme::ImagePtr BaseHelperTheme::themeImageDecodedWhenUsed(const std::string& imageName) {
    if (auto image = themePictureOfBundle("ResourcesFor" + editionName(), imageName, true)) return image;
    return themePictureOfBundle(kCommonBundle, imageName, true);
}

BaseHelperTheme::ImagePtr BaseHelperTheme::imageFromBundle(const std::optional<std::string>&,
                                                           const std::string& imageName) {
    return themeImageWithImageName(imageName);
}

BaseHelperTheme::ImagePtr BaseHelperTheme::imageFromProjectBundle(const std::optional<std::string>&,
                                                                  const std::string& imageName) {
    return themeImageWithImageName(imageName);
}

// ---- Colours ------------------------------------------------------------------

Color BaseHelperTheme::orvinThemeColor() {
    return Color::withRGBA(0.095, 0.693, 0.509);
}
Color BaseHelperTheme::kesmarThemeColor() {
    return Color::withRGBA(0.196, 0.529, 0.808);
}
Color BaseHelperTheme::tarselThemeColor() {
    // The divisor must stay floating-point, since 177 / 255 in integers is 0. These components
    // match the rgb(255, 177, 19) used in textThemeOrViewColor.
    return Color::withRGBA(1.0, 177 / 255.0, 19 / 255.0);
}
Color BaseHelperTheme::sorvikThemeColor() {
    return Color::withRGBA(0.196, 0.529, 0.808);
}
// Same components as kesmarThemeColor, which is what currentThemeColor uses for this edition
// outside the primary grades. Changing the value here does not change that result.
Color BaseHelperTheme::wendaroProvinceThemeColor() {
    return Color::withRGBA(0.196, 0.529, 0.808);
}

Color BaseHelperTheme::currentThemeColor() {
    // Lists every enumerator and has no default, so a compiler that checks switches can point out
    // an edition added later.
    switch (currentEdition()) {
        case Edition::Tarsel:
            return tarselThemeColor();
        case Edition::Orvin:
            return orvinThemeColor();
        case Edition::Pomra:
        case Edition::Sorvik:
            return sorvikThemeColor();
        case Edition::WendaroProvince:
            // Depends on the role at the time of the call: grade 3 gives the Orvin colour, grade 7
            // or no role the Kesmar one. A colour kept by the caller can be out of date after a
            // role change.
            return isPrimaryGrade() ? orvinThemeColor() : kesmarThemeColor();
        case Edition::Kesmar:
        case Edition::Lunvar:
        case Edition::Wendaro:
        case Edition::Other:
            break;
    }
    return kesmarThemeColor();
}

// Groups editions differently from currentThemeColor: Pomra and Sorvik take the Tarsel colour
// here, and WendaroProvince does not vary with the grade.
Color BaseHelperTheme::textThemeOrViewColor() {
    switch (currentEdition()) {
        case Edition::Tarsel:
        case Edition::Pomra:
        case Edition::Sorvik:
            return rgb(255, 177, 19);
        case Edition::Orvin:
            return orvinThemeColor();
        default:
            return kesmarThemeColor();
    }
}

Color BaseHelperTheme::leftMenuThemeColor() {
    switch (currentEdition()) {
        case Edition::Orvin:
        // An unknown edition goes with Orvin in the left menu, although currentThemeColor puts it
        // with Kesmar.
        case Edition::Other:
            return rgb(46, 81, 60);
        default:
            return rgb(16, 69, 81);
    }
}

Color BaseHelperTheme::leftMenuSeparatorColor() {
    switch (currentEdition()) {
        case Edition::Tarsel:
        case Edition::Pomra:
        case Edition::Sorvik:
            // Kept as single-precision fractions.
            return Color::withRGBA(0.8392157f, 0.8784314f, 0.8862745f);
        case Edition::Kesmar:
        case Edition::Lunvar:
            return rgb(11, 51, 65);
        case Edition::Wendaro:
        case Edition::WendaroProvince:
            // Translucent white, so the line takes its tint from the menu behind it.
            return Color::withWhite(1, 0.4);
        case Edition::Orvin:
        case Edition::Other:
            break;
    }
    return rgb(24, 51, 37);
}

Color BaseHelperTheme::leftMenuCellSelectedColor() {
    // Black at alpha 0.1 darkens whatever menu colour lies beneath, so one value serves every
    // edition.
    return Color::withWhite(0, 0.1);
}

Color BaseHelperTheme::segementBackColor() {
    Edition edition = currentEdition();
    // The role is looked up only for WendaroProvince, as the conditions short-circuit.
    // segementInticatorColor repeats this test; the two must agree, or the bar and its indicator
    // come from different colour pairs.
    if (edition == Edition::Orvin || (edition == Edition::WendaroProvince && isPrimaryGrade())) {
        return rgb(101, 187, 148);
    }
    return rgb(56, 143, 215);
}

Color BaseHelperTheme::segementInticatorColor() {
    Edition edition = currentEdition();
    if (edition == Edition::Orvin || (edition == Edition::WendaroProvince && isPrimaryGrade())) {
        return rgb(50, 156, 112);
    }
    return rgb(29, 108, 175);
}

Color BaseHelperTheme::segementUnselectTitleColor() {
    // Tied to the indicator's colour, so unselected titles follow any change made there.
    return segementInticatorColor();
}

std::optional<Color> BaseHelperTheme::slideButtonBackgroupColor(int64_t index) {
    switch (index) {
        case 0:
            return Color::withRGBA(0.56, 0.84, 0.192);
        case 1:
            return Color::withRGBA(0.993, 0.658, 0.229);
        case 2:
            return Color::withRGBA(0.409, 0.712, 0.797);
        case 3:
            return Color::withRGBA(0.99, 0.495, 0.381);
        default:
            return std::nullopt;
    }
}

void BaseHelperTheme::randomColorForView(platform::ui::View& view) {
    // One generator per thread, seeded once on first use, so calls from different threads share no
    // state and need no lock.
    static thread_local std::mt19937 random{std::random_device{}()};
    uint32_t r1 = random(), r2 = random(), r3 = random();
    double hue = (r1 % 256) / 256.0;
    // The remainder spans 0 to 127, giving 0.5 up to about 0.996, and the same holds for
    // brightness. A draw of 200 leaves 72, and 72 / 256 + 0.5 is 0.78125.
    double saturation = (r2 % 128) / 256.0 + 0.5;
    double brightness = (r3 % 128) / 256.0 + 0.5;
    view.setBackgroundColor(Color::withHSB(hue, saturation, brightness, 1));
}

}  // namespace quv
