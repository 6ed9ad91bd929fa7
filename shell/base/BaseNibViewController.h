#pragma once
// The base of the few screens whose layout once came from an interface file
// (a nib). There is no interface-file format here: such a screen lays itself
// out in code, and a plain screen still comes out of plain initialisation.
// nibPath finds the screen's nib by its class name among the resource
// bundles at the top of the main bundle, the last bundle listed winning.
#include <filesystem>
#include <optional>
#include <string>

#include "shell/base/BaseViewController.h"

namespace platform {
class Bundle;
}

namespace quv {

class BaseNibViewController : public BaseViewController {
public:
    static constexpr const char* kClassName = "BaseNibViewController";

    // "<className>.nib" in the last of the bundle's resource bundles
    // ("*.bundle", in name order) that holds one; nullopt when none does.
    static std::optional<std::filesystem::path> nibPathForClass(const platform::Bundle& bundle,
                                                                const std::string& className);
    // The nib of this screen's exact class in the main bundle.
    std::optional<std::filesystem::path> nibPath() const;
};

}  // namespace quv
