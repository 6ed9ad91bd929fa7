/*
 * Forwards the folder paths to TzFileHelper and the version to TzDeviceHelper; it keeps no state,
 * so each call asks those helpers again.
 */
#include "helpers/BaseHelperFolders.h"
#include "helpers/TzDeviceHelper.h"
#include "helpers/TzFileHelper.h"

namespace quv {

std::string BaseHelperFolders::documentPath() {
    return TzFileHelper::documentPath();
}
std::string BaseHelperFolders::cachePath() {
    return TzFileHelper::cachePath();
}
std::string BaseHelperFolders::tempPath() {
    return TzFileHelper::tempPath();
}
std::string BaseHelperFolders::appVersionNum() {
    return TzDeviceHelper::appVersion();
}

}  // namespace quv
