#include "services/OpenAccountViewController.h"

#include "helpers/BaseHelperPrompts.h"
#include "helpers/BaseHelperTheme.h"
#include "platform/foundation/Text.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/ScrollView.h"
#include "services/BusinessRecords.h"
#include "session/BusinessModels.h"
#include "session/UserModuleModels.h"
#include "shell/base/ScreenClass.h"
#include "utilities/NSStringCategory.h"
#include "views/buttons/NbButton.h"

using platform::ui::Color;
using platform::ui::Font;
using platform::ui::Rect;
using platform::ui::View;

namespace quv {

QUV_REGISTER_SCREEN(OpenAccountViewController)

namespace {

bool smsIdIsEmpty(const std::shared_ptr<NameValueModel>& item) {
    return !item || NSStringCategory::isNullOrEmpty(item->modelId);
}

std::string smsNameOf(const std::shared_ptr<NameValueModel>& item) {
    return item ? item->name : std::string();
}

// A value label sized to its text for the width (at least one line of 20).
double smsFitHeight(platform::ui::Label& label, double width) {
    return std::max(20.0, label.sizeThatFits({width, platform::ui::kUnlimited}).height);
}

}  // namespace

void OpenAccountViewController::createFields() {
    scrollView_ = View::make<platform::ui::ScrollView>(Rect(0, 0, screenSize.width, screenSize.height));
}

void OpenAccountViewController::createViews() {
    setTitle(kTitle);
    view()->addSubview(scrollView_);
    infoView_ = createInfoView();
    scrollView_->addSubview(infoView_);
    scrollView_->setContentSize({screenSize.width, infoView_->frame().maxY()});
}

void OpenAccountViewController::createEvents() {
    requestSMSContent();
}

std::shared_ptr<platform::ui::Label> OpenAccountViewController::createNameLabelWithFrame(const Rect& frame) {
    auto label = View::make<platform::ui::Label>(frame);
    label->setTextAlignment(platform::ui::TextAlignment::Right);
    label->setTextColor(Color::withRGB255(150, 150, 150));
    label->setFont(Font::system(14));
    label->setBackgroundColor(Color::clear());
    return label;
}

std::shared_ptr<platform::ui::Label> OpenAccountViewController::createValueLabelWithFrame(const Rect& frame) {
    auto label = View::make<platform::ui::Label>(frame);
    label->setTextColor(Color::withRGB255(68, 68, 68));
    label->setFont(Font::system(14));
    label->setBackgroundColor(Color::clear());
    return label;
}

std::shared_ptr<View> OpenAccountViewController::createInfoView() {
    const double width = screenSize.width - 6;
    auto panel = View::make<View>(Rect(3, 10, width, 0));
    auto background = View::make<platform::ui::ImageView>(Rect(0, 0, width, 0));
    if (auto image = BaseHelperTheme::themeImageWithImageName("register.pics/register_userinfo"))
        background->setImage(image->stretchable(7, 7));
    panel->addSubview(background);
    const std::string place =
        BusinessRecords::filled("%@ %@\n%@", {smsNameOf(cityObj), smsNameOf(schoolObj), smsNameOf(classObj)});
    const std::pair<const char*, std::string> rows[] = {{"您的孩子姓名 : ", childName},
                                                        {"学校所在的地市 : ", place},
                                                        {"你要开通的业务 : ", smsNameOf(bussinessObj)},
                                                        {"发送的短信内容 : ", ""}};
    double y = 15;
    for (size_t i = 0; i < std::size(rows); ++i) {
        auto value = createValueLabelWithFrame(Rect(115, y, 185, 20));
        value->setText(rows[i].second);
        const bool wraps = i == 1 || i == 2;
        if (wraps) {
            value->setNumberOfLines(0);
            value->setFrame(Rect(115, y, 185, smsFitHeight(*value, 185)));
        }
        auto caption = createNameLabelWithFrame(Rect(0, y, 110, 20));
        caption->setText(rows[i].first);
        panel->addSubview(caption);
        panel->addSubview(value);
        if (i + 1 == std::size(rows)) smsValueLabel_ = value;
        y = value->frame().maxY() + 10;
    }
    const double imageHeight = smsValueLabel_->frame().maxY() + 20;
    background->setFrame(Rect(0, 0, width, imageHeight));
    panel->setFrame(Rect(3, 10, width, imageHeight + 5));
    return panel;
}

void OpenAccountViewController::createPromptView(View& infoView) {
    const double w = screenSize.width;
    const double top = infoView.frame().maxY() + 10;
    auto mailbox = View::make<platform::ui::ImageView>(Rect(18, top, 89.5, 62.5));
    mailbox->setImage(BaseHelperTheme::themeImageWithImageName("register.pics/register_mailbox"));
    scrollView_->addSubview(mailbox);

    const std::string phone = businessSmsModel_ ? businessSmsModel_->phone : std::string();
    const std::string text =
        BusinessRecords::filled("\t以上信息将发送至%@，我们将为本机开通您所选择的业务，确认没误请点击", {phone}) +
        "\"" + kConfirmTitle + "\"。";
    platform::ui::AttributedString attributed(
        text, {.font = Font::named("HelveticaNeue", 14), .color = Color::withRGB255(124, 124, 124)});
    if (auto at = platform::text::findUtf16(text, "本机"))
        attributed.addColor(BaseHelperTheme::currentThemeColor(), platform::ui::Range{*at, 2});
    const double labelX = mailbox->frame().maxX() + 15;
    const double labelWidth = w - 8 - labelX;
    promptLabel_ = View::make<platform::ui::Label>(Rect(labelX, top, labelWidth, 0));
    promptLabel_->setNumberOfLines(0);
    promptLabel_->setLineBreakMode(platform::ui::LineBreakMode::CharWrap);
    promptLabel_->setAttributedText(attributed);
    promptLabel_->setFrame(Rect(labelX, top, labelWidth, smsFitHeight(*promptLabel_, labelWidth)));
    scrollView_->addSubview(promptLabel_);

    const double areaTop = promptLabel_->frame().maxY() + 12;
    auto area = View::make<View>(Rect(0, areaTop, w, std::max(110.0, screenSize.height - areaTop)));
    confirmButton_ = View::make<NbButton>(Rect(15, 57, w - 30, 40));
    confirmButton_->setTitle(kConfirmTitle);
    confirmButton_->layer().setCornerRadius(4);
    confirmButton_->setBackgroundColor(BaseHelperTheme::currentThemeColor());
    confirmButton_->addActionWithBlock(weakly(&OpenAccountViewController::confirm));
    area->addSubview(confirmButton_);
    scrollView_->addSubview(area);
    scrollView_->setContentSize({w, area->frame().maxY()});
}

std::string OpenAccountViewController::smsRefusal() const {
    if (smsIdIsEmpty(classObj)) return "请选择相应的班级";
    if (smsIdIsEmpty(bussinessObj)) return "请选择相应的业务";
    if (NSStringCategory::isNullOrEmpty(childName)) return "请输入孩子的姓名";
    return "";
}

void OpenAccountViewController::requestSMSContent() {
    const std::string refusal = smsRefusal();
    if (!refusal.empty()) {
        showProgressHudWithText(refusal);
        return;
    }
    fetchSms([this] {
        createPromptView(*infoView_);
        if (businessSmsModel_) smsValueLabel_->setText(businessSmsModel_->msn);
    });
}

std::string OpenAccountViewController::confirmRefusal() const {
    if (NSStringCategory::isNullOrEmpty(childName)) return "请输入孩子的姓名";
    if (smsIdIsEmpty(cityObj) || smsIdIsEmpty(areaObj)) return "请选择一个城市";
    if (smsIdIsEmpty(schoolObj)) return "请选择一所学校";
    if (smsIdIsEmpty(classObj)) return "请选择相应的班级";
    if (smsIdIsEmpty(bussinessObj)) return "请选择相应的业务";
    return "";
}

void OpenAccountViewController::confirm() {
    const std::string refusal = confirmRefusal();
    if (!refusal.empty()) {
        showProgressHudWithText(refusal);
        return;
    }
    if (businessSmsModel_) sendSMSWithPhone(businessSmsModel_->phone, businessSmsModel_->msn);
}

}  // namespace quv
