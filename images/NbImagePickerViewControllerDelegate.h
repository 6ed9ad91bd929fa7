#pragma once
// What the multi-photo picker (NbImagePickerViewController) tells the screen
// that opened it, and how a screen opens it. Apart from the picker, so the
// screens that open it include no screen header of the images folder.
//
// "确定" hands the delegate a fresh array of the chosen photos in pick
// order with the states of "同步发表到班级相册" and "原图"; "取消" calls
// nothing. The delegate is held weakly.
#include <cstdint>
#include <memory>
#include <vector>

#include "images/ImagePickerModels.h"

namespace quv {

class NbImagePickerViewController;

class NbImagePickerViewControllerDelegate {
public:
    virtual ~NbImagePickerViewControllerDelegate() = default;
    virtual void SelectImagesFromSysAblum(NbImagePickerViewController& picker, std::vector<AssetModelPtr> arrayOfAsset,
                                          bool isSyncClassAlbum, bool isOriginal) = 0;
};

namespace NbImagePicker {

// A picker of at most `most` photos that reports to the delegate, shown in
// its own window. The opener keeps no reference: the picker lives until it
// closes.
std::shared_ptr<NbImagePickerViewController> showFor(int64_t most,
                                                     std::weak_ptr<NbImagePickerViewControllerDelegate> delegate);

}  // namespace NbImagePicker

}  // namespace quv
