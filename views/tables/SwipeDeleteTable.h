#pragma once
// The swipe to delete the product's tables share: a left swipe on a row
// slides it 80 points to the left over 0.2 s and uncovers a red delete button
// at the right edge of the screen; a right swipe on the open row, or any tap
// on the table, slides it back; the delete button hands the row's index path
// to the data source's commit. One row is open at most. The platform table's
// own swipe to delete is switched off, so only these recognizers act.
//
// While a row is open a tap recognizer takes the table's taps, so a tap never
// selects a row as it closes one; after a deletion it stays until the next
// close, and a tap then selects the tapped row through the table delegate.
#include <memory>
#include <optional>

#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/TableView.h"

namespace platform::ui {
class Button;
class Control;
}  // namespace platform::ui

namespace quv {

class SwipeDeleteTable : public platform::ui::TableView {
public:
    static constexpr double kDeleteButtonWidth = 80;
    // 0.2 s as the animation engine takes it (single precision).
    static constexpr platform::Duration kSlideDuration{200};

    // The screen's width in the interface's orientation (its height in landscape).
    static double screenWidthForOrientation();

    const std::optional<platform::ui::IndexPath>& editingIndexPath() const { return editingIndexPath_; }
    std::shared_ptr<platform::ui::Button> deleteButton() const { return deleteButton_; }
    bool isEditable() const { return editable_; }

    void swiped(platform::ui::GestureRecognizer& recognizer);
    void tapped(platform::ui::GestureRecognizer& recognizer);
    std::optional<platform::ui::IndexPath> cellIndexPathForGestureRecognizer(
        const platform::ui::GestureRecognizer& recognizer);
    using TableView::setEditing;
    // Opens (or closes) the row, sliding its cell and the delete button.
    void setEditing(bool editing, const platform::ui::IndexPath& indexPath, platform::ui::TableViewCell* cell);
    void deleteItem(platform::ui::Control& button);

    // The recognizers (for tests and tools).
    std::shared_ptr<platform::ui::SwipeGestureRecognizer> leftSwipeRecognizer() const { return left_; }
    std::shared_ptr<platform::ui::TapGestureRecognizer> tapRecognizer() const { return tap_; }

    void layoutSubviews() override;

protected:
    SwipeDeleteTable(const platform::ui::Rect& frame, platform::ui::TableViewStyle style, bool editable);

    // Whether a row may be opened.
    virtual bool canOpenRow(const platform::ui::IndexPath& indexPath) = 0;
    // Dresses the delete button for the row about to open (the delete picture by default).
    virtual void prepareDeleteButton(const platform::ui::IndexPath& indexPath);
    // Whether the table's own recognizers take the touch.
    virtual bool recognizersReceiveTouch(platform::ui::GestureRecognizer&, const platform::ui::Touch&) { return true; }

private:
    class RecognizerDelegate;
    double rowHeight(const platform::ui::IndexPath& indexPath);
    void close(const platform::ui::IndexPath& indexPath);

    bool editable_;
    std::shared_ptr<platform::ui::SwipeGestureRecognizer> left_, right_;
    std::shared_ptr<platform::ui::TapGestureRecognizer> tap_;
    std::shared_ptr<RecognizerDelegate> recognizerDelegate_;
    std::shared_ptr<platform::ui::Button> deleteButton_;
    std::optional<platform::ui::IndexPath> editingIndexPath_;
    bool tapAttached_ = false;
};

}  // namespace quv
