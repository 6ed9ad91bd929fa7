/*
 * Shows the launch picture while it asks for an advertisement, and posts kFinishedNotification
 * when its countdown ends. One repeating one-second timer drives two counters: time1Count_ limits
 * the wait for an ad picture, and time2Count_ measures how long a loaded one stays. The download
 * callback and the timer meet in finishLoadImage_, which decides which counter can end the screen.
 * The counters are set once in viewDidLoad while each viewWillAppear makes a new timer, so coming
 * back to the screen resumes the countdown.
 */
#include "application/LaunchingAdVC.h"

#include <nlohmann/json.hpp>

#include <cstdio>

#include "desk/MainIndexModuleData.h"
#include "helpers/BaseHelperTheme.h"
#include "platform/devices/ImageViewLoading.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/Application.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "shell/base/ScreenClass.h"

namespace quv {

using platform::ui::Color;
using platform::ui::Rect;

QUV_REGISTER_SCREEN(LaunchingAdVC)

LaunchingAdVC::~LaunchingAdVC() {
    // The timer repeats, so it is stopped here rather than left running after its screen is gone.
    if (timer1_) timer1_->invalidate();
}

std::string LaunchingAdVC::launchImageName() {
    const nlohmann::json images = platform::Bundle::main().infoValue("UILaunchImages");
    std::string name;
    if (!images.is_array()) return name;
    for (const auto& entry : images) {
        if (!entry.is_object()) continue;
        // A missing key yields a null value, which the string test below rejects. value() throws
        // on anything but an object, hence the check before it.
        const nlohmann::json size = entry.value("UILaunchImageSize", nlohmann::json());
        const nlohmann::json image = entry.value("UILaunchImageName", nlohmann::json());
        if (!size.is_string() || !image.is_string()) continue;
        double w = 0, h = 0;
        // Reads sizes such as "{320, 480}", giving w = 320 and h = 480; entries without two
        // numbers are skipped.
        if (std::sscanf(size.get<std::string>().c_str(), " {%lf , %lf}", &w, &h) != 2) continue;
        // There is no break, so the last entry at least 480 high wins. The name stays empty if
        // none qualifies, and setupUI then sets no picture.
        if (h >= 480) name = image.get<std::string>();
    }
    return name;
}

void LaunchingAdVC::viewDidLoad() {
    // Set before the base call, so the flag is already in place when the base class's viewDidLoad
    // runs.
    hideLeftNav = true;
    BaseLogicViewController::viewDidLoad();
    time1Count_ = 4;
    time2Count_ = 3;
    setupUI();
    // Requested last, because the callbacks use imageView_, timeLabel_ and time2Count_.
    getADAction();
}

void LaunchingAdVC::setupUI() {
    const Rect bounds = platform::ui::Screen::main().bounds;
    imageView_ = platform::ui::View::make<platform::ui::ImageView>(bounds);
    const std::string name = launchImageName();
    if (!name.empty()) imageView_->setImage(platform::ui::Image::named(name));
    imageView_->setBackgroundColor(Color::white());
    imageView_->setUserInteractionEnabled(true);
    imageView_->addGestureRecognizer(
        std::make_shared<platform::ui::TapGestureRecognizer>(weakly(&LaunchingAdVC::tapImageAction)));
    view()->addSubview(imageView_);

    timeLabel_ = platform::ui::View::make<platform::ui::Label>(Rect(bounds.width() - 60, 16, 44, 44));
    timeLabel_->setBackgroundColor(Color::withWhite(0.4, 0.5));
    timeLabel_->layer().setCornerRadius(22);
    timeLabel_->setClipsToBounds(true);
    timeLabel_->setTextAlignment(platform::ui::TextAlignment::Center);
    timeLabel_->setFont(platform::ui::Font::system(11));
    timeLabel_->setTextColor(Color::white());
    timeLabel_->setHidden(true);
    timeLabel_->setUserInteractionEnabled(true);
    timeLabel_->addGestureRecognizer(
        std::make_shared<platform::ui::TapGestureRecognizer>(weakly(&LaunchingAdVC::tapTimeLableAction)));
    view()->addSubview(timeLabel_);
}

void LaunchingAdVC::getADAction() {
    MainIndexModuleData::requestLunchAD(whileShown([this] { finishLoadImage_ = false; }),
                                        whileShown([this](const std::shared_ptr<ADLunchModel>& model) {
                                            if (!model || !model->isShow || !model->isJump) return;
                                            platform::webimage::setImageWithURL(
                                                imageView_, model->pictureUrl, imageView_->image(), 0,
                                                whileShown([this, model](std::shared_ptr<platform::ui::Image> image,
                                                                         const std::string&, auto, const std::string&) {
                                                    // A failed download leaves finishLoadImage_ false,
                                                    // so the first counter still ends the screen.
                                                    // adModel_ is stored only with the picture, so a tap
                                                    // finds a jump address only once the ad is visible.
                                                    if (!image) return;
                                                    finishLoadImage_ = true;
                                                    setTimeLableAttributeStringWithCount(time2Count_);
                                                    adModel_ = model;
                                                }));
                                        }),
                                        nullptr);
}

void LaunchingAdVC::setTimeLableAttributeStringWithCount(int32_t count) {
    if (count < 1) {
        timeLabel_->setAttributedText(std::nullopt);
        timeLabel_->setText(kSkipText);
        return;
    }
    platform::ui::TextAttributes white;
    white.color = Color::white();
    white.font = platform::ui::Font::system(11);
    platform::ui::AttributedString text(std::string(kSkipText) + " " + std::to_string(count), white);
    // The coloured range is fixed at position 3 with length 1, so it depends on the length of
    // kSkipText and on a one-digit count.
    text.addColor(BaseHelperTheme::currentThemeColor(), platform::text::Range{3, 1});
    timeLabel_->setAttributedText(text);
    timeLabel_->setHidden(false);
}

// Without an ad the count goes 4, 3, 2, 1, 0 and the fourth tick ends the screen. Once an ad has
// loaded, time2Count_ goes 3, 2, 1, 0 instead. The >= 0 tests let each counter stop at -1.
void LaunchingAdVC::timer1Begin() {
    if (time1Count_ >= 0) {
        --time1Count_;
        if (time1Count_ == 0 && !finishLoadImage_) {
            timerFired();
            return;
        }
    }
    if (!finishLoadImage_) return;
    if (time2Count_ >= 0) --time2Count_;
    setTimeLableAttributeStringWithCount(time2Count_);
    if (time2Count_ == 0) timerFired();
}

void LaunchingAdVC::timerFired() {
    // The timer is stopped before the post, because the receiver replaces this screen and no
    // further tick should post a second time.
    if (timer1_) {
        timer1_->invalidate();
        timer1_.reset();
    }
    platform::NotificationCenter::defaultCenter()->post(kFinishedNotification);
}

void LaunchingAdVC::tapImageAction() {
    // Stopping the timer keeps the countdown from ending this screen while the web page is open.
    if (timer1_) {
        timer1_->invalidate();
        timer1_.reset();
    }
    goToWebviewWithUrlString(adModel_ ? adModel_->jumpUrl : std::string(), "");
}

void LaunchingAdVC::viewWillAppear(bool animated) {
    BaseLogicViewController::viewWillAppear(animated);
    if (auto* nav = navigationController(); nav && !nav->isNavigationBarHidden())
        nav->setNavigationBarHidden(true, animated);
    platform::ui::Application::shared()->setStatusBarHidden(true);
    // An earlier timer is stopped first, so two never count at once. The immediate fire uses up
    // the first tick, which makes the wait without an ad about three seconds, not four.
    if (timer1_) timer1_->invalidate();
    timer1_ = platform::Timer::scheduled(platform::Duration(1000), true, weakly(&LaunchingAdVC::timer1Begin));
    timer1_->fire();
}

void LaunchingAdVC::viewWillDisappear(bool animated) {
    BaseLogicViewController::viewWillDisappear(animated);
    // Undoes the hiding done in viewWillAppear, so the next screen gets its navigation and status
    // bars back.
    if (auto* nav = navigationController()) nav->setNavigationBarHidden(false, animated);
    platform::ui::Application::shared()->setStatusBarHidden(false);
}

void LaunchingAdVC::viewDidDisappear(bool animated) {
    BaseLogicViewController::viewDidDisappear(animated);
    platform::ui::Application::shared()->setStatusBarHidden(false);
}

}  // namespace quv
