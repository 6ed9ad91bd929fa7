#pragma once
// The data class of help and feedback: one shared instance sends the five
// commands of the help module ("help") and hands each reply on as one value.
// It keeps nothing: every screen asks again.
//
// Every operation follows one order. While no user with a current role is
// signed in (BaseModuleData::instanceShouldRequest), the failure block hears
// "请先登录再操作此功能" with 100 on the calling thread and nothing else
// happens. Otherwise the start block runs on the calling thread, the
// parameters' fields go out with the common parameters (a common key wins a
// clash), and one of the success and failure blocks runs on the main
// thread: the road's text and code (4 after the road's own session-expiry
// handling). The parse steps always succeed; in "QuvTarsel" the road passes
// every help reply that is not a session expiry to them, whatever its state,
// so an error reply reads as an empty list, "0" or an empty model. Nothing
// here throws; the caller's parameters are not changed.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "data/BaseModuleData.h"

namespace quv {

class FeedbackParams;
class ProblemModel;

class FeedbackModuleData : public BaseModuleData {
public:
    static constexpr int64_t kProblemListCmd = 11001;
    static constexpr int64_t kMyProblemCmd = 11002;
    static constexpr int64_t kProblemDetailCmd = 11003;
    static constexpr int64_t kNewProblemCmd = 11004;
    static constexpr int64_t kHelpCmd = 11006;

    // The text that stands for the answer of a question still waiting.
    static constexpr const char* kWaitingReply = "已经收到您的反馈，我们将尽快回复！";
    // The owner shown before every reply to the user's own questions.
    static constexpr const char* kReplyOwner = "TarselCorvale客服：";

    static std::shared_ptr<FeedbackModuleData> shareInstance();

    using Params = std::shared_ptr<const FeedbackParams>;
    using Problems = ListBlock<ProblemModel>;
    // "1" when the server took it, otherwise "0".
    using Sent = ResultBlock<std::string>;

    // Common questions of "list" in reply order ("page", and "content" for a search).
    void requestProblemListDataWithParameters(const Params& params, StartBlock start, Problems success,
                                              FailureBlock failureAndLocal);
    // The user's own questions: a waiting one answered by kWaitingReply, every
    // owner kReplyOwner ("page", and "isAnswer" "1" for the answered ones).
    void requestMyProblemWithParameters(const Params& params, StartBlock start, Problems success,
                                        FailureBlock failureAndLocal);
    // One question ("id"): a list of one model from "bean".
    void requestProblemDetailWithParameters(const Params& params, StartBlock start, Problems success,
                                            FailureBlock failureAndLocal);
    // A new question ("content").
    void requestProblemWithParameters(const Params& params, StartBlock start, Sent success,
                                      FailureBlock failureAndLocal);
    // A person to answer an automatically answered question ("id").
    void requestHelpWithParameters(const Params& params, StartBlock start, Sent success, FailureBlock failureAndLocal);
};

}  // namespace quv
