#pragma once
// What the post card of the feeds and the whole post at the top of the post
// detail build alike: the trimmed text, the view of a single picture, the
// grid of picture tiles and the paging viewer a picture tap opens. Main
// thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Geometry.h"

namespace platform::ui {
struct Font;
class GestureRecognizer;
class ImageView;
class Label;
class View;
}  // namespace platform::ui

namespace quv {

class JXQItemInfo;

namespace PostCardParts {

// The text without the spaces, tabs and line breaks at its ends.
std::string trimmedText(const std::string& text);
// The label of a markup post's text: black, word-wrapped over as many lines
// as it needs, hidden until a post shows it.
std::shared_ptr<platform::ui::Label> markupTextLabel(const platform::ui::Rect& frame, const platform::ui::Font& font);
// The view of a post's one picture: aspect-filled and clipped on light grey,
// tagged, taking touches, hidden until a post shows it.
std::shared_ptr<platform::ui::ImageView> singlePictureView(const platform::ui::Rect& frame, int64_t tag);
// The tiles of the picture grid, added to the container: squares of the
// side, 5 apart, three a row, bordered in light grey, tagged firstTag + i.
std::vector<std::shared_ptr<platform::ui::ImageView>> addPictureGrid(platform::ui::View& container, int cells,
                                                                     double side, double borderWidth, int64_t firstTag);
// A tap on a tile of the grid or on the single picture calls the action.
void addPictureTaps(const std::vector<std::shared_ptr<platform::ui::ImageView>>& tiles,
                    const std::shared_ptr<platform::ui::ImageView>& single,
                    const std::function<void(platform::ui::GestureRecognizer&)>& action);
// Shows the post's pictures on the first tiles and hides the others: those
// in memory when it holds any, else the pictures at their addresses (the
// originals or the thumbnails).
void showGridPictures(const std::vector<std::shared_ptr<platform::ui::ImageView>>& tiles, const JXQItemInfo& post,
                      bool originals);
// Downloads the thumbnail of the post's one picture into the picture cache;
// `arrived` runs once it came (not after an error).
void downloadSingleThumbnail(const JXQItemInfo& post, std::function<void()> arrived);
// Opens the paging viewer on the post's pictures (those in memory when it
// holds any) at the one of the index.
void openPictures(const JXQItemInfo& post, int64_t index);

}  // namespace PostCardParts

}  // namespace quv
