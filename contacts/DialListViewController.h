#pragma once
// The dial pad ("点击拨号"): the free call-back minutes left this month
// (command 10015), the past call-back calls (10016, "暂无数据" when there are
// none), and a number bar above the keyboard. Tapping a past call or the
// call button has the server call the user back and connect the number
// (10014 with the role's own phone); one call-back at a time. Main thread
// only.
#include <memory>
#include <string>
#include <vector>

#include "logic-bases/BaseLogicViewController.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextField.h"

namespace platform::ui {
class Button;
class Label;
}  // namespace platform::ui

namespace quv {

class CTDRecordModel;
class PersonModel;

class DialListViewController : public BaseLogicViewController,
                               public platform::ui::TableViewDataSource,
                               public platform::ui::TableViewDelegate,
                               public platform::ui::TextFieldDelegate {
public:
    static constexpr const char* kClassName = "DialListViewController";
    static constexpr const char* kTitle = "点击拨号";
    static constexpr const char* kNoNumberText = "请输入电话号码";
    static constexpr const char* kEmptyText = "暂无数据";
    static constexpr double kBarHeight = 50;

    // Its phone fills the number field when the views are built.
    std::shared_ptr<PersonModel> callPerson;
    void setCallPerson(std::shared_ptr<PersonModel> person) { callPerson = std::move(person); }

    const std::vector<std::shared_ptr<CTDRecordModel>>& records() const { return records_; }

    void createViews() override;
    void createEvents() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void viewDidDisappear(bool animated) override;

    void requestCTDSurplusTime();
    void requestCTDHistoryList();
    void makePhoneButtonAction();
    // The call-back to a number (also its name, type 0) from the role's own phone.
    void callBack(const std::string& number);

    std::shared_ptr<platform::ui::Label> minutesLabel() const { return minutesLabel_; }
    std::shared_ptr<platform::ui::TableView> recordTable() const { return table_; }
    std::shared_ptr<platform::ui::Button> dialButton() const { return dialButton_; }
    std::shared_ptr<platform::ui::View> keyboardBar() const { return keyboardBar_; }
    std::shared_ptr<platform::ui::TextField> numberField() const { return numberField_; }
    std::shared_ptr<platform::ui::Button> callButton() const { return callButton_; }

    long numberOfRowsInSection(platform::ui::TableView&, long) override { return static_cast<long>(records_.size()); }
    std::shared_ptr<platform::ui::TableViewCell> cellForRowAtIndexPath(
        platform::ui::TableView& table, const platform::ui::IndexPath& indexPath) override;
    double heightForRowAtIndexPath(platform::ui::TableView&, const platform::ui::IndexPath&) override { return 60; }
    void didSelectRowAtIndexPath(platform::ui::TableView& table, const platform::ui::IndexPath& indexPath) override;

private:
    void moveKeyboardBar(double y, platform::Duration duration);

    std::vector<std::shared_ptr<CTDRecordModel>> records_;
    std::shared_ptr<platform::ui::Label> minutesLabel_;
    std::shared_ptr<platform::ui::TableView> table_;
    std::shared_ptr<platform::ui::Button> dialButton_, callButton_, closeButton_;
    std::shared_ptr<platform::ui::View> keyboardBar_;
    std::shared_ptr<platform::ui::TextField> numberField_;
    bool calling_ = false;
};

}  // namespace quv
