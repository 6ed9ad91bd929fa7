#pragma once
// What the pickers of the area chain share: the searchable list laid over
// the screen, the name-value request of their step (command 10008, with
// "userId" 0 and "joinId" by purpose over the common parameters, no
// "phone"), the spinner and the prompts of its outcome, the heading in the
// theme colour, and the hand-back of the choices to the form that opened
// the chain. Main thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "login/AreaChainForm.h"
#include "login/AreaView.h"
#include "shell/base/BaseViewController.h"

namespace quv {

class NameValueModel;
class NameValueParams;
class ReqAddClass;

// The pickers know the chain's purposes (AreaChainPurpose) by their own names.
class AreaPickerViewController : public BaseViewController, public AreaViewDelegate, public AreaChainPurpose {
public:
    static constexpr const char* kWrongReplyText = "服务器返回数据有误";
    // The key of the failure text in the login texts.
    static constexpr const char* kFailTextKey = "request_data_fail_text";
    // The forms the chain returns to, by class name.
    static constexpr const char* kSupplementInfoForm = "SupplementInfoViewController";
    static constexpr const char* kJoinApplicationForm = "JoinClassGroupByApplyViewController";
    static constexpr const char* kRegisterGuideForm = "RegisterGuideViewController";
    static constexpr const char* kStudentOrderForm = "StudentOpenCPViewController";

    int64_t registerOrOpenType = kServiceOpening;
    std::shared_ptr<NameValueModel> cityObj;
    std::shared_ptr<NameValueModel> areaObj;
    std::shared_ptr<NameValueModel> schoolObj;
    std::shared_ptr<NameValueModel> gradeObj;

    std::shared_ptr<AreaView> areaView() const { return areaView_; }
    // Asks for the step's list (again).
    virtual void requestData() = 0;

    // The heading's label in the theme colour.
    void sectionWithHeaderView(platform::ui::View& header, platform::ui::Label& textLabel) override;

    // The name of an item ("" for none).
    static std::string nameOf(const std::shared_ptr<NameValueModel>& item);
    static std::string idOf(const std::shared_ptr<NameValueModel>& item);
    // The integer value of an item's id, as the server's integer fields take
    // it: its leading number, clamped to 64 bits; 0 for none.
    static int64_t integerIdOf(const std::shared_ptr<NameValueModel>& item);

protected:
    struct ListLook {
        const char* title = "";
        int64_t style = AreaView::kHeadedStyle;
        const char* placeholder = "";
        std::string sectionName;
    };
    // The list at the screen's top, as high as the application frame less
    // 44 (less `shorterBy` more), with this screen as both delegates.
    void createAreaView(const ListLook& look, double shorterBy = 0);
    // The parameters of a step: "userId" 0, "joinId" 0 unless set after.
    static std::shared_ptr<NameValueParams> listParams(const std::string& name, int64_t type,
                                                       const std::string& replyId, const std::string& areaAbb);
    // The current role's join id for purpose 2, else 0.
    int64_t joinIdForPurpose() const;
    // Sends the list request and shows its items or its failure.
    void requestNameValues(const std::shared_ptr<NameValueParams>& params);

public:
    // Goes back from the screen to the first stacked form of the class,
    // handing it city, district, school, the grade when given, and the
    // class, then letting `more` finish with the form; one screen back and
    // nothing handed over without such a form.
    struct Choices {
        std::shared_ptr<NameValueModel> city, area, school, klass;
        std::shared_ptr<NameValueModel> grade;  // handed over only when set
    };
    using FormBlock = std::function<void(platform::ui::ViewController& form)>;
    static void handBackTo(BaseViewController& from, const std::string& formName, const Choices& choices,
                           const FormBlock& more = nullptr);
    // Creates a class on the server (command 100014) under a spinner in the
    // screen's view; the new class (the name given, the server's id,
    // isSelected) goes to the block, a refusal shows the server's text in
    // the view and leaves the screen as it is.
    static void requestAddClass(const std::shared_ptr<BaseViewController>& from,
                                const std::shared_ptr<ReqAddClass>& params, const std::string& className,
                                std::function<void(const std::shared_ptr<NameValueModel>& klass)> created);

protected:
    std::shared_ptr<AreaView> areaView_;
};

}  // namespace quv
