#pragma once
// The tile collections of the slider home's rows and their tiles, with
// fixed sample content: TeachingResourceCollectionView shows two 150-point
// tiles of its type (1 teaching videos, 2 teaching resources, 3 campus
// portals, 4 applications; another type shows none) and tells its delegate
// a tapped tile with the type; TutorGuidanceCollectionView shows five
// tutoring tiles, the first twice as high. Main thread only.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/ui/CollectionView.h"
#include "platform/ui/View.h"

namespace platform::ui {
class ImageView;
class Label;
}  // namespace platform::ui

namespace quv {

class TeachingResourceViewDelegate;
class TutorGuidanceCollectionViewDelegate;

class TeachingResourceCollectionView : public platform::ui::View {
public:
    static constexpr long kTiles = 2;
    static constexpr double kTileSide = 150;

    using View::View;
    ~TeachingResourceCollectionView() override;

    // Builds the collection of the tile type in the frame.
    void initUI(const platform::ui::Rect& frame, int64_t type);
    // The reuse identifier (the tile class's name) of a type; nullptr for another type.
    static const char* identifierOf(int64_t type);

    std::vector<std::any> dataSource;
    std::shared_ptr<platform::ui::CollectionView> teachingContectionView;
    std::weak_ptr<TeachingResourceViewDelegate> delegate;
    int64_t collectType = 0;

    void loadTeachingCollectionData(const std::any&) {}

private:
    class Tiles;
    std::shared_ptr<Tiles> tiles_;
};

class TutorGuidanceCollectionView : public platform::ui::View {
public:
    static constexpr long kTiles = 5;
    static constexpr const char* kCellIdentifier = "TurorGuidanceCollectionViewCell";

    explicit TutorGuidanceCollectionView(const platform::ui::Rect& frame);
    ~TutorGuidanceCollectionView() override;

    std::vector<std::any> collectionDataSource;
    std::shared_ptr<platform::ui::CollectionView> tutorGuidanceContectionView;
    std::weak_ptr<TutorGuidanceCollectionViewDelegate> tutorGuidanceCollectionViewDelegate;

private:
    class Tiles;
    std::shared_ptr<Tiles> tiles_;
};

// ---- Tiles ----

class TeachingCollectionViewCell : public platform::ui::CollectionViewCell {
public:
    TeachingCollectionViewCell();
    std::shared_ptr<platform::ui::ImageView> picture;
    std::shared_ptr<platform::ui::Label> title;
};

class TeachingResCollectionViewCell : public platform::ui::CollectionViewCell {
public:
    TeachingResCollectionViewCell();
    void setupTeachingResourceInfo(const std::any&) {}
    std::shared_ptr<platform::ui::ImageView> picture;
    std::shared_ptr<platform::ui::Label> title;
    std::vector<std::shared_ptr<platform::ui::Label>> counts;
};

class CampusCollectionViewCell : public platform::ui::CollectionViewCell {
public:
    CampusCollectionViewCell();
    void loadCampusCollectionData(const std::any&) {}
    std::shared_ptr<platform::ui::ImageView> picture;
    std::shared_ptr<platform::ui::Label> schoolName;
};

class ApplicationCollectionViewCell : public platform::ui::CollectionViewCell {
public:
    ApplicationCollectionViewCell();
    void loadApplicationItemData(const std::any&) {}
    std::shared_ptr<platform::ui::ImageView> icon;
    std::shared_ptr<platform::ui::Label> name, summary;
};

// Its parts are made on first use, for the row of `cellIndexPath` (200
// points high for row 0, else 100); a reused cell keeps them.
class TurorGuidanceCollectionViewCell : public platform::ui::CollectionViewCell {
public:
    using CollectionViewCell::CollectionViewCell;
    void setCellIndexPath(const platform::ui::IndexPath& path) { cellIndexPath = path; }
    void creatGuidanceCollectionListCell();

    std::optional<platform::ui::IndexPath> cellIndexPath;
    std::shared_ptr<platform::ui::View> listView;
    std::shared_ptr<platform::ui::ImageView> picture;
    std::shared_ptr<platform::ui::Label> caption;
};

}  // namespace quv
