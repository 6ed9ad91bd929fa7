#pragma once
// The card of one public-account message: title (two lines), picture,
// excerpt (five lines), time and "查看全文", on a white card over grey.
// Every card is as high as the screen allows for a picture of H x 150 / 480
// whatever its texts. It shows a stored message (setMessageInfo) or one of
// the server (setMsgModel); "查看全文" tells the delegate, and a tap on the
// picture shows it full screen where the look allows. Main thread.
#include <memory>

#include "platform/ui/TableViewCell.h"

namespace platform::ui {
class Button;
class GestureRecognizer;
class ImageView;
class Label;
}  // namespace platform::ui

namespace quv {

class MessageInfo;
class PublicAccountCheckDelegate;
class PublicMsgModel;

class PublicAccountTableViewCell : public platform::ui::TableViewCell {
public:
    static constexpr const char* kReuseIdentifier = "PublicAccountCell";
    static constexpr const char* kCheckTitle = "查看全文";

    // A new cell with its button and picture wired.
    static std::shared_ptr<PublicAccountTableViewCell> create();
    PublicAccountTableViewCell();

    std::shared_ptr<platform::ui::View> backView;
    std::shared_ptr<platform::ui::Label> titleLabel;
    std::shared_ptr<platform::ui::ImageView> contentImageView;
    std::shared_ptr<platform::ui::Label> contentLabel;
    std::shared_ptr<platform::ui::Label> timeLabel;
    std::shared_ptr<platform::ui::Button> chackBtn;
    std::shared_ptr<MessageInfo> messageInfo;
    std::shared_ptr<PublicMsgModel> msgModel;
    std::weak_ptr<PublicAccountCheckDelegate> delegate;

    void setMessageInfo(std::shared_ptr<MessageInfo> message);
    void setMsgModel(std::shared_ptr<PublicMsgModel> message);

    // The picture's height, H x 150 / 480.
    static double pictureHeight();
    static double heightForBackView() { return pictureHeight() + 178; }
    static double heightForCellWith() { return heightForBackView() + 10; }

    void checkBtnAction();
    void imageViewTap(platform::ui::GestureRecognizer& recognizer);
};

}  // namespace quv
