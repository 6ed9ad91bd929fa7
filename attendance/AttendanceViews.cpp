/*
 * Builds the small views of the attendance screens from frames worked out by hand. The tappable
 * box forwards a tap to its block, and the dotted line paints itself with cairo. The section table
 * creates its labels once in the constructor; later updates only rewrite the five count texts from
 * the chosen section of a day's sums. Positions come from the size given at construction, and
 * nothing here recomputes them afterwards.
 */
#include "attendance/AttendanceViews.h"

#include <cairo.h>

#include "attendance/AttendanceModels.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "views/progress/LoadingIndicatorView.h"

using platform::ui::Color;
using platform::ui::Font;
using platform::ui::Label;
using platform::ui::Rect;
using platform::ui::TextAlignment;
using platform::ui::View;

namespace quv {

namespace {

const Color kHairline = Color::withWhite(0.922);

std::shared_ptr<Label> attendanceLabel(const Rect& frame, const std::string& text, double size,
                                       TextAlignment alignment = TextAlignment::Left) {
    auto label = View::make<Label>(frame);
    label->setText(text);
    label->setFont(Font::system(size));
    label->setTextAlignment(alignment);
    label->setBackgroundColor(Color::clear());
    return label;
}

}  // namespace

// ---- UtilityCombinationView ----

UtilityCombinationView::UtilityCombinationView(const Rect& frame, std::shared_ptr<platform::ui::Image> rightViewImage,
                                               Block rightActionBlock)
    : View(frame), utilityButtonBlock_(std::move(rightActionBlock)) {
    setBackgroundColor(Color::white());
    layer().setBorderWidth(1);
    layer().setBorderColor(Color::withWhite(0.8, 0.7));
    // The label ends where the image begins: at a width of 200 it spans 5 to 175 and the image 175
    // to 195.
    titleContentLabel_ = attendanceLabel(Rect(5, 5, frame.width() - 30, 25), "", 14);
    addSubview(titleContentLabel_);
    imageView_ = View::make<platform::ui::ImageView>(Rect(frame.width() - 25, 5, 20, 20));
    imageView_->setContentMode(platform::ui::ContentMode::Center);
    imageView_->setImage(std::move(rightViewImage));
    addSubview(imageView_);
    // The block holds a plain pointer to this view, so the recognizer must not fire after the view
    // is gone.
    addGestureRecognizer(std::make_shared<platform::ui::TapGestureRecognizer>(
        [this](platform::ui::GestureRecognizer&) { buttonAction(); }));
}

void UtilityCombinationView::buttonAction() {
    if (utilityButtonBlock_) utilityButtonBlock_();
}

// ---- AttendanceView ----

AttendanceView::AttendanceView(const Rect& frame, const std::string& periodOfTime)
    : View(frame), periodOfTime_(periodOfTime) {
    const double w = frame.width();
    constexpr double kStrip = 30, kRow = 30, kColumn = 60;
    auto strip = View::make<View>(Rect(0, 0, w, kStrip));
    strip->setBackgroundColor(Color::withRGB255(215, 225, 228));
    auto title = attendanceLabel(Rect(0, 0, w, kStrip), periodOfTime, 13, TextAlignment::Center);
    title->setTextColor(Color::withRGB255(45, 137, 211));
    strip->addSubview(title);
    addSubview(strip);

    // Three rows under "上学", two under "放学", each with its count at the right.
    struct Row {
        const char* caption;
        std::shared_ptr<Label>* count;
        bool red;
    };
    // Each entry points at the member that receives its count label, so the loop below fills the
    // labels that the update method writes to. The order sets the position on screen, and the
    // first three entries form the arrival block.
    const Row rows[] = {{"迟到", &amArriveLateLabel, false},
                        {"请假", &amAskForLeaveLabel, false},
                        {"未打卡", &amNotClockInLabel, true},
                        {"早退", &amLeaveEarlyLabel, false},
                        {"旷课", &amAbsenteeismLabel, false}};
    double y = kStrip;
    for (size_t i = 0; i < std::size(rows); ++i) {
        // The first row needs no line, as it sits right under the strip. The lines fall at y 60,
        // 90, 120 and 150; the one at 120 (i == 3) parts arrival from leaving and runs the full
        // width, while the others leave the left column open.
        if (i > 0)
            addSubview(View::make<RealLineView>(Rect(i == 3 ? 0 : kColumn, y, i == 3 ? w : w - kColumn, 1), kHairline));
        auto caption = attendanceLabel(Rect(kColumn + 10, y, 100, kRow), rows[i].caption, 14);
        caption->setTextColor(Color::withWhite(0.357));
        addSubview(caption);
        auto count = attendanceLabel(Rect(w - 100, y, 90, kRow), "", 14, TextAlignment::Right);
        count->setTextColor(rows[i].red ? Color::withRGB255(230, 55, 67) : Color::black());
        addSubview(count);
        *rows[i].count = count;
        y += kRow;
    }
    // Both captions are centred on their blocks: 30 + (90 - 30) / 2 = 60 for the three arrival
    // rows, and 30 + 90 + (60 - 30) / 2 = 135 for the two leaving rows. Adding or moving a row
    // means changing these factors and the i == 3 test too.
    addSubview(attendanceLabel(Rect(0, kStrip + (3 * kRow - 30) / 2, kColumn, 30), "上学", 14, TextAlignment::Center));
    addSubview(attendanceLabel(Rect(0, kStrip + 3 * kRow + (2 * kRow - 30) / 2, kColumn, 30), "放学", 14,
                               TextAlignment::Center));
    // The rows end at 30 + 5 * 30 = 180, so the column line ends level with them in a frame 180
    // high.
    addSubview(View::make<RealLineView>(Rect(kColumn, kStrip, 1, frame.height() - kStrip), kHairline));
}

// The section is read from attendanceViewType at each call, so it must be set before the update.
void AttendanceView::updateAttendanceViewInfoWithAttanOfTeaModel(const AttanOfTeaModel& model) {
    switch (attendanceViewType) {
        case 0:
            fillInAttendanceViewInfoWithAttanOfTea4GoModel(model.amgo.get(), model.amback.get());
            break;
        case 1:
            fillInAttendanceViewInfoWithAttanOfTea4GoModel(model.pmgo.get(), model.pmback.get());
            break;
        // Any value other than 0 and 1 shows the evening sums.
        default:
            fillInAttendanceViewInfoWithAttanOfTea4GoModel(model.nightgo.get(), model.nightback.get());
            break;
    }
}

// A missing section arrives as null and shows "0人", just like a real zero. The two `leave` fields
// differ in meaning: on arrival it counts leave requests, on leaving it counts early departures.
void AttendanceView::fillInAttendanceViewInfoWithAttanOfTea4GoModel(const AttanOfTea4GoModel* go,
                                                                    const AttanOfTea4BackModel* back) {
    amArriveLateLabel->setText(absenteeismWithInfo(go ? go->late : 0));
    amAskForLeaveLabel->setText(absenteeismWithInfo(go ? go->leave : 0));
    amNotClockInLabel->setText(absenteeismWithInfo(go ? go->notsign : 0));
    amLeaveEarlyLabel->setText(absenteeismWithInfo(back ? back->leave : 0));
    amAbsenteeismLabel->setText(absenteeismWithInfo(back ? back->away : 0));
}

std::string AttendanceView::absenteeismWithInfo(int64_t count) {
    return std::to_string(count) + "人";
}

// ---- DottedLineView ----

DottedLineView::DottedLineView(const Rect& frame, const Color& color) : View(frame), lineColor(color) {
    setBackgroundColor(Color::clear());
}

void DottedLineView::drawRect(cairo_t* cr, const Rect& rect) {
    static const double kDashes[] = {5, 2};
    // Saving and restoring keeps the colour, width and dashes from reaching whatever is drawn next
    // on this context.
    cairo_save(cr);
    cairo_set_source_rgba(cr, lineColor.r, lineColor.g, lineColor.b, lineColor.a);
    cairo_set_line_width(cr, 1);
    cairo_set_dash(cr, kDashes, 2, 0);
    // A line of width 1 centred on 0.5 covers exactly 0 to 1, so it isn't smeared over two rows at
    // a scale of 1.
    cairo_move_to(cr, rect.x(), 0.5);
    cairo_line_to(cr, rect.width(), 0.5);
    cairo_stroke(cr);
    cairo_restore(cr);
}

}  // namespace quv
