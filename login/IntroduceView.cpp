#include "login/IntroduceView.h"

#include <string>

#include "data/Edition.h"
#include "helpers/BaseHelperTheme.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Window.h"

namespace quv {

using platform::ui::Color;
using platform::ui::Rect;

namespace {

const char* const kGuideTexts[] = {"家校沟通，一触即达", "作业通知，及时送达", "成长点滴，随时分享",
                                   "学习应用，尽在掌握", "教研动态，一手掌握"};

}  // namespace

IntroduceView::IntroduceView(const Rect& frame, int pages, bool canSkip) : View(frame), pages_(pages) {
    setBackgroundColor(Color::white());
    const double w = frame.width(), h = frame.height();
    scroll_ = View::make<platform::ui::ScrollView>(Rect(0, 0, w, h));
    scroll_->pagingEnabled = true;
    scroll_->setContentSize({w * pages, h});
    addSubview(scroll_);
    const Color theme = BaseHelperTheme::currentThemeColor();
    for (int i = 0; i < pages; ++i) {
        auto page = View::make<View>(Rect(w * i, 0, w, h));
        page->setBackgroundColor(i % 2 ? Color::white() : Color::withRGBA(theme.r, theme.g, theme.b, 0.12));
        auto label = View::make<platform::ui::Label>(Rect(20, h * 0.4, w - 40, 40));
        label->setText(kGuideTexts[i % 5]);
        label->setTextColor(theme);
        label->setFont(platform::ui::Font::boldSystem(20));
        label->setTextAlignment(platform::ui::TextAlignment::Center);
        page->addSubview(label);
        if (i == pages - 1) {
            auto enter = View::make<platform::ui::Button>(Rect((w - 160) / 2, h - 120, 160, 44));
            enter->setTitle(kEnterTitle);
            enter->setTitleColor(Color::white());
            enter->setBackgroundColor(theme);
            enter->layer().setCornerRadius(22);
            enter->addAction(platform::ui::TouchUpInside, [this](platform::ui::Control&) { close(); });
            page->addSubview(enter);
        }
        scroll_->addSubview(page);
    }
    if (canSkip) {
        auto skip = View::make<platform::ui::Button>(Rect(w - 70, 30, 50, 28));
        skip->setTitle(kSkipTitle);
        skip->setTitleColor(theme);
        skip->addAction(platform::ui::TouchUpInside, [this](platform::ui::Control&) { close(); });
        addSubview(skip);
    }
}

void IntroduceView::close() {
    auto keep = sharedView();
    removeFromSuperview();
}

std::shared_ptr<IntroduceView> IntroduceView::ShowIntroduceViewIsStart(bool isStart) {
    auto defaults = platform::UserDefaults::standard();
    if (isStart) {
        if (defaults->boolForKey(kShowGuidanceKey)) return nullptr;
        defaults->setBool(true, kShowGuidanceKey);
        defaults->synchronize();
        auto mark = defaults->stringForKey(kAccountFirstLoginKey);
        if (mark && !mark->empty()) return nullptr;
        defaults->setString("yes", kAccountFirstLoginKey);
        defaults->synchronize();
    }
    auto window = platform::ui::Window::keyWindow();
    if (!window) return nullptr;
    const int pages = edition::is(edition::kKesmar) ? 5 : 4;
    auto guide = View::make<IntroduceView>(window->bounds(), pages, !isStart);
    window->addSubview(guide);
    return guide;
}

}  // namespace quv
