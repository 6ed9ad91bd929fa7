/*
 * Runs the simulated keyboard: it follows the key window's first responder, slides a window of its
 * own in and out, and posts a notification around each move. Focus changes arrive through
 * Window::firstResponderChanged; showing happens at once, while hiding is queued on the run loop.
 * show and hide set visible_ before they animate, and the completions check it, so a move
 * overtaken by its opposite does not announce its end. height_ ties the frames together:
 * takeContent sets it, and shownFrame and frame read it.
 */
#include "platform/ui/Keyboard.h"

#include <cairo.h>

#include <nlohmann/json.hpp>

#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/SharedInstances.h"
#include "platform/ui/Drawing.h"
#include "platform/ui/Path.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextView.h"
#include "platform/ui/Window.h"

namespace platform::ui {

namespace {

// Draws four rows of key caps, or shows a responder's input view instead,
// with its accessory bar above; touches on it go nowhere else.
class KeyboardWindow : public Window {
public:
    explicit KeyboardWindow(const Rect& frame) : Window(frame) {
        setSlot("platform.ui.systemWindow", true);
        setBackgroundColor(Color::withRGB255(209, 213, 219));
    }

    // Puts the views in (the accessory on top, the input view below it, both
    // as wide as the window); nullptr for either leaves it out.
    void setContent(const std::shared_ptr<View>& input, const std::shared_ptr<View>& accessory) {
        for (auto* old : {&input_, &accessory_}) {
            // A view that has since moved to another parent is left where it is.
            if (*old && old->get()->superview() == this) (*old)->removeFromSuperview();
        }
        input_ = input;
        accessory_ = accessory;
        double width = bounds().width(), top = 0;
        if (accessory_) {
            accessory_->removeFromSuperview();
            // Only the height is the view's own; its origin and width are overwritten to fit the
            // window.
            accessory_->setFrame({0, 0, width, accessory_->frame().height()});
            addSubview(accessory_);
            top = accessory_->frame().height();
        }
        if (input_) {
            input_->removeFromSuperview();
            input_->setFrame({0, top, width, input_->frame().height()});
            addSubview(input_);
        }
        keysTop_ = top;
        setNeedsDisplay();
    }

