#pragma once
// The post card of the circle squares: the feed's card with its views moved
// onto a white card of its own (backView, 10 points in from each side and 5
// from the top): the avatar at its top left, the name beside it, the text
// across the card, the pictures under the text, and the time with the
// comment, like and delete buttons along its bottom edge. In the edition
// that cuts long texts, a text of more than 100 characters shows its first
// 100 with the feed card's "more" label under them.
//
// Heights come from the post alone: the class heightWithJXQItem is the row
// (stored on the post, settled unless its one picture is not yet on disk),
// the instance heightWithJXQItem the card. Picture sizes are read from the
// disk cache only; measuring never downloads. Main thread only.
#include <memory>
#include <string>

#include "circles/CampusShareCell.h"

namespace quv {

class SquareShareCell : public CampusShareCell {
public:
    // The card's layout, in points.
    static constexpr double kCardInset = 10;
    static constexpr double kCardTop = 5;
    static constexpr double kAvatarSide = 32;
    static constexpr double kTextTop = 52;
    static constexpr double kStripHeight = 26;
    static constexpr double kButtonWidth = 60;
    static constexpr double kButtonHeight = 16;
    // A single picture not on disk yet is counted this high.
    static constexpr double kPendingPictureHeight = 160;
    // The edition that cuts long texts shows this many characters.
    static constexpr size_t kCutLength = 100;
    static constexpr double kMoreLabelHeight = 23;

    SquareShareCell(platform::ui::TableViewCellStyle style, const std::string& reuseIdentifier);

    std::shared_ptr<platform::ui::View> backView;

    // The row's height, stored as the post's cellHeight (confirmHeight set
    // unless its one picture is not yet on disk); 0 for none.
    static double heightWithJXQItem(const std::shared_ptr<JXQItemInfo>& post);
    static bool confirmHeightWithObject(const std::shared_ptr<JXQItemInfo>& post);
    // The card's height for the post.
    double cardHeightWithJXQItem(const std::shared_ptr<JXQItemInfo>& post) const;
    // The text the card shows: trimmed, cut in the edition that cuts long texts.
    static std::string shownTextOf(const std::string& content);

    void configWithJXQItem(const std::shared_ptr<JXQItemInfo>& post) override;
    void layoutSubviews() override;

protected:
    bool placesItsOwnText() const override { return true; }

private:
    void placeInCard();
    double cardHeight_ = 0;
};

}  // namespace quv
