#pragma once
// The views the collection photo browser lays over its pages: the caption
// bar at the bottom (title, description, "index/count", or in its edit
// layout a delete button), a translucent top bar (back button and title),
// the screen-sized loading overlay of a page (a progress ring while the
// full-size picture downloads, a failure text when it cannot be had) and
// the ring itself. Subviews are made on first use and kept.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/ui/Color.h"
#include "platform/ui/View.h"

namespace platform::ui {
class Button;
class Control;
class Label;
class TextView;
}  // namespace platform::ui

namespace quv {

class PhotoBottomContentViewDelegate {
public:
    virtual ~PhotoBottomContentViewDelegate() = default;
    // Index counted from 0.
    virtual void deleteCurrentPhotoWithPhotoIndex(int64_t /*index*/) {}
};

class PhotoBottomContentView : public platform::ui::View {
public:
    static constexpr const char* kDeleteImage = "pic.bundle/btnDelete";

    // The caption layout on a black bar at alpha 0.7.
    explicit PhotoBottomContentView(const platform::ui::Rect& frame);
    // Type 0 the caption layout, anything else the edit layout; no background.
    PhotoBottomContentView(const platform::ui::Rect& frame, int64_t bottomContentType);

    std::weak_ptr<PhotoBottomContentViewDelegate> delegate;
    uint64_t currentPhotoIndex() const { return currentPhotoIndex_; }
    int64_t currentPhotoCount() const { return currentPhotoCount_; }
    bool isEditLayout() const { return editLayout_; }

    std::shared_ptr<platform::ui::Label> titleLabel();
    std::shared_ptr<platform::ui::Label> countLabel();
    std::shared_ptr<platform::ui::TextView> declareTextView();
    std::shared_ptr<platform::ui::Button> editButton();

    // The count shows on the next setCurrentPhotoIndex.
    void setPhotoToolBarDetailInfo(const std::string& description, const std::string& promulgatorName,
                                   int64_t photoCount);
    // Position counted from 1; the count label reads "index/count".
    void setCurrentPhotoIndex(uint64_t index);
    void editButtonAction();

private:
    void build(bool editLayout);
    uint64_t currentPhotoIndex_ = 0;
    int64_t currentPhotoCount_ = 0;
    bool editLayout_ = false;
    std::shared_ptr<platform::ui::Label> titleLabel_, countLabel_;
    std::shared_ptr<platform::ui::TextView> declareTextView_;
    std::shared_ptr<platform::ui::Button> editButton_;
};

class PhotoBroswerNavigationDelegate {
public:
    virtual ~PhotoBroswerNavigationDelegate() = default;
    virtual void customNavigationBackAction() {}
};

class PhotoBroswerNavigationView : public platform::ui::View {
public:
    static constexpr const char* kBackImage = "back_icon";
    static constexpr const char* kBackSelectedImage = "back_over";

    explicit PhotoBroswerNavigationView(const platform::ui::Rect& frame);

    std::string navTitleString;  // kept, not shown
    std::weak_ptr<PhotoBroswerNavigationDelegate> deleagte;
    std::shared_ptr<platform::ui::Label> navigationTitleLabel();
    std::shared_ptr<platform::ui::Button> backButton();
    void backBUttonAction();

private:
    std::shared_ptr<platform::ui::Label> titleLabel_;
    std::shared_ptr<platform::ui::Button> backButton_;
};

// A ring that fills clockwise from the top: dark translucent track, white
// done part, with round dots at both ends of the done part.
class PhotoProgressView : public platform::ui::View {
public:
    explicit PhotoProgressView(const platform::ui::Rect& frame = {});

    float progress() const { return progress_; }
    void setProgress(float progress);
    platform::ui::Color trackTintColor();
    void setTrackTintColor(std::optional<platform::ui::Color> color) { trackTint_ = color; }
    platform::ui::Color progressTintColor();
    void setProgressTintColor(std::optional<platform::ui::Color> color) { progressTint_ = color; }

    void drawRect(cairo_t* cr, const platform::ui::Rect& rect) override;

private:
    float progress_ = 0;
    std::optional<platform::ui::Color> trackTint_, progressTint_;
};

// Always as large as the screen, whatever frame it is given.
class PhotoLoadingView : public platform::ui::View {
public:
    static constexpr const char* kFailureText = "网络不给力，图片下载失败";
    static constexpr float kFirstProgress = 0.0001f;

    PhotoLoadingView();

    void setFrame(const platform::ui::Rect& frame) override;
    float progress() const { return progress_; }
    // Passes the value to the ring; at 1 or more the ring leaves.
    void setProgress(float progress);
    void showLoading();
    void showFailure();

    // Null until first needed.
    std::shared_ptr<PhotoProgressView> progressView() const { return progressView_; }
    std::shared_ptr<platform::ui::Label> failureLabel() const { return failureLabel_; }

private:
    float progress_ = 0;
    std::shared_ptr<PhotoProgressView> progressView_;
    std::shared_ptr<platform::ui::Label> failureLabel_;
};

}  // namespace quv
