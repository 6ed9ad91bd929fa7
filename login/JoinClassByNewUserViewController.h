#pragma once
// The last step of every way of joining a class: the child's name and sex,
// then the join request (command 100018) for the class chosen before. On
// success "成功加入" shows and, 1.5 seconds later, the remembered account
// signs in again so that the new class role is loaded, the address book is
// fetched afresh and the joining stack closes. A failed sign-in or address
// book ends on the login screen with the local session dropped; an account
// that has lost its school data is signed out instead.
//
// "完成" is ignored while a join request is out, so a double tap never sends
// two joins. Main thread only.
#include <cstdint>
#include <memory>

#include "logic-bases/BaseLogicViewController.h"

namespace platform::ui {
class Button;
class NavigationController;
}  // namespace platform::ui

namespace quv {

class TzImageValueView;

class JoinClassByNewUserViewController : public BaseLogicViewController {
public:
    static constexpr const char* kClassName = "JoinClassByNewUserViewController";
    static constexpr const char* kTitle = "加入";
    static constexpr const char* kDoneTitle = "完成";
    static constexpr const char* kIncompleteText = "请填写完整资料再提交";
    static constexpr const char* kJoinedText = "成功加入";
    static constexpr const char* kInitialisingText = "正在初始化数据...";
    static constexpr int64_t kMaleTag = 1;
    static constexpr int64_t kFemaleTag = 2;
    // How long "成功加入" shows before the account signs in again.
    static constexpr double kSignInAgainDelay = 1.5;

    // Set by the opener before the screen is shown. accountId and joinId
    // are those of a new account when nobody is signed in.
    int64_t classId = 0;
    int64_t classCode = 0;
    int64_t accountId = 0;
    int64_t joinId = 0;
    // 1 scanned code, 2 typed class code, 3 application.
    int64_t type = 0;

    void viewDidLoad() override;
    void createViews() override;

    // Whether the name is filled in (not trimmed) and a sex is chosen.
    bool checkData() const;
    // The "完成" action: sends when the form is complete and no join is out.
    void done();
    void requestJoinClassByClassIdOrClassCode();
    // Signs the remembered account in again and refreshes the address book;
    // then the joining stack closes (or, on a failure, the login screen opens).
    static void requestLogin(std::weak_ptr<platform::ui::NavigationController> stack);
    void roleBtnClicked(platform::ui::Button& button);
    std::shared_ptr<platform::ui::Button> CreateBtnWithRect(const platform::ui::Rect& frame);
    void keyboardHide();

    bool canSubmitRequest() const { return canSubmitRequest_; }
    std::shared_ptr<TzImageValueView> childNameView() const { return childNameView_; }
    std::shared_ptr<platform::ui::Button> leftBtn() const { return leftBtn_; }
    std::shared_ptr<platform::ui::Button> rightBtn() const { return rightBtn_; }

private:
    bool canSubmitRequest_ = true;
    std::shared_ptr<TzImageValueView> childNameView_;
    std::shared_ptr<platform::ui::Button> leftBtn_;
    std::shared_ptr<platform::ui::Button> rightBtn_;
};

}  // namespace quv
