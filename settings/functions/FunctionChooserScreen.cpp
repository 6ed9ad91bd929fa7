/*
 * Gives the choosers their common behaviour: it calls the subclass's initDatas from one of the two
 * appearance hooks, sizes the grid items and shows or removes the empty prompt.
 */
#include "settings/functions/FunctionChooserScreen.h"

#include "helpers/BaseHelperTheme.h"
#include "platform/ui/Screen.h"
#include "shell/PromptViews.h"
#include "shell/RouteHelper.h"

namespace quv {

namespace ui = platform::ui;

void FunctionChooserScreen::viewWillAppear(bool animated) {
    BaseLogicViewController::viewWillAppear(animated);
    // The moment is fixed by the constructor and the two hooks test for different values, so one
    // appearance reads the lists once.
    if (listsRead_ == ListsRead::BeforeAppearing) initDatas();
}

void FunctionChooserScreen::viewDidAppear(bool animated) {
    BaseLogicViewController::viewDidAppear(animated);
    if (listsRead_ == ListsRead::OnAppearing) initDatas();
}

void FunctionChooserScreen::gotoWebViewWithURLString(const std::string& url) {
    RouteHelper::navigationToVCWithSelf(sharedController(), "BaseWebViewController",
                                        [&url](RouteParameters& p) { p["urlString"] = url; });
}

std::optional<ui::Size> FunctionChooserScreen::sizeForItemAtIndexPath(ui::CollectionView&, const ui::IndexPath&) {
    // Taking a point off each quarter leaves room for the three gaps: at width 320 an item is 79
    // wide, and 4 × 79 + 3 = 319 still fits.
    return ui::Size{ui::Screen::main().bounds.width() / 4 - 1, 99};
}

void FunctionChooserScreen::showEmptyPromptUnless(bool anyEntry, const char* text) {
    if (anyEntry) {
        TzUIViewHelper::removePromptViewInView(*view());
    } else {
        TzUIViewHelper::showPromptViewInView(*view(), ui::Screen::main().bounds.height() - 20 - 44,
                                             BaseHelperTheme::themeImageWithImageName(kEmptyPicture), text, nullptr);
    }
}

}  // namespace quv
