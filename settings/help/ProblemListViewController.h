#pragma once
// "帮助反馈": the first 20 common questions with a server search above them
// (every change of the text asks again, up to 200 results; the reply that
// arrives last is shown), "我要反馈" at the bottom opening the feedback
// conversation and "消息" opening the answered feedback. A row opens its
// question's detail. A failed read with no question shown shows its failure
// with "再试一次" as the table's footer, under "常见问题", which asks again
// (the search asks for its text again); questions shown stay, with the
// failure's text alone.
#include <memory>
#include <vector>

#include "logic-bases/BaseTableViewLogicViewController.h"
#include "platform/ui/SearchBar.h"
#include "platform/ui/TableView.h"

namespace platform {
struct Notification;
}
namespace platform::ui {
class Button;
}

namespace quv {

class ProblemModel;

class ProblemListViewController : public BaseTableViewLogicViewController,
                                  public platform::ui::TableViewDataSource,
                                  public platform::ui::TableViewDelegate,
                                  public platform::ui::SearchBarDelegate {
public:
    static constexpr const char* kTitle = "帮助反馈";
    static constexpr const char* kNoResult = "很遗憾，没有找到相关问题";
    static constexpr long kPageSize = 20;
    static constexpr long kSearchSize = 200;

    const std::vector<std::shared_ptr<ProblemModel>>& models() const { return models_; }
    std::shared_ptr<platform::ui::SearchBar> searchBar() const { return searchBar_; }
    std::shared_ptr<platform::ui::View> feedbackView() const { return feedbackView_; }
    std::shared_ptr<platform::ui::Button> feedbackBtn() const { return feedbackBtn_; }
    std::shared_ptr<platform::ui::Button> addBtn() const { return addBtn_; }

    void createFields() override;
    void createViews() override;
    void createEvents() override;

    void rightBtnTapped();
    void feedbackBtnTapped();

    bool searchBarShouldBeginEditing(platform::ui::SearchBar& bar) override;
    void textDidChange(platform::ui::SearchBar& bar, const std::string& text) override;
    void cancelButtonClicked(platform::ui::SearchBar& bar) override;

    long numberOfRowsInSection(platform::ui::TableView&, long section) override;
    std::shared_ptr<platform::ui::TableViewCell> cellForRowAtIndexPath(platform::ui::TableView&,
                                                                       const platform::ui::IndexPath&) override;
    double heightForRowAtIndexPath(platform::ui::TableView&, const platform::ui::IndexPath&) override;
    double heightForHeaderInSection(platform::ui::TableView&, long section) override;
    std::shared_ptr<platform::ui::View> viewForHeaderInSection(platform::ui::TableView&, long section) override;
    void didSelectRowAtIndexPath(platform::ui::TableView&, const platform::ui::IndexPath&) override;

private:
    void fetchData();
    void verfilyModels();
    void showModels(const std::vector<std::shared_ptr<ProblemModel>>& models);
    // The table's plain footer, without a failure or the no-result text.
    void showPlainFooter();
    // A failed read: its text and, with no question shown, the failure
    // prompt whose retry runs `retry`.
    void showListFailure(const std::string& text, int64_t code, void (ProblemListViewController::*retry)());
    void searchAgain();
    void keyboardWillShow(const platform::Notification& notification);
    void keyboardWillHide(const platform::Notification& notification);
    void pushNamed(const char* className);

    std::vector<std::shared_ptr<ProblemModel>> models_;
    std::shared_ptr<platform::ui::SearchBar> searchBar_;
    std::shared_ptr<platform::ui::View> searchArea_;
    std::shared_ptr<platform::ui::View> feedbackView_;
    std::shared_ptr<platform::ui::Button> feedbackBtn_;
    std::shared_ptr<platform::ui::Button> addBtn_;
    // Whether the table's footer is the failure prompt.
    bool failureShown_ = false;
};

}  // namespace quv
