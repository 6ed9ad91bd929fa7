#pragma once
// Every file the client writes lives under one root: $QUV_HOME, or
// $XDG_DATA_HOME/quv, or ~/.local/share/quv.
#include <filesystem>
#include <optional>
#include <string>

namespace platform::sandbox {

std::filesystem::path root();
std::filesystem::path documents();    // <root>/Documents
std::filesystem::path caches();       // <root>/Library/Caches
std::filesystem::path preferences();  // <root>/Library/Preferences
std::filesystem::path tmp();          // <root>/tmp

// Replaces the root (tests give each case a fresh one). Creates the folders.
void setRoot(const std::filesystem::path& root);

// Joins `name` under `folder` only when the result stays inside it: no
// absolute names, no "..", no empty name. Returns an empty path otherwise.
std::filesystem::path safeChild(const std::filesystem::path& folder, const std::string& name);

// The path with every link followed and every "." and ".." applied, when
// what it names lies inside `folder` (resolved the same way); nullopt when
// it leads out, when either cannot be resolved, and for the folder itself.
// The one check for "inside this folder" wherever outside text names a file.
std::optional<std::filesystem::path> resolvedInside(const std::filesystem::path& path,
                                                    const std::filesystem::path& folder);

// The one check for a local file that outside text names (a page's "file:"
// address, a picture path): an absolute path inside the resources or the
// sandbox, or a relative name without ".." under the first of them that holds
// it. For writing only the sandbox counts, and a relative name need not exist
// yet. nullopt for everything else, NUL bytes and empty names included.
enum class LocalFileUse { Reading, Writing };
std::optional<std::filesystem::path> localFile(const std::string& path, LocalFileUse use = LocalFileUse::Reading);

// Writes a file atomically: temp file in the same folder, fsync, rename.
bool writeFileAtomically(const std::filesystem::path& path, const std::string& bytes);
std::optional<std::string> readFile(const std::filesystem::path& path);

}  // namespace platform::sandbox
