#pragma once
// What the two first-start guides share: the start-up offer with its two
// user defaults, the picture series of the screen's size with the views
// that show it, and the teacher-call contact that leaving a guide puts into
// the device's address book.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/Color.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/ImageView.h"

namespace platform::ui {
class Button;
class Control;
}  // namespace platform::ui

namespace quv::guide {

using ImagePtr = std::shared_ptr<platform::ui::Image>;

// Global user defaults of the start-up offer.
constexpr const char* kShowGuidanceKey = "newquv_showGuidance";
constexpr const char* kAccountFirstLoginKey = "newquv_accountFirstLoginKey";
// Deployment settings ("QuvSettings" of the information list).
constexpr const char* kTeacherCallNumberSetting = "TeacherCallNumber";
constexpr const char* kSiblingAppManifestSetting = "SiblingAppManifestURL";
// Shown when the address book refuses access.
constexpr const char* kAddressBookPrivacyPrompt = "请到设置>隐私>通讯录打开本应用的权限设置";
constexpr const char* kTeacherCallNameFormat = "%@老师来电";
constexpr const char* kTeacherCallLabelFormat = "%@号码";

// The start-up offer: the first call on an installation sets
// "newquv_showGuidance", stores "yes" under "newquv_accountFirstLoginKey"
// and writes the defaults out; it answers true only when that key held no
// text before. Every later call answers false and writes nothing.
bool takeStartOffer();

// "640_960" on a 640 x 960 screen mode; "1242_2208" on a 1125 x 2001 or
// 1242 x 2208 mode where the look has tall pictures (GuideLook);
// "640_1136" otherwise (also when the screen tells no mode).
std::string pictureSizePrefix(std::optional<platform::ui::Size> screenMode);
std::string pictureSizePrefix();
// The pictures "<prefix>_1", "<prefix>_2", ... up to `count`, stopping
// before the first name without artwork. Only their files are read here:
// each one's pixels are decoded when first used (see PictureView).
std::vector<ImagePtr> loadPictures(int64_t count);
// Where loadPictures finds a picture by name: the platform's named images
// unless another source is installed (tests; forgotten at every reset).
void installPictureSource(std::function<ImagePtr(const std::string&)> source);

// One page of a guide's series. Once it has been drawn, the picture of the
// page after it is decoded in the background, so that the page a swipe
// brings in is ready, and a guide's first frame decodes its first page only.
class PictureView : public platform::ui::ImageView {
public:
    PictureView(const platform::ui::Rect& frame, ImagePtr picture, ImagePtr following);
    void drawRect(cairo_t* cr, const platform::ui::Rect& rect) override;

private:
    ImagePtr following_;
};
// A PictureView for each picture, in order, framed by `frameOf(index)`.
std::vector<std::shared_ptr<PictureView>> makePictureViews(const std::vector<ImagePtr>& pictures,
                                                           const std::function<platform::ui::Rect(size_t)>& frameOf);

// The deployment's teacher-call number ("" when not configured).
std::string teacherCallNumber();
// "%@老师来电" and "%@号码" with the edition's brand word.
std::string teacherCallContactName();
std::string teacherCallContactLabel();
// On a background queue, one step at a time: removes every contact with
// the teacher-call number and adds one fresh contact with it. Refused
// access adds nothing and shows the privacy prompt (on the main queue) at
// each refused attempt.
void refreshTeacherCallContact();

// The screen mode (pixels) is 640 x 960.
bool isSmallScreenMode();

// The page dots' colours: the current page's and the others'.
platform::ui::Color currentDotColor();
platform::ui::Color otherDotColor();
// The skip button in the top left corner: the theme image "tiaoguojieshao",
// hidden until the guide may be skipped; touch up inside runs the action.
std::shared_ptr<platform::ui::Button> makeSkipButton(int64_t tag, std::function<void(platform::ui::Control&)> action);
// The enter button of the pictures with the "goto_veltra_icon" artwork on
// the page starting at pageX: centred on the screen's width, 125 points
// above the screen's bottom (115 on a 640 x 960 screen mode).
platform::ui::Rect veltraEnterButtonFrame(double pageX);

}  // namespace quv::guide
