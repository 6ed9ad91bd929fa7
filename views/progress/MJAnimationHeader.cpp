/*
 * Gives the refresh header and the two footers their picture series during the platform's prepare
 * step. The header takes its names from the current edition's look and its pictures from the
 * theme, while the footers load fixed names directly.
 */
#include "views/progress/MJAnimationHeader.h"

#include "helpers/BaseHelperTheme.h"
#include "platform/ui/Image.h"
#include "views/progress/RefreshLook.h"

using platform::ui::Image;
using platform::ui::RefreshState;

namespace quv {

namespace {

// "<format><n>" for n = 1 ... count, the number written plainly.
std::vector<std::string> numbered(const std::string& format, int count) {
    std::vector<std::string> names;
    for (int i = 1; i <= count; ++i) names.push_back(format + std::to_string(i));
    return names;
}

std::vector<std::shared_ptr<Image>> namedImages(const std::vector<std::string>& names) {
    std::vector<std::shared_ptr<Image>> images;
    for (const auto& name : names) images.push_back(Image::named(name));
    return images;
}

}  // namespace

std::vector<std::string> MJAnimationHeader::pictureNames(const std::string& edition) {
    const RefreshLook& look = RefreshLook::of(edition);
    // The default look, with a count of 4, gives "Refresh.pics/others_01" to
    // "Refresh.pics/others_04".
    return numbered(look.series, look.count);
}

void MJAnimationHeader::prepare() {
    RefreshGifHeader::prepare();
    std::vector<std::shared_ptr<Image>> series;
    const RefreshLook& look = RefreshLook::current();
    for (const auto& name : numbered(look.series, look.count)) {
        // Names without a theme picture are left out. The series still lasts 1.5 s, so five
        // pictures get 0.3 s each and four get 0.375 s.
        if (auto image = BaseHelperTheme::themeImageWithImageName(name)) series.push_back(image);
    }
    for (auto state : {RefreshState::Idle, RefreshState::Pulling, RefreshState::Refreshing}) {
        pictures().setImages(series, kSeriesDuration, state);
    }
}

void MJAnimationFooter::prepare() {
    RefreshAutoGifFooter::prepare();
    pictures().setImages(namedImages(numbered("dropdown_loading_0", 3)), std::nullopt, RefreshState::Refreshing);
}

void MJAnimationFooterInBottom::prepare() {
    RefreshBackGifFooter::prepare();
    // The numbers are not padded, so the names run from "dropdown_anim__0001" to
    // "dropdown_anim__00060"; the picture files have to follow this.
    pictures().setImages(namedImages(numbered("dropdown_anim__000", 60)), std::nullopt, RefreshState::Idle);
    auto loading = namedImages(numbered("dropdown_loading_0", 3));
    pictures().setImages(loading, std::nullopt, RefreshState::Pulling);
    pictures().setImages(loading, std::nullopt, RefreshState::Refreshing);
}

}  // namespace quv
