// The person card: the copy of the person, the header, the rows by type,
// viewer and edition, the button bar and its actions, a teacher's classes
// and subjects, and the own card's new avatar.
#include "contacts/PersonDetailViewController.h"

#include <cmath>
#include <numeric>

#include "contacts/ContactLayout.h"
#include "contacts/ContactModels.h"
#include "contacts/ContactTexts.h"
#include "core-session/QuvGlobal.h"
#include "core-session/RoleModel.h"
#include "data/BaseModuleData.h"
#include "data/DataDefault.h"
#include "helpers/BaseHelperDates.h"
#include "helpers/BaseHelperImages.h"
#include "helpers/BaseHelperPrompts.h"
#include "helpers/BaseHelperText.h"
#include "helpers/BaseHelperTheme.h"
#include "helpers/TzImageHelper.h"
#include "helpers/UIImageCategory.h"
#include "helpers/UIImageViewCategory.h"
#include "homework/HomeworkModels.h"
#include "homework/HomeworkModuleData.h"
#include "images/PictureSource.h"
#include "platform/devices/MediaSources.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Application.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TableViewCell.h"
#include "session/BasicModuleData.h"
#include "session/UserModuleData.h"
#include "session/UserModuleModels.h"
#include "shell/RouteHelper.h"
#include "shell/base/ScreenClass.h"
#include "utilities/NSStringCategory.h"
#include "views/buttons/Buttons.h"

namespace quv {

namespace ui = platform::ui;
using ui::Color;
using ui::Rect;

QUV_REGISTER_SCREEN(PersonDetailViewController)

namespace {

// Makes the card of the route's "person" (a PersonModel, when given) and
// "canEdit", then goes as the generic route goes.
class RouterForPersonDetailViewController : public BaseRoute {
public:
    void navigationToViewControllerAction() override {
        auto detail = std::make_shared<PersonDetailViewController>();
        if (auto* person = route::valueOf<std::shared_ptr<PersonModel>>(parameters, "person"))
            detail->setPerson(*person);
        detail->setCanEdit(route::boolean(parameters, "canEdit"));
        navigationViewController = detail;
        navigate(detail);
    }
};

QUV_REGISTER_ROUTE(RouterForPersonDetailViewController)

constexpr double kCardHeaderHeight = 94;
// The values start at kCardValueX at least, or after the widest title with a gap.
constexpr double kCardValueX = 85;
constexpr double kCardTitleX = 15;
constexpr double kCardTitleGap = 10;
constexpr double kCardRightMargin = 10;
constexpr int64_t kCardValueTag = 5501;
const Color kCardTitleGrey = Color::withWhite(0.481);
const Color kCardValueGrey = Color::withWhite(0.156);
const Color kCardPageGrey = Color::withWhite(0.936);

std::string joinedOrNotProvided(const std::vector<std::string>& names) {
    std::string joined;
    for (const auto& name : names) joined += (joined.empty() ? "" : ",") + name;
    return joined.empty() ? PersonDetailViewController::kNotProvided : joined;
}

std::string textOrFallback(const std::optional<std::string>& text, const std::string& fallback) {
    return text && !text->empty() ? *text : fallback;
}

// A row of the details: the title keeps the width of the title column, so it never reaches under the value.
class PersonCardRowCell final : public ui::TableViewCell {
public:
    using ui::TableViewCell::TableViewCell;
    double titleWidth = 0;

