/*
 * Pages through a list of album photos, with a thumbnail strip, an index label and a tool bar
 * acting on the current photo. The current index is derived from the pager's offset, so moving
 * means setting the offset and then calling updateRightPageState. Pages in view are held in one
 * list and spare ones in a pool, each tagged with its position. The opener sets mode, class and
 * photos first; viewWillAppear then builds the views and loads the longer list that the mode calls
 * for. Replies replace the photo list, so indexes are checked again before use.
 */
#include "albums/PhotoDetailViewController.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "albums/AlbumCommentViewController.h"
#include "albums/AlbumModels.h"
#include "albums/AlbumModuleData.h"
#include "albums/AlbumViewKit.h"
#include "albums/ClassAlbumDetailViewController.h"
#include "albums/EditPhotoViewController.h"
#include "core-session/QuvGlobal.h"
#include "core-session/RoleModel.h"
#include "data/HttpTransport.h"
#include "data/RootModel.h"
#include "helpers/BaseHelperPrompts.h"
#include "helpers/UserLevelHelper.h"
#include "platform/devices/ImageCache.h"
#include "platform/devices/ImageDownloader.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/BarItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/CollectionViewLayout.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "session/BasicModuleData.h"
#include "shell/base/ScreenClass.h"
#include "views/alerts/ButtonDescription.h"
#include "web/ShareHelper.h"

