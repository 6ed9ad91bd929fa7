/*
 * Runs the class album screen: a bar of categories over three lists that share one place, of which
 * one is shown at a time. A tap on the bar reaches showList through the delegate call, which swaps
 * the visible list and loads it if it is still empty. The counts come by a separate request and
 * change only the bar. loadData has to run before the bar is first asked for, and createFields
 * before createViews, since each uses what the former made. Opened photos go to the photo viewer,
 * and taken or picked ones to the upload screen.
 */
#include "albums/ClassAlbumDetailViewController.h"

#include "albums/AlbumModels.h"
#include "albums/AlbumModuleData.h"
#include "albums/AlbumViewKit.h"
#include "albums/PhotoDetailViewController.h"
#include "albums/RightSideMoreTableViewController.h"
#include "albums/UploadPhotosViewController.h"
#include "core-session/QuvGlobal.h"
#include "helpers/BaseHelperImages.h"
#include "helpers/BaseHelperPrompts.h"
#include "helpers/BaseHelperTheme.h"
#include "helpers/UserLevelHelper.h"
#include "images/PictureSource.h"
#include "platform/devices/PhotoLibrary.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Application.h"
#include "platform/ui/BarItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"
#include "shell/RouteHelper.h"
#include "shell/base/ScreenClass.h"

