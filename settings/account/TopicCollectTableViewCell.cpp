#include "settings/account/TopicCollectTableViewCell.h"

#include <algorithm>

#include "circles/JXQModels.h"
#include "helpers/BaseHelperTheme.h"
#include "helpers/UIImageViewCategory.h"
#include "images/BaseImageViewer.h"
#include "input/QuvMLEmojiLabel.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Screen.h"

namespace quv {

namespace ui = platform::ui;
using ui::Rect;

TopicCollectTableViewCell::TopicCollectTableViewCell()
    : ui::TableViewCell(ui::TableViewCellStyle::Default, kReuseIdentifier) {
    const double width = ui::Screen::main().bounds.width();
    setSelectionStyle(ui::TableViewCellSelectionStyle::None);
    avatar_ = ui::View::make<ui::ImageView>(Rect(10, 10, 40, 40));
    name_ = ui::View::make<ui::Label>(Rect(60, 10, 200, 20));
    name_->setFont(ui::Font::system(13));
    name_->setTextColor(BaseHelperTheme::currentThemeColor());
    content_ = ui::View::make<QuvMLEmojiLabel>(Rect(60, 30, width - 70, 30));
    content_->setNumberOfLines(1);
    content_->setLineBreakMode(ui::LineBreakMode::TruncateTail);
    content_->setDisableThreeCommon(true);
    content_->setLineSpacing(0);
    thumb_ = ui::View::make<ui::ImageView>(Rect(width - 70, 10, 40, 40));
    thumb_->setClipsToBounds(true);
    for (const std::shared_ptr<ui::View>& part :
         {std::static_pointer_cast<ui::View>(avatar_), std::static_pointer_cast<ui::View>(name_),
          std::static_pointer_cast<ui::View>(content_), std::static_pointer_cast<ui::View>(thumb_)})
        contentView()->addSubview(part);
}

void TopicCollectTableViewCell::setPost(const JXQItemInfo& post) {
    // The pictures' taps hold the cell weakly, so they are wired once it is shared.
    if (!tapsWired_) {
        tapsWired_ = true;
        for (auto* picture : {&avatar_, &thumb_}) {
            (*picture)->setUserInteractionEnabled(true);
            auto tap = std::make_shared<ui::TapGestureRecognizer>(
                [cell = weakly(&TopicCollectTableViewCell::showPicture),
                 view = std::weak_ptr<ui::ImageView>(*picture)](ui::GestureRecognizer&) {
                    if (auto shown = view.lock()) cell(shown);
                });
            (*picture)->addGestureRecognizer(tap);
        }
    }
    // A round picture, not a rounded clip: drawing a clipped layer per row
    // costs more than the rest of the row. The theme picture carries its
    // file, so its round copy is made once and then read from the decoded
    // pictures' cache.
    UIImageViewCategory::setCornerImageWithURLStr(avatar_, post.userThumb,
                                                  BaseHelperTheme::themeImageWithImageName("login_head_image"));
    name_->setText(post.userName);
    content_->setText(post.content);
    const bool hasPicture = !post.images.empty() && post.images.front();
    thumb_->setHidden(!hasPicture);
    // The text stops short of the thumbnail instead of running under it.
    const double width = ui::Screen::main().bounds.width();
    const double textRight = hasPicture ? thumb_->frame().x() - 8 : width - 10;
    content_->setFrame(Rect(60, 30, textRight - 60, 30));
    name_->setFrame(Rect(60, 10, std::min(200.0, textRight - 60), 20));
    if (hasPicture) UIImageViewCategory::setImageWithURLStr(thumb_, post.images.front()->thumb);
}

void TopicCollectTableViewCell::showPicture(const std::shared_ptr<ui::ImageView>& picture) {
    auto viewer = ui::View::make<BaseImageViewer>();
    viewer->showWithImageViews({picture}, picture);
}

}  // namespace quv
