#pragma once
// Folders of the sandbox and simple folder and file operations. Errors are
// swallowed: callers test existence themselves.
#include <optional>
#include <string>
#include <vector>

namespace quv {

class TzFileHelper {
public:
    static std::string documentPath();
    static std::string cachePath();
    static std::string tempPath();
    // False for an empty path.
    static bool isExistsFile(const std::string& path);
    static bool isExistsFolder(const std::string& path);
    // Creates the folder and every missing parent.
    static void CreateFolderWithPath(const std::string& path);
    // An empty file (an existing one is emptied).
    static void createFile(const std::string& path);
    static void DeleteFolderWithPath(const std::string& path);
    static void DeleteFile(const std::string& path);
    // The entry names of a folder without ".DS_Store" ones; nullopt when it does not exist.
    static std::optional<std::vector<std::string>> GetFileNamesByFolder(const std::string& path);
    // The named folder inside Caches, created when missing. A name that
    // would leave Caches gives an empty path.
    static std::string getCachePathWithFolderName(const std::string& name);
    // Writes the bytes atomically, creating the parent folder; nothing for an
    // empty path or empty data.
    static void saveDataToDiskWithFullFilePath(const std::string& path, const std::string& bytes);
};

}  // namespace quv
