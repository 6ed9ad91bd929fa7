#pragma once
// The conditions of the message store's own SQL, built with bound values:
// the send type, the sub send type (-1: any), the chat id (none or empty:
// any non-empty one) and dates in the stored text form.
#include <cstdint>
#include <optional>
#include <string>

#include "data/SqlDatabase.h"
#include "platform/foundation/Date.h"

namespace quv::messagesql {

// " and "-joined conditions with their values, column names optionally
// qualified by a table alias ("a" gives a."chatId").
class Conditions {
public:
    explicit Conditions(std::string alias = {}) : alias_(std::move(alias)) {}

    // column op ?, with the value bound.
    Conditions& where(const std::string& column, const std::string& op, SqlValue value);
    // Any condition text; its "?" take the values in order.
    Conditions& raw(const std::string& text, SqlArguments values = {});
    Conditions& sendType(uint64_t sendType) { return where("sendType", "=", sendType); }
    // Nothing for -1.
    Conditions& subSendType(int64_t subSendType);
    // The chat id when one is given, else any non-empty chat id.
    Conditions& chatIdOrAny(const std::optional<std::string>& chatId);
    // The chat id when one is given, else nothing.
    Conditions& chatIdWhenGiven(const std::optional<std::string>& chatId);
    // Not a fixed conversation row.
    Conditions& notFixed();
    // "dt" before / after the date; nothing for none.
    Conditions& earlierThan(const std::optional<platform::Date>& date) { return dateBound("<", date); }
    Conditions& laterThan(const std::optional<platform::Date>& date) { return dateBound(">", date); }

    std::string column(const std::string& name) const;
    bool empty() const { return text_.empty(); }
    // The conditions as a statement ("1 = 1" when there are none).
    SqlStatement statement() const;
    // "select <what> from <table> where <conditions><tail>".
    SqlStatement select(const std::string& what, const std::string& table, const std::string& tail = {}) const;

private:
    Conditions& dateBound(const char* op, const std::optional<platform::Date>& date);

    std::string alias_;
    std::string text_;
    SqlArguments values_;
};

// A date as "dt" stores it.
std::string dateText(platform::Date date);
// A limit clause for a size (none for 0 or less).
std::string limitClause(int64_t size);

}  // namespace quv::messagesql
