#include "study/CPAuthViewController.h"

#include <nlohmann/json.hpp>

#include <cmath>

#include "helpers/AlertHelperView.h"
#include "helpers/BaseHelperPrompts.h"
#include "helpers/BaseHelperText.h"
#include "helpers/UIImageViewCategory.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Application.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "shell/base/ScreenClass.h"
#include "study/CPModels.h"
#include "study/CPModuleData.h"
#include "views/buttons/NbButton.h"

using platform::ui::Color;
using platform::ui::Font;
using platform::ui::Rect;
using platform::ui::View;

namespace quv {

QUV_REGISTER_SCREEN(CPAuthViewController)

namespace {

double authWidth() {
    return platform::ui::Screen::main().bounds.width();
}

std::shared_ptr<NbButton> authButton(const Rect& frame, const std::string& title, const Color& ground,
                                     const Color& titleColour) {
    auto button = View::make<NbButton>(frame);
    button->setBackgroundColor(ground);
    button->setTitle(title);
    button->setTitleColor(titleColour);
    button->titleLabel()->setFont(Font::system(17));
    button->layer().setCornerRadius(5);
    button->setClipsToBounds(true);
    return button;
}

}  // namespace

CPAuthViewController::CPAuthViewController() = default;

void CPAuthViewController::createViews() {
    view()->setBackgroundColor(Color::white());
    setTitle(kTitle);
}

void CPAuthViewController::createEvents() {
    CPModuleData::requestCPAppDetail(cpId, whileShown([this] {
                                         BaseHelperPrompts::showProgressHudInView(*view(), std::string(kLoadingText),
                                                                                  std::nullopt, true, false);
                                     }),
                                     whileShown([this](const std::shared_ptr<CPModel>& app) {
                                         cpInfo_ = app;
                                         BaseHelperPrompts::hideProgressHudInView(*view());
                                         setTitle(app->name);
                                         initView();
                                     }),
                                     whileShown([this](const std::string& text, int64_t code) {
                                         BaseHelperPrompts::hideProgressHudInView(*view());
                                         showProgressHudWithFailText(text, code);
                                     }));
}

void CPAuthViewController::initView() {
    if (!cpInfo_ || scroll_) return;
    const double width = authWidth();
    scroll_ = View::make<platform::ui::ScrollView>(view()->bounds());
    view()->addSubview(scroll_);
    double y = 10;
    auto icon = View::make<platform::ui::ImageView>(Rect{10, y, 70, 70});
    UIImageViewCategory::setImageWithURLStr(icon, cpInfo_->thumb);
    scroll_->addSubview(icon);
    scroll_->addSubview(
        BaseHelperText::labelWithFrame(Rect{90, y, 200, 30}, cpInfo_->name, 22, Color::black(), true, nullptr));
    y += 30;
    auto line = View::make<platform::ui::ImageView>(Rect{90, y, width - 100, 1});
    line->setBackgroundColor(Color::withRGBA(0.85, 0.854, 0.854));
    scroll_->addSubview(line);
    y += 10;
    auto desc = BaseHelperText::labelWithFrame(Rect{90, y, width - 100, 0}, cpInfo_->desc.value_or(""), 14,
                                               Color::withRGBA(0.517, 0.513, 0.517), true, nullptr);
    scroll_->addSubview(desc);
    y = std::floor(desc->frame().height() + 10 + y);
    panel_ = View::make<View>(Rect{0, y, width, view()->bounds().height() - y});
    panel_->setBackgroundColor(Color::withWhite(0.922));
    const char* rows[] = {"该应用将获取以下授权：", "获得你的公开信息（用户名，头像）", "寻找与你共同使用的好友",
                          "帮助你通过应用向好友发送消息"};
    double top = 0;
    for (int i = 0; i < 4; ++i) {
        auto row = authOption(rows[i], i != 0);
        row->setFrame(Rect{0, 35.0 * i, width, 35});
        panel_->addSubview(row);
        top += 35.0 * i;
    }
    top -= 35;
    cancel_ = authButton(Rect{25, top, 120, 44}, "取消", Color::withWhite(0.826), Color::withWhite(0.435));
    cancel_->addActionWithBlock(weakly(&CPAuthViewController::cancelAction));
    panel_->addSubview(cancel_);
    allow_ = authButton(Rect{width - 145, top, 120, 44}, "允许", Color::withRGBA(0.091, 0.675, 0.082), Color::white());
    allow_->addActionWithBlock(weakly(&CPAuthViewController::allowAction));
    panel_->addSubview(allow_);
    scroll_->addSubview(panel_);
}

std::shared_ptr<View> CPAuthViewController::authOption(const std::string& text, bool hasCheck) {
    const double width = authWidth();
    auto row = View::make<View>(Rect{0, 0, width, 35});
    double x = 10;
    if (hasCheck) {
        auto check = View::make<platform::ui::ImageView>(Rect{15, 8, 18, 18});
        check->setImage(platform::ui::Image::named(kCheckPicture));
        row->addSubview(check);
        x = 37;
    }
    row->addSubview(
        BaseHelperText::labelWithFrame(Rect{x, 0, width - x, 35}, text, 14, Color::withWhite(0.53), false, nullptr));
    auto line = View::make<platform::ui::ImageView>(Rect{5, 34, width - 10, 1});
    line->setBackgroundColor(Color::withWhite(0.793));
    row->addSubview(line);
    return row;
}

void CPAuthViewController::cannotReturn() {
    platform::ui::AlertView::showWithActions(std::string("温馨提示"), "由于某种原因，无法返回到" + cpInfo_->name,
                                             {.title = "确定", .action = nullptr});
}

void CPAuthViewController::cancelAction() {
    auto application = platform::ui::Application::shared();
    if (!platform::ui::urlScheme(cpInfo_->urlScheme).empty() && application->canOpenURL(cpInfo_->urlScheme)) {
        application->openURL(cpInfo_->urlScheme);
        dismissViewController(true);
        return;
    }
    cannotReturn();
}

void CPAuthViewController::allowAction() {
    CPModuleData::requestCPAppAuth(std::to_string(cpInfo_->cpId), cpInfo_->appId.value_or(""), whileShown([this] {
                                       showProgressHudWithText(AlertHelperView::brandTitle() + "正在授权认证...");
                                   }),
                                   whileShown([this](const std::shared_ptr<CPAppGrantModel>& grant) {
                                       hideProgressHud();
                                       // Only another installed app's scheme, as the back end records it, gets the
                                       // token.
                                       auto address = CPModuleData::tokenLaunchAddress(cpInfo_->urlScheme, grant);
                                       if (address && platform::ui::Application::shared()->openURL(*address)) {
                                           dismissViewController(true);
                                           return;
                                       }
                                       cannotReturn();
                                   }),
                                   whileShown([this](const std::string& text, int64_t code) {
                                       hideProgressHud();
                                       showProgressHudWithFailText(text, code);
                                   }));
}

}  // namespace quv