    void layoutSubviews() override {
        ui::TableViewCell::layoutSubviews();
        Rect title = textLabel()->frame();
        title.size.width = std::min(title.width(), titleWidth);
        textLabel()->setFrame(title);
    }
};

}  // namespace

// ---- The person ---------------------------------------------------------------------------

void PersonDetailViewController::setPerson(const std::shared_ptr<PersonModel>& person) {
    if (!person) return;
    person_ = person->copy();
    if (NSStringCategory::isNullOrEmpty(person_->signature)) person_->signature = kLazySignature;
    for (auto* field : {&person_->phone, &person_->relation, &person_->stuName})
        if (!*field || (*field)->empty()) *field = kNotProvided;
}

bool PersonDetailViewController::isPersonSelf() const {
    auto role = QuvGlobal::sharedQuvGlobal()->currentRole();
    return role && person_ && role->roleId == person_->personId;
}

// ---- Rows ----------------------------------------------------------------------------------

std::vector<PersonDetailViewController::Row> PersonDetailViewController::rowsFor(const RowInputs& in) {
    const PersonDetailLook& look = PersonDetailLook::current();
    std::vector<Row> rows;
    const PersonModel* person = in.person.get();
    const bool teacherLike = person && (person->type == personType::kTeacher || person->isNotExistUserType());
    if (teacherLike) {
        rows.push_back({.title = "所带班级", .text = joinedOrNotProvided(in.classNames)});
        rows.push_back({.title = "所授课程", .text = joinedOrNotProvided(in.subjectNames)});
        rows.push_back({.title = "校园网短号", .text = textOrFallback(person->shortPhone, kNotProvided)});
    } else if (person && (person->type == personType::kParent || person->type == personType::kStudent)) {
        rows.push_back({.title = kStudentNameRow, .text = person->stuName.value_or("")});
        if (!look.hidesStudentNumber)
            rows.push_back({.title = "学生学号", .text = textOrFallback(person->stuNumber, "暂无学号")});
        rows.push_back({.title = "亲属关系", .model = in.relation});
    }
    if (in.viewerIsTeacher) {
        std::string phone = person ? person->phone.value_or("") : "";
        if (look.masksTeacherPhone && person && person->type == personType::kTeacher && phone.size() == 11)
            phone = phone.substr(0, 3) + " **** " + phone.substr(7);
        Row row{.title = kPhoneRow, .text = phone};
        if (teacherLike) {
            rows.insert(rows.end() - 1, row);
        } else {
            rows.push_back(row);
        }
    }
    // The own card of a parent: the service numbers, and the school and class while editing.
    if (in.ownCard && in.viewerIsParent && look.serviceRows != PersonDetailLook::ServiceRows::None) {
        const auto* reply = in.phoneModel.get();
        const bool withService = reply && !NSStringCategory::isNullOrEmpty(reply->serviceNumber);
        if (withService) rows.push_back({.title = "服务号码", .text = *reply->serviceNumber});
        if (look.serviceRows == PersonDetailLook::ServiceRows::Wendaro) {
            if (withService) rows.push_back({.title = "付费号码", .text = reply->phone.value_or("")});
            if (in.canEdit) {
                rows.insert(rows.begin(), Row{.title = "所在班级", .model = in.klass});
                rows.insert(rows.begin(), Row{.title = "所在学校", .model = in.school});
            }
        } else {
            rows.push_back({.title = "付费号码", .text = reply ? reply->phone.value_or("") : ""});
            if (reply) {
                rows.push_back({.title = "订购业务:", .text = reply->businessName.value_or("")});
                const char* ways[] = {"", "体验用户", "手机包月", "在线付费"};
                rows.push_back(
                    {.title = "订购方式:", .text = reply->businessType <= 3 ? ways[reply->businessType] : ""});
                if (reply->businessType == 1 || reply->businessType == 3)
                    rows.push_back(
                        {.title = "到期时间:",
                         .text = reply->expireDate ? BaseHelperDates::stringFromDate(*reply->expireDate, 2) : ""});
            }
        }
    }
    return rows;
}

void PersonDetailViewController::getEidtTableViewDataSouce() {
    auto global = QuvGlobal::sharedQuvGlobal();
    auto role = global->currentRole();
    if (person_ && (person_->type == personType::kTeacher || person_->isNotExistUserType()) &&
        global->loginIdIsEqualToUserId(person_->personId)) {
        auto basic = BasicModuleData::sharedBasicModuleData();
        // One list: each call reads the table anew into a list of its own.
        const auto subjects = basic->localSubjectList();
        subjects_.assign(subjects.begin(), subjects.end());
        classes_ = basic->localClassList();
    }
    RowInputs inputs{.person = person_,
                     .viewerIsTeacher = role && role->roleType == 1,
                     .viewerIsParent = role && role->roleType == 2,
                     .ownCard = isPersonSelf(),
                     .relation = relationValObj_,
                     .phoneModel = phoneModel_,
                     .canEdit = canEdit,
                     .school = schoolValObj_,
                     .klass = classValObj_};
    for (const auto& c : classes_)
        if (c) inputs.classNames.push_back(c->name);
    for (const auto& s : subjects_)
        if (s) inputs.subjectNames.push_back(s->name);
    rows_ = rowsFor(inputs);
}

// ---- Building ------------------------------------------------------------------------------

void PersonDetailViewController::viewDidLoad() {
    subjects_.clear();
    classes_.clear();
    isEditing_ = false;
    isChecking_ = false;
    relationValObj_ =
        NameValueModel::createWithModelId("", person_ ? person_->relation.value_or("") : "", std::nullopt);
    BaseLogicViewController::viewDidLoad();
    view()->setBackgroundColor(kCardPageGrey);
    setupEditItem();
    requestProfile();
    getEidtTableViewDataSouce();
    table_->reloadData();
    updatePositionForViews();
}

void PersonDetailViewController::createViews() {
    const double w = ui::Screen::main().bounds.width();
    scrollView_ = ui::View::make<ui::ScrollView>(Rect(0, 0, w, ContactLayout::applicationFrameHeight() - 44));
    scrollView_->setBackgroundColor(kCardPageGrey);
    view()->addSubview(scrollView_);

    header_ = ui::View::make<ui::View>(Rect(0, 0, w, kCardHeaderHeight));
    header_->setBackgroundColor(Color::withRGB255(244, 244, 244));
    avatarView_ = ui::View::make<ui::ImageView>(Rect(10, (kCardHeaderHeight - 65) / 2, 65, 65));
    avatarView_->layer().setCornerRadius(32.5);
    avatarView_->setClipsToBounds(true);
    avatarView_->setUserInteractionEnabled(true);
    std::shared_ptr<ui::Image> placeholder;
    if (isPersonSelf()) placeholder = UserModuleData::getUserImageWithFileName(std::to_string(person_->personId));
    if (!placeholder) placeholder = BaseHelperTheme::imageFromBundle(std::string("Settings"), "login_head_image");
    UIImageViewCategory::setImageWithURLStr(avatarView_, person_ ? person_->avatarThumb : std::nullopt, placeholder);
    header_->addSubview(avatarView_);
    nameLabel_ =
        ui::View::make<ui::Label>(Rect(avatarView_->frame().maxX() + 13, avatarView_->frame().y() + 13, 200, 20));
    nameLabel_->setFont(ui::Font::system(14));
    nameLabel_->setText(person_ ? person_->name.value_or("") : "");
    nameLabel_->sizeToFit();
    typeLabel_ = ui::View::make<ui::Label>(Rect(nameLabel_->frame().x(), nameLabel_->frame().maxY() + 6, 200, 20));
    typeLabel_->setFont(ui::Font::system(14));
    typeLabel_->setTextColor(Color::withWhite(0.6));
    typeLabel_->setText(person_ ? person_->getUserTypeString() : "");
    header_->addSubview(nameLabel_);
    header_->addSubview(typeLabel_);
    scrollView_->addSubview(header_);
    if (isPersonSelf())
        avatarView_->addGestureRecognizer(
            std::make_shared<ui::TapGestureRecognizer>(weakly(&PersonDetailViewController::avatarTapped)));

    getEidtTableViewDataSouce();
    table_ = ui::View::make<ui::TableView>(Rect(0, kCardHeaderHeight, w, 100));
    table_->setScrollEnabled(false);
    table_->setBackgroundColor(kCardPageGrey);
    BaseHelperText::setExtraCellLineHidden(*table_);
    table_->setDataSource(self<PersonDetailViewController>());
    table_->setDelegate(self<PersonDetailViewController>());
    scrollView_->addSubview(table_);
    scrollView_->setDelegate(self<PersonDetailViewController>());
    updatePositionForViews();

    if (isPersonSelf()) {
        setTitle(kOwnTitle);
        requestBindedPhoneInfo();
    } else {
        createFunctionButtons();
        setTitle(kTitle);
    }
    requestTeacherInfo();
}

void PersonDetailViewController::updatePositionForViews() {
    if (!table_) return;
    double height = 0;
    const long sections = numberOfSectionsInTableView(*table_);
    for (long s = 0; s < sections; ++s) {
        height += heightForHeaderInSection(*table_, s);
        for (long r = 0; r < numberOfRowsInSection(*table_, s); ++r)
            height += heightForRowAtIndexPath(*table_, ui::IndexPath::forRow(r, s));
    }
    heightForTableView = height;
    Rect frame = table_->frame();
    frame.size.height = std::max(0.0, heightForTableView - 2);
    table_->setFrame(frame);
    double bottom = frame.maxY();
    if (hintLabel_ && hintLabel_->superview()) {
        Rect hint = hintLabel_->frame();
        hint.origin.y = frame.maxY();
        hintLabel_->setFrame(hint);
        bottom = hint.maxY();
    }
    scrollView_->setContentSize({scrollView_->frame().width(), std::max(bottom, view()->frame().height() + 20)});
}

// ---- Table ---------------------------------------------------------------------------------

long PersonDetailViewController::numberOfSectionsInTableView(ui::TableView&) {
    const bool apart = look().lastRowApart && person_ && person_->type == personType::kParent && rows_.size() > 1;
    return apart ? 2 : 1;
}

long PersonDetailViewController::numberOfRowsInSection(ui::TableView& table, long section) {
    if (numberOfSectionsInTableView(table) == 2) return section == 0 ? static_cast<long>(rows_.size()) - 1 : 1;
    return static_cast<long>(rows_.size());
}

const PersonDetailViewController::Row* PersonDetailViewController::rowAt(const ui::IndexPath& ip) const {
    const size_t index = static_cast<size_t>(ip.section == 0 ? ip.row : static_cast<long>(rows_.size()) - 1);
    return index < rows_.size() ? &rows_[index] : nullptr;
}

double PersonDetailViewController::titleColumnWidth() const {
    double widest = 0;
    for (const auto& row : rows_)
        widest = std::max(
            widest, std::ceil(BaseHelperText::getSizeWithString(row.title, ui::Font::system(14), 20000, 20000).width));
    return std::max(kCardValueX - kCardTitleGap - kCardTitleX, widest);
}

double PersonDetailViewController::valueColumnX() const {
    return kCardTitleX + titleColumnWidth() + kCardTitleGap;
}

double PersonDetailViewController::heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath& ip) {
    const Row* row = rowAt(ip);
    if (!row || row->model) return 40;
    const double width = ui::Screen::main().bounds.width() - valueColumnX() - kCardRightMargin;
    return BaseHelperText::getSizeWithString(row->text, ui::Font::system(14), width, 20000).height + 25;
}

