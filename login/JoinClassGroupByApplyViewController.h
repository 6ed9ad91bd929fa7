#pragma once
// Joining by application: an area and then a school and class are chosen
// through the picker screens (with the purpose 3, join-class application), and the apply button goes on to the joining
// form, or to quick registration for a user who is not signed in, with the
// class id. The class picker returns here only in some editions; in the
// others the apply button never enables. Three buttons below leave the
// joining flow for one of the main tabs. Main thread only.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "logic-bases/BaseLogicViewController.h"
#include "login/AreaChainForm.h"

namespace platform::ui {
class AttributedString;
class Button;
class ScrollView;
}  // namespace platform::ui

namespace quv {

class NameValueModel;
class NbButton;
class TzNameValueView;

class JoinClassGroupByApplyViewController : public BaseLogicViewController, public AreaChainForm {
public:
    static constexpr const char* kClassName = "JoinClassGroupByApplyViewController";
    static constexpr const char* kTitle = "搜索班级";
    static constexpr const char* kApplyTitle = "申请加入班级";
    static constexpr const char* kNoCityText = "请选择一个城市";
    static constexpr int64_t kApplication = 3;
    // The screens the tab buttons look for, by the button's tag.
    static const std::vector<std::string>& tabScreenNames();

    // ---- The pickers' setters ------------------------------------------------------
    void setCityObj(std::shared_ptr<NameValueModel> city) override;
    // Empties the class row and disables the apply button.
    void setAreaObj(std::shared_ptr<NameValueModel> area) override;
    void setSchoolObj(std::shared_ptr<NameValueModel> school) override;
    // A class with a name enables the apply button.
    void setClassObj(std::shared_ptr<NameValueModel> classObj) override;
    void setGradeObj(std::shared_ptr<NameValueModel> grade) override { gradeObj_ = std::move(grade); }
    std::shared_ptr<NameValueModel> cityObj() const { return cityObj_; }
    std::shared_ptr<NameValueModel> areaObj() const { return areaObj_; }
    std::shared_ptr<NameValueModel> schoolObj() const { return schoolObj_; }
    std::shared_ptr<NameValueModel> classObj() const { return classObj_; }
    std::shared_ptr<NameValueModel> gradeObj() const { return gradeObj_; }

    void viewDidLoad() override;
    void createViews() override;

    void navigationToCityVC();
    void navigationToSchoolVC();
    void nextBtnClicked();
    void pushToViewControllerWithBtn(const platform::ui::Button& button);
    // The index of the tab whose top screen is the tag's screen; -1 when none.
    int64_t getSelectedTabBarNumberWithButtonTag(int64_t tag);
    std::shared_ptr<platform::ui::Button> CreateBtnWithRect(const platform::ui::Rect& frame,
                                                            const std::string& iconName,
                                                            const platform::ui::AttributedString& title);

    std::shared_ptr<platform::ui::ScrollView> scrollView() const { return scrollView_; }
    std::shared_ptr<TzNameValueView> cityNameView() const { return cityNameView_; }
    std::shared_ptr<TzNameValueView> classNameView() const { return classNameView_; }
    std::shared_ptr<NbButton> nextBtn() const { return nextBtn_; }
    const std::vector<std::shared_ptr<platform::ui::Button>>& tabButtons() const { return tabButtons_; }

private:
    std::shared_ptr<TzNameValueView> makeRow(double y, const std::string& label,
                                             void (JoinClassGroupByApplyViewController::*action)());
    void showClassRow();

    std::shared_ptr<NameValueModel> cityObj_, areaObj_, schoolObj_, classObj_, gradeObj_;
    std::shared_ptr<platform::ui::ScrollView> scrollView_;
    std::shared_ptr<TzNameValueView> cityNameView_, classNameView_;
    std::shared_ptr<NbButton> nextBtn_;
    std::vector<std::shared_ptr<platform::ui::Button>> tabButtons_;
};

}  // namespace quv
