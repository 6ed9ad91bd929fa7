#pragma once
// Our own simple drawn icons for the input bars, the face panel, the
// recording overlay and the clip view (there is no artwork for them).
#include <memory>

#include "platform/ui/Color.h"
#include "platform/ui/Geometry.h"

namespace platform::ui {
class Image;
}

namespace quv::InputArtwork {

enum class Icon {
    Microphone,  // the hold-to-talk toggle
    Keyboard,    // back to typing
    Face,        // the face panel
    Plus,        // the extra panel
    Album,       // pictures
    Camera,
    Vote,
    Dynamic,    // class dynamic post
    Speech,     // speech to text
    Waves,      // a clip's play mark
    Stop,       // a playing clip's mark
    DeleteKey,  // backspace in the face panel
    Cancel,     // release to cancel
    Remove,     // a round delete badge (white cross on the colour)
};

std::shared_ptr<platform::ui::Image> icon(Icon which, platform::ui::Size size,
                                          const platform::ui::Color& color = platform::ui::Color::withRGB255(120, 120,
                                                                                                             120));

}  // namespace quv::InputArtwork
