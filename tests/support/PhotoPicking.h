#pragma once
// The multi-photo picker as a screen under test opens it in a window of its
// own: the picker, its grid of the album and the grid's tiles.
#include <memory>

#include "images/ImagePickerCells.h"
#include "images/ImagePickerScreens.h"
#include "images/NbImagePickerViewController.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/Window.h"
#include "tests/support/Waiting.h"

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

// Waits until a shown picker has read its album into its grid; that picker,
// or nullptr when none came.
inline std::shared_ptr<NbImagePickerViewController> waitForPhotoGrid() {
    std::shared_ptr<NbImagePickerViewController> picker;
    const bool shown = waitFor("a shown picker's grid with its album", [&] {
        if (auto p = shownPhotoPicker()) picker = p;
        auto grid = photoGridOf(picker);
        return grid && grid->groupModel();
    });
    return shown ? picker : nullptr;
}

// The grid's tile of the photo (section 0), as laid out now.
inline std::shared_ptr<SelectImageViewCell> photoTile(SelectImagesViewController& grid, long item) {
    grid.collectionView()->layoutIfNeeded();
    return std::dynamic_pointer_cast<SelectImageViewCell>(
        grid.collectionView()->cellForItemAtIndexPath(platform::ui::IndexPath::forItem(item, 0)));
}

}  // namespace quv::test