double PersonDetailViewController::heightForHeaderInSection(ui::TableView&, long section) {
    return section == 0 ? 0 : 10;
}

std::shared_ptr<ui::TableViewCell> PersonDetailViewController::cellForRowAtIndexPath(ui::TableView& table,
                                                                                     const ui::IndexPath& ip) {
    const Row* row = rowAt(ip);
    const double w = ui::Screen::main().bounds.width();
    if (ip.section == 1) {
        auto cell = table.dequeueReusableCellWithIdentifier("PersonalCell");
        if (!cell) cell = ui::View::make<ui::TableViewCell>(ui::TableViewCellStyle::Value1, "PersonalCell");
        if (!row) return cell;
        cell->textLabel()->setText(row->title);
        cell->textLabel()->setFont(ui::Font::system(14));
        cell->textLabel()->setTextColor(kCardTitleGrey);
        cell->detailTextLabel()->setText(row->model ? row->model->name : row->text);
        cell->detailTextLabel()->setFont(ui::Font::system(14));
        cell->detailTextLabel()->setTextColor(kCardValueGrey);
        return cell;
    }
    auto cell =
        std::dynamic_pointer_cast<PersonCardRowCell>(table.dequeueReusableCellWithIdentifier("editPersonalCell"));
    if (!cell) {
        cell = ui::View::make<PersonCardRowCell>(ui::TableViewCellStyle::Default, "editPersonalCell");
        cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
    }
    const double valueX = valueColumnX();
    const double valueWidth = w - valueX - kCardRightMargin;
    cell->titleWidth = titleColumnWidth();
    cell->setNeedsLayout();
    cell->setBackgroundColor(Color::white());
    cell->setAccessoryType(ui::TableViewCellAccessoryType::None);
    if (!row) return cell;
    cell->textLabel()->setText(row->title);
    cell->textLabel()->setFont(ui::Font::system(14));
    cell->textLabel()->setTextColor(kCardTitleGrey);
    cell->textLabel()->setBackgroundColor(Color::clear());
    // The value is laid out again at every use.
    for (const auto& sub : std::vector<std::shared_ptr<ui::View>>(cell->contentView()->subviews()))
        if (sub->tag() == kCardValueTag || sub->tag() == kNameFieldTag) sub->removeFromSuperview();
    const double height = heightForRowAtIndexPath(table, ip);
    if (row->title == kStudentNameRow && !row->model) {
        auto field = ui::View::make<ui::TextField>(Rect(valueX, 0, valueWidth, 40));
        field->setTag(kNameFieldTag);
        field->setFont(ui::Font::system(14));
        field->setTextColor(kCardValueGrey);
        field->setText(row->text);
        field->delegate = asDelegate<ui::TextFieldDelegate>();
        field->setEnabled(isEditing_ && !isChecking_);
        nameTextFiled_ = field;
        cell->contentView()->addSubview(field);
    } else {
        auto value = ui::View::make<ui::Label>(Rect(valueX, 0, valueWidth, row->model ? 40 : height));
        value->setTag(kCardValueTag);
        value->setFont(ui::Font::system(14));
        value->setTextColor(kCardValueGrey);
        value->setBackgroundColor(Color::clear());
        value->setNumberOfLines(0);
        value->setText(row->model ? row->model->name : row->text);
        cell->contentView()->addSubview(value);
    }
    styleEditableCell(*cell, *row);
    return cell;
}

