/*
 * Sends the help module's commands and turns each JSON reply into a typed value. A request method
 * builds its command with feedbackCommand, then hands it to request::send with a parse step that
 * matches its cmd. Parse steps that read questions yield a ProblemList; the two commands that
 * submit something share feedbackSentFlag, which yields a text. The parse steps are free functions
 * that touch no member state, so what they produce depends on the reply alone.
 */
#include "settings/help/FeedbackModuleData.h"

#include <nlohmann/json.hpp>

#include "core-session/RoleFence.h"
#include "data/DataConfig.h"
#include "data/ModuleRequest.h"
#include "platform/foundation/JsonScalars.h"
#include "platform/foundation/SharedInstances.h"
#include "settings/help/FeedbackModels.h"

namespace quv {

using nlohmann::json;

namespace {

using ProblemList = std::vector<std::shared_ptr<ProblemModel>>;

// The sign-in condition is read while the command is being built, so it reflects the moment of the
// call and not a later one. The request methods differ in cmd alone here.
ModuleCommand feedbackCommand(const FeedbackModuleData& data, int64_t cmd, const FeedbackModuleData::Params& params) {
    // The caller's fields go first, so a common key replaces one of the same name.
    return {.module = DataConfig::GET_FEEDBACK_MODULE(),
            .cmd = cmd,
            .allowed = data.instanceShouldRequest(),
            .before = request::fieldsOf(params.get())};
}

// A missing "list" and one that is not an array both give an empty list, so callers cannot tell
// them from a reply without questions. Elements are not filtered: an array of three gives three
// entries.
ProblemList feedbackProblemsOf(const json& reply) {
    ProblemList list;
    auto items = reply.find("list");
    if (items == reply.end() || !items->is_array()) return list;
    for (const auto& element : *items) list.push_back(ProblemModel::fromReply(element));
    return list;
}

std::optional<ProblemList> feedbackCommonProblems(const json& reply) {
    return feedbackProblemsOf(reply);
}

std::optional<ProblemList> feedbackOwnProblems(const json& reply) {
    ProblemList list = feedbackProblemsOf(reply);
    for (const auto& problem : list) {
        // The placeholder replaces whatever replies came with a waiting question, so such a
        // question ends with exactly one reply. The const reference fixes the pointer and not the
        // model, so the change reaches the returned list.
        if (problem->answerState() == ProblemModel::kWaiting) {
            auto waiting = std::make_shared<ReplyModel>();
            waiting->demo = FeedbackModuleData::kWaitingReply;
            problem->replyList = {waiting};
        }
        // Outside the condition on purpose of the result: waiting and answered questions both get
        // this owner.
        problem->replayOwner = FeedbackModuleData::kReplyOwner;
    }
    return list;
}

// A missing "bean" is handed on as JSON null, so the list has one entry in either case and the
// detail table gets one row.
std::optional<ProblemList> feedbackOneProblem(const json& reply) {
    auto bean = reply.find("bean");
    return ProblemList{ProblemModel::fromReply(bean == reply.end() ? json() : *bean)};
}

// "1" only for a "bean" whose integer value is exactly 1 (a number or a number text).
std::optional<std::string> feedbackSentFlag(const json& reply) {
    auto bean = reply.find("bean");
    if (bean == reply.end()) return "0";
    bool one = false;
    // A text is judged by ProblemModel's own answerState through a throwaway model, so texts are
    // read here by the same rule as isAnswer. Other values go through int64Of: the number 1 gives
    // "1", the number 2 gives "0", and a value it cannot read leaves the "0".
    if (const auto* text = bean->get_ptr<const std::string*>()) {
        auto probe = std::make_shared<ProblemModel>();
        probe->isAnswer = *text;
        one = probe->answerState() == 1;
    } else if (auto whole = platform::json_scalars::int64Of(*bean)) {
        one = *whole == 1;
    }
    return std::string(one ? "1" : "0");
}

}  // namespace

std::shared_ptr<FeedbackModuleData> FeedbackModuleData::shareInstance() {
    static platform::SharedSlot<FeedbackModuleData> slot;
    return slot.get();
}

void FeedbackModuleData::requestProblemListDataWithParameters(const Params& params, StartBlock start, Problems success,
                                                              FailureBlock failureAndLocal) {
    // RoleFence::current() is an argument, so it is evaluated before send runs: the parse step is
    // tied to the role at the time of asking, not at the time of the reply.
    request::send<ProblemList>(feedbackCommand(*this, kProblemListCmd, params), start,
                               request::fenced(RoleFence::current(), feedbackCommonProblems), std::move(success),
                               std::move(failureAndLocal));
}

void FeedbackModuleData::requestMyProblemWithParameters(const Params& params, StartBlock start, Problems success,
                                                        FailureBlock failureAndLocal) {
    request::send<ProblemList>(feedbackCommand(*this, kMyProblemCmd, params), start,
                               request::fenced(RoleFence::current(), feedbackOwnProblems), std::move(success),
                               std::move(failureAndLocal));
}

void FeedbackModuleData::requestProblemDetailWithParameters(const Params& params, StartBlock start, Problems success,
                                                            FailureBlock failureAndLocal) {
    request::send<ProblemList>(feedbackCommand(*this, kProblemDetailCmd, params), start,
                               request::fenced(RoleFence::current(), feedbackOneProblem), std::move(success),
                               std::move(failureAndLocal));
}

void FeedbackModuleData::requestProblemWithParameters(const Params& params, StartBlock start, Sent success,
                                                      FailureBlock failureAndLocal) {
    // The type given to send has to agree with both the parse step and the success block, which is
    // why this and the help request use std::string where the others use ProblemList.
    request::send<std::string>(feedbackCommand(*this, kNewProblemCmd, params), start,
                               request::fenced(RoleFence::current(), feedbackSentFlag), std::move(success),
                               std::move(failureAndLocal));
}

void FeedbackModuleData::requestHelpWithParameters(const Params& params, StartBlock start, Sent success,
                                                   FailureBlock failureAndLocal) {
    request::send<std::string>(feedbackCommand(*this, kHelpCmd, params), start,
                               request::fenced(RoleFence::current(), feedbackSentFlag), std::move(success),
                               std::move(failureAndLocal));
}

}  // namespace quv
