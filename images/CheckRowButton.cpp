/*
 * Builds one configured button whose selected state alone decides which of the two tick images is
 * seen; toggling that state is left to the caller.
 */
#include "images/CheckRowButton.h"

#include "platform/ui/Button.h"
#include "platform/ui/Label.h"

using namespace platform::ui;

namespace quv {

std::shared_ptr<Button> checkRowButton(const Rect& frame, const std::string& title, double titleInset,
                                       const Color& background, std::shared_ptr<Image> off, std::shared_ptr<Image> on) {
    auto button = View::make<Button>(frame);
    button->setBackgroundColor(background);
    // Title and colour are set for both states so that selecting the row changes nothing but the
    // image. The casts give the list one element type.
    for (unsigned state : {unsigned(StateNormal), unsigned(StateSelected)}) {
        button->setTitle(title, state);
        button->setTitleColor(Color::black(), state);
    }
    button->titleLabel()->setFont(Font::system(14));
    button->setContentHorizontalAlignment(ContentHorizontalAlignment::Left);
    button->setTitleEdgeInsets({0, titleInset, 0, 0});
    button->setImageEdgeInsets({0, 10, 0, 0});
    button->setImage(std::move(off), StateNormal);
    button->setImage(std::move(on), StateSelected);
    return button;
}

}  // namespace quv
