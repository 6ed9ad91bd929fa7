#pragma once
// The photo browser with the send toolbar of a picking preview: the check
// row "同步发表到班级相册" (tag 1), the "原图" check (tag 2) and the send
// button "发送（%lu）" (tag 3) counting the photos still selected. The
// toolbar sends nothing itself: every tap goes to the delegate, which owns
// the picking screen's state.
#include <memory>
#include <vector>

#include "platform/devices/PhotoBrowser.h"

namespace quv {

class NbButton;
class SendToolbarPhotoBrowser;

class SendToolbarPhotoBrowserDelegate : public platform::PhotoBrowserDelegate {
public:
    // Tags 1 and 2: the button's selected state is the new choice; tag 3: send.
    virtual void photoBrowserBtnClicked(SendToolbarPhotoBrowser&, platform::ui::Button& /*button*/) {}
};

class SendToolbarPhotoBrowser : public platform::PhotoBrowser {
public:
    enum Tag { kSyncTag = 1, kRealSizeTag = 2, kSendTag = 3 };

    bool isShowBottom = false;
    bool isSync2ClassAlbums = false;
    bool isWhetherByPhotoCompress = false;
    std::shared_ptr<platform::ui::Button> realSizeBtn;
    std::shared_ptr<NbButton> doneBtn;
    std::shared_ptr<platform::ui::Button> syncRow;
    // One entry per photo in page order: 1 selected, 0 not.
    std::vector<int> selectedImgIndexArray;

    void configBottomToolbar();
    void photoBrowserBtnClicked(platform::ui::Control& button);
    bool isSelectedImage() const;

    void viewDidLoad() override;

protected:
    void checkButtonTapped(platform::ui::Button& button) override;
    // The check button shows the current page's entry of the selection list.
    void updateNavigation() override;

private:
    size_t selectedCount() const;
};

}  // namespace quv