void PersonDetailViewController::didSelectRowAtIndexPath(ui::TableView& table, const ui::IndexPath& ip) {
    table.deselectRowAtIndexPath(ip, false);
    const Row* row = rowAt(ip);
    if (!row || !isEditing_ || ip.section != 0 || look().serviceRows != PersonDetailLook::ServiceRows::Wendaro) return;
    if (row->title == "亲属关系") {
        RouteHelper::navigationToVCWithSelf(sharedController(), "RelationSelectViewController",
                                            [this](RouteParameters& p) {
                                                p["delegate"] = sharedController();
                                                p["relationName"] = relationValObj_ ? relationValObj_->name : "";
                                            });
    } else if (isChecking_) {
        if (row->title == "所在学校" || row->title == "学生学号" || row->title == "服务号码" ||
            row->title == "付费号码")
            showProgressHudWithText("请联系班主作修改");
    } else if (row->title == "所在班级") {
        RouteHelper::navigationToVCWithSelf(sharedController(), "GradeAndClassSelectViewController",
                                            [this](RouteParameters& p) {
                                                p["delegate"] = sharedController();
                                                p["selectType"] = int64_t{2};
                                                p["schoolId"] = schoolValObj_ ? schoolValObj_->modelId : "";
                                                p["selectRowId"] = gradeValObj_ ? gradeValObj_->modelId : "";
                                                p["selectClassRowId"] = classValObj_ ? classValObj_->modelId : "";
                                                p["gradeId"] = int64_t{0};
                                            });
    }
}

