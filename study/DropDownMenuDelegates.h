#pragma once
// What the drop-down filter set (study/DropDownMenuView.h) tells its host:
// the bar reports a section tapped, the grid asks for its entries and
// reports a choice and a tap on its backdrop. Every operation is optional
// but the grid's two questions.
#include <memory>

#include "platform/ui/Geometry.h"

namespace platform::ui {
class CollectionView;
struct IndexPath;
}  // namespace platform::ui

namespace quv {

class CPCategoryModel;
class DropDownListView;

class DropDownMenuViewDelegate {
public:
    virtual ~DropDownMenuViewDelegate() = default;
    // The section now open (-1: the bar closed), the content type (1) and
    // where the grid goes.
    virtual void pullDownMenuButtonAction(long /*section*/, long /*contentType*/, platform::ui::Point /*point*/) {}
};

class DropDownChooseDataSource {
public:
    virtual ~DropDownChooseDataSource() = default;
    virtual long numberOfSections() { return 1; }
    virtual long numberOfRowsInSection(long section) = 0;
    virtual std::shared_ptr<CPCategoryModel> downListViewWithObject(platform::ui::CollectionView& collectionView,
                                                                    const platform::ui::IndexPath& indexPath) = 0;
    virtual long defaultShowSection(long /*section*/) { return 0; }
};

class DropDownChooseDelegate {
public:
    virtual ~DropDownChooseDelegate() = default;
    virtual void didSelectItemWithView(DropDownListView& /*view*/, platform::ui::CollectionView& /*collectionView*/,
                                       const platform::ui::IndexPath& /*indexPath*/) {}
    virtual void cancelTableViewCellSelect(long /*section*/) {}
    // The backdrop was tapped; the grid is closing already.
    virtual void tapBgViewUpdateIVStatus() {}
};

}  // namespace quv
