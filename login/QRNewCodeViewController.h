#pragma once
// The QR scanner with another overlay: a darker mask, corner marks tinted
// blue, a scan square placed by the screen's height (its top at 100 points
// on a 480-point screen, lower in proportion on taller ones) and a tips
// label at the top. Everything else (the album, the classifier and its
// actions, restarting on reappearance) is the scanner's. The message tab
// opens it for web links (type 4). Main thread only.
#include <memory>
#include <string>

#include "login/QRCodeViewController.h"

namespace platform::ui {
class Image;
class Label;
}  // namespace platform::ui

namespace quv {

class QRNewCodeViewController : public QRCodeViewController {
public:
    static constexpr const char* kClassName = "QRNewCodeViewController";
    static constexpr const char* kTipsText = "将取景框对准二维码即可自动扫描";
    static constexpr const char* kTintHex = "2f93c4";

    std::shared_ptr<platform::ui::Label> lblTips;

    void initView() override;
    // The theme image of the name tinted "2f93c4"; nullptr without one.
    static std::shared_ptr<platform::ui::Image> changeColorForImageThemeName(const std::string& name);

private:
    void buildTippedReader();
};

}  // namespace quv