// ---- Teacher's classes and subjects -------------------------------------------------------------

void PersonDetailViewController::requestTeacherInfo() {
    if (!look().asksTeachersClasses || !person_ || person_->type != personType::kTeacher || isPersonSelf()) return;
    BaseHelperPrompts::showProgressLoadingInView(*view());
    HomeworkModuleData::sharedHomeworkModuleData()->requestClassListWithPersonModel(
        person_, whileShown([this](const std::shared_ptr<HomeworkTeacherInfo>& info) {
            if (info) {
                subjects_ = info->subjects;
                classes_ = info->classes;
            }
            BaseHelperPrompts::hideProgressHudInView(*view());
            getEidtTableViewDataSouce();
            heightForTableView = 0;
            table_->reloadData();
            updatePositionForViews();
        }),
        whileShown([this](const std::string& text, int64_t code) {
            BaseHelperPrompts::hideProgressHudInView(*view());
            showProgressHudWithFailText(text, code);
        }));
}

// ---- The button bar ---------------------------------------------------------------------------

void PersonDetailViewController::createFunctionButtons() {
    using B = PersonDetailLook::Buttons;
    auto role = QuvGlobal::sharedQuvGlobal()->currentRole();
    const bool teacher = role && role->roleType == 1;
    const bool parent = role && role->roleType == 2;
    const int32_t type = person_ ? person_->type : 0;
    bool call = false, sms = false, chat = true;
    switch (look().buttons) {
        case B::TeacherViewer:
            call = sms = teacher;
            break;
        case B::Kesmar:
            call = teacher && type == personType::kParent;
            sms = teacher && type >= 1 && type <= 3;
            chat = !(teacher && type == 4);
            break;
        case B::CallAlways:
            call = true;
            sms = teacher;
            break;
        case B::Lunvar:
            call = sms = !(parent && type == personType::kParent);
            break;
        case B::None:
            break;
    }
    const int n = 1 + (call ? 1 : 0) + (sms ? 1 : 0);
    const double w = ui::Screen::main().bounds.width();
    const double y = ContactLayout::applicationFrameHeight() - 89;
    double x = -1;
    auto add = [&](const std::string& title, const std::shared_ptr<ui::Image>& icon, double extra) {
        auto button = ui::View::make<QuvIconTextButton>(Rect(x, y, w / n + extra, 46), title, "");
        button->iconImgView()->setImage(icon);
        button->setCenterForOnlyTopTitle();
        button->setThemeColor(BaseHelperTheme::currentThemeColor());
        view()->addSubview(button);
        x = button->frame().maxX() - 1;
        return button;
    };
    if (call) {
        phoneButton_ = add("拨号", BaseHelperTheme::imageFromBundle(std::string("Contacts"), "send_phone_icon"), 1);
        phoneButton_->addAction(ui::TouchUpInside, weakly(&PersonDetailViewController::phoneButtonClick));
    }
    if (sms) {
        smsButton_ = add(ContactTexts::text("smsTitle", look().smsTitle),
                         BaseHelperTheme::imageFromBundle(std::string("Contacts"), "sms"), 1);
        bool enabled = person_ && person_->quvEnable;
        if (look().smsNeedsOA && teacher && type == personType::kTeacher) enabled = enabled && role->canUseOA;
        smsButton_->setEnabled(enabled);
        smsButton_->addAction(ui::TouchUpInside, weakly(&PersonDetailViewController::navigationToMessageContainerVC));
    }
    chatButton_ = add("发消息", BaseHelperTheme::imageFromBundle(std::string("Contacts"), "contact_im"), 2);
    chatButton_->setEnabled(chat);
    chatButton_->addAction(ui::TouchUpInside, weakly(&PersonDetailViewController::navigationToMessagesDetailVC));
}

