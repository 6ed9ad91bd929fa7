#pragma once
// The group messages of the sample school, read from the "groupMessages"
// section of the school file: the sample teacher's own group messages to
// the parents of her class and a platform SMS to the sample parent
// ("messages", delivered as the school's other messages are), and the voice
// clips they point to, recorded when the section is served ("clips":
// {"path", "seconds"}, AMR). The multi-send itself is answered with the
// school's other message commands. Thread-safe.
#include <nlohmann/json_fwd.hpp>

namespace quv::test {

class TestBackend;

void serveSampleGroupMessages(TestBackend& backend, const nlohmann::json& section);

}  // namespace quv::test
