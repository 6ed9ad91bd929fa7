#pragma once
// Told of a tap on a picture of the study tool row, with the row itself
// (its types are read through it) and the picture's index path.
namespace platform::ui {
struct IndexPath;
}

namespace quv {

class GeneralTopStudyUtilityView;

class GeneralTopStudyUtilityViewDelegate {
public:
    virtual ~GeneralTopStudyUtilityViewDelegate() = default;
    virtual void collectionViewDidSelectItemAtIndexPath(GeneralTopStudyUtilityView& /*row*/,
                                                        const platform::ui::IndexPath& /*path*/) {}
};

}  // namespace quv
