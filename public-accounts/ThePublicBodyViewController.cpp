/*
 * Lays out an account's page from top to bottom: picture area, name, a thin line and the remarks.
 * The account is read while the views are created, so it must be set before then; without one the
 * labels stay empty.
 */
#include "public-accounts/ThePublicBodyViewController.h"

#include <algorithm>

#include "contacts/ContactModels.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "shell/base/ScreenClass.h"
#include "utilities/NSStringCategory.h"

namespace quv {

namespace ui = platform::ui;

QUV_REGISTER_SCREEN(ThePublicBodyViewController)

void ThePublicBodyViewController::createViews() {
    const double width = screenSize.width;
    backImageView = ui::View::make<ui::ImageView>(ui::Rect{0, 0, width, 130});
    titleLabel = ui::View::make<ui::Label>(ui::Rect{10, 130, width - 20, 30});
    titleLabel->setFont(ui::Font::boldSystem(16));
    titleLabel->setTextColor(ui::Color::withRGBA(0.55, 0.544, 0.544));
    auto line = ui::View::make<ui::View>(ui::Rect{0, 160, width, 0.5});
    line->setBackgroundColor(ui::Color::withWhite(0.696));
    const std::optional<std::string> remarks = pubAccount ? pubAccount->remarks : std::nullopt;
    const ui::Font font = ui::Font::system(13);
    // Measured with the label's own font and the width left by the margins, so the frame fits the
    // wrapped text.
    const ui::Size size = NSStringCategory::getHeightWithText(remarks, width - 20, font);
    // Remarks measured at 120 get a label 120 high, those at 400 one of 260.
    contentLabel = ui::View::make<ui::Label>(ui::Rect{8, 165, size.width, std::min(size.height, 260.0)});
    contentLabel->setFont(font);
    // Zero lifts the limit on lines, so the frame's height alone bounds the text.
    contentLabel->setNumberOfLines(0);
    contentLabel->setBackgroundColor(ui::Color::clear());
    if (pubAccount) {
        titleLabel->setText(pubAccount->name.value_or(""));
        contentLabel->setText(remarks.value_or(""));
    }
    for (const auto& part : std::vector<std::shared_ptr<ui::View>>{backImageView, titleLabel, line, contentLabel})
        view()->addSubview(part);
}

}  // namespace quv
