#pragma once
// Pull-to-refresh for scroll views: a header that appears above the content
// when the user pulls down past its height and lets go, and footers that
// load more at the end of the content: one that starts by itself once it
// comes into sight (automatic), one that rests below the content and starts
// when pulled up past it (pull-up). Each control runs its refreshing block
// when it starts, stays in the refreshing state (keeping itself in sight by
// an extra content inset) until endRefreshing, and comes in kinds that show
// their state as texts, with an arrow, or as a series of pictures per state.
//
// A scroll view carries at most one header and one footer (refresh::setHeader,
// refresh::setFooter). The controls follow the scroll view through its
// scroll followers and move only on the process clock. Main thread only.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/foundation/Clock.h"
#include "platform/foundation/Date.h"
#include "platform/ui/Text.h"
#include "platform/ui/View.h"

namespace platform::ui {

class ActivityIndicatorView;
class Image;
class ImageView;
class Label;
class ScrollView;

enum class RefreshState {
    Idle = 1,
    Pulling = 2,  // let go now and it starts
    Refreshing = 3,
    WillRefresh = 4,
    NoMoreData = 5,  // footers: the end of the list; no more loading
};

class RefreshComponent : public View {
public:
    using Block = std::function<void()>;
    static constexpr Duration kFastAnimation{250};

    RefreshComponent();
    ~RefreshComponent() override;

    // A control of kind T, set up, that runs the block when it starts.
    template <class T>
    static std::shared_ptr<T> make(Block block = {}) {
        auto control = std::make_shared<T>();
        control->refreshingBlock = std::move(block);
        control->prepare();
        return control;
    }
    // The same, calling the target's action while the target lives.
    template <class T, class Target>
    static std::shared_ptr<T> make(const std::shared_ptr<Target>& target, void (Target::*action)()) {
        std::weak_ptr<Target> weak = target;
        return make<T>([weak, action] {
            if (auto t = weak.lock()) ((*t).*action)();
        });
    }

    Block refreshingBlock;

    RefreshState state() const { return state_; }
    virtual void setState(RefreshState state);
    bool isRefreshing() const { return state_ == RefreshState::Refreshing; }
    // Starts as if pulled: the block runs.
    void beginRefreshing();
    // Back to idle (footers in the no-more-data state stay there).
    virtual void endRefreshing();
    // How far the control has been pulled into sight (1: its whole height).
    double pullingPercent() const { return pullingPercent_; }

    ScrollView* scrollView() const { return scrollView_; }

    // The set-up step, run once when the control is made: sizes and
    // subviews. Kinds that add to it run their base's step first.
    virtual void prepare();

    void willMoveToSuperview(View* newSuperview) override;
    void layoutSubviews() override;

protected:
    // Places the control and its subviews (every layout).
    virtual void placeSubviews();
    virtual void scrollViewContentOffsetDidChange() {}
    virtual void scrollViewContentSizeDidChange() {}
    virtual void scrollViewDragDidEnd() {}
    virtual void setPullingPercent(double percent) { pullingPercent_ = percent; }
    void executeRefreshingCallback();
    // Sets the inset and moves to `offset` over kFastAnimation from where the content is now.
    void moveInset(const EdgeInsets& inset, Point offset);

    // The scroll view's inset before this control added to it.
    EdgeInsets originalInset_;

private:
    void follow(ScrollView* scrollView);

    ScrollView* scrollView_ = nullptr;
    std::weak_ptr<const void> scrollViewLife_;  // expired once the scroll view is being destroyed
    uint64_t follower_ = 0;
    RefreshState state_ = RefreshState::Idle;
    double pullingPercent_ = 0;
};

// The picture series of the picture kinds: one per state, shown once over
// its duration (a tenth of a second per picture when none is given), in an
// image view of the control.
class RefreshPictures {
public:
    RefreshPictures();
    void setImages(std::vector<std::shared_ptr<Image>> images, std::optional<Duration> duration, RefreshState state);
    std::vector<std::shared_ptr<Image>> imagesForState(RefreshState state) const;
    // The duration given with the series, if any.
    std::optional<Duration> durationForState(RefreshState state) const;
    std::shared_ptr<ImageView> view() const { return view_; }
    // Idle and no more data: the picture for the share pulled, standing
    // still; other states: the state's series, running.
    void show(RefreshState state, double pullingPercent);
    // Puts the pictures left of the label's text, centred in `bounds` (or
    // alone in the middle when `label` is null).
    void placeBeside(const Label* label, const Rect& bounds);

private:
    std::map<RefreshState, std::vector<std::shared_ptr<Image>>> images_;
    std::map<RefreshState, Duration> durations_;
    std::shared_ptr<ImageView> view_;
};

// The state text of the text kinds: a centred label showing the title of
// the current state.
class RefreshStateText {
public:
    RefreshStateText();
    void setTitle(const std::string& title, RefreshState state);
    std::optional<std::string> titleForState(RefreshState state) const;
    std::shared_ptr<Label> label() const { return label_; }
    void show(RefreshState state);
    // The label's text on one line, measured again only when its text or
    // font changed (a footer places its arrow by it at every scroll).
    double textWidth() const;

private:
    std::map<RefreshState, std::string> titles_;
    std::shared_ptr<Label> label_;
    RefreshState current_ = RefreshState::Idle;
    mutable std::optional<std::pair<std::string, Font>> measured_;
    mutable double measuredWidth_ = 0;
};

// ---- Headers ----

class RefreshHeader : public RefreshComponent {
public:
    static constexpr double kHeight = 54;

