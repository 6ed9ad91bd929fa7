#pragma once
// Beginner guides: a dimmed overlay over a screen that shows its hint
// pictures one tap at a time, the first time the screen is seen in an app
// version (per role, or per role type in "QuvWendaroProvince"). Only two
// editions have guide pages; every other edition's screens get none.
// Main thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/Geometry.h"
#include "platform/ui/View.h"

namespace platform::ui {
class GestureRecognizer;
class ViewController;
}  // namespace platform::ui

namespace quv {

// One page: where its picture goes (an empty frame: the whole overlay), its
// number and the themed picture's name.
class GuideInfoModel {
public:
    platform::ui::Rect frame;
    int32_t beginnerGuideType = 0;
    std::string imgName;
};
using GuideInfoPtr = std::shared_ptr<GuideInfoModel>;

class BeginnerGuideViewDelegate {
public:
    virtual ~BeginnerGuideViewDelegate() = default;
    // The last page was tapped away.
    virtual void completeBeginnerGuideView() {}
};

class BeginnerGuideView : public platform::ui::View {
public:
    // Time the overlay takes to fade away after its last page.
    static constexpr double kHideSeconds = 0.5;

    // Full screen, black at alpha 0.6, showing the next page at every tap.
    BeginnerGuideView();

    // Pages still to show, first to last (a page leaves when it is shown).
    const std::vector<GuideInfoPtr>& guideArray() const { return guideArray_; }
    // Keeps the pages, clears the overlay and shows the first page.
    void setGuideArray(std::vector<GuideInfoPtr> pages);
    // The next page, or, with none left, fades away and reports completion.
    void showBeginnerGuideView();
    void clearGuideView();
    void tapGesture(platform::ui::GestureRecognizer& recognizer);

    std::weak_ptr<BeginnerGuideViewDelegate> delegate;
    std::function<void()> completeBlock;

private:
    std::vector<GuideInfoPtr> guideArray_;
    bool recognizerAdded_ = false;
};

class BeginnerGuideManager {
public:
    static constexpr const char* kMessageMainKey = "BeginnerGuideViewMessageMainViewControllerKey";
    static constexpr const char* kStudyMainKey = "BeginnerGuideViewStudyMainViewControllerKey";
    static constexpr const char* kLoginKey = "BeginnerGuideViewLoginViewControllerKey";
    static constexpr const char* kFlagPrefix = "BeginnerGuideViewKey";

    static std::shared_ptr<BeginnerGuideManager> sharedBeginnerGuideManager();

    // Shows the screen's guide over the host view when it is due.
    void showBeginnerGuideWithKey(const std::string& key, const std::shared_ptr<platform::ui::View>& inView);
    // A tab's screen asks for its guide: shown over the whole tab bar screen
    // only while the screen is the one in front (appeared in the selected
    // tab), so the pages lie over the controls they point at. Asked for
    // while the screen is elsewhere, nothing shows and the guide waits for
    // the screen's next appearance. Outside a tab bar the guide goes over the
    // screen's own view when asked to, else it does not show. True when a
    // guide was put up.
    bool showTabScreenGuideWithKey(const std::string& key, platform::ui::ViewController& screen,
                                   bool outsideTabsOverItsView = false);
    // The screen of the key went out of view: its guide, when up and not yet
    // gone through, is taken down without being marked as seen, so it shows
    // again when the screen is back in front.
    void withdrawUnseenGuideWithKey(const std::string& key);
    // Whether the guide of the screen asked for last was seen.
    bool visitedBeginnerGuide() const;
    void markVisitedBeginnerGuide();
    // Forms the seen flag's key from a screen key and the app version.
    void setFlagKey(const std::string& key);

    // The pages of each screen for the running edition and role; nullopt
    // when the screen has none.
    static std::optional<std::vector<GuideInfoPtr>> getMessageMainVCData();
    static std::optional<std::vector<GuideInfoPtr>> getStudyVCData();
    static std::optional<std::vector<GuideInfoPtr>> getLoginGuideData();

    std::shared_ptr<BeginnerGuideView> beginnerGuideView;
    std::string flagKey;

private:
    bool globalFlag() const;
    // The seen-flag key of the guide that is up.
    std::string shownFlagKey_;
};

}  // namespace quv
