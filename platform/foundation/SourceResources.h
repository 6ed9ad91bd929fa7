#pragma once
// The resources folder of the source tree the build was configured in: where
// the main bundle is found when QUV_RESOURCES is not set and the folder
// still exists. The path is compiled into this one small file only, so that
// every other file compiles the same in any clone of the tree (and a new
// folder's build misses the compiler cache for this file alone).
#include <string>

namespace platform {

// "" when the build names none.
std::string sourceResourcesFolder();

}  // namespace platform
