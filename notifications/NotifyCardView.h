#pragma once
// The card of one notification, as its reader's detail (MsgNotifyDetailedCell)
// and its sender's detail (NotifyDetailHeaderCell) show it: a white rounded
// box with the text (which copies on a long press) and, where the running
// edition's look shows attachments, the pictures and the first voice clip.
// A tap on a picture opens the notification's pictures in the pager. The
// cells add their own rows (the title row, the sender, the time, the
// buttons) to the card and place the text; the card places the attachments
// below it. Main thread only.
#include <memory>
#include <optional>
#include <string>

#include "images/GridPhotoCollectionView.h"
#include "input/RecordCustomView.h"
#include "platform/ui/View.h"

namespace quv {

class AudioModel;
class NotificationModel;
class NotifyCopyLabel;

class NotifyCardView : public platform::ui::View,
                       public GridPhotoCollectionViewDelegate,
                       public RecordCustomViewDelegate {
public:
    // The text starts 50 points down, 5 in from the left; the title row above it is 40 high.
    static constexpr double kTitleRowHeight = 40;
    static constexpr double kTextTop = 50;

    NotifyCardView(const platform::ui::Rect& frame, double textSize);
    ~NotifyCardView() override;

    std::shared_ptr<NotifyCopyLabel> contentLabel() const { return content_; }
    std::shared_ptr<GridPhotoCollectionView> pictures() const { return pictures_; }
    // The first clip's view while the card shows one.
    std::shared_ptr<RecordCustomView> clip() const { return clip_; }
    // The width of the text and the pictures: the card's less 10.
    double textWidth() const;

    // The card's text and pictures for the notification (the pictures shown
    // where the look shows attachments); the cell places the text.
    void showNotification(const NotificationModel& model);
    // Places the pictures and the first clip from `top` down, each `gap`
    // below what is over it (a clip takes 40 points), and returns the y
    // below them; without attachments to show it lets the clip go.
    double layoutAttachments(const NotificationModel& model, double top, double gap);
    // Stops the clip playing and takes its view off the card.
    void releaseClip();

    // The text the card shows: the notification's text after six spaces.
    static std::string contentText(const NotificationModel& model);
    // The sender's name the cards show: the signature where the look says so, else the sender.
    static std::string senderText(const NotificationModel& model);
    // Whether the look shows the notification's pictures and clip.
    static bool showsAttachments();

    bool handlesGridPhotoTaps() const override { return true; }
    void gridPhotoCollectionViewDidSelectItemAtIndexPath(GridPhotoCollectionView& grid,
                                                         const platform::ui::IndexPath& path) override;

private:
    void showClip(const std::shared_ptr<AudioModel>& clip);

    std::shared_ptr<NotifyCopyLabel> content_;
    std::shared_ptr<GridPhotoCollectionView> pictures_;
    std::shared_ptr<RecordCustomView> clip_;
};

}  // namespace quv
