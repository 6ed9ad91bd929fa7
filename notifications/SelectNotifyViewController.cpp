/*
 * Lets the user pick one of two notification types and passes the choice back to the sending form.
 * The form sets notifyType before the screen loads; loadData turns it into the pair of check
 * marks, a tap updates both, and confirm hands over notifyType. The marks only drive the display,
 * while notifyType is what the form receives, so a change to one needs the matching change to the
 * other.
 */
#include "notifications/SelectNotifyViewController.h"

#include <string>

#include "helpers/BaseHelperText.h"
#include "helpers/BaseHelperTheme.h"
#include "notifications/NotifyScreens.h"
#include "notifications/SendNotifyLook.h"
#include "platform/ui/Application.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableViewCell.h"
#include "shell/base/ScreenClass.h"
#include "views/buttons/NbButton.h"

namespace quv {

using platform::ui::Color;
using platform::ui::Font;
using platform::ui::IndexPath;
using platform::ui::Label;
using platform::ui::Rect;
using platform::ui::View;

QUV_REGISTER_SCREEN(SelectNotifyViewController)

namespace {

struct TypeRow {
    const char* title;
    const char* explanation;
    uint64_t type;
};
// The order is the row order: row 0 stands for type 1 and row 1 for type 2. loadData and the tap
// handler rely on it, as does the fixed row count of 2.
constexpr TypeRow kTypeRows[] = {
    {"一般通知", "以短信通知家长，不要求家长回复", 1},
    {"重要通知", "以短信通知家长，要求家长在APP内回复", 2},
};
// The tags find the two labels again in a reused cell, which offers no typed access to them.
constexpr int64_t kTypeTitleTag = 1;
constexpr int64_t kTypeExplanationTag = 2;
// The confirm button keeps its own orange whatever the edition's theme.
const Color kTypeConfirmOrange = Color::withRGB255(255, 177, 19);

}  // namespace

// The pointer leads into the look's own string and is valid only as long as that string is neither
// changed nor destroyed.
const char* SelectNotifyViewController::formClassName() {
    return SendNotifyLook::current().formScreen.c_str();
}

void SelectNotifyViewController::loadData() {
    // Any type other than 1 checks the second row, so exactly one mark is set whatever the form
    // passed in.
    checks_ = notifyType == 1 ? std::vector<int>{1, 0} : std::vector<int>{0, 1};
}

void SelectNotifyViewController::createFields() {
    const auto screen = platform::ui::Screen::main().bounds.size;
    table_ = View::make<platform::ui::TableView>(
        Rect{0, 0, screen.width, screen.height - platform::ui::Application::kStatusBarHeight - 44},
        platform::ui::TableViewStyle::Plain);
}

void SelectNotifyViewController::createViews() {
    setTitle(kTitle);
    BaseHelperText::setExtraCellLineHidden(*table_);
    view()->addSubview(table_);
}

void SelectNotifyViewController::createEvents() {
    table_->setDataSource(asDelegate<platform::ui::TableViewDataSource>());
    table_->setDelegate(asDelegate<platform::ui::TableViewDelegate>());
}

// Builds a new image view on each call, because a view can sit in only one cell at a time.
std::shared_ptr<platform::ui::ImageView> SelectNotifyViewController::cellForAccessViewWithSelected(bool selected) {
    auto mark = View::make<platform::ui::ImageView>(Rect{0, 0, 25, 25});
    mark->setImage(BaseHelperTheme::themeImageWithImageName(selected ? kChosenIcon : kNotChosenIcon));
    return mark;
}

std::shared_ptr<platform::ui::TableViewCell> SelectNotifyViewController::cellForRowAtIndexPath(
    platform::ui::TableView& table, const IndexPath& path) {
    static constexpr const char* kIdentifier = "SelectNotifyCell";
    auto cell = table.dequeueReusableCellWithIdentifier(kIdentifier);
    if (!cell) {
        cell = View::make<platform::ui::TableViewCell>(platform::ui::TableViewCellStyle::Default, kIdentifier);
        cell->setSelectionStyle(platform::ui::TableViewCellSelectionStyle::None);
        // The labels are added only when the cell is created; adding them on reuse would stack a
        // second pair over the first.
        auto title = View::make<Label>(Rect{15, 6, 240, 20});
        title->setTag(kTypeTitleTag);
        title->setFont(Font::system(14));
        cell->contentView()->addSubview(title);
        auto explanation = View::make<Label>(Rect{15, 27, 260, 18});
        explanation->setTag(kTypeExplanationTag);
        explanation->setFont(Font::system(12));
        explanation->setTextColor(Color::withWhite(0.5));
        cell->contentView()->addSubview(explanation);
    }
    const auto& row = kTypeRows[path.row == 0 ? 0 : 1];
    if (auto title = std::dynamic_pointer_cast<Label>(cell->contentView()->viewWithTag(kTypeTitleTag)))
        title->setText(row.title);
    if (auto explanation = std::dynamic_pointer_cast<Label>(cell->contentView()->viewWithTag(kTypeExplanationTag)))
        explanation->setText(row.explanation);
    // The mark is derived from checks_ on each use, so a row that was off screen during a tap
    // comes back with the right one.
    cell->setAccessoryView(cellForAccessViewWithSelected(isRowChosen(path.row)));
    return cell;
}

std::shared_ptr<View> SelectNotifyViewController::viewForFooterInSection(platform::ui::TableView&, long) {
    // The footer is built once and returned again later, so reloads do not create further confirm
    // buttons.
    if (footer_) return footer_;
    const double width = platform::ui::Screen::main().bounds.width();
    footer_ = View::make<View>(Rect{0, 0, width, 140});
    auto confirmButton =
        NbButton::buttonWithFrame(Rect{20, 20, width - 40, 40}, 0, weakly(&SelectNotifyViewController::confirm));
    confirmButton->setTitle(std::string(kConfirmTitle));
    confirmButton->setBackgroundColor(kTypeConfirmOrange);
    confirmButton->layer().setCornerRadius(4);
    footer_->addSubview(confirmButton);
    // The parts are stacked from the button down: it ends at 60, the note runs from 70 to 90 and
    // the explanation from 90 to 130, which fits the footer height of 140. A taller part needs a
    // larger value in heightForFooterInSection too.
    auto note = View::make<Label>(Rect{20, confirmButton->frame().maxY() + 10, width - 40, 20});
    note->setFont(Font::system(13));
    note->setText("说明:");
    footer_->addSubview(note);
    auto explanation = View::make<Label>(Rect{20, note->frame().maxY(), width - 40, 40});
    explanation->setFont(Font::system(13));
    explanation->setTextColor(Color::withWhite(0.5));
    explanation->setNumberOfLines(2);
    explanation->setText(kExplanation);
    footer_->addSubview(explanation);
    return footer_;
}

void SelectNotifyViewController::didSelectRowAtIndexPath(platform::ui::TableView& table, const IndexPath& path) {
    const size_t row = path.row == 0 ? 0 : 1;
    if (checks_[row] == 0) {
        checks_ = row == 0 ? std::vector<int>{1, 0} : std::vector<int>{0, 1};
        for (long each = 0; each < 2; ++each) {
            // The table returns no cell for a row that is not visible; such a row gets its mark
            // when it is next drawn.
            if (auto cell = table.cellForRowAtIndexPath(IndexPath::forRow(each, 0)))
                cell->setAccessoryView(cellForAccessViewWithSelected(isRowChosen(each)));
        }
    }
    // Set outside the test above, so tapping a row that is already checked still writes its type:
    // an incoming 0 checks row 1, and a tap there makes it 2.
    notifyType = kTypeRows[row].type;
}

void SelectNotifyViewController::confirm() {
    // The type is copied into a local so that the block does not need this screen, which is being
    // popped.
    const uint64_t chosen = notifyType;
    popToViewControllerName(formClassName(), [chosen](platform::ui::ViewController& found) {
        // A screen found under the class name that is no NotifyTypeReceiver is left unchanged.
        if (auto* form = dynamic_cast<NotifyTypeReceiver*>(&found)) form->setNotifyType(chosen);
    });
}

}  // namespace quv
