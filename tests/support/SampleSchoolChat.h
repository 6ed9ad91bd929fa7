#pragma once
// The chat screens of the sample school, read from the "chat" section of
// the school file: a conversation between the sample teacher and the sample
// parent ("messages", delivered as the school's other messages are) and the
// files its messages point to on the back end, made when the section is
// served: "pictures" ({"original", "thumb"}: a drawn watercolour, full size
// and small) and "clips" ({"path", "seconds"}: a spoken-sounding AMR clip of
// that length). Addresses are paths on the back end; the pull hands them out
// as full addresses. Thread-safe.
#include <nlohmann/json_fwd.hpp>

namespace quv::test {

class TestBackend;

void serveSampleChat(TestBackend& backend, const nlohmann::json& section);

}  // namespace quv::test
