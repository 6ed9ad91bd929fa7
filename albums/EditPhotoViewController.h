#pragma once
// "编辑相片": a new description of one album photo, at most 15 units
// (DescriptionLimit), saved with "确定": blanks around it are dropped, an
// empty one is refused ("相片描述不能为空"), then "编辑成功" writes the text
// into the photo model the viewer holds and goes back, or "编辑失败" keeps
// the text for another try. Main thread only.
#include <memory>

#include "platform/ui/TextView.h"
#include "shell/base/BaseViewController.h"

namespace platform::ui {
class Label;
}

namespace quv {

class AlbumPhotoModel;
class PlaceholderTextView;

class EditPhotoViewController : public BaseViewController, public platform::ui::TextViewDelegate {
public:
    static constexpr const char* kClassName = "EditPhotoViewController";
    static constexpr const char* kEmptyText = "相片描述不能为空";
    static constexpr const char* kSavedText = "编辑成功";
    static constexpr const char* kNotSavedText = "编辑失败";

    EditPhotoViewController();

    // Shared with the opener, not copied.
    std::shared_ptr<AlbumPhotoModel> photo;

    std::shared_ptr<PlaceholderTextView> textDescriptionTextView() const { return field_; }
    std::shared_ptr<platform::ui::Label> numLabel() const { return counter_; }

    void createFields() override;
    void createViews() override;
    void createEvents() override;
    void viewWillAppear(bool animated) override;

    void submit();
    void textViewDidChange(platform::ui::TextView& textView) override;

private:
    std::shared_ptr<PlaceholderTextView> field_;
    std::shared_ptr<platform::ui::Label> counter_;
};

}  // namespace quv
