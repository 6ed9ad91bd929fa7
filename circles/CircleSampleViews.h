#pragma once
// The views of the fixed sample screens of circle management and circle
// topics (CircleSampleScreens.h): a grid of recommended circles, the topic
// and comment rows with their like and comment counters, the header of a
// comment's detail and the rows under it. Every picture is the theme image
// "person_chat" and every text a fixed sample; nothing is loaded or sent.
// Each row builder sets the cell's height to what it built. Main thread only.
#include <memory>
#include <string>

#include "platform/ui/CollectionView.h"
#include "platform/ui/View.h"
#include "views/base/BaseTableViewCell.h"

namespace platform::ui {
class Button;
class ImageView;
class Label;
}  // namespace platform::ui

namespace platform::ui {
struct Rect;
}  // namespace platform::ui

namespace quv {

class BasePhotoCollectionView;
class NbButton;

// The texts of the sample screens and views: a multi-line grey text as high
// as it needs at the width.
namespace circle_samples {
std::shared_ptr<platform::ui::Label> paragraph(double x, double y, double width, const std::string& text, double size);
}  // namespace circle_samples

// ---- The grid of recommended circles ----

class RecommendedCirclesCollectionViewDelegate {
public:
    virtual ~RecommendedCirclesCollectionViewDelegate() = default;
    virtual void didCollectionViewSelectItemAtIndexPath(const platform::ui::IndexPath& indexPath) = 0;
};

class RecommendCirclesCollectionCellCollectionViewCell : public platform::ui::CollectionViewCell {
public:
    static constexpr const char* kReuseIdentifier = "RecommendCirclesCollectionCellCollectionViewCell";
    RecommendCirclesCollectionCellCollectionViewCell();
    std::shared_ptr<platform::ui::ImageView> rCirclesImageView;
    std::shared_ptr<platform::ui::Label> rCirclesTitleLabel;
    // Builds the cell's circle afresh.
    void creatRecommendCirclesListView();
};

class RecommendedCirclesCollectionView : public platform::ui::View {
public:
    static constexpr long kItems = 4;
    explicit RecommendedCirclesCollectionView(const platform::ui::Rect& frame);
    ~RecommendedCirclesCollectionView() override;

    // Made empty and never filled.
    std::vector<std::string> recommendCirclesDataSource;
    std::weak_ptr<RecommendedCirclesCollectionViewDelegate> delegate;
    std::shared_ptr<BasePhotoCollectionView> circlesCollectionView;

private:
    class Items;
    std::shared_ptr<Items> items_;
};

// ---- Topic and comment rows ----

class ClirclesHomeTableViewCellDelegate {
public:
    virtual ~ClirclesHomeTableViewCellDelegate() = default;
    virtual void didPointChan(const platform::ui::IndexPath&) {}
    virtual void didSendComment(const platform::ui::IndexPath&) {}
};

class ClirclesHomeTableViewCell : public BaseTableViewCell {
public:
    ClirclesHomeTableViewCell();

    // Nothing sets these, so the counters' buttons tell nobody.
    std::weak_ptr<ClirclesHomeTableViewCellDelegate> clirclesHomeTableViewCellDelegate;
    platform::ui::IndexPath aIndexPath;
    std::shared_ptr<platform::ui::Button> badgeBtn;
    std::shared_ptr<NbButton> likeChanButton;

    void creatTopicsListView();
    void creatCommentsListView();
    void creatInterestedCirclesList();
    // The counter group with icons; its frame's origin is where it starts.
    std::shared_ptr<platform::ui::View> creatCellCommentViewAndLikeImageView(const std::string& likeCount,
                                                                             const std::string& commentCount,
                                                                             const platform::ui::Rect& frame);
    // The same with a like and a comment button.
    std::shared_ptr<platform::ui::View> creatCellCommentAndLikeButtonView(const std::string& likeCount,
                                                                          const std::string& commentCount,
                                                                          const platform::ui::Rect& frame);
    void didPointChanButtonAction();
};

class DynamicDetailsHeadedView : public platform::ui::View {
public:
    explicit DynamicDetailsHeadedView(const platform::ui::Rect& frame);
    void creatClirclesDetailsHeadListView();
    void creatSchoolDynamicDetailsLsitView();
    std::shared_ptr<platform::ui::View> creatCellCommentViewAndLikeImageView(const std::string& likeCount,
                                                                             const std::string& commentCount,
                                                                             const platform::ui::Rect& frame);
    // A 0.5-point line along the bottom.
    void creatCellLine();

private:
    void build(const std::string& text, bool withPicture);
};

class HomeSchoolDynamicDetailsTableViewCell : public platform::ui::TableViewCell {
public:
    HomeSchoolDynamicDetailsTableViewCell();
    void createdDynamicCommentCellList();
};

}  // namespace quv
