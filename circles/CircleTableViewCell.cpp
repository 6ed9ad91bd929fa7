/*
 * Builds a circle's card once, when the cell is made, and afterwards only refills it, so a
 * recycled cell keeps its views and gets new pictures, texts and positions. The constructor runs
 * the layout, which stores the views that setCircleData writes to later. setCircleData works from
 * top to bottom, because the description is placed from the name's frame and the member strip from
 * the description's.
 */
#include "circles/CircleTableViewCell.h"

#include "circles/CircleModel.h"
#include "circles/JXQModels.h"
#include "helpers/BaseHelperTheme.h"
#include "helpers/UIImageViewCategory.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"

namespace quv {

namespace ui = platform::ui;

namespace {

// A counter: its icon of the "Circles" bundle, then the number 5 points on.
std::shared_ptr<ui::Label> partnerCounter(ui::View& card, double x, double y, const BaseHelperTheme::ImagePtr& icon) {
    auto box = ui::View::make<ui::View>(ui::Rect{x, y, 70, 16});
    auto image = ui::View::make<ui::ImageView>(ui::Rect{0, 0, 18, 16});
    image->setImage(icon);
    box->addSubview(image);
    auto label = ui::View::make<ui::Label>(ui::Rect{23, 0, 47, 16});
    label->setFont(ui::Font::system(14));
    label->setTextColor(ui::Color::lightGray());
    box->addSubview(label);
    card.addSubview(box);
    return label;
}

}  // namespace

CircleTableViewCell::CircleTableViewCell(ui::TableViewCellStyle style, const std::string& reuseIdentifier)
    : TableViewCell(style, reuseIdentifier) {
    // The width is the main screen's, not the table's. initUI may run only once per cell: a second
    // run would add another card and five more entries to memberImageViews.
    initUI({0, 0, ui::Screen::main().bounds.width(), kRowHeight});
}

void CircleTableViewCell::initUI(const ui::Rect& frame) {
    setFrame(frame);
    setBackgroundColor(ui::Color::clear());
    contentView()->setBackgroundColor(ui::Color::clear());
    // The card ends at 160 of the row's 170 points, which leaves 10 free below it.
    cardView = ui::View::make<ui::View>(ui::Rect{10, 10, frame.width() - 10, 150});
    cardView->setBackgroundColor(ui::Color::white());
    contentView()->addSubview(cardView);

    circleImageView = ui::View::make<ui::ImageView>(ui::Rect{0, 0, 100, 150});
    circleImageView->setContentMode(ui::ContentMode::ScaleAspectFill);
    circleImageView->setClipsToBounds(true);
    cardView->addSubview(circleImageView);

    const double x = 110;
    // In a 375-point row the card is 365 wide and the texts run from 110 to 355, 10 short of its
    // right edge.
    const double width = frame.width() - 130;
    nameLbl = ui::View::make<ui::Label>(ui::Rect{x, 15, width, 25});
    nameLbl->setFont(ui::Font::system(18));
    cardView->addSubview(nameLbl);

    descLbl = ui::View::make<ui::Label>(ui::Rect{x, 45, width, 40});
    descLbl->setFont(ui::Font::system(13));
    descLbl->setTextColor(ui::Color::gray());
    descLbl->setNumberOfLines(2);
    cardView->addSubview(descLbl);

    userImageView = ui::View::make<ui::View>(ui::Rect{x, 90, width, 36});
    for (size_t i = 0; i < kMemberPlaces; ++i) {
        // Places start 38 points apart and are 32 wide, so the fifth ends at 4 * 38 + 32 = 184.
        // The radius is half the side, which makes them round.
        auto member = ui::View::make<ui::ImageView>(ui::Rect{static_cast<double>(i) * 38, 2, 32, 32});
        member->layer().setCornerRadius(16);
        member->setClipsToBounds(true);
        userImageView->addSubview(member);
        memberImageViews.push_back(std::move(member));
    }
    cardView->addSubview(userImageView);

    commentCountLbl =
        partnerCounter(*cardView, x, 130, BaseHelperTheme::imageFromBundle(std::string("Circles"), "circle_comments"));
    userCountLbl = partnerCounter(*cardView, x + 80, 130,
                                  BaseHelperTheme::imageFromBundle(std::string("Circles"), "circle_users"));
}

void CircleTableViewCell::setCircleData(std::shared_ptr<QojCircle> circle) {
    circleData_ = std::move(circle);
    // Null drops the old circle, but the views keep showing what they had.
    if (!circleData_) return;
    const QojCircle& c = *circleData_;
    const std::string address = c.circleImageUrl.value_or("");
    // A picture the circle already holds wins over its address; the bundled one serves when there
    // is neither.
    if (c.circleImage) {
        UIImageViewCategory::setImageWithURLStr(circleImageView, std::nullopt, c.circleImage);
    } else if (!address.empty()) {
        UIImageViewCategory::setImageWithURLStr(circleImageView, address);
    } else {
        circleImageView->setImage(BaseHelperTheme::imageFromBundle(std::string("Circles"), "circle_class"));
    }

    const ui::Rect name = nameLbl->frame();
    nameLbl->setText(c.circleName.value_or(""));
    nameLbl->sizeToFit();
    // Top and height are put back after sizeToFit, so the description stays at 15 + 25 + 5 = 45.
    nameLbl->setFrame({name.x(), name.y(), std::min(nameLbl->frame().width(), name.width()), name.height()});

    const std::string reply = c.replyTitle.value_or("");
    descLbl->setText(!reply.empty() ? reply : c.circleDesc.value_or(""));
    const ui::Rect desc = descLbl->frame();
    descLbl->setFrame({desc.x(), nameLbl->frame().maxY() + 5, desc.width(), desc.height()});

    for (size_t i = 0; i < memberImageViews.size(); ++i) {
        const auto& place = memberImageViews[i];
        // A null user leaves a gap: {a, null, b} fills places 0 and 2. Users past the fifth are
        // not shown.
        if (i < c.users.size() && c.users[i]) {
            UIImageViewCategory::setCornerImageWithURLStr(place, c.users[i]->userImageName,
                                                          BaseHelperTheme::themeImageWithImageName("person_chat"));
        } else {
            UIImageViewCategory::setImageWithURLStr(place, std::nullopt, nullptr);
            place->setImage(nullptr);
        }
    }
    const ui::Rect strip = userImageView->frame();
    userImageView->setFrame({strip.x(), descLbl->frame().maxY() + 5, strip.width(), strip.height()});

    commentCountLbl->setText(std::to_string(c.replyCount));
    userCountLbl->setText(std::to_string(c.userCount));
}

}  // namespace quv
