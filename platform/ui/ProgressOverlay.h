#pragma once
// A progress overlay over a host view (or a whole window): a rounded panel
// in the middle with a spinner, a progress ring or bar, a custom view or
// nothing, a title and a details text. It covers the host, so nothing under
// it takes touches while it is shown. Shown and hidden with a fade or a zoom;
// it can hide itself after a delay (on the process clock) and leave its host
// when hidden.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/RunLoop.h"
#include "platform/ui/Text.h"
#include "platform/ui/View.h"

namespace platform::ui {

class ActivityIndicatorView;
class Label;
class ProgressOverlay;

enum class ProgressOverlayMode {
    Indeterminate = 0,  // a spinner
    Determinate = 1,    // a pie
    DeterminateHorizontalBar = 2,
    AnnularDeterminate = 3,  // a ring
    CustomView = 4,
    Text = 5,  // texts only
};

enum class ProgressOverlayAnimation { Fade = 0, Zoom = 1, ZoomOut = 2, ZoomIn = 3 };

class ProgressOverlayDelegate {
public:
    virtual ~ProgressOverlayDelegate() = default;
    virtual void overlayWasHidden(ProgressOverlay&) {}
};

class ProgressOverlay : public View {
public:
    static constexpr Duration kAnimationDuration{300};

    // An overlay the size of `host` (not yet added or shown).
    explicit ProgressOverlay(const View& host);
    ~ProgressOverlay() override;

    // Adds an overlay to the view and shows it.
    static std::shared_ptr<ProgressOverlay> showAddedTo(View& view, bool animated);
    // Hides the topmost overlay of the view (removing it when hidden); whether there was one.
    static bool hideForView(View& view, bool animated);
    static size_t hideAllForView(View& view, bool animated);
    static std::shared_ptr<ProgressOverlay> forView(View& view);
    static std::vector<std::shared_ptr<ProgressOverlay>> allForView(View& view);

    void show(bool animated);
    void hide(bool animated);
    // Hides after `delay` unless hidden or shown again before.
    void hide(bool animated, Duration delay);
    // Drops a pending delayed hide (or delayed show).
    void cancelPendingCalls();
    bool isShowing() const { return showing_; }

    ProgressOverlayMode mode() const { return mode_; }
    void setMode(ProgressOverlayMode mode);
    ProgressOverlayAnimation animationType = ProgressOverlayAnimation::Fade;

    const std::string& labelText() const { return labelText_; }
    void setLabelText(const std::string& text);
    const std::string& detailsLabelText() const { return detailsText_; }
    void setDetailsLabelText(const std::string& text);
    Font labelFont() const { return labelFont_; }
    void setLabelFont(const Font& font);
    Font detailsLabelFont() const { return detailsFont_; }
    void setDetailsLabelFont(const Font& font);
    Color labelColor() const { return labelColor_; }
    void setLabelColor(const Color& color);
    Color detailsLabelColor() const { return detailsColor_; }
    void setDetailsLabelColor(const Color& color);

    std::shared_ptr<View> customView() const { return customView_; }
    void setCustomView(std::shared_ptr<View> view);
    // The panel's colour (black at 0.8 by default).
    Color color() const { return color_; }
    void setColor(const Color& color);
    Color activityIndicatorColor() const { return indicatorColor_; }
    void setActivityIndicatorColor(const Color& color);
    double margin() const { return margin_; }
    void setMargin(double margin);
    double cornerRadius() const { return cornerRadius_; }
    void setCornerRadius(double radius);
    // Offsets of the panel from the host's centre.
    double xOffset = 0, yOffset = 0;
    Size minSize;
    bool square = false;
    bool dimBackground = false;
    double progress() const { return progress_; }
    void setProgress(double progress);

    bool removeFromSuperViewOnHide = false;
    // A show that is hidden before graceTime never appears; once shown it
    // stays at least minShowTime.
    Duration graceTime{0};
    Duration minShowTime{0};
    std::function<void()> completionBlock;
    std::weak_ptr<ProgressOverlayDelegate> delegate;

    // Where the panel is, in the overlay's coordinates.
    Rect panelFrame() const { return panel_; }
    std::shared_ptr<Label> label() const { return label_; }
    std::shared_ptr<Label> detailsLabel() const { return detailsLabel_; }
    std::shared_ptr<ActivityIndicatorView> indicator() const { return spinner_; }

    void layoutSubviews() override;
    void drawRect(cairo_t* cr, const Rect& rect) override;

private:
    void showNow(bool animated);
    void hideNow(bool animated);
    void done();
    void refreshIndicator();

    ProgressOverlayMode mode_ = ProgressOverlayMode::Indeterminate;
    std::string labelText_, detailsText_;
    Font labelFont_ = Font::boldSystem(16);
    Font detailsFont_ = Font::boldSystem(12);
    Color labelColor_ = Color::white();
    Color detailsColor_ = Color::white();
    std::shared_ptr<View> customView_;
    Color color_ = Color::withWhite(0, 0.8);
    Color indicatorColor_ = Color::white();
    double margin_ = 20;
    double cornerRadius_ = 10;
    double progress_ = 0;
    Rect panel_;

    std::shared_ptr<Label> label_, detailsLabel_;
    std::shared_ptr<ActivityIndicatorView> spinner_;
    std::shared_ptr<View> progressView_;
    std::shared_ptr<View> content_;  // holds the panel's pieces; zoomed and faded
    bool showing_ = false;
    bool finished_ = false;
    TimePoint shownAt_{};
    DelayedCall pending_;
    DelayedCall graceCall_;
};

}  // namespace platform::ui
