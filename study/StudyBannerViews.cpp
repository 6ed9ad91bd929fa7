/*
 * Turns a template number into a block of picture slots by walking a table that places slots
 * against the frames of earlier ones. createViews and resetType both go through setup, which sets
 * the block's frame, makes the slots and tags them. A slot's position in bannerArray_ is also its
 * index in the table, the index of the banner setupModelArray loads into it and, as the view's
 * tag, the index a tap reports. Pictures can go in only once setup has made the slots.
 */
#include "study/StudyBannerViews.h"

#include <cmath>

#include "helpers/UIImageViewCategory.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/Screen.h"
#include "study/CPStudyModels.h"

namespace quv {

namespace ui = platform::ui;
using ui::Rect;

namespace {

// Used between neighbouring slots and between rows. The 27.5 and 35 in widthForBannerType are the
// two side margins of 10 plus one or two of these gaps, so a change here has to be carried over
// there.
constexpr double kBannerGap = 7.5;
constexpr double kBannerLeft = 10;
constexpr int kNoSlot = -1;

ui::Rect bannerScreen() {
    return ui::Screen::main().bounds;
}

double tallBannerHeight() {
    return bannerScreen().height() * 125 / 480;
}

double fullBannerHeight() {
    return bannerScreen().height() * 80 / 480;
}

// A slot of a template: its type, the slot it stands right of (else at the
// left margin) and the slot it stands below (else at the top).
struct BannerSlotPlace {
    long type;
    int rightOf = kNoSlot;
    int below = kNoSlot;
};

// The outer index is the template number. rightOf and below must name earlier entries of the same
// template, because setup reads the frames of slots it has already placed. A template whose rows
// change also needs its case in heightForBannerModelType changed.
const std::vector<std::vector<BannerSlotPlace>>& bannerTemplates() {
    static const std::vector<std::vector<BannerSlotPlace>> templates = {
        {{.type = 3}},
        {{.type = 1}, {.type = 2, .rightOf = 0}},
        {{.type = 1}, {.type = 2, .rightOf = 0}, {.type = 3, .below = 0}},
        {{.type = 1}, {.type = 2, .rightOf = 0}, {.type = 2, .below = 1}, {.type = 1, .rightOf = 2, .below = 1}},
        {{.type = 1},
         {.type = 2, .rightOf = 0},
         {.type = 0, .below = 0},
         {.type = 0, .rightOf = 2, .below = 0},
         {.type = 0, .rightOf = 3, .below = 0}},
        {{.type = 1},
         {.type = 2, .rightOf = 0},
         {.type = 3, .below = 1},
         {.type = 0, .below = 2},
         {.type = 0, .rightOf = 3, .below = 2},
         {.type = 0, .rightOf = 4, .below = 2}},
        {{.type = 1},
         {.type = 2, .rightOf = 0},
         {.type = 2, .below = 1},
         {.type = 1, .rightOf = 2, .below = 1},
         {.type = 0, .below = 3},
         {.type = 0, .rightOf = 4, .below = 3},
         {.type = 0, .rightOf = 5, .below = 3}},
        {{.type = 1},
         {.type = 2, .rightOf = 0},
         {.type = 3, .below = 1},
         {.type = 2, .below = 2},
         {.type = 1, .rightOf = 3, .below = 2},
         {.type = 0, .below = 3},
         {.type = 0, .rightOf = 5, .below = 3},
         {.type = 0, .rightOf = 6, .below = 3}},
    };
    return templates;
}

// The picture of the slot type's size.
std::optional<std::string> bannerPictureFor(long bannerType, const CPBannerImageModel& images) {
    switch (bannerType) {
        case 0:
            return images.less;
        case 1:
            return images.small;
        case 2:
            return images.medium;
        case 3:
            return images.large;
        default:
            return std::nullopt;
    }
}

}  // namespace

// ---- StudyBanner -------------------------------------------------------------------------------

StudyBanner::StudyBanner(long bannerType)
    : ui::ImageView(Rect{}), bannerType_(bannerType), width_(widthForBannerType(bannerType)) {
    // heightFowBannerType answers with the tall height for an unknown type, so the range check
    // here is what makes such a slot 0 high, to match its width of 0.
    height_ = (bannerType >= 0 && bannerType <= 3) ? heightFowBannerType(bannerType) : 0;
    setBackgroundColor(ui::Color::white());
    setFrame(Rect{0, 0, width_, height_});
}

double StudyBanner::heightFowBannerType(long bannerType) {
    return bannerType == 3 ? fullBannerHeight() : tallBannerHeight();
}

double StudyBanner::widthForBannerType(long bannerType) {
    const double width = bannerScreen().width();
    // With a screen 320 wide this is ceil(292.5 / 3) = 98, which gives 101 for type 1 and 194.5
    // for type 2. Type 0 is ceil(285 / 3) = 95, and three of those with two gaps make 300, the
    // width of type 3.
    const double third = std::ceil((width - 27.5) / 3);
    switch (bannerType) {
        case 0:
            return std::ceil((width - 35) / 3);
        case 1:
            return third + 3;
        case 2:
            return width - 27.5 - third;
        case 3:
            return width - 20;
        default:
            return 0;
    }
}

// ---- StudyBannerModel --------------------------------------------------------------------------

long StudyBannerModel::templateNumber(const std::string& templateText) {
    for (long number = 0; number < 8; ++number) {
        // The whole text has to match: "3_1" gives 2, while "3_2" matches nothing and ends as 0,
        // the same number as "1_1".
        if (templateText == std::to_string(number + 1) + "_1") return number;
    }
    return 0;
}

double StudyBannerModel::heightForBannerModelType(long type) {
    // One gap is included per row, the last row too. On a screen 480 high tall is 132.5 and full
    // is 87.5, so template 5 (narrow and wide, full, three thirds) is 2 × 132.5 + 87.5 = 352.5.
    const double tall = tallBannerHeight() + kBannerGap;
    const double full = fullBannerHeight() + kBannerGap;
    switch (type) {
        case 0:
            return full;
        case 1:
            return tall;
        case 2:
            return tall + full;
        case 3:
        case 4:
            return 2 * tall;
        case 5:
            return 2 * tall + full;
        case 6:
            return 3 * tall;
        case 7:
            return 3 * tall + full;
        default:
            return 0;
    }
}

double StudyBannerModel::heightForModelType(long type) const {
    return (type >= 0 && type <= 7) ? heightForBannerModelType(type) : 200;
}

void StudyBannerModel::createViews() {
    setBackgroundColor(ui::Color::clear());
    setup();
}

std::shared_ptr<StudyBanner> StudyBannerModel::getBannerType(long bannerType) {
    auto banner = View::make<StudyBanner>(bannerType);
    banner->setUserInteractionEnabled(true);
    banner->addGestureRecognizer(std::make_shared<ui::TapGestureRecognizer>(weakly(&StudyBannerModel::tapAction)));
    // Appended before the slot is placed, so that later entries of the template can find it by its
    // index.
    bannerArray_.push_back(banner);
    return banner;
}

void StudyBannerModel::setup() {
    // The origin goes back to 0, 0 on each call, so a position the owner gave the block is lost
    // after resetType.
    setFrame(Rect{0, 0, bannerScreen().width(), heightForBannerModelType(type_)});
    // Leaves a block of height 0 without slots, and keeps the table lookup below in range.
    if (type_ < 0 || type_ > 7) return;
    const auto& places = bannerTemplates()[static_cast<size_t>(type_)];
    for (size_t index = 0; index < places.size(); ++index) {
        const auto& place = places[index];
        auto banner = getBannerType(place.type);
        Rect frame = banner->frame();
        // On a 320 × 480 screen template 2 puts slot 0 at (10, 0), slot 1 at x = 10 + 101 + 7.5 =
        // 118.5 and slot 2 at y = 125 + 7.5 = 132.5.
        frame.origin.x = kBannerLeft;
        frame.origin.y = 0;
        if (place.rightOf != kNoSlot)
            frame.origin.x = bannerArray_[static_cast<size_t>(place.rightOf)]->frame().maxX() + kBannerGap;
        if (place.below != kNoSlot)
            frame.origin.y = bannerArray_[static_cast<size_t>(place.below)]->frame().maxY() + kBannerGap;
        if ((type_ == 1 || type_ == 2) && index == 1) frame.size.height = bannerArray_[0]->frame().height();
        banner->setFrame(frame);
        addSubview(banner);
    }
    // The tag counts subviews of whatever kind, so it equals the slot index only while no other
    // subview stands in front of the slots.
    int64_t tag = 0;
    for (const auto& subview : subviews()) {
        if (std::dynamic_pointer_cast<StudyBanner>(subview)) subview->setTag(tag);
        ++tag;
    }
}

void StudyBannerModel::setupModelArray(const std::vector<std::shared_ptr<CPBannerModel>>& banners) {
    for (size_t index = 0; index < banners.size() && index < bannerArray_.size(); ++index) {
        const auto& banner = banners[index];
        // A missing banner or one without pictures skips its slot but does not shift the later
        // ones, so slot and banner indexes stay equal. The skipped slot keeps what it showed
        // before.
        if (!banner || !banner->images) continue;
        auto slot = bannerArray_[index];
        UIImageViewCategory::setImageWithURLStr(slot, bannerPictureFor(slot->bannerType(), *banner->images));
    }
}

void StudyBannerModel::resetType(long type) {
    // The old slots must leave both the view and the array before setup runs: leftover views would
    // shift the new tags, and leftover entries would be taken for the places rightOf and below
    // refer to. The new slots have no pictures until setupModelArray is called again.
    for (const auto& banner : bannerArray_) banner->removeFromSuperview();
    bannerArray_.clear();
    type_ = type;
    setup();
}

void StudyBannerModel::tapAction(ui::GestureRecognizer& recognizer) {
    const auto* slot = recognizer.view();
    auto delegate = bannerDelegate.lock();
    if (!slot || !delegate) return;
    delegate->modelSelectedIndex(*this, slot->tag());
}

}  // namespace quv
