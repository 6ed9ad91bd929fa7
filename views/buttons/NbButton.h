#pragma once
// The product's general button: a custom-kind button that runs one block on
// a tap and greys itself out while disabled. The block is replaced by each
// addActionWithBlock. Main thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "platform/ui/Button.h"

namespace quv {

class NbButton : public platform::ui::Button {
public:
    using Block = std::function<void()>;

    // The background of a disabled button (194 / 255 in every channel).
    static constexpr double kDisabledGrey = 194.0 / 255.0;

    NbButton();
    explicit NbButton(const platform::ui::Rect& frame);

    // A button at the frame with a 14-point title font and the block as its tap
    // action. Type 1: "更换一批" in the theme colour; type 2: "管理圈子" in the
    // theme colour; any other type: no title and a white title colour.
    static std::shared_ptr<NbButton> buttonWithFrame(const platform::ui::Rect& frame, uint64_t type, Block action);

    // Keeps the block (replacing an earlier one); it runs on touch-up inside.
    void addActionWithBlock(Block block);
    // What a tap does: runs the block when there is one.
    void buttonAction(platform::ui::Control& sender);

    // A button with a background colour keeps its first background and title
    // colours and gets them back when enabled again; disabled it turns grey
    // with a white title. A button without a background only changes state.
    void setEnabled(bool enabled) override;

private:
    Block block_;
    bool hasTarget_ = false;
    std::optional<platform::ui::Color> savedBackground_;
    std::optional<platform::ui::Color> savedTitleColor_;
};

// A plain description of a button a screen builds later.
struct CButtonItemModel {
    std::string name;
    std::string title;
    platform::ui::Rect rect;
    std::optional<platform::ui::Color> color;
};

}  // namespace quv
