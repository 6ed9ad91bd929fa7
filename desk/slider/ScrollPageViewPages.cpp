// What the slider home's pager answers its pages, by the page's kind (its
// tag): 1 the home of six sections, 2 hot topics, 3 teaching resources, 4
// education news, 5 tutoring guidance, 6 campus portals, 7 applications;
// any other kind five placeholder rows.
#include <string>

#include "desk/slider/HomeTableViewController.h"
#include "desk/slider/ScrollPageView.h"
#include "desk/slider/SliderHomeCells.h"
#include "desk/slider/SliderHomeTiles.h"
#include "helpers/BaseHelperText.h"
#include "helpers/BaseHelperTheme.h"
#include "platform/foundation/Console.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "views/buttons/NbButton.h"

namespace quv {

namespace ui = platform::ui;
using ui::IndexPath;
using ui::Rect;

namespace {

// These values arrive as the page's tag and select the branch in every function below that takes a
// kind. A kind outside 1 to 7 needs no constant, because each function has a fallback for it.
constexpr long kHomeKind = 1;
constexpr long kHotTopicsKind = 2;
constexpr long kResourcesKind = 3;
constexpr long kNewsKind = 4;
constexpr long kTutoringKind = 5;
constexpr long kPortalsKind = 6;
constexpr long kApplicationsKind = 7;
constexpr double kPageHeaderHeight = 28;

// The home page's sections: title, row height (0: the default cell
// height) and the tile type of its collection rows (0: none).
struct HomeSection {
    // The titles appear in the section headers built by headerView; the other two fields are read
    // by rowHeight and cellFor.
    const char* title;
    double rowHeight;
    int64_t tiles;
};
// The position in this table is the section number, and kHomeIdentifiers in reuseIdentifier
// follows the same order. Adding or moving a section means changing both, as well as the section
// numbers written out in numberOfRows, rowHeight and cellFor.
constexpr HomeSection kHomeSections[] = {
    {"热门话题", 0, 0}, {"教学资源", 120, 1}, {"教育资讯", 75, 0},
    {"家教指导", 0, 0}, {"校园门户", 130, 3}, {"热门应用", 100, 4},
};
constexpr long kHomeSectionCount = sizeof(kHomeSections) / sizeof(kHomeSections[0]);

// Builds a throwaway cell on each call to read the height the platform gives a new one, so the
// value follows the platform and is not repeated here.
double defaultCellHeight() {
    return ui::TableViewCell().frame().height();
}

// Guards the lookups in kHomeSections and kHomeIdentifiers. Sections -1 and 6 fail, and so does
// any section of another kind, so section 0 of the news page does not pick up the home page's
// first entry.
bool isHomeSection(long kind, long section) {
    return kind == kHomeKind && section >= 0 && section < kHomeSectionCount;
}

}  // namespace

long ScrollPageView::numberOfSections(long kind) const {
    return kind == kHomeKind ? kHomeSectionCount : 1;
}

// The two kind tests must come first, since the section tests after them apply to every remaining
// kind. The home page gets 5, 2, 4, 4, 2 and 2 rows for sections 0 to 5. The other kinds have
// section 0 alone and fall through to 5.
long ScrollPageView::numberOfRows(long kind, long section) const {
    if (kind == kResourcesKind) return 4;
    if (kind == kTutoringKind) return 1;
    if (section == 1 || section == 4 || section == 5) return 2;
    if (section == 2 || section == 3) return 4;
    return 5;
}

double ScrollPageView::rowHeight(ui::TableView& table, long kind, const IndexPath& path) {
    switch (kind) {
        case kHomeKind: {
            if (!isHomeSection(kind, path.section)) return defaultCellHeight();
            // This section has 0 in the table because its rows differ: row 0 holds the topic
            // block, whose button ends at 80 + 20 = 100, and the others hold a list line that ends
            // at 43.
            if (path.section == 3) return path.row == 0 ? 100 : 44;
            const double height = kHomeSections[path.section].rowHeight;
            // Section 0 has the height 0 and so takes the default, while section 1 gives 120.
            return height > 0 ? height : defaultCellHeight();
        }
        case kHotTopicsKind:
            return 65;
        case kResourcesKind:
            return 160;
        case kNewsKind:
        case kPortalsKind:
            return 75;
        case kTutoringKind:
            // The single tutoring row is as tall as the pager, and its collection fills it except
            // for the last 44 points.
            return frame().height();
        case kApplicationsKind: {
            // An application cell sets its own height from its measured description, so the height
            // can only be read from a real cell. Asking for this height therefore runs all of
            // cellFor, including what it does to the table and the cell.
            auto cell = cellFor(table, kind, path);
            return cell ? cell->frame().height() : defaultCellHeight();
        }
        default:
            return defaultCellHeight();
    }
}

// Kinds 1 and 3 are the ones headerView gives a title. Changing that set means changing both
// functions.
double ScrollPageView::headerHeight(long kind, long) const {
    return kind == kHomeKind || kind == kResourcesKind ? kPageHeaderHeight : 0;
}

// Returns a view for every kind. Where neither branch applies it is clear and empty, and
// headerHeight gives such a page 0.
std::shared_ptr<ui::View> ScrollPageView::headerView(long kind, long section) {
    const double width = frame().width();
    auto header = ui::View::make<ui::View>(Rect{0, 0, width, 20});
    header->setBackgroundColor(ui::Color::clear());
    // Captures the local header by reference, which holds because the lambda is called only before
    // this function returns.
    auto title = [&header](const char* text) {
        auto label = ui::View::make<ui::Label>(Rect{5, 5, 120, 20});
        label->setFont(ui::Font::system(16));
        label->setTextColor(ui::Color::withRGB255(113, 112, 113));
        label->setBackgroundColor(ui::Color::clear());
        label->setText(text);
        header->addSubview(label);
    };
    if (isHomeSection(kind, section)) {
        title(kHomeSections[section].title);
        // Placed from the right edge: at width 320 it runs from 265 to 315, leaving a margin of 5.
        auto more = ui::View::make<NbButton>(Rect{width - 55, 2, 50, 25});
        // The tag is one more than the section, so the six buttons carry 1 to 6.
        // evenMoreButtonAction receives this number, not the section index.
        more->setTag(section + 1);
        more->setBackgroundColor(ui::Color::clear());
        more->setTitle(std::string("更多"), ui::StateNormal);
        more->setTitleColor(BaseHelperTheme::currentThemeColor(), ui::StateNormal);
        more->titleLabel()->setFont(ui::Font::system(15));
        // The button lives in the header, which the pager's table holds.
        more->addAction(ui::TouchUpInside,
                        whileShown([this](ui::Control& sender) { evenMoreButtonAction(sender.tag()); }));
        header->addSubview(more);
    } else if (kind == kResourcesKind) {
        title("教育资讯");
    }
    return header;
}

// Each kind, and each home section, has its own identifier, so a dequeued cell has the class its
// row expects. The section matters for kind 1 only. Rows that shared an identifier but not a class
// would get each other's cells.
const char* ScrollPageView::reuseIdentifier(long kind, long section) {
    static const char* const kHomeIdentifiers[] = {"HomeLoadDataCell",      "TeachingResLoadDataCell",
                                                   "EducationLoadDataCell", "TuroGuidanceCell",
                                                   "CampusLoadDataCell",    "ApplicationSubCell"};
    switch (kind) {
        case kHomeKind:
            return isHomeSection(kind, section) ? kHomeIdentifiers[section] : "CellIndentify";
        case kHotTopicsKind:
            return "HotTopicDataCell";
        case kResourcesKind:
            return "TeachingResDataCell";
        case kNewsKind:
            return "EducationInfoDataCell";
        case kTutoringKind:
            return "TutorGuidanceDataCell";
        case kPortalsKind:
            return "CampusPortalDataCell";
        case kApplicationsKind:
            return "ApplicationDataCell";
        default:
            return "CellIndentify";
    }
}

// Works in two steps: take a reused cell or make one of the class the kind needs, then fill it.
// The first step must agree with reuseIdentifier, and the second runs for reused cells too.
std::shared_ptr<ui::TableViewCell> ScrollPageView::cellFor(ui::TableView& table, long kind, const IndexPath& path) {
    const std::string identifier = reuseIdentifier(kind, path.section);
    auto cell = table.dequeueReusableCellWithIdentifier(identifier);
    // The content rows of each kind; the others are plain rows.
    const bool homeNews = kind == kHomeKind && path.section == 2;
    const bool homeTutoring = kind == kHomeKind && path.section == 3;
    if (!cell) {
        if (homeNews || kind == kNewsKind) {
            cell = ui::View::make<EducationInfoTableViewCell>(identifier);
        } else if (homeTutoring) {
            cell = ui::View::make<TuroGuidanceTableViewCell>(ui::TableViewCellStyle::Default, identifier);
        } else if (kind == kHotTopicsKind) {
            cell = ui::View::make<HotTopicTableViewCell>(identifier);
        } else if (kind == kPortalsKind) {
            cell = ui::View::make<CampusPortalTableViewCell>(identifier);
        } else if (kind == kApplicationsKind) {
            cell = ui::View::make<ApplicationTableViewCell>(identifier);
        } else {
            cell = ui::View::make<HomeLoadDataCell>();
            cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
        }
    }
    const double width = frame().width();
    // Made for every row but used only by the two collection branches. With a pager 480 high the
    // collection is 436 high, whatever the height of the row that holds it.
    const Rect tileFrame{0, 0, width, frame().height() - 44};
    // Home sections 1, 4 and 5 give tile types 1, 3 and 4, and the resources page takes type 2. At
    // 0 the row has no tile collection and the later branches decide.
    int64_t tiles = isHomeSection(kind, path.section) ? kHomeSections[path.section].tiles : 0;
    if (kind == kResourcesKind) tiles = 2;
    if (tiles > 0) {
        auto collection = ui::View::make<TeachingResourceCollectionView>();
        collection->initUI(tileFrame, tiles);
        collection->delegate = tileDelegate();
        cell->contentView()->addSubview(collection);
    } else if (kind == kTutoringKind) {
        auto collection = ui::View::make<TutorGuidanceCollectionView>(tileFrame);
        collection->tutorGuidanceCollectionViewDelegate = tutoringDelegate();
        cell->contentView()->addSubview(collection);
    } else if (homeTutoring) {
        // The cell is held as a base pointer, so the cast finds the tutoring methods and gives
        // null for any other class. Both methods return at once if their parts are already there,
        // so a reused cell is not filled twice.
        auto* tutoring = dynamic_cast<TuroGuidanceTableViewCell*>(cell.get());
        if (tutoring && path.row == 0) tutoring->initTopicsView();
        if (tutoring && path.row != 0) tutoring->initUI();
    } else if (kind == kApplicationsKind) {
        // Application cells draw their own line along the bottom, so the table's separators are
        // switched off.
        table.setSeparatorStyle(ui::TableViewCellSeparatorStyle::None);
        if (path.row == 0) cell->contentView()->addSubview(BaseHelperText::creatCellLine(Rect{0, 0, width, 0.5}));
    } else if (kind == kHomeKind && path.section == 0) {
        // Shows section and row, so row 3 reads "0--3".
        cell->textLabel()->setText(std::to_string(path.section) + "--" + std::to_string(path.row));
    } else if (kind != kHotTopicsKind && kind != kNewsKind && kind != kPortalsKind && !homeNews) {
        cell->textLabel()->setText(std::to_string(path.row));
    }
    return cell;
}

void ScrollPageView::evenMoreButtonAction(int64_t tag) {
    platform::console::log("flag = " + std::to_string(tag));
}

void ScrollPageView::didSelectVedioItemWithIndexPath(const IndexPath& path, int64_t) {
    platform::console::log("row = " + std::to_string(path.row));
}

void ScrollPageView::refreshPage(HomeTableViewController& page) {
    // The duration counts milliseconds, so 1000 is the one second the header promises.
    page.emptyRowsAfter(platform::Duration(1000));
}

}  // namespace quv
