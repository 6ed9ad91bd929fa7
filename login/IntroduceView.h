#pragma once
// The first-start guide: full-screen pages over the key window (four, five
// in the edition "QuvKesmar"), swiped sideways; the last page's button (or
// "跳过" where the guide may be skipped) closes it.
#include <memory>

#include "platform/ui/View.h"

namespace platform::ui {
class ScrollView;
}

namespace quv {

class IntroduceView : public platform::ui::View {
public:
    static constexpr const char* kShowGuidanceKey = "newquv_showGuidance";
    static constexpr const char* kAccountFirstLoginKey = "newquv_accountFirstLoginKey";
    static constexpr const char* kEnterTitle = "立即体验";
    static constexpr const char* kSkipTitle = "跳过";

    // With isStart: the first call on a device shows the guide (when no
    // first-login mark is stored yet) and every later call does nothing;
    // without it the guide always shows and can be skipped. Returns the
    // guide shown, or nullptr.
    static std::shared_ptr<IntroduceView> ShowIntroduceViewIsStart(bool isStart);

    IntroduceView(const platform::ui::Rect& frame, int pages, bool canSkip);
    int pageCount() const { return pages_; }
    std::shared_ptr<platform::ui::ScrollView> scrollView() const { return scroll_; }
    // Takes the guide off the screen.
    void close();

private:
    int pages_;
    std::shared_ptr<platform::ui::ScrollView> scroll_;
};

}  // namespace quv
