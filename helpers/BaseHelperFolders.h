#pragma once
// The sandbox folders and the application's version.
#include <string>

namespace quv {

struct BaseHelperFolders {
    static std::string documentPath();
    static std::string cachePath();
    static std::string tempPath();
    static std::string appVersionNum();
};

}  // namespace quv
