/*
 * Ties JSON keys to the members of the models and evens out replies before they are read.
 * ProblemModel::fromReply turns numbers into texts and drops list parts of the wrong kind, then
 * hands the result to the model's init, which relies on the field tables here. answerState later
 * reads the stored text back as a number. The FeedbackParams functions go the other way and set
 * only the fields their request needs.
 */
#include "settings/help/FeedbackModels.h"

#include <nlohmann/json.hpp>

#include "data/ModelFields.h"

namespace quv {

using nlohmann::json;

QUV_MODEL_FIELDS(ReplyModel) {
    m.allOptional();
    m.field("demo", &ReplyModel::demo);
    m.field("base_id", &ReplyModel::base_id);
}

QUV_MODEL_FIELDS(AutoReplyModel) {
    m.allOptional();
    m.field("isAnswer", &AutoReplyModel::isAnswer);
    m.field("province", &AutoReplyModel::province);
    m.field("time", &AutoReplyModel::time);
    m.field("content", &AutoReplyModel::content);
    m.field("base_id", &AutoReplyModel::base_id);
}

QUV_MODEL_FIELDS(ProblemModel) {
    m.allOptional();
    m.field("replayOwner", &ProblemModel::replayOwner);
    m.field("content", &ProblemModel::content);
    m.field("base_id", &ProblemModel::base_id);
    m.field("isAnswer", &ProblemModel::isAnswer);
    m.field("province", &ProblemModel::province);
    m.field("time", &ProblemModel::time);
    m.field("replyList", &ProblemModel::replyList);
    m.field("questionsList", &ProblemModel::questionsList);
}

// The one table here without allOptional: both members are plain integers with defaults, not
// optionals.
QUV_MODEL_FIELDS(FeedbackPage) {
    m.field("pageId", &FeedbackPage::pageId);
    m.field("pageSize", &FeedbackPage::pageSize);
}

QUV_MODEL_FIELDS(FeedbackParams) {
    m.allOptional();
    m.field("page", &FeedbackParams::page);
    m.field("content", &FeedbackParams::content);
    m.field("isAnswer", &FeedbackParams::isAnswer);
    m.field("id", &FeedbackParams::id);
}

namespace {

// Number texts of the scalar members the models keep as text, so that a
// number arriving where a text is expected still fills the field.
json feedbackTextScalars(const json& object, std::initializer_list<const char*> keys) {
    // Works on a copy, so the caller's reply stays as it arrived.
    json copy = object;
    for (const char* key : keys) {
        auto it = copy.find(key);
        if (it == copy.end()) continue;
        // Integers keep their digits: -1 becomes "-1". Unsigned values are read as such, since one
        // above the int64_t maximum would not survive the signed read. Fractions take their JSON
        // form, 1.5 giving "1.5"; strings, booleans and null stay unchanged.
        if (it->is_number_integer()) {
            *it = it->is_number_unsigned() ? std::to_string(it->get<uint64_t>()) : std::to_string(it->get<int64_t>());
        } else if (it->is_number_float()) {
            *it = json(it->get<double>()).dump();
        }
    }
    return copy;
}

}  // namespace

int64_t ProblemModel::answerState() const {
    if (!isAnswer) return 0;
    // The integer value of the text: optional white space, a sign and the
    // leading digits; 0 when it has none.
    const std::string& text = *isAnswer;
    // For " -1x" the space is skipped, the sign noted, the 1 read and the x ends the loop, giving
    // -1.
    size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\n')) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
    int64_t value = 0;
    // The bound keeps value from overflowing: a digit is added only below 10^12, so the result
    // stays below 10^13 however long the text is.
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9' && value < 1'000'000'000'000; ++i) {
        value = value * 10 + (text[i] - '0');
    }
    return negative ? -value : value;
}

std::shared_ptr<ProblemModel> ProblemModel::fromReply(const json& object) {
    // Anything but an object gives an empty model rather than null, and its answerState is 0.
    if (!object.is_object()) return std::make_shared<ProblemModel>();
    json normal = feedbackTextScalars(object, {"isAnswer", "time", "province", "content", "replayOwner"});
    for (const char* key : {"replyList", "questionsList"}) {
        auto list = normal.find(key);
        if (list == normal.end()) continue;
        // A list key holding null, a text or an object is removed, so the member stays an empty
        // vector. The iterator is invalid after the erase, hence the continue.
        if (!list->is_array()) {
            normal.erase(list);
            continue;
        }
        json kept = json::array();
        for (const auto& element : *list) {
            // Entries that are not objects are dropped: an array of one object, a null and a 3
            // keeps one entry.
            if (element.is_object()) kept.push_back(feedbackTextScalars(element, {"isAnswer", "time", "province"}));
        }
        *list = std::move(kept);
    }
    return JZBaseModle::init<ProblemModel>(normal);
}

std::shared_ptr<FeedbackParams> FeedbackParams::paged(int64_t pageId, int64_t pageSize) {
    auto params = std::make_shared<FeedbackParams>();
    params->page = std::make_shared<FeedbackPage>();
    params->page->pageId = pageId;
    params->page->pageSize = pageSize;
    return params;
}

// Builds on paged: answered(2, 20) carries page 2 of size 20 and the "1" that asks for answered
// questions.
std::shared_ptr<FeedbackParams> FeedbackParams::answered(int64_t pageId, int64_t pageSize) {
    auto params = paged(pageId, pageSize);
    params->isAnswer = std::string("1");
    return params;
}

// Leaves page unset, as text does, so neither request carries paging.
std::shared_ptr<FeedbackParams> FeedbackParams::question(const std::string& id) {
    auto params = std::make_shared<FeedbackParams>();
    params->id = id;
    return params;
}

std::shared_ptr<FeedbackParams> FeedbackParams::text(const std::string& content) {
    auto params = std::make_shared<FeedbackParams>();
    params->content = content;
    return params;
}

}  // namespace quv
