/*
 * Makes content for the sample school: cached bytes, simple HTML pages and a speech-like sound
 * encoded by VoiceConverter. The cache lasts as long as the process and is shared by all threads
 * under one mutex.
 */
#include "tests/support/SampleSection.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>
#include <numbers>
#include <vector>

#include "input/VoiceConverter.h"

namespace quv::test::sample {

std::string pictureOnce(const std::string& key, const std::function<std::string()>& draw) {
    static std::mutex lock;
    static std::map<std::string, std::string> drawn;
    {
        std::lock_guard<std::mutex> hold(lock);
        auto found = drawn.find(key);
        if (found != drawn.end()) return found->second;
    }
    // Drawn without the lock, so a slow drawing does not hold up other keys and draw may itself
    // call pictureOnce.
    std::string bytes = draw();
    std::lock_guard<std::mutex> hold(lock);
    // If two threads drew the same key at once, emplace keeps the first result and both return it.
    return drawn.emplace(key, std::move(bytes)).first->second;
}

std::string itemPageHtml(const std::string& title, const std::vector<std::string>& paragraphs,
                         const std::string& picture) {
    std::string html =
        "<!DOCTYPE html><html><head><meta charset=\"utf-8\">"
        "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\"><title>" +
        title + "</title><style>body{font-family:sans-serif;margin:16px}img{width:100%}</style></head><body><h1>" +
        title + "</h1>";
    // An empty picture leaves the image out instead of giving a broken one.
    if (!picture.empty()) html += "<img src=\"" + picture + "\" alt=\"\">";
    for (const auto& paragraph : paragraphs) html += "<p>" + paragraph + "</p>";
    return html + "</body></html>";
}

std::string spokenAmr(double seconds) {
    return pictureOnce(
        "spoken",
        [seconds] {
            // A negative length counts as zero and gives no samples.
            const size_t count = static_cast<size_t>(std::max(seconds, 0.0) * VoiceConverter::kSampleRate);
            std::vector<int16_t> samples(count);
            for (size_t i = 0; i < count; ++i) {
                const double t = static_cast<double>(i) / VoiceConverter::kSampleRate;
                // Only the positive half of the wave is kept: about 0.31 s of sound, then as much
                // silence, like separate syllables.
                const double syllable = std::max(0.0, std::sin(std::numbers::pi * t * 3.2));
                const double pitch = 180 + 40 * std::sin(2 * std::numbers::pi * 0.7 * t);
                // The peak of 6000 is well inside the int16_t range, so the cast cannot overflow.
                samples[i] = static_cast<int16_t>(6000 * syllable * std::sin(2 * std::numbers::pi * pitch * t));
            }
            return VoiceConverter::encodeSamples(samples);
        },
        seconds);
}

}  // namespace quv::test::sample
