#pragma once
// A bordered, normally rounded bar with a filled part and a text that stays
// readable on both: the same text lies twice over the whole bar, once over
// the track in the fill's colour and once inside the fill, which cuts it
// off, in the text colour; so the colour changes exactly at the fill's
// edge. The delegate learns the fill's frame after every change of the
// progress. A new frame shows the fill full until the progress is set again.
//
// Its one-colour backgrounds come from UIImageCategory::imageWithColor.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/ui/Color.h"
#include "platform/ui/Text.h"
#include "platform/ui/View.h"

namespace platform::ui {
class Label;
}

namespace quv {

class ZDProgressViewDelegate {
public:
    virtual ~ZDProgressViewDelegate() = default;
    // The fill's frame in the bar's coordinates.
    virtual void getProgressFrame(const platform::ui::Rect&) {}
};

class ZDProgressView : public platform::ui::View {
public:
    explicit ZDProgressView(const platform::ui::Rect& frame, bool withRound = true);

    void setFrame(const platform::ui::Rect& frame) override;

    double progress() const { return progress_; }
    // A fraction of the width, normally 0 to 1.
    void setProgress(double progress);

    const std::string& text() const { return text_; }
    void setText(const std::string& text);
    platform::ui::Font textFont() const { return font_; }
    void setTextFont(const platform::ui::Font& font);
    // The text over the fill.
    platform::ui::Color textColor() const { return textColor_; }
    void setTextColor(const platform::ui::Color& color);
    // The fill, and the text over the track.
    platform::ui::Color progressColor() const { return progressColor_; }
    void setProgressColor(const platform::ui::Color& color);
    // The empty track.
    platform::ui::Color backGroundColor() const { return trackColor_; }
    void setBackGroundColor(const platform::ui::Color& color);
    platform::ui::Color borderColor() const { return borderColor_; }
    void setBorderColor(const platform::ui::Color& color);
    int64_t borderWidth() const { return borderWidth_; }
    void setBorderWidth(int64_t width);

    bool needRound() const { return needRound_; }
    // Kept; the rounding follows the height.
    int64_t cornerRadius = 0;
    std::weak_ptr<ZDProgressViewDelegate> delegate;

    std::shared_ptr<platform::ui::View> twoView() const { return twoView_; }
    std::shared_ptr<platform::ui::Label> twoLabel() const { return twoLabel_; }
    std::shared_ptr<platform::ui::View> oneView() const { return oneView_; }
    std::shared_ptr<platform::ui::Label> oneLabel() const { return oneLabel_; }

private:
    void layoutFor(const platform::ui::Rect& frame);
    bool needRound_;
    double progress_ = 0;
    std::string text_;
    platform::ui::Font font_ = platform::ui::Font::system(17);
    platform::ui::Color textColor_ = platform::ui::Color::black();
    platform::ui::Color progressColor_ = platform::ui::Color::clear();
    platform::ui::Color trackColor_ = platform::ui::Color::clear();
    platform::ui::Color borderColor_ = platform::ui::Color::black();
    int64_t borderWidth_ = 1;
    std::shared_ptr<platform::ui::View> twoView_;
    std::shared_ptr<platform::ui::Label> twoLabel_;
    std::shared_ptr<platform::ui::View> oneView_;
    std::shared_ptr<platform::ui::Label> oneLabel_;
};

}  // namespace quv
