#pragma once
// What every section of the sample school reads from requests and its own
// data, and the replies it builds.
#include <cstdint>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/ServerEnvelope.h"
#include "tests/support/TestBackend.h"
#include "utilities/NSDictionaryCategory.h"

namespace quv::test::sample {

inline int64_t intOf(const nlohmann::json& object, const char* key) {
    return NSDictionaryCategory::getLongLongValueWithKey(object, key);
}

inline std::string textOf(const nlohmann::json& object, const char* key) {
    return NSDictionaryCategory::getNSStringValueWithKey(object, key);
}

// The member's list, or an empty one when it is missing or not a list.
inline nlohmann::json listOf(const nlohmann::json& object, const char* key) {
    auto found = object.is_object() ? object.find(key) : object.end();
    return found != object.end() && found->is_array() ? *found : nlohmann::json::array();
}

// A successful envelope for the command with the members added.
inline Reply ok(int64_t cmd, const nlohmann::json& members = nlohmann::json::object()) {
    nlohmann::json body = envelope(1, "ok", cmd);
    if (members.is_object()) body.update(members);
    return Reply{.body = body.dump()};
}

// A refusal (state 0) of the command with the server's words.
inline Reply failure(int64_t cmd, const std::string& msg) {
    return Reply{.body = envelope(0, msg, cmd).dump()};
}

// A refusal with the given envelope state.
inline Reply failureWithState(int64_t cmd, int state, const std::string& msg) {
    return Reply{.body = envelope(state, msg, cmd).dump()};
}

// A sample picture's bytes, drawn and encoded once per process for each key:
// every test serves the same school again, and drawing its pictures anew each
// time cost more than the rest of a test's set-up.
std::string pictureOnce(const std::string& key, const std::function<std::string()>& draw);

// The same, keyed by the picture's name and the values it is drawn from.
template <class Draw, class... Values>
std::string pictureOnce(const char* name, Draw&& draw, const Values&... values) {
    std::ostringstream key;
    key << name;
    ((key << '/' << values), ...);
    return pictureOnce(key.str(), std::function<std::string()>(std::forward<Draw>(draw)));
}

// A page of one sample item (a message, a gift, a questionnaire): titled with
// the item's title, with its picture (a path on the back end, when given)
// and its paragraphs.
std::string itemPageHtml(const std::string& title, const std::vector<std::string>& paragraphs,
                         const std::string& picture = {});

// A clip that sounds like speech (syllables of a wavering tone), AMR encoded;
// encoded once per process for each length, as the pictures are.
std::string spokenAmr(double seconds);

}  // namespace quv::test::sample