    void prepare() override;
    void setState(RefreshState state) override;
    // When the last refresh ended (none before the first).
    std::optional<Date> lastUpdatedTime() const { return lastUpdated_; }

protected:
    void placeSubviews() override;
    void scrollViewContentOffsetDidChange() override;
    void scrollViewDragDidEnd() override;

private:
    std::optional<Date> lastUpdated_;
};

// A header that shows its state as a text, and the time of the last refresh.
class RefreshStateHeader : public RefreshHeader {
public:
    void prepare() override;
    void setState(RefreshState state) override;
    void setTitle(const std::string& title, RefreshState state) { text_.setTitle(title, state); }
    std::optional<std::string> titleForState(RefreshState state) const { return text_.titleForState(state); }
    std::shared_ptr<Label> stateLabel() const { return text_.label(); }
    std::shared_ptr<Label> lastUpdatedTimeLabel() const { return lastUpdatedTimeLabel_; }

protected:
    void placeSubviews() override;
    void updateLabels();

private:
    RefreshStateText text_;
    std::shared_ptr<Label> lastUpdatedTimeLabel_;
};

// The same with a picture series per state beside the texts.
class RefreshGifHeader : public RefreshStateHeader {
public:
    void prepare() override;
    void setState(RefreshState state) override;
    RefreshPictures& pictures() { return pictures_; }
    std::shared_ptr<ImageView> gifView() const { return pictures_.view(); }

protected:
    void placeSubviews() override;
    void setPullingPercent(double percent) override;

private:
    RefreshPictures pictures_;
};

// ---- Footers ----

class RefreshFooter : public RefreshComponent {
public:
    static constexpr double kHeight = 44;

    void prepare() override;
    // The end of the list: shows so and loads no more, until resetNoMoreData.
    void noticeNoMoreData() { setState(RefreshState::NoMoreData); }
    void endRefreshingWithNoMoreData() { setState(RefreshState::NoMoreData); }
    void resetNoMoreData() { setState(RefreshState::Idle); }
};

// Rests right after the content and starts by itself once it comes fully
// into sight (or, with short content, when pulled up).
class RefreshAutoFooter : public RefreshFooter {
public:
    bool automaticallyRefresh = true;
    void setState(RefreshState state) override;
    void setHidden(bool hidden) override;
    void willMoveToSuperview(View* newSuperview) override;

protected:
    void placeSubviews() override;
    void scrollViewContentOffsetDidChange() override;
    void scrollViewContentSizeDidChange() override;
    void scrollViewDragDidEnd() override;

private:
    void addInset(double sign);
    bool insetAdded_ = false;
};

class RefreshAutoStateFooter : public RefreshAutoFooter {
public:
    void prepare() override;
    void setState(RefreshState state) override;
    void setTitle(const std::string& title, RefreshState state) { text_.setTitle(title, state); }
    std::optional<std::string> titleForState(RefreshState state) const { return text_.titleForState(state); }
    std::shared_ptr<Label> stateLabel() const { return text_.label(); }

protected:
    void placeSubviews() override;
    double stateTextWidth() const { return text_.textWidth(); }

private:
    RefreshStateText text_;
};

class RefreshAutoGifFooter : public RefreshAutoStateFooter {
public:
    void prepare() override;
    void setState(RefreshState state) override;
    RefreshPictures& pictures() { return pictures_; }
    std::shared_ptr<ImageView> gifView() const { return pictures_.view(); }

protected:
    void placeSubviews() override;

private:
    RefreshPictures pictures_;
};

// Rests below the content (or the bottom of a view it does not fill) and
// starts when the user pulls up past it and lets go.
class RefreshBackFooter : public RefreshFooter {
public:
    void setState(RefreshState state) override;

protected:
    void placeSubviews() override;
    void scrollViewContentOffsetDidChange() override;
    void scrollViewContentSizeDidChange() override;
    void scrollViewDragDidEnd() override;

private:
    double heightForContentBreakView() const;
    double happenOffsetY() const;
};

class RefreshBackStateFooter : public RefreshBackFooter {
public:
    void prepare() override;
    void setState(RefreshState state) override;
    void setTitle(const std::string& title, RefreshState state) { text_.setTitle(title, state); }
    std::optional<std::string> titleForState(RefreshState state) const { return text_.titleForState(state); }
    std::shared_ptr<Label> stateLabel() const { return text_.label(); }

protected:
    void placeSubviews() override;
    double stateTextWidth() const { return text_.textWidth(); }

private:
    RefreshStateText text_;
};

// The standard pull-up footer: the state text with an arrow (a spinner while loading).
class RefreshBackNormalFooter : public RefreshBackStateFooter {
public:
    void prepare() override;
    void setState(RefreshState state) override;
    std::shared_ptr<ImageView> arrowView() const { return arrow_; }
    std::shared_ptr<ActivityIndicatorView> loadingView() const { return spinner_; }

protected:
    void placeSubviews() override;

private:
    std::shared_ptr<ImageView> arrow_;
    std::shared_ptr<ActivityIndicatorView> spinner_;
};

class RefreshBackGifFooter : public RefreshBackStateFooter {
public:
    void prepare() override;
    void setState(RefreshState state) override;
    RefreshPictures& pictures() { return pictures_; }
    std::shared_ptr<ImageView> gifView() const { return pictures_.view(); }

protected:
    void placeSubviews() override;
    void setPullingPercent(double percent) override;

private:
    RefreshPictures pictures_;
};

// The controls a scroll view carries. Setting one takes the former one
// away; nullptr removes it.
namespace refresh {
void setHeader(ScrollView& scrollView, std::shared_ptr<RefreshHeader> header);
std::shared_ptr<RefreshHeader> header(const ScrollView& scrollView);
void setFooter(ScrollView& scrollView, std::shared_ptr<RefreshFooter> footer);
std::shared_ptr<RefreshFooter> footer(const ScrollView& scrollView);
}  // namespace refresh

}  // namespace platform::ui
