/*
 * Builds the screen of a single service from dataItem and rebuilds it when the server reports
 * another status. createFields makes the views that fit the status, createViews fills and adds
 * them, and both rely on date_ and open_ being null when they do not apply. A notice leads to
 * readService, whose answer goes to serviceRead; that either leaves the views alone or replaces
 * them all. The open button goes to openBusinessAction, which starts the user's own opening or,
 * after an alert, a teacher's assistOpening.
 */
#include "services/BusinessDetailViewController.h"

#include "core-session/QuvGlobal.h"
#include "core-session/RoleModel.h"
#include "helpers/BaseHelperPrompts.h"
#include "helpers/ConfirmedCommand.h"
#include "helpers/UIImageViewCategory.h"
#include "logic-bases/ServiceChangeLook.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "services/BusinessOpening.h"
#include "services/BusinessRecords.h"
#include "session/BusinessModels.h"
#include "session/ServiceStateNotice.h"
#include "shell/base/ScreenClass.h"
#include "study/CPModuleData.h"
#include "utilities/MoneyText.h"
#include "views/buttons/NbButton.h"

using platform::ui::Color;
using platform::ui::Font;
using platform::ui::Rect;
using platform::ui::View;

namespace quv {

QUV_REGISTER_SCREEN(BusinessDetailViewController)

namespace {

std::shared_ptr<platform::ui::Label> detailLabel(const Rect& frame, double size) {
    auto label = View::make<platform::ui::Label>(frame);
    label->setFont(Font::system(size));
    label->setBackgroundColor(Color::clear());
    return label;
}

}  // namespace

void BusinessDetailViewController::loadBusinessDetailData(const std::shared_ptr<BusinessDetailModel>& record) {
    if (!record) return;
    // Must be set before view() is called, since createFields and createViews do nothing useful
    // without a record.
    dataItem = record;
    view();
}

void BusinessDetailViewController::createFields() {
    if (!dataItem) return;
    picture_ = View::make<platform::ui::ImageView>(Rect(10, 20, 50, 50));
    // An opened service has its date and months under the name, so the name moves up from 30 to 10
    // to make room for the lines at 35 and 55.
    name_ = detailLabel(Rect(70, dataItem->status ? 10 : 30, 160, 25), 16);
    price_ = detailLabel(Rect(230, 30, 80, 30), 16);
    if (dataItem->status) {
        date_ = detailLabel(Rect(70, 35, 160, 20), 12);
        used_ = detailLabel(Rect(70, 55, 160, 20), 12);
    } else {
        // Grey while it takes no tap.
        open_ = View::make<NbButton>(Rect((screenSize.width - 260) / 2, 90, 260, 30));
    }
    // Without a status the open button takes 90 to 120, so the heading starts at 130; otherwise
    // nothing stands there and it moves up to 90. The introduction follows 22 points below the
    // heading's top, 2 points clear of its 20 point height.
    const double top = dataItem->status ? 90 : 130;
    // Two points wider than the screen on either side, so that the border drawn in createViews
    // shows only its upper and lower edges.
    heading_ = detailLabel(Rect(-2, top, screenSize.width + 4, 20), 16);
    intro_ = detailLabel(Rect(5, top + 22, screenSize.width - 10, 80), 12);
}

void BusinessDetailViewController::createViews() {
    view()->setBackgroundColor(Color::withRGBA(0.965, 0.966, 0.956));
    if (!dataItem) return;
    setTitle(dataItem->name);
    picture_->layer().setCornerRadius(5);
    picture_->layer().setMasksToBounds(true);
    UIImageViewCategory::setImageWithURLStr(picture_, dataItem->icon);
    name_->setText(dataItem->name);
    price_->setTextAlignment(platform::ui::TextAlignment::Center);
    price_->setTextColor(Color::withRGBA(0.062, 0.464, 0.759));
    const auto price = MoneyText::perMonth(dataItem->price);
    price_->setText(price.value_or(""));
    for (const auto& view : std::vector<std::shared_ptr<View>>{picture_, name_, price_}) this->view()->addSubview(view);
    // Whether date_ exists stands for the status here; used_ is made together with it and needs no
    // test of its own.
    if (date_) {
        date_->setText("使用日期：" + BusinessRecords::dayOf(dataItem->openedDate));
        used_->setText("已使用：" + std::to_string(dataItem->usedMonth) + "个月");
        view()->addSubview(date_);
        view()->addSubview(used_);
    }
    if (open_) {
        auto role = QuvGlobal::sharedQuvGlobal()->currentRole();
        const bool teacher = role && role->roleType == 1;
        open_->layer().setCornerRadius(3);
        open_->setTitleColor(Color::white());
        open_->setBackgroundColor(Color::withRGBA(0.09, 0.676, 0.341));
        open_->setTitle(teacher ? kAssistTitle : kOwnTitle);
        // The tag, not the role, later decides in openBusinessAction which way a tap goes, so
        // title and tag must be set from the same test.
        open_->setTag(teacher ? kTeacherButtonTag : kOwnButtonTag);
        // Nothing is opened at a price that is not known.
        open_->setHidden(!price);
        view()->addSubview(open_);
    }
    heading_->layer().setBorderColor(Color::withWhite(0.812));
    heading_->layer().setBorderWidth(0.5);
    heading_->setBackgroundColor(Color::withWhite(0.927));
    heading_->setText("  应用介绍");
    view()->addSubview(heading_);
    intro_->setNumberOfLines(0);
    intro_->setTextColor(Color::gray());
    intro_->setText(dataItem->desc);
    view()->addSubview(intro_);
    auto global = QuvGlobal::sharedQuvGlobal();
    price_->setHidden(!(global->getIsLogin() && global->getIsJoinClassUser()));
}

// serviceRead makes a new button later and binds it itself, without coming back here, so the
// observer is not registered again with each rebuild.
void BusinessDetailViewController::createEvents() {
    serviceState::observe(this, weakly(&BusinessDetailViewController::readService));
    if (open_) open_->addAction(platform::ui::TouchUpInside, weakly(&BusinessDetailViewController::openBusinessAction));
}

void BusinessDetailViewController::readService() {
    // Without a code there is nothing to look for in the answer, and serviceRead counts on
    // dataItem being set.
    if (!dataItem || dataItem->businessCode.empty()) return;
    BusinessMsnParams params;
    params.familyId = BusinessRecords::familyIdOf(userId);
    if (params.familyId == 0) return;
    // The success handler uses this and so goes through whileShown. A failed read is dropped
    // silently and the screen keeps what it shows.
    CPModuleData::requestBusinessDetail(params, nullptr,
                                        whileShown([this](const std::vector<std::shared_ptr<ProjectModel>>& records) {
                                            serviceRead(BusinessRecords::fromProjects(records));
                                        }),
                                        [](const std::string&, int64_t) {});
}

void BusinessDetailViewController::serviceRead(const std::vector<std::shared_ptr<BusinessDetailGroupModel>>& services) {
    const std::string code = dataItem->businessCode;
    std::shared_ptr<BusinessDetailModel> fresh;
    for (const auto& service : services) {
        if (!service) continue;
        // The code may belong to a top-level service or to a member of one, so both levels are
        // searched. The search does not stop at a hit: with several matches the last one counts.
        if (service->businessCode == code) fresh = service;
        for (const auto& member : service->subBusinessDetailModels) {
            if (member && member->businessCode == code) fresh = member;
        }
    }
    // A service missing from the answer is treated like one whose status is unchanged: the views
    // stay.
    if (!fresh || fresh->status == dataItem->status) {
        // Not opened by an opening whose answer never came: it may be confirmed again.
        if (opening_ && !dataItem->status) opening_->settle();
        return;
    }
    // Opened or cancelled meanwhile: the screen as the record now is.
    for (const auto& shown :
         std::vector<std::shared_ptr<View>>{picture_, name_, price_, date_, used_, open_, heading_, intro_}) {
        if (shown) shown->removeFromSuperview();
    }
    // createFields makes only the views of the new status and clears none. If date_ stayed set
    // after a cancelled service, createViews would add the old date labels again. opening_ goes
    // too, because it guards the button being dropped; assistOpening makes a new one when needed.
    date_.reset();
    used_.reset();
    open_.reset();
    opening_.reset();
    dataItem = fresh;
    createFields();
    createViews();
    if (open_) open_->addAction(platform::ui::TouchUpInside, weakly(&BusinessDetailViewController::openBusinessAction));
}

void BusinessDetailViewController::openBusinessAction() {
    if (userId.empty() || !dataItem || dataItem->businessCode.empty() || !open_) return;
    // Anything but the teacher's tag leads to the user's own opening, which needs no alert here.
    if (open_->tag() != kTeacherButtonTag) {
        BusinessOpening::open(*this, BusinessOpeningLook::current().fromDetail, dataItem);
        return;
    }
    // Without a class member an empty one stands in, so the message can still be put together,
    // with blank name and phone.
    const BusinessListModel member = businessItem ? *businessItem : BusinessListModel();
    const std::string message = "您将为" + member.userName + "(" + member.phone + ")协办开通\"" + dataItem->name +
                                "\",\n" + dataItem->desc + "。";
    platform::ui::AlertView::showWithActions(std::string("提示"), message, {.title = "取消", .action = nullptr},
                                             {{.title = kGoTitle, .action = whileShown([this] { assistOpening(); })}});
}

void BusinessDetailViewController::assistOpening() {
    BusinessMsnParams params;
    // The family comes from the class member, not from this screen's userId, which readService
    // uses for its request.
    params.familyId = businessItem ? BusinessRecords::familyIdOf(businessItem->userId) : 0;
    params.businessCode = dataItem ? dataItem->businessCode : std::string();
    params.open = true;
    // No assisted opening goes out without a member's family.
    if (params.familyId == 0) return;
    // Made at the first confirmation and kept, so that later ones go through the same command and
    // its guard on the button.
    if (!opening_) {
        opening_ = ConfirmedCommand::make(
            ServiceChangeLook::current().unknownResultText(ServiceChangeLook::Who::Teacher), kOpeningText);
        opening_->guard(open_);
    }
    // The screen supplies what to show on success and on failure, while the request gets its three
    // callbacks from the command. Success shows only a message here: dataItem and the button
    // change when serviceRead finds a new status.
    opening_->send(
        whileShown([this](const std::string&) { showProgressHudWithText(kJointOpenedText); }),
        whileShown([this](const std::string& text, int64_t code) { showProgressHudWithFailText(text, code); }),
        [&params](auto answered, auto failed, auto ended) {
            CPModuleData::requestBusinessOpen(params, nullptr, answered, failed, ended);
        });
}

}  // namespace quv
