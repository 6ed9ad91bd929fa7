/*
 * Uploads a set of pictures with one shared description to a class album, and can then file the
 * new photos in a growth-tree category. The base screen's hooks build on each other: createFields
 * makes the views, createViews arranges and fills them, and createEvents connects buttons and
 * delegates. upload may ask a question first, reqUploadPhotos sends the request, and uploaded
 * leaves the screen, posts the notifications and starts the filing. thumbnails_ follows what the
 * photo strip shows, while originals_ holds the pictures that are sent. The growth-tree view
 * exists in some looks only, so code that uses it checks for null.
 */
#include "albums/UploadPhotosViewController.h"

#include "albums/AlbumModels.h"
#include "albums/AlbumModuleData.h"
#include "albums/AlbumViewKit.h"
#include "albums/ClassAlbumDetailViewController.h"
#include "albums/DescriptionLimit.h"
#include "core-session/QuvGlobal.h"
#include "helpers/BaseHelperPrompts.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Text.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "session/BasicModuleData.h"
#include "session/UserModuleModels.h"
#include "shell/RouteHelper.h"
#include "shell/base/ScreenClass.h"
#include "views/input/FavoriteGrowingTreeStyle2View.h"
#include "views/input/PlaceholderTextView.h"

namespace quv {

using platform::ui::Color;
using platform::ui::Rect;
using platform::ui::View;

QUV_REGISTER_SCREEN(UploadPhotosViewController)

// Opened by name with its pictures: "arrayOfOriginal" or "arrayOfThumbnail"
// (a vector of pictures) and "requrestClassId"; pushed.
class RouterForUploadPhotosViewController : public BaseRoute {
public:
    void navigationToViewControllerAction() override {
        auto upload = std::make_shared<UploadPhotosViewController>();
        upload->setRequrestClassId(route::number(parameters, "requrestClassId"));
        using Pictures = UploadPhotosViewController::Pictures;
        // The order matters when both lists are given: setArrayOfOriginal also replaces the
        // thumbnails, so the originals end up in both lists.
        if (const auto* pictures = route::valueOf<Pictures>(parameters, "arrayOfThumbnail"))
            upload->setArrayOfThumbnail(*pictures);
        if (const auto* pictures = route::valueOf<Pictures>(parameters, "arrayOfOriginal"))
            upload->setArrayOfOriginal(*pictures);
        navigationViewController = upload;
        pushTarget(upload);
    }
};

QUV_REGISTER_ROUTE(RouterForUploadPhotosViewController)

namespace {

std::vector<PhotoItem> asItems(const UploadPhotosViewController::Pictures& pictures) {
    return {pictures.begin(), pictures.end()};
}

constexpr const char* kUploadNoticeTitle = "温馨提示";

}  // namespace

// The look is taken once here, so the choice of the picker and the later choice of notifications
// rest on the same settings.
UploadPhotosViewController::UploadPhotosViewController() : look_(AlbumLook::current()) {}

void UploadPhotosViewController::setArrayOfOriginal(const Pictures& pictures) {
    originals_ = pictures;
    thumbnails_ = pictures;
    // Before createFields has run there is no strip yet; the pictures then wait in thumbnails_
    // until createViews hands them over.
    if (strip_) strip_->setResultPhotos(asItems(thumbnails_));
}

void UploadPhotosViewController::setArrayOfThumbnail(const Pictures& pictures) {
    thumbnails_ = pictures;
}

void UploadPhotosViewController::createFields() {
    scroll_ = View::make<platform::ui::ScrollView>(Rect{0, 0, screenSize.width, screenSize.height});
    description_ = View::make<PlaceholderTextView>(Rect{0, 5, screenSize.width, 100});
    counter_ = View::make<platform::ui::Label>(Rect{screenSize.width - 105, 105, 100, 20});
    photoPanel_ = View::make<View>(Rect{0, 130, screenSize.width, 110});
    strip_ = View::make<PhotosCollectionView>(Rect{0, 10, screenSize.width - 20, 75}, 10, platform::ui::Size{65, 65},
                                              true, true);
    // Without the picker growthTree_ stays null, and that null is what turns off the layout, the
    // question and the filing that belong to it.
    if (look_.uploadGrowthTreePicker)
        growthTree_ = View::make<FavoriteGrowingTreeStyle2View>(look_.growthTreeStartsChosen);
}

void UploadPhotosViewController::createViews() {
    setTitle("上传照片");
    description_->setFont(platform::ui::Font::boldSystem(16));
    description_->setPlaceholder("顺便描述一下吧");
    description_->setBackgroundColor(Color::white());
    description_->layer().setBorderWidth(1);
    description_->layer().setBorderColor(Color::lightGray());
    counter_->setText(DescriptionLimit::counter(0));
    counter_->setTextColor(Color::lightGray());
    counter_->setTextAlignment(platform::ui::TextAlignment::Center);
    counter_->setFont(platform::ui::Font::system(13));
    photoPanel_->setBackgroundColor(Color::white());
    photoPanel_->addSubview(strip_);
    scroll_->addSubview(description_);
    scroll_->addSubview(counter_);
    scroll_->addSubview(photoPanel_);
    view()->addSubview(scroll_);
    strip_->setIsShowNavigationBar(true);
    strip_->setMaxShowPhoto(kMostPhotos);
    strip_->setResultPhotos(asItems(thumbnails_));
    // The photo panel ends at y = 130 + 110 = 240. With the picker, the tree starts there and its
    // lower edge sets the scrollable height; without it, the content ends 10 points below the
    // panel, at 250.
    if (growthTree_) {
        scroll_->addSubview(growthTree_);
        growthTree_->initUIWithTop(photoPanel_->frame().maxY());
        // Teachers don't see the picker, and upload() accordingly doesn't ask them about a missing
        // category.
        growthTree_->setHidden(QuvGlobal::sharedQuvGlobal()->isTeacher());
        scroll_->setContentSize({screenSize.width, growthTree_->frame().maxY()});
    } else {
        scroll_->setFrame(Rect{0, 0, screenSize.width, albumkit::applicationFrameHeight() - 44});
        scroll_->setContentSize({screenSize.width, photoPanel_->frame().maxY() + 10});
    }
}

void UploadPhotosViewController::createEvents() {
    navItemType(21, false, weakly(&UploadPhotosViewController::upload));
    navItemType(kBackItem, true, weakly(&UploadPhotosViewController::exitEditing));
    description_->delegate = asDelegate<platform::ui::TextViewDelegate>();
    strip_->setViewControllerDelegate(sharedController());
    setupForDismissKeyboard();
}

void UploadPhotosViewController::textViewDidChange(platform::ui::TextView& textView) {
    const std::string typed = textView.text();
    const std::string kept = DescriptionLimit::limited(typed, false, DescriptionLimit::inputLanguage());
    // The text is written back just when the limit changed it, so typing within the limit doesn't
    // replace the field's content.
    if (kept != typed) textView.setText(kept);
    counter_->setText(DescriptionLimit::counter(platform::text::utf16Length(typed)));
}

void UploadPhotosViewController::completeUpdateUI(PhotosCollectionView& strip) {
    // The strip is the source here: the list is rebuilt from its current items, and an item that
    // yields no picture is left out.
    thumbnails_.clear();
    for (const auto& item : strip.resultPhotos()) {
        if (auto picture = photoImage(item)) thumbnails_.push_back(picture);
    }
    Rect panel = photoPanel_->frame();
    // The panel follows the strip's height and the tree follows the panel. With the description
    // ending at 105 and a strip 75 high, the panel starts at 135, is 95 high, and the tree moves
    // to 230.
    panel.size.height = strip.frame().height() + 20;
    panel.origin.y = description_->frame().maxY() + 30;
    photoPanel_->setFrame(panel);
    if (growthTree_) {
        Rect tree = growthTree_->frame();
        tree.origin.y = panel.maxY();
        growthTree_->setFrame(tree);
    }
}

void UploadPhotosViewController::exitEditing() {
    auto keep = self<UploadPhotosViewController>();
    platform::ui::AlertView::show(std::string(kUploadNoticeTitle), std::string("退出此次编辑？"), std::string("取消"),
                                  {"退出"}, [keep](platform::ui::AlertView&, long index) {
                                      // Index 1 is "退出"; any other answer leaves the screen and
                                      // its pictures as they are. The handler's strong reference
                                      // keeps the screen alive until the alert lets go of it.
                                      if (index != 1) return;
                                      keep->popViewController();
                                      keep->thumbnails_.clear();
                                  });
}

void UploadPhotosViewController::upload() {
    view()->endEditing(true);
    // The question is for a user who can see the picker but has chosen no category. A look without
    // the picker, a chosen category or a teacher goes straight to the upload.
    const bool asks = growthTree_ && !growthTree_->selectedModel && !QuvGlobal::sharedQuvGlobal()->isTeacher();
    if (!asks) {
        reqUploadPhotos();
        return;
    }
    auto keep = self<UploadPhotosViewController>();
    platform::ui::AlertView::show(std::string(kUploadNoticeTitle), std::string("确定不需要将图片收藏到成长树吗？"),
                                  std::string("否"), {"是"}, [keep](platform::ui::AlertView&, long index) {
                                      // "是" confirms uploading without a category. "否" sends
                                      // nothing and returns the user to the screen, where a
                                      // category can still be picked.
                                      if (index == 1) keep->reqUploadPhotos();
                                  });
}

void UploadPhotosViewController::reqUploadPhotos() {
    const std::string text = description_->text();
    auto params = std::make_shared<UploadAlbumPhotoParams>();
    params->photos = originals_;
    // One description was typed for the whole set, so the same text is repeated, once per entry in
    // thumbnails_.
    params->descs.assign(thumbnails_.size(), text);
    params->classId = requrestClassId;
    params->shareType = 1;
    // A parent's or a student's upload names the class as its student.
    params->studentId = QuvGlobal::sharedQuvGlobal()->isTeacher() ? 0 : requrestClassId;
    showProgressHud(std::string(kUploadingText), true, false);
    // Both handlers hold the screen strongly, so the reply is still handled, and the notifications
    // still posted, if the screen has been left in the meantime.
    auto keep = self<UploadPhotosViewController>();
    AlbumModuleData::requestUploadPhotos(
        params, nullptr, [keep](const std::string& ids) { keep->uploaded(ids); },
        [keep](const std::string& failure, int64_t) {
            // The progress display can't be dismissed by the user, so each of the two outcomes has
            // to take it down; uploaded() does it for success.
            keep->hideProgressHud();
            if (auto alert = BaseHelperPrompts::showAlertViewWithTitle(std::string("错误"), failure)) alert->show();
        });
}

void UploadPhotosViewController::uploaded(const std::string& ids) {
    hideProgressHud();
    // The text is taken before the screen is popped and its state cleared, because the filing at
    // the end still needs it.
    const std::string text = description_->text();
    popToViewControllerName(ClassAlbumDetailViewController::kClassName, [](platform::ui::ViewController& found) {
        // The cast also covers the case where the screen handed over is of another class; then
        // there is no album screen to refresh.
        if (auto* album = dynamic_cast<ClassAlbumDetailViewController*>(&found)) {
            album->requestTopCount();
            album->requestUpdateAlbumList();
        }
    });
    thumbnails_.clear();
    auto center = platform::NotificationCenter::defaultCenter();
    if (look_.postsPublicPicture) center->post(kPublicPictureNotification);
    center->post(kUploadedNotification);
    reqCollectionGrowTreeDataWithPhotoIds(ids, text);
}

void UploadPhotosViewController::reqCollectionGrowTreeDataWithPhotoIds(const std::string& ids,
                                                                       const std::string& description) {
    // Filing needs a picker, a chosen category and at least one id; without them the upload is
    // complete as it stands.
    if (!growthTree_ || !growthTree_->selectedModel || ids.empty()) return;
    // The leading "0" lets an empty id parse as 0 instead of making std::stoll throw. It doesn't
    // change a number, since the base is 10: "12" becomes "012" and gives 12.
    const int64_t tag = std::stoll("0" + growthTree_->selectedModel->modelId);
    size_t start = 0;
    while (start <= ids.size()) {
        const size_t comma = ids.find(',', start);
        // The ids come as one comma-separated string. For "7,8" the first pass finds the comma at
        // 1 and takes "7", then start becomes 2; the second finds no comma, takes the rest, "8",
        // and leaves the loop.
        const std::string part = ids.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        auto params = std::make_shared<ShareToGrowTreeParams>();
        params->infoId = part;
        params->content = description;
        params->infoType = 4;
        params->tagId = tag;
        // Each id goes out as a request of its own, so a failure for one photo shows its text but
        // doesn't hold back the others.
        BasicModuleData::sharedBasicModuleData()->requestShareToGrowTree(
            params, nullptr, nullptr,
            whileShown([this](const std::string& text, int64_t code) { showProgressHudWithFailText(text, code); }));

        if (comma == std::string::npos) break;
        start = comma + 1;
    }
}

}  // namespace quv
