/*
 * Turns a ChatToolHelperView into a bar that offers two taps instead of text entry: the prompt
 * runs the given function, and the button reports through the bar's delegate.
 */
#include "public-accounts/NewsCommentBar.h"

#include "input/ChatToolHelperView.h"
#include "platform/ui/Button.h"
#include "platform/ui/GestureRecognizer.h"
#include "views/input/PlaceholderTextView.h"

namespace quv::newsCommentBar {

namespace ui = platform::ui;

std::shared_ptr<ChatToolHelperView> make(const ui::Rect& frame, const std::string& buttonTitle,
                                         std::shared_ptr<ui::Image> buttonImage,
                                         std::weak_ptr<ChatToolsViewHelperDelegate> delegate,
                                         std::function<void()> promptTapped) {
    const ui::Color grey = ui::Color::withWhite(244 / 255.0);
    auto bar = ui::View::make<ChatToolHelperView>(frame);
    bar->setBackgroundColor(grey);
    const auto& text = bar->placeHolderTextView();
    // Never typed in: no keyboard comes up, and a tap opens the composer.
    text->setEditable(false);
    text->setUserInteractionEnabled(true);
    auto tap = std::make_shared<ui::TapGestureRecognizer>();
    tap->addTarget([promptTapped = std::move(promptTapped)](ui::GestureRecognizer&) {
        // An empty function is allowed and makes the tap do nothing.
        if (promptTapped) promptTapped();
    });
    text->addGestureRecognizer(tap);
    // The text view moves 5 right and loses 20 in width, so its right edge moves 15 left. At x 10
    // and width 200 it becomes x 15 and width 180, ending at 195 instead of 210.
    ui::Rect textFrame = text->frame();
    textFrame.origin.x += 5;
    textFrame.size.width -= 20;
    text->setFrame(textFrame);
    const auto& button = bar->sendBtn();
    // Moving left by 20 while growing by 20 keeps the right edge in place, so the extra width is
    // taken from the text's side.
    ui::Rect buttonFrame = button->frame();
    buttonFrame.origin.x -= 20;
    buttonFrame.size.width += 20;
    button->setFrame(buttonFrame);
    button->setBackgroundColor(grey);
    button->setTitle(buttonTitle);
    button->setImage(std::move(buttonImage));
    button->setEnabled(true);
    button->setUserInteractionEnabled(true);
    // The delegate is handed over as a weak pointer, so the caller must keep its target alive.
    bar->setChatToolsViewHelperDelegate(std::move(delegate));
    bar->setPlaceholderText(kPrompt);
    return bar;
}

}  // namespace quv::newsCommentBar
