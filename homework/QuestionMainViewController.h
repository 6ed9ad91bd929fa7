#pragma once
// A mock-up of an online-question page: a title and a search placeholder
// from the "Apps" text bundle, a search bar whose result list stays empty
// for every search, and the cell of one question. It loads nothing, stores
// nothing and never talks to the server. Known by its class name
// "QuestionMainViewController". Main thread only.
#include <memory>
#include <optional>
#include <string>

#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "shell/base/BaseViewController.h"

namespace platform::ui {
class ImageView;
class Label;
class SearchBar;
class SearchDisplayController;
}  // namespace platform::ui

namespace quv {

class QuestionModel;

class QuestionCell : public platform::ui::TableViewCell {
public:
    QuestionCell(platform::ui::TableViewCellStyle style, const std::string& reuseIdentifier);

    std::shared_ptr<QuestionModel> question;
    // Only keeps the model.
    void setQuestion(std::shared_ptr<QuestionModel> model) { question = std::move(model); }

    std::shared_ptr<platform::ui::View> cardView;
    std::shared_ptr<platform::ui::ImageView> iconImgView;
    std::shared_ptr<platform::ui::Label> titleLabel;
    std::shared_ptr<platform::ui::Label> courseLabel;
    std::shared_ptr<platform::ui::Label> timeLabel;
    std::shared_ptr<platform::ui::Label> descLabel;
    std::shared_ptr<platform::ui::ImageView> audioImgView;
    std::shared_ptr<platform::ui::Label> answerCountLabel;

private:
    void initUI();
};

class QuestionMainViewController : public BaseViewController,
                                   public platform::ui::TableViewDataSource,
                                   public platform::ui::TableViewDelegate {
public:
    static constexpr const char* kClassName = "QuestionMainViewController";
    static constexpr const char* kTextBundle = "Apps";
    static constexpr const char* kTitleKey = "onlineQuestionTitle";
    static constexpr const char* kSearchKey = "searchText";
    static constexpr const char* kCellIdentifier = "questionCell";

    // The key's text in the "Apps" text bundle: the edition's folder first,
    // then "Common"; nothing when neither has it.
    static std::optional<std::string> appsText(const std::string& key);

    void viewDidLoad() override;

    std::shared_ptr<platform::ui::SearchBar> questionSearchBar;
    std::shared_ptr<platform::ui::SearchDisplayController> questionSearchDisplay;

    long numberOfRowsInSection(platform::ui::TableView&, long) override { return 0; }
    std::shared_ptr<platform::ui::TableViewCell> cellForRowAtIndexPath(platform::ui::TableView& table,
                                                                       const platform::ui::IndexPath& path) override;
    double heightForRowAtIndexPath(platform::ui::TableView&, const platform::ui::IndexPath&) override { return 44; }
};

}  // namespace quv
