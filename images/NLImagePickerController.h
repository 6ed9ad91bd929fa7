/*
 * Declares the two screens of an album picker, the delegates they report to and the cell that
 * shows one album. Results travel upwards in two steps: a grid hands assets to its own delegate,
 * the album list controller plays that part, and it reports to the outer delegate in media info
 * dictionaries. Both delegate links are weak, so whoever sets them has to keep the receiver alive.
 * The album list controller carries the filter, the limits and the selection object as public
 * members, while the table, the layout numbers and the link to the navigation stack stay private
 * behind getters.
 */
#pragma once
// The album picker: the device's albums and, for one album, a grid of its
// photos or videos. It opens on the grid of the first album delivered with
// the album list one step back. A single pick ends at the first tap; in
// multiple selection ticks are shared across albums and confirmed in the
// bottom toolbar, within the minimum and maximum limits ("温馨提示"). The
// result is one media info dictionary (single pick) or an array of them in
// tick order. The picker never dismisses itself.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "images/NLAssetSelection.h"
#include "images/NLImagePickerAssetCell.h"
#include "platform/devices/ImagePickerController.h"
#include "platform/devices/PhotoBrowser.h"
#include "platform/ui/TableView.h"
#include "platform/ui/ViewController.h"

namespace platform {
class Asset;
class AssetsGroup;
class PhotoLibrary;
}  // namespace platform
namespace platform::ui {
class Button;
class ImageView;
class Label;
}  // namespace platform::ui

