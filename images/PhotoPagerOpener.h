#pragma once
// How views open the full-size paging photo viewer (ScrollViewImageViewController)
// over a list of photos at a first page, without knowing the viewer's
// screen. By default a new paging viewer shows over the current window;
// tests may install a recording opener.
#include <cstdint>
#include <memory>
#include <vector>

#include "images/PhotoItem.h"

namespace quv {

class PhotoPagerOpener {
public:
    virtual ~PhotoPagerOpener() = default;
    virtual void showPhotos(std::vector<PhotoItem> photos, int64_t currentPageIndex) = 0;

    // The installed opener (the paging viewer's when none is).
    static std::shared_ptr<PhotoPagerOpener> shared();
    static void install(std::shared_ptr<PhotoPagerOpener> opener);
};

}  // namespace quv
