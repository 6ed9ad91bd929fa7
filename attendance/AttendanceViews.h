#pragma once
// The small views of the attendance screens: the selector box (a white box
// with a text and a picture that runs a block on a tap), one section's sums
// panel of the teacher's screen, and the dashed separator of the leave rows.
// Main thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/ui/Color.h"
#include "platform/ui/View.h"

namespace platform::ui {
class Image;
class ImageView;
class Label;
}  // namespace platform::ui

namespace quv {

class AttanOfTea4BackModel;
class AttanOfTea4GoModel;
class AttanOfTeaModel;

// A white box with a 1-point border: the caller's text at the left, the
// picture at the right; a tap anywhere runs the block.
class UtilityCombinationView : public platform::ui::View {
public:
    using Block = std::function<void()>;
    UtilityCombinationView(const platform::ui::Rect& frame, std::shared_ptr<platform::ui::Image> rightViewImage,
                           Block rightActionBlock);
    std::shared_ptr<platform::ui::Label> titleContentLabel() const { return titleContentLabel_; }
    void buttonAction();

private:
    std::shared_ptr<platform::ui::Label> titleContentLabel_;
    std::shared_ptr<platform::ui::ImageView> imageView_;
    Block utilityButtonBlock_;
};

// One section's panel: a title strip, then late, on leave and not clocked
// in under "上学", left early and absent under "放学", each count "%ld人".
class AttendanceView : public platform::ui::View {
public:
    static constexpr double kHeight = 210;
    AttendanceView(const platform::ui::Rect& frame, const std::string& periodOfTime);

    const std::string& periodOfTime() const { return periodOfTime_; }
    // 0 morning, 1 afternoon, any other evening.
    uint64_t attendanceViewType = 0;

    // Fills the labels from the reply's parts of this panel's section.
    void updateAttendanceViewInfoWithAttanOfTeaModel(const AttanOfTeaModel& model);
    // A missing part counts 0.
    void fillInAttendanceViewInfoWithAttanOfTea4GoModel(const AttanOfTea4GoModel* go, const AttanOfTea4BackModel* back);
    static std::string absenteeismWithInfo(int64_t count);

    std::shared_ptr<platform::ui::Label> amArriveLateLabel, amAskForLeaveLabel, amNotClockInLabel, amLeaveEarlyLabel,
        amAbsenteeismLabel;

private:
    std::string periodOfTime_;
};

// A 1-point dashed line (5 on, 2 off) along the top edge.
class DottedLineView : public platform::ui::View {
public:
    DottedLineView(const platform::ui::Rect& frame, const platform::ui::Color& lineColor);
    platform::ui::Color lineColor;
    void drawRect(cairo_t* cr, const platform::ui::Rect& rect) override;
};

}  // namespace quv
