#pragma once
// Joining by the class code the head teacher hands out: the typed code is
// looked up (command 100220, lookup kind 2) as it stands; a known, open
// class leads to its introduction with the code's integer value, a closed
// code (reply state 13) turns the screen into a final prompt. Main thread
// only.
#include <cstdint>
#include <memory>
#include <string>

#include "logic-bases/BaseLogicViewController.h"

namespace platform::ui {
class Label;
class TextField;
class View;
}  // namespace platform::ui

namespace quv {

class ClassInfo4CodeModel;

class JoinClassGroupByNumCodeViewController : public BaseLogicViewController {
public:
    static constexpr const char* kClassName = "JoinClassGroupByNumCodeViewController";
    static constexpr const char* kTitle = "班级码";
    static constexpr const char* kJoinTitle = "加入";
    static constexpr const char* kEmptyCodeText = "请填写班级码";
    static constexpr const char* kClosedText = "你输入的班级码已关闭\n请联系老师或家长获取最新的班级码";
    // The lookup kind of a typed code.
    static constexpr uint64_t kTypedLookup = 2;

    void viewDidLoad() override;
    void createViews() override;

    // The "加入" action: an empty field is refused, anything else looked up.
    void join();
    void requestClassInfoByClassCode();
    void ShowClosedViewWhenClassCodeIsClosed();
    void keyboardHide();

    std::shared_ptr<platform::ui::TextField> codeTextField() const { return codeTextField_; }
    std::shared_ptr<platform::ui::Label> label() const { return label_; }
    std::shared_ptr<platform::ui::View> bg_view() const { return bgView_; }
    // The last reply of the lookup.
    std::shared_ptr<ClassInfo4CodeModel> model() const { return model_; }

private:
    std::shared_ptr<platform::ui::TextField> codeTextField_;
    std::shared_ptr<platform::ui::Label> label_;
    std::shared_ptr<platform::ui::View> bgView_;
    std::shared_ptr<ClassInfo4CodeModel> model_;
};

}  // namespace quv
