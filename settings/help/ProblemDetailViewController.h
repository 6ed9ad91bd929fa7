#pragma once
// "常见问题": one question with its answer, asked of the server again when
// the screen is built (only the opener's model's id is read). One row: the
// question after a blue "问：", a line, and the first reply after "答：". A
// model without an id closes the screen at once; a failure leaves the table
// empty.
#include <memory>
#include <vector>

#include "helpers/JZModelCell.h"
#include "logic-bases/BaseTableViewLogicViewController.h"
#include "platform/ui/TableView.h"

namespace platform::ui {
class Label;
}

namespace quv {

class AttributedLabel;
class ProblemModel;

class ProblemDetailCell : public JZModelCell {
public:
    explicit ProblemDetailCell(std::string reuseIdentifier = "identifer");

    void setModel(std::shared_ptr<JZBaseModle> model) override;
    void layoutSubviews() override;
    void drawRect(cairo_t* cr, const platform::ui::Rect& rect) override;
    static double heightWithModel(const std::shared_ptr<JZBaseModle>& model);

    std::shared_ptr<AttributedLabel> feedback() const { return feedback_; }
    std::shared_ptr<platform::ui::Label> replay() const { return replay_; }

private:
    std::shared_ptr<AttributedLabel> feedback_;
    std::shared_ptr<platform::ui::Label> replay_;
};

class ProblemDetailViewController : public BaseTableViewLogicViewController,
                                    public platform::ui::TableViewDataSource,
                                    public platform::ui::TableViewDelegate {
public:
    static constexpr const char* kTitle = "常见问题";

    std::shared_ptr<ProblemModel> problemModel;
    const std::vector<std::shared_ptr<ProblemModel>>& models() const { return models_; }

    void createViews() override;
    void createEvents() override;

    long numberOfRowsInSection(platform::ui::TableView&, long section) override;
    std::shared_ptr<platform::ui::TableViewCell> cellForRowAtIndexPath(platform::ui::TableView&,
                                                                       const platform::ui::IndexPath&) override;
    double heightForRowAtIndexPath(platform::ui::TableView&, const platform::ui::IndexPath&) override;
    void didSelectRowAtIndexPath(platform::ui::TableView&, const platform::ui::IndexPath&) override;

private:
    void fetchData();
    std::vector<std::shared_ptr<ProblemModel>> models_;
};

}  // namespace quv
