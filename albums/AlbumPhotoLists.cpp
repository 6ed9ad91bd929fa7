/*
 * Shows album photos as a timeline with one table section per day, whose single row holds a large
 * picture above a horizontal thumbnail strip. A list asks AlbumModuleData for pages of days, keeps
 * them in dataSources_ and hands each day to a cell, which feeds its own strip from it. Picking a
 * thumbnail changes the cell's large picture, while tapping that picture goes through the list to
 * its delegate with the day and the photo's index. The first load and the later pages share one
 * parameters object that carries the page number.
 */
#include "albums/AlbumPhotoLists.h"

#include "albums/AlbumModels.h"
#include "albums/AlbumModuleData.h"
#include "albums/AlbumViewKit.h"
#include "data/RoadTypes.h"
#include "helpers/BaseHelperDates.h"
#include "helpers/BaseHelperPrompts.h"
#include "helpers/BaseHelperTheme.h"
#include "platform/ui/Button.h"
#include "platform/ui/CollectionViewLayout.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/RefreshControl.h"
#include "shell/PromptViews.h"

namespace quv {

using platform::ui::Color;
using platform::ui::EdgeInsets;
using platform::ui::Rect;
using platform::ui::View;

namespace {

constexpr const char* kWaitingIcon = "empty/km_empty_album";
constexpr const char* kEmptyIcon = "emptyDataIcon.pics/not_photo_list_03";
constexpr const char* kLoadFailedPicture = "empty/km_empty_album_loadfailed";
constexpr const char* kLoadFailedThumbnail = "empty/km_empty_album_loadfailed_s";

// An index without a theme colour gives a clear one, so the label or line is still laid out but
// its background is invisible.
Color timelineColor(int64_t index) {
    return BaseHelperTheme::slideButtonBackgroupColor(index).value_or(Color::clear());
}

}  // namespace

// ---- Thumbnail ----

PhotoShowCollectionViewCell::PhotoShowCollectionViewCell(const Rect& frame) : platform::ui::CollectionViewCell(frame) {
    imageView = View::make<platform::ui::ImageView>(Rect{0, 0, 50, 50});
    imageView->setBackgroundColor(Color::clear());
    imageView->setContentMode(platform::ui::ContentMode::ScaleAspectFill);
    imageView->setClipsToBounds(true);
    contentView()->addSubview(imageView);
}

void PhotoShowCollectionViewCell::loadImageViewUrlString(const std::optional<std::string>& url) {
    imageView->setBackgroundColor(albumkit::pictureGrey());
    albumkit::loadAlbumPicture(imageView, url, kLoadFailedThumbnail, EdgeInsets{10, 5, 10, 5});
}

// ---- One day ----

ClassAlbumTableViewCell::ClassAlbumTableViewCell(const std::string& reuseIdentifier, int64_t cellType)
    : platform::ui::TableViewCell(platform::ui::TableViewCellStyle::Default, reuseIdentifier), buttonType(cellType) {
    const double width = albumkit::screenSize().width;
    setSelectionStyle(platform::ui::TableViewCellSelectionStyle::None);
    setBackgroundColor(Color::withWhite(0.946));
    contentView()->setBackgroundColor(Color::withWhite(0.946));

    // The parts of a row are stacked by fixed offsets: label 0 to 20, stub 20 to 35, large picture
    // 35 to 291, strip 291 to 355. Changing one height means moving everything below it.
    dateLabel_ = View::make<platform::ui::Label>(Rect{(width - 80) / 2, 0, 80, 20});
    dateLabel_->setBackgroundColor(timelineColor(buttonType));
    dateLabel_->setTextColor(Color::white());
    dateLabel_->setTextAlignment(platform::ui::TextAlignment::Center);
    dateLabel_->setFont(platform::ui::Font::system(12));
    contentView()->addSubview(dateLabel_);

    // Centred under the label: with a width of 320 the label starts at 120 and the stub at 159,
    // the same x that viewForHeaderInSection uses for its line.
    stub_ = View::make<View>(Rect{(width - 2) / 2, 20, 2, 15});
    stub_->setBackgroundColor(timelineColor(buttonType));
    contentView()->addSubview(stub_);

    largePicture_ = View::make<platform::ui::ImageView>(Rect{10, 35, width - 20, 256});
    largePicture_->setTag(kLargePictureTag);
    largePicture_->setContentMode(platform::ui::ContentMode::ScaleAspectFill);
    largePicture_->setClipsToBounds(true);
    largePicture_->setBackgroundColor(albumkit::pictureGrey());
    // Needed for the tap recognizer added in setUp, as image views ignore touches by default in
    // UIKit.
    largePicture_->setUserInteractionEnabled(true);
    contentView()->addSubview(largePicture_);

    auto layout = std::make_shared<platform::ui::CollectionViewFlowLayout>();
    layout->scrollDirection = platform::ui::CollectionViewScrollDirection::Horizontal;
    layout->itemSize = {50, 50};
    // The 5 points above and the 50 point item take 55 of the strip's 64 points, so a single row
    // of thumbnails fits.
    layout->sectionInset = EdgeInsets{5, 5, 0, 0};
    strip_ = View::make<platform::ui::CollectionView>(Rect{10, 291, width - 20, 64}, layout);
    strip_->setBackgroundColor(Color::white());
    strip_->showsHorizontalScrollIndicator = false;
    strip_->registerCell(PhotoShowCollectionViewCell::kIdentifier, [] {
        return View::make<PhotoShowCollectionViewCell>(Rect{0, 0, 50, 50});
    });
    contentView()->addSubview(strip_);
}

// Separate from the constructor because shared_from_this works only once a shared_ptr owns the
// cell. The strip gets weak references, so the cell and its own subview don't keep each other
// alive.
void ClassAlbumTableViewCell::setUp() {
    // A second call must not add another tap recognizer, or one tap would be reported twice.
    if (wired_) return;
    wired_ = true;
    auto me = std::dynamic_pointer_cast<ClassAlbumTableViewCell>(shared_from_this());
    strip_->setDataSource(std::weak_ptr<platform::ui::CollectionViewDataSource>(me));
    strip_->setDelegate(std::weak_ptr<platform::ui::CollectionViewDelegate>(me));
    largePicture_->addGestureRecognizer(
        std::make_shared<platform::ui::TapGestureRecognizer>(weakly(&ClassAlbumTableViewCell::tapLargePicture)));
}

// Binds the cell to a day, also when the table reuses it. The large picture is not set here:
// reloading the strip brings up its first thumbnail, and willDisplayCell then shows photo 0. A
// null day or one without a date leaves the label empty.
void ClassAlbumTableViewCell::updatephotoListByDateItme(const std::shared_ptr<PhotoListByDateModel>& day) {
    day_ = day;
    dateLabel_->setText(day && day->dt ? BaseHelperDates::stringFromDate(*day->dt, 5) : std::string());
    strip_->reloadData();
    strip_->layoutIfNeeded();
}

// Ignores an index outside the day and keeps the current photo: with 3 photos, 0 to 2 are
// accepted, -1 and 3 are not.
void ClassAlbumTableViewCell::moveScrolViewWithIndex(int64_t index) {
    if (!day_ || index < 0 || index >= static_cast<int64_t>(day_->photos.size())) return;
    showPhoto(index);
}

// Does no checking itself: callers must make sure that day_ is set and the index is within its
// photos. The index is remembered because tapLargePicture reports it.
void ClassAlbumTableViewCell::showPhoto(int64_t index) {
    currentIndex_ = index;
    // An entry may be null; it is then loaded like a photo without an address.
    const auto& photo = day_->photos[static_cast<size_t>(index)];
    albumkit::loadAlbumPicture(largePicture_, photo ? photo->original : std::nullopt, kLoadFailedPicture,
                               EdgeInsets{56, 40, 56, 40});
}

void ClassAlbumTableViewCell::tapLargePicture() {
    if (auto target = delegate.lock()) target->clickTheJumpToDetailViewController(day_, currentIndex_);
}

long ClassAlbumTableViewCell::numberOfItemsInSection(platform::ui::CollectionView&, long) {
    return day_ ? static_cast<long>(day_->photos.size()) : 0;
}

std::shared_ptr<platform::ui::CollectionViewCell> ClassAlbumTableViewCell::cellForItemAtIndexPath(
    platform::ui::CollectionView& view, const platform::ui::IndexPath& ip) {
    auto cell = std::dynamic_pointer_cast<PhotoShowCollectionViewCell>(
        view.dequeueReusableCellWithReuseIdentifier(PhotoShowCollectionViewCell::kIdentifier, ip));
    if (cell && day_ && ip.item() < static_cast<long>(day_->photos.size())) {
        const auto& photo = day_->photos[static_cast<size_t>(ip.item())];
        cell->loadImageViewUrlString(photo ? photo->thumb : std::nullopt);
    }
    return cell;
}

void ClassAlbumTableViewCell::willDisplayCell(platform::ui::CollectionView&, platform::ui::CollectionViewCell&,
                                              const platform::ui::IndexPath& ip) {
    // The first thumbnail coming into view makes the first photo current.
    if (ip.item() == 0 && day_ && !day_->photos.empty()) showPhoto(0);
}

void ClassAlbumTableViewCell::didSelectItemAtIndexPath(platform::ui::CollectionView&,
                                                       const platform::ui::IndexPath& ip) {
    moveScrolViewWithIndex(ip.item());
}

// ---- A list of days ----

AlbumPhotoTableView::AlbumPhotoTableView(const Rect& frame, uint64_t listType)
    : BaseTableView(frame), listType_(listType) {}

// Built on first use, so requestClassId must be set before the first request; a later change
// doesn't reach the existing object. The page is left to the callers, which set it to 1 or raise
// it.
std::shared_ptr<PhotoListParams> AlbumPhotoTableView::photoListParams() {
    if (!params_) {
        params_ = std::make_shared<PhotoListParams>();
        params_->size = kDaysPerPage;
        params_->classId = requestClassId;
        params_->type = listType_;
    }
    return params_;
}

void AlbumPhotoTableView::createFields() {
    tableView = View::make<platform::ui::TableView>(
        Rect{0, 0, albumkit::screenSize().width, albumkit::applicationFrameHeight() - 88},
        platform::ui::TableViewStyle::Grouped);
}

void AlbumPhotoTableView::createViews() {
    tableView->setSeparatorStyle(platform::ui::TableViewCellSeparatorStyle::None);
    tableView->setBackgroundColor(Color::withWhite(0.945));
    tableView->setTableHeaderView(View::make<View>(Rect{0, 0, albumkit::screenSize().width, 5}));
    tableView->setDataSource(std::weak_ptr<platform::ui::TableViewDataSource>(self<AlbumPhotoTableView>()));
    tableView->setDelegate(std::weak_ptr<platform::ui::TableViewDelegate>(self<AlbumPhotoTableView>()));
    // The factory holds the list weakly, since the list owns the table and the table keeps the
    // factory; a strong reference would close a cycle. setUp can run here because make has already
    // put the cell under shared ownership.
    tableView->registerCell(
        ClassAlbumTableViewCell::kIdentifier,
        [delegate = std::weak_ptr<ClassAlbumCellDelegate>(self<AlbumPhotoTableView>())](const std::string& identifier) {
            auto cell = View::make<ClassAlbumTableViewCell>(identifier, 0);
            cell->setUp();
            cell->delegate = delegate;
            return cell;
        });
    addSubview(tableView);
    creatBgView();
}

// The waiting prompt stays until the first reply: both the success path of loadDefaultRequest and
// showLoadFailure take it away.
void AlbumPhotoTableView::creatBgView() {
    TzUIViewHelper::showPromptViewInView(
        *this, Rect{0, 44, albumkit::screenSize().width, albumkit::applicationFrameHeight() - 88},
        albumkit::themePicture(kWaitingIcon), kWaitingText, nullptr);
}

void AlbumPhotoTableView::initPullRefresh() {
    initUpPullRefreshWithBlock(weakly(&AlbumPhotoTableView::loadMoreDataRequest));
}

void AlbumPhotoTableView::tableFooterEndRefreshing() {
    footerEndRefreshing();
}

// Starts over from page 1 and replaces the days already held, unlike loadMoreDataRequest, which
// appends.
void AlbumPhotoTableView::loadDefaultRequest(SuccessBlock success, FailureBlock failure) {
    auto params = photoListParams();
    params->page = 1;
    AlbumModuleData::requestPhotoListByDate(
        params, nullptr, whileShown([this, success](const std::vector<std::shared_ptr<PhotoListByDateModel>>& days) {
            TzUIViewHelper::removePromptViewInView(*this);
            if (!days.empty()) {
                // Pulling for more is set up only once a first page has brought days, so a list
                // that has been empty from the start offers no further pages.
                initPullRefresh();
                dataSources_ = days;
            } else {
                dataSources_.clear();
                QuvUIDataPromptHelper::showPromptViewInView(
                    *this, Rect{0, 44, albumkit::screenSize().width, albumkit::applicationFrameHeight() - 88},
                    kWaitingIcon, kEmptyIcon, kEmptyText, nullptr);
            }
            tableView->reloadData();
            // Called after the table has been reloaded, so the caller's block finds the list
            // already showing the new days.
            if (success) success(days);
        }),
        [failure, shown = whileShown([this](const std::string&, int64_t code) { showLoadFailure(code); })](
            const std::string& text, int64_t code) {
            // The caller's block runs outside the whileShown wrapper and before the failure view
            // is put up. On a retry this takes the progress display away first.
            if (failure) failure(text, code);
            shown(text, code);
        });
}

void AlbumPhotoTableView::showLoadFailure(int64_t code) {
    // Days already on screen are kept, and a failed reload then shows no failure view over them.
    if (!dataSources_.empty()) return;
    TzUIViewHelper::removePromptViewInView(*this);
    auto retry = [again = weakly(&AlbumPhotoTableView::tryAgainAction)](platform::ui::Button& button) {
        button.addAction(platform::ui::TouchUpInside, again);
    };
    if (code == response::kNoNetwork) {
        QuvUIDataPromptHelper::NoNetworkInView(*this, retry);
    } else {
        QuvUIDataPromptHelper::DataErrorInView(*this, retry);
    }
}

// The delegate is told before the request starts. The same hide step is passed for success and for
// failure, so the progress display ends either way.
void AlbumPhotoTableView::tryAgainAction() {
    if (auto target = delegate.lock()) target->tryAgain();
    BaseHelperPrompts::showProgressLoadingInView(*this);
    auto hide = whileShown([this] { BaseHelperPrompts::hideProgressHudInView(*this); });
    loadDefaultRequest([hide](const auto&) { hide(); }, [hide](const std::string&, int64_t) { hide(); });
}

void AlbumPhotoTableView::loadMoreDataRequest() {
    // The shared object still holds the last requested page: after a first load with page 1, the
    // first pull asks for page 2.
    auto params = photoListParams();
    // A failed page still counts: the next pull asks for the page after it.
    params->page += 1;
    AlbumModuleData::requestPhotoListByDate(
        params, nullptr, whileShown([this](const std::vector<std::shared_ptr<PhotoListByDateModel>>& days) {
            // An empty page means the end was reached; the days already loaded stay and the table
            // needs no reload.
            if (days.empty()) {
                noticeNoMoreData();
                return;
            }
            footerEndRefreshing();
            BaseHelperPrompts::hideProgressHudInView(*this);
            TzUIViewHelper::removePromptViewInView(*this);
            dataSources_.insert(dataSources_.end(), days.begin(), days.end());
            tableView->reloadData();
        }),
        whileShown([this](const std::string&, int64_t) { footerEndRefreshing(); }));
}

long AlbumPhotoTableView::numberOfSectionsInTableView(platform::ui::TableView&) {
    return static_cast<long>(dataSources_.size());
}

// Each day is a section of its own rather than a row, which lets the section headers draw the
// timeline between days.
long AlbumPhotoTableView::numberOfRowsInSection(platform::ui::TableView&, long) {
    return 1;
}

std::shared_ptr<platform::ui::TableViewCell> AlbumPhotoTableView::cellForRowAtIndexPath(
    platform::ui::TableView& table, const platform::ui::IndexPath& ip) {
    auto cell = std::dynamic_pointer_cast<ClassAlbumTableViewCell>(
        table.dequeueReusableCellWithIdentifier(ClassAlbumTableViewCell::kIdentifier));
    // The section, not the row, picks the day, as the row is 0 in every section.
    if (cell && ip.section < static_cast<long>(dataSources_.size())) {
        cell->updatephotoListByDateItme(dataSources_[static_cast<size_t>(ip.section)]);
    }
    return cell;
}

double AlbumPhotoTableView::heightForRowAtIndexPath(platform::ui::TableView&, const platform::ui::IndexPath&) {
    return ClassAlbumTableViewCell::kRowHeight;
}

double AlbumPhotoTableView::heightForHeaderInSection(platform::ui::TableView&, long section) {
    // The first day has nothing above it to be joined to, so its header is almost flat and
    // viewForHeaderInSection gives it no view.
    return section == 0 ? 0.01 : 15;
}

double AlbumPhotoTableView::heightForFooterInSection(platform::ui::TableView&, long) {
    return 1;
}

std::shared_ptr<View> AlbumPhotoTableView::viewForHeaderInSection(platform::ui::TableView&, long section) {
    if (section == 0) return nullptr;
    const double width = albumkit::screenSize().width;
    auto header = View::make<View>(Rect{0, 0, width, 15});
    header->setBackgroundColor(Color::clear());
    auto line = View::make<View>(Rect{(width - 2) / 2, 0, 2, 15});
    // Colour index 0 matches the cells, which the factory creates with type 0.
    line->setBackgroundColor(timelineColor(0));
    header->addSubview(line);
    return header;
}

// Selecting a row only clears the selection; photos are opened by the tap on the cell's large
// picture.
void AlbumPhotoTableView::didSelectRowAtIndexPath(platform::ui::TableView& table, const platform::ui::IndexPath& ip) {
    table.deselectRowAtIndexPath(ip, true);
}

// Second step of a tap: the cell knows the day and the index, and the list adds its albumType.
// Nothing happens once the delegate is gone.
void AlbumPhotoTableView::clickTheJumpToDetailViewController(const std::shared_ptr<PhotoListByDateModel>& day,
                                                             int64_t photoIndex) {
    if (auto target = delegate.lock()) target->didSelectPhoto(day, albumType, photoIndex);
}

// ---- The two lists ----

AllClassPhotoTableView::AllClassPhotoTableView(const Rect& frame) : AlbumPhotoTableView(frame, 1) {
    // Differs from the 1 passed to the base: that number is sent as the request's type, while
    // albumType is only handed to the delegate.
    albumType = 0;
}

// The base builds the table and the prompt first; the clear background then applies to the list
// view itself, not to the table inside it.
void AllClassPhotoTableView::createViews() {
    AlbumPhotoTableView::createViews();
    setBackgroundColor(Color::clear());
}

MyselfAlbumTableView::MyselfAlbumTableView(const Rect& frame) : AlbumPhotoTableView(frame, 2) {
    // Here the requested type and the reported album type are both 2, but they remain two separate
    // values.
    albumType = 2;
}

}  // namespace quv
