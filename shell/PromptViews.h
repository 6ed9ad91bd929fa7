#pragma once
// The prompt laid over an empty or failed screen: an optional icon, a short
// text and an optional button, in one view tagged -11111 per container
// (found again through the tag, never built twice). TzUIViewHelper builds,
// finds and removes it; QuvUIDataPromptHelper builds the network-broken and
// load-failed prompts with their retry button and the icon prompts named by
// theme image. Main thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/ui/Geometry.h"

namespace platform::ui {
class Button;
class Image;
class Label;
class TableView;
class View;
}  // namespace platform::ui

namespace quv {

class TzUIViewHelper {
public:
    static constexpr int64_t kPromptViewTag = -11111;
    static constexpr int64_t kIconTextLabelTag = -111113;
    using LabelBlock = std::function<void(platform::ui::Label& label)>;
    using ButtonBlock = std::function<void(platform::ui::Button& button)>;
    using ViewPtr = std::shared_ptr<platform::ui::View>;
    using ImagePtr = std::shared_ptr<platform::ui::Image>;

    static ViewPtr showPromptViewInView(platform::ui::View& view, const std::string& text, const LabelBlock& block);
    static ViewPtr showPromptViewInView(platform::ui::View& view, double viewHeight, const std::string& text,
                                        const LabelBlock& block);
    static ViewPtr showPromptViewInView(platform::ui::View& view, platform::ui::Rect frame, const std::string& text,
                                        const LabelBlock& block);
    static ViewPtr showPromptViewInView(platform::ui::View& view, double viewHeight, const ImagePtr& icon,
                                        const std::string& text, const LabelBlock& block);
    static ViewPtr showPromptViewInView(platform::ui::View& view, platform::ui::Rect frame, const ImagePtr& icon,
                                        const std::string& text, const LabelBlock& block,
                                        const ButtonBlock& buttonBlock = nullptr);
    // The icon prompt itself; the margin does not change the layout.
    static ViewPtr showPromptViewInView(platform::ui::View& view, platform::ui::Rect frame, const ImagePtr& icon,
                                        double iconMarginTop, const std::string& text, const LabelBlock& block,
                                        const ButtonBlock& buttonBlock);
    // The text over a button, without an icon, centred in the frame (the
    // whole container for an empty frame): for a place too low for the icon
    // prompt.
    static ViewPtr showTextAndButtonPromptInView(platform::ui::View& view, platform::ui::Rect frame,
                                                 const std::string& text, const ButtonBlock& buttonBlock);
    // How high the icon prompt with its button is, and how high the text
    // over a button must be, each whole with its margins.
    static double iconPromptHeight();
    static double textAndButtonPromptHeight(const std::string& text);
    static void removePromptViewInView(platform::ui::View& view);
    // A multi-line centred label of the text, grey 194, sized to fit the
    // width and centred in the container (shared with the login prompt).
    static std::shared_ptr<platform::ui::Label> addCentredTextLabel(platform::ui::View& container,
                                                                    const std::string& text, double width,
                                                                    double fontSize);
};

class QuvUIDataPromptHelper {
public:
    static constexpr const char* kNoNetworkText = "有一种无奈，叫网络连接中断。\n请稍候再试！";
    static constexpr const char* kDataErrorText = "呜~加载失败了，我的心拔凉拔凉的~";
    static constexpr const char* kRetryTitle = "再试一次";
    using ViewPtr = TzUIViewHelper::ViewPtr;

    static ViewPtr NoNetworkInView(platform::ui::View& view, const TzUIViewHelper::ButtonBlock& buttonBlock);
    static ViewPtr DataErrorInView(platform::ui::View& view, const TzUIViewHelper::ButtonBlock& buttonBlock);
    static ViewPtr NoNetworkInView(platform::ui::View& view, platform::ui::Rect frame, const std::string& text,
                                   const TzUIViewHelper::LabelBlock& block,
                                   const TzUIViewHelper::ButtonBlock& buttonBlock);
    // The text of a failed list's prompt: the network-broken one for the
    // no-network code (-99), the load-failed one for any other.
    static const char* failureText(int64_t code);
    // The prompt of a failed list's request with that text and the retry
    // button, in the frame (the whole container for an empty frame).
    static ViewPtr FailureInView(platform::ui::View& view, platform::ui::Rect frame, int64_t code,
                                 const TzUIViewHelper::ButtonBlock& buttonBlock);
    // The prompt of a failed list's request as the table's footer, under the
    // table's header and sections, filling what the table shows below them
    // at its top: the whole prompt where that room holds it, else its text
    // over the retry alone, so a form or a header above keeps its place and
    // the failure and its retry show with it; nothing scrolls. A tap on
    // 再试一次 runs `retry` (the screen's own block, whileShown). The caller
    // takes the footer away when it asks again or the list loads.
    static ViewPtr FailureAsTableFooter(platform::ui::TableView& table, int64_t code, std::function<void()> retry);
    // Removes the container's prompt first; the icon is the theme image oldIconPath.
    static ViewPtr showPromptViewInView(platform::ui::View& view, platform::ui::Rect frame,
                                        const std::string& newIconPath, const std::string& oldIconPath,
                                        const std::string& text, const TzUIViewHelper::LabelBlock& block);
    // Without the removal.
    static ViewPtr showPromptViewInView(platform::ui::View& view, platform::ui::Rect frame,
                                        const std::string& newIconPath, const std::string& oldIconPath,
                                        double iconMarginTop, const std::string& text,
                                        const TzUIViewHelper::LabelBlock& block);
};

}  // namespace quv
