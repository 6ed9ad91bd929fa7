#include "helpers/UIViewCategory.h"

#include <cairo.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <numbers>

#include "platform/devices/WebView.h"
#include "platform/foundation/Text.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/TextView.h"
#include "platform/ui/View.h"
#include "platform/ui/ViewController.h"

using platform::ui::Color;
using platform::ui::Rect;
using platform::ui::Size;
using platform::ui::View;

namespace quv::UIViewKGViewExtend {

double left(const View& view) {
    return view.frame().x();
}
void setLeft(View& view, double x) {
    Rect f = view.frame();
    f.origin.x = x;
    view.setFrame(f);
}
double top(const View& view) {
    return view.frame().y();
}
void setTop(View& view, double y) {
    Rect f = view.frame();
    f.origin.y = y;
    view.setFrame(f);
}
double right(const View& view) {
    return view.frame().x() + view.frame().width();
}
void setRight(View& view, double right) {
    setLeft(view, right - view.frame().width());
}
double bottom(const View& view) {
    return view.frame().y() + view.frame().height();
}
void setBottom(View& view, double bottom) {
    setTop(view, bottom - view.frame().height());
}
double centerX(const View& view) {
    return view.center().x;
}
void setCenterX(View& view, double x) {
    view.setCenter({x, view.center().y});
}
double centerY(const View& view) {
    return view.center().y;
}
void setCenterY(View& view, double y) {
    view.setCenter({view.center().x, y});
}
double width(const View& view) {
    return view.frame().width();
}
void setWidth(View& view, double width) {
    Rect f = view.frame();
    f.size.width = width;
    view.setFrame(f);
}
double height(const View& view) {
    return view.frame().height();
}
void setHeight(View& view, double height) {
    Rect f = view.frame();
    f.size.height = height;
    view.setFrame(f);
}

}  // namespace quv::UIViewKGViewExtend

