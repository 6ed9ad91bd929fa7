#pragma once
// Five small buttons: a bordered icon-and-text button tinted by a theme
// colour (grey while pressed), a floating button that follows a drag and
// snaps to the nearest edge, a button with its image above its title (with a
// settable gap, or the tab look), and a rounded bordered button whose border
// follows its selected state.
#include <memory>
#include <optional>
#include <string>

#include "platform/ui/Button.h"

namespace platform::ui {
class ImageView;
class Label;
}  // namespace platform::ui

namespace quv {

class QuvIconTextButton : public platform::ui::Button {
public:
    QuvIconTextButton(const platform::ui::Rect& frame, const std::string& title, const std::string& subTitle);

    const std::string& title() const { return title_; }
    const std::string& subTitle() const { return subTitle_; }
    std::optional<platform::ui::Color> themeColor() const { return themeColor_; }
    // Tints the border, the title and (when it has an image) the icon.
    void setThemeColor(const platform::ui::Color& color);
    // The look only: the platform's selected state is not changed.
    void setSelected(bool selected) override;
    void setEnabled(bool enabled) override;
    // Centres icon and title together, for a button with a title only.
    void setCenterForOnlyTopTitle();
    // What a touch does: flips the pressed look (white theme when none was set).
    void click();
    bool isPressedLook() const { return pressed_; }

    std::shared_ptr<platform::ui::ImageView> iconImgView() const { return icon_; }
    std::shared_ptr<platform::ui::Label> topTitleLabel() const { return top_; }
    std::shared_ptr<platform::ui::Label> subTitleLabel() const { return sub_; }

private:
    void showLook(bool selected);

    std::string title_, subTitle_;
    bool pressed_ = false;
    platform::ui::Color selectedColor_ = platform::ui::Color::lightGray();
    std::optional<platform::ui::Color> themeColor_;
    std::shared_ptr<platform::ui::Image> normalImage_, selectedImage_;
    std::shared_ptr<platform::ui::ImageView> icon_;
    std::shared_ptr<platform::ui::Label> top_, sub_;
};

class UIButtonNM : public platform::ui::Button {
public:
    static constexpr platform::Duration kSnapDuration{125};
    using Button::Button;

    bool isDragEnable() const { return dragEnable_; }
    void setDragEnable(bool enable) { dragEnable_ = enable; }
    bool isAdsorbEnable() const { return adsorbEnable_; }
    void setAdsorbEnable(bool enable) { adsorbEnable_ = enable; }

    void touchesBegan(const platform::ui::TouchSet& touches, const platform::ui::Event& event) override;
    void touchesMoved(const platform::ui::TouchSet& touches, const platform::ui::Event& event) override;
    void touchesEnded(const platform::ui::TouchSet& touches, const platform::ui::Event& event) override;
    void touchesCancelled(const platform::ui::TouchSet& touches, const platform::ui::Event& event) override;

    // Where a frame snaps to in a superview of that size.
    static platform::ui::Rect snappedFrame(const platform::ui::Rect& frame, platform::ui::Size superview);

private:
    bool dragEnable_ = false;
    bool adsorbEnable_ = false;
    platform::ui::Point beginPoint_;
};

class UIButtonVertical : public platform::ui::Button {
public:
    using Button::Button;
    float padForIconAndTitle = 0;
    void layoutSubviews() override;
};

class TzTabBarButton : public platform::ui::Button {
public:
    using Button::Button;
    void layoutSubviews() override;
};

class UIRoundButton : public platform::ui::Button {
public:
    UIRoundButton(const platform::ui::Rect& frame, const platform::ui::Color& titleColor,
                  const platform::ui::Color& selectTitleColor, const platform::ui::Color& borderColor,
                  const platform::ui::Color& selectedBColor);
    platform::ui::Color bordColor;
    platform::ui::Color selectedBordColor;
    void layoutSubviews() override;
};

}  // namespace quv
