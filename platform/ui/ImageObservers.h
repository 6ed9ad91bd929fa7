#pragma once
// Observers of an image view's picture: each is called after every setImage
// of that view, in the order they started observing. The list rides on the
// view and goes with it. An observer removed while the others are being told
// is not called afterwards. Main thread only.
#include <cstdint>
#include <functional>

namespace platform::ui {

class ImageView;

using ImageObserver = std::function<void(ImageView&)>;
// Returns a token for removal (never 0).
uint64_t addImageObserver(ImageView& view, ImageObserver observer);
void removeImageObserver(ImageView& view, uint64_t token);
// Inside the framework: what setImage calls.
void notifyImageObservers(ImageView& view);

}  // namespace platform::ui
