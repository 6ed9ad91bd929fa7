/*
 * Builds the where clauses of the message store from small chainable conditions. Each call adds
 * text and its bound values through raw(), so the "?" marks and the values stay in the same order;
 * statement() and select() then turn the two into SQL. Calls given nothing to filter by add
 * nothing or a wider condition.
 */
#include "messages/MessageSql.h"

#include "data/ModelDates.h"

namespace quv::messagesql {

std::string Conditions::column(const std::string& name) const {
    return (alias_.empty() ? std::string() : alias_ + ".") + quoteIdentifier(name);
}

Conditions& Conditions::where(const std::string& name, const std::string& op, SqlValue value) {
    // Only the value is bound; `op` is pasted into the SQL as it stands, so it has to be a fixed
    // operator from the code.
    return raw(column(name) + " " + op + " ?", {std::move(value)});
}

Conditions& Conditions::raw(const std::string& text, SqlArguments values) {
    if (!text_.empty()) text_ += " and ";
    // The brackets keep an "or" inside one condition from swallowing its neighbours. Send type 3,
    // sub type -1 and chat id "7" give ("sendType" = ?) and ("chatId" = ?) with the values 3 and
    // "7".
    text_ += "(" + text + ")";
    for (auto& value : values) values_.push_back(std::move(value));
    return *this;
}

Conditions& Conditions::subSendType(int64_t subSendType) {
    // 0 is a real sub type and is filtered for; only -1 means any.
    if (subSendType == -1) return *this;
    return where("subSendType", "=", subSendType);
}

Conditions& Conditions::chatIdOrAny(const std::optional<std::string>& chatId) {
    if (chatId && !chatId->empty()) return where("chatId", "=", *chatId);
    return raw(column("chatId") + " is not null and " + column("chatId") + " <> ''");
}

Conditions& Conditions::chatIdWhenGiven(const std::optional<std::string>& chatId) {
    if (chatId && !chatId->empty()) return where("chatId", "=", *chatId);
    return *this;
}

Conditions& Conditions::notFixed() {
    // In SQL, null <> 1 is not true, so without ifnull a row with no kind would drop out as if it
    // were fixed.
    return raw("ifnull(" + column("recentChatType") + ", 0) <> 1");
}

Conditions& Conditions::dateBound(const char* op, const std::optional<platform::Date>& date) {
    if (!date) return *this;
    // The comparison is between texts, so the date must have exactly the form the column stores.
    return where("dt", op, dateText(*date));
}

SqlStatement Conditions::statement() const {
    return SqlStatement(text_.empty() ? "1 = 1" : text_, values_);
}

SqlStatement Conditions::select(const std::string& what, const std::string& table, const std::string& tail) const {
    SqlStatement where = statement();
    // The tail follows the last condition directly, so it must begin with a space, and it must
    // hold no "?" since only the conditions' values are passed on.
    return SqlStatement("select " + what + " from " + quoteIdentifier(table) +
                            (alias_.empty() ? std::string() : " " + alias_) + " where " + where.sql + tail,
                        where.arguments);
}

std::string dateText(platform::Date date) {
    return ModelDates::textFromDate(date);
}

std::string limitClause(int64_t size) {
    // 20 gives " limit 20" with its leading space, ready to be a tail of select(); 0 and -1 give
    // an empty text, hence no limit.
    return size > 0 ? " limit " + std::to_string(size) : std::string();
}

}  // namespace quv::messagesql
