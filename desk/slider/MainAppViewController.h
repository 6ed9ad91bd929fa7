#pragma once
// The slider home's screen shell: fields for the parts of the paged home
// (the title strip, the pager, a banner, an icon grid, a table and a web
// page), of which it builds none; it shows one picture in a scroll view
// below the navigation bar, `image` as it is when the view loads (the
// home's drawn cover while none is given). Known by name. Main thread only.
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <vector>

#include "shell/base/BaseViewController.h"

namespace platform::ui {
class Button;
class Image;
class Label;
class ScrollView;
class TableView;
}  // namespace platform::ui

namespace quv {

class ADModel;
class MenuHrizontal;
class ScrollPageView;
class TzCycleScrollView;
class TzIconCollectionView;

class MainAppViewController : public BaseViewController {
public:
    static constexpr const char* kClassName = "MainAppViewController";
    // The picture shown while nobody gives one.
    static constexpr const char* kCoverPicture = "slider_home_cover";

    MainAppViewController();
    ~MainAppViewController() override;

    std::shared_ptr<TzCycleScrollView> advScrollView;
    std::shared_ptr<TzIconCollectionView> contactsView;
    std::shared_ptr<platform::ui::ScrollView> mainScrollView;
    std::shared_ptr<platform::ui::Image> image;
    std::shared_ptr<platform::ui::View> mainAppNavigationView;
    std::shared_ptr<platform::ui::Button> leftButton, rigthButton;
    std::shared_ptr<platform::ui::Label> titleLabel;
    std::shared_ptr<MenuHrizontal> mMenuHriZontal;
    std::vector<nlohmann::json> vButtonItemArray;
    std::shared_ptr<ScrollPageView> mScrollPageView;
    std::shared_ptr<platform::ui::ViewController> disPlayWebViewController;
    std::shared_ptr<platform::ui::TableView> tableView;
    std::vector<std::shared_ptr<ADModel>> advImgNameList;

    void viewDidLoad() override;
    // The view showing the picture.
    std::shared_ptr<platform::ui::View> pictureView() const { return pictureView_; }

private:
    std::shared_ptr<platform::ui::View> pictureView_;
};

}  // namespace quv
