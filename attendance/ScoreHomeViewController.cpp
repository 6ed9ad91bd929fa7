/*
 * Shows a menu of four coloured buttons over a background picture and opens the score page that
 * belongs to the tapped one. createFields must run first, as it fills the titles, colours and
 * buttons that createViews pairs by index. That index becomes the button's tag, and buttonClicked
 * uses it to choose between a web page built by pageAddress and the native score list. Reordering
 * the titles therefore means reordering kExamPages and the tag checks too.
 */
#include "attendance/ScoreHomeViewController.h"

#include "attendance/QueryScoreListViewController.h"
#include "data/DataConfig.h"
#include "helpers/BaseHelperTheme.h"
#include "helpers/UIImageCategory.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "session/UserInfoQuery.h"
#include "shell/base/ScreenClass.h"

using platform::ui::Button;
using platform::ui::Color;
using platform::ui::Rect;
using platform::ui::View;

namespace quv {

QUV_REGISTER_SCREEN(ScoreHomeViewController)

namespace {

constexpr const char* kExamPages[] = {"checkenglish.html", "checkgaokao.html", "checkadmission.html"};

}  // namespace

std::string ScoreHomeViewController::pageAddress(int64_t tag) {
    // Keeps the index within the three entries of kExamPages; the fourth button has no web page.
    if (tag < 0 || tag > 2) return "";
    const std::string page = DataConfig::GET_BASE_URL() + "/view/checkresults/" + kExamPages[tag];
    return UserInfoQuery::appendToURL(page, kIdentityKeys);
}

void ScoreHomeViewController::createFields() {
    titleArray = {"查高考英语听说成绩", "查高考成绩", "查高考录取结果", "查日常考试成绩"};
    colorArray = {Color::withRGBA(0.302, 0.729, 0.675), Color::withRGBA(0.898, 0.392, 0.349),
                  Color::withRGBA(0.902, 0.557, 0.145), Color::withRGBA(0.298, 0.51, 0.843)};
    const auto screen = platform::ui::Screen::main().bounds;
    const double w = screen.width(), h = screen.height();
    for (size_t i = 0; i < titleArray.size(); ++i) {
        // Scales a layout drawn for a height of 480: there the buttons are 40 high with gaps of
        // 20, at 100, 160, 220 and 280; at 960 these figures double.
        const double y = h * 100 / 480 + static_cast<double>(i) * (h * 20 / 480 + h * 40 / 480);
        buttons.push_back(View::make<Button>(Rect(60, y, w - 120, h * 40 / 480)));
    }
}

void ScoreHomeViewController::createViews() {
    const auto screen = platform::ui::Screen::main().bounds;
    auto background = View::make<platform::ui::ImageView>(screen);
    background->setImage(BaseHelperTheme::themeImageWithImageName("check_br"));
    view()->addSubview(background);
    const auto pressed = UIImageCategory::imageWithColor(Color::withWhite(0.643));
    for (size_t i = 0; i < buttons.size(); ++i) {
        auto& button = *buttons[i];
        const auto tag = static_cast<int64_t>(i);
        button.setTag(tag);
        // Without clipping, the background image for the pressed state could cover the rounded
        // corners.
        button.setClipsToBounds(true);
        button.layer().setCornerRadius(5);
        button.setTitle(titleArray[i]);
        button.titleLabel()->setFont(platform::ui::Font::boldSystem(screen.height() * 17 / 480));
        button.setBackgroundColor(colorArray[i]);
        button.setBackgroundImage(pressed, platform::ui::StateHighlighted);
        // The tag is captured by value because the loop is long over when a tap arrives.
        button.addAction(platform::ui::TouchUpInside,
                         whileShown([this, tag](platform::ui::Control&) { buttonClicked(tag); }));
        view()->addSubview(buttons[i]);
    }
    setTitle(kTitle);
}

void ScoreHomeViewController::buttonClicked(int64_t tag) {
    if (tag >= 0 && tag <= 2) {
        navigationToWebView(pageAddress(tag), "");
    } else if (tag == 3) {
        // Without a navigation controller the tap does nothing.
        if (auto* nav = navigationController()) {
            nav->pushViewController(std::make_shared<QueryScoreListViewController>(), true);
        }
    }
}

}  // namespace quv
