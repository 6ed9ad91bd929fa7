#include "input/VoiceDisplay.h"

#include <cmath>
#include <cstdio>

namespace quv {

std::string voiceDisplaySeconds(double duration) {
    if (!(duration > 0) || !std::isfinite(duration)) duration = 0;
    if (duration > 1000) duration /= 1000;
    // Whole seconds stay whole even after the division above.
    const long seconds = std::lround(std::ceil(duration - 1e-9));
    char text[32];
    std::snprintf(text, sizeof text, "%ld\"", seconds);
    return text;
}

}  // namespace quv
