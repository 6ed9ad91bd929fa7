/*
 * Fills an icon grid from one list, publicAccountContacts_, whose positions are the grid's
 * sections and whose persons are the items. The route puts the groups into the screen and pushes
 * it; viewDidLoad then flattens the list and reloads the grid. The count, cell, header and tap
 * callbacks all index that same list, so it must not change without a reload. The flattening is
 * done only at load, so the groups have to be set before then.
 */
#include "public-accounts/ThePublicMenuViewController.h"

#include "contacts/ContactModels.h"
#include "contacts/ContactModuleData.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScrollView.h"
#include "public-accounts/PublicAccountGrid.h"
#include "public-accounts/SearchThePublicViewController.h"
#include "public-accounts/ThePublicBodyViewController.h"
#include "shell/RouteHelper.h"
#include "shell/base/ScreenClass.h"

namespace quv {

namespace ui = platform::ui;

QUV_REGISTER_SCREEN(ThePublicMenuViewController)

namespace {

using GroupList = std::vector<std::shared_ptr<GroupInfo>>;
using PersonList = std::vector<std::shared_ptr<PersonModel>>;

// The grid with the route's "title" and "publicAccountContacts" (groups, or
// the persons of one group), pushed.
class RouterForThePublicMenuViewController : public BaseRoute {
public:
    void navigationToViewControllerAction() override {
        auto screen = std::make_shared<ThePublicMenuViewController>();
        screen->setTitle(route::text(parameters, "title"));
        // The parameter is tried as a list of groups first and as a list of persons second. When
        // it is neither, the screen is still pushed and the grid has no sections.
        if (auto* groups = route::valueOf<GroupList>(parameters, "publicAccountContacts")) {
            screen->setPublicAccountContacts(*groups);
        } else if (auto* persons = route::valueOf<PersonList>(parameters, "publicAccountContacts")) {
            // Bare persons are wrapped in one group, because the grid knows only groups. They
            // become section 0 and so appear under the first title, "教育应用".
            auto group = std::make_shared<GroupInfo>();
            group->type = personType::kPublicAccount;
            group->persons = *persons;
            screen->setPublicAccountContacts({group});
        }
        // The push comes last, so that the title and the groups are in place when the view loads.
        pushTarget(screen);
    }
};

QUV_REGISTER_ROUTE(RouterForThePublicMenuViewController)

}  // namespace

// The range is checked before the array is read: section 2 gives "  教育名师", while section 3 or a
// negative one gives an empty title.
std::string ThePublicMenuViewController::sectionTitle(long section) {
    static const char* const titles[] = {"  教育应用", "  官方账号", "  教育名师"};
    return section >= 0 && section < 3 ? titles[section] : std::string();
}

void ThePublicMenuViewController::viewDidLoad() {
    BaseViewController::viewDidLoad();
    navItemType(kSearchItem, false, whileShown([this] {
                    auto search = std::make_shared<SearchThePublicViewController>();
                    search->setTitle(SearchThePublicViewController::kTitle);
                    if (auto* nav = navigationController()) nav->pushViewController(search, true);
                }));
    // The list is flattened before the reload, since the grid takes its section and item counts
    // from the flattened list.
    getDataSource();
    if (topCollectionView) topCollectionView->reloadData();
}

// The leaves are gathered in a separate list, because publicAccountContacts_ is the input being
// walked, and replace it only when the walk is over.
void ThePublicMenuViewController::getDataSource() {
    GroupList leaves;
    ContactModuleData::getAllGroupInfosByRecursion(&leaves, publicAccountContacts_);
    publicAccountContacts_ = std::move(leaves);
}

void ThePublicMenuViewController::createViews() {
    backScrollView = ui::View::make<ui::ScrollView>(screenRect);
    backScrollView->setBackgroundColor(ui::Color::clear());
    backScrollView->showsVerticalScrollIndicator = false;
    // The content is 49 points taller than the frame, so the outer view can scroll by that much: a
    // height of 568 gives a content height of 617.
    backScrollView->setContentSize({screenRect.width(), screenRect.height() + 49});
    auto layout = std::make_shared<XHGridItemCollectionViewFlowLayout>();
    layout->headerReferenceSize = {320, 25};
    topCollectionView = ui::View::make<ui::CollectionView>(ui::Rect{0, 0, screenSize.width, screenSize.height}, layout);
    topCollectionView->setBackgroundColor(ui::Color::clear());
    // The identifiers and view types registered here must match those the cell and header
    // callbacks ask for and cast to; with another type the casts there give null.
    topCollectionView->registerCell(kCellIdentifier, [] { return ui::View::make<XHGridItemCollectionViewCell>(); });
    topCollectionView->registerSupplementaryView(ui::kCollectionElementKindSectionHeader, kHeaderIdentifier,
                                                 [] { return ui::View::make<CollectionHeadView>(); });
    topCollectionView->setDataSource(asDelegate<ui::CollectionViewDataSource>());
    topCollectionView->setDelegate(asDelegate<ui::CollectionViewDelegate>());
    backScrollView->addSubview(topCollectionView);
    view()->addSubview(backScrollView);
}

// A null group counts as an empty section. A section outside the list makes at() throw instead of
// reading past the end.
long ThePublicMenuViewController::numberOfItemsInSection(ui::CollectionView&, long section) {
    const auto& group = publicAccountContacts_.at(static_cast<size_t>(section));
    return group ? static_cast<long>(group->persons.size()) : 0;
}

// Cells and taps both find their account here, so an icon and the page it opens agree. The result
// is null for a null group, and callers must allow for that; an item past the group's persons
// throws.
std::shared_ptr<PersonModel> ThePublicMenuViewController::personAt(const ui::IndexPath& path) const {
    const auto& group = publicAccountContacts_.at(static_cast<size_t>(path.section));
    return group ? group->persons.at(static_cast<size_t>(path.item())) : nullptr;
}

std::shared_ptr<ui::CollectionViewCell> ThePublicMenuViewController::cellForItemAtIndexPath(ui::CollectionView& grid,
                                                                                            const ui::IndexPath& path) {
    auto cell = std::dynamic_pointer_cast<XHGridItemCollectionViewCell>(
        grid.dequeueReusableCellWithReuseIdentifier(kCellIdentifier, path));
    auto person = personAt(path);
    // Without a person the cell goes back as it was dequeued, with no model set here. A person
    // without a name is shown with an empty one.
    if (cell && person) {
        LoadImage picture;
        picture.originPicURL = person->avatarThumb;
        cell->setMenuModel(std::make_shared<XHMenuModel>(person->name.value_or(""), std::move(picture)));
    }
    return cell;
}

std::shared_ptr<ui::CollectionReusableView> ThePublicMenuViewController::viewForSupplementaryElementOfKind(
    ui::CollectionView& grid, const std::string& kind, const ui::IndexPath& path) {
    auto header = std::dynamic_pointer_cast<CollectionHeadView>(
        grid.dequeueReusableSupplementaryViewOfKind(kind, kHeaderIdentifier, path));
    if (header) header->setLabelText(sectionTitle(path.section));
    return header;
}

// The page gets its title and account before it is pushed, so both are set when its views are
// made.
void ThePublicMenuViewController::didSelectItemAtIndexPath(ui::CollectionView&, const ui::IndexPath& path) {
    auto page = std::make_shared<ThePublicBodyViewController>();
    page->delegate = asDelegate<ThePublicBodyViewDelegate>();
    page->setTitle(ThePublicBodyViewController::kTitle);
    page->setPubAccount(personAt(path));
    if (auto* nav = navigationController()) nav->pushViewController(page, true);
}

}  // namespace quv