void PersonDetailViewController::phoneButtonClick() {
    showPhoneActionSheetWithPerson(person_);
}

void PersonDetailViewController::navigationToMessageContainerVC() {
    auto open = whileShown([this] {
        if (look().parentTextsTeachers && QuvGlobal::sharedQuvGlobal()->isParent()) {
            if (person_ && person_->type == personType::kTeacher) sendSMSWithPhone(person_->phone.value_or(""), "");
            return;
        }
        if (auto* nav = navigationController()) nav->setNavigationBarHidden(false, false);
        auto person = person_;
        RouteHelper::navigationToVCWithSelf(
            sharedController(), look().noticeForm ? "SendNotifyViewController" : "SendNewMessageViewController",
            [person](RouteParameters& p) { p["personModels"] = std::vector<std::shared_ptr<PersonModel>>{person}; });
    });
    if (!needEnterPINWithSuccessBlock(open, nullptr)) open();
}

void PersonDetailViewController::navigationToMessagesDetailVC() {
    if (!person_) return;
    if (auto* nav = navigationController()) nav->setNavigationBarHidden(false, false);
    auto person = person_;
    RouteHelper::navigationToVCWithSelf(sharedController(), "YqChatViewController", [person](RouteParameters& p) {
        p["personModel"] = person;
        p["chatId"] = std::to_string(person->personId);
        p["chatType"] = static_cast<int64_t>(person->type);
        p["chatName"] = person->name.value_or("");
        p["navTitle"] = person->name.value_or("");
        if (person->avatarThumb) p["chatThumb"] = *person->avatarThumb;
    });
}

void PersonDetailViewController::messageComposeDidFinish(platform::MessageComposeViewController& composer,
                                                         platform::MessageComposeResult result) {
    composer.dismissViewController(true);
    if (result == platform::MessageComposeResult::Failed) showProgressHudWithText("短信发送失败，请重试。");
}

// ---- The avatar ------------------------------------------------------------------------------

