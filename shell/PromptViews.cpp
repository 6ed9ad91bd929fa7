/*
 * Builds the message views that stand in for missing content: text alone, icon with text and
 * button, or text over a button. The TzUIViewHelper functions do the layout and mark each prompt
 * with one tag. While a view holds a tagged prompt, asking for another returns the old one
 * unchanged, so a new message needs removePromptViewInView first. The QuvUIDataPromptHelper
 * functions choose text, icon, retry title and ground colour, then call that layout code. For a
 * table, the failure prompt goes into a footer, in whichever layout fits the room left under the
 * rows.
 */
#include "shell/PromptViews.h"

#include <algorithm>
#include <utility>

#include "data/RoadTypes.h"
#include "helpers/BaseHelperTheme.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableView.h"
#include "platform/ui/View.h"

namespace quv {

using platform::ui::Color;
using platform::ui::Rect;
using platform::ui::View;

namespace {

// An empty frame means the whole container. One side at zero or below is enough, and the given
// origin is then dropped too: the result starts at 0, 0 because it is in the container's own
// coordinates.
Rect promptFrame(const View& container, Rect frame) {
    if (frame.width() <= 0 || frame.height() <= 0)
        return Rect(0, 0, container.frame().width(), container.frame().height());
    return frame;
}

// The tag set here is what the show functions look for before building and what
// removePromptViewInView looks for, so a prompt made without it would be stacked or left behind.
std::shared_ptr<View> newPromptView(View& container, const Rect& frame) {
    auto prompt = View::make<View>(frame);
    prompt->setBackgroundColor(Color::clear());
    prompt->setTag(TzUIViewHelper::kPromptViewTag);
    container.addSubview(prompt);
    return prompt;
}

// Behind the network-broken and load-failed prompts.
Color failureGround() {
    return Color::withRGBA(0.918, 0.914, 0.953);
}

// The icon prompt's area for the icon, whose text and button lie below it.
double iconAreaHeight() {
    // Both the layout and iconPromptHeight read this value, so the height promised to a table
    // footer matches what is drawn.
    return platform::ui::Screen::main().bounds.height() == 480 ? 126 : 162;
}

// Shared by the drawing code and the two height functions; a size written out in only one of them
// would make the footer too short or too tall.
constexpr double kButtonWidth = 80, kButtonHeight = 36;
// The text over a button: the gap between them and the margin around both.
constexpr double kTextButtonGap = 16, kTextButtonMargin = 20;

// The prompt's text: grey, centred, on as many lines as it needs.
std::shared_ptr<platform::ui::Label> promptTextLabel(const std::string& text) {
    // The wrapping width comes from the screen, not the container, so textAndButtonPromptHeight
    // can measure a text before any prompt exists and get the same height that is later laid out.
    auto label = View::make<platform::ui::Label>(Rect(0, 0, platform::ui::Screen::main().bounds.width() - 40, 0));
    label->setTag(TzUIViewHelper::kIconTextLabelTag);
    label->setText(text);
    label->setTextColor(Color::withRGB255(154, 154, 154));
    label->setFont(platform::ui::Font::system(14));
    label->setBackgroundColor(Color::clear());
    label->setNumberOfLines(0);
    label->setTextAlignment(platform::ui::TextAlignment::Center);
    label->sizeToFit();
    return label;
}

// The buttonBlock must not be empty, so callers test it first or pass a lambda of their own. It
// runs last, which lets it set the title and override the font and colours given here.
void addPromptButton(View& prompt, const Rect& frame, const TzUIViewHelper::ButtonBlock& buttonBlock) {
    auto button = View::make<platform::ui::Button>(frame);
    button->titleLabel()->setFont(platform::ui::Font::system(14));
    button->setBackgroundColor(BaseHelperTheme::currentThemeColor());
    button->setTitleColor(Color::white());
    prompt.addSubview(button);
    buttonBlock(*button);
}

// How much of the table's content lies above its footer: the header and
// every section.
double contentAboveFooter(platform::ui::TableView& table) {
    // The last section's bottom edge already includes the header and the sections before it.
    // Without sections there is no such rectangle, so the header's height counts, or 0 without a
    // header. The current footer is left out, so replacing one footer by another gives the same
    // answer.
    const long sections = table.numberOfSections();
    if (sections > 0) return table.rectForSection(sections - 1).maxY();
    auto header = table.tableHeaderView();
    return header ? header->frame().height() : 0;
}

}  // namespace

TzUIViewHelper::ViewPtr TzUIViewHelper::showPromptViewInView(View& view, const std::string& text,
                                                             const LabelBlock& block) {
    return showPromptViewInView(view, Rect(), text, block);
}

TzUIViewHelper::ViewPtr TzUIViewHelper::showPromptViewInView(View& view, double viewHeight, const std::string& text,
                                                             const LabelBlock& block) {
    // A viewHeight of 0 or less makes the frame empty, and the prompt then covers the whole view:
    // in a 320 by 480 view, 200 gives 320 by 200, but 0 gives 320 by 480.
    return showPromptViewInView(view, Rect(0, 0, view.frame().width(), viewHeight), text, block);
}

TzUIViewHelper::ViewPtr TzUIViewHelper::showPromptViewInView(View& view, Rect frame, const std::string& text,
                                                             const LabelBlock& block) {
    if (auto found = view.viewWithTag(kPromptViewTag)) return found;
    frame = promptFrame(view, frame);
    auto prompt = newPromptView(view, frame);
    if (!text.empty()) {
        // The label is sized and centred before the block sees it, and nothing here does so again;
        // a block that changes the text or font has to size and place the label itself.
        auto label = addCentredTextLabel(*prompt, text, frame.width() - 40, 18);
        if (block) block(*label);
    }
    return prompt;
}

std::shared_ptr<platform::ui::Label> TzUIViewHelper::addCentredTextLabel(View& container, const std::string& text,
                                                                         double width, double fontSize) {
    auto label = View::make<platform::ui::Label>(Rect(0, 0, width, 0));
    label->setText(text);
    label->setTextColor(Color::withRGB255(194, 194, 194));
    label->setFont(platform::ui::Font::system(fontSize));
    label->setBackgroundColor(Color::clear());
    label->setNumberOfLines(0);
    label->setTextAlignment(platform::ui::TextAlignment::Center);
    // With no line limit, the starting width sets where the text wraps and the height follows from
    // it. Centring comes afterwards because it needs the final size.
    label->sizeToFit();
    label->setCenter({container.frame().width() / 2, container.frame().height() / 2});
    container.addSubview(label);
    return label;
}

TzUIViewHelper::ViewPtr TzUIViewHelper::showPromptViewInView(View& view, double viewHeight, const ImagePtr& icon,
                                                             const std::string& text, const LabelBlock& block) {
    return showPromptViewInView(view, Rect(0, 0, view.frame().width(), viewHeight), icon, 0, text, block, nullptr);
}

TzUIViewHelper::ViewPtr TzUIViewHelper::showPromptViewInView(View& view, Rect frame, const ImagePtr& icon,
                                                             const std::string& text, const LabelBlock& block,
                                                             const ButtonBlock& buttonBlock) {
    return showPromptViewInView(view, frame, icon, 0, text, block, buttonBlock);
}

TzUIViewHelper::ViewPtr TzUIViewHelper::showPromptViewInView(View& view, Rect frame, const ImagePtr& icon, double,
                                                             const std::string& text, const LabelBlock& block,
                                                             const ButtonBlock& buttonBlock) {
    if (auto found = view.viewWithTag(kPromptViewTag)) return found;
    frame = promptFrame(view, frame);
    const double w = frame.width();
    auto prompt = newPromptView(view, frame);
    const double f = iconAreaHeight();
    // The content view is inset by 10 on each side, so positions inside it are 10 less than in the
    // prompt. Only the icon lies within its height; text under an icon starts below its bottom
    // edge and would vanish if this view clipped its children.
    auto content = View::make<View>(Rect(10, 10, w - 20, f));
    content->setBackgroundColor(Color::clear());
    prompt->addSubview(content);
    if (icon) {
        const auto size = icon->size();
        auto image = View::make<platform::ui::ImageView>(Rect(0, 0, size.width, size.height));
        image->setImage(icon);
        image->setCenter({(w - 20) / 2, 10 + f / 2});
        content->addSubview(image);
    }
    if (!text.empty()) {
        auto label = promptTextLabel(text);
        const double lw = label->frame().width(), lh = label->frame().height();
        // Under an icon the text starts at f + 20 here, which is f + 30 in the prompt, leaving 40
        // points before the button at f + 70. Without an icon the text is centred in the icon's
        // area: with f 162 and a label 18 high, y is 72.
        if (icon) {
            label->setFrame(Rect((w - 20 - lw) / 2, f + 20, lw, lh));
        } else {
            label->setFrame(Rect((w - 20 - lw) / 2, (f - lh) / 2, lw, lh));
        }
        content->addSubview(label);
        if (block) block(*label);
    }
    // The button goes into the prompt itself, not the content view, so its y counts from the
    // prompt's top. Without a block there is no button.
    if (buttonBlock)
        addPromptButton(*prompt, Rect(w / 2 - kButtonWidth / 2, f + 70, kButtonWidth, kButtonHeight), buttonBlock);
    return prompt;
}

// With an icon area of 162 this gives 162 + 70 + 36 + 10 = 278, and with 126 it gives 242. The 70
// is the button's offset in the icon layout, and the two must change together.
double TzUIViewHelper::iconPromptHeight() {
    // The button's bottom and a margin under it.
    return iconAreaHeight() + 70 + kButtonHeight + 10;
}

// Builds a label only to measure it. A text 18 high needs 18 + 16 + 36 + 40 = 110.
double TzUIViewHelper::textAndButtonPromptHeight(const std::string& text) {
    return promptTextLabel(text)->frame().height() + kTextButtonGap + kButtonHeight + 2 * kTextButtonMargin;
}

TzUIViewHelper::ViewPtr TzUIViewHelper::showTextAndButtonPromptInView(View& view, Rect frame, const std::string& text,
                                                                      const ButtonBlock& buttonBlock) {
    if (auto found = view.viewWithTag(kPromptViewTag)) return found;
    frame = promptFrame(view, frame);
    auto prompt = newPromptView(view, frame);
    auto label = promptTextLabel(text);
    const double lw = label->frame().width(), lh = label->frame().height();
    const double block = lh + kTextButtonGap + kButtonHeight;
    // Text, gap and button are centred as one block, but never start less than the margin from the
    // top. For a text 18 high the block is 70: a frame 200 high puts the text at 65 and the button
    // at 99, while one 80 high puts the text at 20. The button's space is counted even when there
    // is no button.
    const double top = std::max(kTextButtonMargin, (frame.height() - block) / 2);
    label->setFrame(Rect((frame.width() - lw) / 2, top, lw, lh));
    prompt->addSubview(label);
    if (buttonBlock) {
        addPromptButton(
            *prompt, Rect(frame.width() / 2 - kButtonWidth / 2, top + lh + kTextButtonGap, kButtonWidth, kButtonHeight),
            buttonBlock);
    }
    return prompt;
}

void TzUIViewHelper::removePromptViewInView(View& view) {
    if (auto found = view.viewWithTag(kPromptViewTag)) found->removeFromSuperview();
}

QuvUIDataPromptHelper::ViewPtr QuvUIDataPromptHelper::NoNetworkInView(View& view,
                                                                      const TzUIViewHelper::ButtonBlock& buttonBlock) {
    return NoNetworkInView(view, Rect(), kNoNetworkText, nullptr, buttonBlock);
}

QuvUIDataPromptHelper::ViewPtr QuvUIDataPromptHelper::DataErrorInView(View& view,
                                                                      const TzUIViewHelper::ButtonBlock& buttonBlock) {
    return NoNetworkInView(view, Rect(), kDataErrorText, nullptr, buttonBlock);
}

// Wrapping the caller's block means the button appears even when that block is empty. The retry
// title is set first, so the caller's block can replace it.
QuvUIDataPromptHelper::ViewPtr QuvUIDataPromptHelper::NoNetworkInView(View& view, Rect frame, const std::string& text,
                                                                      const TzUIViewHelper::LabelBlock& block,
                                                                      const TzUIViewHelper::ButtonBlock& buttonBlock) {
    auto prompt = TzUIViewHelper::showPromptViewInView(
        view, frame, BaseHelperTheme::themeImageWithImageName("empty/km_loadingBreaked"), 0, text, block,
        [buttonBlock](platform::ui::Button& button) {
            button.setTitle(kRetryTitle);
            if (buttonBlock) buttonBlock(button);
        });
    // Also applies when an earlier prompt was found: that one comes back with its own text and
    // button but takes this ground.
    prompt->setBackgroundColor(failureGround());
    return prompt;
}

const char* QuvUIDataPromptHelper::failureText(int64_t code) {
    // Every code other than kNoNetwork gets the general data error text.
    return code == response::kNoNetwork ? kNoNetworkText : kDataErrorText;
}

QuvUIDataPromptHelper::ViewPtr QuvUIDataPromptHelper::FailureInView(View& view, Rect frame, int64_t code,
                                                                    const TzUIViewHelper::ButtonBlock& buttonBlock) {
    return NoNetworkInView(view, frame, failureText(code), nullptr, buttonBlock);
}

QuvUIDataPromptHelper::ViewPtr QuvUIDataPromptHelper::FailureAsTableFooter(platform::ui::TableView& table, int64_t code,
                                                                           std::function<void()> retry) {
    // The button's action outlives this call, so retry is held by value. Whatever it captures
    // lives as long as the action does; a strong pointer to the table's owner in it would form a
    // cycle.
    const TzUIViewHelper::ButtonBlock buttonBlock = [retry = std::move(retry)](platform::ui::Button& button) {
        button.addAction(platform::ui::TouchUpInside, [retry](platform::ui::Control&) {
            if (retry) retry();
        });
    };
    // Zero or negative once the rows fill the table or run past it; the low layout below handles
    // that.
    const double room = table.frame().height() - contentAboveFooter(table);
    const Rect frame(0, 0, table.bounds().width(), room);
    auto footer = View::make<View>(frame);
    // For a table 600 high and an icon prompt of 278, content of 300 leaves 300 and gets the icon
    // layout, while content of 400 leaves 200 and gets only text and button.
    if (room >= TzUIViewHelper::iconPromptHeight()) {
        FailureInView(*footer, frame, code, buttonBlock);
    } else {
        const std::string text = failureText(code);
        // Fills the room left but never shrinks below what text and button need: with a need of
        // 110, a room of 200 stays 200 and a room of -50 becomes 110, so the table scrolls to show
        // the button.
        const Rect low(0, 0, frame.width(), std::max(room, TzUIViewHelper::textAndButtonPromptHeight(text)));
        footer->setFrame(low);
        auto prompt = TzUIViewHelper::showTextAndButtonPromptInView(*footer, low, text,
                                                                    [buttonBlock](platform::ui::Button& button) {
                                                                        // The low layout does not pass through
                                                                        // NoNetworkInView, so the retry title and the ground
                                                                        // are set here to match the icon layout.
                                                                        button.setTitle(kRetryTitle);
                                                                        buttonBlock(button);
                                                                    });
        prompt->setBackgroundColor(failureGround());
    }
    // Handed over last, when the footer has its final frame and its prompt.
    table.setTableFooterView(footer);
    return footer;
}

QuvUIDataPromptHelper::ViewPtr QuvUIDataPromptHelper::showPromptViewInView(View& view, Rect frame,
                                                                           const std::string& newIconPath,
                                                                           const std::string& oldIconPath,
                                                                           const std::string& text,
                                                                           const TzUIViewHelper::LabelBlock& block) {
    // Removing the old prompt first makes the new text and icon appear; otherwise the existing
    // prompt would simply be returned.
    TzUIViewHelper::removePromptViewInView(view);
    return showPromptViewInView(view, frame, newIconPath, oldIconPath, 0, text, block);
}

// Keeps a prompt that is already in the view, unlike the overload above. The image is looked up by
// oldIconPath, and the prompt has no button.
QuvUIDataPromptHelper::ViewPtr QuvUIDataPromptHelper::showPromptViewInView(View& view, Rect frame, const std::string&,
                                                                           const std::string& oldIconPath, double,
                                                                           const std::string& text,
                                                                           const TzUIViewHelper::LabelBlock& block) {
    return TzUIViewHelper::showPromptViewInView(view, frame, BaseHelperTheme::themeImageWithImageName(oldIconPath), 0,
                                                text, block, nullptr);
}

}  // namespace quv