    void drawRect(cairo_t* cr, const Rect&) override {
        if (input_) return;
        // Everything below is laid out from 0, so the shift puts the keys under the accessory bar.
        cairo_translate(cr, 0, keysTop_);
        static const char* rows[] = {"QWERTYUIOP", "ASDFGHJKL", "ZXCVBNM"};
        const double keyW = 26, keyH = 39, gapX = 6, top = 10, gapY = 15;
        Font font = Font::system(20);
        Rect b = bounds();
        auto cap = [&](const Rect& r, const std::string& label, const Color& fill, const Font& f) {
            Path::roundedRect(r, 5).fill(cr, fill);
            Size s = singleLineSize(label, f);
            drawText(cr, label, {r.midX() - s.width / 2, r.midY() - s.height / 2}, f, Color::black());
        };
        for (int row = 0; row < 3; ++row) {
            std::string keys = rows[row];
            // Ten keys take 10 * 26 + 9 * 6 = 314 points, so on a window 320 wide the top row
            // starts at x = 3; the nine keys of the next row take 282 and start at 19.
            double width = static_cast<double>(keys.size()) * keyW + static_cast<double>(keys.size() - 1) * gapX;
            double x = (b.width() - width) / 2;
            double y = top + row * (keyH + gapY);
            for (char k : keys) {
                cap({x, y, keyW, keyH}, std::string(1, k), Color::white(), font);
                x += keyW + gapX;
            }
        }
        Color dark = Color::withRGB255(171, 178, 188);
        // The fourth row starts at 10 + 3 * 54 = 172 and ends at 211, inside the 216 points of
        // kHeight.
        double y = top + 3 * (keyH + gapY);
        Font small = Font::system(15);
        cap({3, y, 76, keyH}, "123", dark, small);
        cap({83, y, 160, keyH}, "空格", Color::white(), small);
        cap({247, y, 70, keyH}, "换行", dark, small);
    }

private:
    std::shared_ptr<View> input_, accessory_;
    double keysTop_ = 0;
};

// An input view alone does not bring the keyboard up: the responder must be a text field, or a
// text view that is editable at this moment. Null counts as no.
bool takesTypedText(const std::shared_ptr<Responder>& r) {
    if (!r) return false;
    if (dynamic_cast<TextField*>(r.get())) return true;
    if (auto* tv = dynamic_cast<TextView*>(r.get())) return tv->isEditable();
    return false;
}

nlohmann::json rectJson(const Rect& r) {
    return nlohmann::json::array({r.x(), r.y(), r.width(), r.height()});
}

// Anything but an array of four numbers gives an empty rectangle, so the conversions below do not
// throw.
Rect jsonRect(const nlohmann::json& j) {
    if (!j.is_array() || j.size() != 4) return {};
    for (const auto& v : j) {
        if (!v.is_number()) return {};
    }
    return {j[0].get<double>(), j[1].get<double>(), j[2].get<double>(), j[3].get<double>()};
}

}  // namespace

std::optional<KeyboardInfo> KeyboardInfo::from(const Notification& n) {
    const auto& info = n.userInfo();
    // The presence of frameEnd is what marks a keyboard notification; the other entries have
    // fallbacks.
    if (!info.is_object() || !info.contains("frameEnd")) return std::nullopt;
    KeyboardInfo k;
    k.frameBegin = jsonRect(info.value("frameBegin", nlohmann::json()));
    k.frameEnd = jsonRect(info["frameEnd"]);
    double seconds = info.value("duration", 0.0);
    // Seconds to whole milliseconds; the added half rounds to the nearest, since the cast cuts off
    // the fraction.
    k.duration = Duration(static_cast<int64_t>(seconds * 1000 + 0.5));
    k.curve = info.value("curve", 7);
    return k;
}

Keyboard::Keyboard() = default;

Keyboard::~Keyboard() = default;

std::shared_ptr<Keyboard> Keyboard::shared() {
    static SharedSlot<Keyboard> slot;
    return slot.get();
}

Rect Keyboard::shownFrame() const {
    Rect s = Screen::main().bounds;
    return {0, s.height() - height_, s.width(), height_};
}

Rect Keyboard::frame() const {
    Rect shown = shownFrame();
    // On a screen 480 high with a height of 216, the shown frame starts at y = 264 and the hidden
    // one at y = 480, just past the bottom edge.
    return visible_ ? shown : shown.offsetBy(0, height_);
}

void Keyboard::takeContent() {
    auto key = Window::keyWindow();
    auto responder = key ? key->firstResponder() : nullptr;
    auto input = responder ? responder->inputView() : nullptr;
    auto accessory = responder ? responder->inputAccessoryView() : nullptr;
    // An accessory 44 high over the plain keys gives 216 + 44 = 260. This must be settled before
    // shownFrame is asked for the new place.
    height_ = (input ? input->frame().height() : kHeight) + (accessory ? accessory->frame().height() : 0);
    if (window_) static_cast<KeyboardWindow&>(*window_).setContent(input, accessory);
}

void Keyboard::post(const char* name, const Rect& from, const Rect& to) {
    nlohmann::json info = {{"frameBegin", rectJson(from)},
                           {"frameEnd", rectJson(to)},
                           {"duration", static_cast<double>(kAnimationDuration.count()) / 1000.0},
                           {"curve", 7}};
    NotificationCenter::defaultCenter()->post(name, {}, info, this);
}

void Keyboard::firstResponderChanged() {
    auto key = Window::keyWindow();
    bool wanted = key && takesTypedText(key->firstResponder());
    if (wanted) {
        // Calls off a hide still queued from the field that just lost focus. show runs even when
        // the keyboard is up, because the new responder may bring other views and another height.
        hidePending_ = false;
        show();
        return;
    }
    if (!visible_ || hidePending_) return;
    // Focus often moves from one field to the next: hide only when nothing
    // took it by the end of this turn of the run loop.
    hidePending_ = true;
    std::weak_ptr<Keyboard> weak = shared();
    RunLoop::main().perform([weak] {
        auto self = weak.lock();
        // A cleared flag means focus came back in the meantime. The weak pointer keeps the queued
        // task from prolonging the keyboard's life.
        if (!self || !self->hidePending_) return;
        self->hidePending_ = false;
        auto nowKey = Window::keyWindow();
        if (!(nowKey && takesTypedText(nowKey->firstResponder()))) self->hide();
    });
}

void Keyboard::show() {
    // Taken while height_ still belongs to the old content, so a change of height is announced
    // from the old frame to the new one.
    Rect before = shownFrame();
    bool wasVisible = visible_;
    visible_ = true;
    if (!window_) {
        window_ = std::make_shared<KeyboardWindow>(before);
        window_->setWindowLevel(kWindowLevel);
    }
    takeContent();
    Rect shown = shownFrame();
    Rect hidden = shown.offsetBy(0, height_);
    Rect from = wasVisible ? before : hidden;
    post(kWillShowNotification, from, shown);
    window_->setHidden(false);
    std::weak_ptr<Keyboard> weak = shared();
    // Already up: the window takes its new frame without sliding, and the end of the move is
    // announced straight away.
    if (wasVisible) {
        View::performWithoutAnimation([&] { window_->setFrame(shown); });
        window_->layoutIfNeeded();
        post(kDidShowNotification, from, shown);
        return;
    }
    // Puts the window just below the screen at its new height, so that the slide starts from there
    // and not from an earlier frame.
    View::performWithoutAnimation([&] { window_->setFrame(hidden); });
    View::animate(
        kAnimationDuration, [&] { window_->setFrame(shown); },
        [weak, from, shown](bool) {
            // If hide ran during the slide, visible_ is false and the keyboard is not announced as
            // shown.
            if (auto self = weak.lock(); self && self->visible_) self->post(kDidShowNotification, from, shown);
        });
}

void Keyboard::hide() {
    if (!visible_) return;
    Rect shown = shownFrame();
    Rect hidden = shown.offsetBy(0, height_);
    visible_ = false;
    post(kWillHideNotification, shown, hidden);
    std::weak_ptr<Keyboard> weak = shared();
    View::animate(
        kAnimationDuration, [&] { window_->setFrame(hidden); },
        [weak, shown, hidden](bool) {
            auto self = weak.lock();
            // If show ran during the slide down, the window must stay and keep the content it was
            // just given.
            if (!self || self->visible_) return;
            if (self->window_) {
                self->window_->setHidden(true);
                // Lets go of the responder's views only after the slide, so they stay in the
                // window while it moves.
                static_cast<KeyboardWindow&>(*self->window_).setContent(nullptr, nullptr);
            }
            self->post(kDidHideNotification, shown, hidden);
        });
}

void Window::firstResponderChanged() {
    // The keyboard looks at the key window's responder itself, whichever window reports the
    // change.
    Keyboard::shared()->firstResponderChanged();
}

}  // namespace platform::ui
