#pragma once
// "教师问卷": the first ten questionnaires with their state, asked again on
// every appearance. A new one opens "问卷执行" in the in-app browser with
// the user's identity (joined only through UserInfoQuery::appendToURL, so
// it reaches the deployment's own hosts only); the arrow opens its address
// as it is. "奖励记录" opens the rewards. A failed request with none shown
// shows its failure with "再试一次" in the list, which asks again. Leaving
// the screen asks once more whether a new questionnaire waits and announces
// the answer.
#include <memory>
#include <vector>

#include "logic-bases/BaseLogicViewController.h"
#include "platform/ui/TableView.h"
#include "settings/reviews/QuestionnairesDelegate.h"

namespace quv {

class QuestionnaireModel;

class TeacherQuestionnairesViewController : public BaseLogicViewController,
                                            public platform::ui::TableViewDataSource,
                                            public platform::ui::TableViewDelegate,
                                            public QuestionnairesDelegate {
public:
    static constexpr const char* kClassName = "TeacherQuestionnairesViewController";
    static constexpr const char* kTitle = "教师问卷";
    static constexpr const char* kPageTitle = "问卷执行";
    static constexpr const char* kRewardsTitle = "奖励记录";
    static constexpr const char* kRewardsScreen = "RewardsListViewController";
    static constexpr int64_t kPageSize = 10;

    // The questionnaire's page address: its address and "?token={token}".
    static std::string pageAddress(const std::string& url);

    const std::vector<std::shared_ptr<QuestionnaireModel>>& dataSource() const { return dataSource_; }
    std::shared_ptr<platform::ui::TableView> mainTable() const { return mainTable_; }

    void viewDidLoad() override;
    void createViews() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void requestQuestionnairesData();
    void didReadedQuestionnairesWithData(const std::shared_ptr<QuestionnaireModel>& questionnaire) override;

    long numberOfSectionsInTableView(platform::ui::TableView&) override;
    long numberOfRowsInSection(platform::ui::TableView&, long section) override;
    std::shared_ptr<platform::ui::TableViewCell> cellForRowAtIndexPath(platform::ui::TableView&,
                                                                       const platform::ui::IndexPath&) override;
    double heightForRowAtIndexPath(platform::ui::TableView&, const platform::ui::IndexPath&) override;
    void didSelectRowAtIndexPath(platform::ui::TableView&, const platform::ui::IndexPath&) override;

private:
    // The network-broken or load-failed prompt with "再试一次" as the table's footer.
    void showListFailure(int64_t code);
    std::vector<std::shared_ptr<QuestionnaireModel>> dataSource_;
    std::shared_ptr<platform::ui::TableView> mainTable_;
};

}  // namespace quv
