#pragma once
// The views the monthly points and gold-bean screens share: the head card
// with the total counted up, the row with its two labels, and the month
// headers (the plain one of the monthly points, the expandable one of the
// gold beans). Main thread only.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/ui/TableViewCell.h"
#include "platform/ui/Text.h"
#include "platform/ui/View.h"

namespace platform {
class Timer;
}
namespace platform::ui {
class Button;
class ImageView;
class Label;
}  // namespace platform::ui

namespace quv {

class CentGoldBeanItemModel;

// The coloured card: the unit's "可兑换…" line, the total counted up from 0
// in ticks of 0.01 s (steps of 10 while a total of 101 or more is at least
// 11 away, then steps of 1), a warning line and the two buttons.
class PointView : public platform::ui::View {
public:
    static constexpr const char* kUnit = "颗";
    static constexpr int64_t kTickMillis = 10;
    static constexpr uint64_t kFastFrom = 101;
    static constexpr uint64_t kFastStep = 10;
    static constexpr const char* kRecordTitle = "兑换记录";

    PointView();
    explicit PointView(const platform::ui::Rect& frame);
    ~PointView() override;

    uint64_t point = 0;
    uint64_t tempPoint = 0;
    std::shared_ptr<platform::Timer> timer;

    std::shared_ptr<platform::ui::View> backView;
    std::shared_ptr<platform::ui::ImageView> leftIcon, rightIcon;
    std::shared_ptr<platform::ui::Label> totoalLabel, alertLabel, warningLabel;
    std::shared_ptr<platform::ui::Button> convertBtn, convertRecordBtn;

    // Starts the count-up to the value (0 shows at once); a count-up still
    // running stops first. Until then the card shows no count (a total
    // not known shows no unit).
    void setPoint(uint64_t value);
    // One tick of the count-up.
    void updatePointLabel();
    // The card grown to show the warm tips of the edition that has them.
    void showWarmTips(const std::string& tips);

private:
    void build();
    void showCount(uint64_t value);
};

// A row with a left and a right label.
class PointTableViewCell : public platform::ui::TableViewCell {
public:
    PointTableViewCell(platform::ui::TableViewCellStyle style, std::string reuseIdentifier);
    std::shared_ptr<platform::ui::Label> leftLabel, rightLabel;
};

// The month header of the monthly points: the month in a grey pill and the
// month's points under it.
class PointSectionHeader : public platform::ui::View {
public:
    static constexpr double kHeight = 96;
    // "  本月%@积分" with the points text in the theme colour.
    PointSectionHeader(const std::string& month, const std::string& points);
    std::shared_ptr<platform::ui::Label> monthLabel, pointLabel;
};

// The month header of the gold beans, with the arrow that shows whether the
// month is open.
class PointSectionView : public platform::ui::View {
public:
    static constexpr double kHeight = 96;
    PointSectionView(const std::string& month, const std::string& points);

    std::shared_ptr<platform::ui::Label> monthLabel, pointLabel;
    std::shared_ptr<platform::ui::Button> rarrowButton;
    bool isExpand = false;
    std::shared_ptr<CentGoldBeanItemModel> model;

    void setIsExpand(bool expand);
    // The layout of the edition that groups months by year: a 30-point white
    // year band over the first month of a year, then a line under the header.
    void resetFrameForSorvikVersionWithModel(const std::shared_ptr<CentGoldBeanItemModel>& month);

private:
    std::shared_ptr<platform::ui::View> yearBand_, bottomLine_;
};

// The text with the range (UTF-16 units) in the colour and font, the rest
// in the base colour and font.
platform::ui::AttributedString pointsText(const std::string& text, platform::ui::Range range,
                                          const platform::ui::Font& font, const platform::ui::Color& color,
                                          const platform::ui::Font& baseFont, const platform::ui::Color& baseColor);
// The text with its last two characters in the smaller font ("%@ 积分").
platform::ui::AttributedString unitTail(const std::string& text, const platform::ui::Font& font,
                                        const platform::ui::Font& tailFont, const platform::ui::Color& color);

}  // namespace quv
