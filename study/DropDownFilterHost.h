#pragma once
// The host's part of the drop-down filter set: the three entry lists
// (school stages, subjects, content types; each begins with "全部", id 0,
// chosen), the list request's filters, and what a tap on the bar, a choice
// and a tap on the backdrop do. A screen that shows the filter bar keeps one
// of these, puts `sectionHeaderView` where the bar rests while the grid is
// closed, and hears `requery` when a choice changed its filters (the three
// combine: a choice writes only its own section's filter).
//
// While open, the backdrop and the grid lie in the host's view, the
// backdrop over the whole screen and the bar on it where it stood; closed,
// they are gone and the bar is back in `sectionHeaderView`. The grid opens
// right under the bar wherever the host's view starts. Main thread only.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Color.h"
#include "study/DropDownMenuDelegates.h"

namespace platform::ui {
class View;
}

namespace quv {

class CPCategoryModel;
class CPListParams;
class DropDownListView;
class DropDownMenuView;

class DropDownFilterHost : public DropDownMenuViewDelegate,
                           public DropDownChooseDataSource,
                           public DropDownChooseDelegate,
                           public std::enable_shared_from_this<DropDownFilterHost> {
public:
    using Entries = std::vector<std::shared_ptr<CPCategoryModel>>;

    struct Setup {
        std::vector<std::string> titles;
        // Where the grid view stands in the host's view, and its nominal height.
        platform::ui::Point gridOrigin;
        double gridHeight = 160;
        // The holder of the closed bar (made here).
        platform::ui::Rect sectionHeaderFrame;
        platform::ui::Color sectionHeaderColour;
        // Where the subjects come from, asked each time their section opens
        // (the role's subjects arrive after sign-in); none keeps setSubjects's.
        std::function<Entries()> subjectSource;
    };

    // The bar (40 high, in the holder), the grid view (added to the host's
    // view once) and the school-stage list.
    static std::shared_ptr<DropDownFilterHost> make(platform::ui::View& hostView, const Setup& setup,
                                                    std::function<void()> requery);

    // The lists, with "全部" put first.
    void setSubjects(Entries subjects);
    void setCategories(Entries categories);

    const std::shared_ptr<CPListParams>& cpListParams() const { return cpListParams_; }
    const Entries& CPGradeArray() const { return grades_; }
    const Entries& subjectListArray() const { return subjects_; }
    const Entries& studyCPCategoryArray() const { return categories_; }
    const Entries& currentArray() const { return currentArray_; }
    long currentListViewType() const { return currentListViewType_; }
    bool isShowDropDownListView() const { return isShowDropDownListView_; }
    platform::ui::Point currentPoint() const { return currentPoint_; }
    std::shared_ptr<DropDownMenuView> menuView() const { return menu_; }
    std::shared_ptr<DropDownListView> listView() const { return list_; }
    std::shared_ptr<platform::ui::View> sectionHeaderView() const { return sectionHeaderView_; }

    void pullDownMenuButtonAction(long section, long contentType, platform::ui::Point point) override;
    long numberOfSections() override { return 1; }
    long numberOfRowsInSection(long) override { return static_cast<long>(currentArray_.size()); }
    std::shared_ptr<CPCategoryModel> downListViewWithObject(platform::ui::CollectionView&,
                                                            const platform::ui::IndexPath& indexPath) override;
    long defaultShowSection(long) override { return 0; }
    void didSelectItemWithView(DropDownListView& view, platform::ui::CollectionView& collectionView,
                               const platform::ui::IndexPath& indexPath) override;
    void tapBgViewUpdateIVStatus() override;

    void screenCPListParamsWithListViewType(const CPCategoryModel& entry);
    void manageDropDownListViewHidden();
    void adjustDropDownMenuViewFrame();
    // Closes the grid when the bar is open.
    void HideDropDownListView();

private:
    DropDownFilterHost() = default;
    std::weak_ptr<platform::ui::View> hostView_;
    std::function<void()> requery_;
    std::function<Entries()> subjectSource_;
    std::shared_ptr<DropDownMenuView> menu_;
    std::shared_ptr<DropDownListView> list_;
    std::shared_ptr<platform::ui::View> sectionHeaderView_;
    std::shared_ptr<CPListParams> cpListParams_;
    Entries grades_;
    Entries subjects_;
    Entries categories_;
    Entries currentArray_;
    long currentListViewType_ = -1;
    platform::ui::Point currentPoint_;
    bool isShowDropDownListView_ = false;
};

}  // namespace quv
