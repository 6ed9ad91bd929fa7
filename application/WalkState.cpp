#include "application/WalkState.h"

#include <algorithm>
#include <chrono>

#include "data/HttpTransport.h"
#include "helpers/BeginnerGuideManager.h"
#include "login/FirstLoginStartPageView.h"
#include "login/IntroduceView.h"
#include "platform/foundation/Dispatch.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Animation.h"
#include "platform/ui/DrawerController.h"
#include "platform/ui/EventInjector.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ProgressOverlay.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/Window.h"
#include "shell/base/BaseViewController.h"
#include "shell/base/ScreenClass.h"

namespace quv::walk {

using namespace platform::ui;

namespace {

// Whether the view draws something of its own: a colour, a picture or a text.
bool paints(const View& view) {
    if (auto colour = view.backgroundColor(); colour && colour->a > 0.01) return true;
    if (auto* image = dynamic_cast<const ImageView*>(&view)) return image->image() != nullptr;
    auto text = EventInjector::textOf(view);
    return text && !text->empty();
}

// The frontmost view that draws something at the point (in the view's own
// coordinates), in the tree of `view`, or `target` where nothing in front of
// it draws there; nullptr when none does.
const View* drawnAt(const View& view, Point point, const View* target = nullptr) {
    if (view.isHidden() || view.alpha() <= 0.01) return nullptr;
    const bool inside = view.bounds().contains(point);
    if (!inside && view.clipsToBounds()) return nullptr;
    const auto& subviews = view.subviews();
    for (auto it = subviews.rbegin(); it != subviews.rend(); ++it) {
        if (const View* found = drawnAt(**it, (*it)->convertPointFrom(point, &view), target)) return found;
    }
    return inside && (paints(view) || &view == target) ? &view : nullptr;
}

// The frontmost view at the middle of the visible part of `view`, counting
// `view` itself as drawn there (a clear list shows whatever it holds):
// the view, a view inside it, something over it, or nullptr when it is not
// visible.
const View* inFrontOf(const View& view, const View* target) {
    auto centre = EventInjector::visibleCenter(view);
    if (!centre) return nullptr;
    const auto windows = Window::windows();
    for (auto it = windows.rbegin(); it != windows.rend(); ++it) {
        if (const View* front = drawnAt(**it, (*it)->convertPointFrom(*centre, nullptr), target)) return front;
    }
    return nullptr;
}

// Whether the list is on the screen and nothing lies over the middle of its
// visible part: a list behind another window or screen moves unseen.
bool listInFront(const ScrollView& list) {
    const View* front = inFrontOf(list, &list);
    return front && (front == &list || front->isDescendantOf(&list));
}

std::string inQuotes(const std::string& text) {
    return "\"" + text + "\"";
}

std::string joined(const std::vector<std::string>& parts) {
    std::string all;
    for (const auto& part : parts) all += (all.empty() ? "" : ", ") + part;
    return all;
}

// The prompts on the screen: progress overlays and alerts.
std::vector<std::string> promptsShown() {
    std::vector<std::string> prompts;
    const auto overlays =
        EventInjector::findAll([](const View& v) { return dynamic_cast<const ProgressOverlay*>(&v); });
    for (const auto& view : overlays) {
        auto overlay = std::static_pointer_cast<ProgressOverlay>(view);
        if (!EventInjector::isVisible(*overlay)) continue;
        std::vector<std::string> words;
        for (const auto& text : {overlay->labelText(), overlay->detailsLabelText()})
            if (!text.empty()) words.push_back(text);
        prompts.push_back(words.empty() ? "a spinner" : "a prompt " + inQuotes(joined(words)));
    }
    for (const auto& alert : AlertView::visibleAlerts()) {
        std::vector<std::string> words;
        for (const auto& text : {alert->title(), alert->message()})
            if (text && !text->empty()) words.push_back(*text);
        prompts.push_back("an alert " + inQuotes(joined(words)));
    }
    return prompts;
}

std::function<bool()>& launchIsOver() {
    static std::function<bool()> over;
    return over;
}

}  // namespace

std::shared_ptr<ViewController> frontScreen() {
    auto screen = BaseViewController::getCurrentVC();
    while (screen) {
        std::shared_ptr<ViewController> next;
        if (auto* drawer = dynamic_cast<DrawerController*>(screen.get())) {
            next = drawer->centerViewController();
        } else if (auto* tabs = dynamic_cast<TabBarController*>(screen.get())) {
            next = tabs->selectedViewController();
        } else if (auto* stack = dynamic_cast<NavigationController*>(screen.get())) {
            next = stack->topViewController();
        }
        if (screen->presentedViewController()) next = screen->presentedViewController();
        if (!next) break;
        screen = next;
    }
    return screen;
}

std::string screenName(const ViewController& screen) {
    std::string name = screenClassName(screen);
    if (name.empty()) name = "a screen of no registered class";
    if (!screen.title().empty()) name += " (title " + inQuotes(screen.title()) + ")";
    return name;
}

bool isShown(const View& view) {
    const View* front = inFrontOf(view, nullptr);
    return front && (front == &view || front->isDescendantOf(&view));
}

std::shared_ptr<View> shownWithText(const std::string& text) {
    for (const auto& view : EventInjector::findAll([&](const View& v) { return EventInjector::textOf(v) == text; })) {
        if (isShown(*view)) return view;
    }
    return nullptr;
}

std::vector<std::string> shownTexts() {
    std::vector<std::string> texts;
    const auto withText = EventInjector::findAll([](const View& v) {
        auto text = EventInjector::textOf(v);
        return text && !text->empty();
    });
    for (const auto& view : withText) {
        const std::string text = *EventInjector::textOf(*view);
        if (!isShown(*view) || std::find(texts.begin(), texts.end(), text) != texts.end()) continue;
        texts.push_back(text);
    }
    return texts;
}

std::vector<std::string> underWay() {
    std::vector<std::string> busy;
    if (launchIsOver() && !launchIsOver()()) busy.push_back("the launch screen");
    const size_t requests = HttpTransport::shared()->transfersUnderWay();
    if (requests == 1) busy.push_back("a request");
    if (requests > 1) busy.push_back(std::to_string(requests) + " requests");
    // Without waiting: whether the background queues are idle now.
    if (!platform::dispatch::drainGlobalQueues(std::chrono::milliseconds(0)))
        busy.push_back("work on the background queues");
    if (animation::anyFinitePending()) busy.push_back("an animation");
    // Only a list in front counts: one covered by another window or screen
    // (a banner turning by itself behind the login) changes nothing shown.
    const bool scrolling = !EventInjector::findAll([](const View& v) {
                                auto* scroll = dynamic_cast<const ScrollView*>(&v);
                                return scroll && (scroll->isInMotion() || scroll->isTracking()) && listInFront(*scroll);
                            }).empty();
    if (scrolling) busy.push_back("a list moving");
    for (auto& prompt : promptsShown()) busy.push_back(std::move(prompt));
    return busy;
}

void setLaunchIsOver(std::function<bool()> over) {
    launchIsOver() = std::move(over);
}

bool launchHasEnded() {
    return !launchIsOver() || launchIsOver()();
}

GuideMove nextGuideMove() {
    const Rect screen = Screen::main().bounds;
    auto visibleOf = [](const std::function<bool(const View&)>& kind) {
        for (const auto& view : EventInjector::findAll(kind))
            if (EventInjector::isVisible(*view)) return view;
        return std::shared_ptr<View>();
    };
    // The first-start guide: its enter button once the last page lies wholly on the screen.
    auto guide = visibleOf([](const View& v) {
        return dynamic_cast<const IntroduceView*>(&v) != nullptr ||
               dynamic_cast<const FirstLoginStartPageView*>(&v) != nullptr;
    });
    if (guide) {
        const int64_t tag = dynamic_cast<const IntroduceView*>(guide.get()) ? IntroduceView::kEnterButtonTag
                                                                            : FirstLoginStartPageView::kEnterButtonTag;
        auto enter = EventInjector::findByTag(tag, guide.get());
        if (enter && EventInjector::isVisible(*enter)) {
            // The button may draw nothing of its own (it lies over its page's
            // picture): it is there when a tap at its middle reaches it.
            const Rect frame = enter->convertRect(enter->bounds(), nullptr);
            auto window = Window::keyWindow();
            auto reached = window ? window->hitTest(window->convertPointFrom(frame.center(), nullptr), nullptr)
                                  : std::shared_ptr<View>();
            const bool takesTap = reached && (reached == enter || reached->isDescendantOf(enter.get()));
            if (frame.minX() >= screen.minX() && frame.maxX() <= screen.maxX() && takesTap)
                return {.kind = GuideMove::Kind::TapEnter, .point = frame.center()};
        }
        return {.kind = GuideMove::Kind::NextPage, .point = screen.center()};
    }
    // A guide overlay: each tap shows its next page, the last one takes it away.
    auto overlay = visibleOf([](const View& v) { return dynamic_cast<const BeginnerGuideView*>(&v) != nullptr; });
    if (overlay)
        return {.kind = GuideMove::Kind::TapAway, .point = overlay->convertRect(overlay->bounds(), nullptr).center()};
    return {};
}

std::string whatTheScreenShows(size_t most) {
    std::string lines;
    auto front = frontScreen();
    lines += "quv:   in front: " + (front ? screenName(*front) : std::string("no screen")) + "\n";
    auto texts = shownTexts();
    const size_t all = texts.size();
    if (all > most) texts.resize(most);
    for (auto& text : texts) text = inQuotes(text);
    if (all > most) texts.push_back("and " + std::to_string(all - most) + " more");
    lines += "quv:   shown: " + (texts.empty() ? std::string("no text") : joined(texts)) + "\n";
    const auto busy = underWay();
    lines += "quv:   under way: " + (busy.empty() ? std::string("nothing") : joined(busy)) + "\n";
    return lines;
}

}  // namespace quv::walk