namespace quv {

using platform::ui::Color;
using platform::ui::Rect;
using platform::ui::View;

QUV_REGISTER_SCREEN(ClassAlbumDetailViewController)

namespace {

constexpr const char* kDeletePhotoNotification = AlbumModuleData::kDeletePhotoNotification;
constexpr double kBarHeight = 44;
constexpr platform::Duration kSwitch{200};

// Grey stands in for a type to which the theme gives no colour.
Color categoryColor(int64_t type) {
    return BaseHelperTheme::slideButtonBackgroupColor(type).value_or(Color::gray());
}

std::string buttonTitle(const AlbumCountInfo& info) {
    return info.title + "\n" + std::to_string(info.count);
}

// The categories of the bar for a count model in the running edition.
std::vector<AlbumCountInfo> categoriesFor(const AlbumLook& look, int64_t all, int64_t persons, int64_t mine) {
    // The type belongs to the category, not to its place in the bar. Without the persons' category
    // the list holds types 0 and 2, so "我的" sits at index 1 but still has type 2. Code that
    // handles a tap or a count must therefore go by type.
    std::vector<AlbumCountInfo> list{{.title = "全部", .count = all, .type = 0}};
    if (look.personsCategory) {
        list.push_back(
            {.title = QuvGlobal::sharedQuvGlobal()->isTeacher() ? "学生" : "老师同学", .count = persons, .type = 1});
    }
    list.push_back({.title = "我的", .count = mine, .type = 2});
    return list;
}

}  // namespace

// ---- The route ----

// Opened by name with its values: "title", "pusMarkViewControllerType" and
// "requestClassId" are set on the album before it is shown.
class RouterForClassAlbumDetailViewController : public BaseRoute {
public:
    // The class id is set before the screen is shown because createViews copies it into the lists;
    // a change made afterwards wouldn't reach them. An empty title leaves the screen's own title
    // alone.
    void navigationToViewControllerAction() override {
        auto album = std::make_shared<ClassAlbumDetailViewController>();
        const std::string title = route::text(parameters, "title");
        if (!title.empty()) album->setTitle(title);
        album->pusMarkViewControllerType = route::number(parameters, "pusMarkViewControllerType");
        album->requestClassId = route::number(parameters, "requestClassId");
        navigate(album);
        album->requestTopCount();
    }
};

QUV_REGISTER_ROUTE(RouterForClassAlbumDetailViewController)

// ---- The bar ----

ColourfulButtonView::ColourfulButtonView(const Rect& frame, std::vector<AlbumCountInfo> list)
    : View(frame), dataList_(std::move(list)) {
    setBackgroundColor(Color::white());
}

// Makes the buttons once: a second call returns at once, and so does an empty list, which would
// otherwise be a division by zero. The width is shared equally, so a bar 320 wide gives 160 to
// each of two categories and about 106.7 to each of three.
void ColourfulButtonView::build() {
    if (!buttons_.empty() || dataList_.empty()) return;
    const double width = frame().width() / static_cast<double>(dataList_.size());
    for (size_t i = 0; i < dataList_.size(); ++i) {
        const AlbumCountInfo& info = dataList_[i];
        auto button = View::make<platform::ui::Button>(Rect{width * static_cast<double>(i), 0, width, 44});
        // The tag carries the category's type: tapped subtracts kTagBase to get it back, and
        // updateColorfulButtonType adds it to find the button.
        button->setTag(kTagBase + info.type);
        button->setTitle(buttonTitle(info));
        button->titleLabel()->setNumberOfLines(2);
        button->titleLabel()->setTextAlignment(platform::ui::TextAlignment::Center);
        button->titleLabel()->setLineBreakMode(platform::ui::LineBreakMode::WordWrap);
        button->titleLabel()->setFont(platform::ui::Font::system(14));
        button->setTitleColor(categoryColor(info.type), platform::ui::StateNormal);
        button->setTitleColor(Color::white(), platform::ui::StateSelected);
        button->setTitleColor(Color::white(), platform::ui::StateHighlighted);
        button->setBackgroundImage(BaseHelperImages::createImageWithColor(Color::white(), false),
                                   platform::ui::StateNormal);
        auto coloured = BaseHelperImages::createImageWithColor(categoryColor(info.type), false);
        button->setBackgroundImage(coloured, platform::ui::StateSelected);
        button->setBackgroundImage(coloured, platform::ui::StateHighlighted);
        button->addAction(platform::ui::TouchUpInside, whileShown([this, i](platform::ui::Control&) { tapped(i); }));
        addSubview(button);
        buttons_.push_back(button);
        if (i > 0) {
            auto separator = View::make<View>(Rect{width * static_cast<double>(i), 4, 0.5, 32});
            separator->setBackgroundColor(Color::withWhite(0.815));
            addSubview(separator);
        }
    }
}

// Selects a button without telling the delegate, so it doesn't start a load. It needs build() to
// have run: until then there are no buttons and each index is out of range.
void ColourfulButtonView::setupDefaultButtonAtIndex(int64_t index) {
    if (index < 0 || index >= static_cast<int64_t>(buttons_.size())) return;
    currentIndex_ = index;
    dimAllButtonsExcept(static_cast<size_t>(index));
}

void ColourfulButtonView::dimAllButtonsExcept(size_t index) {
    for (size_t i = 0; i < buttons_.size(); ++i) {
        buttons_[i]->setSelected(i == index);
        // Highlighted and selected look the same here, so a highlight left on another button would
        // make two categories seem chosen.
        buttons_[i]->setHighlighted(false);
    }
}

void ColourfulButtonView::tapped(size_t index) {
    currentIndex_ = static_cast<int64_t>(index);
    dimAllButtonsExcept(index);
    if (auto target = delegate.lock()) target->didSelectButtonWithType(buttons_[index]->tag() - kTagBase);
}

// Changes a count by type. A type that the running edition doesn't show matches no entry, and the
// call then does nothing; createViews relies on this when it goes through types 0, 1 and 2 without
// asking which exist.
void ColourfulButtonView::updateColorfulButtonType(int64_t type, int64_t count) {
    auto button = std::dynamic_pointer_cast<platform::ui::Button>(viewWithTag(kTagBase + type));
    for (auto& info : dataList_) {
        if (info.type != type || !button) continue;
        info.count = count;
        button->setTitle(buttonTitle(info));
        return;
    }
}

// ---- The screen ----

ClassAlbumDetailViewController::ClassAlbumDetailViewController() : look_(AlbumLook::current()) {}

// The bar is made on first use and takes its own copy of topButtonList_. Later changes to that
// list don't show by themselves; they have to go through updateColorfulButtonType. build() comes
// before the default selection, which needs the buttons.
std::shared_ptr<ColourfulButtonView> ClassAlbumDetailViewController::topButtonView() {
    if (!topButtonView_) {
        topButtonView_ =
            View::make<ColourfulButtonView>(Rect{0, 0, albumkit::screenSize().width, kBarHeight}, topButtonList_);
        topButtonView_->build();
        topButtonView_->setupDefaultButtonAtIndex(0);
        topButtonView_->delegate = asDelegate<ColorfulButtonDelegate>();
    }
    return topButtonView_;
}

std::shared_ptr<platform::ui::Button> ClassAlbumDetailViewController::cameraButton() {
    if (!cameraButton_) {
        cameraButton_ = View::make<platform::ui::Button>(Rect{0, 0, 25, 25});
        auto picture = albumkit::themePicture("right_canera");
        cameraButton_->setImage(picture, platform::ui::StateNormal);
        cameraButton_->setImage(picture, platform::ui::StateHighlighted);
    }
    return cameraButton_;
}

std::shared_ptr<platform::ui::Button> ClassAlbumDetailViewController::rightMenuBtn() {
    if (!rightMenuBtn_) {
        rightMenuBtn_ = View::make<platform::ui::Button>(Rect{0, 0, 25, 25});
        auto picture = albumkit::themePicture("right_menu");
        rightMenuBtn_->setImage(picture, platform::ui::StateNormal);
        rightMenuBtn_->setImage(picture, platform::ui::StateHighlighted);
    }
    return rightMenuBtn_;
}

// One menu is made and kept for the life of the screen, with the class id it had at first use.
std::shared_ptr<RightSideMoreTableViewController> ClassAlbumDetailViewController::rightSideMoreController() {
    if (!sideMenu_) {
        sideMenu_ = std::make_shared<RightSideMoreTableViewController>();
        sideMenu_->requestClassId = requestClassId;
        sideMenu_->delegate = asDelegate<SideViewControllerDelegate>();
    }
    return sideMenu_;
}

void ClassAlbumDetailViewController::loadData() {
    photoImages_.clear();
    // Zero counts let the bar show its categories before the reply with the real numbers is there.
    topButtonList_ = categoriesFor(look_, 0, 0, 0);
}

void ClassAlbumDetailViewController::createFields() {
    const double width = albumkit::screenSize().width;
    // With a 480-point screen this is 480 - 20 - 88 = 372, so the lists reach from 44, just under
    // the bar, to 416. createViews repeats the sum for the grid; change both together.
    const double height = albumkit::applicationFrameHeight() - 88;
    classTableView_ = BaseView::create<AllClassPhotoTableView>(Rect{0, kBarHeight, width, height});
    myselfAlbumTableView_ = BaseView::create<MyselfAlbumTableView>(Rect{0, kBarHeight, width, height});
    studentGrid_ = std::make_shared<StudentPhotoCollectionViewController>();
}

void ClassAlbumDetailViewController::createViews() {
    navigationItem()->setRightBarButtonItems({platform::ui::BarButtonItem::withCustomView(rightMenuBtn()),
                                              platform::ui::BarButtonItem::withCustomView(cameraButton())});
    view()->addSubview(topButtonView());
    for (int64_t type : {0, 1, 2}) topButtonView()->updateColorfulButtonType(type, 0);
    const double width = albumkit::screenSize().width;
    const double height = albumkit::applicationFrameHeight() - 88;
    for (auto list :
         std::initializer_list<std::shared_ptr<AlbumPhotoTableView>>{classTableView_, myselfAlbumTableView_}) {
        list->requestClassId = requestClassId;
        list->delegate = asDelegate<AlbumPhotoListDelegate>();
        view()->addSubview(list);
    }
    studentGrid_->requestClassId = requestClassId;
    studentGrid_->delegate = asDelegate<StudentPhotoCollectionViewDelegate>();
    studentGrid_->view()->setFrame(Rect{0, kBarHeight, width, height});
    // The persons' grid is a view controller of its own, so it is added as a child besides its
    // view; the two photo lists are plain views.
    addChildViewController(studentGrid_);
    view()->addSubview(studentGrid_->view());
    // Leaves the whole class's list visible, which matches the button selected at index 0 and the
    // flag 0 set in createEvents.
    studentGrid_->view()->setHidden(true);
    myselfAlbumTableView_->setHidden(true);
}

void ClassAlbumDetailViewController::createEvents() {
    cameraButton()->addAction(
        platform::ui::TouchUpInside,
        [action = weakly(&ClassAlbumDetailViewController::cameraAction)](platform::ui::Control&) { action(); });
    rightMenuBtn()->addAction(
        platform::ui::TouchUpInside,
        [action = weakly(&ClassAlbumDetailViewController::rightButtonAction)](platform::ui::Control&) { action(); });
    // Only the visible list is loaded at the start; the other two wait for showList.
    loadClassAlbumPhotoDefaultRequest();
    currentViewFlag_ = 0;
    platform::NotificationCenter::defaultCenter()->addObserver(
        this, kDeletePhotoNotification, whileShown([this](const platform::Notification&) { shouldUpdate_ = true; }));
}

void ClassAlbumDetailViewController::viewWillAppear(bool animated) {
    BaseViewController::viewWillAppear(animated);
    // Forgets deletions told before this appearance, so the flag covers only those that arrive
    // from now until the next one.
    shouldUpdate_ = false;
}

// ---- Counts and lists ----

void ClassAlbumDetailViewController::requestTopCount() {
    AlbumModuleData::requestAlbumCategoryInfo(requestClassId, nullptr,
                                              whileShown([this](const std::shared_ptr<AlbumCategoryInfoModel>& counts) {
                                                  if (counts) applyCounts(*counts);
                                              }),
                                              nullptr);
}

// Works whether or not the bar exists. An existing bar keeps its buttons and gets new titles by
// type, so counts of 12, 5 and 3 turn "全部" into "全部" over 12. A bar first made here is built from
// the list just assigned.
void ClassAlbumDetailViewController::applyCounts(const AlbumCategoryInfoModel& counts) {
    topButtonList_ = categoriesFor(look_, counts.classCount, counts.relationCount, counts.mineCount);
    auto bar = topButtonView();
    // Taking the bar out and adding it again makes it the last subview, in front of the lists.
    bar->removeFromSuperview();
    view()->addSubview(bar);
    bar->updateColorfulButtonType(0, counts.classCount);
    bar->updateColorfulButtonType(1, counts.relationCount);
    bar->updateColorfulButtonType(2, counts.mineCount);
}

// The progress view goes up before the request, and success and failure both take it down, so a
// new way out of the request must call hide too. Before createFields there is no list and nothing
// is shown.
void ClassAlbumDetailViewController::loadClassAlbumPhotoDefaultRequest() {
    if (!classTableView_) return;
    BaseHelperPrompts::showProgressLoadingInView(*view());
    auto hide = whileShown([this] { BaseHelperPrompts::hideProgressHudInView(*view()); });
    classTableView_->loadClassAlbumPhotoDefaultRequestWithSuccessBlock([hide](const auto&) { hide(); },
                                                                       [hide](const std::string&, int64_t) { hide(); });
}

void ClassAlbumDetailViewController::loadMyselfAlbumPhotoDefaultRequest() {
    if (!myselfAlbumTableView_) return;
    BaseHelperPrompts::showProgressLoadingInView(*view());
    auto hide = whileShown([this] { BaseHelperPrompts::hideProgressHudInView(*view()); });
    myselfAlbumTableView_->loadMyselfAlbumPhotoDefaultRequestWithSuccessBlock(
        [hide](const auto&) { hide(); }, [hide](const std::string&, int64_t) { hide(); });
}

void ClassAlbumDetailViewController::requestUpdateAlbumList() {
    // After a deletion both photo lists are loaded again, hidden or not, because a photo can be in
    // each of them. Otherwise only the list on show is refreshed.
    if (shouldUpdate_) {
        loadClassAlbumPhotoDefaultRequest();
        loadMyselfAlbumPhotoDefaultRequest();
        return;
    }
    if (currentViewFlag_ == 1) {
        studentGrid_->requestAllStudentData();
    } else if (currentViewFlag_ == 0) {
        loadClassAlbumPhotoDefaultRequest();
    } else {
        loadMyselfAlbumPhotoDefaultRequest();
    }
}

void ClassAlbumDetailViewController::didSelectButtonWithType(int64_t type) {
    View::animate(kSwitch, whileShown([this, type] { showList(type); }));
}

// Types other than 0 and 1 all mean the user's own photos. A list is requested only while it is
// empty: going back to one that has content shows it as it was, while one whose reply held nothing
// is asked for again at each switch.
void ClassAlbumDetailViewController::showList(int64_t type) {
    currentViewFlag_ = type;
    classTableView_->setHidden(type != 0);
    studentGrid_->view()->setHidden(type != 1);
    myselfAlbumTableView_->setHidden(type != 0 && type != 1 ? false : true);
    if (type == 0 && classTableView_->dataSources().empty()) loadClassAlbumPhotoDefaultRequest();
    if (type == 1 && studentGrid_->albumDataSource().empty()) studentGrid_->requestAllStudentData();
    if (type != 0 && type != 1 && myselfAlbumTableView_->dataSources().empty()) loadMyselfAlbumPhotoDefaultRequest();
}

// ---- Opening photos ----

void ClassAlbumDetailViewController::didSelectPhoto(const std::shared_ptr<PhotoListByDateModel>& day, int64_t albumType,
                                                    int64_t photoIndex) {
    jumpaAlbumDetailsToPhotoDetailViewConreoller(day, albumType, photoIndex);
}

// Hands the viewer a day that is already loaded, together with the position of the tapped photo.
// The position and album type are set before updateCurrentAlbumData, so the viewer has them when
// the day arrives.
void ClassAlbumDetailViewController::jumpaAlbumDetailsToPhotoDetailViewConreoller(
    const std::shared_ptr<PhotoListByDateModel>& day, int64_t albumType, int64_t photoIndex) {
    if (!day || !navigationController()) return;
    auto viewer = std::make_shared<PhotoDetailViewController>();
    viewer->setTitle(day->username.empty() ? std::string("照片详情") : day->username + "的照片");
    viewer->requestClassId = requestClassId;
    viewer->setCurrentPhotoIndex(photoIndex);
    viewer->albumButtonType = albumType;
    viewer->updateCurrentAlbumData(day);
    navigationController()->pushViewController(viewer, true);
}

// Unlike a tapped day, an album tile has no photos to hand over. The viewer gets the owner's id
// and type and a page size of 20 instead, and starts at photo 0.
void ClassAlbumDetailViewController::didSelectCollecttionCellWithIndex(
    const std::shared_ptr<AlbumListItemModel>& album) {
    if (!album || !navigationController()) return;
    auto viewer = std::make_shared<PhotoDetailViewController>();
    viewer->setTitle(album->name);
    viewer->setCurrentPhotoIndex(0);
    viewer->requestViewUserId = album->relationId;
    viewer->albumButtonType = 1;
    viewer->currUserType = album->type;
    viewer->pageCount = 20;
    viewer->requestClassId = requestClassId;
    navigationController()->pushViewController(viewer, true);
}

// ---- Upload ----

void ClassAlbumDetailViewController::cameraAction() {
    // A refused level ends here, before the sheet is made; the callback passes the level on to
    // alertOpenBusinessWithLevel.
    const bool allowed = UserLevelHelper::haveLevelToDoWithFunctionName(
        kLevelFunction, whileShown([this](int64_t level) { alertOpenBusinessWithLevel(level); }));
    if (!allowed) return;
    auto sheet = View::make<platform::ui::ActionSheet>(
        std::string(kSheetTitle), std::weak_ptr<platform::ui::ActionSheetDelegate>(), std::string("取消"), std::nullopt,
        std::vector<std::string>{"拍照", "相册"});
    sheet->handler = whileShown([this](platform::ui::ActionSheet& s, long index) {
        // Choices are counted from the sheet's first other button, as the cancel button has an
        // index too. With a first index of 1, the camera is 1 and the library 2; cancelling
        // matches neither and does nothing.
        const long first = s.firstOtherButtonIndex();
        if (index == first) takePicture();
        if (index == first + 1) pickFromLibrary();
    });
    sheet->showInView(*view());
}

void ClassAlbumDetailViewController::takePicture() {
    std::shared_ptr<platform::ui::ViewController> presenter = sharedController();
    // For a teacher the camera is presented from this screen. For other users it is the top
    // controller of the key window, with this screen as the fallback when there is none.
    if (!QuvGlobal::sharedQuvGlobal()->isTeacher()) {
        if (auto root = getTopViewControllerInKeyWindow()) presenter = root;
    }
    pictureSource().openCamera(*presenter);
}

void ClassAlbumDetailViewController::pickFromLibrary() {
    photoImages_.clear();
    pictureSource().openLibrary();
}

// The picture taken, or the photos picked, go to the upload screen.
PictureSource& ClassAlbumDetailViewController::pictureSource() {
    // Made at first use and then kept, as it needs the screen's view to show that it is busy. Both
    // sources end in the upload screen with originals (type 2); camera pictures are put in
    // photoImages_ on the way, library ones are passed straight on.
    if (!pictureSource_) {
        pictureSource_ =
            PictureSource::make({.most = kMostPickedPhotos,
                                 .preparedAfterClosing = true,
                                 .busy = {.over = PictureSource::Busy::Over::View, .view = view()}},
                                {.attached = [this](const PictureSource::Pictures& pictures, PictureSource::From from) {
                                    if (from == PictureSource::From::Library)
                                        return uploadPhotosViewController(pictures, 2);
                                    photoImages_ = pictures;
                                    uploadPhotosViewController(photoImages_, 2);
                                }});
    }
    return *pictureSource_;
}

void ClassAlbumDetailViewController::uploadPhotosViewController(
    const std::vector<std::shared_ptr<platform::ui::Image>>& pictures, int64_t type) {
    if (!navigationController()) return;
    auto upload = std::make_shared<UploadPhotosViewController>();
    upload->setRequrestClassId(requestClassId);
    if (type == 1) {
        upload->setArrayOfThumbnail(pictures);
    } else {
        upload->setArrayOfOriginal(pictures);
    }
    navigationController()->pushViewController(upload, true);
    // This has to stay last: for a camera picture, `pictures` refers to photoImages_ itself, and
    // clearing it earlier would hand an empty list to the upload screen.
    photoImages_.clear();
}

// ---- Side menu ----

void ClassAlbumDetailViewController::rightButtonAction() {
    auto* nav = navigationController();
    if (!nav) return;
    // The panel is added to the navigation controller's view and sized to its bounds, so it isn't
    // confined to this screen's own view. While a panel is there, further taps toggle that same
    // one.
    if (!sidePanel_) {
        auto host = nav->view();
        sidePanel_ = View::make<SideMenuPanel>(host->bounds(), rightSideMoreController());
        // The menu outlives its panels, so each new panel sets this block again, and the block
        // checks that there still is a panel to close.
        rightSideMoreController()->closePanel = whileShown([this] {
            if (sidePanel_) sidePanel_->close(true);
        });
        sidePanel_->onClosed = whileShown([this] {
            // The panel goes when it has closed; the next tap installs it afresh.
            if (sidePanel_) sidePanel_->removeFromSuperview();
            sidePanel_.reset();
        });
        host->addSubview(sidePanel_);
    }
    sidePanel_->toggle(true);
}

void ClassAlbumDetailViewController::sidePushViewController(const std::shared_ptr<platform::ui::ViewController>& screen,
                                                            bool animated) {
    if (auto* nav = navigationController()) nav->pushViewController(screen, animated);
}

}  // namespace quv
