/*
 * Turns a scroll view's offset, drag and content size changes into the states of pull-down headers
 * and pull-up or automatic footers. A control follows the scroll view it is moved into; its
 * handlers compare the offset with thresholds and call the virtual setState, which passes down to
 * the base kinds before a derived kind updates its texts or pictures. The header and the pull-up
 * footer enlarge the content inset while refreshing and work from originalInset_, recorded outside
 * that time. The functions at the end keep a header and a footer in slots of the scroll view.
 */
#include "platform/ui/RefreshControl.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/foundation/DateFormatter.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Path.h"
#include "platform/ui/ScrollView.h"

namespace platform::ui {

namespace {

// Header and footer have separate keys, so setting one leaves the other in place.
constexpr const char* kHeaderSlot = "platform.ui.refreshHeader";
constexpr const char* kFooterSlot = "platform.ui.refreshFooter";
constexpr Duration kPictureStep{100};
const Color kTextColor = Color::withWhite(0.35);

std::shared_ptr<Label> stateStyleLabel() {
    auto label = View::make<Label>();
    label->setFont(Font::boldSystem(14));
    label->setTextColor(kTextColor);
    label->setTextAlignment(TextAlignment::Center);
    label->setBackgroundColor(Color::clear());
    return label;
}

// "今天 HH:mm" for today, else the date and time.
std::string lastUpdatedText(const std::optional<Date>& when) {
    // Two dates count as the same day when their yyyy-MM-dd texts match. A refresh at 23:50 read
    // at 00:10 therefore shows its full date, although it is only 20 minutes old.
    if (!when) return "最后更新：无记录";
    DateFormatter day("yyyy-MM-dd");
    bool today = day.format(*when) == day.format(Date::now());
    DateFormatter time(today ? "HH:mm" : "yyyy-MM-dd HH:mm");
    return std::string("最后更新：") + (today ? "今天 " : "") + time.format(*when);
}

// A downward arrow drawn in the text colour, once: every footer shows the
// same picture (it turns the view, never the picture).
std::shared_ptr<Image> arrowImage() {
    static const std::shared_ptr<Image> arrow = Image::drawn({15, 40}, 2, [](cairo_t* cr) {
        Path p;
        p.moveTo({7.5, 2});
        p.lineTo({7.5, 36});
        p.moveTo({1.5, 29});
        p.lineTo({7.5, 37});
        p.lineTo({13.5, 29});
        p.lineWidth = 2;
        p.stroke(cr, kTextColor);
    });
    return arrow;
}

// The one-line width of a state text. The controls show a handful of texts
// in one font, and every list's header and footer places its picture by
// them, so the widths are kept (controls live on the main thread).
double refreshTextWidth(const std::string& text, const Font& font) {
    struct Measured {
        std::string text;
        Font font;
        double width;
    };
    static std::vector<Measured> kept;
    for (const auto& m : kept) {
        if (m.text == text && m.font == font) return m.width;
    }
    const double width = singleLineSize(text, font).width;
    // At 32 entries the one measured first goes, however often it is used, since a hit does not
    // move an entry. An evicted text is simply measured again.
    if (kept.size() >= 32) kept.erase(kept.begin());
    kept.push_back({text, font, width});
    return width;
}

}  // namespace

// ---- Component ----

RefreshComponent::RefreshComponent() {
    setBackgroundColor(Color::clear());
    setAutoresizingMask(FlexibleWidth);
}

RefreshComponent::~RefreshComponent() {
    // A control that goes with its scroll view leaves nothing to remove: the
    // scroll view is already past its own destructor then.
    if (scrollView_ && follower_ && !scrollViewLife_.expired()) scrollView_->removeScrollFollower(follower_);
}

void RefreshComponent::prepare() {}

// The base only stores the state and asks for a layout, because a new text can move what stands
// beside it. It does not filter repeats; kinds with side effects compare with the old state before
// calling it.
void RefreshComponent::setState(RefreshState state) {
    state_ = state;
    setNeedsLayout();
}

// Does nothing when already refreshing, so the block does not run twice for one refresh. The
// percent is set before the state, while a picture kind that is still idle can show its last
// picture. Without a scroll view the state still changes and the block still runs.
void RefreshComponent::beginRefreshing() {
    if (state_ == RefreshState::Refreshing) return;
    setPullingPercent(1);
    setState(RefreshState::Refreshing);
}

// Only a running refresh is ended, so a second call or a call in the no-more-data state changes
// nothing.
void RefreshComponent::endRefreshing() {
    if (state_ == RefreshState::Refreshing) setState(RefreshState::Idle);
}

// Lets go of the old scroll view before following the new one. A null superview, or one that is
// not a scroll view, fails the cast and leaves the control following nothing, with scrollView()
// null; hence the null checks in the handlers.
void RefreshComponent::willMoveToSuperview(View* newSuperview) {
    if (scrollView_ && follower_) scrollView_->removeScrollFollower(follower_);
    follower_ = 0;
    scrollView_ = nullptr;
    scrollViewLife_.reset();
    follow(dynamic_cast<ScrollView*>(newSuperview));
}

void RefreshComponent::follow(ScrollView* scrollView) {
    if (!scrollView) return;
    scrollView_ = scrollView;
    scrollViewLife_ = scrollView->weak_from_this();
    // Taken before the control adds anything of its own to the inset.
    originalInset_ = scrollView->contentInset();
    setFrame({0, frame().y(), scrollView->bounds().width(), frame().height()});
    // The scroll view keeps this callback, so it holds the control weakly: a strong pointer would
    // keep the control alive through its own follower.
    std::weak_ptr<View> weak = sharedView();
    follower_ = scrollView->addScrollFollower([weak](ScrollView&, ScrollView::ScrollChange change) {
        auto self = std::static_pointer_cast<RefreshComponent>(weak.lock());
        // With user interaction disabled the control ignores all changes. A hidden one ignores
        // offsets and drags but still hears of content sizes, so a footer is in the right place
        // when shown again.
        if (!self || !self->isUserInteractionEnabled()) return;
        switch (change) {
            case ScrollView::ScrollChange::Offset:
                if (!self->isHidden()) self->scrollViewContentOffsetDidChange();
                break;
            case ScrollView::ScrollChange::ContentSize:
                self->scrollViewContentSizeDidChange();
                break;
            case ScrollView::ScrollChange::DragEnded:
                if (!self->isHidden()) self->scrollViewDragDidEnd();
                break;
            case ScrollView::ScrollChange::DragBegan:
                break;
        }
    });
}

void RefreshComponent::layoutSubviews() {
    placeSubviews();
}

void RefreshComponent::placeSubviews() {
    if (scrollView_) setFrame({0, frame().y(), scrollView_->bounds().width(), frame().height()});
}

void RefreshComponent::executeRefreshingCallback() {
    if (refreshingBlock) {
        // Runs a copy, so the block may replace or clear refreshingBlock without destroying itself
        // while it runs.
        Block block = refreshingBlock;
        block();
    }
}

void RefreshComponent::moveInset(const EdgeInsets& inset, Point offset) {
    if (!scrollView_) return;
    // The offset is read before the inset changes and put back after, so the animated move starts
    // where the content was, whatever the new inset does to the offset.
    Point from = scrollView_->contentOffset();
    scrollView_->setContentInset(inset);
    scrollView_->setContentOffset(from);
    if (from != offset) scrollView_->setContentOffset(offset, true);
}

// ---- Pictures and texts ----

RefreshPictures::RefreshPictures() : view_(View::make<ImageView>()) {
    view_->setContentMode(ContentMode::Center);
}

void RefreshPictures::setImages(std::vector<std::shared_ptr<Image>> images, std::optional<Duration> duration,
                                RefreshState state) {
    if (duration) {
        durations_[state] = *duration;
    } else {
        // A series set without a duration drops the one given before, so it falls back to the
        // default step instead of the former series' timing.
        durations_.erase(state);
    }
    images_[state] = std::move(images);
}

std::vector<std::shared_ptr<Image>> RefreshPictures::imagesForState(RefreshState state) const {
    auto it = images_.find(state);
    return it == images_.end() ? std::vector<std::shared_ptr<Image>>{} : it->second;
}

std::optional<Duration> RefreshPictures::durationForState(RefreshState state) const {
    auto it = durations_.find(state);
    if (it == durations_.end()) return std::nullopt;
    return it->second;
}

// Stops the running series before changing it. A state without pictures clears the view, so the
// former state's picture does not linger.
void RefreshPictures::show(RefreshState state, double pullingPercent) {
    auto images = imagesForState(state);
    view_->stopAnimating();
    if (images.empty()) {
        view_->setImage(nullptr);
        view_->animationImages.clear();
        return;
    }
    if (state == RefreshState::Idle || state == RefreshState::NoMoreData) {
        auto last = static_cast<double>(images.size() - 1);
        // The share pulled picks the picture: with 5 pictures and 0.6 pulled, floor(0.6 * 4) gives
        // index 2. The clamp keeps a pull past the full height, such as 1.5, on the last picture.
        auto index = static_cast<size_t>(std::clamp(std::floor(pullingPercent * last), 0.0, last));
        view_->animationImages.clear();
        view_->setImage(images[index]);
        return;
    }
    view_->setImage(images.front());
    view_->animationImages = images;
    // Without a given duration, 5 pictures run for 5 * 100 = 500 ms.
    view_->animationDuration = durationForState(state).value_or(kPictureStep * static_cast<int64_t>(images.size()));
    view_->startAnimating();
}

void RefreshPictures::placeBeside(const Label* label, const Rect& b) {
    if (!label) {
        view_->setContentMode(ContentMode::Center);
        view_->setFrame(b);
        return;
    }
    view_->setContentMode(ContentMode::Right);
    // The pictures end 20 left of the centred text. In a width of 320 with a text of 100, the
    // frame is 160 - 50 - 20 = 90 wide and right-aligned. A text of 280 or more leaves no room,
    // and the width stops at 0.
    double textWidth = std::min(b.width(), refreshTextWidth(label->text(), label->font()));
    view_->setFrame({0, 0, std::max(0.0, b.width() / 2 - textWidth / 2 - 20), b.height()});
}

RefreshStateText::RefreshStateText() : label_(stateStyleLabel()) {}

void RefreshStateText::setTitle(const std::string& title, RefreshState state) {
    titles_[state] = title;
    // A title changed for the state on show appears at once; others wait for show().
    if (state == current_) label_->setText(title);
}

std::optional<std::string> RefreshStateText::titleForState(RefreshState state) const {
    auto it = titles_.find(state);
    if (it == titles_.end()) return std::nullopt;
    return it->second;
}

void RefreshStateText::show(RefreshState state) {
    current_ = state;
    // A state without a title shows an empty text rather than the former one.
    label_->setText(titleForState(state).value_or(""));
}

// Remembers the last text and font in the control itself, so repeated layouts skip even the search
// through the shared widths.
double RefreshStateText::textWidth() const {
    const std::string& text = label_->text();
    const Font& font = label_->font();
    if (!measured_ || measured_->first != text || !(measured_->second == font)) {
        measuredWidth_ = refreshTextWidth(text, font);
        measured_ = std::make_pair(text, font);
    }
    return measuredWidth_;
}

// ---- Header ----

void RefreshHeader::prepare() {
    RefreshComponent::prepare();
    setFrame({0, -kHeight, frame().width(), kHeight});
}

// The base sets the width first; then y follows from the height, so the header's lower edge stays
// at the content's top even if its height was changed.
void RefreshHeader::placeSubviews() {
    RefreshComponent::placeSubviews();
    setFrame({0, -frame().height(), frame().width(), frame().height()});
}

// Lengths are measured from the resting offset. With a top inset of 64 and a height of 54, happen
// is -64 and normalToPulling is -118: an offset of -91 is 0.5 pulled, and only an offset below
// -118 arms the header. While refreshing it returns early, since the inset then includes the
// header's own height and must not be recorded as the original.
void RefreshHeader::scrollViewContentOffsetDidChange() {
    ScrollView* scroll = scrollView();
    if (!scroll || state() == RefreshState::Refreshing) return;
    originalInset_ = scroll->contentInset();
    double offsetY = scroll->contentOffset().y;
    double happen = -originalInset_.top;
    double height = frame().height();
    double normalToPulling = happen - height;
    double percent = height > 0 ? (happen - offsetY) / height : 0;
    if (scroll->isDragging()) {
        setPullingPercent(std::max(0.0, percent));
        if (state() == RefreshState::Idle && offsetY < normalToPulling) {
            setState(RefreshState::Pulling);
        } else if (state() == RefreshState::Pulling && offsetY >= normalToPulling) {
            setState(RefreshState::Idle);
        }
    } else if (state() == RefreshState::Pulling) {
        // The finger is up and the header is still armed, so it starts here if an offset change
        // arrives before the end of the drag. The state is then Refreshing, and
        // scrollViewDragDidEnd does not start it again.
        beginRefreshing();
    } else if (offsetY <= happen && percent < 1) {
        setPullingPercent(std::max(0.0, percent));
    }
}

void RefreshHeader::scrollViewDragDidEnd() {
    if (state() == RefreshState::Pulling) beginRefreshing();
}

void RefreshHeader::setState(RefreshState state) {
    RefreshState old = this->state();
    // A repeated state must stop here, or the inset would be moved and the block run again.
    if (old == state) return;
    // The state is stored before the inset moves, so offset changes caused by that move already
    // see Refreshing and leave originalInset_ alone.
    RefreshComponent::setState(state);
    ScrollView* scroll = scrollView();
    if (state == RefreshState::Refreshing) {
        if (scroll) {
            EdgeInsets inset = originalInset_;
            // A top inset of 64 becomes 64 + 54 = 118 and the content moves to -118, which holds
            // the whole header in sight. This comes before the block, so a block that ends the
            // refresh at once finds the inset in place to take back.
            inset.top = originalInset_.top + frame().height();
            moveInset(inset, {scroll->contentOffset().x, -inset.top});
        }
        executeRefreshingCallback();
    } else if (old == RefreshState::Refreshing) {
        lastUpdated_ = Date::now();
        setPullingPercent(0);
        if (scroll) {
            // Only the top goes back to its original; the other sides keep what they have now, as
            // they may have changed during the refresh.
            EdgeInsets inset = scroll->contentInset();
            inset.top = originalInset_.top;
            Point offset = scroll->contentOffset();
            // Content resting at -118 returns to -64, but a user who has scrolled on to 200 stays
            // there.
            moveInset(inset, {offset.x, std::max(offset.y, -inset.top)});
        }
    }
}

void RefreshStateHeader::prepare() {
    RefreshHeader::prepare();
    lastUpdatedTimeLabel_ = stateStyleLabel();
    lastUpdatedTimeLabel_->setFont(Font::boldSystem(12));
    addSubview(text_.label());
    addSubview(lastUpdatedTimeLabel_);
    setTitle("下拉可以刷新", RefreshState::Idle);
    setTitle("松开立即刷新", RefreshState::Pulling);
    setTitle("正在刷新数据中...", RefreshState::Refreshing);
    updateLabels();
}

void RefreshStateHeader::updateLabels() {
    // Reads the stored state instead of taking one as an argument: if the block ended the refresh
    // inside the base's setState, the texts show the idle state and not the outdated one.
    text_.show(state());
    lastUpdatedTimeLabel_->setText(lastUpdatedText(lastUpdatedTime()));
}

void RefreshStateHeader::setState(RefreshState state) {
    RefreshHeader::setState(state);
    updateLabels();
}

void RefreshStateHeader::placeSubviews() {
    RefreshHeader::placeSubviews();
    Rect b = bounds();
    auto label = text_.label();
    if (label->isHidden()) return;
    if (lastUpdatedTimeLabel_->isHidden()) {
        label->setFrame(b);
    } else {
        // At the standard height of 54 the two texts get 27 each; a hidden time label leaves the
        // whole height to the state text.
        label->setFrame({0, 0, b.width(), b.height() / 2});
        lastUpdatedTimeLabel_->setFrame({0, b.height() / 2, b.width(), b.height() / 2});
    }
}

void RefreshGifHeader::prepare() {
    RefreshStateHeader::prepare();
    addSubview(pictures_.view());
}

void RefreshGifHeader::setState(RefreshState state) {
    RefreshStateHeader::setState(state);
    pictures_.show(state, pullingPercent());
}

void RefreshGifHeader::setPullingPercent(double percent) {
    RefreshStateHeader::setPullingPercent(percent);
    // Only the idle state follows the pull. Calling show() at every offset change in another state
    // would restart its series each time.
    if (state() == RefreshState::Idle) pictures_.show(state(), percent);
}

void RefreshGifHeader::placeSubviews() {
    RefreshStateHeader::placeSubviews();
    // The pictures take the middle only when both texts are hidden; otherwise they are placed by
    // the width of the state text.
    bool textShown = !stateLabel()->isHidden() || !lastUpdatedTimeLabel()->isHidden();
    pictures_.placeBeside(textShown ? stateLabel().get() : nullptr, bounds());
}

// ---- Footers ----

void RefreshFooter::prepare() {
    RefreshComponent::prepare();
    setFrame({0, frame().y(), frame().width(), kHeight});
}

void RefreshAutoFooter::willMoveToSuperview(View* newSuperview) {
    // The inset is taken back before the base forgets the old scroll view, and added after the
    // base follows the new one, because addInset works on scrollView().
    if (insetAdded_) addInset(-1);
    RefreshFooter::willMoveToSuperview(newSuperview);
    if (newSuperview && !isHidden()) addInset(1);
}

// Keeps room for the footer below the content: a bottom inset of 10 becomes 54 with a height of
// 44, and 10 again on removal. insetAdded_ makes a repeated add or removal do nothing, so the
// height is counted once at most.
void RefreshAutoFooter::addInset(double sign) {
    ScrollView* scroll = scrollView();
    if (!scroll) return;
    if ((sign > 0) == insetAdded_) return;
    EdgeInsets inset = scroll->contentInset();
    inset.bottom += sign * frame().height();
    scroll->setContentInset(inset);
    insetAdded_ = sign > 0;
}

void RefreshAutoFooter::setHidden(bool hidden) {
    bool was = isHidden();
    RefreshFooter::setHidden(hidden);
    // Only a real change touches the inset. Hiding also returns the state to idle, so the footer
    // can start again once it is shown.
    if (was == hidden) return;
    addInset(hidden ? -1 : 1);
    if (hidden) setState(RefreshState::Idle);
}

void RefreshAutoFooter::placeSubviews() {
    RefreshFooter::placeSubviews();
    if (ScrollView* scroll = scrollView()) {
        setFrame({0, scroll->contentSize().height, frame().width(), frame().height()});
    }
}

void RefreshAutoFooter::scrollViewContentSizeDidChange() {
    setNeedsLayout();
    // Places the footer at once besides asking for a layout, since the offset handler reads
    // frame().y() and may run before that layout.
    placeSubviews();
}

void RefreshAutoFooter::scrollViewContentOffsetDidChange() {
    ScrollView* scroll = scrollView();
    // A y of 0 means the footer has not been placed below any content yet. Any state but idle
    // blocks the start, which is how no more data stops the loading.
    if (!scroll || state() != RefreshState::Idle || !automaticallyRefresh || frame().y() == 0) return;
    EdgeInsets inset = scroll->contentInset();
    double contentHeight = scroll->contentSize().height, viewHeight = scroll->bounds().height();
    // Only content that fills the view brings the footer into sight by scrolling.
    if (inset.top + contentHeight <= viewHeight) return;
    // With 1000 of content, a view of 600 and a bottom inset of 44, it starts at an offset of 444,
    // where the footer is fully in sight.
    if (scroll->contentOffset().y >= contentHeight - viewHeight + inset.bottom) beginRefreshing();
}

// Does not look at automaticallyRefresh, so with that off, letting go at the end still loads.
// Content that does not fill the view needs only a pull up past its resting offset, -inset.top.
void RefreshAutoFooter::scrollViewDragDidEnd() {
    ScrollView* scroll = scrollView();
    if (!scroll || state() != RefreshState::Idle) return;
    EdgeInsets inset = scroll->contentInset();
    double contentHeight = scroll->contentSize().height, viewHeight = scroll->bounds().height();
    double offsetY = scroll->contentOffset().y;
    if (inset.top + contentHeight <= viewHeight) {
        if (offsetY > -inset.top) beginRefreshing();
    } else if (offsetY >= contentHeight + inset.bottom - viewHeight) {
        beginRefreshing();
    }
}

void RefreshAutoFooter::setState(RefreshState state) {
    RefreshState old = this->state();
    if (old == state) return;
    RefreshFooter::setState(state);
    // No inset is moved here, unlike in the other kinds: a visible footer has its height in the
    // inset all the time.
    if (state == RefreshState::Refreshing) executeRefreshingCallback();
}

void RefreshAutoStateFooter::prepare() {
    RefreshAutoFooter::prepare();
    addSubview(text_.label());
    setTitle("点击或上拉加载更多", RefreshState::Idle);
    setTitle("正在加载更多的数据...", RefreshState::Refreshing);
    setTitle("已经全部加载完毕", RefreshState::NoMoreData);
    text_.show(state());
}

void RefreshAutoStateFooter::setState(RefreshState state) {
    RefreshAutoFooter::setState(state);
    text_.show(state);
}

void RefreshAutoStateFooter::placeSubviews() {
    RefreshAutoFooter::placeSubviews();
    text_.label()->setFrame(bounds());
}

void RefreshAutoGifFooter::prepare() {
    RefreshAutoStateFooter::prepare();
    addSubview(pictures_.view());
}

void RefreshAutoGifFooter::setState(RefreshState state) {
    RefreshAutoStateFooter::setState(state);
    // The pictures appear only while loading, so the fixed percent of 1 passed next has no visible
    // effect in the still states.
    pictures_.view()->setHidden(state != RefreshState::Refreshing);
    pictures_.show(state, 1);
}

void RefreshAutoGifFooter::placeSubviews() {
    RefreshAutoStateFooter::placeSubviews();
    pictures_.placeBeside(stateLabel().get(), bounds());
}

// How far the content is taller than the space between the original insets; negative when it does
// not fill it. With 1000 of content, a view of 600 and a top inset of 64, that is 1000 - 536 =
// 464. Needs a scroll view: callers check for one first.
double RefreshBackFooter::heightForContentBreakView() const {
    ScrollView* scroll = scrollView();
    double visible = scroll->bounds().height() - originalInset_.bottom - originalInset_.top;
    return scroll->contentSize().height - visible;
}

// The offset at which the footer begins to show. The 464 above gives 464 - 64 = 400; content of
// only 300 gives the resting offset, -64.
double RefreshBackFooter::happenOffsetY() const {
    double delta = heightForContentBreakView();
    return delta > 0 ? delta - originalInset_.top : -originalInset_.top;
}

void RefreshBackFooter::placeSubviews() {
    RefreshFooter::placeSubviews();
    ScrollView* scroll = scrollView();
    if (!scroll) return;
    // While refreshing, the scroll view's inset includes the room made for the footer, so the
    // original one is used; otherwise the footer would shift by its own enlargement.
    EdgeInsets inset = state() == RefreshState::Refreshing ? originalInset_ : scroll->contentInset();
    double contentHeight = scroll->contentSize().height;
    double viewBottom = scroll->bounds().height() - inset.top - inset.bottom;
    // Content of 300 in a view of 600 with a top inset of 64 puts the footer at 536, the bottom of
    // the view, and not right after the content.
    setFrame({0, std::max(contentHeight, viewBottom), frame().width(), frame().height()});
}

void RefreshBackFooter::scrollViewContentSizeDidChange() {
    placeSubviews();
}

// Mirrors the header at the other end: with happen at 400 and a height of 44, an offset of 422 is
// 0.5 pulled and one above 444 arms the footer. Offsets up to happen are left early, as the footer
// is out of sight. With no more data the percent is still kept, but the state stays.
void RefreshBackFooter::scrollViewContentOffsetDidChange() {
    ScrollView* scroll = scrollView();
    if (!scroll || state() == RefreshState::Refreshing) return;
    originalInset_ = scroll->contentInset();
    double offsetY = scroll->contentOffset().y;
    double happen = happenOffsetY();
    if (offsetY <= happen) return;
    double height = frame().height();
    setPullingPercent(height > 0 ? (offsetY - happen) / height : 0);
    if (state() == RefreshState::NoMoreData) return;
    double normalToPulling = happen + height;
    if (scroll->isDragging()) {
        if (state() == RefreshState::Idle && offsetY > normalToPulling) {
            setState(RefreshState::Pulling);
        } else if (state() == RefreshState::Pulling && offsetY <= normalToPulling) {
            setState(RefreshState::Idle);
        }
    } else if (state() == RefreshState::Pulling) {
        beginRefreshing();
    }
}

void RefreshBackFooter::scrollViewDragDidEnd() {
    if (state() == RefreshState::Pulling) beginRefreshing();
}

void RefreshBackFooter::setState(RefreshState state) {
    RefreshState old = this->state();
    if (old == state) return;
    RefreshFooter::setState(state);
    ScrollView* scroll = scrollView();
    if (state == RefreshState::Refreshing) {
        if (scroll) {
            EdgeInsets inset = originalInset_;
            inset.bottom = originalInset_.bottom + frame().height();
            double delta = heightForContentBreakView();
            // Short content also needs the empty space filled, or the footer could not rest in
            // sight: with a delta of -236 the bottom inset is 44 + 236 = 280. Content of 300 then
            // ends its scrolling at 300 + 280 - 600 = -20, just the offset moved to, -64 + 44.
            if (delta < 0) inset.bottom -= delta;
            moveInset(inset, {scroll->contentOffset().x, happenOffsetY() + frame().height()});
        }
        executeRefreshingCallback();
    } else if (old == RefreshState::Refreshing && scroll) {
        setPullingPercent(0);
        Point offset = scroll->contentOffset();
        double delta = heightForContentBreakView();
        // Moves back only as far as the content now requires. At 444 with 1000 of content it
        // returns to 400; if loading made the content 1500, the limit is 900 and the offset stays,
        // so the new content comes into sight where the footer was.
        moveInset(originalInset_, {offset.x, std::min(offset.y, std::max(delta, 0.0) - originalInset_.top)});
    }
}

void RefreshBackStateFooter::prepare() {
    RefreshBackFooter::prepare();
    addSubview(text_.label());
    setTitle("上拉可以加载更多", RefreshState::Idle);
    setTitle("松开立即加载更多", RefreshState::Pulling);
    setTitle("正在加载更多的数据...", RefreshState::Refreshing);
    setTitle("已经全部加载完毕", RefreshState::NoMoreData);
    text_.show(state());
}

void RefreshBackStateFooter::setState(RefreshState state) {
    RefreshBackFooter::setState(state);
    text_.show(state);
}

void RefreshBackStateFooter::placeSubviews() {
    RefreshBackFooter::placeSubviews();
    text_.label()->setFrame(bounds());
}

void RefreshBackNormalFooter::prepare() {
    RefreshBackStateFooter::prepare();
    arrow_ = View::make<ImageView>(arrowImage());
    spinner_ = View::make<ActivityIndicatorView>(ActivityIndicatorStyle::Gray);
    addSubview(arrow_);
    addSubview(spinner_);
}

void RefreshBackNormalFooter::setState(RefreshState state) {
    RefreshBackStateFooter::setState(state);
    // A state set before prepare() has made the arrow and spinner has nothing to update here.
    if (!arrow_) return;
    arrow_->setHidden(state == RefreshState::Refreshing || state == RefreshState::NoMoreData);
    // The arrow points down at rest and up once letting go would load.
    arrow_->setTransform(state == RefreshState::Idle ? AffineTransform::makeRotation(M_PI) : AffineTransform{});
    if (state == RefreshState::Refreshing) {
        spinner_->startAnimating();
    } else {
        spinner_->stopAnimating();
    }
}

void RefreshBackNormalFooter::placeSubviews() {
    RefreshBackStateFooter::placeSubviews();
    Rect b = bounds();
    double textWidth = stateTextWidth();
    // Arrow and spinner share one centre, as the arrow is hidden while the spinner runs. In a
    // width of 320 with a text of 140 it lies at 160 - 70 - 20 = 70.
    Point centre{b.width() / 2 - textWidth / 2 - 20, b.height() / 2};
    arrow_->setCenter(centre);
    spinner_->setCenter(centre);
}

void RefreshBackGifFooter::prepare() {
    RefreshBackStateFooter::prepare();
    addSubview(pictures_.view());
}

void RefreshBackGifFooter::setState(RefreshState state) {
    RefreshBackStateFooter::setState(state);
    pictures_.show(state, pullingPercent());
}

void RefreshBackGifFooter::setPullingPercent(double percent) {
    RefreshBackStateFooter::setPullingPercent(percent);
    // As in the picture header, only the idle picture follows the pull; the running series of
    // other states are not restarted.
    if (state() == RefreshState::Idle) pictures_.show(state(), percent);
}

void RefreshBackGifFooter::placeSubviews() {
    RefreshBackStateFooter::placeSubviews();
    pictures_.placeBeside(stateLabel().get(), bounds());
}

// ---- Attaching ----

namespace refresh {

namespace {
// T is the base kind, RefreshHeader or RefreshFooter, both here and in current(), so the type
// stored in the slot is the type asked for, whatever kind the control is.
template <class T>
void replace(ScrollView& scrollView, const char* key, std::shared_ptr<T> control) {
    if (const auto* old = scrollView.slotAs<std::shared_ptr<T>>(key); old && *old && *old != control) {
        // Holds its own reference while the old control is taken out, since old points into the
        // slot and not to a separate owner. Setting the same control again skips this and does not
        // detach it.
        auto keep = *old;
        keep->removeFromSuperview();
    }
    if (!control) {
        scrollView.removeSlot(key);
        return;
    }
    scrollView.setSlot(key, control);
    // Inserted at index 0, behind the other subviews. A control that is already in this scroll
    // view is not inserted again, so it goes on following without a break.
    if (control->superview() != &scrollView) scrollView.insertSubview(control, 0);
}

// Gives null both when the slot was never set and when it was removed.
template <class T>
std::shared_ptr<T> current(const ScrollView& scrollView, const char* key) {
    const auto* held = scrollView.slotAs<std::shared_ptr<T>>(key);
    return held ? *held : nullptr;
}
}  // namespace

void setHeader(ScrollView& scrollView, std::shared_ptr<RefreshHeader> header) {
    replace(scrollView, kHeaderSlot, std::move(header));
}

std::shared_ptr<RefreshHeader> header(const ScrollView& scrollView) {
    return current<RefreshHeader>(scrollView, kHeaderSlot);
}

void setFooter(ScrollView& scrollView, std::shared_ptr<RefreshFooter> footer) {
    replace(scrollView, kFooterSlot, std::move(footer));
}

std::shared_ptr<RefreshFooter> footer(const ScrollView& scrollView) {
    return current<RefreshFooter>(scrollView, kFooterSlot);
}

}  // namespace refresh

}  // namespace platform::ui
