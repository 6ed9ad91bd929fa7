#include "login/GradeViewController.h"

#include "login/AreaPickerViewController.h"
#include "login/ClassViewController.h"
#include "login/LoginForm.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableViewCell.h"
#include "session/UserModuleModels.h"
#include "shell/base/ScreenClass.h"

using platform::ui::Color;
using platform::ui::Rect;

namespace quv {

QUV_REGISTER_SCREEN(GradeViewController)

const std::vector<std::string>& GradeViewController::grades() {
    static const std::vector<std::string> list = {
        "幼儿园托儿班", "幼儿园小小班", "幼儿园小班", "幼儿园中班",  "幼儿园大班", "幼儿园学前班", "幼儿园",
        "学前班",       "小一",         "小二",       "小三",        "小四",       "小五",         "小六",
        "初一",         "初二",         "初三",       "高一",        "高二",       "高三",         "一年级",
        "二年级",       "三年级",       "四年级",     kInterestClass};
    return list;
}

std::shared_ptr<NameValueModel> GradeViewController::gradeAtRow(size_t row) {
    const auto& list = grades();
    if (row >= list.size()) return nullptr;
    const bool last = row + 1 == list.size();
    std::string id = last ? std::string(kInterestClassId) : std::to_string(static_cast<long>(row) - 7);
    return NameValueModel::createWithModelId(id, list[row], std::nullopt);
}

void GradeViewController::viewDidLoad() {
    BaseViewController::viewDidLoad();
    setTitle(kTitle);
    const double width = platform::ui::Screen::main().bounds.width();
    table_ = platform::ui::View::make<platform::ui::TableView>(
        Rect(0, 0, width, LoginForm::applicationFrameHeight() - 44), platform::ui::TableViewStyle::Plain);
    table_->setDataSource(asDelegate<platform::ui::TableViewDataSource>());
    table_->setDelegate(asDelegate<platform::ui::TableViewDelegate>());
    view()->addSubview(table_);
}

long GradeViewController::numberOfRowsInSection(platform::ui::TableView&, long) {
    return static_cast<long>(grades().size());
}

std::shared_ptr<platform::ui::TableViewCell> GradeViewController::cellForRowAtIndexPath(
    platform::ui::TableView& table, const platform::ui::IndexPath& indexPath) {
    auto cell = table.dequeueReusableCellWithIdentifier(kCellIdentifier);
    if (!cell) {
        cell =
            std::make_shared<platform::ui::TableViewCell>(platform::ui::TableViewCellStyle::Default, kCellIdentifier);
        cell->setSelectionStyle(platform::ui::TableViewCellSelectionStyle::None);
    }
    const auto row = static_cast<size_t>(indexPath.row);
    cell->textLabel()->setText(row < grades().size() ? grades()[row] : std::string());
    return cell;
}

std::shared_ptr<platform::ui::View> GradeViewController::viewForHeaderInSection(platform::ui::TableView&, long) {
    const double width = platform::ui::Screen::main().bounds.width();
    auto heading = platform::ui::View::make<platform::ui::Label>(Rect(0, 0, width, kHeadingHeight));
    heading->setFont(platform::ui::Font::system(14));
    heading->setTextColor(Color::withRGBA(0.298, 0.529, 0.78));
    heading->setBackgroundColor(Color::withRGBA(0.969, 0.965, 0.961));
    heading->setText("    " + AreaPickerViewController::nameOf(cityObj) + " - " +
                     AreaPickerViewController::nameOf(areaObj) + " - " + AreaPickerViewController::nameOf(schoolObj));
    return heading;
}

void GradeViewController::didSelectRowAtIndexPath(platform::ui::TableView&, const platform::ui::IndexPath& indexPath) {
    const auto row = static_cast<size_t>(indexPath.row);
    auto grade = gradeAtRow(row);
    if (!grade) return;
    if (row + 1 == grades().size()) {
        requestAddClass(grade);
        return;
    }
    auto classes = std::make_shared<ClassViewController>();
    classes->cityObj = cityObj;
    classes->areaObj = areaObj;
    classes->schoolObj = schoolObj;
    classes->gradeObj = grade;
    if (auto* nav = navigationController()) nav->pushViewController(classes, true);
}

void GradeViewController::requestAddClass(const std::shared_ptr<NameValueModel>& grade) {
    using Picker = AreaPickerViewController;
    auto params = std::make_shared<ReqAddClass>();
    params->cityId = Picker::idOf(cityObj);
    params->areaId = Picker::integerIdOf(areaObj);
    params->schoolId = Picker::integerIdOf(schoolObj);
    params->gradeNum = Picker::integerIdOf(grade);
    params->classNum = 0;
    auto keep = std::dynamic_pointer_cast<GradeViewController>(sharedController());
    Picker::requestAddClass(keep, params, Picker::nameOf(grade), [keep](const auto& created) {
        Picker::handBackTo(*keep, Picker::kSupplementInfoForm,
                           {.city = keep->cityObj, .area = keep->areaObj, .school = keep->schoolObj, .klass = created});
    });
}

}  // namespace quv
