#pragma once
// The drawer's left panel, the personal centre: a header with the signed-in
// role (head image, name, role text, in two editions a class QR code) or
// "立即登录", the edition's menu for the role (rows 54 high, scrolling only
// when they do not fit) and, while someone is signed in, "修改密码" and
// "退出". It is made once and rebuilds its header and rows on every
// appearance and on the login and logout notifications; a logout with an
// object (a sign-out, never a role change) opens the login screen.
//
// A row tap (PersonalCenterNavigation.cpp) opens what the row's title names,
// each screen new, at the root of a stack of its own, presented from the
// drawer or from the key window; nobody signed in, every row but those that
// open before the login gate opens the login screen instead, and nothing
// afterwards. Main thread only.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "logic-bases/BaseLogicViewController.h"
#include "login/ChangePasswordDelegate.h"
#include "platform/ui/TableView.h"

namespace platform::ui {
class AlertView;
class Button;
class DrawerController;
class ImageView;
class Label;
class View;
}  // namespace platform::ui

namespace quv {

class PersonModel;
class QuvIconTextButton;

class PersonalCenterViewController : public BaseLogicViewController,
                                     public ChangePasswordDelegate,
                                     public platform::ui::TableViewDataSource,
                                     public platform::ui::TableViewDelegate {
public:
    static constexpr const char* kClassName = "PersonalCenterViewController";
    static constexpr const char* kParentServiceMessage =
        "亲爱的家长用户，如果您想要加强师生沟通、促进学生学习、保障学生安全，快快点击右下角的“订购”按钮吧";
    static constexpr const char* kServiceListTitle = "业务办理";
    static constexpr const char* kLoginPrompt = "立即登录";
    static constexpr const char* kChangePasswordTitle = "修改密码";
    static constexpr const char* kLogoutTitle = "退出";
    static constexpr const char* kLogoutQuestion = "是否退出登录？";
    // The run-once record of the questionnaire check, cleared at every sign-out.
    static constexpr const char* kQuestionnairesRecord = "questionnairesStatus";
    static constexpr double kRowHeight = 54;
    static constexpr double kHeaderHeight = 140;
    static constexpr double kBottomBarHeight = 60;
    static constexpr int64_t kRedDotTag = 501;
    static constexpr int64_t kPointsLabelTag = 502;
    static constexpr int64_t kNewMarkTag = 503;

    struct Row {
        std::string title;
        std::string image;
    };

    PersonalCenterViewController() { hideLeftNav = true; }

    // The personal centre shown in the drawer's left panel; nullptr when none.
    static std::shared_ptr<PersonalCenterViewController> shownIn(platform::ui::DrawerController* drawer);
    // The role type as the header's role label shows it ("教师", "家长", ...; "" for others).
    static std::string roleText(int64_t roleType);
    // What a row of the title opens in the running edition, signed in: the
    // class name of its screen, "" for a page or a prompt of its own, nullopt
    // for nothing. A row whose screen this client does not have is not shown.
    static std::optional<std::string> rowScreen(const std::string& title);
    static bool rowOpensSomething(const std::string& title);

    void viewDidLoad() override;
    void createFields() override;
    void createViews() override;
    void createEvents() override;
    void viewWillAppear(bool animated) override;

    // Rows, header and bottom bar for who is signed in now.
    void updatePersonalTable();
    void cleanPersonalCenterInfo() override { updatePersonalTable(); }
    // The signed-in role as an address-book person (built anew on each call).
    std::shared_ptr<PersonModel> personModel();

    const std::vector<Row>& rows() const { return dataSource_; }
    std::shared_ptr<platform::ui::TableView> centerTable() const { return centerTable_; }
    std::shared_ptr<platform::ui::Label> nameLabel() const { return nameLabel_; }
    std::shared_ptr<platform::ui::Label> userRoleLabel() const { return userRoleLabel_; }
    std::shared_ptr<platform::ui::Label> loginTitle() const { return loginTitle_; }
    std::shared_ptr<platform::ui::Button> loginBtn() const { return loginBtn_; }
    std::shared_ptr<platform::ui::Button> qrcodeButton() const { return qrcodeButton_; }
    std::shared_ptr<platform::ui::View> bottomView() const { return bottomView_; }
    bool isShowRedImage() const { return isShowRedImage_; }
    bool hasAuditData() const { return hasAuditData_; }

    // ---- Navigation (PersonalCenterNavigation.cpp) ----------------------------------
    void navigationToVCWithIndexPath(const platform::ui::IndexPath& indexPath);
    void novigationToPersonDetailVC();
    void jumpToEditPersonalView();
    void natigationToModifyPwdVC();
    void navigationToPointMainVC();
    void navigationToBindingVC();
    void leftMenuAlertOpenBusinessWithLevel(int64_t level);
    // The alert with "取消" and "订购"; "订购" presents the service list.
    std::shared_ptr<platform::ui::AlertView> LunvarChangeRolesToParentAlert();
    // The service list titled "业务办理" in a stack of its own, presented from the drawer.
    void showServiceList();

    // ---- Sign-out -----------------------------------------------------------------------
    // "是否退出登录？"; its "确定" signs out.
    void logoutButtonClick();
    // Forgets the remembered password (the account stays), then signs out
    // and tells the server.
    void requestLoggedOut();

    long numberOfRowsInSection(platform::ui::TableView&, long section) override;
    std::shared_ptr<platform::ui::TableViewCell> cellForRowAtIndexPath(platform::ui::TableView&,
                                                                       const platform::ui::IndexPath&) override;
    double heightForRowAtIndexPath(platform::ui::TableView&, const platform::ui::IndexPath&) override {
        return kRowHeight;
    }
    void didSelectRowAtIndexPath(platform::ui::TableView&, const platform::ui::IndexPath&) override;

private:
    void setupLoginState();
    void updateUserIcon();
    void creatBottomView();
    void fetchAuditData();
    void qrcodeButtonAction();
    void loginButtonClick();
    void styleCell(platform::ui::TableViewCell& cell, const Row& row);
    // Stage two of a row tap: what the title opens for a signed-in user.
    void openRow(const std::string& title);
    // Stage three, the edition's service rows.
    void openServiceRow(const std::string& title);
    // The two presenters of the screens a row opens.
    std::shared_ptr<platform::ui::ViewController> fromDrawer();
    std::shared_ptr<platform::ui::ViewController> fromKeyWindow();
    // The screen of the class name, titled, at the root of a stack of its
    // own, presented (animated) by the presenter; whether there was one.
    bool presentNamed(const std::string& className, const std::string& title,
                      const std::shared_ptr<platform::ui::ViewController>& presenter);
    // A back-end page in the browser, presented in a stack of its own.
    void presentPage(const std::string& url, const std::string& title,
                     const std::shared_ptr<platform::ui::ViewController>& presenter);
    void closeDrawer();

    std::vector<Row> dataSource_;
    bool isShowRedImage_ = false;
    bool hasAuditData_ = false;
    std::shared_ptr<PersonModel> personModel_;
    std::shared_ptr<platform::ui::TableView> centerTable_;
    std::shared_ptr<platform::ui::View> loginView_;
    std::shared_ptr<platform::ui::Button> loginBtn_;
    std::shared_ptr<platform::ui::ImageView> headImage_;
    std::shared_ptr<platform::ui::Label> nameLabel_;
    std::shared_ptr<platform::ui::Label> userRoleLabel_;
    std::shared_ptr<platform::ui::Label> loginTitle_;
    std::shared_ptr<platform::ui::Button> qrcodeButton_;
    std::shared_ptr<platform::ui::View> bottomView_;
    std::shared_ptr<platform::ui::ImageView> background_;
};

}  // namespace quv
