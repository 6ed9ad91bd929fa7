#pragma once
// The photos of a class album by day, as a timeline: one row per day
// (ClassAlbumTableViewCell: the date on a coloured mark, a large picture
// and a strip of thumbnails), the first page of two days, more days on
// pulling up at the end, and the waiting, empty, no-network and load-failed
// views. AllClassPhotoTableView lists the whole class's photos (type 1),
// MyselfAlbumTableView the user's own (type 2); a tap on the large picture
// goes to the list's delegate with the day, the list's album type and the
// photo's position. Main thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/CollectionView.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "views/base/BaseView.h"

namespace platform::ui {
class ImageView;
class Label;
}  // namespace platform::ui

namespace quv {

class PhotoListByDateModel;
class PhotoListParams;

// One thumbnail of a day's strip.
class PhotoShowCollectionViewCell : public platform::ui::CollectionViewCell {
public:
    static constexpr const char* kIdentifier = "PhotoShowCollectionViewCell";
    explicit PhotoShowCollectionViewCell(const platform::ui::Rect& frame);
    std::shared_ptr<platform::ui::ImageView> imageView;
    void loadImageViewUrlString(const std::optional<std::string>& url);
};

class ClassAlbumTableViewCell;

class ClassAlbumCellDelegate {
public:
    virtual ~ClassAlbumCellDelegate() = default;
    virtual void clickTheJumpToDetailViewController(const std::shared_ptr<PhotoListByDateModel>& day,
                                                    int64_t photoIndex) = 0;
};

// One day of the timeline.
class ClassAlbumTableViewCell : public platform::ui::TableViewCell,
                                public platform::ui::CollectionViewDataSource,
                                public platform::ui::CollectionViewDelegate {
public:
    static constexpr const char* kIdentifier = "ClassAlbumTableViewCell";
    static constexpr int64_t kLargePictureTag = 1000;
    static constexpr double kRowHeight = 355;

    ClassAlbumTableViewCell(const std::string& reuseIdentifier, int64_t cellType);
    // Wires the strip and the tap; called once the cell is owned.
    void setUp();

    int64_t buttonType = 0;
    std::weak_ptr<ClassAlbumCellDelegate> delegate;

    void updatephotoListByDateItme(const std::shared_ptr<PhotoListByDateModel>& day);
    // Makes the photo at the index current (an index outside the day changes nothing).
    void moveScrolViewWithIndex(int64_t index);

    std::shared_ptr<PhotoListByDateModel> photoListByDateItme() const { return day_; }
    int64_t currentIndex() const { return currentIndex_; }
    std::shared_ptr<platform::ui::Label> dateLabel() const { return dateLabel_; }
    std::shared_ptr<platform::ui::ImageView> largePicture() const { return largePicture_; }
    std::shared_ptr<platform::ui::CollectionView> smallPhotoCollectionView() const { return strip_; }

    long numberOfItemsInSection(platform::ui::CollectionView&, long section) override;
    std::shared_ptr<platform::ui::CollectionViewCell> cellForItemAtIndexPath(platform::ui::CollectionView&,
                                                                             const platform::ui::IndexPath&) override;
    void willDisplayCell(platform::ui::CollectionView&, platform::ui::CollectionViewCell&,
                         const platform::ui::IndexPath&) override;
    void didSelectItemAtIndexPath(platform::ui::CollectionView&, const platform::ui::IndexPath&) override;

private:
    void showPhoto(int64_t index);
    void tapLargePicture();

    std::shared_ptr<PhotoListByDateModel> day_;
    int64_t currentIndex_ = 0;
    std::shared_ptr<platform::ui::Label> dateLabel_;
    std::shared_ptr<platform::ui::View> stub_;
    std::shared_ptr<platform::ui::ImageView> largePicture_;
    std::shared_ptr<platform::ui::CollectionView> strip_;
    bool wired_ = false;
};

// What both lists tell their screen.
class AlbumPhotoListDelegate {
public:
    virtual ~AlbumPhotoListDelegate() = default;
    virtual void didSelectPhoto(const std::shared_ptr<PhotoListByDateModel>& day, int64_t albumType,
                                int64_t photoIndex) = 0;
    // Told before a retry.
    virtual void tryAgain() {}
};

// The list of one album type; the two lists below differ by their type and names.
class AlbumPhotoTableView : public BaseTableView,
                            public platform::ui::TableViewDataSource,
                            public platform::ui::TableViewDelegate,
                            public ClassAlbumCellDelegate {
public:
    using SuccessBlock = std::function<void(const std::vector<std::shared_ptr<PhotoListByDateModel>>&)>;
    using FailureBlock = std::function<void(const std::string& text, int64_t code)>;

    static constexpr const char* kWaitingText = "努力加载中～";
    static constexpr const char* kEmptyText = "暂无照片～";
    static constexpr int64_t kDaysPerPage = 2;

    AlbumPhotoTableView(const platform::ui::Rect& frame, uint64_t listType);

    int64_t albumType = 0;
    int64_t requestClassId = 0;
    std::weak_ptr<AlbumPhotoListDelegate> delegate;

    const std::vector<std::shared_ptr<PhotoListByDateModel>>& dataSources() const { return dataSources_; }
    std::shared_ptr<PhotoListParams> photoListParams();

    // The first page; the blocks (optional) hear the reply's days or the failure.
    void loadDefaultRequest(SuccessBlock success, FailureBlock failure);
    // The next page (the load-more control's action).
    void loadMoreDataRequest();
    // The retry button's action.
    void tryAgainAction();
    void initPullRefresh();
    void tableFooterEndRefreshing();
    void creatBgView();

    void createFields() override;
    void createViews() override;

    long numberOfSectionsInTableView(platform::ui::TableView&) override;
    long numberOfRowsInSection(platform::ui::TableView&, long section) override;
    std::shared_ptr<platform::ui::TableViewCell> cellForRowAtIndexPath(platform::ui::TableView&,
                                                                       const platform::ui::IndexPath&) override;
    double heightForRowAtIndexPath(platform::ui::TableView&, const platform::ui::IndexPath&) override;
    double heightForHeaderInSection(platform::ui::TableView&, long section) override;
    double heightForFooterInSection(platform::ui::TableView&, long section) override;
    std::shared_ptr<platform::ui::View> viewForHeaderInSection(platform::ui::TableView&, long section) override;
    void didSelectRowAtIndexPath(platform::ui::TableView&, const platform::ui::IndexPath&) override;
    void clickTheJumpToDetailViewController(const std::shared_ptr<PhotoListByDateModel>& day,
                                            int64_t photoIndex) override;

private:
    // The prompt of a first page that failed, with its retry, while nothing is listed.
    void showLoadFailure(int64_t code);
    template <class T>
    std::shared_ptr<T> self() {
        return std::dynamic_pointer_cast<T>(shared_from_this());
    }

    uint64_t listType_;
    std::vector<std::shared_ptr<PhotoListByDateModel>> dataSources_;
    std::shared_ptr<PhotoListParams> params_;
};

// All photos of the class (list type 1).
class AllClassPhotoTableView : public AlbumPhotoTableView {
public:
    explicit AllClassPhotoTableView(const platform::ui::Rect& frame);
    void loadClassAlbumPhotoDefaultRequestWithSuccessBlock(SuccessBlock success, FailureBlock failure) {
        loadDefaultRequest(std::move(success), std::move(failure));
    }
    void loadClassAlbumPhotoMoreDataRequest() { loadMoreDataRequest(); }
    void tryClassAlbumAgain() { tryAgainAction(); }
    void createViews() override;
};

// The user's own photos in the class (list type 2).
class MyselfAlbumTableView : public AlbumPhotoTableView {
public:
    explicit MyselfAlbumTableView(const platform::ui::Rect& frame);
    void loadMyselfAlbumPhotoDefaultRequestWithSuccessBlock(SuccessBlock success, FailureBlock failure) {
        loadDefaultRequest(std::move(success), std::move(failure));
    }
    void loadMyselfAlbumPhotoMoreDataRequest() { loadMoreDataRequest(); }
    void tryMyselfAlbumAgain() { tryAgainAction(); }
};

}  // namespace quv
