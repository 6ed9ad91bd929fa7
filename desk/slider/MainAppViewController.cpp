#include "desk/slider/MainAppViewController.h"

#include <nlohmann/json.hpp>

#include "desk/slider/MenuHrizontal.h"
#include "desk/slider/ScrollPageView.h"
#include "helpers/BaseHelperTheme.h"
#include "platform/ui/Application.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "shell/base/ScreenClass.h"
#include "views/grids/TzIconCollectionView.h"
#include "views/pagers/TzCycleScrollView.h"

namespace quv {

namespace ui = platform::ui;

QUV_REGISTER_SCREEN(MainAppViewController)

MainAppViewController::MainAppViewController() = default;
MainAppViewController::~MainAppViewController() = default;

void MainAppViewController::viewDidLoad() {
    view()->setBackgroundColor(ui::Color::withRGB255(249, 248, 247));
    const double height = ui::Screen::main().bounds.height() - ui::Application::kStatusBarHeight - 44;
    const ui::Rect frame{0, 0, ui::Screen::main().bounds.width(), height};
    mainScrollView = ui::View::make<ui::ScrollView>(frame);
    if (!image) image = BaseHelperTheme::themeImageWithImageName(kCoverPicture);
    auto picture = ui::View::make<ui::ImageView>(frame);
    picture->setImage(image);
    pictureView_ = picture;
    mainScrollView->addSubview(picture);
    view()->addSubview(mainScrollView);
    BaseViewController::viewDidLoad();
}

}  // namespace quv
