/*
 * Builds two cells of picture buttons, one laid out once from the screen width and one laid out
 * again from its own bounds. The first shows its bundled pictures at once and lets downloaded ones
 * replace them when they arrive, so a slow or failed download still leaves a picture on each
 * button.
 */
#include "desk/DeskPictureButtonCells.h"

#include "helpers/BaseHelperTheme.h"
#include "platform/devices/ImageDownloader.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "study/CPModuleData.h"

using platform::ui::Color;
using platform::ui::Rect;
using platform::ui::View;

namespace quv {

namespace {

// The button's background from the address, its current picture until then.
void loadBackground(const std::shared_ptr<platform::ui::Button>& button, const std::optional<std::string>& url) {
    if (!url || url->empty()) return;
    // Held weakly so that a pending download does not keep the button alive; if the button has
    // gone by then, the picture is dropped.
    std::weak_ptr<platform::ui::Button> weak = button;
    platform::ImageDownloader::sharedDownloader()->downloadImageWithURL(
        *url, [weak](std::shared_ptr<platform::ui::Image> image) {
            auto shown = weak.lock();
            if (shown && image) shown->setBackgroundImage(image);
        });
}

}  // namespace

DeskTableViewCell::DeskTableViewCell(platform::ui::TableViewCellStyle style, std::string reuseIdentifier)
    : BaseTableViewCell(style, std::move(reuseIdentifier)) {
    const double width = platform::ui::Screen::main().bounds.width();
    const Color ground = Color::withRGBA(0.965, 0.965, 0.957);
    contentView()->setBackgroundColor(ground);
    containView_ = View::make<View>(Rect{0, 8, width, 80});
    containView_->setBackgroundColor(Color::white());
    contentView()->addSubview(containView_);
    const double half = width / 2;
    studyBtn_ = View::make<platform::ui::Button>(Rect{0, 0, half - 1, 80});
    studyBtn_->setTag(0);
    containView_->addSubview(studyBtn_);
    lineView_ = View::make<View>(Rect{half - 1, 15, 1, 50});
    lineView_->setBackgroundColor(ground);
    containView_->addSubview(lineView_);
    safeBtn_ = View::make<platform::ui::Button>(Rect{lineView_->frame().maxX(), 0, half, 80});
    safeBtn_->setTag(1);
    containView_->addSubview(safeBtn_);
}

void DeskTableViewCell::confingCellValue(const std::vector<std::shared_ptr<CPRecommandType>>& types) {
    // Set on every call, before any download starts, so that a reused cell does not keep the
    // pictures of its earlier row.
    safeBtn_->setBackgroundImage(BaseHelperTheme::themeImageWithImageName(kSafeImage));
    studyBtn_->setBackgroundImage(BaseHelperTheme::themeImageWithImageName(kStudyImage));
    if (types.size() < 2) return;
    // Position decides the button: the first type is for study, the second for safety. Each is
    // tested for null alone, so one missing type does not stop the other.
    if (types[0]) loadBackground(studyBtn_, types[0]->background);
    if (types[1]) loadBackground(safeBtn_, types[1]->background);
}

AttendTableViewCell::AttendTableViewCell(platform::ui::TableViewCellStyle style, std::string reuseIdentifier)
    : BaseTableViewCell(style, std::move(reuseIdentifier)) {
    contentView()->setBackgroundColor(Color::withRGB255(246, 246, 244));
    // Made without a frame, since layoutSubviews sizes it and its button from the cell's bounds.
    containView_ = View::make<View>();
    containView_->setBackgroundColor(Color::gray());
    contentView()->addSubview(containView_);
    kaoQingBtn_ = View::make<platform::ui::Button>();
    kaoQingBtn_->setTitleColor(Color::black());
    kaoQingBtn_->titleLabel()->setFont(platform::ui::Font::system(16));
    kaoQingBtn_->setBackgroundImage(BaseHelperTheme::themeImageWithImageName(kAttendImage));
    containView_->addSubview(kaoQingBtn_);
}

void AttendTableViewCell::layoutSubviews() {
    BaseTableViewCell::layoutSubviews();
    const Rect own = bounds();
    containView_->setFrame({0, 8, own.width(), own.height() - 8});
    // Uses the strip's bounds, which start at zero, and not its frame, whose y of 8 would push the
    // button down a second time.
    kaoQingBtn_->setFrame(containView_->bounds());
}

}  // namespace quv
