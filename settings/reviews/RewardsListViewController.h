/*
 * Declares a screen that is its own table's data source and delegate. The request fills
 * dataSource_ and reloads the table, which then reads its rows back through the overrides below.
 * Rows can be selected but lead nowhere.
 */
#pragma once
// "奖励记录": the rewards of the teacher's questionnaires with their state
// as the server words it, loaded once per opening; a failure with nothing
// shown offers "再试一次".
#include <memory>
#include <vector>

#include "logic-bases/BaseLogicViewController.h"
#include "platform/ui/TableView.h"

namespace quv {

class QuestionnaireRewardModel;

class RewardsListViewController : public BaseLogicViewController,
                                  public platform::ui::TableViewDataSource,
                                  public platform::ui::TableViewDelegate {
public:
    static constexpr const char* kClassName = "RewardsListViewController";
    static constexpr const char* kTitle = "奖励记录";
    static constexpr const char* kEmptyImage = "empty/km_empty_teacherQuestionnaire";

    const std::vector<std::shared_ptr<QuestionnaireRewardModel>>& dataSource() const { return dataSource_; }
    std::shared_ptr<platform::ui::TableView> rewardTable() const { return rewardTable_; }

    void viewDidLoad() override;
    void createViews() override;
    // Appends what arrives to the list, so it is meant to be called while dataSource_ is empty; a
    // second call after a success would repeat the first page.
    void requestRewardListData();

    long numberOfSectionsInTableView(platform::ui::TableView&) override;
    long numberOfRowsInSection(platform::ui::TableView&, long section) override;
    std::shared_ptr<platform::ui::TableViewCell> cellForRowAtIndexPath(platform::ui::TableView&,
                                                                       const platform::ui::IndexPath&) override;
    double heightForRowAtIndexPath(platform::ui::TableView&, const platform::ui::IndexPath&) override;
    void didSelectRowAtIndexPath(platform::ui::TableView&, const platform::ui::IndexPath&) override;

private:
    // Holds no null entries, as the request filters them out, and its size is the row count.
    std::vector<std::shared_ptr<QuestionnaireRewardModel>> dataSource_;
    std::shared_ptr<platform::ui::TableView> rewardTable_;
};

}  // namespace quv
