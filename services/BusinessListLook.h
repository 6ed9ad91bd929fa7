#pragma once
// How the teacher's class service list (BusinessListViewController)
// differs between editions: the assisted-service list of class members
// with their service counts, or (one edition) the class-circle list of
// students with their invitation states, its add-student banner, its
// titles, prompts and row buttons.
#include <string>

#include "data/Edition.h"
#include "platform/ui/Color.h"
#include "platform/ui/Geometry.h"

namespace quv {

struct BusinessListLook {
    // Rows are students with their class-circle state (the invitation and
    // the add-student banner), not members with their services.
    bool classCircle = false;
    std::string title = "业务协办";
    // The height of the area above both lists (the banner's).
    double topHeight = 0;
    // The first class is remembered as the current one when the screen loads.
    bool remembersFirstClass = false;
    // With exactly one class the class column is hidden.
    bool hidesColumnForOneClass = false;
    std::string noClassText = "没有班级数据，\n请稍后再试~";
    // A failed class request on an empty list shows the no-network or load-failed view.
    bool failureViews = true;
    // The current class is asked for again each time the screen will appear.
    bool reloadsOnAppear = false;
    // The row button and the phone's colour.
    std::string buttonTitle = "详情";
    platform::ui::Size buttonSize{60, 25};
    double buttonFontSize = 15;
    platform::ui::Color buttonColour = platform::ui::Color::withRGBA(0.09, 0.676, 0.341);
    double buttonTop = 25;
    platform::ui::Color phoneColour = platform::ui::Color::lightGray();

    static const BusinessListLook& current() { return table().current(); }
    static const BusinessListLook& of(std::string_view edition) { return table().of(edition); }
    static const EditionTable<BusinessListLook>& table();
};

}  // namespace quv
