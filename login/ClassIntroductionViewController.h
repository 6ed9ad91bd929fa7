#pragma once
// The class a class code leads to: its head teacher, school and
// introduction, with one button "加入班级". A signed-in user goes on to the
// joining form, anyone else to quick registration in its joining mode. The
// opener hands over the looked-up class (setGroupInfoModel, or one made
// from a code lookup with setClassInfo4CodeModel), the code and the join
// kind; without class information the screen asks for it by class id once.
// Main thread only.
#include <cstdint>
#include <memory>
#include <string>

#include "logic-bases/BaseLogicViewController.h"

namespace platform::ui {
class Label;
class View;
}  // namespace platform::ui

namespace quv {

class BaseGroupImageView;
class ClassGroupInfoModel;
class ClassInfo4CodeModel;
class NbButton;

class ClassIntroductionViewController : public BaseLogicViewController {
public:
    static constexpr const char* kClassName = "ClassIntroductionViewController";
    static constexpr const char* kTitle = "我的班级";
    static constexpr const char* kJoinTitle = "加入班级";
    // The join kinds that reach this screen.
    static constexpr int64_t kScannedCode = 1;
    static constexpr int64_t kTypedCode = 2;
    // The introduction never shows lower than this.
    static constexpr double kIntroductionMinHeight = 22;

    // The integer value of a class code (or of a class id text): leading
    // white space and a sign are read, the digits up to the first other
    // character count, a value beyond 64 bits is clamped; a text without
    // leading digits is 0.
    static int64_t classCodeValue(const std::string& code);

    // Set before the screen is shown.
    int64_t classId = 0;
    int64_t classCode = 0;
    int64_t type = 0;
    std::shared_ptr<ClassGroupInfoModel> groupInfoModel;

    void setClassId(int64_t value) { classId = value; }
    void setClassCode(int64_t value) { classCode = value; }
    void setType(int64_t value) { type = value; }
    void setGroupInfoModel(std::shared_ptr<ClassGroupInfoModel> model) { groupInfoModel = std::move(model); }
    // The class card of a code lookup.
    void setClassInfo4CodeModel(const ClassInfo4CodeModel& found);

    void viewDidLoad() override;
    void createViews() override;
    // Fills the texts from groupInfoModel; the introduction grows with its text.
    void updateUI();
    // Asks for the class information by classId (command 100213).
    void requestClassGroupInfoByClassId();
    // Signed in: the joining form; otherwise quick registration in joining mode.
    void joinBtnClicked();

    // Built on first use.
    std::shared_ptr<platform::ui::View> topView();
    std::shared_ptr<platform::ui::View> introductionView();
    std::shared_ptr<NbButton> joinBtn();
    std::shared_ptr<BaseGroupImageView> headerImageView() const { return headerImageView_; }
    std::shared_ptr<platform::ui::Label> teacherNameLabel() const { return teacherNameLabel_; }
    std::shared_ptr<platform::ui::Label> schoolNameLabel() const { return schoolNameLabel_; }
    std::shared_ptr<platform::ui::Label> introductionLabel() const { return introductionLabel_; }

private:
    std::shared_ptr<platform::ui::View> topView_;
    std::shared_ptr<platform::ui::View> introductionView_;
    std::shared_ptr<NbButton> joinBtn_;
    std::shared_ptr<BaseGroupImageView> headerImageView_;
    std::shared_ptr<platform::ui::Label> teacherNameLabel_;
    std::shared_ptr<platform::ui::Label> schoolNameLabel_;
    std::shared_ptr<platform::ui::Label> introductionLabel_;
};

}  // namespace quv
