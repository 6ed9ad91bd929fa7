#pragma once
// Typed requests of the data classes (include in .cpp files only). A request
// is its command, its module, the fields its parameters model writes before
// or after the common parameters, and a parser that turns the reply into the
// one value its success block receives:
//
//   void HomeworkModuleData::requestList(const std::shared_ptr<const ListParams>& params, StartBlock start,
//                                        ListBlock<HomeworkModel> success, FailureBlock failure) {
//       request::send({.module = DataConfig::GET_HOMEWORK_MODULE(), .cmd = kListCmd,
//                      .allowed = instanceShouldRequest(), .after = request::fieldsOf(params.get())},
//                     start, request::listOf<HomeworkModel>(), std::move(success), std::move(failure));
//   }
//
// The parser runs on the road's background queue (side effects on the
// session belong in a `fenced` parser); a reply it does not understand
// (nullopt, or an exception) ends in the failure block with "数据加载失败"
// and 5, or with a text of its own when it throws request::Refusal. The
// road's untyped results are packed and unpacked here and nowhere else: the
// parser's value type and the success block's are one type, checked by the
// compiler.
//
// A request has three outcomes: its success block, its failure block, or
// neither, when the road lets go of the command without an answer (a
// dropped connection, a cancelled request). On that third outcome the
// `ended` block runs on the main queue, once, and every spinner the start
// block put on the screen is taken off again (RoadPrompts.h, spinnerWatch),
// so no spinner outlives its command.
#include <nlohmann/json.hpp>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "core-session/RoleFence.h"
#include "data/BaseModuleData.h"
#include "data/Model.h"
#include "data/NetworkHelper.h"

namespace quv {

// Turns a reply into the success block's value; nullopt when the reply is
// not understood.
template <class T>
using ReplyParser = std::function<std::optional<T>(const nlohmann::json& reply)>;

// Where a command goes and what it carries besides the common parameters.
struct ModuleCommand {
    std::string module;
    int64_t cmd = 0;
    // The gate's answer: false refuses with "请先登录再操作此功能" and 100
    // before the start block (BaseModuleData::sendCommand).
    bool allowed = true;
    // Written before and after "cmd" and the common parameters; a later key
    // replaces an earlier one.
    nlohmann::json before = nlohmann::json::object();
    nlohmann::json after = nlohmann::json::object();
};

namespace request {

// Thrown by a parser that does not understand a reply and names why: the
// failure block hears the text with 5.
struct Refusal {
    std::string text;
};

// The dictionary form of a parameters model (an empty object without one).
inline nlohmann::json fieldsOf(const Model* params) {
    return params ? params->toDictionary() : nlohmann::json::object();
}

// ---- Parsers ----------------------------------------------------------------------

// The whole reply as a T.
template <class T>
ReplyParser<std::shared_ptr<T>> envelope() {
    return [](const nlohmann::json& reply) -> std::optional<std::shared_ptr<T>> {
        auto model = modelFromDictionary<T>(reply);
        if (!model) return std::nullopt;
        return model;
    };
}

// The items of "items" that parse as T (an empty list without "items").
template <class T>
std::vector<std::shared_ptr<T>> itemsOf(const nlohmann::json& reply) {
    std::vector<std::shared_ptr<T>> list;
    auto items = reply.find("items");
    if (items == reply.end() || !items->is_array()) return list;
    for (const auto& element : *items) {
        if (auto model = modelFromDictionary<T>(element)) list.push_back(std::move(model));
    }
    return list;
}

template <class T>
ReplyParser<std::vector<std::shared_ptr<T>>> listOf() {
    return
        [](const nlohmann::json& reply) -> std::optional<std::vector<std::shared_ptr<T>>> { return itemsOf<T>(reply); };
}

// The value under the key; a reply without it (or with null) is not understood.
inline ReplyParser<nlohmann::json> keyPresence(std::string key) {
    return [key = std::move(key)](const nlohmann::json& reply) -> std::optional<nlohmann::json> {
        auto found = reply.find(key);
        if (found == reply.end() || found->is_null()) return std::nullopt;
        return *found;
    };
}

// The value under the key as `read` types it (a text, a number, a list of
// models); a reply without it (or with null) is not understood.
template <class Read, class T = std::invoke_result_t<Read, const nlohmann::json&>>
ReplyParser<T> keyValue(std::string key, Read read) {
    return [key = std::move(key), read = std::move(read)](const nlohmann::json& reply) -> std::optional<T> {
        auto found = reply.find(key);
        if (found == reply.end() || found->is_null()) return std::nullopt;
        return std::optional<T>(std::in_place, read(*found));
    };
}

// Runs the parser (and its side effects) fenced to the role that sent the
// request; a reply that arrives after a change of role is dropped as not
// understood. `parse` is a ReplyParser or a callable of the same shape.
template <class Parse>
auto fenced(RoleFence fence, Parse parse) {
    using Value = std::invoke_result_t<Parse&, const nlohmann::json&>;
    return [fence, parse = std::move(parse)](const nlohmann::json& reply) {
        Value value;
        fence.run([&] { value = parse(reply); });
        return value;
    };
}

// ---- The road's untyped results ----------------------------------------------------

// The parse block of the road for a typed parser.
template <class T>
HandleBlock handleOf(ReplyParser<T> parse) {
    if (!parse) return nullptr;
    return [parse = std::move(parse)](const nlohmann::json& reply) -> HandleResult {
        std::optional<T> value;
        try {
            value = parse(reply);
        } catch (const Refusal& refusal) {
            return HandleResult{std::any(false), std::any(refusal.text)};
        }
        if (!value) return HandleResult{std::any(false)};
        return handled(std::move(*value));
    };
}

// The success block of the road for a typed one; nothing without one.
template <class T>
SuccessBlock deliver(ResultBlock<T> success) {
    if (!success) return nullptr;
    return [success = std::move(success)](const std::vector<std::any>& results) {
        const T* value = results.empty() ? nullptr : std::any_cast<T>(&results.front());
        success(value ? *value : T{});
    };
}

// ---- The third outcome ---------------------------------------------------------------

// One command's watch for an end without an answer, shared by its success
// and failure blocks (answering()): when the last of them goes and neither
// ran, the ended block and the ender of the start block's spinners run on
// the main queue. Thread-safe; the start block runs on the calling thread.
class Unanswered {
public:
    explicit Unanswered(EndedBlock ended) : ended_(std::move(ended)) {}
    ~Unanswered();
    Unanswered(const Unanswered&) = delete;
    Unanswered& operator=(const Unanswered&) = delete;

