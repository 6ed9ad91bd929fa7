/*
 * Shows one app for download on a page that is built only once the app's detail has arrived.
 * setCpModel() titles the screen and sends the request; its success block stores the reply in
 * modelInfo_ and calls initView(), which lays the page out from top to bottom. downloadAction()
 * reads the same modelInfo_ when the button is tapped.
 */
#include "study/CPIntroViewController.h"

#include <cmath>
#include <cstdlib>

#include "helpers/BaseHelperPrompts.h"
#include "helpers/BaseHelperText.h"
#include "helpers/UIImageViewCategory.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Application.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/ScrollView.h"
#include "shell/base/ScreenClass.h"
#include "study/CPModels.h"
#include "study/CPModuleData.h"
#include "views/buttons/NbButton.h"

using platform::ui::Color;
using platform::ui::Rect;
using platform::ui::View;

namespace quv {

QUV_REGISTER_SCREEN(CPIntroViewController)

namespace {

// A grey band with its title.
std::shared_ptr<View> introBand(double y, const std::string& title) {
    auto band = View::make<View>(Rect{0, y, 320, 30});
    band->setBackgroundColor(Color::withWhite(0.922));
    band->addSubview(
        BaseHelperText::labelWithFrame(Rect{10, 0, 300, 30}, title, 14, Color::withWhite(0.455), false, nullptr));
    return band;
}

// Splits at every comma and keeps empty pieces: "a,,b" gives three parts, "a," gives two, and an
// empty text gives one empty part. The result therefore has at least one element.
std::vector<std::string> introParts(const std::string& joined) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (true) {
        const size_t at = joined.find(',', start);
        parts.push_back(joined.substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (at == std::string::npos) return parts;
        start = at + 1;
    }
}

}  // namespace

void CPIntroViewController::createViews() {
    view()->setBackgroundColor(Color::white());
}

// A null model is stored and nothing more happens: the title, an earlier detail and its page stay
// as they were. An id that is missing or does not start with a number is read as 0, and the
// request still goes out with it.
void CPIntroViewController::setCpModel(const std::shared_ptr<CPModel>& model) {
    cpModel_ = model;
    if (!model) return;
    setTitle(model->name);
    const int64_t id = std::strtoll(model->appId.value_or("").c_str(), nullptr, 10);
    CPModuleData::requestCPAppDetail(
        id, whileShown([this] { showProgressHud(std::string(kLoadingText), true, false); }),
        whileShown([this](const std::shared_ptr<CPModel>& info) {
            // Stored before initView() runs, which returns at once without it.
            modelInfo_ = info;
            hideProgressHud();
            initView();
        }),
        whileShown([this](const std::string& text, int64_t code) { showProgressHudWithFailText(text, code); }));
}

void CPIntroViewController::initView() {
    if (!modelInfo_) return;
    // Takes the earlier page away, so that a second detail replaces the first and does not lie on
    // top of it.
    if (page_) page_->removeFromSuperview();
    page_ = View::make<platform::ui::ScrollView>(view()->bounds());
    view()->addSubview(page_);
    auto icon = View::make<platform::ui::ImageView>(Rect{10, 10, 70, 70});
    UIImageViewCategory::setImageWithURLStr(icon, modelInfo_->thumb);
    page_->addSubview(icon);
    auto name =
        BaseHelperText::labelWithFrame(Rect{90, 10, 200, 0}, modelInfo_->name, 26, Color::black(), true, nullptr);
    page_->addSubview(name);
    // The version follows the name at the width the name's label ended up with: a name 57.4 wide
    // gives 90 + 57.4 + 10, floored to 157.
    page_->addSubview(BaseHelperText::labelWithFrame(Rect{std::floor(90 + name->frame().width() + 10), 20, 120, 20},
                                                     modelInfo_->version, 15, Color::withWhite(0.36), false, nullptr));
    auto line = View::make<platform::ui::ImageView>(Rect{90, 45, 220, 1});
    line->setBackgroundColor(Color::withRGBA(0.85, 0.854, 0.854));
    page_->addSubview(line);
    auto download = View::make<NbButton>(Rect{90, 55, 100, 30});
    download->setBackgroundColor(Color::withRGBA(0.091, 0.675, 0.087));
    download->setTitle(std::string("下载"));
    download->setTitleColor(Color::white());
    download->layer().setCornerRadius(6);
    download->setClipsToBounds(true);
    download->addActionWithBlock(weakly(&CPIntroViewController::downloadAction));
    page_->addSubview(download);
    page_->addSubview(introBand(100, "应用介绍"));
    auto intro = BaseHelperText::labelWithFrame(Rect{10, 135, 300, 0}, modelInfo_->desc.value_or(""), 14,
                                                Color::withWhite(0.647), true, nullptr);
    page_->addSubview(intro);
    // The introduction starts at 135, so this leaves a gap of 10 below it. An introduction 80.5
    // high puts the band at 225, the strip at 260 and the end of the page at 700.
    const double y = std::floor(intro->frame().height() + 145);
    page_->addSubview(introBand(y, "应用截图"));
    // Cleared because the old strip went away with the old page; a detail without pictures must
    // leave nullptr here.
    strip_ = nullptr;
    if (modelInfo_->introImages) {
        const auto parts = introParts(*modelInfo_->introImages);
        strip_ = View::make<platform::ui::ScrollView>(Rect{0, y + 35, 320, 440});
        strip_->showsHorizontalScrollIndicator = false;
        strip_->showsVerticalScrollIndicator = false;
        // Each picture takes 240 and a gap of 10, with 10 more at the end: three pictures start at
        // 10, 260 and 510 in a strip 760 wide.
        strip_->setContentSize({static_cast<double>(parts.size()) * 250 + 10, 440});
        for (size_t i = 0; i < parts.size(); ++i) {
            auto shot = View::make<platform::ui::ImageView>(Rect{static_cast<double>(i) * 250 + 10, 0, 240, 440});
            UIImageViewCategory::setImageWithURLStr(shot, parts[i]);
            strip_->addSubview(shot);
        }
        page_->addSubview(strip_);
    }
    // The strip's end, y + 35 + 440. The same height is kept when there are no pictures.
    page_->setContentSize({320, y + 475});
}

// Without a detail the address counts as empty, so that case, an empty address and one the system
// cannot open all end in the same alert.
void CPIntroViewController::downloadAction() {
    auto application = platform::ui::Application::shared();
    const std::string url = modelInfo_ ? modelInfo_->url : std::string();
    if (!url.empty() && application->canOpenURL(url)) {
        application->openURL(url);
        return;
    }
    platform::ui::AlertView::showWithActions(std::string("温馨提示"), std::string("未知原因，不能打开应用下载地址"),
                                             {.title = "确定", .action = nullptr});
}

}  // namespace quv
