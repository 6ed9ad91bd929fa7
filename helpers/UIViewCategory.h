#pragma once
// Small view helpers every screen uses: frame accessors and setters,
// positions relative to neighbours, centring, slide, fade and rotate
// animations, per-side borders, auto-sizing text views, block handlers for
// buttons, colours from six-digit hexadecimal text, a label factory and the
// host-keeping script of the in-app browser. Main thread only; state lives
// in the views' keyed slots.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/ui/Color.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/Text.h"

namespace platform {
class WebView;
}

namespace platform::ui {
class Button;
class Label;
class TextView;
class View;
class ViewController;
}  // namespace platform::ui

// Frame values by edge and centre.
namespace quv::UIViewKGViewExtend {

using platform::ui::View;

double left(const View& view);
void setLeft(View& view, double x);
double top(const View& view);
void setTop(View& view, double y);
// x + width; setting moves the view so that its right edge is at the value.
double right(const View& view);
void setRight(View& view, double right);
double bottom(const View& view);
void setBottom(View& view, double bottom);
double centerX(const View& view);
void setCenterX(View& view, double x);
double centerY(const View& view);
void setCenterY(View& view, double y);
double width(const View& view);
void setWidth(View& view, double width);
double height(const View& view);
void setHeight(View& view, double height);

}  // namespace quv::UIViewKGViewExtend

namespace quv::UIViewCategory {

using platform::ui::View;

void setFrameWidth(View& view, double width);
void setFrameHeight(View& view, double height);
void setFrameX(View& view, double x);
void setFrameY(View& view, double y);
void setFrameSize(View& view, platform::ui::Size size);
// Where the next view to the right (below) starts: x + width + gap (y + height + gap).
double getEndXwith(const View& view, double gap);
double getEndYwith(const View& view, double gap);
// Where a view of `width` ends just left of this one: x - width - extraX.
double getXWithTargetViewWidth(const View& view, double width, double extraX);
// Centres the view horizontally (vertically) in its superview; nothing without one.
void setUIViewCenter(View& view);
void setUIViewMiddle(View& view);
// x = (other's width - width) / 2; nothing for no other view.
void setUIViewCenterOf(View& view, const View* other);
// Centres every subview vertically.
void setSubViewsMiddle(View& view);
// The view's y plus the y of each ancestor below `ancestor`, at most 20 ancestors.
double offsetyFromSuperView(const View& view, const View* ancestor);
// The first screen along the responder chain: the next responder when it is
// a screen, the answer of the next view when it is a view; else nullptr.
std::shared_ptr<platform::ui::ViewController> firstAvailableUIViewController(const View& view);
// A strip along each side whose width is above 0, bordered in the layer's
// current border colour (set that first).
void setBorderWithTop(View& view, double top, double right, double bottom, double left);

// Animations (durations in seconds).
void SlideUp(View& view, double distance, double duration);
void SlideDown(View& view, double distance, double duration);
void scrollTo(View& view, const platform::ui::Rect& frame, double duration);
void scrollTo(View& view, const platform::ui::Rect& frame, double duration, std::function<void(bool)> completion);
void scrollToX(View& view, double x, double duration, std::function<void(bool)> completion);
void scrollToY(View& view, double y, double duration, std::function<void(bool)> completion);
// Turns the view about its centre to `degrees`.
void transform(View& view, double degrees, double duration);
// Unhides the view inside an animation of `time`, then calls the completion.
void showWithTime(View& view, double time, std::function<void(bool)> completion);
void show(View& view);
// Fades to alpha 0.1; when the fade ends the completion hears whether it
// finished, and a finished fade takes the view out of its superview.
void hideWithTime(View& view, double time, std::function<void(bool)> completion);

}  // namespace quv::UIViewCategory

namespace quv::UITextViewCategory {
// Fits the text view to its text and lays it out.
void autoSize(platform::ui::TextView& textView);
}  // namespace quv::UITextViewCategory

namespace quv::UIButtonCategory {

// One block per button whatever the events: a later call replaces the block.
void handleControlEvent(platform::ui::Button& button, unsigned controlEvents, std::function<void()> block);
// Runs the stored block, if any.
void callActionBlock(platform::ui::Button& button);
// The named image for the normal state, centred at `imageSize` by image insets.
void setButtonImgName(platform::ui::Button& button, const std::string& name, platform::ui::Size imageSize);

}  // namespace quv::UIButtonCategory

namespace quv::UIColorCategory {

// Six hexadecimal digits "RRGGBB" (alpha 1); further characters are ignored.
// nullopt for a shorter text or one whose first six characters are not all
// hexadecimal digits (a number sign or "0x" prefix included).
std::optional<platform::ui::Color> colorWithHexadecimal(std::string_view text);
// "#RRGGBB" of the colour; "" for no colour.
std::string hexStringFromColor(const std::optional<platform::ui::Color>& color);
// A pattern colour of the named image drawn in a canvas of the frame's size
// at the frame's origin; the clear colour for an empty or negative frame.
platform::ui::Color ImageToColorWithName(const std::string& name, const platform::ui::Rect& frame);

}  // namespace quv::UIColorCategory

namespace quv {

class TzUILabelHelper {
public:
    // A label at the point with a clear background, sized to fit its text.
    static std::shared_ptr<platform::ui::Label> createLabelWithCGPoint(platform::ui::Point point,
                                                                       const std::string& text,
                                                                       const platform::ui::Color& color,
                                                                       const platform::ui::Font& font);
};

}  // namespace quv

namespace quv::UIWebViewTzJsInject {

// The script that keeps a page on the host of the requested address: a page
// whose address no longer contains that host is replaced by the first of its
// frames whose source does. nullopt when the address has no usable host.
std::optional<std::string> framekillerScript(std::string_view reqUrl);
// The host of an "scheme://host..." address when it is a plain host name or
// address (letters, digits, dots, hyphens; IPv6 in brackets).
std::optional<std::string> hostOfUrl(std::string_view url);

// The requested address kept with the web view, and running the script for it
// (nothing when no address is kept or it has no usable host).
void setReqUrl(platform::WebView& webView, const std::string& reqUrl);
std::optional<std::string> reqUrl(const platform::WebView& webView);
void Framekiller(platform::WebView& webView);

}  // namespace quv::UIWebViewTzJsInject
