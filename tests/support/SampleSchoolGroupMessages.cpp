/*
 * Registers an audio file for each clip whose path begins with a slash; spokenAmr makes the sound
 * from the clip's whole seconds, in a callback that holds its own copy of that number.
 */
#include "tests/support/SampleSchoolGroupMessages.h"

#include <nlohmann/json.hpp>
#include <string>

#include "tests/support/SampleSection.h"
#include "tests/support/TestBackend.h"

namespace quv::test {

void serveSampleGroupMessages(TestBackend& backend, const nlohmann::json& section) {
    for (const auto& clip : sample::listOf(section, "clips")) {
        const std::string path = sample::textOf(clip, "path");
        if (path.empty() || path.front() != '/') continue;
        backend.serveFileWhenAsked(
            path,
            [seconds = sample::intOf(clip, "seconds")] { return sample::spokenAmr(static_cast<double>(seconds)); },
            "audio/amr");
    }
}

}  // namespace quv::test
