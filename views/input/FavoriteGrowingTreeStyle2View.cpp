/*
 * Builds a fixed list of categories as tappable rows and keeps the chosen one in selectedModel.
 * The constructor only settles the preset; initUIWithTop fills growingTreeViewDataSource, adds
 * header and rows and sets the frame. It has to run once per view, since rows_ and the subviews
 * are added to, not replaced. rows_ and growingTreeViewDataSource share their indexes, so
 * selectItem turns one row number into both a check mark and a model.
 */
#include "views/input/FavoriteGrowingTreeStyle2View.h"

#include "helpers/BaseHelperTheme.h"
#include "platform/ui/Button.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"
#include "session/UserModuleModels.h"
#include "views/popups/FavoriteGrowingTreeView.h"

namespace quv {

using platform::ui::Color;
using platform::ui::Rect;
using platform::ui::View;

namespace {
constexpr double kHeaderHeight = 28;
constexpr double kRowHeight = 30;
}  // namespace

FavoriteGrowingTreeStyle2View::FavoriteGrowingTreeStyle2View(bool firstCategoryChosen)
    : firstCategoryChosen_(firstCategoryChosen) {
    applyPreset();
}

// Without the preset selectedModel is left as it is, null until a tap. The preset is a model of
// its own with the id of the first row's, not the object in growingTreeViewDataSource.
void FavoriteGrowingTreeStyle2View::applyPreset() {
    if (firstCategoryChosen_) selectedModel = NameValueModel::createWithModelId("1", "教育心得", std::string());
}

void FavoriteGrowingTreeStyle2View::initUIWithTop(double top) {
    const double width = platform::ui::Screen::main().bounds.width();
    growingTreeViewDataSource.clear();
    for (size_t i = 0; i < std::size(FavoriteGrowingTreeView::kCategories); ++i) {
        growingTreeViewDataSource.push_back(NameValueModel::createWithModelId(
            std::to_string(i + 1), FavoriteGrowingTreeView::kCategories[i], std::string()));
    }
    auto header = View::make<View>(Rect{0, 0, width, kHeaderHeight});
    header->setBackgroundColor(Color::withRGB255(246, 245, 245));
    auto title = View::make<platform::ui::Label>(Rect{8, 0, width - 16, kHeaderHeight});
    title->setText(kTitle);
    title->setFont(platform::ui::Font::system(14));
    title->setTextColor(Color::withRGB255(101, 103, 102));
    header->addSubview(title);
    addSubview(header);
    double y = kHeaderHeight;
    for (size_t i = 0; i < growingTreeViewDataSource.size(); ++i) {
        auto row = View::make<View>(Rect{0, y, width, kRowHeight});
        row->setBackgroundColor(Color::white());
        auto check = View::make<platform::ui::Button>(Rect{8, 10, 16, 16});
        check->setTag(kCheckTag);
        check->setImage(BaseHelperTheme::themeImageWithImageName("cell_no_select_icon"));
        check->setImage(BaseHelperTheme::themeImageWithImageName("cell_select_icon"), platform::ui::StateSelected);
        // Lets the touch reach the row, whose recognizer handles the tap.
        check->setUserInteractionEnabled(false);
        row->addSubview(check);
        auto name = View::make<platform::ui::Label>(Rect{34, 0, width - 44, kRowHeight});
        name->setFont(platform::ui::Font::system(14));
        name->setText(growingTreeViewDataSource[i]->name);
        row->addSubview(name);
        row->addGestureRecognizer(std::make_shared<platform::ui::TapGestureRecognizer>(
            whileShown([this, i](platform::ui::GestureRecognizer&) { selectItem(i); })));
        addSubview(row);
        rows_.push_back(row);
        y += kRowHeight;
    }
    auto strip = View::make<View>(Rect{0, y, width, 10});
    strip->setBackgroundColor(Color::white());
    addSubview(strip);
    // Four rows give y = 28 + 4 * 30 = 148; the strip ends at 158 and the frame adds 10 more, 168
    // in all.
    setFrame(Rect{0, top, width, y + 10 + 10});
    applyPreset();
}

void FavoriteGrowingTreeStyle2View::selectItem(size_t row) {
    if (row >= rows_.size() || row >= growingTreeViewDataSource.size()) return;
    if (auto* screen = window()) screen->endEditing(true);
    // Visits all rows so that the former check goes off; tapping the checked row keeps it checked.
    // The tag is the same in each row, so the search has to start at the row.
    for (size_t i = 0; i < rows_.size(); ++i) {
        if (auto check = std::dynamic_pointer_cast<platform::ui::Button>(rows_[i]->viewWithTag(kCheckTag))) {
            check->setSelected(i == row);
        }
    }
    selectedModel = growingTreeViewDataSource[row];
}

}  // namespace quv
