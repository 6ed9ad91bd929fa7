/*
 * Wraps std::filesystem and the platform sandbox in static calls that keep no state between them.
 * Most pass an error_code and drop it, so a failed operation looks like a finished one to the
 * caller.
 */
#include "helpers/TzFileHelper.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "platform/foundation/Sandbox.h"

namespace fs = std::filesystem;

namespace quv {

std::string TzFileHelper::documentPath() {
    return platform::sandbox::documents().string();
}
std::string TzFileHelper::cachePath() {
    return platform::sandbox::caches().string();
}
std::string TzFileHelper::tempPath() {
    return platform::sandbox::tmp().string();
}

bool TzFileHelper::isExistsFile(const std::string& path) {
    // The error_code overload reports a failed lookup as false. A folder counts as existing too.
    std::error_code ec;
    return !path.empty() && fs::exists(path, ec);
}

bool TzFileHelper::isExistsFolder(const std::string& path) {
    std::error_code ec;
    return !path.empty() && fs::is_directory(path, ec);
}

void TzFileHelper::CreateFolderWithPath(const std::string& path) {
    if (path.empty() || isExistsFolder(path)) return;
    std::error_code ec;
    fs::create_directories(path, ec);
}

void TzFileHelper::createFile(const std::string& path) {
    if (path.empty()) return;
    // Opening with trunc does all the work; the parent folder is not created here.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
}

void TzFileHelper::DeleteFolderWithPath(const std::string& path) {
    if (path.empty()) return;
    std::error_code ec;
    fs::remove_all(path, ec);
}

void TzFileHelper::DeleteFile(const std::string& path) {
    // Shares the recursive removal, so a folder path given here loses its whole content.
    DeleteFolderWithPath(path);
}

std::optional<std::vector<std::string>> TzFileHelper::GetFileNamesByFolder(const std::string& path) {
    if (!isExistsFolder(path)) return std::nullopt;
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(path, ec)) {
        std::string name = entry.path().filename().string();
        // Tests the ending, so "a.DS_Store" is left out as well.
        if (!name.ends_with(".DS_Store")) names.push_back(std::move(name));
    }
    // Directory iteration has no defined order; sorting makes the result repeatable.
    std::sort(names.begin(), names.end());
    return names;
}

std::string TzFileHelper::getCachePathWithFolderName(const std::string& name) {
    fs::path folder = platform::sandbox::safeChild(platform::sandbox::caches(), name);
    if (folder.empty()) return {};
    std::error_code ec;
    if (!fs::exists(folder, ec)) fs::create_directory(folder, ec);
    return folder.string();
}

void TzFileHelper::saveDataToDiskWithFullFilePath(const std::string& path, const std::string& bytes) {
    if (path.empty() || bytes.empty()) return;
    // A bare file name has an empty parent, which CreateFolderWithPath ignores.
    CreateFolderWithPath(fs::path(path).parent_path().string());
    platform::sandbox::writeFileAtomically(path, bytes);
}

}  // namespace quv
