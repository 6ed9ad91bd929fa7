#pragma once
// Long-press copy and save. `TextImageHandel` gives a label or an image view
// a long press that offers to copy the label's text or to save the picture
// into the photo library, or offers a text for copying at once. The offer is
// `TextCopyImgSaveView`: a dimmed cover over the key window with one white
// action row; a tap on the row acts, shows how it went in the theme colour
// and fades away (a save says so only once the photo library has confirmed
// it); a tap on the cover only closes it.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/ui/View.h"

namespace platform::ui {
class GestureRecognizer;
class Image;
class ImageView;
class Label;
}  // namespace platform::ui

namespace quv {

class TextImageHandel {
public:
    static void textCopyWithLabel(const std::shared_ptr<platform::ui::Label>& label);
    static void imageSaveWithImgView(const std::shared_ptr<platform::ui::ImageView>& imageView);
    // Acts when the press begins only.
    static void longPressHandle(platform::ui::GestureRecognizer& recognizer);
    static void textCopyWithString(const std::string& text);
    // Whether the picture is one of the theme pictures (compared by the
    // length of their PNG encodings).
    static bool imageInBundleWithImage(const std::shared_ptr<platform::ui::Image>& image);

    static constexpr const char* kPlaceholderLine = "占位图不能储存到相册";
};

class TextCopyImgSaveView : public platform::ui::View {
public:
    enum Type : int64_t { CopyLabel = 0, CopyString = 1, SaveImage = 2 };
    static constexpr const char* kCopyText = "  复制";
    static constexpr const char* kSaveText = "  保存到手机";
    static constexpr const char* kCopiedText = "  复制完成";
    static constexpr const char* kSavedText = "  已保存到相册";
    static constexpr const char* kSaveFailedText = "  保存图片错误";
    static constexpr platform::Duration kShowDuration{250};
    static constexpr platform::Duration kDismissDuration{350};

    explicit TextCopyImgSaveView(int64_t type);

    int64_t handleType() const { return type_; }
    std::string string;
    std::shared_ptr<platform::ui::Label> handelLabel;
    std::shared_ptr<platform::ui::ImageView> handleImageView;
    std::shared_ptr<platform::ui::Label> operateLb() const { return row_; }
    std::shared_ptr<platform::ui::View> cover() const { return cover_; }

    // On the key window, growing in from 1.1 over 0.25 s.
    void show();
    // Fades out over 0.35 s, then leaves.
    void dismiss();
    // Shows the text in the theme colour and dismisses.
    void successHandle(const std::string& text);
    void tap();
    void tapCover();

private:
    int64_t type_;
    std::shared_ptr<platform::ui::View> cover_;
    std::shared_ptr<platform::ui::Label> row_;
};

}  // namespace quv
