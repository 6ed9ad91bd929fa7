#pragma once
// The card of one campus news item: title (two lines), picture, summary
// (five lines), time, "查看全文" and the comment count as a short number
// ("0", the number up to 999, "%.1f+千", "%.1f+万", "100万+"). Every card is
// 298 high in a 308-point row whatever its texts. Main thread.
#include <memory>

#include "platform/ui/TableViewCell.h"

namespace platform::ui {
class Button;
class ImageView;
class Label;
}  // namespace platform::ui

namespace quv {

class CampusNewsModel;
class NewsTableViewCellDelegate;

class NewsTableViewCell : public platform::ui::TableViewCell {
public:
    static constexpr const char* kReuseIdentifier = "PublicAccountCell";
    static constexpr const char* kCheckTitle = "查看全文";
    static constexpr double kBackHeight = 298;
    static constexpr double kCreatedBackHeight = 328;

    // A new cell with its two buttons wired.
    static std::shared_ptr<NewsTableViewCell> create();
    NewsTableViewCell();

    std::weak_ptr<NewsTableViewCellDelegate> newsDelegate;
    std::shared_ptr<CampusNewsModel> newsModel;
    std::shared_ptr<platform::ui::View> backView;
    std::shared_ptr<platform::ui::Label> titleLabel;
    std::shared_ptr<platform::ui::ImageView> contentImageView;
    std::shared_ptr<platform::ui::Label> contentLabel;
    std::shared_ptr<platform::ui::Label> timeLabel;
    std::shared_ptr<platform::ui::Button> chackBtn;
    std::shared_ptr<platform::ui::Button> btnComment;

    void setNewsModel(std::shared_ptr<CampusNewsModel> news);
    static double heightForBackView() { return kBackHeight; }
    static double heightForCellWith() { return heightForBackView() + 10; }

    void checkBtnAction();
    void onBtnComment();
};

}  // namespace quv
