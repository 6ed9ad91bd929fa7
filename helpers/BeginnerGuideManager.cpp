/*
 * Decides whether a screen's guide is due, lays its pages over a view one tap at a time and stores
 * that it was seen. A request first forms flagKey, then checks the stored flag, chooses pages by
 * edition and role, and hands them to a new overlay. From there taps drive the overlay, whose
 * completeBlock writes the flag after the fade. flagKey belongs to the screen asked for last and
 * shownFlagKey_ to the guide put up last, so the two can differ. setFlagKey must run before the
 * seen flag is read or marked.
 */
#include "helpers/BeginnerGuideManager.h"

#include "core-session/QuvGlobal.h"
#include "core-session/RoleModel.h"
#include "data/DataDefault.h"
#include "data/Edition.h"
#include "helpers/BaseHelperTheme.h"
#include "helpers/TzDeviceHelper.h"
#include "helpers/UIViewCategory.h"
#include "platform/foundation/Device.h"
#include "platform/foundation/SharedInstances.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/ViewController.h"

namespace quv {

using platform::ui::Rect;
using platform::ui::Size;

namespace {

// In points, the unit of the page frames; BaseHelperTheme::currentScreenMode gives pixels instead.
Size screenSize() {
    const auto size = platform::Device::current()->screenSize();
    return {size.width, size.height};
}

int32_t currentRoleType() {
    auto role = QuvGlobal::sharedQuvGlobal()->currentRole();
    // Without a role the type is 0, which then also goes into the flag key in the WendaroProvince
    // edition.
    return role ? role->roleType : 0;
}

GuideInfoPtr page(int32_t type, const char* image, Rect frame) {
    auto info = std::make_shared<GuideInfoModel>();
    info->beginnerGuideType = type;
    info->imgName = image;
    info->frame = frame;
    return info;
}

bool screenModeIs(const std::optional<Size>& mode, std::initializer_list<Size> sizes) {
    // An unknown screen mode matches no size, so callers keep their default layout.
    if (!mode) return false;
    for (const Size& s : sizes) {
        if (*mode == s) return true;
    }
    return false;
}

}  // namespace

// ---- The overlay -------------------------------------------------------------

BeginnerGuideView::BeginnerGuideView() : View(Rect{{0, 0}, screenSize()}) {
    setBackgroundColor(platform::ui::Color::withWhite(0, 0.6));
}

void BeginnerGuideView::setGuideArray(std::vector<GuideInfoPtr> pages) {
    // Guards against a second recognizer when new pages are set on the same overlay; with two, one
    // tap would advance two pages. The constructor could not do this, as no shared pointer owns
    // the object until construction has ended.
    if (!recognizerAdded_) {
        // Added on first use: the recognizer holds the overlay weakly.
        auto tap = std::make_shared<platform::ui::TapGestureRecognizer>();
        tap->addTarget(std::static_pointer_cast<BeginnerGuideView>(sharedView()), &BeginnerGuideView::tapGesture);
        addGestureRecognizer(tap);
        recognizerAdded_ = true;
    }
    guideArray_ = std::move(pages);
    // Needed for an empty list, where the next line shows nothing and the old picture would
    // otherwise stay.
    clearGuideView();
    // With no pages, showBeginnerGuideView would start the fade and report completion, marking a
    // guide as seen that showed nothing.
    if (!guideArray_.empty()) showBeginnerGuideView();
}

// Reads the subview list afresh on each pass, because every removal changes it and would upset an
// iteration over it.
void BeginnerGuideView::clearGuideView() {
    while (!subviews().empty()) subviews().back()->removeFromSuperview();
}

void BeginnerGuideView::showBeginnerGuideView() {
    if (!guideArray_.empty()) {
        clearGuideView();
        const GuideInfoPtr next = guideArray_.front();
        const Rect frame = next->frame.isEmpty() ? this->frame() : next->frame;
        auto picture = BaseHelperTheme::themeImageWithImageName(next->imgName);
        // Without the artwork a neutral box of the page's size stands in.
        if (!picture) picture = platform::ui::Image::placeholder(frame.size, next->imgName);
        auto imageView = std::make_shared<platform::ui::ImageView>(picture);
        imageView->setFrame(frame);
        addSubview(imageView);
        // The page leaves the list as soon as it is on screen, so the list is already empty while
        // the last page shows. With three pages, the first two taps bring pages two and three, and
        // the third starts the fade.
        guideArray_.erase(guideArray_.begin());
        return;
    }
    UIViewCategory::hideWithTime(*this, kHideSeconds, whileShown([this](bool) {
        // Completion is reported from the fade's callback, not at the tap: first to the delegate,
        // if it still exists, then to the block.
        if (auto d = delegate.lock()) d->completeBeginnerGuideView();
        if (completeBlock) completeBlock();
    }));
}

void BeginnerGuideView::tapGesture(platform::ui::GestureRecognizer&) {
    showBeginnerGuideView();
}

// ---- The manager ---------------------------------------------------------------

std::shared_ptr<BeginnerGuideManager> BeginnerGuideManager::sharedBeginnerGuideManager() {
    static platform::SharedSlot<BeginnerGuideManager> slot;
    return slot.get();
}

// Selects how the seen flag is kept. When true, the key includes the role type and DataDefault
// gets false as its last argument; otherwise the key has no role type and the argument is true.
// Reading and writing must use the same choice, or a stored flag is not found.
bool BeginnerGuideManager::globalFlag() const {
    return edition::current() == edition::kWendaroProvince;
}

// For key "K", version "1.0" and role type 1 this gives "BeginnerGuideViewKey_1_K_1.0" in the
// WendaroProvince edition and "BeginnerGuideViewKey_K_1.0" elsewhere. A new app version forms a
// new key, so its guides are due again.
void BeginnerGuideManager::setFlagKey(const std::string& key) {
    std::string formed = kFlagPrefix;
    if (globalFlag()) formed.append("_").append(std::to_string(currentRoleType()));
    formed.append("_").append(key).append("_").append(TzDeviceHelper::appVersion());
    flagKey = std::move(formed);
}

bool BeginnerGuideManager::visitedBeginnerGuide() const {
    return DataDefault::boolForKey(flagKey, !globalFlag());
}

void BeginnerGuideManager::markVisitedBeginnerGuide() {
    DataDefault::setBool(true, flagKey, !globalFlag());
}

void BeginnerGuideManager::showBeginnerGuideWithKey(const std::string& key,
                                                    const std::shared_ptr<platform::ui::View>& inView) {
    setFlagKey(key);
    if (visitedBeginnerGuide()) {
        // completeBlock leaves beginnerGuideView set, so the overlay of a finished guide can still
        // be held here.
        if (auto shown = beginnerGuideView) {
            std::weak_ptr<BeginnerGuideManager> weakSelf = sharedBeginnerGuideManager();
            std::weak_ptr<BeginnerGuideView> weakShown = shown;
            UIViewCategory::hideWithTime(*shown, BeginnerGuideView::kHideSeconds, [weakSelf, weakShown](bool) {
                auto self = weakSelf.lock();
                // Another guide may have been put up during the fade, so the member is cleared
                // only if it still holds the overlay that faded.
                if (self && self->beginnerGuideView == weakShown.lock()) self->beginnerGuideView.reset();
            });
        }
        return;
    }
    // An overlay still up is replaced at once, without a fade and without its flag being written.
    // Asking again for the same unseen guide therefore starts it from its first page.
    if (beginnerGuideView) {
        beginnerGuideView->removeFromSuperview();
        beginnerGuideView.reset();
    }
    std::optional<std::vector<GuideInfoPtr>> pages;
    if (key == kMessageMainKey) {
        pages = getMessageMainVCData();
    } else if (key == kStudyMainKey) {
        pages = getStudyVCData();
    } else if (key == kLoginKey) {
        pages = getLoginGuideData();
    }
    // An unknown key also ends here, since it leaves pages unset.
    if (!pages || pages->empty() || !inView) return;
    auto overlay = std::make_shared<BeginnerGuideView>();
    beginnerGuideView = overlay;
    overlay->setGuideArray(std::move(*pages));
    // The flag of the screen this guide was made for, whatever is asked later.
    const std::string seenKey = flagKey;
    // Captured together with the key, so the flag is written in the same manner as it was read
    // when the guide was put up.
    const bool isPrivate = !globalFlag();
    // Weak because the manager owns the overlay and the overlay owns the block; a strong pointer
    // would close an ownership cycle.
    std::weak_ptr<BeginnerGuideManager> weakSelf = sharedBeginnerGuideManager();
    overlay->completeBlock = [weakSelf, seenKey, isPrivate] {
        if (weakSelf.lock()) DataDefault::setBool(true, seenKey, isPrivate);
    };
    shownFlagKey_ = seenKey;
    inView->addSubview(overlay);
}

bool BeginnerGuideManager::showTabScreenGuideWithKey(const std::string& key, platform::ui::ViewController& screen,
                                                     bool outsideTabsOverItsView) {
    if (screen.appearance() != platform::ui::ViewController::Appearance::Appeared) return false;
    auto* tabs = screen.tabBarController();
    if (!tabs && !outsideTabsOverItsView) return false;
    if (tabs) {
        auto selected = tabs->selectedViewController();
        // The selected tab may hold the screen directly or be a container currently showing it, so
        // both are compared.
        const bool inFront =
            selected && (selected.get() == &screen || selected->visibleViewController().get() == &screen);
        if (!inFront) return false;
    }
    // A screen shown outside a tab bar that asks for it has the guide over its own view.
    showBeginnerGuideWithKey(key, tabs ? tabs->view() : screen.view());
    // showBeginnerGuideWithKey returns nothing, so the outcome is read from the state it leaves.
    // Comparing the keys rules out an overlay that belongs to another screen.
    return beginnerGuideView && beginnerGuideView->superview() && shownFlagKey_ == flagKey;
}

void BeginnerGuideManager::withdrawUnseenGuideWithKey(const std::string& key) {
    if (!beginnerGuideView) return;
    // setFlagKey overwrites the member, so the old value is put back; otherwise
    // visitedBeginnerGuide would answer for the screen being left.
    const std::string asked = flagKey;
    setFlagKey(key);
    const std::string screenFlag = flagKey;
    flagKey = asked;
    // Leaves alone another screen's guide, and one already marked as seen, which may still be
    // fading.
    if (shownFlagKey_ != screenFlag || DataDefault::boolForKey(screenFlag, !globalFlag())) return;
    beginnerGuideView->removeFromSuperview();
    beginnerGuideView.reset();
    shownFlagKey_.clear();
}

std::optional<std::vector<GuideInfoPtr>> BeginnerGuideManager::getMessageMainVCData() {
    const std::string current = edition::current();
    const bool teacher = currentRoleType() == 1;
    const Size screen = screenSize();
    const double w = screen.width, h = screen.height;
    if (current == edition::kWendaroProvince) {
        const Rect full{0, 0, w, h};
        if (teacher) {
            // Pages appear in list order; the number given to each does not sort them.
            return std::vector<GuideInfoPtr>{
                page(8, "beginner/beginner_11", full), page(9, "beginner/beginner_21", full),
                page(10, "beginner/beginner_31", full), page(1, "beginner/beginner_41", full),
                page(4, "beginner/beginner_51", full)};
        }
        return std::vector<GuideInfoPtr>{page(10, "beginner/beginner_10", full), page(6, "beginner/beginner_20", full),
                                         page(1, "beginner/beginner_30", full), page(5, "beginner/beginner_40", full),
                                         page(4, "beginner/beginner_50", full)};
    }
    if (current == edition::kKesmar) {
        if (teacher) {
            const auto mode = BaseHelperTheme::currentScreenMode();
            // Left edge of the second picture: 55 for the first pair of pixel sizes, 78 for the
            // second, and 30 for any other or unknown size.
            double x = 30;
            if (screenModeIs(mode, {{750, 1334}, {640, 1136}})) x = 55;
            if (screenModeIs(mode, {{1125, 2001}, {1242, 2208}})) x = 78;
            // Offsets from w and h tie pictures to the right and bottom edges: at a width of 375
            // the first spans 167 to 370, leaving 5 points, and the second ends 2 points above the
            // bottom.
            return std::vector<GuideInfoPtr>{page(6, "beginner/beginner_1", {w - 208, 20, 203, 156}),
                                             page(7, "beginner/beginner_4", {x, h - 194, 155, 192}),
                                             page(2, "beginner/beginner_3", {10, 175, 218, 176})};
        }
        return std::vector<GuideInfoPtr>{page(6, "beginner/beginner_1", {w - 208, 20, 203, 156}),
                                         page(10, "beginner/beginner_2", {12, 151, 141.5, 226}),
                                         page(2, "beginner/beginner_3", {10, 250, 218, 176})};
    }
    // Other editions have no pages here, so showBeginnerGuideWithKey puts nothing up.
    return std::nullopt;
}

std::optional<std::vector<GuideInfoPtr>> BeginnerGuideManager::getStudyVCData() {
    if (edition::current() != edition::kKesmar || currentRoleType() != 2) return std::nullopt;
    // A fixed frame in points that does not stretch with the screen.
    return std::vector<GuideInfoPtr>{page(5, "beginner/beginner_5", {0, 101, 320, 260.5})};
}

std::optional<std::vector<GuideInfoPtr>> BeginnerGuideManager::getLoginGuideData() {
    if (edition::current() != edition::kWendaroProvince) return std::nullopt;
    const Size screen = screenSize();
    // Only the picture changes on a 640 x 960 screen; the page fills the screen in both cases, and
    // an unknown mode takes the ordinary picture.
    const bool small = screenModeIs(BaseHelperTheme::currentScreenMode(), {{640, 960}});
    return std::vector<GuideInfoPtr>{
        page(5, small ? "beginner/beginner_01_ipone4" : "beginner/beginner_01", {0, 0, screen.width, screen.height})};
}

}  // namespace quv
