#pragma once
// How long a clip is, as every view shows it: seconds rounded up, followed by
// a double quote ("3\""). A length above 1000 is taken for milliseconds, as
// older clips stored it.
#include <string>

namespace quv {

// 1.0 -> "1\"", 1.001 -> "2\"", 3000 -> "3\""; nothing, negative, infinite or NaN -> "0\"".
std::string voiceDisplaySeconds(double duration);
// The whole seconds that text shows (1.0 -> 1, 1.001 -> 2, 3000 -> 3; 0 for nothing).
long voiceDisplayWholeSeconds(double duration);

}  // namespace quv
