#pragma once
// What a questionnaire row asks of its screen: its arrow was touched.
#include <memory>

namespace quv {

class QuestionnaireModel;

class QuestionnairesDelegate {
public:
    virtual ~QuestionnairesDelegate() = default;
    virtual void didReadedQuestionnairesWithData(const std::shared_ptr<QuestionnaireModel>& questionnaire) = 0;
};

}  // namespace quv
