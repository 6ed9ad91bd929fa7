#pragma once
// The publish prompt: over a dark layer covering the screen, a picture with
// a close button on its top-right corner and, below it, a column of
// outlined choice buttons, all centred 50 points above the middle. Tapping
// the picture (0) or a choice (1, 2, ... from the top) reports its number
// and closes the prompt; the dark layer and the close button only close it.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Button.h"

namespace quv {

class ReleasePromptView : public platform::ui::Button {
public:
    static constexpr platform::Duration kFadeDuration{500};

    // The picture is the theme image of the name.
    ReleasePromptView(int64_t type, const std::string& imgName, std::vector<std::string> buttonTitles);

    std::function<void(long index)> didSelectedIndexBlock;
    int64_t type() const { return type_; }
    const std::vector<std::string>& buttonTitles() const { return titles_; }
    std::shared_ptr<platform::ui::Button> imgView() const { return imgView_; }
    std::shared_ptr<platform::ui::Button> closeButton() const { return close_; }
    std::shared_ptr<platform::ui::Button> choiceButton(size_t index) const;
    // The height of the picture and the column together.
    double contentHeight() const { return contentHeight_; }

    // On the main window, fading in over 0.5 s.
    void show();
    // Fades out over 0.5 s, then leaves.
    void dismiss();
    void menuBtn(platform::ui::Control& sender);
    void bgViewClicked();

private:
    void createButtons();
    int64_t type_;
    std::vector<std::string> titles_;
    std::shared_ptr<platform::ui::Button> imgView_;
    std::shared_ptr<platform::ui::Button> close_;
    std::vector<std::shared_ptr<platform::ui::Button>> choices_;
    double contentHeight_ = 0;
};

}  // namespace quv
