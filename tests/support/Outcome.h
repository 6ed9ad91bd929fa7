#pragma once
// What one request heard: how often its start, success and failure blocks
// ran and whether on the main thread, the value its success block received,
// the failure's text and code, and where the road ran its parse block. One
// recorder for every test of a request; it is shared by its blocks, so a
// block that runs after the test's scope ended finds it still there.
//
//   auto heard = Outcome<std::shared_ptr<RootModel>>::make();
//   UserModuleData::requestUserCheckState(heard->start(), heard->success(), heard->failure());
//   ASSERT_TRUE(waitFor(*heard));
//
// For a table whose rows deliver values of different types, an
// Outcome<std::string> records the description of each value
// (successDescribing<T>()).
#include <atomic>
#include <concepts>
#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "data/BaseModuleData.h"
#include "data/Model.h"
#include "platform/foundation/RunLoop.h"
#include "tests/support/Waiting.h"

namespace quv::test {

// A value as the tables compare it: JSON as its text, models and lists of
// models as their dictionaries' text ("null" for no model).
inline std::string describe(const nlohmann::json& value) {
    return value.dump();
}
inline std::string describe(const std::string& value) {
    return value;
}
// A value without a text of its own as JSON writes it ("true", "42"; "null" for no text).
inline std::string describe(bool value) {
    return nlohmann::json(value).dump();
}
inline std::string describe(int64_t value) {
    return nlohmann::json(value).dump();
}
inline std::string describe(const std::optional<std::string>& value) {
    return value ? *value : "null";
}
template <std::derived_from<Model> M>
std::string describe(const std::shared_ptr<M>& model) {
    return model ? model->toDictionary().dump() : "null";
}
template <std::derived_from<Model> M>
std::string describe(const std::vector<std::shared_ptr<M>>& list) {
    nlohmann::json dictionaries = nlohmann::json::array();
    for (const auto& model : list) dictionaries.push_back(model ? model->toDictionary() : nlohmann::json());
    return dictionaries.dump();
}

template <class T>
class Outcome : public std::enable_shared_from_this<Outcome<T>> {
public:
    static std::shared_ptr<Outcome> make() { return std::make_shared<Outcome>(); }

    int starts = 0;
    int successes = 0;
    int failures = 0;
    T value{};
    std::string text;
    int64_t code = 0;
    // Whether every block ran on the main thread.
    bool blocksOnMain = true;
    // Where the road ran the parse block (for the tests that wrap it).
    std::atomic<bool> parsed{false};
    std::atomic<bool> parsedOnMain{false};
    // The request under way, when the test keeps it.
    std::shared_ptr<HttpOperation> operation;

    bool ended() const { return successes + failures > 0; }

    StartBlock start() {
        return [self = this->shared_from_this()] {
            self->noteThread();
            ++self->starts;
        };
    }
    ResultBlock<T> success() {
        return [self = this->shared_from_this()](const T& delivered) {
            self->noteThread();
            ++self->successes;
            self->value = delivered;
        };
    }
    FailureBlock failure() {
        return [self = this->shared_from_this()](const std::string& failureText, int64_t failureCode) {
            self->noteThread();
            ++self->failures;
            self->text = failureText;
            self->code = failureCode;
        };
    }
    // The success block of a U that records the value's description.
    template <class U>
    ResultBlock<U> successDescribing() requires std::same_as<T, std::string> {
        return [self = this->shared_from_this()](const U& delivered) {
            self->noteThread();
            ++self->successes;
            self->value = describe(delivered);
        };
    }

private:
    void noteThread() { blocksOnMain = blocksOnMain && platform::RunLoop::isMainThread(); }
};

// Waits until the request ended (tests/support/Waiting.h).
template <class T>
bool waitFor(const Outcome<T>& outcome) {
    return WAIT_FOR(outcome.ended());
}

}  // namespace quv::test
