// The own card's profile editing in the editions that allow it: the edit
// item, the profile and bound-phone requests, the checks and the submission
// with its review answers, the review state bar and the sign-in tip.
#include "contacts/ContactModels.h"
#include "contacts/ContactTexts.h"
#include "contacts/PersonDetailViewController.h"
#include "core-session/QuvGlobal.h"
#include "core-session/RoleModel.h"
#include "core-session/UserModel.h"
#include "data/DBHelper.h"
#include "data/DataDefault.h"
#include "helpers/BaseHelperPrompts.h"
#include "helpers/UserLevelHelper.h"
#include "platform/foundation/Text.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TableViewCell.h"
#include "session/UserModuleData.h"
#include "session/UserModuleModels.h"
#include "utilities/NSStringCategory.h"
#include "views/buttons/NbButton.h"

namespace quv {

namespace ui = platform::ui;
using ui::Color;
using ui::Rect;

namespace {

constexpr const char* kCardReadRefusalKey = "hasReadTransferStateFail";
constexpr const char* kCardProfileSeenKey = "kUserEditPersonalDetailKey";
const Color kCardLockedGrey = Color::withRGB255(226, 224, 224);

std::string editItemTitle() {
    return ContactTexts::text("personDeailNavEditTitle", "编辑");
}
std::string saveItemTitle() {
    return ContactTexts::text("personDeailNavSaveTitle", "提交");
}

bool editsInWendaroLayout() {
    return PersonDetailLook::current().serviceRows == PersonDetailLook::ServiceRows::Wendaro;
}

// The number of characters (UTF-16 units, as the field counts them).
size_t typedLength(const std::string& text) {
    return platform::text::utf16Length(text);
}

}  // namespace

std::optional<std::string> PersonDetailViewController::profileRefusal(const std::optional<std::string>& classId,
                                                                      const std::string& typedName,
                                                                      const std::string& relation) {
    if (!classId || classId->empty() || *classId == "0") return std::string("请选择班级");
    if (typedName.empty()) return std::string("请输入学生姓名");
    if (typedLength(typedName) >= 7) return std::string("姓名最多输入6个字符");
    if (relation.empty()) return std::string("请选择亲属关系");
    return std::nullopt;
}

void PersonDetailViewController::setupEditItem() {
    if (!canEdit) return;
    editItem_ = navItemIsLeft(false, editItemTitle(), weakly(&PersonDetailViewController::editItemTapped));
}

void PersonDetailViewController::viewDidAppear(bool animated) {
    BaseLogicViewController::viewDidAppear(animated);
    if (look().marksProfileSeen && QuvGlobal::sharedQuvGlobal()->currentRole())
        DataDefault::setBool(true, kCardProfileSeenKey, true);
}

void PersonDetailViewController::requestProfile() {
    if (!look().profileRequest || !canEdit) return;
    auto role = QuvGlobal::sharedQuvGlobal()->currentRole();
    if (!role) return;
    schoolValObj_ = NameValueModel::createWithModelId(
        std::to_string(role->schoolId), role->schoolName.empty() ? "暂无学校" : role->schoolName, std::nullopt);
    classValObj_ = NameValueModel::createWithModelId(
        std::to_string(role->classId), role->className.empty() ? "暂无班级" : role->className, std::nullopt);
    UserModuleData::requestGetUserInfo(
        whileShown([this] {
            BaseHelperPrompts::showProgressLoadingInView(*scrollView_);
            if (editItem_) editItem_->setEnabled(false);
        }),
        whileShown([this](const std::shared_ptr<GetUserInfoModel>& reply) {
            BaseHelperPrompts::hideProgressHudInView(*scrollView_);
            if (editItem_) editItem_->setEnabled(true);
            if (!reply) return;
            classValObj_ =
                NameValueModel::createWithModelId(std::to_string(reply->classId), reply->className, std::nullopt);
            cityValObj_ = NameValueModel::createWithModelId(std::to_string(reply->cityId), reply->cityName.value_or(""),
                                                            std::nullopt);
            gradeValObj_ =
                NameValueModel::createWithModelId(std::to_string(reply->gradeId), reply->gradeName, std::nullopt);
            QuvGlobal::sharedQuvGlobal()->updateCurrentRole([&](RoleModel& r) {
                r.classId = reply->classId;
                if (!NSStringCategory::isNullOrEmpty(reply->relationShip)) r.relation = reply->relationShip;
                if (!NSStringCategory::isNullOrEmpty(reply->stuNumber)) {
                    r.stuNumber = std::to_string(std::atol(reply->stuNumber->c_str()));
                    if (person_) person_->stuNumber = r.stuNumber;
                }
                if (!NSStringCategory::isNullOrEmpty(reply->studentICCardNum)) {
                    r.studentICCardNum = *reply->studentICCardNum;
                    if (person_) person_->studentICCardNum = *reply->studentICCardNum;
                }
                if (!NSStringCategory::isNullOrEmpty(reply->stuName)) r.stuName = reply->stuName;
                if (!NSStringCategory::isNullOrEmpty(reply->stuLocationNum)) r.stuLocationNum = *reply->stuLocationNum;
            });
            setTableFootViewValue(reply->transferState == 0 || reply->transferState == -1 ? 0 : reply->transferState);
            getEidtTableViewDataSouce();
            table_->reloadData();
            updatePositionForViews();
        }),
        whileShown([this](const std::string&, int64_t) { BaseHelperPrompts::hideProgressHudInView(*scrollView_); }));
}

void PersonDetailViewController::requestBindedPhoneInfo() {
    auto global = QuvGlobal::sharedQuvGlobal();
    if (look().serviceRows == PersonDetailLook::ServiceRows::None || !global->isParent()) return;
    BaseHelperPrompts::showProgressLoadingInView(*view());
    UserModuleData::requestBindedPhoneInfo(
        nullptr, whileShown([this](const std::shared_ptr<PhoneBindedInfoModel>& reply) {
            BaseHelperPrompts::hideProgressHudInView(*view());
            phoneModel_ = reply;
            if (editsInWendaroLayout() && reply && !NSStringCategory::isNullOrEmpty(reply->serviceNumber)) {
                auto hint = hintLabel();
                hint->setText("注：服务号码为业务接收号码，付费号码需为WendaroHaldorn号码，用于Selvane业务扣费。");
                scrollView_->addSubview(hint);
                if (tableFootView_ && tableFootView_->superview()) view()->bringSubviewToFront(tableFootView_.get());
            }
            getEidtTableViewDataSouce();
            heightForTableView = 0;
            table_->reloadData();
            updatePositionForViews();
        }),
        whileShown([this](const std::string&, int64_t) { BaseHelperPrompts::hideProgressHudInView(*view()); }));
}

std::shared_ptr<ui::Label> PersonDetailViewController::hintLabel() {
    if (!hintLabel_) {
        hintLabel_ = ui::View::make<ui::Label>(Rect(10, 0, ui::Screen::main().bounds.width() - 30, 60));
        hintLabel_->setFont(ui::Font::system(13));
        hintLabel_->setTextColor(Color::withWhite(0.529));
        hintLabel_->setNumberOfLines(0);
    }
    return hintLabel_;
}

std::shared_ptr<ui::View> PersonDetailViewController::tableFootView() {
    if (!tableFootView_) {
        const double w = ui::Screen::main().bounds.width();
        tableFootView_ = ui::View::make<ui::View>(Rect(0, ui::Screen::main().bounds.height() - 20 - 88, w, 44));
        tableFootView_->setBackgroundColor(Color::black());
        auto first = ui::View::make<ui::Label>(Rect(15, 0, w - 30, 44));
        first->setTag(1);
        first->setFont(ui::Font::boldSystem(15));
        first->setTextColor(Color::white());
        first->setTextAlignment(ui::TextAlignment::Center);
        auto second = ui::View::make<ui::Label>(Rect(15, 22, w - 30, 18));
        second->setTag(2);
        second->setFont(ui::Font::system(14));
        second->setTextColor(Color::white());
        second->setTextAlignment(ui::TextAlignment::Center);
        second->setHidden(true);
        tableFootView_->addSubview(first);
        tableFootView_->addSubview(second);
    }
    return tableFootView_;
}

void PersonDetailViewController::setTableFootViewValue(int64_t state) {
    auto bar = tableFootView();
    if (state < 1) {
        bar->removeFromSuperview();
        return;
    }
    view()->addSubview(bar);
    view()->bringSubviewToFront(bar.get());
    auto first = std::dynamic_pointer_cast<ui::Label>(bar->viewWithTag(1));
    auto second = std::dynamic_pointer_cast<ui::Label>(bar->viewWithTag(2));
    const double w = bar->frame().width();
    if (state == 1) {
        isChecking_ = true;
        first->setText("老师正在处理您的申请，请耐心等待");
        first->setFrame(Rect(15, 0, w - 30, 40));
        second->setHidden(true);
    } else if (state == 2) {
        first->setText("很抱歉，您的资料未通过审校！");
        first->setFrame(Rect(15, 0, w - 30, 20));
        second->setText("(如有疑问，请联系班主任)");
        second->setHidden(false);
        if (look().refusalShowsOnce) {
            if (DataDefault::boolForKey(kCardReadRefusalKey, false)) {
                bar->removeFromSuperview();
            } else {
                DataDefault::setBool(true, kCardReadRefusalKey, false);
            }
        }
    }
}

void PersonDetailViewController::editItemTapped() {
    const bool allowed = UserLevelHelper::haveLevelToDoWithFunctionName(
        "LevelFor_DeskMainViewController", whileShown([this](int64_t level) { alertOpenBusinessWithLevel(level); }));
    if (!allowed) return;
    if (!isEditing_) {
        if (editItem_) editItem_->setTitle(saveItemTitle());
        isEditing_ = true;
        table_->reloadData();
        return;
    }
    dismissKeyboard();
    const std::string typed = nameTextFiled_ ? nameTextFiled_->text() : std::string();
    auto refusal = profileRefusal(classValObj_ ? std::optional<std::string>(classValObj_->modelId) : std::nullopt,
                                  typed, relationValObj_ ? relationValObj_->name : std::string());
    if (refusal) {
        showProgressHudWithText(*refusal);
        return;
    }
    auto role = QuvGlobal::sharedQuvGlobal()->currentRole();
    if (!role) return;
    auto confirm = [this](const char* message, int64_t tag) {
        auto alert = ui::View::make<ui::AlertView>(std::string("温馨提示"), std::string(message),
                                                   asDelegate<ui::AlertViewDelegate>(), std::string("取消"),
                                                   std::vector<std::string>{"确定"});
        alert->setTag(tag);
        alert->show();
    };
    if (schoolValObj_ && std::to_string(role->schoolId) != schoolValObj_->modelId) {
        confirm("您所选择的学校与你以前的学校不同，确定是否转校", kSchoolChangeAlertTag);
    } else if (std::to_string(role->classId) != classValObj_->modelId) {
        confirm("修改班级基础信息后，旧班级相关的消息将会被清空，请确定是否修改！", kClassChangeAlertTag);
    } else {
        if (look().refusalShowsOnce) DataDefault::removeWithKey(kCardReadRefusalKey, false);
        updatePersonInfo();
    }
}

void PersonDetailViewController::updatePersonInfo() {
    // One submission at a time.
    if (submitting_) return;
    dismissKeyboard();
    auto role = QuvGlobal::sharedQuvGlobal()->currentRole();
    if (!role || !classValObj_) return;
    auto params = std::make_shared<UpdateUserInfoParams>();
    params->classId = std::atol(classValObj_->modelId.c_str());
    params->stuName = NSStringCategory::trimWithSpace(nameTextFiled_ ? nameTextFiled_->text() : std::string());
    params->schoolId = role->schoolId;
    params->relationShip = relationValObj_ ? relationValObj_->name : std::string();
    const std::string name = params->stuName;
    const std::string relation = params->relationShip;
    const int64_t classId = params->classId;
    submitting_ = true;
    UserModuleData::requestUpdateUserInfo(
        params, whileShown([this] { showProgressLoading(); }),
        whileShown([this, name, relation, classId](const std::shared_ptr<UpdPersonResModel>& answer) {
            submitting_ = false;
            if (answer) answerSubmission(*answer, name, relation, classId);
        }),
        whileShown([this](const std::string& text, int64_t code) {
            submitting_ = false;
            hideProgressHud();
            showProgressHudWithFailText(text, code);
        }));
}

void PersonDetailViewController::answerSubmission(const UpdPersonResModel& answer, const std::string& name,
                                                  const std::string& relation, int64_t classId) {
    const int64_t state = answer.transferState;
    setTableFootViewValue(state);
    hideProgressHud();
    auto global = QuvGlobal::sharedQuvGlobal();
    if (look().submissionChangesRole) {
        global->updateCurrentRole([&](RoleModel& r) {
            r.stuName = name;
            r.relation = relation;
        });
        if (person_) person_->stuName = name;
    }
    if (auto user = global->userModel()) UserModuleData::saveLoginUserToDisk(user);
    isEditing_ = false;
    if (editItem_) editItem_->setTitle(editItemTitle());
    auto role = global->currentRole();
    switch (state) {
        case -1:
            setTableFootViewValue(0);
            if (role && classId == role->classId) {
                showProgressHudWithText("修改成功");
                getEidtTableViewDataSouce();
                table_->reloadData();
            } else {
                if (role) DBHelper::clearDBForRole(*role);
                showReloginTip("修改班级成功，点击确定重新登录，获取最新班级信息");
            }
            break;
        case 1:
            isChecking_ = true;
            showProgressHudWithText("修改信息提交成功，请等待审校");
            getEidtTableViewDataSouce();
            table_->reloadData();
            setTableFootViewValue(1);
            break;
        case 2:
            setTableFootViewValue(2);
            break;
        case 0:
            if (editsInWendaroLayout()) {
                showProgressHudWithText("修改信息成功");
            } else {
                showReloginTip("修改转校信息成功，点击确定重新登录，获取最新学校信息");
            }
            break;
        default:
            break;
    }
    table_->reloadData();
}

void PersonDetailViewController::showReloginTip(const std::string& message) {
    ui::AlertView::showWithActions(std::string(), message, {.title = "确定", .action = whileShown([this] {
                                                                                 UserModuleData::requestLogout(
                                                                                     nullptr, nullptr, nullptr);
                                                                                 popViewController();
                                                                                 showLoginVCrWithCompletion(nullptr);
                                                                             })});
}

void PersonDetailViewController::tableViewdidRelationValue(const std::string& relation) {
    if (relationValObj_) relationValObj_->name = relation;
    if (person_ && nameTextFiled_) person_->stuName = nameTextFiled_->text();
    if (rows_.size() > 2)
        rows_[2] = Row{.title = kStudentNameRow, .text = person_ ? person_->stuName.value_or("") : ""};
    table_->reloadData();
}

void PersonDetailViewController::tableViewdidSelectType(int64_t type, const std::shared_ptr<NameValueModel>& value) {
    tableViewdidSelectType(type, value, 0);
}

void PersonDetailViewController::tableViewdidSelectType(int64_t type, const std::shared_ptr<NameValueModel>& value,
                                                        int64_t gradeId) {
    if (type == 1 && value) {
        classValObj_ = value;
        if (!gradeValObj_) gradeValObj_ = NameValueModel::createWithModelId("", "", std::nullopt);
        gradeValObj_->modelId = std::to_string(gradeId);
        if (rows_.size() > 1) rows_[1] = Row{.title = "所在班级", .model = classValObj_};
    }
    if (person_ && nameTextFiled_) person_->stuName = nameTextFiled_->text();
    if (rows_.size() > 2)
        rows_[2] = Row{.title = kStudentNameRow, .text = person_ ? person_->stuName.value_or("") : ""};
    table_->reloadData();
}

void PersonDetailViewController::textFieldDidEndEditing(ui::TextField& field) {
    if (editsInWendaroLayout() && &field == nameTextFiled_.get() && person_) person_->stuName = field.text();
}

void PersonDetailViewController::styleEditableCell(ui::TableViewCell& cell, const Row& row) {
    const bool locked = row.title == "学生学号" || row.title == "服务号码" || row.title == "付费号码";
    if (!row.model) {
        Color ground = Color::white();
        if (isEditing_ && locked) ground = kCardLockedGrey;
        if (isEditing_ && row.title == kStudentNameRow && isChecking_) ground = kCardLockedGrey;
        cell.setBackgroundColor(ground);
        if (nameTextFiled_ && row.title == kStudentNameRow) nameTextFiled_->setEnabled(isEditing_ && !isChecking_);
        return;
    }
    bool editable = false;
    if (isEditing_) {
        editable = isChecking_ ? (row.title != "所在学校" && row.title != "所在班级") : row.title != "所在学校";
    }
    cell.setBackgroundColor(isEditing_ && !editable ? kCardLockedGrey : Color::white());
    cell.setAccessoryType(editable ? ui::TableViewCellAccessoryType::DisclosureIndicator
                                   : ui::TableViewCellAccessoryType::None);
}

}  // namespace quv
