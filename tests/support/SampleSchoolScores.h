#pragma once
// The exam scores of the sample school (the "scores" section of
// resources/SampleSchool.json): the commands of the module "exam",
// answered for the child of the parent role that sent them.
//
// The section holds "categories" ({"id", "type", "name"}; type 2 holds
// totals), "published" (by student id: the single-subject scores {"id",
// "subjectId", "categoryId", "score", "average", "daysAgo"}) and "exams"
// (of the categories of totals: {"id", "categoryId", "name", "daysAgo",
// "results": by student id, the score of each subject by name}). The
// subjects are the school's own. A child's list holds its single scores
// and, under each exam's id, its total (the sum of its results), newest
// first, narrowed by "categoryIds" and "subjectIds" (a total has no
// subject) and paged by "dt" (older than it, for pull type 2) and "size".
// A subject's curve holds the child's scores of that subject, oldest
// first; a category's curve its exams with the child's results.
//
// Every command needs the caller's own session; any other request gets the
// expired-session reply. Thread-safe (the section never changes).
#include <nlohmann/json_fwd.hpp>

namespace quv::test {

class TestBackend;
struct SampleRoster;

// Registers the score commands on the back end (whose reply transform is set).
void serveSampleScores(TestBackend& backend, const nlohmann::json& section, const nlohmann::json& subjects,
                       const SampleRoster& roster);

}  // namespace quv::test
