#pragma once
// A row of the questionnaire list (kind 1: title, "发布时间：", the state's
// badge with its words and, for a new one, the arrow) or of the reward list (kind 2: the
// state text as the server words it). The looks follow the state tables
// below; "今天HH:mm" for a date of today, "yyyy-MM-dd" otherwise.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/Date.h"
#include "platform/ui/TableViewCell.h"

namespace platform::ui {
class Button;
class Label;
}  // namespace platform::ui

namespace quv {

class QuestionnaireModel;
class QuestionnaireRewardModel;
class QuestionnairesDelegate;

class QuestionnairesCell : public platform::ui::TableViewCell {
public:
    static constexpr const char* kReuseIdentifier = "QuestionnairesCell";
    static constexpr double kRowHeight = 60;
    static constexpr int64_t kQuestionnaire = 1;
    static constexpr int64_t kReward = 2;

    // A questionnaire state's look (1 new, 2 answered, 3 expired, any other).
    struct StateLook {
        double background = 1;             // white level
        std::optional<bool> greyTitle;     // nullopt: not set
        std::optional<std::string> badge;  // the badge image
        std::string badgeTitle;            // the words on it
        bool arrow = false;
        bool opens = false;
    };
    static StateLook lookOfState(uint32_t status);
    // A reward's title and state are light grey for "已发放" and "未中奖".
    static bool greyReward(const std::string& status);
    // "发布时间：" with "今天HH:mm" for today, else "yyyy-MM-dd".
    static std::string publishLine(const std::optional<platform::Date>& date);

    explicit QuestionnairesCell(int64_t type);

    int64_t questionType() const { return questionType_; }
    std::weak_ptr<QuestionnairesDelegate> delegate;
    void updateQuestionairesData(const std::shared_ptr<QuestionnaireModel>& questionnaire);
    void updateRewardData(const std::shared_ptr<QuestionnaireRewardModel>& reward);
    void pushButtonClick();

    std::shared_ptr<QuestionnaireModel> questionModel() const { return questionModel_; }
    std::shared_ptr<platform::ui::Label> questionTitleLabel() const { return questionTitleLabel_; }
    std::shared_ptr<platform::ui::Label> publishDate() const { return publishDate_; }
    std::shared_ptr<platform::ui::Button> stateButton() const { return stateButton_; }
    std::shared_ptr<platform::ui::Button> pushButton() const { return pushButton_; }
    std::shared_ptr<platform::ui::Label> stateLabel() const { return stateLabel_; }
    // The badge image shown now ("" for none).
    const std::string& badgeName() const { return badgeName_; }

private:
    void createQuestionView();

    int64_t questionType_;
    std::shared_ptr<QuestionnaireModel> questionModel_;
    std::shared_ptr<QuestionnaireRewardModel> rewardModel_;
    std::shared_ptr<platform::ui::Label> questionTitleLabel_;
    std::shared_ptr<platform::ui::Label> publishDate_;
    std::shared_ptr<platform::ui::Button> stateButton_;
    std::shared_ptr<platform::ui::Button> pushButton_;
    std::shared_ptr<platform::ui::Label> stateLabel_;
    std::string badgeName_;
};

}  // namespace quv