void PersonDetailViewController::avatarTapped() {
    needLoginFunctionWithAction(whileShown([this] {
                                    auto sheet = ui::View::make<ui::ActionSheet>(
                                        std::nullopt, asDelegate<ui::ActionSheetDelegate>(), std::string("取消"),
                                        std::nullopt, std::vector<std::string>{"拍照", "从相册选择"});
                                    sheet->setTag(kAvatarSheetTag);
                                    auto* nav = navigationController();
                                    sheet->showInView(nav ? *nav->view() : *view());
                                }),
                                nullptr, true);
}

void PersonDetailViewController::clickedButtonAtIndex(ui::ActionSheet& sheet, long buttonIndex) {
    BaseLogicViewController::clickedButtonAtIndex(sheet, buttonIndex);
    if (sheet.tag() != kAvatarSheetTag || buttonIndex == sheet.cancelButtonIndex()) return;
    const long first = sheet.firstOtherButtonIndex();
    if (buttonIndex == first) {
        pictureSource().openCamera(*this);
    } else if (buttonIndex == first + 1) {
        pictureSource().openAlbum(*this, platform::MediaSourceType::SavedPhotosAlbum, true);
    }
}

void PersonDetailViewController::clickedButtonAtIndex(ui::AlertView& alert, long buttonIndex) {
    BaseLogicViewController::clickedButtonAtIndex(alert, buttonIndex);
    if ((alert.tag() == kClassChangeAlertTag || alert.tag() == kSchoolChangeAlertTag) && buttonIndex == 1) {
        if (alert.tag() == kClassChangeAlertTag && look().refusalShowsOnce)
            DataDefault::removeWithKey("hasReadTransferStateFail", false);
        updatePersonInfo();
    }
}

// Both pickers with their square editing step: the camera's edited picture, the album's original.
PictureSource& PersonDetailViewController::pictureSource() {
    if (!pictureSource_) {
        pictureSource_ = PictureSource::make(
            {.gate = {.device = CameraCapture::Gate::Device::Any, .accessAlertTag = kCameraAlertTag},
             .cameraEdits = true},
            {.attached = [this](const PictureSource::Pictures& pictures, PictureSource::From) {
                takePicked(pictures.front());
            }});
    }
    return *pictureSource_;
}

void PersonDetailViewController::takePicked(const std::shared_ptr<ui::Image>& image) {
    std::shared_ptr<ui::Image> upright;
    if (image) {
        auto again = ui::Image::fromData(image->jpegData(0.8), image->scale());
        upright = BaseHelperImages::fixOrientation(again ? again : image);
    }
    updateUserIcon(upright);
}

void PersonDetailViewController::updateUserIcon(const std::shared_ptr<ui::Image>& image) {
    auto role = QuvGlobal::sharedQuvGlobal()->currentRole();
    if (role) {
        for (const auto& url :
             {role->avatarThumb.value_or(""), role->avatar.value_or(""), role->avatarThumb.value_or("") + "?v=1"})
            if (!url.empty()) BaseModuleData::removeSDImgCacheWithUrl(url);
    }
    if (!image) {
        BaseHelperPrompts::showProgressHudInView(*view(), std::string(kNoAvatarText), std::nullopt, false, true);
        return;
    }
    // One upload at a time: a second photo while one is out waits for nothing and sends nothing.
    if (uploading_) return;
    uploading_ = true;
    ModifyUserInfoParams params{.avatar = image, .signature = role ? role->signature : std::nullopt};
    UserModuleData::requestModifyUserInfo(
        params, whileShown([this] { BaseHelperPrompts::showProgressHudInView(*view(), true, false); }),
        whileShown([this, image](const std::shared_ptr<RootModel>&) {
            uploading_ = false;
            const ui::Size size = avatarView_->frame().size;
            auto round = UIImageCategory::createRoundedRectImage(image, {size.width * 2, size.height * 2},
                                                                 static_cast<int>(size.width));
            if (auto current = QuvGlobal::sharedQuvGlobal()->currentRole())
                UserModuleData::saveUserImageToDiskWithFileName(std::to_string(current->roleId), round ? round : image);
            avatarView_->setImage(round ? round : image);
            BaseHelperPrompts::hideProgressHudInView(*view());
            BaseHelperPrompts::showProgressHudInView(*view(), std::string(kUpdatedText), std::nullopt, false, true);
        }),
        whileShown([this](const std::string&, int64_t code) {
            uploading_ = false;
            BaseHelperPrompts::hideProgressHudInView(*view());
            showProgressHudWithFailText(std::string(kUpdateFailedText), code);
        }));
}

}  // namespace quv
