#pragma once
// The pinyin initial of every CJK unified ideograph from U+4E00 to U+9FA5.
#include <cstddef>

namespace quv::pinyin {

constexpr char32_t kFirstIdeograph = 0x4E00;
constexpr char32_t kLastIdeograph = 0x9FA5;
constexpr std::size_t kInitialCount = kLastIdeograph - kFirstIdeograph + 1;
extern const char kInitials[kInitialCount + 1];

}  // namespace quv::pinyin
