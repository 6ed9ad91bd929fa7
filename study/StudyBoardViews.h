#pragma once
// Two pieces of the study screens of the Wendaro editions:
//
// GeneralTopStudyUtilityView, a one-line row of pictures, one per
// recommended app type, sharing the screen width W out evenly: n pictures
// of (W - (n - 1) × g - 20) / n × 65 from x = 10, the gap g 7 for two or
// four, 7.5 for three, 0 otherwise (so five or more run past the right
// edge: the row does not scroll). A tap goes to the delegate with the row.
//
// BlackboardView, the market's header: a blue board with the day's courses,
// the term's length top right ("共 20 周") and along its bottom a green bar
// from "开学" to "期末" whose fill the owner sets; the week marker ("14")
// stands centred over the fill's end. NumberView is three labels in a row.
// Main thread only.
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/CollectionView.h"
#include "study/GeneralTopStudyUtilityViewDelegate.h"
#include "views/base/BaseView.h"
#include "views/charts/ZDProgressView.h"

namespace platform::ui {
class ImageView;
class Label;
}  // namespace platform::ui

namespace quv {

class CPRecommandType;

class StudyUtilityCollectionViewCell : public platform::ui::CollectionViewCell {
public:
    static constexpr const char* kReuseIdentifier = "StudyUtilityCollectionViewCell";
    explicit StudyUtilityCollectionViewCell(const platform::ui::Rect& frame = {0, 0, 83.5, 65});

    // The item size for n items.
    static platform::ui::Size getContentViewSizeByDataSourceCount(long count);

    long cpRecommandCount = 0;
    // Keeps the type, sizes the picture for the count and loads the type's background.
    void setCpRecommandType(const std::shared_ptr<CPRecommandType>& type);
    std::shared_ptr<CPRecommandType> cpRecommandType() const { return type_; }
    std::shared_ptr<platform::ui::ImageView> iconImageView() const { return iconImageView_; }

private:
    std::shared_ptr<CPRecommandType> type_;
    std::shared_ptr<platform::ui::ImageView> iconImageView_;
};

class GeneralTopStudyUtilityView : public BaseView,
                                   public platform::ui::CollectionViewDataSource,
                                   public platform::ui::CollectionViewDelegate {
public:
    using BaseView::BaseView;

    std::vector<std::shared_ptr<CPRecommandType>> topStudyUtilityArray;
    std::shared_ptr<platform::ui::CollectionView> utilityMainCollectionView;
    std::weak_ptr<GeneralTopStudyUtilityViewDelegate> delegate;

    void createViews() override;
    void createEvents() override;

    long numberOfItemsInSection(platform::ui::CollectionView&, long) override {
        return static_cast<long>(topStudyUtilityArray.size());
    }
    std::shared_ptr<platform::ui::CollectionViewCell> cellForItemAtIndexPath(
        platform::ui::CollectionView& view, const platform::ui::IndexPath& path) override;
    std::optional<platform::ui::Size> sizeForItemAtIndexPath(platform::ui::CollectionView&,
                                                             const platform::ui::IndexPath&) override;
    std::optional<platform::ui::EdgeInsets> insetForSectionAtIndex(platform::ui::CollectionView&,
                                                                   long section) override;
    std::optional<double> minimumLineSpacingForSectionAtIndex(platform::ui::CollectionView&, long) override {
        return 7;
    }
    std::optional<double> minimumInteritemSpacingForSectionAtIndex(platform::ui::CollectionView&, long) override {
        return 7;
    }
    void didSelectItemAtIndexPath(platform::ui::CollectionView&, const platform::ui::IndexPath& path) override;
};

class NumberView : public platform::ui::View {
public:
    NumberView(const platform::ui::Rect& frame, std::string startText, std::string middleText, std::string endText);

    // Replaces the middle text (shown as given) and moves the end label after it.
    void setMiddleLabelText(const std::string& text);
    const std::string& middleLabelText() const { return middleLabelText_; }
    std::shared_ptr<platform::ui::Label> startLabel() const { return startLabel_; }
    std::shared_ptr<platform::ui::Label> middleLabel() const { return middleLabel_; }
    std::shared_ptr<platform::ui::Label> endLabel() const { return endLabel_; }

private:
    std::string startText_, middleText_, endText_, middleLabelText_;
    std::shared_ptr<platform::ui::Label> startLabel_, middleLabel_, endLabel_;
};

class BlackboardView : public BaseView, public ZDProgressViewDelegate {
public:
    static constexpr const char* kCourses = "语文、数学、英语、体育";
    static constexpr const char* kMarkerPicture = "img";
    using BaseView::BaseView;

    void createViews() override;
    void createEvents() override;
    void getProgressFrame(const platform::ui::Rect& fill) override;

    std::shared_ptr<NumberView> startNumberView;
    std::shared_ptr<NumberView> endNumberView;
    std::shared_ptr<ZDProgressView> zdProgressView;
};

}  // namespace quv
