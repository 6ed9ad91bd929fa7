#pragma once
// The pieces of the study main screen: the section header (a coloured bar
// and a grey title) and the row of a learning record (a white card with a
// red dot, what was learnt, when, and the app's picture).
#include <memory>
#include <optional>

#include "platform/ui/Color.h"
#include "platform/ui/View.h"
#include "views/base/BaseTableViewCell.h"

namespace platform::ui {
class ImageView;
class Label;
}  // namespace platform::ui

namespace quv {

class StudySectionView : public platform::ui::View {
public:
    // The bar 15 points shorter than the view and centred, the title beside it.
    explicit StudySectionView(const platform::ui::Rect& frame);

    void setIndicatorColor(const platform::ui::Color& color);
    std::shared_ptr<platform::ui::View> indicator() const { return indicator_; }
    std::shared_ptr<platform::ui::Label> titleLabel() const { return titleLabel_; }

private:
    std::optional<platform::ui::Color> indicatorColor_;
    std::shared_ptr<platform::ui::View> indicator_;
    std::shared_ptr<platform::ui::Label> titleLabel_;
};

class StudyLineMainTableViewCell : public BaseTableViewCell {
public:
    static constexpr const char* kReuseIdentifier = "Section2Id";
    StudyLineMainTableViewCell();

    std::shared_ptr<platform::ui::View> backView() const { return backView_; }
    std::shared_ptr<platform::ui::View> redView() const { return redView_; }
    std::shared_ptr<platform::ui::Label> studyTitle() const { return studyTitle_; }
    std::shared_ptr<platform::ui::Label> time() const { return time_; }
    std::shared_ptr<platform::ui::ImageView> rightImageView() const { return rightImageView_; }

private:
    std::shared_ptr<platform::ui::View> backView_;
    std::shared_ptr<platform::ui::View> redView_;
    std::shared_ptr<platform::ui::Label> studyTitle_;
    std::shared_ptr<platform::ui::Label> time_;
    std::shared_ptr<platform::ui::ImageView> rightImageView_;
};

}  // namespace quv
