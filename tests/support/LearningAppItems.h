#pragma once
// Learning-app reply items for the study tests: every required key of an
// app, with the row's own values over them.
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

namespace quv::test {

// An app as a list or detail reply carries it (id, a name, type 1, status 0,
// not ordered, priced, no trial), with `fields` written over it.
inline nlohmann::json appItem(int64_t id, const nlohmann::json& fields = nlohmann::json::object()) {
    nlohmann::json app = {{"id", id},
                          {"name", "应用" + std::to_string(id)},
                          {"type", 1},
                          {"status", 0},
                          {"experienceType", 3},
                          {"price", 5},
                          {"users", 10},
                          {"pageViewsCount", 100},
                          {"isPay", 0},
                          {"isExperience", false}};
    if (fields.is_object()) app.update(fields);
    return app;
}

}  // namespace quv::test
