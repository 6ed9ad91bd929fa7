#pragma once
// An unfinished photo-publishing form that no screen opens: "发布照片" with a
// story of at most 60 weighted characters (Latin ones count a half), one to
// six photos (four sample photos to start with) and, for a teacher, a class
// picked in VeltraComplexView. "发送" checks the input ("照片描述不能为空哦~",
// "至少要添加1张照片哦~", "最多只能添加6张照片哦~", "请选择发送的一个班级") and
// then pushes the confirmation screen "发布成功"; nothing is sent to the
// server, and the confirmation's buttons do nothing. Main thread only.
#include <memory>
#include <string>
#include <vector>

#include "images/PhotosGridView.h"
#include "platform/ui/Control.h"
#include "platform/ui/TextView.h"
#include "shell/base/BaseViewController.h"

namespace platform::ui {
class Button;
class Image;
class Label;
class ScrollView;
}  // namespace platform::ui

namespace quv {

class ClassModel;
class PlaceholderTextView;

class VeltraComplexDelegate {
public:
    virtual ~VeltraComplexDelegate() = default;
    virtual void didSelectedComplexData(const std::shared_ptr<ClassModel>& chosen) = 0;
};

// The panel in which the form's teacher picks the class: two options a row,
// exactly one selected, "确  定" hands the choice (or nothing) over.
class VeltraComplexView : public platform::ui::View {
public:
    VeltraComplexView(const platform::ui::Rect& frame, std::string title,
                      std::vector<std::shared_ptr<ClassModel>> complexData);
    // Builds the content and the dimming control (once owned).
    void createComplexView();

    std::weak_ptr<VeltraComplexDelegate> delegate;
    std::shared_ptr<ClassModel> classMode;
    const std::vector<std::shared_ptr<platform::ui::Button>>& buttonData() const { return buttons_; }
    std::shared_ptr<platform::ui::Button> sureButton() const { return sure_; }

    void showView();
    void dismissView();
    void complexButtonClick(size_t index);
    void dimAllButtonWithIndex(size_t index);
    void sureButtonClick();

private:
    std::string complexTitle_;
    std::vector<std::shared_ptr<ClassModel>> complexData_;
    std::vector<std::shared_ptr<platform::ui::Button>> buttons_;
    std::shared_ptr<platform::ui::Control> overlayView_;
    std::shared_ptr<platform::ui::Button> sure_;
};

class QojPublishPhotoViewController : public BaseViewController,
                                      public PhotosGridViewDelegate,
                                      public platform::ui::TextViewDelegate,
                                      public VeltraComplexDelegate {
public:
    static constexpr const char* kClassName = "QojPublishPhotoViewController";
    static constexpr int64_t kMostWeightedLength = 60;
    static constexpr size_t kMostPhotos = 6;

    QojPublishPhotoViewController();

    std::vector<std::shared_ptr<platform::ui::Image>> imageArray;
    std::shared_ptr<ClassModel> sendClassModel;

    std::shared_ptr<PlaceholderTextView> mpTextView() const { return text_; }
    std::shared_ptr<platform::ui::Label> countLabel() const { return counter_; }
    std::shared_ptr<platform::ui::Button> classButton() const { return classButton_; }
    std::shared_ptr<VeltraComplexView> complexPopView() const { return panel_; }

    void loadData() override;
    void createFields() override;
    void createViews() override;
    void createEvents() override;

    void sendAction();
    void classButtonClick();
    void textViewDidChange(platform::ui::TextView& textView) override;
    void didSelectedComplexData(const std::shared_ptr<ClassModel>& chosen) override;
    void gridViewDidDeleteImageIndex(PhotosGridView& grid, uint64_t index) override;

private:
    void refuse(const std::string& message);

    std::shared_ptr<PlaceholderTextView> text_;
    std::shared_ptr<platform::ui::Label> counter_;
    std::shared_ptr<platform::ui::Button> classButton_;
    std::shared_ptr<VeltraComplexView> panel_;
    std::shared_ptr<PhotosGridView> photoView_;
};

class QojPublishSuccessViewController : public BaseViewController {
public:
    static constexpr const char* kClassName = "QojPublishSuccessViewController";

    void createViews() override;
    void finishAction() {}
    void checkButtonClick() {}
    void shareWeiXinButtonClick() {}
    void shareFriendButtonClick() {}
};

}  // namespace quv
