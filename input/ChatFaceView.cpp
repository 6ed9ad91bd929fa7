/*
 * Lays out face buttons and delete keys in a paged scroll view and reports taps to a weakly held
 * delegate. The constructor creates the buttons once and gives each a tag that encodes its page
 * and cell. layoutSubviews computes the frames from those tags alone, so a resize needs no new
 * buttons, and the pager keeps the page dots in step with scrolling.
 */
#include "input/ChatFaceView.h"

#include <cmath>

#include "helpers/BaseHelperFaces.h"
#include "input/InputArtwork.h"
#include "platform/ui/Button.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/ScrollView.h"

using platform::ui::Button;
using platform::ui::Color;
using platform::ui::Rect;

namespace quv {
namespace {

constexpr double kFaceGridTop = 12;
constexpr double kFaceRowHeight = 52;
constexpr double kFacePageDotsHeight = 20;

}  // namespace

// Kept apart from the panel and held by it, so the plain reference back lasts as long as the panel
// does.
class ChatFaceView::Pager : public platform::ui::ScrollViewDelegate {
public:
    explicit Pager(ChatFaceView& panel) : panel_(panel) {}
    void scrollViewDidScroll(platform::ui::ScrollView& scroll) override {
        const double w = scroll.bounds().width();
        // Rounding switches the dot at the halfway point: at width 320, offset 150 gives page 0
        // and offset 170 gives page 1. A width of zero is skipped to avoid dividing by it.
        if (w > 0) panel_.pages_->setCurrentPage(static_cast<int>(std::lround(scroll.contentOffset().x / w)));
    }

private:
    ChatFaceView& panel_;
};

ChatFaceView::ChatFaceView(const Rect& frame) : View(frame) {
    setBackgroundColor(Color::withRGB255(244, 244, 246));
    scroll_ = View::make<platform::ui::ScrollView>();
    scroll_->pagingEnabled = true;
    scroll_->showsHorizontalScrollIndicator = false;
    pager_ = std::make_shared<Pager>(*this);
    scroll_->setDelegate(pager_);
    addSubview(scroll_);
    pages_ = View::make<platform::ui::PageControl>();
    addSubview(pages_);

    ChatFaceView* self = this;
    const auto faces = BaseHelperFaces::loadEmojiData();
    // Rounds up: 45 faces give (45 + 19) / 20 = 3 pages, the last with 5 faces. No faces give no
    // pages and so no delete key.
    const int pageCount = static_cast<int>((faces.size() + kFacesPerPage - 1) / kFacesPerPage);
    for (int page = 0; page < pageCount; ++page) {
        for (int cell = 0; cell <= kFacesPerPage; ++cell) {
            const size_t index = static_cast<size_t>(page * kFacesPerPage + cell);
            auto button = View::make<Button>();
            // Each page takes 21 tags, 20 faces and the delete key. layoutSubviews divides by the
            // same 21, so the two must change together.
            button->setTag(page * (kFacesPerPage + 1) + cell);
            // This test comes first because cell 20 of a page has the same index as the first face
            // of the next page.
            if (cell == kFacesPerPage) {
                button->setImage(InputArtwork::icon(InputArtwork::Icon::DeleteKey, {30, 24}));
                button->accessibilityIdentifier = kDeleteIdentifier;
                button->addAction(platform::ui::TouchUpInside, [self](platform::ui::Control&) {
                    if (auto d = self->delegate_.lock()) d->delFace();
                });
            } else if (index < faces.size()) {
                button->setImage(BaseHelperFaces::faceImage(faces[index].code));
                button->accessibilityIdentifier = faces[index].code;
                const std::string text = "[" + faces[index].name + "]";
                button->addAction(platform::ui::TouchUpInside, [self, text](platform::ui::Control&) {
                    if (auto d = self->delegate_.lock()) d->addFaceWithText(text);
                });
            } else {
                continue;  // an empty cell of the last page
            }
            scroll_->addSubview(button);
        }
    }
    // The page count must be set before the layout, which reads it back for the scroll view's
    // content width.
    pages_->setNumberOfPages(pageCount);
    layoutSubviews();
}

ChatFaceView::~ChatFaceView() = default;

int ChatFaceView::numberOfPages() const {
    return pages_->numberOfPages();
}

void ChatFaceView::layoutSubviews() {
    const Rect b = bounds();
    const double gridHeight = kFaceGridTop + kRows * kFaceRowHeight;
    scroll_->setFrame({0, 0, b.width(), gridHeight});
    scroll_->setContentSize({b.width() * numberOfPages(), gridHeight});
    pages_->setFrame({0, gridHeight, b.width(), kFacePageDotsHeight});
    const double cellWidth = b.width() / kColumns;
    for (const auto& sub : scroll_->subviews()) {
        auto button = std::dynamic_pointer_cast<Button>(sub);
        if (!button) continue;
        const auto tag = button->tag();
        // Tag 50 is page 2, cell 8, so row 1, column 1; at width 320 its button starts at x 640 +
        // 45.7 and y 12 + 52 = 64.
        const auto page = tag / (kFacesPerPage + 1), cell = tag % (kFacesPerPage + 1);
        const auto row = cell / kColumns, column = cell % kColumns;
        button->setFrame({static_cast<double>(page) * b.width() + static_cast<double>(column) * cellWidth,
                          kFaceGridTop + static_cast<double>(row) * kFaceRowHeight, cellWidth, kFaceRowHeight});
    }
}

}  // namespace quv
