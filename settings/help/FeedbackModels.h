#pragma once
// The models of help and feedback, filled leniently from the help module's
// replies: a question (a common one or one of the user's own), its replies
// and the suggested questions of an automatic answer; and the parameters the
// help screens send.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/BaseModel.h"
#include "helpers/SSObjectBase.h"

namespace quv {

// One reply to a question.
class ReplyModel : public JZBaseModle {
public:
    std::optional<std::string> demo;
    std::optional<std::string> base_id;
    QUV_JZ_MODEL(ReplyModel, JZBaseModle)
};

// One suggested common question of an automatic answer.
class AutoReplyModel : public JZBaseModle {
public:
    std::optional<std::string> isAnswer;
    std::optional<std::string> province;
    std::optional<std::string> time;
    std::optional<std::string> content;
    std::optional<std::string> base_id;
    QUV_JZ_MODEL(AutoReplyModel, JZBaseModle)
};

// One question. `isAnswer` holds the server's number or text as text;
// `answerState()` reads it.
class ProblemModel : public JZBaseModle {
public:
    // The integer values of `isAnswer`.
    static constexpr int64_t kAnsweredAutomatically = -1;
    static constexpr int64_t kWaiting = 0;

    std::optional<std::string> replayOwner;
    std::optional<std::string> content;
    std::optional<std::string> base_id;
    std::optional<std::string> isAnswer;
    std::optional<std::string> province;
    // Milliseconds since 1970 as a number text.
    std::optional<std::string> time;
    std::vector<std::shared_ptr<ReplyModel>> replyList;
    std::vector<std::shared_ptr<AutoReplyModel>> questionsList;

    // The integer value of `isAnswer` (0 when it is missing or not a number):
    // -1 answered automatically, 0 waiting, anything else answered.
    int64_t answerState() const;

    // A model filled from a reply object whose "isAnswer" may be a number.
    static std::shared_ptr<ProblemModel> fromReply(const nlohmann::json& object);

    QUV_JZ_MODEL(ProblemModel, JZBaseModle)
};

// A page of a list: 1-based number and size.
class FeedbackPage : public Model {
public:
    int64_t pageId = 1;
    int64_t pageSize = 20;
    QUV_MODEL(FeedbackPage, Model)
};

// What the help screens send besides the common parameters; absent fields
// are not sent.
class FeedbackParams : public Model {
public:
    std::shared_ptr<FeedbackPage> page;
    std::optional<std::string> content;
    // "1": only answered questions.
    std::optional<std::string> isAnswer;
    // A question's id (`base_id`).
    std::optional<std::string> id;

    static std::shared_ptr<FeedbackParams> paged(int64_t pageId, int64_t pageSize);
    // A page of the answered questions only.
    static std::shared_ptr<FeedbackParams> answered(int64_t pageId, int64_t pageSize);
    static std::shared_ptr<FeedbackParams> question(const std::string& id);
    static std::shared_ptr<FeedbackParams> text(const std::string& content);

    QUV_MODEL(FeedbackParams, Model)
};

}  // namespace quv
