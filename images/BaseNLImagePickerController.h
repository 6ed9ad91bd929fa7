/*
 * Declares the three layers of a photo picker and the interfaces between them. A grid controller
 * reports its outcome through BaseNLAssetCollectionViewControllerDelegate;
 * BaseNLImagePickerController implements that interface and answers in turn to its own
 * baseDelegate, whose methods take MediaInfo values in place of assets. Both links are weak
 * pointers, so a receiver that has gone must be expected at either step. The grid is its own table
 * data source, tile delegate and photo browser delegate, so rows, tiles and preview work on the
 * state of one object. The select-all record lives outside both controllers in a shared object and
 * can outlast a single picker.
 */
#pragma once
// The extended twin of the album picker: the grid is split into one section
// per day with "选择" / "取消" for the whole day, carries a bar of its own
// with a full-size switch "原图" beside the preview and done buttons and,
// when asked for, the switch "同步发表到班级相册"; the preview hands both
// switches to the photo browser's send toolbar and takes them back; the
// results carry both switches. The days whose select-all was used are kept
// in one shared record across pickers.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "images/NLImagePickerController.h"
#include "images/SendToolbarPhotoBrowser.h"

namespace platform::dispatch {
class Queue;
}

namespace quv {

class BaseNLAsserControllerSingleton {
public:
    static std::shared_ptr<BaseNLAsserControllerSingleton> sharedBaseNLAsserControllerSingleton();
    // Section numbers whose select-all was used, in order, each once.
    std::vector<long> selectedButtonStatus;
    // Set once a select-all ran into the maximum; an unselect-all clears it.
    // (Kept with the record so that it is forgotten with it between tests.)
    bool selectAllAlertShown = false;
    // Empties the section list and leaves selectAllAlertShown as it is; code that wants the alert
    // state forgotten too has to reset that field itself.
    void clearSelectedButtonStatus() { selectedButtonStatus.clear(); }
    bool contains(long section) const;
    // Sections go in through this method rather than by push_back on the public vector, which
    // would not keep the rule that a section is listed once.
    void add(long section);
    void remove(long section);
};

// The tiles of a day row: tile i at x = 10 + i × (78.5 + s), y = 5.
class BaseNLImagePickerAssetCell : public NLImagePickerAssetCell {
public:
    // With a gap s of 1.5 the tiles 0, 1 and 2 start at x = 10, 90 and 170, because the step from
    // one tile to the next is 78.5 + 1.5 = 80.
    BaseNLImagePickerAssetCell(const std::string& reuseIdentifier, platform::ui::Size imageSize, long numberOfAssets,
                               double margin);
};
using BaseNLImagePickerAssetView = NLImagePickerAssetView;
using BaseNLImagePickerVideoInfoView = NLImagePickerVideoInfoView;
using BaseNLImagePickerFooterView = NLImagePickerFooterView;
using BaseNLImagePickerGroupCell = NLImagePickerGroupCell;

class BaseNLAssetCollectionViewController;

// All methods are pure, so an implementer has to supply the three overloads of
// baseDidFinishPickingAssets together. Overriding a subset would leave the class abstract and hide
// the remaining overloads by name.
class BaseNLAssetCollectionViewControllerDelegate {
public:
    virtual ~BaseNLAssetCollectionViewControllerDelegate() = default;
    virtual void baseDidFinishPickingAsset(BaseNLAssetCollectionViewController&, std::shared_ptr<platform::Asset>) = 0;
    virtual void baseDidFinishPickingAssets(BaseNLAssetCollectionViewController&, const SelectedAssets&) = 0;
    virtual void baseAssetCollectionViewControllerDidCancel(BaseNLAssetCollectionViewController&) = 0;
    // Returns a plain string, while the outer delegate's titleForToolbarDoneButton may return
    // nullopt. The class between them therefore has to supply a title of its own when it gets
    // none.
    virtual std::string baseTitleForToolbarDoneButton(BaseNLAssetCollectionViewController&, platform::ui::Button&) = 0;
    virtual void baseDidFinishPickingAssets(BaseNLAssetCollectionViewController&, const SelectedAssets&,
                                            bool whetherCompressPhoto) = 0;
    // The two flags are neighbouring bools, so swapped arguments still compile. The order is
    // compress first, class album second, the same as in the outer delegate.
    virtual void baseDidFinishPickingAssets(BaseNLAssetCollectionViewController&, const SelectedAssets&,
                                            bool whetherCompressPhoto, bool isSync2ClassAlbums) = 0;
};

class BaseNLAssetCollectionViewController : public platform::ui::ViewController,
                                            public platform::ui::TableViewDataSource,
                                            public platform::ui::TableViewDelegate,
                                            public SendToolbarPhotoBrowserDelegate,
                                            public NLImagePickerAssetCellDelegate,
                                            public NLAssetSelection {
public:
    static constexpr double kTileSide = 78.5;
    static constexpr double kHeaderHeight = 40;
    static constexpr int kRealSizeTag = 2010;
    // An offset of 0 to 1009 added to this base stays below kRealSizeTag (1000 + 1009 = 2009),
    // while 1010 would equal it. Keep the gap in mind when changing either number.
    static constexpr int kHeaderTagBase = 1000;
    static constexpr long kCellTagSection = 100000;

    // Weak, so the grid does not keep its receiver alive. lock() gives null once the receiver is
    // gone, and that has to be tested before a call.
    std::weak_ptr<BaseNLAssetCollectionViewControllerDelegate> delegate;
    // This and the plain fields below run no code when assigned. A value has to be set before the
    // code that reads it runs, since a later change redraws nothing by itself.
    std::shared_ptr<platform::AssetsGroup> assetsGroup;
    int filterType = 1;
    bool showsFooterDescription = true;
    bool showSyncBtn = false;
    bool isWhetherByPhotoCompress = false;
    void setShowsCancelButton(bool shows);

    struct DayGroup {
        std::string datetime;
        std::vector<std::shared_ptr<platform::Asset>> groupPhoto;
    };
    // Hands out a reference to the member itself, not a copy. Iterators and element references
    // taken from it become invalid when the days are rebuilt.
    const std::vector<DayGroup>& days() const { return days_; }
    long numberOfAssetsInRow() const { return numberOfAssetsInRow_; }
    std::shared_ptr<platform::ui::TableView> tableView() const { return tableView_; }
    // Despite the leading "set" this is a getter for the button; the tap on it is handled by
    // setImageSizeButtonAction.
    std::shared_ptr<platform::ui::Button> setImageSizeButton() const { return setImageSizeButton_; }
    std::shared_ptr<platform::ui::Button> syncBtn() const { return syncBtn_; }
    std::shared_ptr<NLImagePickerFooterView> creatTableViewFootView();
    // The "选择" button of a day whose header is on screen.
    std::shared_ptr<platform::ui::Button> headerButton(long section) const;

    void syncBtnClicked(platform::ui::Control& button);
    void setImageSizeButtonAction(platform::ui::Control& button);
    // The sender is the sole argument and no section number comes with it, so whoever builds the
    // header button must leave a way to get from the button to its day.
    void selectedAllPhotoByDateTimeButtonAction(platform::ui::Control& button);
    void previewBtnTouched();
    void doneBtnTouched(platform::ui::Control& button);

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;

    long numberOfSectionsInTableView(platform::ui::TableView&) override;
    // Rows are counted per day, not over the album. With three tiles to a row, a day of 7 photos
    // needs 3 rows, the last with one tile, and the next day starts on a fresh row.
    long numberOfRowsInSection(platform::ui::TableView&, long section) override;
    std::shared_ptr<platform::ui::TableViewCell> cellForRowAtIndexPath(platform::ui::TableView&,
                                                                       const platform::ui::IndexPath&) override;
    double heightForRowAtIndexPath(platform::ui::TableView&, const platform::ui::IndexPath&) override;
    double heightForHeaderInSection(platform::ui::TableView&, long) override { return kHeaderHeight; }
    std::shared_ptr<platform::ui::View> viewForHeaderInSection(platform::ui::TableView&, long section) override;

    long numberOfPhotosInPhotoBrowser(platform::PhotoBrowser&) override;
    // The browser addresses photos by one running number, whereas the table uses section and row.
    // An index from one side must be translated before it is used on the other.
    std::shared_ptr<platform::PhotoBrowserPhoto> photoAtIndex(platform::PhotoBrowser&, long index) override;
    bool isPhotoSelectedAtIndex(platform::PhotoBrowser&, long index) override;
    void photoAtIndexSelectedChanged(platform::PhotoBrowser&, long index, bool selected) override;
    void photoBrowserBtnClicked(SendToolbarPhotoBrowser&, platform::ui::Button& button) override;

    // The index counts tiles within the given cell, so it does not identify a photo alone; assetAt
    // takes the cell as well for that reason.
    bool assetCellCanSelectAssetAtIndex(NLImagePickerAssetCell& cell, long index) override;
    void assetCellDidChangeAssetSelectionState(NLImagePickerAssetCell& cell, bool selected, long index) override;
    void assetCellDidPickedAssetAtIndex(NLImagePickerAssetCell& cell, long index) override;

protected:
    double toolbarWidth() const override;

private:
    void setupTableView();
    void configBottomToolbar();
    std::shared_ptr<platform::Asset> assetAt(const NLImagePickerAssetCell& cell, long index) const;
    std::shared_ptr<NLImagePickerAssetCell> visibleCell(long section, long row) const;

    // The flat list beside the grouped days_. Both hold shared pointers, so an asset found in both
    // stays alive until both have let go of it.
    std::vector<std::shared_ptr<platform::Asset>> assets_;
    std::vector<DayGroup> days_;
    long numberOfAssetsInRow_ = 3;
    std::shared_ptr<platform::ui::TableView> tableView_;

    // Null until the bar is built, so the public getters for these buttons can return null before
    // that.
    std::shared_ptr<platform::ui::Button> setImageSizeButton_, syncBtn_;
    std::shared_ptr<platform::ui::View> bar_;
    std::vector<std::shared_ptr<platform::ui::Button>> headerButtons_;
    std::shared_ptr<NLImagePickerFooterView> footer_;
};

class BaseNLImagePickerController;

// Every method optional; the cancel answers whether it was handled.
class BaseNLImagePickerControllerDelegate {
public:
    virtual ~BaseNLImagePickerControllerDelegate() = default;
    virtual void BaseImagePickerControllerWillFinishPickingMedia(BaseNLImagePickerController&) {}
    virtual void didFinishPickingMediaWithInfo(BaseNLImagePickerController&, const platform::MediaInfo&) {}
    // A delegate that overrides one of these overloads still inherits the empty bodies of the
    // others. A result sent through an overload it did not override is dropped without an error,
    // so override the form the picker calls.
    virtual void didFinishPickingMediaWithInfo(BaseNLImagePickerController&, const std::vector<platform::MediaInfo>&,
                                               bool /*whetherCompressPhoto*/) {}
    virtual void didFinishPickingMediaWithInfo(BaseNLImagePickerController&, const std::vector<platform::MediaInfo>&,
                                               bool /*whetherCompressPhoto*/, bool /*isSync2ClassAlbums*/) {}
    // false: not handled (the recorded days then stay).
    virtual bool BaseNLImagePickerControllerDidCancel(BaseNLImagePickerController&) { return false; }
    // nullopt means that the delegate has no title to offer, which is different from an empty
    // string.
    virtual std::optional<std::string> titleForToolbarDoneButton(BaseNLImagePickerController&, platform::ui::Button&) {
        return std::nullopt;
    }
};

// Sits between the grids and the caller: selections come in through the base... methods as
// SelectedAssets, and infosOf gives the MediaInfo list that the outer delegate's methods accept.
class BaseNLImagePickerController : public NLImagePickerController, public BaseNLAssetCollectionViewControllerDelegate {
public:
    // Separate from the field of the same name in the grid; assigning one does not change the
    // other, so the value has to be handed over when a grid is set up.
    bool showSyncBtn = false;
    std::weak_ptr<BaseNLImagePickerControllerDelegate> baseDelegate;

