/*
 * Lets the user pick one of a school's services and order it for a child in a class. Each
 * appearance redraws the class row and loads the school's services into dataSource; a tap moves
 * selectRow, an index into that list, and offerConfirm then decides whether "提 交" can be pressed.
 * The press runs confirm, which checks the input and asks, and openCp, which sends the order
 * through order_ and opens the result screen on success. dataSource and selectRow belong together:
 * whoever changes either calls offerConfirm afterwards. An order whose outcome is unknown is
 * remembered outside the screen, by a key made from the service's bId.
 */
#include "services/StudentOpenCPViewController.h"

#include <algorithm>

#include "core-session/QuvGlobal.h"
#include "core-session/RoleModel.h"
#include "data/RootModel.h"
#include "helpers/BaseHelperPrompts.h"
#include "helpers/BaseHelperText.h"
#include "helpers/BaseHelperTheme.h"
#include "helpers/ConfirmedCommand.h"
#include "helpers/UIImageViewCategory.h"
#include "helpers/UserLevelHelper.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Text.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextField.h"
#include "services/BussinessOrderLook.h"
#include "services/StudentOpenCPLook.h"
#include "session/BusinessModels.h"
#include "session/ServiceStateNotice.h"
#include "session/UnknownOutcomes.h"
#include "session/UserModuleData.h"
#include "session/UserModuleModels.h"
#include "shell/RouteHelper.h"
#include "shell/base/ScreenClass.h"
#include "study/CPModels.h"
#include "study/CPModuleData.h"
#include "utilities/MoneyText.h"
#include "utilities/NSStringCategory.h"
#include "views/buttons/NbButton.h"
#include "views/rows/TzNameValue.h"

using platform::ui::Color;
using platform::ui::Font;
using platform::ui::Rect;
using platform::ui::View;

