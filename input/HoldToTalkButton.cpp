/*
 * Builds the hold-to-talk button and maps its touch events to RecordStatus values. Each event
 * first sets the title and then calls the status function, if there is one. The second form wraps
 * a listener in such a function and builds the button through the first.
 */
#include "input/HoldToTalkButton.h"

#include "platform/ui/Button.h"
#include "platform/ui/Label.h"

using platform::ui::Button;
using platform::ui::Color;

namespace quv {

std::shared_ptr<Button> makeHoldToTalkButton(std::function<void(int status)> status) {
    auto button = platform::ui::View::make<Button>();
    button->setTitle("按住说话");
    button->setTitle("释放发送", platform::ui::StateHighlighted);
    button->setTitleColor(Color::withRGB255(80, 80, 80));
    button->titleLabel()->setFont(platform::ui::Font::boldSystem(15));
    button->setBackgroundColor(Color::withRGB255(248, 248, 248));
    button->layer().setCornerRadius(5);
    button->layer().setBorderWidth(1);
    button->layer().setBorderColor(Color::withRGB255(200, 200, 200));
    // The actions live in the button, so they hold a bare pointer to it; a shared one would keep
    // the button alive through itself.
    Button* raw = button.get();
    auto tell = [raw, status](unsigned event, int value, const char* title) {
        raw->addAction(event, [raw, status, value, title](platform::ui::Control&) {
            // Held (inside or out) it reads "release to send"; let go, "hold to talk".
            raw->setTitle(title);
            if (status) status(value);
        });
    };
    tell(platform::ui::TouchDown, RecordBegin, "释放发送");
    tell(platform::ui::TouchUpInside, RecordFinish, "按住说话");
    tell(platform::ui::TouchUpOutside, RecordCancel, "按住说话");
    tell(platform::ui::TouchDragExit, RecordDragExit, "释放发送");
    tell(platform::ui::TouchDragEnter, RecordDragEnter, "释放发送");
    // A touch taken away (by the system or a gesture) drops the recording.
    tell(platform::ui::TouchCancel, RecordCancel, "按住说话");
    return button;
}

std::shared_ptr<Button> makeHoldToTalkButton(std::weak_ptr<RecordStatusListener> listener) {
    // Holds the listener weakly and looks it up at each event, so a button that outlives it just
    // goes quiet.
    return makeHoldToTalkButton([listener = std::move(listener)](int status) {
        if (auto heard = listener.lock()) heard->recordWithStatus(status);
    });
}

}  // namespace quv
