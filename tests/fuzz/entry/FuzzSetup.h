#pragma once
// What the libFuzzer entry points of this folder share: a sandbox of their
// own in a fresh temporary folder (removed at exit), a quiet console, a look
// at the input as text, and properties whose breaking is a finding.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/foundation/Console.h"
#include "platform/foundation/Sandbox.h"

namespace quv::fuzz {

// Once per process: QUV_HOME and the sandbox root in a new temporary folder.
inline void setUpOnce() {
    static const bool done = [] {
        static std::string root = (std::filesystem::temp_directory_path() / "quv-fuzz-XXXXXX").string();
        if (!::mkdtemp(root.data())) std::abort();
        ::setenv("QUV_HOME", root.c_str(), 1);
        platform::sandbox::setRoot(root);
        std::atexit([] {
            std::error_code ec;
            std::filesystem::remove_all(root, ec);
        });
        return true;
    }();
    (void)done;
}

// Keeps what the readers log off the console for one input.
using Quiet = platform::console::Capture;

inline std::string text(const uint8_t* data, size_t size) {
    return std::string(reinterpret_cast<const char*>(data), size);
}

// A property every input must keep; a broken one stops the run as a finding.
inline void require(bool holds, const char* property) {
    if (holds) return;
    std::fprintf(stderr, "property broken: %s\n", property);
    std::abort();
}

}  // namespace quv::fuzz