namespace quv {

QUV_REGISTER_SCREEN(StudentOpenCPViewController)

namespace {
const Color kSchoolCpGreen = Color::withRGBA(0.188, 0.451, 0.176);
constexpr double kSchoolCpRowHeight = 44;

Snapshot<RoleModel> schoolCpRole() {
    return QuvGlobal::sharedQuvGlobal()->currentRole();
}
}  // namespace

// ---- The service card -----------------------------------------------------------------------

SchoolCpListCell::SchoolCpListCell(const std::string& reuseIdentifier)
    : TableViewCell(platform::ui::TableViewCellStyle::Default, reuseIdentifier) {
    setBackgroundColor(Color::withWhite(0.937));
    setSelectionStyle(platform::ui::TableViewCellSelectionStyle::None);
    // Widths of 0 here and below are placeholders; layoutSubviews sets them once the cell's width
    // and texts are known.
    back_ = View::make<View>(Rect(10, 10, 0, 84));
    back_->setBackgroundColor(Color::white());
    back_->layer().setBorderWidth(1);
    back_->layer().setBorderColor(Color::white());
    icon_ = View::make<platform::ui::ImageView>(Rect(10, 10, 40, 40));
    title_ = View::make<platform::ui::Label>(Rect(60, 10, 0, 18));
    title_->setFont(Font::system(15));
    title_->setTextColor(Color::withWhite(0.149));
    price_ = View::make<platform::ui::Label>(Rect(0, 10, 0, 18));
    price_->setFont(Font::system(14));
    price_->setTextColor(Color::white());
    price_->setBackgroundColor(kSchoolCpGreen);
    subTitle_ = View::make<platform::ui::Label>(Rect(60, 32, 0, 16));
    subTitle_->setFont(Font::system(13));
    desc_ = View::make<platform::ui::Label>(Rect(60, 52, 0, 16));
    desc_->setFont(Font::system(13));
    desc_->setTextColor(Color::withWhite(0.325));
    desc_->setNumberOfLines(1);
    desc_->setLineBreakMode(platform::ui::LineBreakMode::TruncateTail);
    check_ = View::make<platform::ui::ImageView>(Rect(0, 0, 25, 25));
    check_->setImage(BaseHelperTheme::themeImageWithImageName(kSelectedImage));
    check_->setHidden(true);
    detail_ = View::make<platform::ui::Button>(Rect(0, 0, 40, 22), platform::ui::ButtonType::Custom);
    detail_->setTitle("详情");
    detail_->titleLabel()->setFont(Font::system(13));
    detail_->setTitleColor(BaseHelperTheme::textThemeOrViewColor());
    detail_->setBackgroundColor(Color::withRGBA(0.878, 0.957, 0.988));
    detail_->layer().setCornerRadius(4);
    for (const auto& part :
         std::vector<std::shared_ptr<View>>{icon_, title_, price_, subTitle_, desc_, check_, detail_})
        back_->addSubview(part);
    contentView()->addSubview(back_);
}

void SchoolCpListCell::layoutSubviews() {
    TableViewCell::layoutSubviews();
    const double w = contentView()->bounds().width() - 20;
    back_->setFrame(Rect(10, 10, w, 84));
    // The 50 left out is the detail button's 40 plus its margin of 10, so the texts end where that
    // button begins. In a cell 320 wide, w is 300 and textWidth 190: the texts run from 60 to 250
    // and the button from 250 to 290.
    const double textWidth = w - 50 - title_->frame().x();
    const auto titleSize = title_->sizeThatFits(platform::ui::Size(textWidth, 18));
    title_->setFrame(Rect(60, 10, std::min(titleSize.width, textWidth), 18));
    const auto priceSize = price_->sizeThatFits(platform::ui::Size(200, 18));
    // Placed from the title's fitted width, so the title must be laid out first: a title 80 wide
    // ends at 140 and the price starts at 145.
    price_->setFrame(Rect(title_->frame().maxX() + 5, 10, priceSize.width, 18));
    subTitle_->setFrame(Rect(title_->frame().x(), 32, textWidth, 16));
    desc_->setFrame(Rect(title_->frame().x(), 52, textWidth, 16));
    check_->setFrame(Rect(w - 35, 10, 25, 25));
    detail_->setFrame(Rect(w - 10 - 40, 84 - 10 - 22, 40, 22));
    check_->setHidden(!chosen_);
}

void SchoolCpListCell::setModel(const std::shared_ptr<CPBusinessModel>& service) {
    // A null service leaves the cell as it was, including what a reused cell showed before.
    if (!service) return;
    UIImageViewCategory::setImageWithURLStr(icon_, service->thumb);
    title_->setText(service->name.value_or(""));
    const auto price = StudentOpenCPViewController::priceText(*service);
    // The spaces pad the text inside the label's green background, which is as wide as the text.
    price_->setText(price ? " " + *price + " " : std::string());
    price_->setHidden(!price);
    const std::string count = service->openCount.value_or("");
    const std::string text = "已有" + count + "人开通" + service->name.value_or("");
    // The range marks the count and is measured in UTF-16 units, not in the string's bytes. "已有"
    // takes 2 units, so a count of "128" gives start 2 and length 3.
    subTitle_->setAttributedText(BaseHelperText::getAttributeStringWithSource(
        text, Font::system(13), Color::withRGBA(0.918, 0.384, 0.145),
        platform::ui::Range{2, platform::text::utf16Length(count)}, Color::withWhite(0.325)));
    desc_->setText(service->desc.value_or(""));
    // The title's and price's frames depend on their texts, so new texts need a new layout.
    setNeedsLayout();
}

void SchoolCpListCell::setCellIsSelect(bool selected) {
    // Kept as well as drawn, because layoutSubviews sets the check mark again from chosen_.
    chosen_ = selected;
    back_->layer().setBorderColor(selected ? kSchoolCpGreen : Color::white());
    check_->setHidden(!selected);
}

// ---- The screen -----------------------------------------------------------------------------

std::optional<std::string> StudentOpenCPViewController::priceText(const CPBusinessModel& service) {
    // No value means the service can't be ordered here: the card hides its price, offerConfirm
    // disables the button and confirm returns without asking.
    return MoneyText::perMonth(service.price);
}

std::string StudentOpenCPViewController::confirmationText(const CPBusinessModel& service) {
    return "您即将开通" + service.name.value_or("") + "业务，资费" + priceText(service).value_or("") + "，是否立即开通";
}

void StudentOpenCPViewController::offerConfirm() {
    // selectRow is -1 while nothing is chosen; the upper bound keeps an index from an earlier,
    // longer list from being used.
    const bool chosen = selectRow >= 0 && selectRow < static_cast<int64_t>(dataSource.size());
    // The chosen service's order (the last chosen while none is), while its
    // outcome is not known, is not offered again.
    if (chosen && order_ && !order_->isOut() && dataSource[static_cast<size_t>(selectRow)]) {
        // The key is the one holdsUnknownOrder looks up, so both must go on building it from bId.
        // While an order is out, order_ stays with the service it was sent for.
        order_->forItem(UnknownOutcomes::ownServiceKey(dataSource[static_cast<size_t>(selectRow)]->bId),
                        UserModuleData::kOpenCampusServiceCmd);
    }
    // An order a read found done after all is not offered here again (the
    // list shows the school's services, not the family's).
    const bool done = order_ && order_->isUnsettled() && !UnknownOutcomes::isRemembered(order_->item());
    // With services listed and none chosen the button stays enabled, so that a press can reach
    // confirm's kNoChoiceText message. With a choice it also needs a price: three services and
    // selectRow -1 enable it, while selectRow 1 on a service without a price disables it.
    confirm_->setEnabled(!dataSource.empty() && !done &&
                         (!chosen || priceText(*dataSource[static_cast<size_t>(selectRow)]).has_value()));
    // order_ also guards this button, so it is refreshed after the state set above.
    if (order_) order_->refresh();
}

bool StudentOpenCPViewController::holdsUnknownOrder() const {
    // True as soon as one listed service has a remembered order, whether or not it is the chosen
    // one; loadDataSource uses this to skip the extra request otherwise.
    return std::any_of(dataSource.begin(), dataSource.end(), [](const auto& service) {
        return service && UnknownOutcomes::isRemembered(UnknownOutcomes::ownServiceKey(service->bId));
    });
}

bool StudentOpenCPViewController::canChooseChildAndClass() const {
    auto role = schoolCpRole();
    // Without a role nothing can be changed. The same answer decides the name field, the arrow and
    // the tap on the class row, so these three stay in step.
    return role && (role->level == 1 || role->level == 4);
}

std::shared_ptr<TzNameValueView> StudentOpenCPViewController::makeRow(double y, double labelWidth,
                                                                      const std::string& name,
                                                                      const std::string& placeholder) {
    auto row = View::make<TzNameValueView>(Rect(0, y, screenSize.width, kSchoolCpRowHeight),
                                           platform::ui::Size{labelWidth, kSchoolCpRowHeight});
    row->setBackgroundColor(Color::white());
    row->textLabel()->setFont(Font::system(14));
    row->textLabel()->setText(name);
    row->valueTextField()->setFont(Font::system(14));
    row->valueTextField()->setPlaceholder(placeholder);
    return row;
}

void StudentOpenCPViewController::createFields() {
    table_ = View::make<platform::ui::TableView>(Rect());
    header_ = View::make<View>(Rect());
    phone_ = makeRow(0, 135, "  手机（用户名）: ", "请输入");
    phone_->valueTextField()->keyboardType = platform::ui::KeyboardType::NumberPad;
    // The number is shown, not typed: viewDidLoad fills it from the account, and openCp sends the
    // field's text.
    phone_->valueTextField()->setEnabled(false);
    child_ = makeRow(kSchoolCpRowHeight, 90, "  孩子姓名 : ", "请输入孩子姓名");
    // A label row instead of a text field, since the class is picked through the screens that
    // navigationToCityVC opens.
    class_ = View::make<TzNameLabelView>(Rect(0, 2 * kSchoolCpRowHeight, screenSize.width, kSchoolCpRowHeight),
                                         platform::ui::Size{90, kSchoolCpRowHeight});
    footer_ = View::make<View>(Rect());
    confirm_ = View::make<NbButton>(Rect());
}

void StudentOpenCPViewController::createViews() {
    const double width = screenSize.width;
    const double frameHeight =
        platform::ui::Screen::main().bounds.height() - platform::ui::Application::kStatusBarHeight;
    // The 104 kept free holds the 49 high footer, which starts at the table's lower edge. With a
    // frameHeight of 548 the table ends at 444 and the footer at 493.
    table_->setFrame(Rect(0, 0, width, frameHeight - 104));
    table_->setSeparatorStyle(platform::ui::TableViewCellSeparatorStyle::None);
    table_->setBackgroundColor(Color::withWhite(0.929));
    BaseHelperText::setExtraCellLineHidden(*table_);

    class_->setBackgroundColor(Color::white());
    class_->textLabel()->setFont(Font::system(14));
    class_->textLabel()->setText("  学校班级 : ");
    class_->valueLabel()->setFont(Font::system(14));
    class_->valueLabel()->setText("请选择");
    auto arrow = View::make<platform::ui::ImageView>(Rect(width - 30, 12, 20, 20));
    arrow->setImage(BaseHelperTheme::themeImageWithImageName(kArrowImage));
    arrow->setHidden(true);
    class_->setArrowImageView(arrow);
    // Read once while the views are built; a role that changes later doesn't alter the field or
    // the arrow.
    const bool editable = canChooseChildAndClass();
    child_->valueTextField()->setEnabled(editable);
    arrow->setHidden(!editable);

    const bool tall = UserLevelHelper::haveLevelToDoWithFunctionName(kHeightLevelFunction);
    // 132 is three rows of 44; 172 adds the 40 that the remark takes below them.
    header_->setFrame(Rect(0, 0, width, tall ? 172 : 132));
    header_->addSubview(phone_);
    header_->addSubview(child_);
    header_->addSubview(class_);
    auto role = schoolCpRole();
    if (StudentOpenCPLook::current().remarkForLevelOne && role && role->level == 1) {
        remark_ = View::make<platform::ui::Label>(Rect(0, 3 * kSchoolCpRowHeight, width, 40));
        remark_->setBackgroundColor(Color::withRGBA(0.953, 0.949, 0.945));
        remark_->setText(kRemark);
        remark_->setTextColor(Color::withWhite(0.243));
        remark_->setFont(Font::system(13));
        header_->addSubview(remark_);
    }
    table_->setTableHeaderView(header_);
    view()->addSubview(table_);

    footer_->setFrame(Rect(0, table_->frame().maxY(), width, 49));
    footer_->setBackgroundColor(Color::white());
    confirm_->setFrame(Rect(10, 5, width - 20, 40));
    confirm_->layer().setCornerRadius(4);
    confirm_->setTitle("提 交");
    confirm_->setBackgroundColor(BaseHelperTheme::currentThemeColor());
    // Disabled until a load has succeeded and offerConfirm has run, so nothing can be submitted
    // before there is a list.
    confirm_->setEnabled(false);
    footer_->addSubview(confirm_);
    view()->addSubview(footer_);
}

void StudentOpenCPViewController::createEvents() {
    table_->setDataSource(asDelegate<platform::ui::TableViewDataSource>());
    table_->setDelegate(asDelegate<platform::ui::TableViewDelegate>());
    confirm_->addActionWithBlock(weakly(&StudentOpenCPViewController::confirm));
    // With category 0 the list's own bar offers "已订购".
    order_ = ConfirmedCommand::make(
        BussinessOrderLook::current().serviceUnknownResultText(category == 0 ? kOrderedTitle : ""));
    // Needs confirm_ from createFields and the order_ made just above; offerConfirm tests order_
    // for null because it is first set in this method.
    order_->guard(confirm_);
    // The screen lists the school's services, not what the family ordered.
    order_->keepsUnavailableOnceDone();
    // A change in the services' state loads the list anew, which also clears the choice once the
    // answer arrives.
    serviceState::observe(this, weakly(&StudentOpenCPViewController::loadDataSource));
    // A change in the remembered orders touches just the button: the list and the choice stay,
    // unlike after the reload above.
    platform::NotificationCenter::defaultCenter()->addObserver(
        this, UnknownOutcomes::kChangedNotification,
        whileShown([this](const platform::Notification&) { offerConfirm(); }));
    if (canChooseChildAndClass()) {
        class_->addGestureRecognizer(std::make_shared<platform::ui::TapGestureRecognizer>(
            weakly(&StudentOpenCPViewController::navigationToCityVC)));
    }
}

void StudentOpenCPViewController::viewDidLoad() {
    BaseLogicViewController::viewDidLoad();
    setTitle(kTitle);
    dataSource.clear();
    selectRow = -1;
    // The rows are used from here on, so they must have been created by the time the base
    // viewDidLoad returns.
    phone_->valueTextField()->setText(UserModuleData::getAccountNo().value_or(""));
    auto role = schoolCpRole();
    child_->valueTextField()->setText(role ? role->stuName.value_or("") : std::string());
    // An id of 0 or less sets no school, and with none set loadDataSource sends no request. In the
    // same way, without a class confirm stops with kNoClassText.
    if (role && role->schoolId > 0)
        schoolObj = NameValueModel::createWithModelId(std::to_string(role->schoolId), role->schoolName, std::nullopt);
    if (role && role->classId > 0)
        classObj = NameValueModel::createWithModelId(std::to_string(role->classId), role->className, std::nullopt);
    if (category == 0) {
        ordered_ = navItemIsLeft(false, std::string(kOrderedTitle), whileShown([this] {
                                     RouteHelper::navigationToVCWithSelf(sharedController(), kOrderedScreen);
                                 }));
    }
}

void StudentOpenCPViewController::viewWillAppear(bool animated) {
    BaseLogicViewController::viewWillAppear(animated);
    // Done at each appearance, so a city, school or class changed while another screen was on top
    // is shown, and its services are loaded, on the way back.
    setDataToUI();
    loadDataSource();
}

void StudentOpenCPViewController::setDataToUI() {
    auto nameOf = [](const std::shared_ptr<NameValueModel>& item) { return item ? item->name : std::string(); };
    // A part that is not set leaves its place empty but keeps the space: with no city, "A" and "B"
    // become " A B".
    class_->valueLabel()->setText(nameOf(cityObj) + " " + nameOf(schoolObj) + " " + nameOf(classObj));
}

void StudentOpenCPViewController::loadDataSource() {
    // A blank id would turn into 0 in strtoll below, so it is stopped here, before any request.
    if (!schoolObj || NSStringCategory::trimWithSpace(schoolObj->modelId).empty()) return;
    CPModuleData::requestBusinessBySchoolId(
        std::strtoll(schoolObj->modelId.c_str(), nullptr, 10), category,
        whileShown([this] { BaseHelperPrompts::showProgressLoadingInView(*view()); }),
        whileShown([this](const std::vector<std::shared_ptr<CPBusinessModel>>& services) {
            BaseHelperPrompts::hideProgressHudInView(*view());
            dataSource = services;
            // The old index could point at a different service in the new list. It is cleared
            // before offerConfirm and reloadData, since both the button and the cells are drawn
            // from it.
            selectRow = -1;
            if (services.empty()) showProgressHudWithText(kNoServicesText);
            offerConfirm();
            table_->reloadData();
            // A service whose order had no known outcome: the family's ordered services tell.
            if (holdsUnknownOrder()) checkOrdered();
        }),
        whileShown([this](const std::string& text, int64_t code) {
            BaseHelperPrompts::hideProgressHudInView(*view());
            // After a failure the earlier list and choice stay as they were, and so does the
            // button.
            showProgressHudWithFailText(text, code);
        }));
}

// A failed read shows nothing; the next load asks again as long as a listed service still has a
// remembered order.
void StudentOpenCPViewController::checkOrdered() {
    // The data class tells the store what the answer says of the order; the
    // screen draws "提 交" again on the store's notice.
    UserModuleData::requestOpenedBussinesses(
        nullptr, whileShown([](const std::vector<std::shared_ptr<OpennedBusinessModel>>&) {}),
        [](const std::string&, int64_t) {});
}

void StudentOpenCPViewController::navigationToCityVC() {
    // Closes the keyboard before the other screen comes up.
    view()->endEditing(true);
    RouteHelper::navigationToVCWithSelf(sharedController(), "CityViewController", [](RouteParameters& p) {
        p["registerOrOpenType"] = int64_t{AreaChainPurpose::kServiceOrder};
    });
}

void StudentOpenCPViewController::confirm() {
    // While an order is on its way a further press does nothing, so the same service isn't ordered
    // twice.
    if (order_ && order_->isOut()) return;
    // Trimmed for this test alone: a name of spaces counts as missing, but openCp sends the text
    // as typed.
    if (NSStringCategory::trimWithSpace(child_->valueTextField()->text()).empty()) {
        showProgressHudWithText(kNoChildText);
        return;
    }
    if (!schoolObj || !classObj) {
        showProgressHudWithText(kNoClassText);
        return;
    }
    // Reached in normal use, because the button is enabled while nothing is chosen.
    if (selectRow < 0 || selectRow >= static_cast<int64_t>(dataSource.size())) {
        showProgressHudWithText(kNoChoiceText);
        return;
    }
    const auto& service = dataSource[static_cast<size_t>(selectRow)];
    // The same condition as in offerConfirm, repeated so that the question is never asked without
    // a price to show in it.
    if (!priceText(*service)) return;
    // "取消" has no action, so closing the question that way changes nothing; "确定" is what leads to
    // openCp.
    platform::ui::AlertView::showWithActions(std::string(kConfirmTitle), confirmationText(*service),
                                             {.title = "取消", .action = nullptr},
                                             {{.title = "确定", .action = whileShown([this] { openCp(); })}});
}

void StudentOpenCPViewController::openCp() {
    // Checked again because the list can be reloaded while the question is open, which sets
    // selectRow back to -1. Then no order is sent, instead of one for another service.
    if (selectRow < 0 || selectRow >= static_cast<int64_t>(dataSource.size()) || !classObj) return;
    auto order = std::make_shared<ReqOpenCampusService>();
    order->phone = phone_->valueTextField()->text();
    order->student = child_->valueTextField()->text();
    order->classId = classObj->modelId;
    // The same bId that offerConfirm used for the order's key, so a lost answer is remembered for
    // the service that was sent.
    order->businessCode = dataSource[static_cast<size_t>(selectRow)]->bId;
    order_->send(whileShown([this](const std::shared_ptr<RootModel>&) {
                     RouteHelper::navigationToVCWithSelf(sharedController(), kResultScreen);
                 }),
                 whileShown([this](const std::string& text, int64_t code) {
                     // Category 1 shows the failure as a prompt with the text alone; the others
                     // use the failure message, which also takes the code.
                     if (category == 1) {
                         showPromptWithTitle(std::nullopt, text);
                     } else {
                         showProgressHudWithFailText(text, code);
                     }
                 }),
                 [&order](auto answered, auto failed, auto ended) {
                     // The request reports through the three callbacks that order_ hands in, so
                     // order_ learns how the order ended before the screen's own handlers act on
                     // it.
                     UserModuleData::requestOpenCampusService(order, nullptr, answered, failed, ended);
                 });
}

std::shared_ptr<platform::ui::TableViewCell> StudentOpenCPViewController::cellForRowAtIndexPath(
    platform::ui::TableView& table, const platform::ui::IndexPath& ip) {
    auto cell = std::dynamic_pointer_cast<SchoolCpListCell>(
        table.dequeueReusableCellWithIdentifier(SchoolCpListCell::kIdentifier));
    if (!cell) {
        cell = View::make<SchoolCpListCell>();
        // Added once, when the cell is made. Adding it for reused cells too would run handleDetail
        // several times for one tap.
        cell->handleBtn()->addAction(platform::ui::TouchUpInside, weakly(&StudentOpenCPViewController::handleDetail));
    }
    cell->setModel(dataSource.at(static_cast<size_t>(ip.row)));
    // Set on each use, since a reused cell may now stand for another row and handleDetail finds
    // its service by this tag.
    cell->handleBtn()->setTag(ip.row);
    // Also switches the mark off, which a reused cell may still carry from a chosen row.
    cell->setCellIsSelect(ip.row == selectRow);
    return cell;
}

void StudentOpenCPViewController::didSelectRowAtIndexPath(platform::ui::TableView& table,
                                                          const platform::ui::IndexPath& ip) {
    if (ip.row < 0 || static_cast<size_t>(ip.row) >= dataSource.size()) return;
    // A second tap on the chosen row clears the choice.
    if (ip.row == selectRow) {
        selectRow = -1;
        // The table gives no cell for a row that is out of sight; the cast is then null and
        // selectRow alone decides how the row is drawn when it returns.
        if (auto cell = std::dynamic_pointer_cast<SchoolCpListCell>(table.cellForRowAtIndexPath(ip)))
            cell->setCellIsSelect(false);
        offerConfirm();
        return;
    }
    // Takes the mark off the old row before the new one gets it. With row 1 chosen and row 3
    // tapped, cell 1 is cleared, cell 3 is marked and selectRow becomes 3.
    if (selectRow >= 0) {
        if (auto previous = std::dynamic_pointer_cast<SchoolCpListCell>(
                table.cellForRowAtIndexPath(platform::ui::IndexPath::forRow(selectRow, 0))))
            previous->setCellIsSelect(false);
    }
    if (auto cell = std::dynamic_pointer_cast<SchoolCpListCell>(table.cellForRowAtIndexPath(ip)))
        cell->setCellIsSelect(true);
    // Must come before offerConfirm, which reads selectRow to find the service and its price.
    selectRow = ip.row;
    offerConfirm();
}

void StudentOpenCPViewController::handleDetail(platform::ui::Control& sender) {
    const auto row = sender.tag();
    // The tag dates from when the cell was drawn, and the list may have become shorter since.
    // Opening the details leaves the choice alone.
    if (row < 0 || static_cast<size_t>(row) >= dataSource.size()) return;
    const auto& service = dataSource[static_cast<size_t>(row)];
    goToWebviewWithUrlString(service->introUrl.value_or(""), service->name.value_or(""));
}

}  // namespace quv
