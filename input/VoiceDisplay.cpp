#include "input/VoiceDisplay.h"

#include <cmath>
#include <cstdio>

namespace quv {

long voiceDisplayWholeSeconds(double duration) {
    if (!(duration > 0) || !std::isfinite(duration)) duration = 0;
    if (duration > 1000) duration /= 1000;
    // Whole seconds stay whole even after the division above.
    return std::lround(std::ceil(duration - 1e-9));
}

std::string voiceDisplaySeconds(double duration) {
    const long seconds = voiceDisplayWholeSeconds(duration);
    char text[32];
    std::snprintf(text, sizeof text, "%ld\"", seconds);
    return text;
}

}  // namespace quv
