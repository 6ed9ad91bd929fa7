#pragma once
// The banner pager: banners as full-width pages that the user swipes
// sideways without end and that advance by themselves on a repeating
// timer, with page dots, an optional title strip and a callback with the
// banner on screen when one is tapped. With N banners it holds 20N pages
// and starts on page 10N; near either end it jumps, without animation, to
// the same banner nearer the middle. The timer holds the pager weakly and
// stops when the pager goes; callers pause it while their screen is away
// (addNotification / removeNotification), and while observed it pauses when
// the application resigns active and fires at once when it becomes active.
// While the user drags, the timer waits and an enclosing table does not
// scroll.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/View.h"

namespace platform {
class Timer;
}
namespace platform::ui {
class CollectionView;
class Image;
}  // namespace platform::ui

namespace quv {

class ADViewModel {
public:
    // The page the banner leads to (the caller reads it).
    std::string url;
    std::string title;
    std::string imageUrl;
    // Shown until the picture has loaded; none means the light grey one.
    std::shared_ptr<platform::ui::Image> placeImage;
};

class ADScrollView : public platform::ui::View {
public:
    static constexpr int kPagesPerBanner = 20;
    static constexpr int64_t kImageTag = 1000;
    static constexpr int64_t kTitleStripTag = 2000;
    static constexpr int64_t kTitleLabelTag = 2001;
    static constexpr const char* kCellIdentifier = "cell";

    explicit ADScrollView(const platform::ui::Rect& frame);
    // A duration over 0 schedules the repeating page timer.
    ADScrollView(const platform::ui::Rect& frame, double animationDuration,
                 std::vector<std::shared_ptr<ADViewModel>> adList);
    ~ADScrollView() override;

    const std::vector<std::shared_ptr<ADViewModel>>& dataSource() const { return banners_; }
    double animationDuration() const { return animationDuration_; }
    std::shared_ptr<platform::Timer> animationTimer() const { return timer_; }
    long currentPageIndex() const { return currentPageIndex_; }
    // 0 default pictures, 1 grey and blue pictures, 2 drawn round dots.
    int64_t dotViewStyle = 0;
    bool isShowTitle = false;
    // Told the banner on screen (from 0) when it is tapped.
    std::function<void(long index)> TapActionBlock;
    std::shared_ptr<platform::ui::CollectionView> collectionView() const { return collection_; }
    std::shared_ptr<platform::ui::View> dotView() const { return dotRow_; }

    void reloadCollectionViewWithNewList(std::vector<std::shared_ptr<ADViewModel>> list);
    void addNotification();
    void removeNotification();
    void pauseTimer();
    void startTimer();
    void stopTimer();

    void createDotView();
    void changeOffset();
    void animationTimerDidFired();
    void setUITableViewScrollEnabled(bool enabled);

    // Pages for the banners now: 20N, 1 for one banner, 0 for none.
    long pageCount() const;
    // The page on screen.
    long currentPage() const;

private:
    class Pages;
    void scrolled();
    void moveToMiddle();
    std::vector<std::shared_ptr<ADViewModel>> banners_;
    double animationDuration_ = 0;
    std::shared_ptr<platform::Timer> timer_;
    long currentPageIndex_ = 0;
    std::shared_ptr<Pages> pages_;
    std::shared_ptr<platform::ui::CollectionView> collection_;
    std::shared_ptr<platform::ui::View> dotRow_;
};

}  // namespace quv
