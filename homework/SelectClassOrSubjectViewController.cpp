/*
 * Keeps the picked models in one map, choice_, and paints the tiles from it. viewDidLoad fills the
 * map from dataSourcesSelected, so the selection and the picker type must be set before the view
 * loads. Drawing a tile looks its item up in the map; a tap changes the map and the visible tile
 * together, and handBack passes the map to the delegate and pops the screen. selectedIndexPath_
 * remembers which tile wears the subject's mark, because the map knows the item but not its place.
 * SelectedButtonView stands apart: its state lives in its buttons, and it reports taps to a
 * delegate of its own.
 */
#include "homework/SelectClassOrSubjectViewController.h"

#include "helpers/BaseHelperImages.h"
#include "homework/PublishHomeworkLook.h"
#include "platform/foundation/Console.h"
#include "platform/foundation/Text.h"
#include "platform/ui/Button.h"
#include "platform/ui/CollectionViewLayout.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "session/BasicModuleData.h"
#include "shell/base/ScreenClass.h"
#include "views/shapes/CornerRadiusView.h"

using platform::ui::Color;
using platform::ui::IndexPath;
using platform::ui::Rect;
using platform::ui::View;

namespace quv {

QUV_REGISTER_SCREEN(SelectClassOrSubjectViewController)

namespace {

const Color kPickerChosenGreen = Color::withRGBA(0.263, 0.647, 0.439);
const Color kPickerPlainBorder = Color::withWhite(0.706);

}  // namespace

// ---- SelectClassOrSubjectCell ----

SelectClassOrSubjectCell::SelectClassOrSubjectCell(const Rect& frame) : CollectionViewCell(frame) {
    setBackgroundColor(Color::white());
    selectTipsButton = View::make<CornerRadiusView>(Rect(0, 0, kWidth, kHeight));
    auto button = selectTipsButton->button();
    // The button serves for drawing alone. With its touches off, a tap reaches the grid, which
    // reports it through didSelectItemAtIndexPath.
    button->setUserInteractionEnabled(false);
    button->titleLabel()->setNumberOfLines(2);
    button->titleLabel()->setFont(platform::ui::Font::system(14));
    selectTipsButton->setViewBorderWidth(0.5);
    selectTipsButton->setViewCornerRadius(4);
    setChosen(false);
    contentView()->addSubview(selectTipsButton);
}

// Background, border and title change together, so going back to plain leaves no green behind.
// chosen_ mirrors the look; what is really picked is decided by the picker's choice_.
void SelectClassOrSubjectCell::setChosen(bool chosen) {
    chosen_ = chosen;
    selectTipsButton->setBackgroundColor(chosen ? kPickerChosenGreen : Color::white());
    selectTipsButton->setViewborderColor(chosen ? kPickerChosenGreen : kPickerPlainBorder);
    selectTipsButton->button()->setTitleColor(chosen ? Color::white() : Color::black());
}

void SelectClassOrSubjectCell::showName(const std::string& name) {
    auto button = selectTipsButton->button();
    button->setTitle(name);
    // Longer names get a smaller font: seven UTF-16 units are set in 14 points, eight already in
    // 12.
    button->titleLabel()->setFont(platform::ui::Font::system(platform::text::utf16Length(name) < 8 ? 14 : 12));
}

std::string SelectClassOrSubjectCell::title() const {
    return selectTipsButton->button()->currentTitle();
}

// Drops the class model, so a reused tile holds one model at most. A null subject shows an empty
// name.
void SelectClassOrSubjectCell::setSubjectModel(std::shared_ptr<SubjectModel> subject) {
    subjectModel = std::move(subject);
    classModel.reset();
    showName(subjectModel ? subjectModel->name : std::string());
}

void SelectClassOrSubjectCell::setClassModel(std::shared_ptr<ClassModel> klass) {
    classModel = std::move(klass);
    subjectModel.reset();
    showName(classModel ? classModel->name : std::string());
}

// ---- SelectClassOrSubjectViewController ----

std::optional<std::string> SelectClassOrSubjectViewController::keyOf(const BaseModel& model) {
    // The key carries the id without the kind: subject 5 and class 5 both give "5", so one choice
    // must hold items of a single kind.
    if (const auto* subject = dynamic_cast<const SubjectModel*>(&model)) return std::to_string(subject->subjectId);
    if (const auto* klass = dynamic_cast<const ClassModel*>(&model)) return std::to_string(klass->classId);
    return std::nullopt;
}

void SelectClassOrSubjectViewController::viewDidLoad() {
    BaseViewController::viewDidLoad();
    view()->setBackgroundColor(Color::withWhite(0.941));
    auto layout = std::make_shared<platform::ui::CollectionViewFlowLayout>();
    // With these sizes a 320-point screen takes three tiles a row: 10 + 3 x 93 + 2 x 5 + 10 = 309,
    // while a fourth would need 407.
    layout->itemSize = {SelectClassOrSubjectCell::kWidth, SelectClassOrSubjectCell::kHeight};
    layout->sectionInset = {10, 10, 0, 10};
    layout->minimumLineSpacing = 10;
    layout->minimumInteritemSpacing = 5;
    const double width = platform::ui::Screen::main().bounds.width();
    grid_ = View::make<platform::ui::CollectionView>(Rect(0, 0, width, screenSize.height), layout);
    grid_->setBackgroundColor(Color::white());
    grid_->registerCell(kCellIdentifier, [] { return View::make<SelectClassOrSubjectCell>(); });
    grid_->setDataSource(asDelegate<platform::ui::CollectionViewDataSource>());
    grid_->setDelegate(asDelegate<platform::ui::CollectionViewDelegate>());
    view()->addSubview(grid_);

    choice_.clear();
    // Earlier picks enter the same way as tapped ones: null models and other kinds drop out, and
    // two models with the same id become one entry, the later one.
    for (const auto& model : dataSourcesSelected) addSelectValueWithDic(model);

    if (selectSendHomeworkType == kSubjectPicker) {
        setTitle(kSubjectTitle);
        if (PublishHomeworkLook::current().subjectPickedAtOnce) return;
    } else {
        setTitle(kClassTitle);
    }
    setupNaigationRightBtn();
}

void SelectClassOrSubjectViewController::setupNaigationRightBtn() {
    navItemType(3, false, whileShown([this] { saveAction(); }));
}

void SelectClassOrSubjectViewController::addSelectValueWithDic(const std::shared_ptr<BaseModel>& model) {
    if (!model) return;
    if (auto key = keyOf(*model)) choice_[*key] = model;
}

// Takes out just the entry under this model's id, whichever object was stored there; the rest of
// the choice stays.
void SelectClassOrSubjectViewController::removeAllSelectValue(const std::shared_ptr<BaseModel>& model) {
    if (!model) return;
    if (auto key = keyOf(*model)) choice_.erase(*key);
}

void SelectClassOrSubjectViewController::transformToDealWithTheRadio(SelectClassOrSubjectCell* cell) {
    choice_.clear();
    setSelectedTipsLableStatus(cell, false);
}

// A null tile, as tileAt may give, is passed over. Nothing is lost by that, since
// cellForItemAtIndexPath paints from choice_ when the tile is next drawn.
void SelectClassOrSubjectViewController::setSelectedTipsLableStatus(SelectClassOrSubjectCell* cell, bool isSeleteced) {
    if (cell) cell->setChosen(isSeleteced);
}

// Without a live delegate the screen neither reports nor closes. The pop comes last, after the
// delegate has read choice_, because leaving the navigation stack may release this controller.
void SelectClassOrSubjectViewController::handBack() {
    if (auto d = delegate.lock()) {
        d->passingSeleectParameters(choice_, selectSendHomeworkType);
        if (auto* nav = navigationController()) nav->popViewController(true);
    }
}

void SelectClassOrSubjectViewController::saveAction() {
    if (choice_.empty()) return;
    handBack();
}

// Null when the grid has no tile of this type at the path. The pointer is borrowed from the grid,
// so use it at once and don't store it.
SelectClassOrSubjectCell* SelectClassOrSubjectViewController::tileAt(const IndexPath& path) {
    return dynamic_cast<SelectClassOrSubjectCell*>(grid_->cellForItemAtIndexPath(path).get());
}

long SelectClassOrSubjectViewController::numberOfItemsInSection(platform::ui::CollectionView&, long) {
    return static_cast<long>(dataSources.size());
}

std::shared_ptr<platform::ui::CollectionViewCell> SelectClassOrSubjectViewController::cellForItemAtIndexPath(
    platform::ui::CollectionView& view, const IndexPath& path) {
    auto cell = std::dynamic_pointer_cast<SelectClassOrSubjectCell>(
        view.dequeueReusableCellWithReuseIdentifier(kCellIdentifier, path));
    if (!cell) cell = View::make<SelectClassOrSubjectCell>();
    cell->setBackgroundColor(Color::white());
    // A path outside dataSources gets a tile without a model instead of an index past the end.
    if (path.item() < 0 || path.item() >= static_cast<long>(dataSources.size())) return cell;
    const auto& model = dataSources[static_cast<size_t>(path.item())];
    auto key = model ? keyOf(*model) : std::nullopt;
    // The look-up goes by id and not by object, so an earlier pick still shows green when
    // dataSources holds a different object for the same item.
    const bool chosen = key && choice_.count(*key) > 0;
    // Every tile gets the look of its own item, so a reused tile never keeps another's.
    cell->setChosen(chosen);
    if (auto subject = std::dynamic_pointer_cast<SubjectModel>(model)) {
        cell->setSubjectModel(subject);
        // An earlier pick arrives without a path. Its place is learned here, as its tile is drawn,
        // so that the next tap on another subject can find the tile to unmark.
        if (chosen) selectedIndexPath_ = path;
    } else if (auto klass = std::dynamic_pointer_cast<ClassModel>(model)) {
        cell->setClassModel(klass);
    }
    return cell;
}

void SelectClassOrSubjectViewController::didSelectItemAtIndexPath(platform::ui::CollectionView& view,
                                                                  const IndexPath& path) {
    // The grid's own selection is dropped straight away, as the mark is kept in choice_ and in the
    // tile's look.
    view.deselectItemAtIndexPath(path, false);
    if (path.item() < 0 || path.item() >= static_cast<long>(dataSources.size())) return;
    const auto& model = dataSources[static_cast<size_t>(path.item())];
    auto key = model ? keyOf(*model) : std::nullopt;
    if (!key) return;
    SelectClassOrSubjectCell* tile = tileAt(path);
    // Classes toggle independently. The state is read before the map changes, so the tile gets its
    // opposite: if class 7 is in the map, it is erased and its tile turns plain.
    if (selectSendHomeworkType != kSubjectPicker) {
        const bool chosen = choice_.count(*key) > 0;
        if (chosen) {
            removeAllSelectValue(model);
        } else {
            addSelectValueWithDic(model);
        }
        setSelectedTipsLableStatus(tile, !chosen);
        return;
    }
    // The tapped subject replaces whatever was chosen, and no tile is repainted because handBack
    // leaves the screen.
    if (PublishHomeworkLook::current().subjectPickedAtOnce) {
        choice_.clear();
        addSelectValueWithDic(model);
        handBack();
        return;
    }
    // A second tap on the marked subject empties the choice. The path is forgotten too, or the
    // next tap would unmark a tile that no longer wears the mark.
    if (choice_.count(*key)) {
        removeAllSelectValue(model);
        setSelectedTipsLableStatus(tile, false);
        selectedIndexPath_.reset();
        return;
    }
    // The old tile is unmarked while its path is still known. Going from subject 3 to subject 5,
    // tile 3 turns plain, the map becomes {"5"}, tile 5 turns green and its path is stored.
    if (selectedIndexPath_) transformToDealWithTheRadio(tileAt(*selectedIndexPath_));
    // Needed when selectedIndexPath_ is empty though something is chosen: an earlier pick whose
    // tile has not been drawn yet would otherwise stay in the map beside the new one.
    choice_.clear();
    addSelectValueWithDic(model);
    setSelectedTipsLableStatus(tile, true);
    selectedIndexPath_ = path;
}

// ---- SelectedButtonView ----

SelectedButtonView::SelectedButtonView(const Rect& frame, const std::vector<std::shared_ptr<BaseModel>>& dataInfo,
                                       int32_t type)
    : View(frame), selectedSendeHomeworkButtonType(type) {
    for (size_t i = 0; i < dataInfo.size(); ++i) {
        const auto& model = dataInfo[i];
        std::string name;
        if (auto subject = std::dynamic_pointer_cast<SubjectModel>(model)) name = subject->name;
        if (auto klass = std::dynamic_pointer_cast<ClassModel>(model)) name = klass->name;
        // Index 4 lands in column 1 of row 1: x = 1 x 103 + 10 = 113, y = 1 x 40 + 10 = 50.
        auto button = View::make<platform::ui::Button>(
            Rect(static_cast<double>(i % 3) * 103 + 10, static_cast<double>(i / 3) * 40 + 10, 93, 30));
        button->setTag(static_cast<int64_t>(i));
        button->layer().setCornerRadius(3);
        button->layer().setBorderWidth(1);
        button->layer().setBorderColor(kPickerPlainBorder);
        button->setBackgroundColor(Color::white());
        button->setTitle(name);
        button->setTitleColor(Color::withWhite(0.533));
        button->titleLabel()->setFont(platform::ui::Font::system(14));
        // For type 1 the chosen look hangs on the button's selected state, so updateButtonStuat
        // has only to flip that state. Other types get their border changed there by hand.
        if (type == 1) {
            button->setTitleColor(Color::white(), platform::ui::StateSelected);
            button->setBackgroundImage(BaseHelperImages::createImageWithColor(kPickerChosenGreen, false),
                                       platform::ui::StateSelected);
        }
        // The action holds a plain pointer: a shared one would make the button own itself through
        // its own action and never be freed.
        platform::ui::Button* raw = button.get();
        button->addAction(platform::ui::TouchUpInside,
                          [this, raw](platform::ui::Control&) { updateButtonStuat(*raw); });
        selectButtonArray.push_back(button);
        addSubview(button);
    }
    // As high as its rows.
    const size_t rows = (dataInfo.size() + 2) / 3;
    Rect sized = frame;
    // Four models make (4 + 2) / 3 = 2 rows and a height of 90, which leaves 10 points under the
    // last button. An empty list gives height 0, without the margin.
    sized.size.height = rows == 0 ? 0 : static_cast<double>(rows) * 40 + 10;
    setFrame(sized);
}

void SelectedButtonView::updateButtonStuat(platform::ui::Button& button) {
    platform::console::log("button.tag==" + std::to_string(button.tag()));
    if (selectedSendeHomeworkButtonType == 1) {
        // Tapping the button that is already chosen keeps it chosen, so after the first tap type 1
        // has exactly one.
        for (const auto& each : selectButtonArray) each->setSelected(each.get() == &button);
    } else {
        const bool chosen = !button.isSelected();
        button.setSelected(chosen);
        button.layer().setBorderWidth(chosen ? 2 : 1);
        button.layer().setBorderColor(chosen ? kPickerChosenGreen : kPickerPlainBorder);
    }
    // Told after the buttons have changed, so the delegate can read the new state from
    // selectButtonArray.
    if (auto d = delegate.lock()) d->selectedButtonViewDataInfo(*this, selectedSendeHomeworkButtonType);
}

}  // namespace quv