    void cancelButtonTouchAction() override;
    double heightForRowAtIndexPath(platform::ui::TableView&, const platform::ui::IndexPath&) override { return 65; }

    void baseDidFinishPickingAsset(BaseNLAssetCollectionViewController&, std::shared_ptr<platform::Asset>) override;
    void baseDidFinishPickingAssets(BaseNLAssetCollectionViewController&, const SelectedAssets&) override;
    void baseAssetCollectionViewControllerDidCancel(BaseNLAssetCollectionViewController&) override;
    std::string baseTitleForToolbarDoneButton(BaseNLAssetCollectionViewController&, platform::ui::Button&) override;
    void baseDidFinishPickingAssets(BaseNLAssetCollectionViewController&, const SelectedAssets&,
                                    bool whetherCompressPhoto) override;
    void baseDidFinishPickingAssets(BaseNLAssetCollectionViewController&, const SelectedAssets&,
                                    bool whetherCompressPhoto, bool isSync2ClassAlbums) override;

protected:
    // The return type is the general ViewController, so the base class can work with the screen
    // without knowing which grid class it gets.
    std::shared_ptr<platform::ui::ViewController> gridFor(const std::shared_ptr<platform::AssetsGroup>& group) override;

private:
    std::vector<platform::MediaInfo> infosOf(const SelectedAssets& assets) const;
};

}  // namespace quv
