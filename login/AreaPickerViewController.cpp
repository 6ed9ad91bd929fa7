/*
 * Gives the pickers of the area chain one list view, one request path and one way back. A subclass
 * lays out the list with createAreaView(), then passes parameters from listParams() to
 * requestNameValues(), whose reply fills areaView_ and reloads its table; the list must therefore
 * exist before the request goes out. Taps come back through the AreaViewDelegate side of the
 * class. handBackTo() and requestAddClass() are static and work on the screen passed in, which
 * need not be a picker.
 */
#include "login/AreaPickerViewController.h"

#include <nlohmann/json.hpp>

#include "core-session/QuvGlobal.h"
#include "core-session/RoleModel.h"
#include "helpers/BaseHelperPrompts.h"
#include "helpers/BaseHelperTheme.h"
#include "login/AreaChainForm.h"
#include "login/LoginForm.h"
#include "login/LoginTexts.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "session/BusinessModels.h"
#include "session/UserModuleData.h"
#include "session/UserModuleModels.h"
#include "utilities/NSDictionaryCategory.h"
#include "views/bars/QuvSearchBar.h"

namespace quv {

std::string AreaPickerViewController::nameOf(const std::shared_ptr<NameValueModel>& item) {
    return item ? item->name : std::string();
}

std::string AreaPickerViewController::idOf(const std::shared_ptr<NameValueModel>& item) {
    return item ? item->modelId : std::string();
}

int64_t AreaPickerViewController::integerIdOf(const std::shared_ptr<NameValueModel>& item) {
    // The id goes through the JSON number conversion as a string, so "12" gives 12; a null item
    // yields 0 without being read.
    return item ? JsonValue::longLongValue(nlohmann::json(item->modelId)) : 0;
}

void AreaPickerViewController::createAreaView(const ListLook& look, double shorterBy) {
    setTitle(look.title);
    const double width = platform::ui::Screen::main().bounds.width();
    // With an application frame 548 points high the list is 504 high, or 454 with shorterBy 50.
    const double height = LoginForm::applicationFrameHeight() - 44 - shorterBy;
    areaView_ = AreaView::initWithFrame(platform::ui::Rect(0, 0, width, height), look.style);
    areaView_->delegate = asDelegate<AreaViewDelegate>();
    areaView_->setViewControllerDelegate(sharedController());
    // A plain-style list has no search bar, hence the check. For the other styles this replaces
    // the list's default placeholder, even when the look leaves its own empty.
    if (auto bar = areaView_->searchBar()) bar->setPlaceholder(look.placeholder);
    areaView_->sectionName = look.sectionName;
    view()->addSubview(areaView_);
}

void AreaPickerViewController::sectionWithHeaderView(platform::ui::View&, platform::ui::Label& textLabel) {
    textLabel.setTextColor(BaseHelperTheme::currentThemeColor());
}

std::shared_ptr<NameValueParams> AreaPickerViewController::listParams(const std::string& name, int64_t type,
                                                                      const std::string& replyId,
                                                                      const std::string& areaAbb) {
    auto params = NameValueParams::initWithName(name, type, replyId, areaAbb);
    params->userId = 0;
    params->joinId = 0;
    return params;
}

int64_t AreaPickerViewController::joinIdForPurpose() const {
    // Purpose 2 without a current role also gives 0, so 0 does not tell the two cases apart.
    if (registerOrOpenType != kApplicationDetails) return 0;
    auto role = QuvGlobal::sharedQuvGlobal()->currentRole();
    return role ? role->joinId : 0;
}

void AreaPickerViewController::requestNameValues(const std::shared_ptr<NameValueParams>& params) {
    BaseHelperPrompts::showProgressLoadingInView(*view());
    // The screen stays alive until its reply has been handled, even when popped before.
    auto keep = sharedController();
    UserModuleData::requestNameValue(
        params, nullptr,
        [keep](const std::vector<std::shared_ptr<OpenBusinessViewModel>>& items) {
            auto self = std::dynamic_pointer_cast<AreaPickerViewController>(keep);
            BaseHelperPrompts::hideProgressHudInView(*self->view());
            // The reply's models go into the list as pointers to their base type. setDataSource()
            // does not redraw anything, so the reload has to follow it.
            self->areaView_->setDataSource(AreaView::Items(items.begin(), items.end()));
            self->areaView_->tableView()->reloadData();
        },
        [keep](const std::string&, int64_t code) {
            auto self = std::dynamic_pointer_cast<AreaPickerViewController>(keep);
            BaseHelperPrompts::hideProgressHudInView(*self->view());
            // The server's text is ignored in favour of the fixed login text; only the code is
            // passed on. The list keeps the items it had.
            self->showProgressHudWithFailText(LoginTexts::textOrKey(kFailTextKey), code);
        });
}

void AreaPickerViewController::handBackTo(BaseViewController& from, const std::string& formName, const Choices& choices,
                                          const FormBlock& more) {
    // The block takes its own copies of the choices and of `more`, so it does not depend on the
    // caller's references when the pop runs it.
    from.popToViewControllerName(formName, [choices, more](platform::ui::ViewController& found) {
        if (auto* form = dynamic_cast<AreaChainForm*>(&found)) {
            form->setCityObj(choices.city);
            form->setAreaObj(choices.area);
            form->setSchoolObj(choices.school);
            // A null grade leaves the form's grade untouched, whereas a null city, district,
            // school or class is still handed over.
            if (choices.grade) form->setGradeObj(choices.grade);
            form->setClassObj(choices.klass);
        }
        // Runs after the setters, so it sees the form with its new choices; it also runs when the
        // found screen is not an AreaChainForm.
        if (more) more(found);
    });
}

void AreaPickerViewController::requestAddClass(
    const std::shared_ptr<BaseViewController>& from, const std::shared_ptr<ReqAddClass>& params,
    const std::string& className, std::function<void(const std::shared_ptr<NameValueModel>& klass)> created) {
    BaseHelperPrompts::showProgressLoadingInView(*from->view());
    UserModuleData::requestAddClass(
        params, [] {},
        [from, className, created = std::move(created)](const std::string& classId) {
            auto klass = NameValueModel::createWithModelId(classId, className, std::nullopt);
            klass->isSelected = true;
            // The block may leave the screen: `from` is held strongly, so its view still exists
            // when the spinner is hidden afterwards. The block is called unchecked, so it must not
            // be empty.
            created(klass);
            BaseHelperPrompts::hideProgressHudInView(*from->view());
        },
        [from](const std::string& text, int64_t code) {
            BaseHelperPrompts::hideProgressHudInView(*from->view());
            BaseHelperPrompts::showProgressHudInView(*from->view(), std::optional<std::string>(text), code);
        });
}

}  // namespace quv
