#pragma once
// "消息": the user's answered questions with their answers, 20 a page, later
// pages appended as the user pulls up; the rows only show (nothing opens). A
// failed page still counts, so the next pull asks for the page after it.
#include <cstdint>
#include <memory>
#include <vector>

#include "logic-bases/BaseTableViewLogicViewController.h"
#include "platform/ui/TableView.h"

namespace quv {

class ProblemModel;

class FeedbackMessageListViewController : public BaseTableViewLogicViewController,
                                          public platform::ui::TableViewDataSource,
                                          public platform::ui::TableViewDelegate {
public:
    static constexpr const char* kTitle = "消息";
    static constexpr int64_t kPageSize = 20;

    const std::vector<std::shared_ptr<ProblemModel>>& models() const { return models_; }
    int64_t page() const { return page_; }

    void createFields() override;
    void createViews() override;
    void createEvents() override;

    void requestNewHomeworkListData();
    void requestOldHomeworkData();

    long numberOfRowsInSection(platform::ui::TableView&, long section) override;
    std::shared_ptr<platform::ui::TableViewCell> cellForRowAtIndexPath(platform::ui::TableView&,
                                                                       const platform::ui::IndexPath&) override;
    double heightForRowAtIndexPath(platform::ui::TableView&, const platform::ui::IndexPath&) override;
    void didSelectRowAtIndexPath(platform::ui::TableView&, const platform::ui::IndexPath&) override;

private:
    std::vector<std::shared_ptr<ProblemModel>> models_;
    int64_t page_ = 1;
};

}  // namespace quv
