#pragma once
// How parents join a class: its invitation QR code (type 1, any type but 2)
// or its class code (type 2), the steps parents follow, and, for the head
// teacher of that very class, a switch that opens or closes joining by it
// (set back when the change fails). The QR page saves the picture to the
// photo library and shares it to the messaging apps (the three-dot menu;
// one edition shares at once). Main thread only.
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "contacts/ClassCodeLook.h"
#include "logic-bases/BaseLogicViewController.h"

namespace platform::ui {
class Image;
class ImageView;
class Label;
class ScrollView;
class Switch;
}  // namespace platform::ui

namespace quv {

class ClassGroupInviteQRModel;

class ClassCodeViewController : public BaseLogicViewController {
public:
    static constexpr const char* kClassName = "ClassCodeViewController";
    static constexpr const char* kSavedText = "保存图片成功";
    static constexpr const char* kSaveFailedText = "保存图片失败";
    static constexpr const char* kSharedText = "分享成功";
    static constexpr const char* kSaveItem = "保存二维码";
    static constexpr const char* kShareMenuItem = "   分    享   ";

    std::string classId;
    std::string className;
    std::string thumb;
    uint64_t type = 1;

    std::shared_ptr<ClassGroupInviteQRModel> classGroupInviteQRModel;

    void createViews() override;
    void viewDidLoad() override;

    void requestClassGroupInviteCodeByClassId();
    void requestClassGroupInviteQRByClassId();
    void switchValueChanged();
    void popMenuTouchAction();
    void saveImageInSystemAlbum();
    void shareTopic();
    // The scrollable height the page was given.
    double contentHeight() const;
    bool showsSwitchRow() const { return switchBtn_ != nullptr; }

    std::shared_ptr<platform::ui::ScrollView> mainScrollerView() const { return scroll_; }
    std::shared_ptr<platform::ui::ImageView> qrImgView() const { return qrImgView_; }
    // The QR picture once it has come; null while the view shows the placeholder.
    std::shared_ptr<platform::ui::Image> qrPicture() const { return qrPicture_; }
    std::shared_ptr<platform::ui::Label> codeLabel() const { return codeLabel_; }
    std::shared_ptr<platform::ui::Switch> switchBtn() const { return switchBtn_; }
    std::shared_ptr<platform::ui::Button> barButton() const { return barButton_; }

    const ClassCodeLook& look() const { return ClassCodeLook::current(); }

private:
    void requestOpenClassGroupInvite(bool open);
    void showCopyMenu();

    std::shared_ptr<platform::ui::ScrollView> scroll_;
    std::shared_ptr<platform::ui::ImageView> qrImgView_;
    std::shared_ptr<platform::ui::Image> qrPicture_;
    std::shared_ptr<platform::ui::Label> codeLabel_;
    std::shared_ptr<platform::ui::Switch> switchBtn_;
    std::shared_ptr<platform::ui::Button> barButton_;
    bool opening_ = false;
};

}  // namespace quv
