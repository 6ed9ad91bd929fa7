#pragma once
// The banner block of the study main screen: up to eight banner pictures
// laid out by one of eight fixed templates the server names ("1_1" to
// "8_1", numbers 0 to 7), each slot showing the banner picture of the size
// that suits it, a tap on a slot reported by its index. Every size follows
// from the main screen's bounds W × H:
//   slot type 0 (third):  ceil((W - 35) / 3) × H·125/480, the "less" picture;
//   slot type 1 (narrow): ceil((W - 27.5) / 3) + 3 × H·125/480, "small";
//   slot type 2 (wide):   W - 27.5 - ceil((W - 27.5) / 3) × H·125/480, "medium";
//   slot type 3 (full):   W - 20 × H·80/480, "large";
// any other slot type is 0 × 0. Slots sit 10 points from the left edge and
// 7.5 points apart; each row of slots adds its height and 7.5 to the block.
// Main thread only.
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/ImageView.h"
#include "study/StudyBannerModelSelectedDelegate.h"
#include "views/base/BaseView.h"

namespace quv {

class CPBannerModel;

// One picture slot: white until its banner's picture loads.
class StudyBanner : public platform::ui::ImageView {
public:
    explicit StudyBanner(long bannerType);

    static double heightFowBannerType(long bannerType);
    static double widthForBannerType(long bannerType);

    long bannerType() const { return bannerType_; }
    double width() const { return width_; }
    double height() const { return height_; }

private:
    long bannerType_ = 0;
    double width_ = 0;
    double height_ = 0;
};

class StudyBannerModel : public BaseView {
public:
    // Made through BaseView::create(Rect{}, type); the block sets its own frame.
    StudyBannerModel(const platform::ui::Rect& frame, long type) : BaseView(frame), type_(type) {}

    // The template number of a server's template text ("1_1" 0 ... "8_1" 7); any other text is 0.
    static long templateNumber(const std::string& templateText);
    // The block height of a template number 0 to 7 (0 for any other).
    static double heightForBannerModelType(long type);
    // The same, with 200 for a number outside 0 to 7.
    double heightForModelType(long type) const;

    std::weak_ptr<StudyBannerModelSelectedDelegate> bannerDelegate;

    long type() const { return type_; }
    const std::vector<std::shared_ptr<StudyBanner>>& bannerArray() const { return bannerArray_; }

    void createViews() override;
    // Item i's picture of the slot's size goes into slot i; extra items are
    // left out, extra slots stay white.
    void setupModelArray(const std::vector<std::shared_ptr<CPBannerModel>>& banners);
    // Drops every slot and lays out the template of the number.
    void resetType(long type);

private:
    void setup();
    std::shared_ptr<StudyBanner> getBannerType(long bannerType);
    void tapAction(platform::ui::GestureRecognizer& recognizer);

    long type_ = 0;
    std::vector<std::shared_ptr<StudyBanner>> bannerArray_;
};

}  // namespace quv