namespace quv {

class NLAssetCollectionViewController;

// Unlike the picker's own delegate further down, this one is pure virtual throughout, so a class
// that receives results from a grid must implement all four callbacks. Each call passes the grid
// itself, which lets one receiver serve the grids of several albums.
class NLAssetCollectionViewControllerDelegate {
public:
    virtual ~NLAssetCollectionViewControllerDelegate() = default;
    virtual void didFinishPickingAsset(NLAssetCollectionViewController&, std::shared_ptr<platform::Asset>) = 0;
    virtual void didFinishPickingAssets(NLAssetCollectionViewController&,
                                        std::vector<std::shared_ptr<platform::Asset>>) = 0;
    virtual void assetCollectionViewControllerDidCancel(NLAssetCollectionViewController&) = 0;
    // Returns a plain string, not an optional: the grid has no way to hear "not answered", so the
    // receiver must settle on a default word before it returns.
    virtual std::string titleForToolbarDoneButton(NLAssetCollectionViewController&, platform::ui::Button&) = 0;
};

// The cancel button of the pickers' navigation bars: 44 x 32, white "取消".
std::shared_ptr<platform::ui::BarButtonItem> pickerCancelItem(std::function<void()> action);
// A grid's navigation bar: opaque, in the theme colour, with white titles.
void themeGridBar(platform::ui::NavigationController* nav);
// Ticks a row's tiles by the selection and gives the row its assets from `from`.
void showRowOfAssets(NLImagePickerAssetCell& cell, const std::vector<std::shared_ptr<platform::Asset>>& assets,
                     size_t from, const NLAssetSelection& selection);

// One object plays all the roles around a grid: it feeds its table, answers the full-screen photo
// browser, listens to the tiles in its cells and supplies the selection through NLAssetSelection.
// A change to how assets_ is ordered or filled therefore has to suit the table and the browser
// alike.
class NLAssetCollectionViewController : public platform::ui::ViewController,
                                        public platform::ui::TableViewDataSource,
                                        public platform::ui::TableViewDelegate,
                                        public platform::PhotoBrowserDelegate,
                                        public NLImagePickerAssetCellDelegate,
                                        public NLAssetSelection {
public:
    // With the default four tiles in a row, the tiles alone take 4 x 78.5 = 314 points of the
    // width; what remains is all there is for gaps.
    static constexpr double kTileSide = 78.5;
    static constexpr double kSummaryHeight = 48;

    std::weak_ptr<NLAssetCollectionViewControllerDelegate> delegate;
    std::shared_ptr<platform::AssetsGroup> assetsGroup;
    int filterType = 1;
    bool showsHeaderButton = false;
    bool showsFooterDescription = false;
    void setShowsCancelButton(bool shows);

    // Hands out a reference to the member, not a copy. Copy the vector if you need it to stay the
    // same while the grid may refill it.
    const std::vector<std::shared_ptr<platform::Asset>>& assets() const { return assets_; }
    std::shared_ptr<platform::ui::TableView> tableView() const { return tableView_; }
    long numberOfAssetsInRow() const { return numberOfAssetsInRow_; }
    double margin() const { return margin_; }
    double assetCellHeight() const { return assetCellHeight_; }
    std::shared_ptr<NLImagePickerFooterView> footerView() const { return footer_; }

    void previewBtnTouched();
    void doneBtnTouched();

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;

    long numberOfRowsInSection(platform::ui::TableView&, long) override;
    std::shared_ptr<platform::ui::TableViewCell> cellForRowAtIndexPath(platform::ui::TableView&,
                                                                       const platform::ui::IndexPath&) override;
    double heightForRowAtIndexPath(platform::ui::TableView&, const platform::ui::IndexPath&) override;

    // The browser addresses photos by one running index, whereas the table above works in rows of
    // several assets, so an index from one side can't be passed to the other unconverted.
    long numberOfPhotosInPhotoBrowser(platform::PhotoBrowser&) override;
    std::shared_ptr<platform::PhotoBrowserPhoto> photoAtIndex(platform::PhotoBrowser&, long index) override;
    bool isPhotoSelectedAtIndex(platform::PhotoBrowser&, long index) override;
    void photoAtIndexSelectedChanged(platform::PhotoBrowser&, long index, bool selected) override;

    bool assetCellCanSelectAssetAtIndex(NLImagePickerAssetCell& cell, long index) override;
    void assetCellDidChangeAssetSelectionState(NLImagePickerAssetCell& cell, bool selected, long index) override;
    void assetCellDidPickedAssetAtIndex(NLImagePickerAssetCell& cell, long index) override;

protected:
    double toolbarWidth() const override;

private:
    void configBottomToolbar();
    long rowOf(const NLImagePickerAssetCell& cell) const;

    std::vector<std::shared_ptr<platform::Asset>> assets_;
    std::shared_ptr<platform::ui::TableView> tableView_;
    long numberOfAssetsInRow_ = 4;
    long numberOfRows_ = 0;
    double margin_ = 0;
    // Starts as one bare tile, in step with margin_ starting at 0; the two have to change together
    // if a gap is to count towards the row height.
    double assetCellHeight_ = kTileSide;
    // Null until it is assigned, so footerView() can return nullptr; the same holds for tableView_
    // and tableView().
    std::shared_ptr<NLImagePickerFooterView> footer_;
};

class NLImagePickerController;

// Every method optional.
class NLImagePickerControllerDelegate {
public:
    virtual ~NLImagePickerControllerDelegate() = default;
    virtual void imagePickerControllerWillFinishPickingMedia(NLImagePickerController&) {}
    // The single and the multiple result are overloads of one name. A subclass that overrides just
    // one hides the other for calls made through the subclass type; calls through this base class
    // still reach both.
    virtual void didFinishPickingMediaWithInfo(NLImagePickerController&, const platform::MediaInfo&) {}
    virtual void didFinishPickingMediaWithInfo(NLImagePickerController&, const std::vector<platform::MediaInfo>&) {}
    virtual void NLImagePickerControllerDidCancel(NLImagePickerController&) {}
    // nullopt: not answered ("选取").
    virtual std::optional<std::string> titleForToolbarDoneButton(NLImagePickerController&, platform::ui::Button&) {
        // nullopt differs from an empty string, which is a title the delegate did supply.
        return std::nullopt;
    }
};

// Shows one album as a row of the picker's list. The row height is fixed at 56 by the controller,
// so the poster, both labels and the separator have to fit within that.
class NLImagePickerGroupCell : public platform::ui::TableViewCell {
public:
    explicit NLImagePickerGroupCell(const std::string& reuseIdentifier);
    std::shared_ptr<platform::ui::ImageView> posterImgView;
    std::shared_ptr<platform::ui::Label> titleLabel;
    std::shared_ptr<platform::ui::Label> countLabel;
    std::shared_ptr<platform::ui::View> separatorLine;
    void setSelected(bool selected, bool animated) override;
    void layoutSubviews() override;
};

// The album list, and at the same time the delegate of the grids it opens. A subclass changes the
// kind of grid through gridFor, which returns a plain ViewController; code that uses the result
// can't take it for an NLAssetCollectionViewController without a cast.
class NLImagePickerController : public platform::ui::ViewController,
                                public platform::ui::TableViewDataSource,
                                public platform::ui::TableViewDelegate,
                                public NLAssetCollectionViewControllerDelegate {
public:
    // Keys of the media info dictionary. The first three are spelled like the keys of UIKit's own
    // image picker, so receivers written for that one find the same entries; the photo name is an
    // extra. Receivers look entries up by this text, so changing it breaks them.
    static constexpr const char* kMediaType = "UIImagePickerControllerMediaType";
    static constexpr const char* kOriginalImage = "UIImagePickerControllerOriginalImage";
    static constexpr const char* kReferenceURL = "UIImagePickerControllerReferenceURL";
    static constexpr const char* kPhotoName = "UIImagePickerControllerPhotoName";
    static constexpr const char* kSettingsURL = "prefs:root=Privacy&path=Photos";

    NLImagePickerController();

    std::vector<std::shared_ptr<platform::AssetsGroup>> assetsGroups;
    std::weak_ptr<NLImagePickerControllerDelegate> delegate;
    int filterType = 1;
    bool allowsMultipleSelection = false;
    // Each limit is a flag plus a number. These are plain members, so setting a number doesn't
    // switch its flag on: set both. With maximumNumberOfSelection = 9 and the flag left false, the
    // limit still reads as off.
    bool limitsMinimumNumberOfSelection = false;
    bool limitsMaximumNumberOfSelection = false;
    // Unsigned: compare counts directly instead of subtracting, since 2 - 3 wraps round to a huge
    // number.
    uint64_t minimumNumberOfSelection = 0;
    uint64_t maximumNumberOfSelection = 0;
    std::shared_ptr<platform::PhotoLibrary> assetsLibrary;
    // Held by shared pointer so that several grids can work on the same object. Putting a new
    // object here leaves anyone who holds the old pointer with the old ticks.
    std::shared_ptr<SelectedAssets> selectedAssets;

    bool showsCancelButton() const { return showsCancelButton_; }
    void setShowsCancelButton(bool shows);
    virtual void cancelButtonTouchAction();
    void showOnViewController(platform::ui::ViewController& presenter);
    // Static, so an asset can be turned into a dictionary without a picker on screen.
    static platform::MediaInfo mediaInfoFromAsset(const platform::Asset& asset);
    std::shared_ptr<platform::ui::TableView> tableView() const { return tableView_; }
    // The stack the picker presented (nullptr before).
    std::shared_ptr<platform::ui::NavigationController> navigationStack() const { return stack_.lock(); }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    long numberOfRowsInSection(platform::ui::TableView&, long) override;
    std::shared_ptr<platform::ui::TableViewCell> cellForRowAtIndexPath(platform::ui::TableView&,
                                                                       const platform::ui::IndexPath&) override;
    double heightForRowAtIndexPath(platform::ui::TableView&, const platform::ui::IndexPath&) override { return 56; }
    void didSelectRowAtIndexPath(platform::ui::TableView&, const platform::ui::IndexPath&) override;

    void didFinishPickingAsset(NLAssetCollectionViewController&, std::shared_ptr<platform::Asset>) override;
    void didFinishPickingAssets(NLAssetCollectionViewController&,
                                std::vector<std::shared_ptr<platform::Asset>>) override;
    void assetCollectionViewControllerDidCancel(NLAssetCollectionViewController&) override;
    std::string titleForToolbarDoneButton(NLAssetCollectionViewController&, platform::ui::Button&) override;

protected:
    // A new grid for an album (the extended twin makes its own kind).
    virtual std::shared_ptr<platform::ui::ViewController> gridFor(const std::shared_ptr<platform::AssetsGroup>& group);

private:
    // Takes one album at a time together with the presenter, so handling a delivered album doesn't
    // depend on the whole list being known.
    void albumDelivered(const std::shared_ptr<platform::AssetsGroup>& group, platform::ui::ViewController& presenter);

    bool showsCancelButton_ = true;
    std::shared_ptr<platform::ui::TableView> tableView_;
    // Weak because a navigation controller owns the controllers on its stack; a strong link back
    // from the picker would keep both alive for good. navigationStack() therefore returns nullptr
    // again once the stack is gone.
    std::weak_ptr<platform::ui::NavigationController> stack_;
};

}  // namespace quv
