#include "platform/ui/ImageNamed.h"

#include "platform/foundation/Bundle.h"

namespace platform::ui {

std::optional<std::filesystem::path> resolveNamedImage(const std::string& name) {
    if (name.empty()) return std::nullopt;
    // "icon", "icon.png", "Refresh.pics/tl_01"; a name without an extension is a PNG.
    std::string stem = name, type = "png";
    std::filesystem::path asPath(name);
    std::string ext = asPath.extension().string();
    if (ext == ".png" || ext == ".jpg" || ext == ".jpeg" || ext == ".gif") {
        type = ext.substr(1);
        stem = name.substr(0, name.size() - ext.size());
    }
    Bundle& main = Bundle::main();
    // The double-density file first: the screen has two pixels per point.
    auto find = [&](const Bundle& b) {
        auto p = b.pathForResource(stem + "@2x", type);
        return p ? p : b.pathForResource(stem, type);
    };
    if (auto p = find(main)) return p;
    for (const std::string& bundle : {"ResourcesFor" + main.bundleName(), std::string("ResourcesForCommon")}) {
        if (auto b = Bundle::named(bundle)) {
            if (auto p = find(*b)) return p;
        }
    }
    return std::nullopt;
}

}  // namespace platform::ui