namespace quv::UIViewCategory {

namespace ext = UIViewKGViewExtend;

void setFrameWidth(View& view, double width) {
    ext::setWidth(view, width);
}
void setFrameHeight(View& view, double height) {
    ext::setHeight(view, height);
}
void setFrameX(View& view, double x) {
    ext::setLeft(view, x);
}
void setFrameY(View& view, double y) {
    ext::setTop(view, y);
}
void setFrameSize(View& view, Size size) {
    view.setFrame({view.frame().origin, size});
}

double getEndXwith(const View& view, double gap) {
    return ext::right(view) + gap;
}
double getEndYwith(const View& view, double gap) {
    return ext::bottom(view) + gap;
}
double getXWithTargetViewWidth(const View& view, double width, double extraX) {
    return view.frame().x() - width - extraX;
}

void setUIViewCenter(View& view) {
    if (View* parent = view.superview()) ext::setLeft(view, (parent->frame().width() - view.frame().width()) / 2);
}

void setUIViewMiddle(View& view) {
    if (View* parent = view.superview()) ext::setTop(view, (parent->frame().height() - view.frame().height()) / 2);
}

void setUIViewCenterOf(View& view, const View* other) {
    if (other) ext::setLeft(view, (other->frame().width() - view.frame().width()) / 2);
}

void setSubViewsMiddle(View& view) {
    double h = view.frame().height();
    for (const auto& sub : view.subviews()) ext::setTop(*sub, (h - sub->frame().height()) / 2);
}

double offsetyFromSuperView(const View& view, const View* ancestor) {
    double y = view.frame().y();
    const View* current = view.superview();
    for (int steps = 0; current && current != ancestor && steps < 20; ++steps) {
        y += current->frame().y();
        current = current->superview();
    }
    return y;
}

std::shared_ptr<platform::ui::ViewController> firstAvailableUIViewController(const View& view) {
    platform::ui::Responder* next = view.nextResponder();
    if (auto* controller = dynamic_cast<platform::ui::ViewController*>(next)) return controller->sharedController();
    if (auto* parent = dynamic_cast<View*>(next)) return firstAvailableUIViewController(*parent);
    return nullptr;
}

void setBorderWithTop(View& view, double top, double right, double bottom, double left) {
    platform::ui::Layer& layer = view.layer();
    Color color = layer.borderColor();
    Rect b = layer.bounds();
    auto strip = [&](double width, const Rect& frame) {
        if (width <= 0) return;
        auto side = platform::ui::Layer::make();
        side->setFrame(frame);
        side->setBorderWidth(width);
        side->setBorderColor(color);
        layer.addSublayer(side);
    };
    strip(top, {0, 0, b.width(), top});
    strip(right, {b.width() - right, 0, right, b.height()});
    strip(bottom, {0, b.height() - bottom, b.width(), bottom});
    strip(left, {0, 0, left, b.height()});
}

namespace {

platform::Duration seconds(double s) {
    return platform::Duration(static_cast<int64_t>(std::llround(s * 1000)));
}

void animateLinear(double duration, const std::function<void()>& changes, std::function<void(bool)> completion = {}) {
    platform::ui::AnimationOptions options;
    options.curve = platform::ui::AnimationCurve::Linear;
    View::animate(seconds(duration), platform::Duration(0), options, changes, std::move(completion));
}

}  // namespace

void SlideUp(View& view, double distance, double duration) {
    animateLinear(duration, [&] { ext::setTop(view, view.frame().y() - distance); });
}

void SlideDown(View& view, double distance, double duration) {
    animateLinear(duration, [&] { ext::setTop(view, view.frame().y() + distance); });
}

void scrollTo(View& view, const Rect& frame, double duration) {
    animateLinear(duration, [&] { view.setFrame(frame); });
}

void scrollTo(View& view, const Rect& frame, double duration, std::function<void(bool)> completion) {
    View::animate(
        seconds(duration), [&] { view.setFrame(frame); }, std::move(completion));
}

void scrollToX(View& view, double x, double duration, std::function<void(bool)> completion) {
    View::animate(
        seconds(duration), [&] { ext::setLeft(view, x); }, std::move(completion));
}

void scrollToY(View& view, double y, double duration, std::function<void(bool)> completion) {
    View::animate(
        seconds(duration), [&] { ext::setTop(view, y); }, std::move(completion));
}

void transform(View& view, double degrees, double duration) {
    view.layer().setAnchorPoint({0.5, 0.5});
    double radians = degrees * std::numbers::pi / 180;
    View::animate(seconds(duration), [&] { view.setTransform(platform::ui::AffineTransform::makeRotation(radians)); });
}

void showWithTime(View& view, double time, std::function<void(bool)> completion) {
    View::animate(
        seconds(time), [&] { view.setHidden(false); }, std::move(completion));
}

void show(View& view) {
    showWithTime(view, 0.3, {});
}

void hideWithTime(View& view, double time, std::function<void(bool)> completion) {
    std::weak_ptr<View> weak = view.sharedView();
    View::animate(
        seconds(time), [&] { view.setAlpha(0.1); },
        [weak, completion = std::move(completion)](bool finished) {
            if (completion) completion(finished);
            if (!finished) return;
            if (auto strong = weak.lock()) strong->removeFromSuperview();
        });
}

}  // namespace quv::UIViewCategory

namespace quv::UITextViewCategory {

void autoSize(platform::ui::TextView& textView) {
    textView.sizeToFit();
    textView.layoutIfNeeded();
}

}  // namespace quv::UITextViewCategory

namespace quv::UIButtonCategory {

namespace {
constexpr const char* kBlockKey = "UIButtonCategory.actionBlock";
constexpr const char* kEventsKey = "UIButtonCategory.events";
}  // namespace

void handleControlEvent(platform::ui::Button& button, unsigned controlEvents, std::function<void()> block) {
    button.setSlot(kBlockKey, std::move(block));
    // The button is the target of one action per event: asking again for
    // an event it already answers only replaces the block.
    const unsigned* known = button.slotAs<unsigned>(kEventsKey);
    unsigned fresh = controlEvents & ~(known ? *known : 0u);
    if (fresh == 0) return;
    button.setSlot(kEventsKey, (known ? *known : 0u) | fresh);
    button.addAction(fresh, [](platform::ui::Control& sender) {
        if (auto* b = dynamic_cast<platform::ui::Button*>(&sender)) callActionBlock(*b);
    });
}

void callActionBlock(platform::ui::Button& button) {
    const auto* block = button.slotAs<std::function<void()>>(kBlockKey);
    if (!block || !*block) return;
    auto copy = *block;  // the block may replace itself
    copy();
}

void setButtonImgName(platform::ui::Button& button, const std::string& name, Size imageSize) {
    button.setImage(platform::ui::Image::named(name), platform::ui::StateNormal);
    double v = (button.frame().height() - imageSize.height) / 2;
    double h = (button.frame().width() - imageSize.width) / 2;
    button.setImageEdgeInsets({v, h, v, h});
}

}  // namespace quv::UIButtonCategory

