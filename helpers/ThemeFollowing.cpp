/*
 * Keeps a theme paint current by tying it to the login and logout notifications. Both follow
 * overloads build a Following, which subscribes in its constructor, then paint once by hand.
 * Afterwards the main queue repaints until the Following is destroyed: the view's slot owns it in
 * one case, the returned handle in the other.
 */
#include "helpers/ThemeFollowing.h"

#include <vector>

#include "helpers/BaseHelperTheme.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/SegmentedControl.h"
#include "platform/ui/View.h"
#include "session/UserModuleData.h"

namespace quv {

namespace {

// Observes the moments that may change the theme; the observations end with it.
class Following {
public:
    explicit Following(ThemeFollowing::Paint paint) : paint_(std::move(paint)) {
        auto center = platform::NotificationCenter::defaultCenter();
        center_ = center;
        for (const char* name : {notification::kLogin, notification::kLogout}) {
            // Delivered on the main queue: a role change posts on its caller's thread.
            tokens_.push_back(center->addObserver(
                this, name, [this](const platform::Notification&) { paint_(); }, nullptr, &platform::dispatch::main()));
        }
    }
    // The centre is held weakly, so a centre that has already gone is skipped.
    ~Following() {
        if (auto center = center_.lock()) {
            for (auto token : tokens_) center->removeObserver(token);
        }
    }
    // Not copyable: the observers capture this, and a copy would remove the same tokens twice.
    Following(const Following&) = delete;
    Following& operator=(const Following&) = delete;

    void paint() { paint_(); }

private:
    ThemeFollowing::Paint paint_;
    std::weak_ptr<platform::NotificationCenter> center_;
    std::vector<platform::ObserverToken> tokens_;
};

std::string slotKey(const std::string& key) {
    return "quv.themeFollowing." + key;
}

}  // namespace

void ThemeFollowing::follow(platform::ui::View& view, Paint paint, const std::string& key) {
    // An empty paint returns before the slot is touched, so an earlier following under this key
    // stays.
    if (!paint) return;
    // The old following ends before the new one starts.
    view.removeSlot(slotKey(key));
    auto following = std::make_shared<Following>(std::move(paint));
    following->paint();
    view.setSlot(slotKey(key), following);
}

std::shared_ptr<void> ThemeFollowing::follow(Paint paint) {
    if (!paint) return nullptr;
    auto following = std::make_shared<Following>(std::move(paint));
    following->paint();
    return following;
}

void ThemeFollowing::followInSegments(platform::ui::SegmentedControl& segments) {
    // The raw pointer suffices because the control's own slot holds this closure. The default key
    // is used, so another default-key follow on the control replaces it.
    follow(segments, [switcher = &segments] {
        switcher->setBackgroundColor(BaseHelperTheme::segementBackColor());
        switcher->setTintColor(BaseHelperTheme::segementInticatorColor());
        platform::ui::TitleTextAttributes normal;
        normal.font = platform::ui::Font::system(13);
        normal.color = BaseHelperTheme::segementUnselectTitleColor();
        switcher->setTitleTextAttributes(normal, platform::ui::StateNormal);
    });
}

}  // namespace quv
