// nav: up to two buttons on the right of the presenting screen's navigation
// bar, each calling a function of the page when tapped. The buttons belong
// to the page that set them: when the main frame commits a page of another
// origin they are taken down, and a tap that still reaches one runs nothing.
#include <nlohmann/json.hpp>

#include <optional>

#include "data/TrustedOrigins.h"
#include "helpers/BaseHelperText.h"
#include "platform/devices/WebView.h"
#include "platform/foundation/Text.h"
#include "platform/ui/BarItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/ViewController.h"
#include "web/bridge/BridgeValues.h"
#include "web/bridge/QuvJSBridgeCommand.h"

namespace quv::QuvJSBridge {

namespace {

constexpr const char* kNavSlot = "quv.bridge.nav";
constexpr const char* kNavDefaultTitle = "确定";
constexpr double kNavFontSize = 14;
constexpr double kNavButtonHeight = 25;

// What the web view remembers of the buttons it set.
struct NavButtons {
    // The origin of the page that set them.
    std::optional<TrustedOrigins::Origin> origin;
    // Grows each time the buttons stop belonging to the page.
    uint64_t generation = 0;
    std::weak_ptr<platform::ui::ViewController> screen;
    std::weak_ptr<platform::ui::BarButtonItem> item;
};

std::shared_ptr<NavButtons> navButtonsOf(platform::WebView& web) {
    if (const auto* buttons = web.slotAs<std::shared_ptr<NavButtons>>(kNavSlot)) return *buttons;
    auto buttons = std::make_shared<NavButtons>();
    web.setSlot(kNavSlot, buttons);
    std::weak_ptr<NavButtons> weak = buttons;
    web.addCommitHandler([weak](platform::WebView&, const std::string& url) {
        auto known = weak.lock();
        if (!known || TrustedOrigins::originOf(url) == known->origin) return;
        ++known->generation;
        auto screen = known->screen.lock();
        auto item = known->item.lock();
        if (!screen || !item) return;
        auto items = screen->navigationItem()->rightBarButtonItems();
        for (const auto& each : items) {
            if (each == item) {
                screen->navigationItem()->setRightBarButtonItems({});
                break;
            }
        }
    });
    return buttons;
}

void navCommand(const Invocation& call) {
    auto screen = call.presenter();
    if (!screen) return;
    const nlohmann::json& list = *call.json;
    if (list.empty()) {
        screen->navigationItem()->setRightBarButtonItems({});
        return;
    }
    if (list.size() > 2) return;

    auto buttons = navButtonsOf(*call.webView);
    buttons->origin = TrustedOrigins::originOf(call.webView->url());
    const uint64_t generation = buttons->generation;
    const auto font = platform::ui::Font::system(kNavFontSize);
    auto container = platform::ui::View::make<platform::ui::View>(platform::ui::Rect{0, 0, 100, kNavButtonHeight});
    double x = 0;
    for (const auto& entry : list) {
        std::string title = textValue(entry, "text");
        if (platform::text::isBlank(title)) title = kNavDefaultTitle;
        const std::string action = textValue(entry, "action");
        const double width = BaseHelperText::sizeOfString(title, font).width + 5;
        auto button = platform::ui::View::make<platform::ui::Button>(platform::ui::Rect{x, 0, width, kNavButtonHeight},
                                                                     platform::ui::ButtonType::System);
        button->setTitle(title);
        button->titleLabel()->setFont(font);
        if (!platform::text::isBlank(action)) {
            std::weak_ptr<platform::WebView> web = call.webView;
            std::weak_ptr<NavButtons> owner = buttons;
            button->addAction(platform::ui::TouchUpInside, [web, owner, generation, action](platform::ui::Control&) {
                auto view = web.lock();
                auto known = owner.lock();
                if (!view || !known || known->generation != generation) return;
                answer(*view, action + "()");
            });
        }
        container->addSubview(button);
        x += width;
    }
    auto frame = container->frame();
    frame.size.width = x;
    container->setFrame(frame);
    auto item = platform::ui::BarButtonItem::withCustomView(container);
    buttons->screen = screen;
    buttons->item = item;
    screen->navigationItem()->setRightBarButtonItems({platform::ui::BarButtonItem::fixedSpace(-10), item});
}

}  // namespace

QUV_BRIDGE_COMMAND(kNav, navCommand)

}  // namespace quv::QuvJSBridge