    // The start block, noting the spinners it shows (nothing without one).
    static StartBlock starting(const std::shared_ptr<Unanswered>& self, StartBlock start);
    template <class T>
    static ResultBlock<T> answering(std::shared_ptr<Unanswered> self, ResultBlock<T> success) {
        if (!success) return nullptr;
        return [self = std::move(self), success = std::move(success)](const T& value) {
            self->answered_ = true;
            success(value);
        };
    }
    // Never nullptr, so that every answer is noted.
    static FailureBlock answering(std::shared_ptr<Unanswered> self, FailureBlock failure);

private:
    std::atomic<bool> answered_{false};
    EndedBlock ended_;
    std::function<void()> spinners_;
};

// ---- Sending -------------------------------------------------------------------------

// Sends the command on the request road (BaseModuleData::sendCommand).
template <class T>
std::shared_ptr<HttpOperation> send(const ModuleCommand& command, const StartBlock& start,
                                    std::type_identity_t<ReplyParser<T>> parse, ResultBlock<T> success,
                                    FailureBlock failure, EndedBlock ended = nullptr) {
    if (!start && !ended) {
        return BaseModuleData::sendCommand(command.allowed, start, command.module, command.cmd, command.before,
                                           command.after, handleOf<T>(std::move(parse)), deliver<T>(std::move(success)),
                                           std::move(failure));
    }
    auto watch = std::make_shared<Unanswered>(std::move(ended));
    return BaseModuleData::sendCommand(command.allowed, Unanswered::starting(watch, start), command.module, command.cmd,
                                       command.before, command.after, handleOf<T>(std::move(parse)),
                                       deliver<T>(Unanswered::answering<T>(watch, std::move(success))),
                                       Unanswered::answering(watch, std::move(failure)));
}

// Sends a dictionary filled already (with "cmd" and the common parameters)
// on the request road, without gate or start block.
template <class T>
std::shared_ptr<HttpOperation> sendParams(const std::string& module, const nlohmann::json& params,
                                          std::type_identity_t<ReplyParser<T>> parse, ResultBlock<T> success,
                                          FailureBlock failure, EndedBlock ended = nullptr) {
    if (!ended) {
        return NetworkHelper::requestForModule(module, params, handleOf<T>(std::move(parse)),
                                               deliver<T>(std::move(success)), std::move(failure));
    }
    auto watch = std::make_shared<Unanswered>(std::move(ended));
    return NetworkHelper::requestForModule(module, params, handleOf<T>(std::move(parse)),
                                           deliver<T>(Unanswered::answering<T>(watch, std::move(success))),
                                           Unanswered::answering(watch, std::move(failure)));
}

// Downloads on the road's stream queue (NetworkHelper::requestForStream);
// nullptr when refused for want of network.
template <class T>
std::shared_ptr<StreamOperation> stream(const std::string& module, const nlohmann::json& params,
                                        std::type_identity_t<ReplyParser<T>> parse, ResultBlock<T> success,
                                        FailureBlock failure) {
    return NetworkHelper::requestForStream(module, params, handleOf<T>(std::move(parse)),
                                           deliver<T>(std::move(success)), std::move(failure));
}

}  // namespace request
}  // namespace quv
