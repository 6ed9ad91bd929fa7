#pragma once
// Sharing one of the user's ordered services with another parent ("我要分享"):
// a banner, a first row with the phone field and an address-book button
// (PhoneContactsViewController writes the picked number, cleaned, into the
// field), then one row per ordered service (command 100021, loaded once)
// with a single choice (a second tap clears it), and "分享" below them. The
// share checks, in order, that the field is not blank ("请输入SorvikHaldorn号码")
// and that a service is chosen ("请选择您已开通的业务"), then sends the
// service's id and the number as typed (100022). "分享成功" offers "继续分享"
// (the number and the choice stay) and "回到首页" (the presented stack
// closes and the side drawer shows the main interface). While the field is
// edited a tap on the list only ends the editing.
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/TextField.h"
#include "shell/base/BaseViewController.h"

namespace platform::ui {
class Button;
class ImageView;
class Label;
class TapGestureRecognizer;
}  // namespace platform::ui

namespace quv {

class OpennedBusinessModel;

class ShareCpFirstCell : public platform::ui::TableViewCell {
public:
    static constexpr const char* kIdentifier = "ShareCpFirstCell";
    static constexpr const char* kHeading = "分享给其他家长";
    static constexpr const char* kPlaceholder = "请输入SorvikHaldorn号码";
    static constexpr const char* kChooseText = "请选择您要分享的已开通业务";
    static constexpr const char* kPersonIcon = "study_person_icon";
    ShareCpFirstCell(platform::ui::TableViewCellStyle style, const std::string& reuseIdentifier);

    std::shared_ptr<platform::ui::Button> headerIconBtn() const { return headerIconBtn_; }
    std::shared_ptr<platform::ui::TextField> inputTextField() const { return inputTextField_; }

private:
    std::shared_ptr<platform::ui::Button> headerIconBtn_;
    std::shared_ptr<platform::ui::TextField> inputTextField_;
};

class ShareCpSelectCell : public platform::ui::TableViewCell {
public:
    static constexpr const char* kIdentifier = "ShareCpSelectCell";
    static constexpr const char* kChosenIcon = "cell_select_icon";
    static constexpr const char* kNotChosenIcon = "choose_no_icon";
    ShareCpSelectCell(platform::ui::TableViewCellStyle style, const std::string& reuseIdentifier);

    void setChosen(bool chosen);
    bool isChosen() const { return chosen_; }
    std::shared_ptr<platform::ui::Label> titleLB() const { return titleLB_; }
    std::shared_ptr<platform::ui::ImageView> selectIcon() const { return selectIcon_; }

private:
    bool chosen_ = false;
    std::shared_ptr<platform::ui::Label> titleLB_;
    std::shared_ptr<platform::ui::ImageView> selectIcon_;
};

class ShareCpToPersonViewController : public BaseViewController,
                                      public platform::ui::TableViewDataSource,
                                      public platform::ui::TableViewDelegate,
                                      public platform::ui::TextFieldDelegate {
public:
    static constexpr const char* kClassName = "ShareCpToPersonViewController";
    static constexpr const char* kTitle = "我要分享";
    static constexpr const char* kBanner = "icon_share_ad";
    static constexpr const char* kShareTitle = "分享";
    static constexpr const char* kNoPhoneText = "请输入SorvikHaldorn号码";
    static constexpr const char* kNoChoiceText = "请选择您已开通的业务";
    static constexpr const char* kSharedText = "分享成功";
    static constexpr const char* kShareAgainTitle = "继续分享";
    static constexpr const char* kHomeTitle = "回到首页";

    const std::vector<std::shared_ptr<OpennedBusinessModel>>& dataSources() const { return dataSources_; }
    long selectedRow() const { return selectedRow_; }
    // The phone field, once the first row exists.
    std::shared_ptr<platform::ui::TextField> inPutTextFiled() const { return inPutTextFiled_; }
    std::shared_ptr<platform::ui::TableView> mainTableView() const { return mainTableView_; }
    std::shared_ptr<platform::ui::Button> shareButton() const { return shareButton_; }

    void loadData() override;
    void createFields() override;
    void createViews() override;
    void createEvents() override;

    void HeaderIconClicked();
    void sharebuttonClicked();
    void tableTaped();

    long numberOfSectionsInTableView(platform::ui::TableView&) override { return 2; }
    long numberOfRowsInSection(platform::ui::TableView&, long section) override;
    std::shared_ptr<platform::ui::TableViewCell> cellForRowAtIndexPath(platform::ui::TableView& table,
                                                                       const platform::ui::IndexPath& ip) override;
    double heightForRowAtIndexPath(platform::ui::TableView&, const platform::ui::IndexPath& ip) override;
    double heightForHeaderInSection(platform::ui::TableView&, long) override { return 0; }
    double heightForFooterInSection(platform::ui::TableView&, long section) override;
    std::shared_ptr<platform::ui::View> viewForFooterInSection(platform::ui::TableView&, long section) override;
    void didSelectRowAtIndexPath(platform::ui::TableView& table, const platform::ui::IndexPath& ip) override;

    void textFieldDidBeginEditing(platform::ui::TextField& field) override;
    void textFieldDidEndEditing(platform::ui::TextField& field) override;
    bool textFieldShouldReturn(platform::ui::TextField& field) override;

private:
    void loadServices();
    void shared();

    std::vector<std::shared_ptr<OpennedBusinessModel>> dataSources_;
    long selectedRow_ = -1;
    std::shared_ptr<platform::ui::TextField> inPutTextFiled_;
    std::shared_ptr<platform::ui::TapGestureRecognizer> tapGesture_;
    std::shared_ptr<platform::ui::TableView> mainTableView_;
    std::shared_ptr<platform::ui::ImageView> headerImageView_;
    std::shared_ptr<platform::ui::View> footer_;
    std::shared_ptr<platform::ui::Button> shareButton_;
};

}  // namespace quv
