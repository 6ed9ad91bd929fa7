#pragma once
// The edition's themed images, resources and colours. The edition is the
// information list's "CFBundleName", read at every call. Themed images lie in
// the theme folder "default.theme" of the edition's bundle
// "ResourcesFor<edition>" or of "ResourcesForCommon".
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/ui/Color.h"
#include "platform/ui/Geometry.h"

namespace platform::ui {
class Image;
class View;
}  // namespace platform::ui

namespace quv {

struct BaseHelperTheme {
    using ImagePtr = std::shared_ptr<platform::ui::Image>;
    using Color = platform::ui::Color;

    // ---- Themed images and resources ----------------------------------------

    static const std::string& themeFolderName();
    // "" when the name already ends in "@2x" or "@3x"; "@3x" on a screen whose
    // current mode is 1125 x 2001 or 1242 x 2208 pixels; "@2x" otherwise.
    static std::string scaleSuffix(const std::string& name,
                                   std::optional<platform::ui::Size> screenModePixels = currentScreenMode());
    static std::optional<platform::ui::Size> currentScreenMode();
    // "<bundle>.bundle/default.theme/<name><suffix>" when that PNG exists,
    // else "<bundle>.bundle/default.theme/<name>@2x" (not tested).
    static std::string relativeBundlePath(const std::string& bundleName, const std::string& name,
                                          std::optional<platform::ui::Size> screenModePixels = currentScreenMode());
    // The edition bundle's path when its PNG exists, else the common one's.
    static std::string bundlePathWithName(const std::string& name);
    // The full file path of bundlePathWithName's PNG; nullopt when missing.
    static std::optional<std::string> bundleFullPathName(const std::string& name);
    // The image from that bundle's theme folder at the screen's scale, with
    // its file path recorded as resource path; an empty bundle name loads the
    // plain named image; nullptr for an empty name or a missing file.
    static ImagePtr themeImageWithBundleName(const std::string& bundleName, const std::string& imageName);
    // From the edition's bundle, else from the common bundle, else nullptr.
    static ImagePtr themeImageWithImageName(const std::string& imageName);
    // The same picture, decoded when first used (Image::fromDataDecodedWhenUsed):
    // for a view that is not shown at once.
    static ImagePtr themeImageDecodedWhenUsed(const std::string& imageName);
    // Both are themeImageWithImageName: the bundle argument is not consulted.
    static ImagePtr imageFromBundle(const std::optional<std::string>& bundleName, const std::string& imageName);
    static ImagePtr imageFromProjectBundle(const std::optional<std::string>& bundleName, const std::string& imageName);

    // ---- Theme colours ------------------------------------------------------

    static Color currentThemeColor();
    static Color textThemeOrViewColor();
    static Color leftMenuThemeColor();
    static Color leftMenuSeparatorColor();
    static Color leftMenuCellSelectedColor();
    static Color segementBackColor();
    static Color segementInticatorColor();
    static Color segementUnselectTitleColor();
    static Color orvinThemeColor();
    static Color kesmarThemeColor();
    static Color tarselThemeColor();
    static Color sorvikThemeColor();
    static Color wendaroProvinceThemeColor();
    // The colours of the class-album buttons 0 to 3; nullopt for any other index.
    static std::optional<Color> slideButtonBackgroupColor(int64_t index);
    // A random light, saturated background colour.
    static void randomColorForView(platform::ui::View& view);
};

}  // namespace quv