namespace quv {

using platform::ui::Color;
using platform::ui::Rect;
using platform::ui::View;

QUV_REGISTER_SCREEN(PhotoDetailViewController)

namespace {

constexpr const char* kInteractionsScreen = "CommentMyselfListViewController";
constexpr const char* kWeiboMissingText = "您还未绑定新浪微博,不妨到设置里设置下";

double pagerHeight() {
    // The 80 is the height of the tool bar. A frame height of 460 gives pages of 336;
    // PhotoDatailView::showImage subtracts the same amounts, so the two have to change together.
    return albumkit::applicationFrameHeight() - 44 - 80;
}

}  // namespace

PhotoDetailViewController::PhotoDetailViewController() : look_(AlbumLook::current()) {}

// ---- Values set by the opener ----

void PhotoDetailViewController::setCurrentPhotoIndex(int64_t index) {
    // Before the view is loaded only the number is kept, and viewWillAppear turns it into an
    // offset. Later the pager moves at once: with pages 340 wide, index 3 means offset 1020.
    currentPhotoIndex_ = index;
    if (!isViewLoaded() || !pager_) return;
    pager_->setContentOffset({static_cast<double>(index) * pageWidth(), 0});
    showPhotos();
}

void PhotoDetailViewController::updateCurrentAlbumData(const std::shared_ptr<PhotoListByDateModel>& day) {
    if (!day) return;
    // Set before the parameters are asked for below, because their first use copies pageCount as
    // the page size. The count may exceed the photos handed over; the list requests fetch the
    // rest.
    pageCount = day->count;
    photos_ = day->photos;
    requestPhotoListByDateParams()->dt = day->dt;
}

std::shared_ptr<PhotoListByDateParams> PhotoDetailViewController::requestPhotoListByDateParams() {
    // Class id and size are copied on the first call only, so both have to be set by then. Replies
    // and openers later change page and dt on this same object.
    if (!dayParams_) {
        dayParams_ = std::make_shared<PhotoListByDateParams>();
        dayParams_->classId = requestClassId;
        dayParams_->page = 1;
        dayParams_->size = pageCount;
    }
    return dayParams_;
}

std::shared_ptr<PhotoListByUserParams> PhotoDetailViewController::userParams() {
    // Built once like the day parameters, but without a page number: viewWillAppear sets it to 1
    // and each reply with photos raises it.
    if (!userParams_) {
        userParams_ = std::make_shared<PhotoListByUserParams>();
        userParams_->viewUserType = currUserType;
        userParams_->viewUserId = requestViewUserId;
        userParams_->size = kPersonPageSize;
        userParams_->classId = requestClassId;
    }
    return userParams_;
}

// ---- Views ----

std::shared_ptr<platform::ui::Label> PhotoDetailViewController::indexLabel() {
    if (!indexLabel_) {
        indexLabel_ = View::make<platform::ui::Label>(Rect{0, 0, 60, 20});
        indexLabel_->setBackgroundColor(Color::clear());
        indexLabel_->setFont(platform::ui::Font::boldSystem(14));
        indexLabel_->setTextColor(Color::white());
        indexLabel_->setTextAlignment(platform::ui::TextAlignment::Center);
    }
    return indexLabel_;
}

std::shared_ptr<platform::ui::Button> PhotoDetailViewController::rightCollectBtn() {
    if (!collectButton_) {
        collectButton_ = View::make<platform::ui::Button>(Rect{0, 0, 25, 25});
        collectButton_->setImage(albumkit::themePicture("collect"));
        collectButton_->addAction(platform::ui::TouchUpInside,
                                  [action = weakly(&PhotoDetailViewController::rightCollectButtonAction)](
                                      platform::ui::Control&) { action(); });
    }
    return collectButton_;
}

std::shared_ptr<BottomToolBarView> PhotoDetailViewController::bottomToolView() {
    // The bar is built on first use, so the detail and ownership updates can call this getter
    // without checking whether the view has loaded.
    if (!toolBar_) {
        toolBar_ = View::make<BottomToolBarView>(Rect{0, screenSize.height - 80, screenSize.width, 80});
        toolBar_->delegate = asDelegate<BottomToolBarViewDelegate>();
        toolBar_->shareButton->setHidden(look_.hidesShare);
    }
    return toolBar_;
}

void PhotoDetailViewController::viewDidLoad() {
    BaseLogicViewController::viewDidLoad();
    view()->setClipsToBounds(true);
    std::vector<std::shared_ptr<platform::ui::BarButtonItem>> items;
    if (QuvGlobal::sharedQuvGlobal()->isParent() && look_.collectsIntoGrowthTree) {
        items.push_back(platform::ui::BarButtonItem::withCustomView(rightCollectBtn()));
    }
    indexLabel()->setHidden(hidesIndexLabel);
    items.push_back(platform::ui::BarButtonItem::withCustomView(indexLabel()));
    navigationItem()->setRightBarButtonItems(items);
    stripShown_ = false;
    view()->addSubview(bottomToolView());
    navItemType(kBackItem, true, whileShown([this] {
                    // isEditing is set once a photo has been deleted. Going back then leads to the
                    // class album, which is refreshed on the way, instead of one screen back.
                    if (isEditing) {
                        popToClassAlbumDetailViewController();
                    } else {
                        popViewController();
                    }
                }));
}

// Also runs on return from the comment or edit screen. Modes 0 and 2 then rebuild their pages, and
// the offset set near the end brings back the photo that was current.
void PhotoDetailViewController::viewWillAppear(bool animated) {
    BaseLogicViewController::viewWillAppear(animated);
    switch (albumButtonType) {
        case 1:
            // Starts over at the first page, since earlier replies have moved the number on.
            userParams()->page = 1;
            // On first opening there are no photos yet, so the pager is built when the reply
            // arrives. Until then the calls after the switch find nothing to act on and return.
            loadStudentPhotoListByrelationId();
            break;
        case 2: {
            createScrollView();
            showPhotos();
            if (auto* nav = navigationController()) {
                const auto& stack = nav->viewControllers();
                // Finds the screen directly beneath this one for openedFromInteractions. It starts
                // at 1 because the bottom screen has nothing below it.
                for (size_t i = 1; i < stack.size(); ++i) {
                    if (stack[i].get() == this) below_ = stack[i - 1];
                }
            }
            // For five photos or fewer, the ones handed over by the opener are used as they are.
            if (pageCount > 5) loadMyPhotoListMoreData();
            break;
        }
        case 0:
            createScrollView();
            showPhotos();
            if (pageCount > 5) loadMorePhotoListByPage();
            break;
        default:
            break;
    }
    // A new pager starts at offset 0, so the stored index has to be applied again before
    // updateRightPageState reads the index back from the offset.
    if (pager_) pager_->setContentOffset({static_cast<double>(currentPhotoIndex_) * pageWidth(), 0});
    requestSelectedPhotoDetails(currentPhotoIndex_);
    updateRightPageState();
}

void PhotoDetailViewController::createScrollView() {
    // The former strip and pager are taken out first, so the method can run at each appearance
    // without stacking views.
    if (strip_) strip_->removeFromSuperview();
    if (pager_) pager_->removeFromSuperview();
    const auto screen = platform::ui::Screen::main().bounds;
    auto layout = std::make_shared<platform::ui::CollectionViewFlowLayout>();
    layout->scrollDirection = platform::ui::CollectionViewScrollDirection::Horizontal;
    layout->minimumInteritemSpacing = 0;
    layout->minimumLineSpacing = 0.5;
    layout->sectionInset = platform::ui::EdgeInsets{5, 0, 0, 0};
    strip_ = View::make<platform::ui::CollectionView>(Rect{0, 0, screen.width(), 60}, layout);
    strip_->setBackgroundColor(Color::white());
    strip_->registerCell(PhotoDetailControllerViewCell::kIdentifier, [] {
        return View::make<PhotoDetailControllerViewCell>(Rect{0, 0, 60, 65});
    });
    strip_->setDataSource(asDelegate<platform::ui::CollectionViewDataSource>());
    strip_->setDelegate(asDelegate<platform::ui::CollectionViewDelegate>());
    strip_->setHidden(true);
    stripShown_ = false;

    // The pager is 20 wider than the screen and starts 10 to its left. Since each page is inset by
    // 10 on both sides, photos are 20 apart while swiping and fill the screen's width at rest.
    pager_ =
        View::make<platform::ui::ScrollView>(Rect{screen.x() - 10, screen.y(), screen.width() + 20, pagerHeight()});
    pager_->pagingEnabled = true;
    pager_->setTag(kPagerTag);
    pager_->setBackgroundColor(Color::black());
    pager_->showsHorizontalScrollIndicator = false;
    pager_->showsVerticalScrollIndicator = false;
    pager_->setDelegate(asDelegate<platform::ui::ScrollViewDelegate>());
    // Sized by the announced count and not by the photos loaded so far, so the room to scroll is
    // there before the full list arrives.
    pager_->setContentSize({pager_->bounds().width() * static_cast<double>(pageCount), 0});
    // These pages belonged to the former pager; showPhotos fills the new one.
    shown_.clear();
    pool_.clear();
    view()->addSubview(pager_);
    view()->addSubview(strip_);
    // The bar was added in viewDidLoad, so the newly added pager and strip would otherwise lie
    // above it.
    view()->bringSubviewToFront(bottomToolView().get());
}

double PhotoDetailViewController::pageWidth() const {
    // Without a pager this gives the width one would have, the screen's plus 20.
    return pager_ ? pager_->bounds().width() : platform::ui::Screen::main().bounds.width() + 20;
}

std::vector<int64_t> PhotoDetailViewController::shownPositions() const {
    std::vector<int64_t> positions;
    for (const auto& page : shown_) positions.push_back(page->tag() - kPageTagBase);
    // The list is in the order the pages were shown, not in the order of position.
    std::sort(positions.begin(), positions.end());
    return positions;
}

// ---- Pages ----

void PhotoDetailViewController::showPhotos() {
    // Also protects clampIndex below, which would return -1 for an empty list.
    if (!pager_ || photos_.empty()) return;
    const int64_t count = static_cast<int64_t>(photos_.size());
    // A single photo is placed directly, whatever the offset.
    if (count == 1) {
        if (!isShowingPhotoViewAtIndex(0)) showPhotoViewAtIndex(0);
        return;
    }
    // The origin of a scroll view's bounds is its content offset, so this rectangle is the part of
    // the content now in view.
    const Rect visible = pager_->bounds();
    const float width = static_cast<float>(visible.width());
    // Pulling past either end gives positions such as -1 or count; both are brought back to a
    // valid index.
    auto clampIndex = [count](float value) {
        auto index = static_cast<int64_t>(std::floor(value));
        if (index < 0) index = 0;
        if (index >= count) index = count - 1;
        return index;
    };
    // At rest on offset 340 with pages 340 wide, (340 + 20) / 340 and (680 - 21) / 340 both round
    // down to 1, so only page 1 is needed. At offset 400 the results are 1 and 2. Without the
    // margins, the gap alone would bring in a neighbour.
    const int64_t first = clampIndex((static_cast<float>(visible.minX()) + 20) / width);
    const int64_t last = clampIndex((static_cast<float>(visible.maxX()) - 20 - 1) / width);
    std::vector<std::shared_ptr<PhotoDatailView>> keep;
    for (const auto& page : shown_) {
        const int64_t position = page->tag() - kPageTagBase;
        if (position < first || position > last) {
            // The pool takes its reference before the page leaves its superview. Pages still in
            // range are left untouched and so keep their zoom.
            pool_.push_back(page);
            page->removeFromSuperview();
        } else {
            keep.push_back(page);
        }
    }
    // Has to be in place before the loop below, since isShowingPhotoViewAtIndex searches this
    // list.
    shown_ = std::move(keep);
    while (pool_.size() > kPoolSize) pool_.pop_back();
    for (int64_t i = first; i <= last; ++i) {
        if (!isShowingPhotoViewAtIndex(i)) showPhotoViewAtIndex(i);
    }
}

bool PhotoDetailViewController::isShowingPhotoViewAtIndex(int64_t index) const {
    return std::any_of(shown_.begin(), shown_.end(),
                       [index](const auto& page) { return page->tag() - kPageTagBase == index; });
}

std::shared_ptr<PhotoDatailView> PhotoDetailViewController::dequeueReusablePhotoView() {
    // Null tells showPhotoViewAtIndex to build a new page.
    if (pool_.empty()) return nullptr;
    auto page = pool_.back();
    pool_.pop_back();
    return page;
}

// Expects an index within the photo list; showPhotos clamps it. The page comes from the pool if
// possible and is wired only when new, as a pooled one still has its gestures and delegate.
void PhotoDetailViewController::showPhotoViewAtIndex(int64_t index) {
    auto page = dequeueReusablePhotoView();
    if (!page) {
        page = View::make<PhotoDatailView>();
        page->setUp();
        page->photoViewDelegate = asDelegate<PhotoDatailViewDelegate>();
    }
    const double width = pager_->bounds().width();
    // The tag is what ties a page to its position; showPhotos, shownPositions and deletion all
    // work the position out from it.
    page->setTag(kPageTagBase + index);
    // On a screen 320 wide, page 1 starts at 350 and is 320 wide; at offset 340, with the pager at
    // -10, it lies exactly over the screen.
    page->setFrame(Rect{static_cast<double>(index) * width + 10, pager_->bounds().y(), width - 20, pagerHeight()});
    page->setAlbumPhoto(photos_[static_cast<size_t>(index)]);
    shown_.push_back(page);
    pager_->addSubview(page);
    loadImageNearIndex(index);
}

// Fetches the pictures on both sides ahead of a swipe. The callbacks are empty because nothing
// here waits for the result. Index 0 has only its right neighbour, and photos without an address
// are skipped.
void PhotoDetailViewController::loadImageNearIndex(int64_t index) {
    const int64_t count = static_cast<int64_t>(photos_.size());
    auto downloader = platform::ImageDownloader::sharedDownloader();
    for (int64_t near : {index - 1, index + 1}) {
        if (near < 0 || near >= count) continue;
        const auto& photo = photos_[static_cast<size_t>(near)];
        if (photo && photo->original && !photo->original->empty()) {
            downloader->downloadImage(*photo->original, platform::ImageRetryFailed, {}, {});
        }
    }
}

void PhotoDetailViewController::updateContentSize(int64_t count) {
    if (pager_) pager_->setContentSize({pageWidth() * static_cast<double>(count), 0});
    // Updated together with the width, because the index label prints this number as its total.
    pageCount = count;
}

void PhotoDetailViewController::updateRightPageState() {
    if (!pager_) return;
    // The cast cuts off the fraction: with pages 340 wide, offset 670 is still index 1 and 680
    // becomes 2. A short pull past the left edge, such as -100, stays at 0.
    currentPhotoIndex_ = static_cast<int64_t>(pager_->contentOffset().x / pageWidth());
    if (currentPhotoIndex_ < 0) return;
    // Index 2 of 9 reads "3/9". Just after the last of four photos is deleted, index 3 lies past
    // the list and is printed as it is, giving "3/3".
    const bool within = currentPhotoIndex_ < static_cast<int64_t>(photos_.size());
    indexLabel()->setText(std::to_string(within ? currentPhotoIndex_ + 1 : currentPhotoIndex_) + "/" +
                          std::to_string(pageCount));
    indexLabel()->sizeToFit();
}

void PhotoDetailViewController::scrollViewDidScroll(platform::ui::ScrollView& scrollView) {
    // The strip has this controller as its delegate too, so its scrolling can arrive here; the tag
    // picks out the pager.
    if (scrollView.tag() != kPagerTag) return;
    // The save menu is placed over its page and would stay behind when the page moves.
    for (const auto& page : shown_) page->hiddenMenu();
    if (currentPhotoIndex_ >= 0 && currentPhotoIndex_ < static_cast<int64_t>(photos_.size())) {
        // Pages are placed from the offset first, then the index follows. Swiping also closes the
        // thumbnail strip, and flag and view have to change together.
        showPhotos();
        updateRightPageState();
        if (strip_) strip_->setHidden(true);
        stripShown_ = false;
    }
}

void PhotoDetailViewController::scrollViewDidEndDecelerating(platform::ui::ScrollView& scrollView) {
    if (scrollView.tag() != kPagerTag) return;
    updateRightPageState();
    // Details are asked for when the pager comes to rest and not on each scroll step, so photos
    // merely swiped past cause no request.
    requestSelectedPhotoDetails(currentPhotoIndex_);
    const int64_t count = static_cast<int64_t>(photos_.size());
    // Holds only while exactly one full page of a person's photos is loaded, and only on stopping
    // at the index 30 below the count. The next page is then requested before the end is reached.
    if (albumButtonType == 1 && count == kPersonPageSize && currentPhotoIndex_ == count - 30) {
        loadStudentPhotoListByrelationId();
    }
}

void PhotoDetailViewController::moveScrolViewWithIndex(int64_t index) {
    // Takes the index passed in, since currentPhotoIndex_ follows only after the offset has been
    // set.
    requestSelectedPhotoDetails(index);
    if (pager_) pager_->setContentOffset({static_cast<double>(index) * pageWidth(), 0});
    updateRightPageState();
}

// ---- Strip ----

bool PhotoDetailViewController::openedFromInteractions() const {
    // The screen beneath is recorded in mode 2 only and held weakly, so the answer is false in
    // other modes or once that screen is gone.
    auto below = below_.lock();
    return below && isScreenOfKind(*below, kInteractionsScreen);
}

void PhotoDetailViewController::photoViewShowSimImage() {
    // From the interactions list only one photo was handed over, so a tap opens no strip. In mode
    // 1 the strip does not exist before the first reply.
    if (openedFromInteractions() || !strip_) return;
    if (stripShown_) {
        strip_->setHidden(true);
        stripShown_ = false;
    } else {
        strip_->setHidden(false);
        stripShown_ = true;
        view()->bringSubviewToFront(strip_.get());
    }
}

long PhotoDetailViewController::numberOfItemsInSection(platform::ui::CollectionView&, long) {
    return static_cast<long>(photos_.size());
}

std::shared_ptr<platform::ui::CollectionViewCell> PhotoDetailViewController::cellForItemAtIndexPath(
    platform::ui::CollectionView& view, const platform::ui::IndexPath& ip) {
    auto cell = std::dynamic_pointer_cast<PhotoDetailControllerViewCell>(
        view.dequeueReusableCellWithReuseIdentifier(PhotoDetailControllerViewCell::kIdentifier, ip));
    // An index past the list leaves the cell as dequeued; a null photo loads the cell without an
    // address.
    if (cell && ip.item() < static_cast<long>(photos_.size())) {
        const auto& photo = photos_[static_cast<size_t>(ip.item())];
        cell->loadImageViewUrlString(photo ? photo->thumb : std::nullopt);
    }
    return cell;
}

std::optional<platform::ui::Size> PhotoDetailViewController::sizeForItemAtIndexPath(platform::ui::CollectionView&,
                                                                                    const platform::ui::IndexPath&) {
    return platform::ui::Size{60, 65};
}

void PhotoDetailViewController::didSelectItemAtIndexPath(platform::ui::CollectionView&,
                                                         const platform::ui::IndexPath& ip) {
    moveScrolViewWithIndex(ip.item());
}

// ---- Details ----

void PhotoDetailViewController::requestSelectedPhotoDetails(int64_t index) {
    if (index < 0 || index >= static_cast<int64_t>(photos_.size()) || !photos_[static_cast<size_t>(index)]) return;
    // The running request stops; a stored row still being read for it finds itself stale.
    if (detailsRequest_) detailsRequest_->cancel();
    detailsRequest_.reset();
    // Each request gets its own number. If request 8 is for one photo and a swipe starts request
    // 9, an answer carrying 8 no longer matches and is dropped.
    const uint64_t mine = ++detailsGeneration_;
    const int64_t photoId = photos_[static_cast<size_t>(index)]->photoId;
    auto apply = whileShown([this, index, mine](const std::shared_ptr<AlbumPhotoModel>& photo) {
        if (mine == detailsGeneration_) applyDetails(index, photo);
    });
    // The stored row is turned into the same model as the reply, so both go through one check. A
    // missing row becomes null, which applyDetails ignores.
    auto local = [apply](const std::shared_ptr<AlbumPhotoRow>& row) {
        apply(row ? modelFromDictionary<AlbumPhotoModel>(row->toDictionary()) : nullptr);
    };
    // The data answers on the main queue, the stored row read off it.
    detailsRequest_ = AlbumModuleData::requestPhotoDetails(photoId, nullptr, local, apply, nullptr);
    // Ownership is known from the list entry, so the bar need not wait for the details.
    updateBottomBarEditable(index);
}

void PhotoDetailViewController::applyDetails(int64_t index, const std::shared_ptr<AlbumPhotoModel>& photo) {
    if (!photo) return;
    // The list may have become shorter or been replaced since the request, so the index is tested
    // again.
    if (index < static_cast<int64_t>(photos_.size()) && photos_[static_cast<size_t>(index)]) {
        // Sharing and the edit screen read the description from the list entry, so it is copied
        // there.
        photos_[static_cast<size_t>(index)]->desc = photo->desc;
    }
    bottomToolView()->updateToolBarStatus(photo);
}

void PhotoDetailViewController::updateBottomBarEditable(int64_t index) {
    if (index < 0 || index >= static_cast<int64_t>(photos_.size())) return;
    const auto& photo = photos_[static_cast<size_t>(index)];
    auto role = QuvGlobal::sharedQuvGlobal()->currentRole();
    // Role id and role type both have to match. Without a role or a photo the bar is not editable.
    const bool own = photo && role && role->roleId == photo->userId && role->roleType == photo->userType;
    bottomToolView()->setEditable(own);
}

// ---- Tool bar ----

void PhotoDetailViewController::didTouchButtonWithIndex(int64_t index) {
    const bool valid = currentPhotoIndex_ >= 0 && currentPhotoIndex_ < static_cast<int64_t>(photos_.size());
    // Null when the index is outside the list; the comment, share and edit branches each test for
    // it.
    auto current = valid ? photos_[static_cast<size_t>(currentPhotoIndex_)] : nullptr;
    // Has to stand before the level check, as this look lets sharing skip it.
    if (look_.shareWithoutLevelCheck && index == BottomToolBarView::kShare) {
        share(current);
        return;
    }
    // When the level does not allow the action, the callback raises the alert and nothing below
    // runs.
    const bool allowed = UserLevelHelper::haveLevelToDoWithFunctionName(
        kLevelFunction, whileShown([this](int64_t level) { alertOpenBusinessWithLevel(level); }));
    if (!allowed) return;
    switch (index) {
        case BottomToolBarView::kLike:
            sendLikePhotoRequest(true);
            break;
        case BottomToolBarView::kUnlike:
            sendLikePhotoRequest(false);
            break;
        case BottomToolBarView::kComment: {
            if (!current || !navigationController()) break;
            auto comments = std::make_shared<AlbumCommentViewController>(3);
            comments->requestPhotoId = current->photoId;
            comments->albumCommentTitleString = "评论";
            navigationController()->pushViewController(comments, true);
            break;
        }
        case BottomToolBarView::kShare:
            share(current);
            break;
        case BottomToolBarView::kEdit: {
            if (!current || !navigationController()) break;
            auto editor = std::make_shared<EditPhotoViewController>();
            // The editor gets the same object as the list holds, so a saved description shows up
            // here without a reload.
            editor->photo = current;
            navigationController()->pushViewController(editor, true);
            break;
        }
        case BottomToolBarView::kDelete: {
            // Nothing is deleted yet: the answer arrives in alertView. The confirming button comes
            // first and so has index 0, which that method relies on.
            auto alert =
                View::make<TzAlertView>(std::string(), std::string(kDeleteQuestion), asDelegate<TzAlertViewDelegate>(),
                                        std::vector<ButtonDescription>{{"确定", Color::withRGBA(0.088, 0.678, 0.443)},
                                                                       {"取消", Color::withRGBA(0.622, 0.702, 0.263)}});
            alert->setTag(kDeleteAlertTag);
            alert->show();
            break;
        }
        default:
            break;
    }
}

void PhotoDetailViewController::sendLikePhotoRequest(bool like) {
    if (currentPhotoIndex_ < 0 || currentPhotoIndex_ >= static_cast<int64_t>(photos_.size())) return;
    const auto& photo = photos_[static_cast<size_t>(currentPhotoIndex_)];
    if (!photo) return;
    AlbumModuleData::requestPhotoFavour(photo->photoId, like, nullptr,
                                        whileShown([this](const std::shared_ptr<RootModel>& envelope) {
                                            // Only state 1 counts as done. The details are then
                                            // requested again, so the bar shows what the reply
                                            // says and not a count worked out here.
                                            if (envelope && envelope->state == 1) {
                                                requestSelectedPhotoDetails(currentPhotoIndex_);
                                            }
                                        }),
                                        nullptr);
}

void PhotoDetailViewController::alertView(TzAlertView& alert, int64_t index) {
    // The tag singles out the delete question, and 0 is its confirming button.
    if (alert.tag() != kDeleteAlertTag || index != 0) return;
    if (currentPhotoIndex_ < 0 || currentPhotoIndex_ >= static_cast<int64_t>(photos_.size())) return;
    const auto& photo = photos_[static_cast<size_t>(currentPhotoIndex_)];
    if (!photo) return;
    AlbumModuleData::requestDeleteSinglePhoto(
        photo->photoId, whileShown([this] { BaseHelperPrompts::showProgressLoadingInView(*view()); }),
        whileShown([this](const std::shared_ptr<RootModel>&) {
            BaseHelperPrompts::hideProgressHudInView(*view());
            // The photo leaves the list only after the request has succeeded, so a failure changes
            // nothing on screen.
            deleteSelectedAlbum();
        }),
        whileShown([this](const std::string&, int64_t) {
            BaseHelperPrompts::showProgressHudInView(*view(), std::nullopt, std::nullopt, false, true);
        }));
}

// With A, B, C, D and index 2, C goes, D moves up to position 2, and the viewer then steps back to
// B at index 1. At index 0 there is no step back: B takes A's place and its details are requested.
void PhotoDetailViewController::deleteSelectedAlbum() {
    if (currentPhotoIndex_ < 0 || currentPhotoIndex_ >= static_cast<int64_t>(photos_.size())) return;
    isEditing = true;
    const int64_t tag = kPageTagBase + currentPhotoIndex_;
    auto isDeleted = [tag](const std::shared_ptr<PhotoDatailView>& page) { return page->tag() == tag; };
    for (const auto& page : shown_) {
        if (isDeleted(page)) page->removeFromSuperview();
    }
    // The page is dropped and not pooled, so no page claims this position any more and showPhotos
    // fills it with the photo that moved up.
    std::erase_if(shown_, isDeleted);
    std::erase_if(pool_, isDeleted);
    photos_.erase(photos_.begin() + currentPhotoIndex_);
    if (pager_) {
        // The width shrinks before the offset is set, so the pager is already at its new length
        // when it is positioned.
        pager_->setContentSize({pageWidth() * static_cast<double>(photos_.size()), 0});
        pager_->setContentOffset({static_cast<double>(currentPhotoIndex_) * pageWidth(), 0});
    }
    showPhotos();
    // Lowered before updateRightPageState, which prints it as the label's total.
    pageCount -= 1;
    updateRightPageState();
    if (currentPhotoIndex_ == 0) {
        // With the last photo gone there is nothing left to show, so the viewer closes to the
        // class album.
        if (photos_.empty()) {
            popToClassAlbumDetailViewController();
        } else {
            requestSelectedPhotoDetails(0);
        }
    } else {
        moveScrolViewWithIndex(currentPhotoIndex_ - 1);
    }
    // The strip takes its item count from the same list, so it has to be reloaded after the
    // removal.
    if (strip_) strip_->reloadData();
}

void PhotoDetailViewController::popToClassAlbumDetailViewController() {
    popToViewControllerName(ClassAlbumDetailViewController::kClassName, [](platform::ui::ViewController& found) {
        // Photos may have been deleted here, so the album found in the stack fetches its count and
        // list anew.
        if (auto* album = dynamic_cast<ClassAlbumDetailViewController*>(&found)) {
            album->requestTopCount();
            album->requestUpdateAlbumList();
        }
    });
}

// ---- Sharing and the growth tree ----

void PhotoDetailViewController::share(const std::shared_ptr<AlbumPhotoModel>& photo) {
    // Without a photo, or when the helper reports that WeChat sharing is not possible, the tap has
    // no effect.
    if (!photo || !ShareHelper::canBeShareWX()) return;
    ShareHelperModel model;
    model.content = photo->desc.value_or("");
    if (photo->original && !photo->original->empty()) {
        // Looks in the downloader's disk cache under the downloader's own key, so sharing starts
        // no download.
        model.image = platform::ImageDownloader::sharedDownloader()->imageCache().imageFromDiskCacheForKey(
            platform::ImageDownloader::cacheKeyForURL(*photo->original));
    }
    ShareHelper::sharedShareHelper()->shareMode(model, true, {NbWechat, NbWechatTimeline}, sharedController(),
                                                whileShown([this] { showProgressHudWithText(kSharedText); }),
                                                [](int) {});
}

void PhotoDetailViewController::didSelectedButtonWithIndex(int64_t index) {
    if (index != 5) return;
    if (currentPhotoIndex_ < 0 || currentPhotoIndex_ >= static_cast<int64_t>(photos_.size())) return;
    const auto& photo = photos_[static_cast<size_t>(currentPhotoIndex_)];
    if (photo) shareServiceTypeSinaWeibo(photo->desc.value_or(""), photo->original.value_or(""));
}

void PhotoDetailViewController::shareServiceTypeSinaWeibo(const std::string&, const std::string&) {
    // No system Weibo account exists on this device.
    platform::ui::AlertView::show(std::nullopt, std::string(kWeiboMissingText), std::string("确定"), {}, nullptr);
}

void PhotoDetailViewController::rightCollectButtonAction() {
    const bool allowed = UserLevelHelper::haveLevelToDoWithFunctionName(
        kLevelFunction, whileShown([this](int64_t level) { alertOpenBusinessWithLevel(level); }));
    if (!allowed) return;
    // The chosen entry comes back through favoriteGrowingTreeMutipleBoxData, which does the
    // sending.
    auto chooser = View::make<FavoriteGrowingTreeView>(Rect{30, 104, screenSize.width - 60, 230},
                                                       asDelegate<FavoriteGrowingTreeViewDelegate>());
    chooser->show();
}

void PhotoDetailViewController::favoriteGrowingTreeMutipleBoxData(int64_t tagId) {
    // The chooser answers later, so the index is checked anew against the list as it is then.
    if (currentPhotoIndex_ < 0 || currentPhotoIndex_ >= static_cast<int64_t>(photos_.size())) return;
    const auto& photo = photos_[static_cast<size_t>(currentPhotoIndex_)];
    if (!photo) return;
    BaseHelperPrompts::showProgressLoadingInView(*view());
    auto params = std::make_shared<ShareToGrowTreeParams>();
    params->infoId = std::to_string(photo->photoId);
    params->infoType = 4;
    params->tagId = tagId;
    BasicModuleData::sharedBasicModuleData()->requestShareToGrowTree(
        params, nullptr, whileShown([this](const std::string&) {
            BaseHelperPrompts::hideProgressHudInView(*view());
            showProgressHudWithText(kCollectedText);
        }),
        whileShown([this](const std::string& text, int64_t code) {
            BaseHelperPrompts::hideProgressHudInView(*view());
            showProgressHudWithFailText(text, code);
        }));
}

// ---- Lists ----

void PhotoDetailViewController::loadMorePhotoListByPage() {
    BaseHelperPrompts::showProgressLoadingInView(*view());
    AlbumModuleData::requestMorePhotoListByDate(
        requestPhotoListByDateParams(), nullptr,
        whileShown([this](const std::vector<std::shared_ptr<AlbumPhotoModel>>& photos) {
            if (!photos.empty()) {
                // The reply is the list from its beginning, so it replaces the photos from the
                // opener and is not appended to them.
                photos_.clear();
                if (strip_) strip_->reloadData();
                photos_ = photos;
                const int64_t count = static_cast<int64_t>(photos.size());
                if (count >= 6 && pager_) {
                    showPhotos();
                    pager_->setContentOffset(pager_->contentOffset());
                }
                // The day may announce more photos than the reply holds: with 12 announced and 10
                // received, the pager shrinks to 10 pages and the label's total follows. This
                // comes before the move below, which prints that total.
                if (pageCount > count) updateContentSize(count);
                // The list now holds new objects, so the details of the current photo are
                // requested again.
                moveScrolViewWithIndex(currentPhotoIndex_);
                updateRightPageState();
                requestPhotoListByDateParams()->page = 0;
                if (strip_) strip_->reloadData();
            }
            BaseHelperPrompts::hideProgressHudInView(*view());
        }),
        whileShown([this](const std::string&, int64_t) {
            // Blank photos take the place of those that could not be loaded, so that later
            // positions have an entry to page to. With pageCount 9, i runs from 4 to 8 and adds
            // five.
            for (int64_t i = 4; i < pageCount; ++i) photos_.push_back(std::make_shared<AlbumPhotoModel>());
            BaseHelperPrompts::hideProgressHudInView(*view());
        }));
}

void PhotoDetailViewController::loadMyPhotoListMoreData() {
    AlbumModuleData::requestMoreMyPhotoListByDate(
        requestPhotoListByDateParams(), whileShown([this] { BaseHelperPrompts::showProgressLoadingInView(*view()); }),
        whileShown([this](const std::vector<std::shared_ptr<AlbumPhotoModel>>& photos) {
            if (!photos.empty()) {
                // Only the list is replaced. The total and the pager's width stay as the day
                // announced them.
                photos_ = photos;
                if (photos.size() > 5 && pager_) pager_->setContentOffset(pager_->contentOffset());
                // Adds just the pages missing at the current offset; one already shown keeps its
                // picture.
                showPhotos();
                updateRightPageState();
                if (strip_) strip_->reloadData();
            }
            BaseHelperPrompts::hideProgressHudInView(*view());
        }),
        whileShown([this](const std::string&, int64_t) {
            for (int64_t i = 5; i < pageCount; ++i) photos_.push_back(std::make_shared<AlbumPhotoModel>());
            BaseHelperPrompts::hideProgressHudInView(*view());
        }));
}

void PhotoDetailViewController::loadStudentPhotoListByrelationId() {
    BaseHelperPrompts::showProgressLoadingInView(*view());
    AlbumModuleData::requestMorePhotoListByUser(
        userParams(), nullptr, whileShown([this](const std::vector<std::shared_ptr<AlbumPhotoModel>>& photos) {
            if (!photos.empty()) {
                const size_t before = photos_.size();
                photos_ = photos;
                const int64_t count = static_cast<int64_t>(photos.size());
                // An empty list before the reply means the first page, so the views are built now.
                // pageCount has to be set before createScrollView, which sizes the pager from it.
                if (before == 0) {
                    pageCount = count;
                    createScrollView();
                    showPhotos();
                    updateRightPageState();
                    requestSelectedPhotoDetails(0);
                } else if (pager_) {
                    const auto size = pager_->contentSize();
                    // The reply is taken as the whole list so far, so the pager grows by the
                    // difference: going from 50 to 80 photos adds 30 page widths. The offset
                    // stays, and with it the photo in view.
                    pager_->setContentSize({size.width + static_cast<double>(count - pageCount) * pageWidth(), 0});
                    pager_->setContentOffset(pager_->contentOffset());
                }
                // Moves on only after a reply with photos, so an empty or failed request leaves
                // the same page to be asked for again.
                userParams()->page += 1;
            }
            // Has to come after the widening above, which still needs the former total.
            pageCount = static_cast<int64_t>(photos_.size());
            if (strip_) strip_->reloadData();
            BaseHelperPrompts::hideProgressHudInView(*view());
        }),
        whileShown([this](const std::string&, int64_t) { BaseHelperPrompts::hideProgressHudInView(*view()); }));
}

}  // namespace quv
