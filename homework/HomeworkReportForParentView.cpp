#include "homework/HomeworkReportForParentView.h"

#include <cmath>
#include <cstdio>

#include "helpers/BaseHelperDates.h"
#include "helpers/BaseHelperPrompts.h"
#include "helpers/BaseHelperText.h"
#include "homework/HomeworkModels.h"
#include "homework/HomeworkModuleData.h"
#include "homework/HomeworkReportForTeacherView.h"
#include "platform/foundation/Date.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"
#include "shell/RouteHelper.h"
#include "shell/base/ScreenClass.h"
#include "views/charts/PieChartView.h"
#include "views/charts/ZDProgressView.h"

using platform::ui::Color;
using platform::ui::Font;
using platform::ui::IndexPath;
using platform::ui::Rect;
using platform::ui::View;

namespace quv {

QUV_REGISTER_SCREEN(HomeworkReportForParentView)

namespace {

const Color kParentReportGreen = Color::withRGBA(0.089, 0.683, 0.447);

// The slice colours by position; the fourth and later differ between the charts.
Color parentSliceColour(size_t position, bool completion) {
    switch (position) {
        case 0:
            return Color::withRGBA(0.249, 0.739, 0.03);
        case 1:
            return Color::withRGBA(1, 0.6, 0.2);
        case 2:
            return Color::withRGBA(0.078, 0.608, 0.633);
        default:
            return completion ? Color::withRGBA(1, 0.863, 0) : Color::withRGBA(0.078, 0.608, 0.633);
    }
}

std::shared_ptr<platform::ui::Label> parentReportLabel(const Rect& frame, const std::string& text, double size,
                                                       const Color& colour, platform::ui::TextAlignment alignment) {
    auto label = BaseHelperText::plainLabel(frame, text, size, colour);
    label->setTextAlignment(alignment);
    return label;
}

}  // namespace

void HomeworkReportForParentView::loadData() {
    titles_ = {"查阅情况", "完成情况", "完成耗时"};
}

void HomeworkReportForParentView::createViews() {
    const double width = screenSize.width;
    const double height = screenSize.height;
    table_ = View::make<platform::ui::TableView>(Rect(0, 0, width, height - 30), platform::ui::TableViewStyle::Plain);
    table_->setBackgroundColor(Color::white());
    table_->setSeparatorStyle(platform::ui::TableViewCellSeparatorStyle::None);
    table_->setTableFooterView(View::make<View>());
    view()->addSubview(table_);
    footer_ = View::make<platform::ui::Label>(Rect(0, height - 30, width, 30));
    footer_->setBackgroundColor(Color::withWhite(0.946));
    footer_->setTextColor(Color::gray());
    footer_->setTextAlignment(platform::ui::TextAlignment::Center);
    footer_->setFont(Font::system(15));
    view()->addSubview(footer_);
    stampFooter();
}

void HomeworkReportForParentView::stampFooter() {
    footer_->setText(std::string(kFooterFormat) + BaseHelperDates::stringFromDate(platform::Date::now(), 4));
}

void HomeworkReportForParentView::viewDidLoad() {
    BaseViewController::viewDidLoad();
    table_->setDataSource(asDelegate<platform::ui::TableViewDataSource>());
    table_->setDelegate(asDelegate<platform::ui::TableViewDelegate>());
    setTitle(kTitle);
    requestHomeworkReportData();
}

void HomeworkReportForParentView::requestHomeworkReportData() {
    HomeworkModuleData::sharedHomeworkModuleData()->requestHomeworkReportOfParent(
        homeworkId, whileShown([this] {
            BaseHelperPrompts::showProgressHudInView(*view(), std::string(kLoadingText), std::nullopt, true, true);
        }),
        whileShown([this](const std::shared_ptr<HomeworkReportOfParent>& report) {
            BaseHelperPrompts::hideProgressHudInView(*view());
            if (!report) return;
            stampFooter();
            report_ = report;
            table_->reloadData();
        }),
        whileShown([this](const std::string& text, int64_t) {
            BaseHelperPrompts::hideProgressHudInView(*view());
            showProgressHud(text, false, true);
        }));
}

long HomeworkReportForParentView::numberOfRowsInSection(platform::ui::TableView&, long section) {
    if (!report_) return 0;
    if (section == 2) return static_cast<long>(report_->elapsed.size());
    return 1;
}

double HomeworkReportForParentView::heightForRowAtIndexPath(platform::ui::TableView&, const IndexPath& path) {
    return path.section == 2 ? 40 : 200;
}

std::shared_ptr<View> HomeworkReportForParentView::viewForHeaderInSection(platform::ui::TableView&, long section) {
    const double width = screenSize.width;
    auto header = View::make<View>(Rect(0, 0, width, 36));
    header->setBackgroundColor(Color::withWhite(0.946));
    const auto index = static_cast<size_t>(std::max<long>(section, 0));
    header->addSubview(parentReportLabel(Rect(10, 8, width - 20, 20), index < titles_.size() ? titles_[index] : "", 14,
                                         Color::black(), platform::ui::TextAlignment::Left));
    return header;
}

std::shared_ptr<platform::ui::TableViewCell> HomeworkReportForParentView::cellForRowAtIndexPath(
    platform::ui::TableView& table, const IndexPath& path) {
    const std::string identifier = "cell" + std::to_string(path.section) + "-" + std::to_string(path.row);
    auto cell = table.dequeueReusableCellWithIdentifier(identifier);
    if (!cell)
        cell = std::make_shared<platform::ui::TableViewCell>(platform::ui::TableViewCellStyle::Default, identifier);
    cell->setSelectionStyle(platform::ui::TableViewCellSelectionStyle::None);
    auto content = cell->contentView();
    for (const auto& old : std::vector<std::shared_ptr<View>>(content->subviews())) old->removeFromSuperview();
    if (!report_) return cell;
    if (path.section == 0) {
        content->addSubview(createPieView(report_->readed, false));
    } else if (path.section == 1) {
        content->addSubview(createPieView(report_->finished, true));
    } else {
        const auto row = static_cast<size_t>(std::max<long>(path.row, 0));
        if (row < report_->elapsed.size() && report_->elapsed[row]) {
            content->addSubview(createFinishTimeView(*report_->elapsed[row]));
        }
    }
    return cell;
}

void HomeworkReportForParentView::didSelectRowAtIndexPath(platform::ui::TableView& table, const IndexPath& path) {
    table.deselectRowAtIndexPath(path, true);
}

std::vector<std::shared_ptr<PieComponent>> HomeworkReportForParentView::pieSlices(const Items& items, bool completion) {
    std::vector<double> percents;
    int64_t total = 0;
    for (const auto& item : items) {
        percents.push_back(item ? item->percent : 0);
        total += item ? item->count : 0;
    }
    auto countAt = [&](size_t i) { return i < items.size() && items[i] ? items[i]->count : 0; };
    auto emptyThird = [&] { return items.size() > 2 && percents[2] == 0 && countAt(2) == 0; };
    if (!completion) {
        if (total == 0) {
            if (!percents.empty()) percents[0] = 1;
            if (percents.size() > 1) percents[1] = 0;
        } else if (emptyThird()) {
            percents[2] = 1;
        }
    } else {
        if (total == 0) {
            if (percents.size() > 2) percents[2] = 1;
        } else if (emptyThird() && countAt(0) == 0 && countAt(1) == 0) {
            percents[2] = 1;
        }
    }
    std::vector<std::shared_ptr<PieComponent>> slices;
    for (size_t i = 0; i < items.size(); ++i) {
        auto slice =
            std::make_shared<PieComponent>(items[i] ? items[i]->title : "", static_cast<float>(percents[i]), total);
        slice->colour = parentSliceColour(i, completion);
        slices.push_back(slice);
    }
    return slices;
}

std::shared_ptr<View> HomeworkReportForParentView::createPieView(const Items& items, bool completion) {
    const double width = screenSize.width;
    auto holder = View::make<View>(Rect(0, 0, width, 200));
    auto pie = View::make<PieChartView>(Rect(0, 0, width, 160));
    pie->setBackgroundColor(Color::white());
    pie->diameter = static_cast<long>(std::floor(width / 2.5));
    pie->sameColorLabel = true;
    pie->components = pieSlices(items, completion);
    holder->addSubview(pie);
    auto note = View::make<View>(Rect(0, 160, width, 40));
    note->setBackgroundColor(Color::white());
    auto label = parentReportLabel(
        Rect(20, 0, width - 40, 40),
        completion ? "注：未反馈人数包含未安装APP的家长，这些家长的孩子可能已经完成了作业但未通过APP反馈。"
                   : "注：未查阅人数包含未安装APP的家长，这些家长可能已经通过短信查看了作业内容。",
        12, Color::gray(), platform::ui::TextAlignment::Left);
    label->setNumberOfLines(0);
    note->addSubview(label);
    holder->addSubview(note);
    return holder;
}

std::shared_ptr<View> HomeworkReportForParentView::createFinishTimeView(const HomeworkReportItem& item) {
    const double width = screenSize.width;
    auto row = View::make<View>(Rect(0, 0, width, 36));
    row->setBackgroundColor(Color::white());
    auto title =
        parentReportLabel(Rect(3, 8, 75, 20), item.title, 13, Color::gray(), platform::ui::TextAlignment::Right);
    row->addSubview(title);
    auto bar = View::make<ZDProgressView>(Rect(title->frame().maxX() + 3, 13, width - 195, 10), false);
    bar->setBackGroundColor(Color::white());
    bar->setBorderColor(Color::clear());
    bar->setProgressColor(Color::withRGBA(0.992, 0.627, 0.401));
    bar->setProgress(item.percent);
    row->addSubview(bar);
    auto count = parentReportLabel(Rect(width - 110, 8, 30, 20), std::to_string(item.count), 12, kParentReportGreen,
                                   platform::ui::TextAlignment::Right);
    row->addSubview(count);
    auto share = parentReportLabel(Rect(count->frame().maxX(), 8, 25, 20), "人占", 12, Color::black(),
                                   platform::ui::TextAlignment::Left);
    row->addSubview(share);
    char percent[32];
    std::snprintf(percent, sizeof percent, "%.0f%%", item.percent * 100);
    row->addSubview(parentReportLabel(Rect(share->frame().maxX(), 8, 40, 20), percent, 12, kParentReportGreen,
                                      platform::ui::TextAlignment::Left));
    return row;
}

// Makes the report of the current role, sets it up from the route's values and pushes it.
class RouterForHomeworkReportForParentView : public BaseRoute {
public:
    void navigationToViewControllerAction() override {
        pushTarget(homeworkReportForCurrentRole(route::number(parameters, "homeworkId")));
    }
};

QUV_REGISTER_ROUTE(RouterForHomeworkReportForParentView)

}  // namespace quv
