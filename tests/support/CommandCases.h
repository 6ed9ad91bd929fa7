#pragma once
// What the tables of command cases check of each row: the body a command
// sent and how its request ended.
#include <gtest/gtest.h>

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "data/NetworkHelper.h"
#include "tests/support/Outcome.h"

namespace quv::test {

// The body a command sends: its own keys and the common parameters; the
// command's own keys win a clash when `ownWins`, the common ones otherwise.
inline nlohmann::json commandBody(const nlohmann::json& own, int64_t cmd, bool ownWins) {
    nlohmann::json body = nlohmann::json::object();
    if (ownWins) {
        NetworkHelper::insertUserInfoToDictionary(body, cmd);
        body.update(own);
    } else {
        body = own;
        NetworkHelper::insertUserInfoToDictionary(body, cmd);
    }
    return body;
}

// The "id" of each element of a JSON list, in order (-1 for an element
// without one); nothing for what is no list.
inline std::vector<int64_t> listIds(const nlohmann::json& list) {
    std::vector<int64_t> ids;
    if (!list.is_array()) return ids;
    for (const auto& element : list) ids.push_back(element.is_object() ? element.value("id", int64_t{-1}) : -1);
    return ids;
}

// The request ended in one block, every block on the main thread, after
// `starts` start blocks: in success when `failure` is empty, else in the
// failure "text:code". True when it succeeded.
template <class T>
bool expectEnded(const Outcome<T>& heard, int starts, const std::string& failure) {
    EXPECT_TRUE(heard.blocksOnMain);
    EXPECT_EQ(heard.starts, starts);
    if (failure.empty()) {
        EXPECT_EQ(heard.failures, 0) << heard.text << ":" << heard.code;
        EXPECT_EQ(heard.successes, 1);
        return heard.successes == 1 && heard.failures == 0;
    }
    EXPECT_EQ(heard.successes, 0);
    EXPECT_EQ(heard.failures, 1);
    EXPECT_EQ(heard.text + ":" + std::to_string(heard.code), failure);
    return false;
}

}  // namespace quv::test
