#include "settings/account/ModifyPSWViewController.h"

#include "helpers/BaseHelperPrompts.h"
#include "helpers/BaseHelperTheme.h"
#include "platform/foundation/Text.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "session/UserModuleData.h"
#include "session/UserModuleModels.h"
#include "shell/base/ScreenClass.h"
#include "views/buttons/NbButton.h"

namespace quv {

namespace ui = platform::ui;
using ui::Color;
using ui::Rect;

QUV_REGISTER_SCREEN(ModifyPSWViewController)

namespace {

struct PasswordRowLook {
    BaseHelperTheme::ImagePtr background;
    BaseHelperTheme::ImagePtr icon;  // nullptr: no icon
    double iconHeight;
    const char* placeholder;  // nullptr: none
    bool secure;
};

}  // namespace

std::optional<std::string> ModifyPSWViewController::ruleMessage(int64_t modifyType, const std::string& first,
                                                                const std::string& newPassword,
                                                                const std::string& confirmation) {
    using platform::text::isBlank;
    if (isBlank(first)) return modifyType == kResetType ? "验证码不能为空！" : "旧密码不能为空！";
    if (isBlank(newPassword)) return "新密码不能为空！";
    if (isBlank(confirmation)) return "确认密码不能为空！";
    if (newPassword != confirmation) return "新密码和确认密码不一致！";
    return std::nullopt;
}

void ModifyPSWViewController::createViews() {
    const double width = ui::Screen::main().bounds.width();
    // The first row's look follows the mode; an unknown mode shows no icon
    // and no placeholder, and its text stays readable.
    PasswordRowLook first{.background = BaseHelperTheme::themeImageWithImageName("cell_BackImage_Top"),
                          .icon = nullptr,
                          .iconHeight = 20,
                          .placeholder = nullptr,
                          .secure = false};
    if (modifyType == kResetType) {
        first.icon = BaseHelperTheme::themeImageWithImageName("reset_psw_icon");
        first.placeholder = "验证码";
    } else if (modifyType == kChangeType) {
        first.icon = BaseHelperTheme::themeImageWithImageName("passWord_icon");
        first.placeholder = "旧密码";
        first.secure = true;
    }
    const PasswordRowLook looks[3] = {
        first,
        {.background = BaseHelperTheme::themeImageWithImageName("cell_BackImage_Middle"),
         .icon = BaseHelperTheme::themeImageWithImageName("passWord_icon"),
         .iconHeight = 20,
         .placeholder = "新密码",
         .secure = true},
        {.background = BaseHelperTheme::themeImageWithImageName("cell_BackImage_Bottom"),
         .icon = BaseHelperTheme::themeImageWithImageName("comfim_psw_icon"),
         .iconHeight = 24,
         .placeholder = "确认密码",
         .secure = true},
    };
    for (int i = 0; i < 3; ++i) {
        const auto& look = looks[i];
        auto row = ui::View::make<ui::View>(Rect(10, 20 + 44.0 * i, width - 20, 44));
        row->setBackgroundColor(Color::clear());
        auto background = ui::View::make<ui::ImageView>(Rect(0, 0, width - 20, 44));
        background->setImage(look.background);
        row->addSubview(background);
        auto field = ui::View::make<ui::TextField>(Rect(5, 2, width - 30, 40));
        field->setTag(kFirstFieldTag + i);
        field->setBackgroundColor(Color::clear());
        field->setFont(ui::Font::system(16));
        field->setClearButtonMode(ui::ViewMode::WhileEditing);
        field->setSecureTextEntry(look.secure);
        if (look.placeholder) field->setPlaceholder(look.placeholder);
        if (look.icon) {
            auto holder = ui::View::make<ui::View>(Rect(0, 0, 26, 34));
            auto icon = ui::View::make<ui::ImageView>(Rect(2, 7, 20, look.iconHeight));
            icon->setImage(look.icon);
            holder->addSubview(icon);
            field->setLeftView(holder);
            field->setLeftViewMode(ui::ViewMode::Always);
        }
        field->delegate = asDelegate<ui::TextFieldDelegate>();
        row->addSubview(field);
        view()->addSubview(row);
        fields_[i] = field;
    }
    submit_ = ui::View::make<NbButton>(Rect(15, 222, width - 30, 40));
    submit_->setBackgroundColor(BaseHelperTheme::currentThemeColor());
    submit_->layer().setCornerRadius(5);
    submit_->setClipsToBounds(true);
    submit_->setTitle("确  定");
    submit_->setTitleColor(Color::white());
    submit_->titleLabel()->setFont(ui::Font::boldSystem(18));
    view()->addSubview(submit_);
}

void ModifyPSWViewController::createEvents() {
    submit_->addActionWithBlock(weakly(&ModifyPSWViewController::submitButtonClick));
}

bool ModifyPSWViewController::textFieldShouldReturn(ui::TextField& field) {
    field.resignFirstResponder();
    return true;
}

void ModifyPSWViewController::submitButtonClick() {
    const std::string first = fields_[0]->text();
    const std::string newPassword = fields_[1]->text();
    if (auto message = ruleMessage(modifyType, first, newPassword, fields_[2]->text())) {
        BaseHelperPrompts::showAlertViewWithTitle(std::string(kHintTitle), *message)->show();
        return;
    }
    auto start = whileShown([this] { BaseHelperPrompts::showProgressHudInView(*view(), true, false); });
    auto hide = whileShown([this] { BaseHelperPrompts::hideProgressHudInView(*view()); });
    auto failure = whileShown([this](const std::string& text, int64_t code) {
        BaseHelperPrompts::hideProgressHudInView(*view());
        showProgressHudWithFailText(text, code);
    });

    if (isReset()) {
        auto params = std::make_shared<SetPwdParams>();
        params->authCode = first;
        params->account = userAccount;
        params->setPassword = newPassword;
        UserModuleData::requestSetPwd(
            params, start,
            [hide, back = whileShown([this] {
                       if (auto* nav = navigationController()) nav->popToRootViewController(true);
                   })](const std::shared_ptr<RootModel>&) {
                hide();
                BaseHelperPrompts::showAlertViewWithTitle(std::nullopt, std::string(kResetDoneText))->show();
                // Back to the root at once, while the alert shows.
                back();
            },
            failure);
        return;
    }
    auto params = std::make_shared<ModifyPwdParams>();
    params->oldPassword = first;
    params->setPassword = newPassword;
    UserModuleData::requestModifyPwd(
        params, start,
        [hide](const std::shared_ptr<RootModel>&) {
            hide();
            BaseHelperPrompts::showAlertViewWithTitle(std::nullopt, std::string(kChangeDoneText))->show();
        },
        failure);
}

}  // namespace quv
