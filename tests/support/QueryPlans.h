#pragma once
// The statements the open role database runs and the plans the database
// makes for them, for tests that check that a path finds its rows through an
// index instead of a pass over a whole table.
#include <functional>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "data/DBHelper.h"

namespace quv::test {

// Every statement the open connection runs while `operations` run, once
// for each time it runs, in order.
inline std::vector<std::string> statementRunsBy(const std::function<void()>& operations) {
    auto caught = std::make_shared<std::pair<std::mutex, std::vector<std::string>>>();
    auto queue = DBHelper::sharedDBHelper()->imp()->dbQueue();
    queue->inDatabase([&](sql::Database* db) {
        db->setStatementObserver([caught](const std::string& sql) {
            std::lock_guard<std::mutex> lock(caught->first);
            caught->second.push_back(sql);
        });
    });
    operations();
    queue->inDatabase([](sql::Database* db) { db->setStatementObserver(nullptr); });
    std::lock_guard<std::mutex> lock(caught->first);
    return caught->second;
}

// Every statement the open connection runs while `operations` run.
inline std::set<std::string> statementsRunBy(const std::function<void()>& operations) {
    auto caught = std::make_shared<std::pair<std::mutex, std::set<std::string>>>();
    auto queue = DBHelper::sharedDBHelper()->imp()->dbQueue();
    queue->inDatabase([&](sql::Database* db) {
        db->setStatementObserver([caught](const std::string& sql) {
            std::lock_guard<std::mutex> lock(caught->first);
            caught->second.insert(sql);
        });
    });
    operations();
    queue->inDatabase([](sql::Database* db) { db->setStatementObserver(nullptr); });
    std::lock_guard<std::mutex> lock(caught->first);
    return caught->second;
}

// The steps of a statement's plan ("SCAN TABLE message", "SEARCH TABLE
// image USING INDEX ...").
inline std::vector<std::string> planOf(const std::string& sql) {
    SqlStatement explain("EXPLAIN QUERY PLAN " + sql);
    for (char c : sql) {
        if (c == '?') explain.arguments.emplace_back(nullptr);
    }
    return DBHelper::sharedDBHelper()->imp()->fetchDataWithSql(explain, [](sql::ResultSet* rs) {
        std::vector<std::string> steps;
        while (rs && rs->next()) steps.push_back(rs->stringForColumn("detail").value_or(""));
        return steps;
    });
}

// Whether a plan step passes over a whole table ("SCAN TABLE message",
// "SCAN message USING INDEX ..." of newer libraries alike).
inline bool planScansTable(const std::string& step, const std::string& table) {
    for (const std::string& scan : {"SCAN TABLE " + table, "SCAN " + table}) {
        if (step.rfind(scan, 0) == 0 && (step.size() == scan.size() || step[scan.size()] == ' ')) return true;
    }
    return false;
}

inline bool planNamesIndex(const std::vector<std::string>& plan, const std::string& index) {
    for (const auto& step : plan) {
        const bool last =
            step.size() >= index.size() && step.compare(step.size() - index.size(), index.size(), index) == 0;
        if (step.find("INDEX " + index + " ") != std::string::npos || last) return true;
    }
    return false;
}

}  // namespace quv::test
