#pragma once
// The cards a parent answers a homework with, each over a dimmed screen on
// the key window, fading and zooming in and out in 0.25 s. They hand the
// answer to their delegate (held weakly) and send nothing themselves.
//
// ComplexBoxView ("做完了"): how long the child needed (one of the options
// the host gives), up to three photos the host supplies and a comment of at
// most 250 (a character below code 128 counting one half), then "确认提交".
// The card moves up out of the keyboard's way. The host keeps it, and the
// choice, the photos and the text survive a dismissal.
//
// MultipleBoxView ("做不完"): one of the fixed reasons or a reason typed in
// (at most 250 UTF-16 units). Typing into a field that already holds text
// takes the reasons out of play until the field is emptied and typed into
// again.
//
// A cut to a limit never splits a character. Main thread.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "helpers/BaseHelperPrompts.h"
#include "images/PhotosGridView.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Control.h"
#include "platform/ui/TextView.h"
#include "platform/ui/View.h"

namespace platform::ui {
class Button;
class Image;
class Label;
class ScrollView;
}  // namespace platform::ui

namespace quv {

class PlaceholderTextView;

// One option of a card: its text, its pictures unchosen and chosen, and
// the bundle they are named in.
struct HomeworkBoxOption {
    std::string title;
    std::string normalImage;
    std::string selectImage;
    std::string pathName;
};

// ---- Done ----

// Every call is optional.
class ComplexBoxViewDelegate {
public:
    virtual ~ComplexBoxViewDelegate() = default;
    // The add-photo button while fewer than three photos are held.
    virtual void takePhotoAction() {}
    // "确认提交" with an option chosen: its index, the photos and the text ("" for none).
    virtual void submitComplexBoxAtIndex(int64_t /*index*/,
                                         const std::vector<std::shared_ptr<platform::ui::Image>>& /*imageData*/,
                                         const std::string& /*text*/) {}
};

class ComplexBoxView : public platform::ui::View,
                       public ProgressHudOwner,
                       public platform::ui::TextViewDelegate,
                       public PhotosGridViewDelegate {
public:
    static constexpr int64_t kTextLimit = 250;
    static constexpr size_t kMostPhotos = 3;
    static constexpr const char* kTitle = "做完作业了，好棒哦！";
    static constexpr const char* kDetail = "请填写以下数据，点击确认提交";
    static constexpr const char* kPlaceholder = "说两句吧~";
    static constexpr const char* kSubmitTitle = "确认提交";
    static constexpr const char* kNoChoiceText = "请选择完成时间";
    static constexpr const char* kThreePhotosText = "暂时只支持发送三张图片,长按删除后再重新选择";
    static constexpr const char* kLimitTitle = "提醒";
    static constexpr const char* kLimitText = "输入字数不能超过250个字";
    static constexpr platform::Duration kFadeDuration{250};

    // Built with its options (the star list is ignored).
    static std::shared_ptr<ComplexBoxView> make(const platform::ui::Rect& frame,
                                                const std::vector<HomeworkBoxOption>& rodioList,
                                                const std::vector<HomeworkBoxOption>& startList = {});
    explicit ComplexBoxView(const platform::ui::Rect& frame);
    ~ComplexBoxView() override;

    std::weak_ptr<ComplexBoxViewDelegate> delegate;
    // The chosen photos: the host appends, the card removes.
    std::vector<std::shared_ptr<platform::ui::Image>> imageData;
    std::string boxTitle, detailTitle, radioTitle, startTitle, frultTitle, sureBtnTitle;
    platform::ui::Color sureBtnColor;
    platform::ui::Color marginLineColor;

    void show();
    void dismiss();
    // The host has appended these photos to imageData.
    void updateFrultViewPhotos(const std::vector<std::shared_ptr<platform::ui::Image>>& photos);
    void setComplexBoxData();

    void clickRadioButton(platform::ui::Button& button);
    void takePhotoButtonClick();
    void submitButtonClick();
    void disKeyboard();

    // ---- Read by the host and by tests ----
    int64_t currentRadioIndex() const { return currentRadioIndex_; }
    bool isShown() const;
    const std::vector<std::shared_ptr<platform::ui::Button>>& radioData() const { return radioData_; }
    std::shared_ptr<PlaceholderTextView> textView() const { return textView_; }
    std::shared_ptr<platform::ui::Label> countLabel() const { return countLabel_; }
    std::shared_ptr<PhotosGridView> photoGrid() const { return grid_; }
    std::shared_ptr<platform::ui::Button> addPhotoButton() const { return addPhoto_; }
    std::shared_ptr<platform::ui::Button> submitButton() const { return submit_; }
    std::shared_ptr<platform::ui::Control> overlay() const { return overlay_; }
    std::shared_ptr<platform::ui::ScrollView> scrollView() const { return scroll_; }
    platform::ui::Rect tRect() const { return tRect_; }

    void textViewDidChange(platform::ui::TextView&) override;
    void gridViewDidDeleteImageIndex(PhotosGridView&, uint64_t index) override;

private:
    void createUI();
    void createRadioView(const std::vector<HomeworkBoxOption>& options);
    void createFrultView();
    void createSubmitButton();
    void keyboardEvent(const platform::Notification& notification);
    void fadeIn();
    void fadeOut();
    void layoutPhotos();
    std::shared_ptr<ComplexBoxView> self();

    std::shared_ptr<platform::ui::Control> overlay_;
    std::shared_ptr<platform::ui::ScrollView> scroll_;
    std::shared_ptr<platform::ui::Label> title_, detail_;
    std::vector<std::shared_ptr<platform::ui::Button>> radioData_;
    std::shared_ptr<platform::ui::Button> addPhoto_, submit_;
    std::shared_ptr<PhotosGridView> grid_;
    std::shared_ptr<PlaceholderTextView> textView_;
    std::shared_ptr<platform::ui::Label> countLabel_;
    int64_t currentRadioIndex_ = -1;
    platform::ui::Rect tRect_;
    double complexHeight_ = 0;
    double photoRowY_ = 0;
    bool hasRadioData_ = false;
    bool keyboardObserved_ = false;
};

// ---- Cannot finish ----

class MultipleBoxViewDelegate {
public:
    virtual ~MultipleBoxViewDelegate() = default;
    virtual void submitMutipleBoxData(const std::string& reason) = 0;
};

class MultipleBoxView : public platform::ui::View, public ProgressHudOwner, public platform::ui::TextViewDelegate {
public:
    static constexpr size_t kTextLimit = 250;
    static constexpr const char* kTitle = "做不完，太可惜了";
    static constexpr const char* kDetail = "这是为什么呢?";
    static constexpr const char* kOtherTitle = "  其他原因：";
    static constexpr const char* kPlaceholder = "如果有其他原因，请填到这里哦";
    static constexpr const char* kSubmitTitle = "确认提交";
    static constexpr const char* kNothingText = "请选择原因或填写原因后再提交";
    static constexpr const char* kNoTextText = "请填写原因后再提交";
    static constexpr const char* kLimitText = "输入字数不能超过250个字";
    static constexpr platform::Duration kFadeDuration{250};

