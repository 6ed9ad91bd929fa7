// The class service list: the class column, the members or students of the
// current class, the invitation and the add-student banner.
#include "services/BusinessListViewController.h"

#include "circles/ClassCircleParams.h"
#include "core-session/QuvGlobal.h"
#include "core-session/RoleModel.h"
#include "desk/MainIndexModuleData.h"
#include "helpers/BaseHelperPrompts.h"
#include "helpers/BaseHelperTheme.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "services/BusinessAddStuentViewController.h"
#include "services/BusinessListCell.h"
#include "services/BusinessRecords.h"
#include "services/NewBusinessListViewController.h"
#include "session/BasicModuleData.h"
#include "session/BusinessModels.h"
#include "session/ServiceStateNotice.h"
#include "shell/PromptViews.h"
#include "shell/base/ScreenClass.h"
#include "study/CPModuleData.h"

using platform::ui::Color;
using platform::ui::Font;
using platform::ui::IndexPath;
using platform::ui::Rect;
using platform::ui::View;

namespace quv {

QUV_REGISTER_SCREEN(BusinessListViewController)

namespace {

const Color kClassColumnGrey = Color::withWhite(0.922);

// The width grows with the square of the screen width, not in proportion to it: 320 points give
// 80, while 375 give 80 × 1.171875², about 110.
double classColumnWidth(double screenWidth) {
    const double scale = screenWidth / 320;
    return 80 * scale * scale;
}

}  // namespace

// ---- The screen contract ----------------------------------------------------------------------

void BusinessListViewController::loadData() {
    // Without this flag currentIndexPath stays empty until a class is tapped. currentRow() answers
    // 0 in both cases, so requests still go to the first class.
    if (look().remembersFirstClass) currentIndexPath = IndexPath::forRow(0, 0);
    // The class list has to be filled before cerateUI and createEvents run: the first decides from
    // its size whether to hide the column, the second whether to send a request or show the empty
    // prompt.
    classList = BasicModuleData::sharedBasicModuleData()->localClassList();
    currentClassIndex = 0;
}

void BusinessListViewController::createFields() {
    leftTable_ = View::make<platform::ui::TableView>(Rect());
    mainTable_ = View::make<platform::ui::TableView>(Rect());
    auto role = QuvGlobal::sharedQuvGlobal()->currentRole();
    // The banner exists only in the class-circle edition and for roleType 1. Everywhere else
    // banner_ stays null, and the later steps test just that pointer instead of asking for the
    // role again.
    if (look().classCircle && role && role->roleType == 1) banner_ = View::make<platform::ui::ImageView>(Rect());
}

void BusinessListViewController::createViews() {
    setTitle(look().title);
    cerateUI();
}

void BusinessListViewController::cerateUI() {
    const double w = platform::ui::Screen::main().bounds.width();
    const double top = look().topHeight;
    const double column = classColumnWidth(w);
    const double height = screenSize.height - top;
    leftTable_->setFrame(Rect(0, top, column, height));
    leftTable_->setTag(kClassColumnTag);
    leftTable_->setBackgroundColor(kClassColumnGrey);
    leftTable_->setSeparatorStyle(platform::ui::TableViewCellSeparatorStyle::None);
    leftTable_->setTableFooterView(View::make<View>(Rect()));
    mainTable_->setFrame(Rect(column, top, screenSize.width - column, height));
    mainTable_->setTag(kMemberListTag);
    mainTable_->setTableFooterView(View::make<View>(Rect()));
    // A single class needs no choosing, so the right table moves to x = 0 and takes the full
    // width. The column is only hidden: it is still added, tagged and given its selection, so the
    // rest of the code needs no special case.
    if (look().hidesColumnForOneClass && classList.size() == 1) {
        leftTable_->setHidden(true);
        mainTable_->setFrame(Rect(0, top, screenSize.width, height));
    }
    view()->addSubview(leftTable_);
    view()->addSubview(mainTable_);
    // Added after the tables, so it lies above them. It covers y from 10 to 90, and a topHeight
    // below 90 would let it overlap the lists.
    if (banner_) {
        banner_->setFrame(Rect(10, 10, w - 20, 80));
        banner_->setImage(BaseHelperTheme::themeImageWithImageName(kBannerPicture));
        // The tap recogniser added in createEvents works only if the image view accepts touches.
        banner_->setUserInteractionEnabled(true);
        view()->addSubview(banner_);
    }
}

void BusinessListViewController::createEvents() {
    // One object serves both tables. The callbacks tell them apart by the tags that cerateUI sets,
    // so a table without its tag would report no rows.
    for (const auto& table : {leftTable_, mainTable_}) {
        table->setDataSource(asDelegate<platform::ui::TableViewDataSource>());
        table->setDelegate(asDelegate<platform::ui::TableViewDelegate>());
    }
    if (banner_) {
        banner_->addGestureRecognizer(std::make_shared<platform::ui::TapGestureRecognizer>(
            weakly(&BusinessListViewController::addStudentInfoAtIndexPath)));
    }
    // The notice handler asks for currentRow() at the time of the notice, not for the class that
    // was current when it was registered. With no classes nothing is observed, since there is
    // nothing to read again.
    if (!classList.empty()) {
        // The members' service counts follow every opening for a family.
        if (!look().classCircle)
            serviceState::observe(this, whileShown([this] { sendRequestClassData(currentRow()); }));
        leftTable_->selectRowAtIndexPath(IndexPath::forRow(currentClassIndex, 0), true,
                                         platform::ui::TableViewScrollPosition::Middle);
        // Row 0 agrees with the selection just made, because loadData sets currentClassIndex to 0.
        // Taps do not change that field; they are kept in currentIndexPath.
        sendRequestClassData(0);
        return;
    }
    leftTable_->setHidden(true);
    mainTable_->setHidden(true);
    const auto screen = platform::ui::Screen::main().bounds;
    QuvUIDataPromptHelper::showPromptViewInView(
        *view(), Rect(0, 0, screen.width(), screen.height() - platform::ui::Application::kStatusBarHeight - 44),
        kEmptyNewIcon, "", look().noClassText, nullptr);
    // Adding a student needs a class to add to, so the banner goes away together with the lists.
    if (banner_) banner_->setHidden(true);
}

void BusinessListViewController::viewWillAppear(bool animated) {
    BaseViewController::viewWillAppear(animated);
    // With this flag, coming back from a pushed screen such as add-student reads the current class
    // again. An empty class list is skipped so that its prompt stays as it is.
    if (look().reloadsOnAppear && !classList.empty() && isViewLoaded()) sendRequestClassData(currentRow());
}

// ---- Requests ---------------------------------------------------------------------------------

void BusinessListViewController::sendRequestClassData(int64_t index) {
    // An index outside the list is dropped without a message. With three classes 0 to 2 pass,
    // while -1 and 3 return here.
    if (index < 0 || static_cast<size_t>(index) >= classList.size()) return;
    const std::string classId = std::to_string(classList[static_cast<size_t>(index)]->classId);
    auto start = whileShown([this] { showProgressHud(std::string("正在加载..."), true, false); });
    // The index travels with the failure handler so that the retry button asks for the class that
    // failed, even if another has been tapped since.
    auto failed = whileShown([this, index](const std::string& text, int64_t code) { failedClass(index, text, code); });
    // The same flag picks the request here and the vector in rowCount(), so the edition fills and
    // shows either students_ or members_. Both must keep following the flag together.
    if (look().classCircle) {
        MainIndexModuleData::requestStudentsListForClassCircleStatusWithClassId(
            classId, start, whileShown([this](const std::vector<std::shared_ptr<BusinessStudentListModel>>& students) {
                hideProgressHud();
                // The reply has to be stored before receivedRows(), which chooses between rows and
                // prompt by counting them.
                students_ = students;
                receivedRows();
            }),
            failed);
        return;
    }
    BusinessMsnParams params;
    params.classId = classId;
    CPModuleData::requestBusinessList(params, start,
                                      whileShown([this](const std::vector<std::shared_ptr<BusinessListModel>>& list) {
                                          hideProgressHud();
                                          members_ = list;
                                          receivedRows();
                                      }),
                                      failed);
}

void BusinessListViewController::receivedRows() {
    if (rowCount() > 0) {
        // An earlier empty or failed reply may have left a prompt on the table, which would
        // otherwise remain over the new rows.
        TzUIViewHelper::removePromptViewInView(*mainTable_);
    } else {
        QuvUIDataPromptHelper::showPromptViewInView(*mainTable_, Rect(0, 0, mainTable_->frame().width(), 200),
                                                    kEmptyNewIcon, "", kNoMembersText, nullptr);
    }
    // Reloading is needed for an empty reply too, or the rows of the previously shown class would
    // stay behind the prompt.
    mainTable_->reloadData();
}

void BusinessListViewController::failedClass(int64_t index, const std::string& text, int64_t code) {
    showProgressHud(text, false, true);
    if (!look().failureViews) return;
    TzUIViewHelper::removePromptViewInView(*mainTable_);
    // Rows from an earlier reply are kept on screen, and the message above is then the only sign
    // of the failure.
    if (rowCount() > 0) return;
    // The button's tag carries the class index to classNameButtonClick. After a failure for class
    // 2 the tag is 2, and the tap calls sendRequestClassData(2).
    auto retry = whileShown([this, index](platform::ui::Button& button) {
        button.setTag(index);
        button.addAction(platform::ui::TouchUpInside, weakly(&BusinessListViewController::classNameButtonClick));
    });
    if (code == -99) {
        QuvUIDataPromptHelper::NoNetworkInView(*mainTable_, retry);
    } else {
        QuvUIDataPromptHelper::DataErrorInView(*mainTable_, retry);
    }
}

void BusinessListViewController::classNameButtonClick(platform::ui::Control& button) {
    sendRequestClassData(button.tag());
}

// Relies on didSelectStudentDetailButtonWithData having set selectedParents, and does nothing
// without a student or a class.
void BusinessListViewController::sendRequestInviteParents() {
    if (!selectedParents || classList.empty()) return;
    // The row is forced into the list: with three classes 5 becomes 2 and -1 becomes 0. The empty
    // check must come first, since an upper bound of -1 below the lower bound of 0 is undefined
    // for std::clamp.
    const auto row =
        static_cast<size_t>(std::clamp<int64_t>(currentRow(), 0, static_cast<int64_t>(classList.size()) - 1));
    auto params = std::make_shared<AddClassCricleParams>();
    params->classId = classList[row]->classId;
    params->isInvited = 1;
    params->isNewStudent = 0;
    params->studentId = BusinessRecords::familyIdOf(selectedParents->studentId);
    params->studentName = selectedParents->studentName;
    params->stuPhoneNum = selectedParents->phone;
    // Success does not edit the student held here; the class is requested again and the new state
    // comes from the reply. A failure shows its text and leaves the rows alone.
    MainIndexModuleData::invateParentToClassCricle(
        params, whileShown([this] { showProgressHud(std::string("正在提交..."), true, false); }),
        whileShown([this](const std::shared_ptr<RootModel>&) {
            hideProgressHud();
            sendRequestClassData(currentRow());
        }),
        whileShown([this](const std::string& text, int64_t) { showProgressHud(text, false, true); }));
}

// ---- Taps -------------------------------------------------------------------------------------

void BusinessListViewController::didSelectDetailButtonWithData(const std::shared_ptr<BusinessListModel>& member) {
    auto list = std::make_shared<NewBusinessListViewController>();
    list->setTitle("业务详情");
    list->businessItem = member;
    if (auto* nav = navigationController()) nav->pushViewController(list, true);
}

void BusinessListViewController::didSelectStudentDetailButtonWithData(
    const std::shared_ptr<BusinessStudentListModel>& student) {
    // Stored before the state is checked, so each tap replaces the previous choice, and a null
    // student clears it.
    selectedParents = student;
    // Only state 2 leads to the invitation prompt; a tap on a student in another state ends here
    // silently.
    if (!student || student->isInvitedClass != 2) return;
    // "算了" has no action and sends nothing. "邀请" takes the student from selectedParents rather
    // than from a captured copy.
    platform::ui::AlertView::showWithActions(
        std::string(kInviteTitle), std::nullopt, {.title = "算了", .action = nullptr},
        {{.title = "邀请", .action = whileShown([this] { sendRequestInviteParents(); })}});
}

// Hands the new screen the class of the current row, clamped as for the invitation. The empty
// check again protects the clamp.
void BusinessListViewController::addStudentInfoAtIndexPath() {
    if (classList.empty()) return;
    const auto row =
        static_cast<size_t>(std::clamp<int64_t>(currentRow(), 0, static_cast<int64_t>(classList.size()) - 1));
    auto add = std::make_shared<BusinessAddStuentViewController>();
    add->classInfo = classList[row];
    if (auto* nav = navigationController()) nav->pushViewController(add, true);
}

// ---- The two tables ---------------------------------------------------------------------------

size_t BusinessListViewController::rowCount() const {
    if (look().classCircle) return students_.size();
    return members_.size();
}

// A row past the end gives nullptr, for instance when a table asks for a row of a list that has
// since become shorter.
std::shared_ptr<BusinessListModel> BusinessListViewController::memberAt(size_t row) const {
    return row < members_.size() ? members_[row] : nullptr;
}

// nullptr can mean a row past the end or an entry inside the list that could not be read, so
// callers have to accept it even for valid rows.
std::shared_ptr<BusinessStudentListModel> BusinessListViewController::studentAt(size_t row) const {
    return row < students_.size() ? students_[row] : nullptr;
}

// Font and wrapping must match the label built in cellForRowAtIndexPath, or long names would be
// cut off or leave a gap. A text 17 points high gives 27 and is raised to 50; one of 51 gives 61.
double BusinessListViewController::classRowHeight(const std::string& name, double columnWidth) {
    platform::ui::TextStyle style;
    style.font = Font::system(14);
    style.lineBreak = platform::ui::LineBreakMode::CharWrap;
    const double text =
        platform::ui::measureText(platform::ui::AttributedString(name), style, {columnWidth, 1000}).height;
    return std::max(50.0, text + 10);
}

long BusinessListViewController::numberOfRowsInSection(platform::ui::TableView& table, long) {
    if (table.tag() == kClassColumnTag) return static_cast<long>(classList.size());
    if (table.tag() == kMemberListTag) return static_cast<long>(rowCount());
    return 0;
}

double BusinessListViewController::heightForRowAtIndexPath(platform::ui::TableView& table, const IndexPath& ip) {
    // A class row outside the list falls through to the member cell's height instead of reading
    // past the end.
    if (table.tag() == kClassColumnTag && ip.row >= 0 && static_cast<size_t>(ip.row) < classList.size())
        return classRowHeight(classList[static_cast<size_t>(ip.row)]->name, table.frame().width());
    return BusinessListCell::kHeight;
}

std::shared_ptr<platform::ui::TableViewCell> BusinessListViewController::cellForRowAtIndexPath(
    platform::ui::TableView& table, const IndexPath& ip) {
    // A negative row is raised to 0 before the cast, which would otherwise turn it into a huge
    // unsigned number.
    const auto row = static_cast<size_t>(std::max(0L, ip.row));
    if (table.tag() == kClassColumnTag) {
        auto cell = table.dequeueReusableCellWithIdentifier("classCell");
        if (!cell)
            cell = View::make<platform::ui::TableViewCell>(platform::ui::TableViewCellStyle::Default, "classCell");
        // A reused cell still holds the label of its former row; without this the two names would
        // be drawn over each other.
        for (const auto& old : cell->contentView()->subviews()) {
            if (std::dynamic_pointer_cast<platform::ui::Label>(old)) old->removeFromSuperview();
        }
        const std::string name = row < classList.size() ? classList[row]->name : std::string();
        const double width = table.frame().width();
        // The label starts 10 points down and is 10 shorter than the row, so it ends at the row's
        // bottom edge: a row of 50 holds a label from 10 to 50.
        auto label = View::make<platform::ui::Label>(Rect(0, 10, width, classRowHeight(name, width) - 10));
        label->setFont(Font::system(14));
        label->setTextAlignment(platform::ui::TextAlignment::Center);
        label->setNumberOfLines(0);
        label->setLineBreakMode(platform::ui::LineBreakMode::CharWrap);
        label->setText(name);
        cell->contentView()->addSubview(label);
        cell->setBackgroundColor(kClassColumnGrey);
        cell->setSelectionStyle(platform::ui::TableViewCellSelectionStyle::Gray);
        return cell;
    }
    auto cell = std::dynamic_pointer_cast<BusinessListCell>(
        table.dequeueReusableCellWithIdentifier(BusinessListCell::kIdentifier));
    // The cast gives null when there is no cell to reuse or it is of another type. The delegate is
    // set only on creation and stays with the cell through reuse; it carries the row button's tap
    // back to this controller.
    if (!cell) {
        cell = BusinessListCell::make(Rect(0, 0, table.frame().width(), BusinessListCell::kHeight));
        cell->delegate = asDelegate<BusinessDetailButtonDelegate>();
    }
    if (look().classCircle) {
        cell->updateStudentBusinessInfo(studentAt(row));
    } else {
        cell->updateParentBusinessInfo(memberAt(row));
    }
    return cell;
}

void BusinessListViewController::didSelectRowAtIndexPath(platform::ui::TableView& table, const IndexPath& ip) {
    if (table.tag() == kClassColumnTag) {
        // The request takes the tapped row directly, as currentIndexPath is updated only
        // afterwards. From then on notices and reloads follow this class, whether or not the
        // request succeeds.
        sendRequestClassData(ip.row);
        currentIndexPath = ip;
        return;
    }
    if (table.tag() != kMemberListTag || rowCount() == 0) return;
    table.deselectRowAtIndexPath(ip, true);
    const auto row = static_cast<size_t>(std::max(0L, ip.row));
    // A tap on the row ends in the same methods as the delegate calls from the cell's button, so
    // both lead to the same screen or prompt.
    if (look().classCircle) {
        didSelectStudentDetailButtonWithData(studentAt(row));
    } else {
        didSelectDetailButtonWithData(memberAt(row));
    }
}

}  // namespace quv
