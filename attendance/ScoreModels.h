#pragma once
// The models of exam scores: the list's paging query and the reply models
// of the score commands (ScoreModuleData). Every field of the reply models
// is optional, so a missing key leaves it empty or zero; "id" reads into
// and writes back from the field named for it (`scoreId`, `categoryId`,
// `subjectId`). Dates read as the data core's date text or as milliseconds
// since 1970.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/BaseModel.h"
#include "data/PagingParams.h"
#include "data/RootModel.h"
#include "platform/foundation/Date.h"

namespace quv {

// The query of a page of scores: the chosen category and subject ids, each
// joined by "," (the empty text for all), and the paging of PullParams.
class PullScoreParams : public PullParams {
public:
    std::string categoryIds;
    std::string subjectIds;
    uint64_t type = 0;
    QUV_MODEL(PullScoreParams, PullParams)
};

// One published score: of one subject (type 1) or a total over several (2).
class ScoreModel : public BaseModel {
public:
    static constexpr uint64_t kSingleSubject = 1;
    static constexpr uint64_t kTotal = 2;

    int64_t scoreId = 0;  // "id"
    int64_t subjectId = 0;
    std::optional<std::string> subject;
    int64_t categoryId = 0;
    std::optional<std::string> category;
    uint64_t type = 0;
    double score = 0;
    double average = 0;
    std::optional<platform::Date> dt;
    QUV_MODEL(ScoreModel, BaseModel)
};

// An exam category of the filter; type 2 holds totals.
class ScoreCategoryModel : public BaseModel {
public:
    static constexpr uint64_t kTotals = 2;

    int64_t categoryId = 0;  // "id"
    uint64_t type = 0;
    std::optional<std::string> name;
    QUV_MODEL(ScoreCategoryModel, BaseModel)
};

// A subject of the filter.
class Subject4ScoreModel : public BaseModel {
public:
    int64_t subjectId = 0;  // "id"
    std::optional<std::string> name;
    QUV_MODEL(Subject4ScoreModel, BaseModel)
};

// The filter's choices: the whole reply with its envelope (whose fields stay required).
class ScoreFiterModel : public RootModel {
public:
    std::vector<std::shared_ptr<ScoreCategoryModel>> categories;
    std::vector<std::shared_ptr<Subject4ScoreModel>> subjects;
    QUV_MODEL(ScoreFiterModel, RootModel)
};

// One subject's result inside an exam.
class SubjectNScoreModel : public BaseModel {
public:
    std::optional<std::string> subject;
    double score = 0;
    QUV_MODEL(SubjectNScoreModel, BaseModel)
};

// One exam of a category with the student's total and subjects.
class MultiScoreModel : public BaseModel {
public:
    int64_t scoreId = 0;  // "id"
    std::optional<std::string> name;
    double average = 0;
    double total = 0;
    std::vector<std::shared_ptr<SubjectNScoreModel>> items;
    QUV_MODEL(MultiScoreModel, BaseModel)
};

}  // namespace quv
