#pragma once
// A sheet that slides up from the bottom of the screen over a dimmed overlay
// with a column of two-line choices (a title and a detail each) above a
// separate cancel row. It reports the chosen row's index; a tap on the
// overlay, the cancel row or a choice slides it down and removes it.
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Control.h"

namespace quv {

class CustomActionSheetView;

struct SheetInfoModel {
    std::string title;
    std::string detailTitle;
};

class CustomActionSheetDelegate {
public:
    virtual ~CustomActionSheetDelegate() = default;
    virtual void actionSheetView(CustomActionSheetView& sheet, int64_t didSelectIndex) = 0;
    // Lets the delegate restyle the rows: five controls per row (row view,
    // title label, detail label, option button, spinner), row after row.
    virtual void actionSheetViewWithDetailControls(const std::vector<std::shared_ptr<platform::ui::View>>&) {}
    // Never sent by the sheet.
    virtual void modifySheetPropertys(CustomActionSheetView&) {}
};

class CustomActionSheetView : public platform::ui::View {
public:
    static constexpr double kRowHeight = 50;
    static constexpr platform::Duration kSlideDuration{250};

    explicit CustomActionSheetView(const std::vector<SheetInfoModel>& buttons);

    std::weak_ptr<CustomActionSheetDelegate> delegate;

    void personalizedDetailTextColor();
    void show();
    void dismiss();
    void didSelectOptionButton(platform::ui::Control& button);
    void slideUpToShow();
    void slideDownToRemove();
    void fadeIn();
    void fadeOut();

    std::shared_ptr<platform::ui::View> overlayView() const { return overlay_; }
    std::shared_ptr<platform::ui::View> topView() const { return topView_; }
    std::shared_ptr<platform::ui::View> cancelView() const { return cancelView_; }
    const std::vector<std::shared_ptr<platform::ui::View>>& controls() const { return controls_; }
    const platform::ui::Rect& sheetFrame() const { return sheetFrame_; }

private:
    void createButtonView(const std::vector<SheetInfoModel>& buttons);
    void removeBoth();

    std::shared_ptr<platform::ui::Control> overlay_;
    std::shared_ptr<platform::ui::View> topView_, cancelView_;
    std::vector<std::shared_ptr<platform::ui::View>> controls_;
    platform::ui::Rect sheetFrame_;
};

}  // namespace quv
