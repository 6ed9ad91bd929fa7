/*
 * Ties the members of the score models to the JSON keys of the exam commands, one block per class.
 * A block names its class's own keys; `PullScoreParams` is written out as a query, while the other
 * classes are read from replies.
 */
#include "attendance/ScoreModels.h"

#include "data/ModelFields.h"

namespace quv {

QUV_MODEL_FIELDS(PullScoreParams) {
    m.field("categoryIds", &PullScoreParams::categoryIds);
    m.field("subjectIds", &PullScoreParams::subjectIds);
    m.field("type", &PullScoreParams::type);
}

QUV_MODEL_FIELDS(ScoreModel) {
    m.allOptional();
    // ScorePages tells scores apart by this number. Without the "id" key it would stay 0 in each
    // row, and an older page could then add at most one row.
    m.field("scoreId", &ScoreModel::scoreId).json("id");
    m.field("subjectId", &ScoreModel::subjectId);
    m.field("subject", &ScoreModel::subject);
    m.field("categoryId", &ScoreModel::categoryId);
    m.field("category", &ScoreModel::category);
    m.field("type", &ScoreModel::type);
    m.field("score", &ScoreModel::score);
    m.field("average", &ScoreModel::average);
    m.field("dt", &ScoreModel::dt);
}

QUV_MODEL_FIELDS(ScoreCategoryModel) {
    m.allOptional();
    m.field("categoryId", &ScoreCategoryModel::categoryId).json("id");
    m.field("type", &ScoreCategoryModel::type);
    m.field("name", &ScoreCategoryModel::name);
}

QUV_MODEL_FIELDS(Subject4ScoreModel) {
    m.allOptional();
    m.field("subjectId", &Subject4ScoreModel::subjectId).json("id");
    m.field("name", &Subject4ScoreModel::name);
}

// Optional is set on these two fields alone, so a reply that lacks both lists still reads, with
// both left empty.
QUV_MODEL_FIELDS(ScoreFiterModel) {
    m.field("categories", &ScoreFiterModel::categories).optional();
    m.field("subjects", &ScoreFiterModel::subjects).optional();
}

QUV_MODEL_FIELDS(SubjectNScoreModel) {
    m.allOptional();
    m.field("subject", &SubjectNScoreModel::subject);
    m.field("score", &SubjectNScoreModel::score);
}

QUV_MODEL_FIELDS(MultiScoreModel) {
    m.allOptional();
    m.field("scoreId", &MultiScoreModel::scoreId).json("id");
    m.field("name", &MultiScoreModel::name);
    m.field("average", &MultiScoreModel::average);
    m.field("total", &MultiScoreModel::total);
    m.field("items", &MultiScoreModel::items);
}

}  // namespace quv
