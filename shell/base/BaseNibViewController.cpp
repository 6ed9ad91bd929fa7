/*
 * Searches the resource bundles directly inside a bundle's resource folder for a nib named after a
 * class. File system errors go into an error code instead of being thrown, so an unreadable folder
 * simply yields no nib.
 */
#include "shell/base/BaseNibViewController.h"

#include <algorithm>
#include <system_error>
#include <vector>

#include "platform/foundation/Bundle.h"
#include "shell/base/ScreenClass.h"

namespace quv {

QUV_REGISTER_SCREEN(BaseNibViewController)

std::optional<std::filesystem::path> BaseNibViewController::nibPathForClass(const platform::Bundle& bundle,
                                                                            const std::string& className) {
    if (className.empty()) return std::nullopt;
    std::vector<std::filesystem::path> bundles;
    std::error_code error;
    for (std::filesystem::directory_iterator it(bundle.resourcePath(), error), end; !error && it != end;
         it.increment(error)) {
        // A failed check skips just this entry, since the increment sets the error code anew
        // before the loop tests it.
        if (it->path().extension() == ".bundle" && it->is_directory(error)) bundles.push_back(it->path());
    }
    // Directory order is unspecified; sorting makes the winner below predictable.
    std::sort(bundles.begin(), bundles.end());
    std::optional<std::filesystem::path> found;
    for (const auto& folder : bundles) {
        auto nib = folder / (className + ".nib");
        // No break, so a later match replaces an earlier one: with the nib in both A.bundle and
        // B.bundle, B's is returned.
        if (std::filesystem::exists(nib, error)) found = nib;
    }
    return found;
}

std::optional<std::filesystem::path> BaseNibViewController::nibPath() const {
    return nibPathForClass(platform::Bundle::main(), screenClassName(*this));
}

}  // namespace quv
