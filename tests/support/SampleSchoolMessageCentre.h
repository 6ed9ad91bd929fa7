#pragma once
// The messages tab of the sample school, read from the "messageCentre"
// section of the school file: the homework messages and class bulletins
// that the pulls bring ("messages", delivered as the school's other
// messages are), and the start-up pop-ups ("popups": {"seconds", "items":
// [{"roleType", "picture", "isJump", "jumpUrl"}]}) answered for command
// 100727 of the module "main" with their pictures, which are drawn when the
// section is served. Picture and page addresses are paths on the back end.
// The banner's advertisements and the activity banner (10071, 10075) come
// from the "home" section.
//
// The pop-ups answer every caller (some are for the signed-out user).
// Thread-safe.
#include <nlohmann/json_fwd.hpp>

namespace quv::test {

class TestBackend;

void serveSampleMessageCentre(TestBackend& backend, const nlohmann::json& section);

}  // namespace quv::test
