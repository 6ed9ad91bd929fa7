#pragma once
// A group's avatar made of up to four member pictures: one picture fills the
// view as a circle; two, three or four become 20-point circles arranged in a
// 40 x 40 view, most with a bite where a neighbour overlaps. Pictures are
// given as texts: a web address (from the picture cache, else downloaded) or
// the name of a theme image; a picture that cannot be had shows as
// "person_chat". Without a list the view shows "person_chat" alone; an empty
// list leaves it as it is.
//
// Texts are used in lower case. An address reaches the disk only as a key of
// the picture cache; a theme name is a plain name inside the resource
// bundles (a name with a path in it shows "person_chat"). A download started
// for one list never rearranges the view once it has a newer list.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/View.h"

namespace platform::ui {
class Image;
}

namespace quv {

class ArcRoundView;

class BaseGroupImageView : public platform::ui::View {
public:
    using ImagePtr = std::shared_ptr<platform::ui::Image>;
    using Texts = std::vector<std::string>;
    static constexpr const char* kPlaceholderName = "person_chat";
    static constexpr double kPieceSide = 20;

    // Shows the placeholder circle.
    explicit BaseGroupImageView(const platform::ui::Rect& frame);
    // A clear background, then the pictures of the list.
    static std::shared_ptr<BaseGroupImageView> create(const platform::ui::Rect& frame, const Texts& groupString);

    const std::optional<Texts>& groupImages() const { return groupImages_; }
    // Starts again from fresh pieces with the new list.
    void setGroupImages(const std::optional<Texts>& images);
    // Gathers the pictures of the list and arranges them as they come.
    void CreateImageWithGroup(const std::optional<Texts>& images);
    // Arranges the pieces for the pictures.
    void updateUI(const std::vector<ImagePtr>& images);

    std::shared_ptr<ArcRoundView> left_top_imgView();
    std::shared_ptr<ArcRoundView> right_top_imgView();
    std::shared_ptr<ArcRoundView> right_bottom_imgView();
    std::shared_ptr<ArcRoundView> left_bottom_imgView();

private:
    std::shared_ptr<ArcRoundView> piece(std::shared_ptr<ArcRoundView>& slot);
    void dropPieces();
    static ImagePtr placeholderImage();
    static ImagePtr themeImageForMember(const std::string& name);

    std::optional<Texts> groupImages_;
    std::shared_ptr<ArcRoundView> leftTop_, rightTop_, rightBottom_, leftBottom_;
    // Counts the lists given; pictures of an older list are dropped.
    unsigned long generation_ = 0;
};

}  // namespace quv
