/*
 * Keeps a 0 or 1 for each photo beside the inherited photo browser and shows it through the check
 * button and the send button's title and enabled state. Loading fills the list and may build the
 * toolbar, updateNavigation reads the current entry back into the check button, and
 * checkButtonTapped changes the entry and refreshes the send button. The toolbar's controls share
 * one handler, which tells them apart by tag and passes the tap to the delegate.
 */
#include "images/SendToolbarPhotoBrowser.h"

#include <algorithm>

#include "helpers/BaseHelperTheme.h"
#include "helpers/UIViewCategory.h"
#include "images/CheckRowButton.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "views/buttons/NbButton.h"

using namespace platform::ui;

namespace quv {
namespace {

const Color kLightGrey = Color::withWhite(0.855);

std::string sendTitle(size_t count) {
    return "发送（" + std::to_string(count) + "）";
}

std::shared_ptr<Button> checkRow(const Rect& frame, const std::string& title, int tag, bool selected) {
    auto button =
        checkRowButton(frame, title, 18, kLightGrey, BaseHelperTheme::themeImageWithImageName("ImageSelectedOff"),
                       BaseHelperTheme::themeImageWithImageName("ImageSelectedOn"));
    button->setTag(tag);
    button->setSelected(selected);
    return button;
}

}  // namespace

// The list is filled before the base class loads, so an updateNavigation during that load already
// finds its entries; with an empty list isSelectedImage would answer false. isShowBottom is read
// here, so it has to be set before the view loads.
void SendToolbarPhotoBrowser::viewDidLoad() {
    selectedImgIndexArray.assign(static_cast<size_t>(numberOfPhotos()), 1);
    PhotoBrowser::viewDidLoad();
    if (isShowBottom) configBottomToolbar();
}

// Stacks two rows, each 44 high: on a screen 568 high the sync row covers 480 to 524 and the bar
// 524 to 568. The flags only give the checks their first state; later taps change the buttons, not
// the flags.
void SendToolbarPhotoBrowser::configBottomToolbar() {
    const Size screen = Screen::main().bounds.size;
    auto self = std::static_pointer_cast<SendToolbarPhotoBrowser>(sharedController());
    syncRow = checkRow({0, screen.height - 88, screen.width, 44}, "同步发表到班级相册", kSyncTag, isSync2ClassAlbums);
    syncRow->addTarget(self, &SendToolbarPhotoBrowser::photoBrowserBtnClicked, TouchUpInside);
    // Both stay at the bottom when the view is laid out under an opaque bar.
    syncRow->setAutoresizingMask(FlexibleTopMargin | FlexibleWidth);
    view()->addSubview(syncRow);

    auto bar = View::make<View>(Rect{0, screen.height - 44, screen.width, 44});
    bar->layer().setBorderColor(Color::gray());
    UIViewCategory::setBorderWithTop(*bar, 0.3, 0, 0, 0);
    bar->setBackgroundColor(kLightGrey);
    bar->setAutoresizingMask(FlexibleTopMargin | FlexibleWidth);
    view()->addSubview(bar);

    // On a bar 320 wide this row ends at 170 and the send button spans 230 to 310, so their frames
    // do not overlap.
    realSizeBtn = checkRow({0, 9.5, screen.width - 150, 25}, "原图", kRealSizeTag, isWhetherByPhotoCompress);
    realSizeBtn->addTarget(self, &SendToolbarPhotoBrowser::photoBrowserBtnClicked, TouchUpInside);
    bar->addSubview(realSizeBtn);

    doneBtn = View::make<NbButton>(Rect{bar->bounds().width() - 90, 9, 80, 26});
    doneBtn->setTag(kSendTag);
    doneBtn->setBackgroundColor(BaseHelperTheme::currentThemeColor());
    doneBtn->setTitleColor(Color::white(), StateNormal);
    doneBtn->titleLabel()->setFont(Font::system(13));
    doneBtn->layer().setCornerRadius(4);
    doneBtn->setClipsToBounds(true);
    doneBtn->addTarget(self, &SendToolbarPhotoBrowser::photoBrowserBtnClicked, TouchUpInside);
    // The number of photos equals the number selected as long as every entry is still 1, as
    // viewDidLoad leaves it.
    doneBtn->setTitle(sendTitle(static_cast<size_t>(numberOfPhotos())));
    bar->addSubview(doneBtn);
}

// A check is flipped before the delegate is told, so the delegate reads the new choice. A delegate
// of the plain base type fails the cast and hears nothing, though the check still flips.
void SendToolbarPhotoBrowser::photoBrowserBtnClicked(Control& control) {
    auto& button = static_cast<Button&>(control);
    if (button.tag() != kSendTag) button.setSelected(!button.isSelected());
    if (auto receiver = std::dynamic_pointer_cast<SendToolbarPhotoBrowserDelegate>(delegate.lock())) {
        receiver->photoBrowserBtnClicked(*this, button);
    }
}

// An index outside the list, such as -1 or one past the end, counts as not selected.
bool SendToolbarPhotoBrowser::isSelectedImage() const {
    const long index = currentIndex();
    return index >= 0 && index < static_cast<long>(selectedImgIndexArray.size()) &&
           selectedImgIndexArray[static_cast<size_t>(index)] == 1;
}

void SendToolbarPhotoBrowser::updateNavigation() {
    PhotoBrowser::updateNavigation();
    if (auto check = checkButton()) check->setSelected(isSelectedImage());
}

size_t SendToolbarPhotoBrowser::selectedCount() const {
    return static_cast<size_t>(std::count(selectedImgIndexArray.begin(), selectedImgIndexArray.end(), 1));
}

void SendToolbarPhotoBrowser::checkButtonTapped(Button& button) {
    button.setSelected(!button.isSelected());
    const long current = currentIndex();
    if (current >= 0 && current < static_cast<long>(selectedImgIndexArray.size())) {
        selectedImgIndexArray[static_cast<size_t>(current)] = button.isSelected() ? 1 : 0;
    }
    long index = current;
    for (const auto& page : visiblePages()) {
        if (page->selectedButton.get() == &button) index = page->index;
    }
    setPhotoSelected(button.isSelected(), index);
    // There is no send button when the toolbar was not built. With three photos, clearing one
    // gives "发送（2）"; clearing all of them disables the button.
    if (doneBtn) {
        doneBtn->setEnabled(selectedCount() > 0);
        doneBtn->setTitle(sendTitle(selectedCount()));
    }
}

}  // namespace quv
