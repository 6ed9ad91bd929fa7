/*
 * Fills a table with the user's ordered services and keeps it in step with the server.
 * createFields makes the table, createViews places it, and createEvents connects the delegates and
 * starts the first load; a later service notice runs the same load again. A good reply replaces
 * dataSources_, from which the row count and the cells are read, and then reloads the table. A
 * failed reply leaves dataSources_ as it was, so rows already shown stay.
 */
#include "services/StudentOpenedCPListViewController.h"

#include "helpers/BaseHelperPrompts.h"
#include "helpers/BaseHelperText.h"
#include "helpers/BaseHelperTheme.h"
#include "helpers/UIImageViewCategory.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "session/BusinessModels.h"
#include "session/ServiceStateNotice.h"
#include "session/UserModuleData.h"
#include "shell/PromptViews.h"
#include "shell/base/ScreenClass.h"
#include "utilities/MoneyText.h"
#include "utilities/NSDateCategory.h"

using platform::ui::Color;
using platform::ui::Font;
using platform::ui::Rect;
using platform::ui::View;

namespace quv {

QUV_REGISTER_SCREEN(StudentOpenedCPListViewController)

CpOpenedTableViewCell::CpOpenedTableViewCell(platform::ui::TableViewCellStyle style, const std::string& reuseIdentifier)
    : TableViewCell(style, reuseIdentifier) {
    setSelectionStyle(platform::ui::TableViewCellSelectionStyle::None);
    headImageView_ = View::make<platform::ui::ImageView>(Rect(15, 15, 46, 46));
    headImageView_->layer().setCornerRadius(5);
    headImageView_->setClipsToBounds(true);
    // The text column starts at 15 + 46 + 10 = 71. Each label takes its top from the one above,
    // giving 8, 28 and 48, so the last ends at 68, inside the 76-point row.
    const double x = headImageView_->frame().maxX() + 10;
    titleLabel_ = View::make<platform::ui::Label>(Rect(x, 8, 220, 20));
    titleLabel_->setFont(Font::boldSystem(16));
    titleLabel_->setTextColor(BaseHelperTheme::currentThemeColor());
    priceLabel_ = View::make<platform::ui::Label>(Rect(x, titleLabel_->frame().maxY(), 220, 20));
    priceLabel_->setFont(Font::system(13));
    orderTimeLabel_ = View::make<platform::ui::Label>(Rect(x, priceLabel_->frame().maxY(), 220, 20));
    orderTimeLabel_->setFont(Font::system(12));
    for (const auto& view :
         std::vector<std::shared_ptr<View>>{headImageView_, titleLabel_, priceLabel_, orderTimeLabel_})
        contentView()->addSubview(view);
}

std::string CpOpenedTableViewCell::orderTimeText(const OpennedBusinessModel& model) {
    const std::string day = model.dt ? NSDateCategory::toString(*model.dt, kOrderDayPattern) : std::string();
    return std::string(kOrderTimeCaption) + day;
}

// Writes all three labels on each call, with empty text for a missing name, because a reused cell
// still carries the texts of the row it served before.
void CpOpenedTableViewCell::setModel(const OpennedBusinessModel& model) {
    UIImageViewCategory::setImageWithURLStr(headImageView_, model.icon);
    titleLabel_->setText(model.businessName.value_or(""));
    priceLabel_->setText(MoneyText::perMonth(model.price));
    orderTimeLabel_->setText(orderTimeText(model));
}

void StudentOpenedCPListViewController::loadData() {
    // Empties the list without fetching; the request is made by loadDataSources, which
    // createEvents starts once the table exists.
    dataSources_.clear();
}

void StudentOpenedCPListViewController::createFields() {
    mainTableView_ = View::make<platform::ui::TableView>(view()->bounds());
}

void StudentOpenedCPListViewController::createViews() {
    setTitle(kTitle);
    mainTableView_->setAutoresizingMask(platform::ui::FlexibleWidth | platform::ui::FlexibleHeight);
    BaseHelperText::setExtraCellLineHidden(*mainTableView_);
    view()->addSubview(mainTableView_);
}

void StudentOpenedCPListViewController::createEvents() {
    // Connected before the first load, so that the reloadData in its reply finds a source to ask
    // for rows.
    mainTableView_->setDataSource(asDelegate<platform::ui::TableViewDataSource>());
    mainTableView_->setDelegate(asDelegate<platform::ui::TableViewDelegate>());
    serviceState::observe(this, weakly(&StudentOpenedCPListViewController::loadDataSources));
    loadDataSources();
}

void StudentOpenedCPListViewController::loadDataSources() {
    UserModuleData::requestOpenedBussinesses(
        whileShown([this] { BaseHelperPrompts::showProgressLoadingInView(*mainTableView_); }),
        whileShown([this](const std::vector<std::shared_ptr<OpennedBusinessModel>>& items) {
            BaseHelperPrompts::hideProgressHudInView(*mainTableView_);
            // Repeated on each good reply, since an earlier failed load may have left its prompt
            // as the table's footer.
            BaseHelperText::setExtraCellLineHidden(*mainTableView_);
            dataSources_ = items;
            // The empty prompt lies over the table, so a later reply that brings rows has to take
            // it away or it would cover them.
            if (dataSources_.empty()) {
                TzUIViewHelper::showPromptViewInView(*mainTableView_, mainTableView_->bounds(),
                                                     BaseHelperTheme::themeImageWithImageName(kEmptyIcon), kEmptyText,
                                                     nullptr);
            } else {
                TzUIViewHelper::removePromptViewInView(*mainTableView_);
            }
            mainTableView_->reloadData();
        }),
        whileShown([this](const std::string& text, int64_t code) {
            BaseHelperPrompts::hideProgressHudInView(*mainTableView_);
            showListFailure(code);
            showProgressHudWithFailText(text, code);
        }));
}

void StudentOpenedCPListViewController::showListFailure(int64_t code) {
    // With three rows on screen, a failed reload adds no footer and the user sees just the message
    // from the caller; with none, the retry prompt goes into the table as well.
    if (!dataSources_.empty()) return;
    QuvUIDataPromptHelper::FailureAsTableFooter(*mainTableView_, code, whileShown([this] {
        BaseHelperText::setExtraCellLineHidden(*mainTableView_);
        loadDataSources();
    }));
}

long StudentOpenedCPListViewController::numberOfRowsInSection(platform::ui::TableView&, long) {
    return static_cast<long>(dataSources_.size());
}

std::shared_ptr<platform::ui::TableViewCell> StudentOpenedCPListViewController::cellForRowAtIndexPath(
    platform::ui::TableView& table, const platform::ui::IndexPath& ip) {
    auto cell = std::dynamic_pointer_cast<CpOpenedTableViewCell>(
        table.dequeueReusableCellWithIdentifier(CpOpenedTableViewCell::kIdentifier));
    if (!cell)
        cell = View::make<CpOpenedTableViewCell>(platform::ui::TableViewCellStyle::Default,
                                                 CpOpenedTableViewCell::kIdentifier);
    // A row outside the list returns the cell unfilled instead of reading past the end of
    // dataSources_.
    if (ip.row >= 0 && static_cast<size_t>(ip.row) < dataSources_.size())
        cell->setModel(*dataSources_[static_cast<size_t>(ip.row)]);
    return cell;
}

}  // namespace quv
