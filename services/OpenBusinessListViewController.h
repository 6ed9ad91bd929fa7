#pragma once
// The orderable services of a city for the opening form of the editions
// that order from the form: each row shows the service's name, its monthly
// price to the fen ("9.90元/月"; none where it is not known) and "详情",
// which opens its introduction page; a tap on a row hands the service back
// to the opening form and returns to it (or goes back one screen when no
// form is in the stack).
#include <memory>
#include <vector>

#include "logic-bases/BaseTableViewLogicViewController.h"
#include "platform/ui/TableViewCell.h"

namespace platform::ui {
class Button;
class Label;
}  // namespace platform::ui

namespace quv {

class NameValueModel;
class OpenBusinessViewModel;

class OpenBusinessListCell : public platform::ui::TableViewCell {
public:
    static constexpr const char* kIdentifier = "OpenBusinessListCellIdentifier";
    OpenBusinessListCell(platform::ui::TableViewCellStyle style, const std::string& reuseIdentifier);

    std::shared_ptr<platform::ui::Label> nameLabel() const { return name_; }
    std::shared_ptr<platform::ui::Label> priceLabel() const { return price_; }
    std::shared_ptr<platform::ui::Button> descBtn() const { return desc_; }

private:
    std::shared_ptr<platform::ui::Label> name_, price_;
    std::shared_ptr<platform::ui::Button> desc_;
};

class OpenBusinessListViewController : public BaseTableViewLogicViewController,
                                       public platform::ui::TableViewDataSource,
                                       public platform::ui::TableViewDelegate {
public:
    static constexpr const char* kClassName = "OpenBusinessListViewController";
    static constexpr const char* kTitle = "选择业务";
    static constexpr const char* kFailTextKey = "request_data_fail_text";

    // The city whose services are listed (its modelId).
    std::shared_ptr<NameValueModel> cityObj;
    // The services shown, in the server's order.
    std::vector<std::shared_ptr<OpenBusinessViewModel>> modelArray;

    void createFields() override;
    void createViews() override;
    void createEvents() override;

    void requestData();
    // The "详情" button of the row with this tag.
    void descBtnClicked(platform::ui::Control& button);

    long numberOfRowsInSection(platform::ui::TableView&, long section) override;
    std::shared_ptr<platform::ui::TableViewCell> cellForRowAtIndexPath(platform::ui::TableView& table,
                                                                       const platform::ui::IndexPath& ip) override;
    double heightForRowAtIndexPath(platform::ui::TableView&, const platform::ui::IndexPath&) override { return 44; }
    double heightForFooterInSection(platform::ui::TableView&, long) override { return 1; }
    void didSelectRowAtIndexPath(platform::ui::TableView& table, const platform::ui::IndexPath& ip) override;
};

}  // namespace quv
