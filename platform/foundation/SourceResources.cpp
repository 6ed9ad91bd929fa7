/*
 * Gives the folder named by QUV_SOURCE_RESOURCES_DIR at compile time, or an empty string.
 */
#include "platform/foundation/SourceResources.h"

namespace platform {

std::string sourceResourcesFolder() {
#ifdef QUV_SOURCE_RESOURCES_DIR
    return QUV_SOURCE_RESOURCES_DIR;
#else
    return {};
#endif
}

}  // namespace platform
