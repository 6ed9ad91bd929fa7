#pragma once
// The whole post at the top of the post detail: the author's round avatar,
// name and date ("yyyy-MM-dd HH:mm"), the full text (a homework-report
// post's markup text in the editions that show it as such; never folded),
// one picture or a grid of up to nine full-size pictures, the like button
// with the plain like count, and "删除" after the date on the signed-in
// role's own post.
//
// The height comes from the post alone (heightWithJXQItem) and is not
// cached: a single picture not yet on disk is measured at 150 x 150 until
// its thumbnail arrives, which the header reports to its delegate
// (reloadHeadDetailWith) so that the screen builds a new header at the
// fitted size. A like tap only tells the delegate; a delete tap asks
// "确定删除吗？" first (unless the user level refuses, which tells the
// delegate at once). Link taps in the text go to the delegate as well.
// Main thread only.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "input/QuvMLEmojiLabel.h"
#include "platform/ui/TableViewCell.h"

namespace platform::ui {
class Button;
class GestureRecognizer;
class ImageView;
class Label;
}  // namespace platform::ui

namespace quv {

class JXQItemInfo;

class CampusDetailsHeaderDelegate : public MLEmojiLabelDelegate {
public:
    // A thumbnail the header was waiting for has arrived.
    virtual void reloadHeadDetailWith(const std::shared_ptr<JXQItemInfo>& info) = 0;
    virtual void onBtnLike(platform::ui::Button& button, const std::shared_ptr<JXQItemInfo>& info) = 0;
    // The deletion was confirmed (or the user level refused the question).
    virtual void onBtnDeleteWithJXQInfo(const std::shared_ptr<JXQItemInfo>&) {}
};

class CampusDetailsHeader : public platform::ui::TableViewCell {
public:
    static constexpr double kTextTop = 71;
    static constexpr double kFontSize = 15;
    static constexpr double kLineSpacing = 3;
    static constexpr double kSinglePictureSide = 155;
    static constexpr double kPlaceholderSide = 150;
    static constexpr int kGridCells = 9;
    static constexpr int64_t kPictureTag = 200;
    static constexpr const char* kDeleteQuestion = "确定删除吗？";
    static constexpr const char* kCircleTagText = "幼儿教育";

    CampusDetailsHeader(platform::ui::TableViewCellStyle style, const std::string& reuseIdentifier);

    std::shared_ptr<JXQItemInfo> info;
    std::weak_ptr<CampusDetailsHeaderDelegate> delegate;
    // The circle type of the screen; 4 turns the link-aware text on in the
    // editions that detect names and topics.
    int64_t circleType = 0;

    std::shared_ptr<platform::ui::ImageView> imvPhoto;
    std::shared_ptr<platform::ui::Label> lblName;
    std::shared_ptr<platform::ui::Label> lblTime;
    std::shared_ptr<platform::ui::Label> lblCircle;
    std::shared_ptr<QuvMLEmojiLabel> lblContent;
    std::shared_ptr<platform::ui::Label> jxLblContent;
    std::shared_ptr<platform::ui::ImageView> imvBigImage;
    std::shared_ptr<platform::ui::View> smallImageContainer;
    std::vector<std::shared_ptr<platform::ui::ImageView>> smallImages;
    std::shared_ptr<platform::ui::Button> btnLike;
    std::shared_ptr<platform::ui::Button> btnDelete;

    // The header's height for the post: text + pictures + 90.
    static double heightWithJXQItem(const std::shared_ptr<JXQItemInfo>& post);
    void configWithJXQItem(const std::shared_ptr<JXQItemInfo>& post);

    void prepareForReuse() override;
    void layoutSubviews() override;

    // Tap actions.
    void onBtnLike();
    void onBtnDelete();
    void showImage(platform::ui::GestureRecognizer& tap);
    // Whether the touched view may start a gesture of the header.
    bool gestureRecognizerShouldReceiveTouch(const platform::ui::View& touched) const;
    // The text before the first "(" and after the first ")".
    static std::string rangeString(const std::string& text);

private:
    void wireActions();
    void showPictures(double y);
    void confirmDeletion();
};

}  // namespace quv
