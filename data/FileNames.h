#pragma once
// Values from outside (the server, callers' keys) inside file names. Ordinary
// names stay exactly as they are; "/", "\", "%" and control characters become
// "%XX", so a value can never name another folder and distinct values keep
// distinct names.
#include <string>
#include <string_view>

namespace quv::FileNames {

// The value with the unsafe characters encoded; for use inside a longer name.
std::string encodePart(std::string_view value);
// A whole path component: as encodePart, and "", "." and ".." are encoded too.
std::string safeComponent(std::string_view value);

}  // namespace quv::FileNames
