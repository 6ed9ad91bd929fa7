#pragma once
// Class operations the feature screens share, by topic. Each topic is a
// struct of static members in its own header and BaseHelper derives from
// them all, so BaseHelper::stringFromDate is BaseHelperDates::stringFromDate.
// New code includes the one topic it uses:
//
//   BaseHelperFaces.h       faces in message texts
//   BaseHelperImages.h      picture sizes, upright copies, small drawn images
//   BaseHelperSharing.h     share targets, the edition's sharing keys and link
//   BaseHelperH5Pages.h     the local HTML5 pages
//   BaseHelperTheme.h       the edition's themed images, resources and colours
//   BaseHelperFolders.h     folders and version
//   BaseHelperText.h        text measurement, styled texts and small views
//   BaseHelperPrompts.h     progress and failure prompts, alerts, badges
//   BaseHelperDates.h       list dates, their Chinese labels, day numbers
//   BaseHelperGrouping.h    list items grouped by day, photos by day or run
//   BaseHelperShortTexts.h  number abbreviations and small text checks
//   BaseHelperAppLock.h     the app lock's stored PIN, switch and lock time
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "helpers/BaseHelperAppLock.h"
#include "helpers/BaseHelperDates.h"
#include "helpers/BaseHelperFaces.h"
#include "helpers/BaseHelperFolders.h"
#include "helpers/BaseHelperGrouping.h"
#include "helpers/BaseHelperH5Pages.h"
#include "helpers/BaseHelperImages.h"
#include "helpers/BaseHelperPrompts.h"
#include "helpers/BaseHelperSharing.h"
#include "helpers/BaseHelperShortTexts.h"
#include "helpers/BaseHelperText.h"
#include "helpers/BaseHelperTheme.h"

namespace platform::ui {
class Image;
}  // namespace platform::ui

namespace quv {

class BaseHelper : public BaseHelperFaces,
                   public BaseHelperImages,
                   public BaseHelperSharing,
                   public BaseHelperH5Pages,
                   public BaseHelperTheme,
                   public BaseHelperFolders,
                   public BaseHelperText,
                   public BaseHelperPrompts,
                   public BaseHelperDates,
                   public BaseHelperGrouping,
                   public BaseHelperShortTexts,
                   public BaseHelperAppLock {
public:
    // The one instance (sharedBaseHelper); it owns the face-image cache.
    BaseHelper() = default;
    static std::shared_ptr<BaseHelper> sharedBaseHelper();

    using ImagePtr = std::shared_ptr<platform::ui::Image>;
    using Color = platform::ui::Color;

    // Face pictures read once, by code text. Main thread only.
    std::map<std::string, std::shared_ptr<platform::ui::Image>>& emojiImagesDictionary() { return emojiImages_; }

private:
    std::map<std::string, std::shared_ptr<platform::ui::Image>> emojiImages_;
};

}  // namespace quv
