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
}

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
};

}  // namespace quv
