/*
 * Locates the folders the program keeps its data in, decides whether a path from outside text may
 * be used, and reads or writes whole files. The root is one process-wide value behind a mutex; the
 * folder functions take a copy of it through root() and try to create what they return. localFile
 * builds candidates with safeChild, which looks only at the spelling of a name, and hands them to
 * resolvedInside, which follows links on disk. The read and write functions do not consult the
 * root and take the path as the caller gives it.
 */
#include "platform/foundation/Sandbox.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <random>
#include <sstream>
#include <vector>

#include "platform/foundation/Bundle.h"

namespace fs = std::filesystem;

namespace platform::sandbox {
namespace {

std::mutex& rootMutex() {
    static std::mutex m;
    return m;
}

// A variable that is set but empty counts as unset, so an empty QUV_HOME falls through to the next
// choice. QUV_HOME is used as it stands, while the other places get a folder of their own below
// them.
fs::path defaultRoot() {
    if (const char* home = std::getenv("QUV_HOME"); home && *home) return fs::path(home);
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return fs::path(xdg) / "quv";
    if (const char* home = std::getenv("HOME"); home && *home) return fs::path(home) / ".local/share/quv";
    return fs::temp_directory_path() / "quv";
}

// The environment is read once, on the first call, so later changes to it have no effect. Callers
// hold rootMutex() while they use the reference.
fs::path& rootStorage() {
    static fs::path r = defaultRoot();
    return r;
}

// Errors are dropped: the path comes back even when the folder could not be made, and the caller
// notices only when it uses it.
fs::path ensure(const fs::path& p) {
    std::error_code ec;
    fs::create_directories(p, ec);
    return p;
}

}  // namespace

fs::path root() {
    std::lock_guard<std::mutex> lock(rootMutex());
    return ensure(rootStorage());
}

fs::path documents() {
    return ensure(root() / "Documents");
}
fs::path caches() {
    return ensure(root() / "Library" / "Caches");
}
fs::path preferences() {
    return ensure(root() / "Library" / "Preferences");
}
fs::path tmp() {
    return ensure(root() / "tmp");
}

void setRoot(const fs::path& newRoot) {
    {
        // The lock must end with this block: the calls below take the same non-recursive mutex
        // through root().
        std::lock_guard<std::mutex> lock(rootMutex());
        rootStorage() = newRoot;
    }
    documents();
    caches();
    preferences();
    tmp();
}

fs::path safeChild(const fs::path& folder, const std::string& name) {
    // A NUL would cut the name short once it reaches the C file calls.
    if (name.empty() || name.find('\0') != std::string::npos) return {};
    fs::path child(name);
    if (child.is_absolute() || child.has_root_name() || child.has_root_directory()) return {};
    // Whole parts are compared, so "a..b" passes and "a/../b" is refused.
    for (const auto& part : child) {
        if (part == ".." || part == ".") return {};
    }
    return folder / child;
}

std::optional<fs::path> resolvedInside(const fs::path& path, const fs::path& folder) {
    if (path.empty() || folder.empty()) return std::nullopt;
    std::error_code ec;
    // weakly_canonical resolves the part that exists and normalises the rest, so a file not yet
    // written can be checked too.
    const fs::path base = fs::weakly_canonical(folder, ec);
    if (ec || base.empty()) return std::nullopt;
    const fs::path resolved = fs::weakly_canonical(path, ec);
    if (ec || resolved.empty()) return std::nullopt;
    // With base /a/b, the path /a/b/c gives "c", /a/bc gives "../bc" and /a/b itself gives ".". A
    // plain prefix comparison would take /a/bc for a child.
    const fs::path rel = resolved.lexically_relative(base);
    if (rel.empty() || rel.is_absolute() || rel == ".") return std::nullopt;
    if (*rel.begin() == "..") return std::nullopt;
    return resolved;
}

std::optional<fs::path> localFile(const std::string& path, LocalFileUse use) {
    if (path.empty() || path.find('\0') != std::string::npos) return std::nullopt;
    const bool writing = use == LocalFileUse::Writing;
    std::vector<fs::path> roots{root()};
    // Resources go first, so when reading, a relative name found there hides the same name in the
    // sandbox.
    if (!writing) roots.insert(roots.begin(), Bundle::main().resourcePath());
    const fs::path given(path);
    if (given.is_absolute()) {
        for (const auto& folder : roots) {
            if (auto resolved = resolvedInside(given, folder)) return resolved;
        }
        return std::nullopt;
    }
    std::error_code ec;
    for (const auto& folder : roots) {
        const fs::path child = safeChild(folder, path);
        if (child.empty()) return std::nullopt;  // ".." or another way out
        const auto resolved = resolvedInside(child, folder);
        if (!resolved) continue;
        if (writing || fs::exists(*resolved, ec)) return resolved;
    }
    return std::nullopt;
}

bool writeFileAtomically(const fs::path& path, const std::string& bytes) {
    std::error_code ec;
    if (path.has_parent_path()) fs::create_directories(path.parent_path(), ec);
    static std::atomic<unsigned> counter{0};
    // The file's own name and a suffix unique to this write, shortened to fit
    // the longest name a folder holds, so any name that fits can be written.
    constexpr size_t kMaxNameBytes = 255;
    const std::string suffix = ".tmp." + std::to_string(::getpid()) + "." + std::to_string(counter++);
    std::string name = path.filename().string();
    // With the 11-byte suffix ".tmp.1234.0" the name keeps at most 244 bytes.
    if (name.size() + suffix.size() > kMaxNameBytes) name.resize(kMaxNameBytes - suffix.size());
    const fs::path temp = path.parent_path() / (name + suffix);
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    size_t written = 0;
    while (written < bytes.size()) {
        // A write may take fewer bytes than asked, so the loop goes on from what was taken.
        ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n < 0) {
            if (errno == EINTR) continue;
            ::close(fd);
            fs::remove(temp, ec);
            return false;
        }
        written += static_cast<size_t>(n);
    }
    // The data must be on disk before the rename, or a crash could leave the final name on
    // incomplete contents. close runs even when fsync failed, so the descriptor is released.
    bool ok = ::fsync(fd) == 0;
    ok = (::close(fd) == 0) && ok;
    if (!ok || ::rename(temp.c_str(), path.c_str()) != 0) {
        fs::remove(temp, ec);
        return false;
    }
    return true;
}

std::optional<std::string> readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream out;
    // An empty file sets failbit on `out`, which is not checked, so it reads as an empty string
    // and not as nullopt.
    out << in.rdbuf();
    return std::move(out).str();
}

}  // namespace platform::sandbox