namespace quv::UIColorCategory {

std::optional<Color> colorWithHexadecimal(std::string_view text) {
    if (text.size() < 6) return std::nullopt;
    int component[3];
    for (int i = 0; i < 3; ++i) {
        int high = platform::text::hexDigitValue(text[2 * i]), low = platform::text::hexDigitValue(text[2 * i + 1]);
        if (high < 0 || low < 0) return std::nullopt;
        component[i] = high * 16 + low;
    }
    return Color::withRGB255(component[0], component[1], component[2]);
}

std::string hexStringFromColor(const std::optional<Color>& color) {
    return color ? color->hexString() : std::string();
}

Color ImageToColorWithName(const std::string& name, const Rect& frame) {
    auto image = platform::ui::Image::named(name);
    Size canvas = frame.size;
    // No canvas can be made for an empty or negative frame.
    if (!(canvas.width > 0 && canvas.height > 0)) return Color::clear();
    auto drawn = platform::ui::Image::drawn(canvas, 1, [&](cairo_t* cr) {
        if (image) image->draw(cr, frame);
    });
    return Color::withPatternImage(drawn);
}

}  // namespace quv::UIColorCategory

namespace quv {

std::shared_ptr<platform::ui::Label> TzUILabelHelper::createLabelWithCGPoint(platform::ui::Point point,
                                                                             const std::string& text,
                                                                             const Color& color,
                                                                             const platform::ui::Font& font) {
    auto label = View::make<platform::ui::Label>(Rect(point, Size{0, 0}));
    label->setBackgroundColor(Color::clear());
    label->setText(text);
    label->setFont(font);
    label->setTextColor(color);
    label->sizeToFit();
    return label;
}

}  // namespace quv

namespace quv::UIWebViewTzJsInject {

std::optional<std::string> hostOfUrl(std::string_view url) {
    size_t scheme = url.find("://");
    if (scheme == std::string_view::npos || scheme == 0) return std::nullopt;
    for (char c : url.substr(0, scheme)) {
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '+' && c != '-' && c != '.') return std::nullopt;
    }
    std::string_view rest = url.substr(scheme + 3);
    rest = rest.substr(0, rest.find_first_of("/?#"));
    if (size_t at = rest.rfind('@'); at != std::string_view::npos) rest = rest.substr(at + 1);
    std::string_view host;
    if (!rest.empty() && rest.front() == '[') {
        size_t close = rest.find(']');
        if (close == std::string_view::npos) return std::nullopt;
        host = rest.substr(0, close + 1);
        for (char c : host.substr(1, host.size() - 2)) {
            if (!std::isxdigit(static_cast<unsigned char>(c)) && c != ':' && c != '.') return std::nullopt;
        }
        if (host.size() < 3) return std::nullopt;
        return std::string(host);
    }
    host = rest.substr(0, rest.find(':'));
    if (host.empty()) return std::nullopt;
    for (char c : host) {
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '.' && c != '-') return std::nullopt;
    }
    return std::string(host);
}

std::optional<std::string> framekillerScript(std::string_view reqUrl) {
    auto host = hostOfUrl(reqUrl);
    if (!host) return std::nullopt;
    return "var currentHost='" + *host +
           "'; if(window.location.href.indexOf(currentHost)==-1){var frames=document.getElementsByTagName('iframe');"
           "for(var index in frames){var iframe=frames[index];console.log(iframe.src);if(iframe.src.indexOf("
           "currentHost)!=-1){self.location.href=iframe.src;break}}};";
}

namespace {
constexpr const char* kReqUrlSlot = "quv.reqUrl";
}

void setReqUrl(platform::WebView& webView, const std::string& url) {
    webView.setSlot(kReqUrlSlot, url);
}

std::optional<std::string> reqUrl(const platform::WebView& webView) {
    if (const auto* url = webView.slotAs<std::string>(kReqUrlSlot)) return *url;
    return std::nullopt;
}

void Framekiller(platform::WebView& webView) {
    auto url = reqUrl(webView);
    if (!url) return;
    if (auto script = framekillerScript(*url)) webView.stringByEvaluatingJavaScriptFromString(*script);
}

}  // namespace quv::UIWebViewTzJsInject
