#pragma once
// The multi-photo picker as a screen under test opens it in a window of its
// own: the picker, its grid of the album and the grid's tiles.
#include <memory>

#include "images/ImagePickerCells.h"
#include "images/ImagePickerScreens.h"
#include "images/NbImagePickerViewController.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/Window.h"

namespace quv::test {

// The picker at the root of a window (the last such window); nullptr when none shows.
inline std::shared_ptr<NbImagePickerViewController> shownPhotoPicker() {
    std::shared_ptr<NbImagePickerViewController> picker;
    for (const auto& w : platform::ui::Window::windows()) {
        if (auto p = std::dynamic_pointer_cast<NbImagePickerViewController>(w->rootViewController())) picker = p;
    }
    return picker;
}

// The picker's grid of photos when it is on top; nullptr otherwise.
inline std::shared_ptr<SelectImagesViewController> photoGridOf(
    const std::shared_ptr<NbImagePickerViewController>& picker) {
    return picker ? std::dynamic_pointer_cast<SelectImagesViewController>(picker->topViewController()) : nullptr;
}

// The grid's tile of the photo (section 0), as laid out now.
inline std::shared_ptr<SelectImageViewCell> photoTile(SelectImagesViewController& grid, long item) {
    grid.collectionView()->layoutIfNeeded();
    return std::dynamic_pointer_cast<SelectImageViewCell>(
        grid.collectionView()->cellForItemAtIndexPath(platform::ui::IndexPath::forItem(item, 0)));
}

}  // namespace quv::test