    static std::shared_ptr<MultipleBoxView> make(const platform::ui::Rect& frame,
                                                 const std::vector<HomeworkBoxOption>& checkList);
    explicit MultipleBoxView(const platform::ui::Rect& frame);

    std::weak_ptr<MultipleBoxViewDelegate> delegate;
    std::string boxTitle, detailTitle, sureBtnTitle;
    platform::ui::Color sureBtnColor;

    void show();
    void dismiss();
    void checkBoxButtonClick(platform::ui::Button& button);
    void dimAllButtonWithIndex(int64_t index);
    void submitButtonClick();
    void tapMuliteBoxViewAction();

    bool editMainReason() const { return editMainReason_; }
    bool editOtherReason() const { return editOtherReason_; }
    int64_t currentIndex() const { return currentIndex_; }
    const std::vector<std::shared_ptr<platform::ui::Button>>& checkData() const { return checkData_; }
    std::shared_ptr<PlaceholderTextView> textView() const { return textView_; }
    std::shared_ptr<platform::ui::Button> submitButton() const { return submit_; }
    std::shared_ptr<platform::ui::Control> overlay() const { return overlay_; }

    bool shouldChangeTextInRange(platform::ui::TextView&, platform::ui::Range range,
                                 const std::string& replacement) override;
    void textViewDidChange(platform::ui::TextView&) override;
    void textViewDidBeginEditing(platform::ui::TextView&) override;
    void textViewDidEndEditing(platform::ui::TextView&) override;

private:
    void createTitleView();
    void createCheckBoxView(const std::vector<HomeworkBoxOption>& options);
    void createOtherUI();
    void fadeIn();
    void fadeOut();
    void enableReasons(bool enabled);

    std::shared_ptr<platform::ui::Control> overlay_;
    std::vector<std::shared_ptr<platform::ui::Button>> checkData_;
    std::shared_ptr<PlaceholderTextView> textView_;
    std::shared_ptr<platform::ui::Button> submit_;
    double multiHeight_ = 0;
    int64_t currentIndex_ = -1;
    bool editMainReason_ = true;
    bool editOtherReason_ = true;
};

// The longest start of the text within a limit that ends at a character
// boundary: by UTF-16 units, or by the forms' display length (a unit below
// 128 counting one half, rounded up).
std::string homeworkPrefixWithinUnits(const std::string& text, size_t units);
std::string homeworkPrefixWithinDisplayLength(const std::string& text, int64_t length);

}  // namespace quv
