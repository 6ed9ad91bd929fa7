#pragma once
// The card of one circle post in the feeds: the author's round avatar, name
// and date, the text with faces (a homework-report post's markup text in the
// editions that show it as such), one picture or a grid of up to nine
// thumbnails, and a bottom strip with delete (own posts only), like and
// comment count. A tap on a picture opens the paging viewer on all the
// post's pictures.
//
// The row height comes from the post alone (heightWithJXQItem, no cell is
// built) and is cached on the post when it is settled: a single picture not
// yet on disk is measured at 155 x 155 until its thumbnail arrives, which
// the cell reports to its delegate (reloadCellWith) so that the row is
// measured again at the fitted size. The cell sends no requests and changes
// nothing on a tap: its delegate does. Main thread only.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/TableViewCell.h"

namespace platform::ui {
class Button;
class Image;
class ImageView;
class Label;
class GestureRecognizer;
}  // namespace platform::ui

namespace quv {

class CircleModel;
class JXQItemInfo;
class QuvMLEmojiLabel;

class CampusShareCellDelegate {
public:
    virtual ~CampusShareCellDelegate() = default;
    // The like button was tapped.
    virtual void onBtnLike(platform::ui::Button& button, const std::shared_ptr<JXQItemInfo>& info) = 0;
    // A thumbnail the cell was waiting for has arrived.
    virtual void reloadCellWith(const std::shared_ptr<JXQItemInfo>& info) = 0;
    virtual void onBtnComment(const std::shared_ptr<JXQItemInfo>&) {}
    virtual void onBtnDelete(const std::shared_ptr<JXQItemInfo>&) {}
    virtual void onHomeworkReportClicked(const std::shared_ptr<JXQItemInfo>&) {}
    virtual void onvisibleClassesBtnClicked(const std::shared_ptr<JXQItemInfo>&) {}
};

class CampusShareCell : public platform::ui::TableViewCell {
public:
    static constexpr const char* kReuseIdentifier = "ClirclesHomeTableViewCell";
    // Layout constants, in points.
    static constexpr double kTextX = 63;
    static constexpr double kTextTop = 35;
    static constexpr double kSinglePictureSide = 155;
    static constexpr double kLineSpacing = 3;
    static constexpr double kFontSize = 15;
    static constexpr int kGridCells = 9;
    static constexpr int64_t kPictureTag = 200;
    // The strip's controls: 50 x 16, 2 above the card's bottom.
    static constexpr double kStripButtonWidth = 50;
    static constexpr double kStripButtonHeight = 16;

    CampusShareCell(platform::ui::TableViewCellStyle style, const std::string& reuseIdentifier);

    std::shared_ptr<JXQItemInfo> info;
    std::weak_ptr<CampusShareCellDelegate> delegate;
    std::shared_ptr<platform::ui::Image> placeImg;

    std::shared_ptr<platform::ui::View> bgView;
    std::shared_ptr<platform::ui::ImageView> imvPhoto;
    std::shared_ptr<platform::ui::Label> lblName;
    std::shared_ptr<platform::ui::Label> lblTime;
    std::shared_ptr<QuvMLEmojiLabel> lblContent;
    std::shared_ptr<platform::ui::Label> jxLblContent;
    std::shared_ptr<platform::ui::ImageView> imvBigImage;
    std::shared_ptr<platform::ui::View> smallImageContainer;
    std::vector<std::shared_ptr<platform::ui::ImageView>> smallImages;
    std::shared_ptr<platform::ui::View> lineView;
    std::shared_ptr<platform::ui::Button> btnDelete;
    std::shared_ptr<platform::ui::Button> btnLike;
    std::shared_ptr<platform::ui::Button> btnComment;

    // Made on first access; the cell itself never shows them (the interest
    // circles' lists and cells do).
    std::shared_ptr<platform::ui::Label> countLabel();
    std::shared_ptr<platform::ui::Label> timeLabel();
    std::shared_ptr<platform::ui::Label> markLable();

    // Fills the card with the post (none leaves every variable view hidden).
    virtual void configWithJXQItem(const std::shared_ptr<JXQItemInfo>& post);
    // A circle shown as a post: its id ("%d"), name, content, counts and picture; no date, no pictures.
    void configWithCircleModel(const CircleModel& circle);

    // The row height of the post, stored in its cellHeight when settled; 0 for none.
    static double heightWithJXQItem(const std::shared_ptr<JXQItemInfo>& post);
    // NO only for a post of exactly one picture whose thumbnail the picture
    // cache does not hold (a picture in memory counts as held).
    static bool confirmHeightWithObject(const std::shared_ptr<JXQItemInfo>& post);
    // Whether the post's text is drawn as markup (a homework-report post in
    // "QuvSorvik", "QuvTarsel" and "QuvPomra").
    static bool isMarkupPost(const JXQItemInfo& post);
    // The text before the first "(" and after the first ")".
    static std::string rangeString(const std::string& text);
    // A markup text as the markup label shows it: line breaks for <br> and
    // the ends of paragraphs and blocks, every other tag left out, trimmed.
    static std::string markupShownText(const std::string& markup);
    // The thumbnail of a post's one picture model as the picture cache holds
    // it on disk; nullptr for another post or a thumbnail not on disk.
    static std::shared_ptr<platform::ui::Image> singleThumbnailOnDisk(const JXQItemInfo& post);

    void prepareForReuse() override;
    void layoutSubviews() override;

    // Tap actions.
    void onBtnLike();
    void onBtnDelete();
    void onBtnComment();
    void showImage(platform::ui::GestureRecognizer& tap);

protected:
    // Whether a card of another shape sizes and places the post's plain text
    // itself after this card has filled it (the text is then set but not
    // measured here).
    virtual bool placesItsOwnText() const { return false; }

private:
    void showPictures(double& y);
    std::shared_ptr<platform::ui::Label> countLabel_, timeLabel_, markLable_;
};

}  // namespace quv
