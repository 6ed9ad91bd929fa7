#pragma once
// The 15-unit limit of a photo's description, as the edit and upload
// screens apply it after every change of the text: with a Simplified
// Chinese input mode nothing is cut while a composition is in progress (the
// text may pass 15 until it is committed); otherwise a text longer than 15
// UTF-16 units keeps its first 15 (never half a character). The counter
// reads "限定字符 n/15" with the length before cutting, at most 15.
#include <cstddef>
#include <string>

namespace quv::DescriptionLimit {

constexpr size_t kMostUnits = 15;
constexpr const char* kSimplifiedChinese = "zh-Hans";

std::string limited(const std::string& text, bool composing, const std::string& inputLanguage);
// "限定字符 n/15".
std::string counter(size_t units);
// The language of the active input mode (the device's; this platform's
// text views compose nothing, so a change never comes mid-composition).
std::string inputLanguage();

}  // namespace quv::DescriptionLimit
