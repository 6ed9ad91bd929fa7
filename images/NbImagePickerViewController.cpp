/*
 * Runs a photo picker in a window of its own: a navigation controller whose stack holds the album
 * list and a grid, with one bottom toolbar laid over whichever screen is on top. The ticked photos
 * live in the shared DataManager, not here, and a kUpdateFlagView notification makes the toolbar
 * catch up with them. Showing the picker loads its view, which builds the toolbar, fills the stack
 * and starts loading albums, so limits and options must be set before show(). Confirming copies
 * the selection, hands it to the delegate and then closes, and closing cleans the shared data and
 * gives the key window back.
 */
#include "images/NbImagePickerViewController.h"

#include <cstdio>

#include "helpers/TzDeviceHelper.h"
#include "images/BrowseViewController.h"
#include "images/CheckRowButton.h"
#include "images/DataManager.h"
#include "images/ImagePickerScreens.h"
#include "images/UIImageAsset.h"
#include "platform/devices/PhotoLibrary.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Application.h"
#include "platform/ui/BarItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"

using namespace platform::ui;

namespace quv {
namespace {

// Read afresh on each call, but the toolbar's controls use it only when they are created or when
// the screen changes between grid and preview.
Size pickerScreen() {
    return Screen::main().bounds.size;
}

const Color kDoneActive = Color::withRGBA(0.169, 0.376, 0.694);
const Color kDoneIdle = Color::withRGBA(0.537, 0.671, 0.843);
const Color kDoneIdleTitle = Color::withRGBA(0.753, 0.827, 0.922);
const Color kDoneActiveTitle = Color::withRGBA(0.98, 0.984, 0.996);
const Color kPreviewIdleBorder = Color::withRGBA(0.91, 0.914, 0.91);

std::shared_ptr<Image> pickerImage(const char* name) {
    return UIImageAsset::loadImageFromBundleWithName(name);
}

// A switch of the toolbar: a tick image and a left-aligned black title.
std::shared_ptr<Button> switchButton(const Rect& frame, const std::string& title, double titleInset) {
    return checkRowButton(frame, title, titleInset, Color::withWhite(0.965), pickerImage("ImageSelectedOff"),
                          pickerImage("ImageSelectedOn"));
}

}  // namespace

// Works in whole kilobytes and picks the unit by size: 1,572,864 bytes are 1536 KB and give
// "1.5M", while 12,000,000 bytes are 11718 KB and give "11M". An empty list gives "0K".
std::string NbImagePickerViewController::originalSizeText(const std::vector<int64_t>& byteSizes) {
    double kilobytes = 0;
    // The integer division drops the remainder of each photo before adding, so two photos of 1000
    // bytes count as 0 KB, not 1.
    for (int64_t bytes : byteSizes) kilobytes += static_cast<double>(bytes / 1024);
    char text[32];
    if (kilobytes < 1024) {
        std::snprintf(text, sizeof text, "%ldK", static_cast<long>(kilobytes));
    } else if (kilobytes / 1024 < 10) {
        // One decimal, rounded, up to but not including 10240 KB. 10239 KB still takes this branch
        // and prints "10.0M"; from 10240 KB on the next branch cuts to whole megabytes and prints
        // "10M".
        std::snprintf(text, sizeof text, "%.1fM", kilobytes / 1024);
    } else {
        std::snprintf(text, sizeof text, "%ldM", static_cast<long>(kilobytes) / 1024);
    }
    return text;
}

std::string NbImagePickerViewController::getAllOriginalSizeStr() const {
    std::vector<int64_t> sizes;
    for (const auto& model : DataManager::sharedDataManager()->selectedAssetArray) {
        // A photo without a default representation is left out of the sum, so the text can be
        // lower than what is ticked.
        if (auto representation = model->asset->defaultRepresentation()) sizes.push_back(representation->size());
    }
    return originalSizeText(sizes);
}

void NbImagePickerViewController::viewDidLoad() {
    NavigationController::viewDidLoad();
    // Adds the sync switch only if the option is already set at this point.
    addBottomToolView();
    navigationBar()->setTintColor(Color::white());
    auto self = std::dynamic_pointer_cast<NbImagePickerViewController>(sharedController());
    platform::NotificationCenter::defaultCenter()->addObserver(
        this, DataManager::kUpdateFlagView, whileShown([this](const platform::Notification& note) {
            // One notification carries two messages. The pointer form of any_cast gives nullptr
            // instead of throwing when the object isn't a bool; that case means "refresh from the
            // selection", whereas a bool means "hide or show the bars".
            const bool* hide = std::any_cast<bool>(&note.object);
            updateSubViews(hide ? std::optional<bool>(*hide) : std::nullopt);
        }));
    // The controller is its own navigation delegate, which is how willShowViewController gets
    // called. It is set before the stack is filled.
    delegate = self;

    auto root = ViewController::make<RootImageViewController>();
    // The title sits on the root's item because a navigation bar takes its back button from the
    // screen beneath the visible one.
    root->navigationItem()->setBackBarButtonItem(BarButtonItem::withTitle("返回", BarButtonItemStyle::Plain));
    auto grid = ViewController::make<SelectImagesViewController>();
    // Both screens go in at once, so the grid is visible first and one step back leads to the
    // album list.
    setViewControllers({root, grid});

    auto data = DataManager::sharedDataManager();
    data->maxCountOfSelected = maxCountOfSelected_;
    data->showSyncClassAlbumBtn = showSyncClassAlbumBtn_;
    // The block is stored in the shared DataManager, so a strong pointer in it would keep the grid
    // alive for as long as the block stays there.
    std::weak_ptr<SelectImagesViewController> weakGrid = grid;
    // Set before loadAllData() so that it is in place however soon loading ends.
    data->finishBlock = [weakGrid] {
        auto shown = weakGrid.lock();
        if (!shown) return;
        const auto& albums = DataManager::sharedDataManager()->assetGroupArrayByAlbum;
        for (const auto& album : albums) {
            // Albums are matched by their Chinese display name for the camera roll. The loop
            // doesn't stop at a match, so of two albums with this name the later one stays.
            if (album->name == "相机胶卷") shown->setGroupModel(album);
        }
        // Falls back to the first album when the name matched nothing, as can happen with another
        // system language. A grid that already has an album keeps it, and with no albums it stays
        // without one.
        if (!shown->groupModel() && !albums.empty()) shown->setGroupModel(albums.front());
    };
    data->loadAllData();
}

std::shared_ptr<NbImagePickerViewController> NbImagePicker::showFor(
    int64_t most, std::weak_ptr<NbImagePickerViewControllerDelegate> delegate) {
    auto picker = platform::ui::ViewController::make<NbImagePickerViewController>();
    // The limit has to be in place before show(), which loads the view; viewDidLoad then copies it
    // into the shared data.
    picker->setMaxCountOfSelected(most);
    picker->setSelectImageDelegate(std::move(delegate));
    picker->show();
    return picker;
}

// Puts the picker into a new window and slides it up from below the screen. The picker holds the
// window and the window has the picker as its root, a link that dismiss() later undoes.
void NbImagePickerViewController::show() {
    auto app = Application::shared();
    keyWindow_ = app->keyWindow();
    // Remembers the window that gets key status back on closing. An alert's window is a poor
    // choice, as it may be gone by then, so the app's main window takes its place.
    if (keyWindow_ && keyWindow_->windowLevel() == Window::LevelAlert) keyWindow_ = UIApplicationAppInfo::mainWindow();
    const Rect screen = Screen::main().bounds;
    window_ = View::make<Window>(screen);
    window_->setBackgroundColor(Color::clear());
    // One level above normal windows, so the picker covers the app but stays below alerts.
    window_->setWindowLevel(Window::LevelNormal + 1);
    window_->setRootViewController(sharedController());
    window_->makeKeyAndVisible();
    Rect frame = view()->frame();
    // Starts one full screen height down: on a screen 667 points high, y runs from 667 to 0.
    frame.origin.y = screen.height();
    view()->setFrame(frame);
    auto shown = view();
    View::animate(kShowDuration, [shown] {
        Rect f = shown->frame();
        f.origin.y = 0;
        shown->setFrame(f);
    });
}

void NbImagePickerViewController::dismiss() {
    // Lets a second call during the closing animation, or a call on a picker that was never shown,
    // do nothing.
    if (closing_ || !window_) return;
    closing_ = true;
    Application::shared()->setStatusBarHidden(false);
    // Cleans the selection that all screens share, so whoever needs the ticked photos must copy
    // them before calling dismiss().
    DataManager::sharedDataManager()->cleanData();
    platform::NotificationCenter::defaultCenter()->removeObserver(this);
    // The closing block holds this strong pointer so the picker outlives the animation, even after
    // the window lets go of its root.
    auto self = std::dynamic_pointer_cast<NbImagePickerViewController>(sharedController());
    auto shown = view();
    const double height = window_->bounds().height();
    View::animate(
        kShowDuration,
        [shown, height] {
            Rect f = shown->frame();
            f.origin.y = height;
            shown->setFrame(f);
        },
        [self](bool) {
            // Moving the window out leaves window_ null, and the local pointer keeps the window
            // alive until the steps below are done. Clearing its root then ends the mutual hold
            // between window and picker.
            auto window = std::move(self->window_);
            window->setRootViewController(nullptr);
            window->setHidden(true);
            window->removeFromSuperview();
            if (auto previous = std::move(self->keyWindow_)) previous->makeKeyAndVisible();
        });
}

bool NbImagePickerViewController::previewOnTop() const {
    // The cast of a null pointer yields null, so an empty stack counts as "not on the preview".
    return dynamic_cast<BrowseViewController*>(topViewController().get()) != nullptr;
}

std::shared_ptr<View> NbImagePickerViewController::bottomContainerView() {
    if (!bottomContainerView_) {
        const Size screen = pickerScreen();
        bottomContainerView_ = View::make<View>(Rect{0, screen.height - 44, screen.width, 44});
        bottomContainerView_->setBackgroundColor(Color::withWhite(0.965));
    }
    return bottomContainerView_;
}

std::shared_ptr<Button> NbImagePickerViewController::syncBtn() {
    if (!syncBtn_) {
        const Size screen = pickerScreen();
        // Lies just above the toolbar: on a 667-point screen it spans 578.5 to 622.5 and the bar
        // begins at 623, which leaves a half-point line between them.
        syncBtn_ = switchButton({0, screen.height - 88.5, screen.width, 44}, "同步发表到班级相册", 18);
        auto self = std::dynamic_pointer_cast<NbImagePickerViewController>(sharedController());
        syncBtn_->addTarget(self, &NbImagePickerViewController::syncBtnClicked, TouchUpInside);
    }
    return syncBtn_;
}

// Carries its own mode in the selected state. The image for selected and pressed together needs an
// entry of its own, because a button falls back to its normal image for a combination that has
// none.
std::shared_ptr<Button> NbImagePickerViewController::isGroupBtn() {
    if (!isGroupBtn_) {
        isGroupBtn_ = View::make<Button>(Rect{15, 7, 30, 30});
        isGroupBtn_->setImage(pickerImage("icon_photo_list"), StateNormal);
        isGroupBtn_->setImage(pickerImage("icon_photo_list_click"), StateHighlighted);
        isGroupBtn_->setImage(pickerImage("icon_photo_bigpicture"), StateSelected);
        isGroupBtn_->setImage(pickerImage("icon_photo_bigpicture_click"), StateSelected | StateHighlighted);
        auto self = std::dynamic_pointer_cast<NbImagePickerViewController>(sharedController());
        isGroupBtn_->addTarget(self, &NbImagePickerViewController::isGroupBtnClicked, TouchUpInside);
    }
    return isGroupBtn_;
}

std::shared_ptr<Button> NbImagePickerViewController::preViewBtn() {
    if (!preViewBtn_) {
        // Placed from the button to its left: 15 + 30 + 20 puts it at x = 65. The 8.5 above and
        // below a height of 27 centres it in the 44-point bar.
        preViewBtn_ = View::make<Button>(Rect{isGroupBtn()->frame().maxX() + 20, 8.5, 60, 27});
        preViewBtn_->setBackgroundColor(Color::white());
        preViewBtn_->setTitle("预览");
        preViewBtn_->titleLabel()->setFont(Font::system(13));
        preViewBtn_->layer().setCornerRadius(4);
        preViewBtn_->layer().setBorderWidth(1);
        preViewBtn_->layer().setBorderColor(kPreviewIdleBorder);
        preViewBtn_->setTitleColor(Color::withWhite(0.733));
        preViewBtn_->setEnabled(false);
        auto self = std::dynamic_pointer_cast<NbImagePickerViewController>(sharedController());
        preViewBtn_->addTarget(self, &NbImagePickerViewController::preViewBtnClicked, TouchUpInside);
    }
    return preViewBtn_;
}

// Creates and returns the switch; mind that originalBtn() is the handler for taps on it. It starts
// at x = 135, ten points after the preview button.
std::shared_ptr<Button> NbImagePickerViewController::originalButton() {
    if (!originalBtn_) {
        originalBtn_ = switchButton({preViewBtn()->frame().maxX() + 10, 0, 120, 44}, "原图", 15);
        originalBtn_->setEnabled(false);
        auto self = std::dynamic_pointer_cast<NbImagePickerViewController>(sharedController());
        originalBtn_->addTarget(self, &NbImagePickerViewController::originalBtn, TouchUpInside);
    }
    return originalBtn_;
}

std::shared_ptr<Button> NbImagePickerViewController::okBtn() {
    if (!okBtn_) {
        okBtn_ = View::make<Button>(Rect{pickerScreen().width - 75, 8.5, 60, 27});
        okBtn_->setBackgroundColor(kDoneIdle);
        okBtn_->setTitle("确定");
        okBtn_->titleLabel()->setFont(Font::system(13));
        okBtn_->layer().setCornerRadius(4);
        okBtn_->setTitleColor(kDoneIdleTitle);
        okBtn_->setEnabled(false);
        auto self = std::dynamic_pointer_cast<NbImagePickerViewController>(sharedController());
        okBtn_->addTarget(self, &NbImagePickerViewController::okBtnClicked, TouchUpInside);
    }
    return okBtn_;
}

std::shared_ptr<Button> NbImagePickerViewController::redDotBtn() {
    if (!redDotBtn_) {
        const Rect done = okBtn()->frame();
        // Centres the 20-point badge on the right edge of the confirm button, 5 points below its
        // top: x from maxX - 10 to maxX + 10, y from 3.5 to 23.5.
        redDotBtn_ = View::make<Button>(Rect{done.maxX() - 10, done.y() + 5 - 10, 20, 20});
        redDotBtn_->setBackgroundImage(pickerImage("imagepicker_redFlag"));
        redDotBtn_->setTitleColor(Color::white());
        redDotBtn_->titleLabel()->setFont(Font::system(12));
        redDotBtn_->setHidden(true);
    }
    return redDotBtn_;
}

void NbImagePickerViewController::addBottomToolView() {
    auto bar = bottomContainerView();
    // The switch is created only when the option is on, so elsewhere a test of syncBtn_ tells
    // whether it exists. Calling syncBtn() instead would create it.
    if (showSyncClassAlbumBtn_) view()->addSubview(syncBtn());
    bar->addSubview(isGroupBtn());
    bar->addSubview(preViewBtn());
    bar->addSubview(originalButton());
    bar->addSubview(okBtn());
    // Added after the confirm button so that it draws on top of it.
    bar->addSubview(redDotBtn());
    view()->addSubview(bar);
}

void NbImagePickerViewController::isGroupBtnClicked() {
    auto button = isGroupBtn();
    button->setSelected(!button->isSelected());
    // Sends the new state rather than "toggled", so a listener needn't keep count of taps.
    platform::NotificationCenter::defaultCenter()->post(DataManager::kIsGroupChange, button->isSelected());
}

void NbImagePickerViewController::syncBtnClicked() {
    syncBtn()->setSelected(!syncBtn()->isSelected());
}

void NbImagePickerViewController::originalBtn() {
    auto button = originalButton();
    button->setSelected(!button->isSelected());
    const std::string title = button->isSelected() ? "原图(" + getAllOriginalSizeStr() + ")" : "原图";
    // Normal and selected keep separate titles, so both are set; otherwise the size would vanish
    // or linger when the state flips.
    button->setTitle(title, StateNormal);
    button->setTitle(title, StateSelected);
}

void NbImagePickerViewController::preViewBtnClicked() {
    auto browse = ViewController::make<BrowseViewController>();
    browse->setDataSource(DataManager::sharedDataManager()->selectedAssetArray);
    // The button is enabled only while something is ticked, so a tap finds a first photo to show.
    browse->setCurrentIndex(0);
    pushViewController(browse, true);
}

void NbImagePickerViewController::okBtnClicked() {
    auto data = DataManager::sharedDataManager();
    // A copy, because dismiss() cleans the shared list.
    std::vector<AssetModelPtr> result = data->selectedAssetArray;
    auto* browse = dynamic_cast<BrowseViewController*>(topViewController().get());
    // Confirming on the preview with nothing ticked sends the photo on display: with ten pages and
    // index 3, the result is just pages[3]. An index outside the pages leaves the result empty.
    if (browse && result.empty()) {
        const auto& pages = browse->dataSource();
        const int64_t index = browse->currentIndex();
        if (index >= 0 && index < static_cast<int64_t>(pages.size()))
            result.push_back(pages[static_cast<size_t>(index)]);
    }
    // The option is tested first, so syncBtn() isn't called, and no switch is created, when the
    // option is off.
    const bool sync = showSyncClassAlbumBtn_ && syncBtn()->isSelected();
    const bool original = originalButton()->isSelected();
    // If the delegate is gone the result is dropped, but the picker still closes.
    if (auto receiver = selectImageDelegate_.lock()) {
        receiver->SelectImagesFromSysAblum(*this, std::move(result), sync, original);
    }
    // If the receiver has already closed the picker in its callback, the guard in dismiss() turns
    // this call into nothing.
    dismiss();
}

// With a value it only hides or shows the bars and leaves the rest alone; without one it brings
// buttons, size text and badge in line with the number of ticks.
void NbImagePickerViewController::updateSubViews(const std::optional<bool>& hideBars) {
    if (hideBars) {
        bottomContainerView()->setHidden(*hideBars);
        if (syncBtn_) syncBtn_->setHidden(*hideBars);
        return;
    }
    auto data = DataManager::sharedDataManager();
    const size_t count = data->selectedAssetArray.size();
    auto preview = preViewBtn();
    auto original = originalButton();
    auto done = okBtn();
    auto badge = redDotBtn();
    if (count == 0) {
        preview->setEnabled(false);
        original->setEnabled(false);
        preview->layer().setBorderColor(kPreviewIdleBorder);
        preview->setTitleColor(Color::withWhite(0.733));
        original->setTitle("原图", StateNormal);
        original->setTitle("原图", StateSelected);
        // With no ticks left the original-size choice is dropped too, so it has to be made again
        // for the next selection.
        original->setSelected(false);
        // On the preview the confirm button stays live at zero ticks, because okBtnClicked() then
        // sends the photo on display.
        const bool onPreview = previewOnTop();
        done->setEnabled(onPreview);
        done->setBackgroundColor(onPreview ? kDoneActive : kDoneIdle);
        done->setTitleColor(onPreview ? kDoneActiveTitle : kDoneIdleTitle);
        badge->setHidden(true);
        return;
    }
    done->setBackgroundColor(kDoneActive);
    preview->layer().setBorderColor(Color::withWhite(0.787));
    preview->setTitleColor(Color::withWhite(0.18));
    // The sizes are added up again only while the switch is on, since the plain title shows none.
    if (original->isSelected()) {
        const std::string title = "原图(" + getAllOriginalSizeStr() + ")";
        original->setTitle(title, StateNormal);
        original->setTitle(title, StateSelected);
    }
    badge->setTitle(std::to_string(count));
    badge->setHidden(false);
    preview->setEnabled(true);
    original->setEnabled(true);
    done->setEnabled(true);
    View::animate(
        platform::Duration(250), [badge] { badge->setTransform(AffineTransform::makeScale(1.3, 1.3)); },
        [badge](bool) {
            View::animate(platform::Duration(250), [badge] { badge->setTransform(AffineTransform::identity()); });
        });
}

// Rearranges the toolbar as the stack moves to or from the full-screen preview. Moves between
// album list and grid leave the layout as it is and only touch the group button.
void NbImagePickerViewController::willShowViewController(NavigationController&, ViewController& controller,
                                                         bool animated) {
    const Size screen = pickerScreen();
    const bool toPreview = dynamic_cast<BrowseViewController*>(&controller) != nullptr;
    if (toPreview) {
        setNavigationBarHidden(true, animated);
        Application::shared()->setStatusBarHidden(true);
        preViewBtn()->setHidden(true);
        isGroupBtn()->setHidden(true);
        // The sync switch moves down into the toolbar's row, where it would share its space with
        // the original-size switch, so that one gives way when sync is offered.
        if (showSyncClassAlbumBtn_) originalButton()->setHidden(true);
        okBtn()->setBackgroundColor(kDoneActive);
        okBtn()->setEnabled(true);
        // Takes the room left free by the hidden group and preview buttons.
        originalButton()->setFrame({10, 0, 120, 44});
        // Leaves 150 points on the right, where the confirm button and badge sit: on a 375-point
        // screen the switch ends at 225 and the button starts at 300.
        if (syncBtn_) syncBtn_->setFrame({0, screen.height - 44, screen.width - 150, 44});
    } else if (isNavigationBarHidden()) {
        setNavigationBarHidden(false, false);
        Application::shared()->setStatusBarHidden(false);
        preViewBtn()->setHidden(false);
        isGroupBtn()->setHidden(false);
        originalButton()->setHidden(false);
        if (syncBtn_) syncBtn_->setFrame({0, screen.height - 88.5, screen.width, 44});
        // A notification may have hidden the bars during the preview, so they are shown again
        // regardless.
        bottomContainerView()->setHidden(false);
        if (syncBtn_) syncBtn_->setHidden(false);
        // Ticks can change during the preview, and the confirm button was enabled on the way in
        // whatever the count, so the state is worked out anew.
        updateSubViews(std::nullopt);
        originalButton()->setFrame({preViewBtn()->frame().maxX() + 10, 0, 120, 44});
    }
    // The album list has no use for the group switch; with the cast giving null for other screens,
    // it is enabled everywhere else.
    isGroupBtn()->setEnabled(dynamic_cast<RootImageViewController*>(&controller) == nullptr);
}

}  // namespace quv
