// The homework form's choices: the subjects and classes the server offers
// (buttons for one to three, else a field opening the picker), the
// remembered ones, and the deadline with its date panel.
#include "core-session/QuvGlobal.h"
#include "core-session/RoleModel.h"
#include "helpers/BaseHelperImages.h"
#include "helpers/BaseHelperPrompts.h"
#include "homework/HomeworkModels.h"
#include "homework/HomeworkModuleData.h"
#include "homework/HomeworkParams.h"
#include "homework/PublishHomeworkForm.h"
#include "homework/PublishHomeworkLayout.h"
#include "homework/PublishHomeworkViewController.h"
#include "platform/ui/Button.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "session/BasicModuleData.h"

using platform::ui::Color;
using platform::ui::Font;
using platform::ui::Rect;
using platform::ui::View;

namespace quv {

namespace layout = publishHomeworkLayout;

namespace {
// Space kept between a subject or class name and its button's border.
constexpr double kChoiceTitleMargin = 5;
}  // namespace

// ---- Subjects and classes ----

void PublishHomeworkViewController::requestSubjectList() {
    // Success and failure share one handler, which takes a pointer to the subjects, or null for a
    // failure. In both cases the prompt is hidden and the form is filled from whatever
    // subjectArray_ then holds, so a failed reload keeps the earlier subjects.
    showProgressHud(std::string(kSubjectLoadingText), true, false);
    // The form's prompt goes with the answer; a form that went took it along.
    auto shown = whileShown([this](const std::vector<std::shared_ptr<SubjectModel>>* subjects) {
        hideProgressHud();
        if (subjects) subjectArray_ = *subjects;
        loadLocalSubjetDataToView();
    });
    HomeworkModuleData::sharedHomeworkModuleData()->requestSubjectList(
        [] {}, [shown](const std::vector<std::shared_ptr<SubjectModel>>& subjects) { shown(&subjects); },
        [shown](const std::string&, int64_t) {
            shown(static_cast<const std::vector<std::shared_ptr<SubjectModel>>*>(nullptr));
        });
}

void PublishHomeworkViewController::requestClassListDepend() {
    // The placeholder tells the user that classes are loading; both answers put the normal one
    // back and enable the field.
    classField_->setPlaceholder(kClassLoadingPlaceholder);
    HomeworkModuleData::sharedHomeworkModuleData()->requestClassList(
        [] {}, whileShown([this](const std::vector<std::shared_ptr<ClassModel>>& classes) {
            classField_->setEnabled(true);
            classField_->setPlaceholder(kClassPlaceholder);
            // An empty answer leaves the earlier classes in place.
            if (!classes.empty()) classArray_ = classes;
            // The arrow belongs to the picker field, so it shows from four classes on; three or
            // fewer can be offered as buttons.
            classArrow_->setHidden(classArray_.size() < 4);
            loadLocalClassDataToView();
        }),
        whileShown([this](const std::string&, int64_t) {
            classField_->setEnabled(true);
            classField_->setPlaceholder(kClassPlaceholder);
            loadLocalClassDataToView();
        }));
}

void PublishHomeworkViewController::showSubjectInField(const std::shared_ptr<SubjectModel>& subject) {
    // A null subject empties the field. The two spaces set the name off from the field's left
    // edge.
    subjectField_->setText(subject ? "  " + subject->name : std::string());
}

void PublishHomeworkViewController::showClassesInField() {
    classField_->setText(PublishHomeworkForm::classesText(requestAllClassArray_));
}

// Shows the offered subjects as buttons or as a field, and brings back the subject remembered for
// the current role. With 3 offered there are buttons; with 5 the field shows the remembered name;
// with none and nothing remembered, the field may show the "other" subject, depending on look().
// Drafts are left alone so that their own subject isn't replaced.
void PublishHomeworkViewController::loadLocalSubjetDataToView() {
    if (isDrafts) return;
    auto role = QuvGlobal::sharedQuvGlobal()->currentRole();
    auto remembered = role ? HomeworkModuleData::loadSubjectDataFromDiskWithRole(*role) : nullptr;
    const size_t offered = subjectArray_.size();
    const bool buttons = offered >= 1 && offered <= 3;
    // Must come before the buttons are made: with a single subject, creatSelectClassViewWithFrame
    // overrides this choice with the one on offer.
    if (remembered) requestSubjectModel_ = remembered;
    if (buttons) {
        subjectField_->setHidden(true);
        creatSelectClassViewWithFrame(
            Rect(subjectTitleView_->frame().maxX(), subjectTitleView_->frame().y(),
                 layout::formWidth() - subjectTitleView_->frame().maxX(), layout::kFieldHeight),
            SelectClassOrSubjectViewController::kSubjectPicker);
        // A single subject has already been selected while its button was made, so this is needed
        // for two or three only.
        if (remembered && offered > 1) {
            for (size_t i = 0; i < offered; ++i) {
                const auto& subject = subjectArray_[i];
                if (subject && subject->name == remembered->name && subject->subjectId == remembered->subjectId) {
                    // The same index is valid for both lists, because one button is made per
                    // subject and there are at most three here.
                    subjectButtons_[i]->setSelected(true);
                }
            }
        }
        return;
    }
    subjectField_->setHidden(false);
    if (remembered) {
        showSubjectInField(remembered);
    } else if (offered == 0 && look().otherSubject) {
        subjectField_->setText(PublishHomeworkForm::kOtherSubject);
    }
}

// Restores the remembered classes of the current role, limited to those still offered. If any
// remain, they go into the field and no buttons are made, even when there are three classes or
// fewer. Otherwise one to three classes become buttons, and with four or more the empty field
// waits for a choice. Drafts keep their own classes.
void PublishHomeworkViewController::loadLocalClassDataToView() {
    if (isDrafts) return;
    auto role = QuvGlobal::sharedQuvGlobal()->currentRole();
    std::vector<std::shared_ptr<ClassModel>> kept;
    if (role) {
        for (const auto& klass : HomeworkModuleData::loadClassesDataFromDiskWithRole(*role)) {
            const bool offered = std::any_of(classArray_.begin(), classArray_.end(), [&](const auto& each) {
                return each && klass && each->classId == klass->classId;
            });
            if (offered) kept.push_back(klass);
        }
    }
    if (!kept.empty()) {
        requestAllClassArray_ = kept;
        showClassesInField();
        return;
    }
    if (!classArray_.empty() && classArray_.size() <= 3) addClassesFieldView();
}

void PublishHomeworkViewController::addClassesFieldView() {
    classField_->setHidden(true);
    classArrow_->setHidden(true);
    // Placed by the frame of the subject field, which stays usable for layout even while that
    // field is hidden behind subject buttons.
    creatSelectClassViewWithFrame(Rect(classTitleView_->frame().maxX(), subjectField_->frame().maxY() + 15,
                                       layout::formWidth() - classTitleView_->frame().maxX(), layout::kFieldHeight),
                                  SelectClassOrSubjectViewController::kClassPicker);
}

// Builds the button row for either subjects or classes; the references below pick which container
// and button list is replaced. A later call drops the previous row first, so reloading doesn't
// stack buttons.
void PublishHomeworkViewController::creatSelectClassViewWithFrame(const Rect& frame, int32_t type) {
    const bool subjects = type == SelectClassOrSubjectViewController::kSubjectPicker;
    auto& container = subjects ? subjectButtonsView_ : classButtonsView_;
    auto& buttons = subjects ? subjectButtons_ : classButtons_;
    if (container) container->removeFromSuperview();
    buttons.clear();
    container = View::make<View>(frame);
    container->setBackgroundColor(Color::clear());
    const size_t count = subjects ? subjectArray_.size() : classArray_.size();
    for (size_t i = 0; i < count && i < 3; ++i) {
        // A null entry still gets a button, with a blank title, so button positions and array
        // indexes stay aligned.
        const std::string name = subjects ? (subjectArray_[i] ? subjectArray_[i]->name : std::string())
                                          : (classArray_[i] ? classArray_[i]->name : std::string());
        // Buttons are 73 wide and start 83 apart, giving x = 10, 93 and 176. As i stays below 3,
        // the row part i / 3 is 0 and they share one line.
        auto button = View::make<platform::ui::Button>(
            Rect(10 + 83 * static_cast<double>(i % 3), 30 * static_cast<double>(i / 3), 73, layout::kFieldHeight));
        // The tag is the index into the subject or class array; both tap handlers look the model
        // up through it.
        button->setTag(static_cast<int64_t>(i));
        button->setTitle(name);
        button->titleLabel()->setFont(Font::system(14));
        // A long class name shrinks inside a margin instead of touching the border.
        button->setContentEdgeInsets({0, kChoiceTitleMargin, 0, kChoiceTitleMargin});
        button->titleLabel()->setAdjustsFontSizeToFitWidth(true);
        button->titleLabel()->setMinimumScaleFactor(0.6);
        button->setTitleColor(Color::withWhite(0.533));
        button->setBackgroundColor(Color::white());
        button->layer().setCornerRadius(3);
        button->layer().setBorderWidth(1);
        button->layer().setBorderColor(layout::plainBorder());
        // A selected subject is shown through the button's selected state, green with white text.
        // A selected class is shown by its border, which updateSelectedClassButtonStatus draws.
        if (subjects) {
            button->setTitleColor(Color::white(), platform::ui::StateSelected);
            button->setBackgroundImage(BaseHelperImages::createImageWithColor(layout::chosenGreen(), false),
                                       platform::ui::StateSelected);
            button->addAction(platform::ui::TouchUpInside,
                              weakly(&PublishHomeworkViewController::updateSelectedSubjectButtonStatus));
        } else {
            button->addAction(platform::ui::TouchUpInside,
                              weakly(&PublishHomeworkViewController::updateSelectedClassButtonStatus));
        }
        buttons.push_back(button);
        container->addSubview(button);
    }
    scrollView_->addSubview(container);
    if (count != 1) return;
    // One item is chosen from the start.
    if (subjects) {
        buttons[0]->setSelected(true);
        requestSubjectModel_ = subjectArray_[0];
    } else {
        buttons[0]->setSelected(true);
        buttons[0]->layer().setBorderWidth(2);
        buttons[0]->layer().setBorderColor(layout::chosenGreen());
        // Copies the whole array, which holds exactly one class at this point.
        requestAllClassArray_ = classArray_;
    }
}

// Subjects are a single choice: the tapped button is selected and the others are cleared, so
// tapping the chosen one again leaves it chosen.
void PublishHomeworkViewController::updateSelectedSubjectButtonStatus(platform::ui::Control& sender) {
    auto* tapped = dynamic_cast<platform::ui::Button*>(&sender);
    if (!tapped) return;
    platform::ui::Button& button = *tapped;
    const auto index = static_cast<size_t>(button.tag());
    // Also catches a negative tag, which turns into a huge value in the unsigned cast.
    if (index >= subjectArray_.size()) return;
    for (const auto& each : subjectButtons_) each->setSelected(each.get() == &button);
    requestSubjectModel_ = subjectArray_[index];
}

// Classes are a multiple choice: each tap flips one button and adds its class to
// requestAllClassArray_ or takes it out, leaving the other buttons as they are.
void PublishHomeworkViewController::updateSelectedClassButtonStatus(platform::ui::Control& sender) {
    auto* tapped = dynamic_cast<platform::ui::Button*>(&sender);
    if (!tapped) return;
    platform::ui::Button& button = *tapped;
    const auto index = static_cast<size_t>(button.tag());
    if (index >= classArray_.size()) return;
    const auto& klass = classArray_[index];
    const bool chosen = !button.isSelected();
    button.setSelected(chosen);
    button.layer().setBorderWidth(chosen ? 2 : 1);
    button.layer().setBorderColor(chosen ? layout::chosenGreen() : layout::plainBorder());
    if (chosen) {
        requestAllClassArray_.push_back(klass);
    } else {
        // Compared by classId rather than by pointer, so an entry for the same class held in a
        // different object is removed too.
        std::erase_if(requestAllClassArray_, [&](const auto& each) { return each && each->classId == klass->classId; });
    }
}

// Uses the text fields as buttons: it opens the matching picker or the date panel and returns
// false for every field, so none of them starts editing. The keyboard and an open date panel are
// closed first.
bool PublishHomeworkViewController::textFieldShouldBeginEditing(platform::ui::TextField& field) {
    hideKeyboard();
    closeDatePanel();
    if (&field == subjectField_.get()) {
        if (subjectArray_.empty()) requestSubjectList();
        // The list is copied element by element because a vector of SubjectModel pointers doesn't
        // convert to a vector of BaseModel pointers, though the single pointers do.
        pushToSelectClassOrSubjectViewController(
            SelectClassOrSubjectViewController::kSubjectPicker,
            std::vector<std::shared_ptr<BaseModel>>(subjectArray_.begin(), subjectArray_.end()));
    } else if (&field == classField_.get()) {
        pushToSelectClassOrSubjectViewController(
            SelectClassOrSubjectViewController::kClassPicker,
            std::vector<std::shared_ptr<BaseModel>>(classArray_.begin(), classArray_.end()));
    } else if (&field == dateField_.get()) {
        // The panel is built on the first tap and reused, so its delegate and value action are
        // connected just once.
        if (!datePanel_) {
            datePanel_ =
                View::make<DatePickerViewControl>(Rect(0, layout::screenHeight() - 260, layout::formWidth(), 260));
            datePanel_->delegate = asDelegate<DatePickerViewControlDelegate>();
            datePanel_->datePicker()->setMode(platform::ui::DatePickerMode::DateAndTime);
            datePanel_->datePicker()->addAction(platform::ui::ValueChanged,
                                                weakly(&PublishHomeworkViewController::datePickerValueChanged));
        }
        // Reopens at the current deadline instead of where the picker was last left.
        if (homeworkFinishDataTime_) datePanel_->datePicker()->setDate(*homeworkFinishDataTime_);
        // A panel that still has a superview is already up and isn't shown a second time.
        if (!datePanel_->superview()) datePanel_->showDatePicker();
    }
    return false;
}

// Opens the picker with the offered items and the current choice marked. If nothing is chosen yet,
// the choice remembered for the role is used, and it becomes the form's own choice even if the
// user then leaves the picker without changing anything. Without a navigation controller nothing
// happens.
void PublishHomeworkViewController::pushToSelectClassOrSubjectViewController(
    int32_t type, const std::vector<std::shared_ptr<BaseModel>>& items) {
    auto* nav = navigationController();
    if (!nav) return;
    auto picker = std::make_shared<SelectClassOrSubjectViewController>();
    picker->delegate = asDelegate<SelectClassOrSubjectViewControllerDelegste>();
    picker->selectSendHomeworkType = type;
    picker->dataSources = items;
    auto role = QuvGlobal::sharedQuvGlobal()->currentRole();
    if (type == SelectClassOrSubjectViewController::kSubjectPicker) {
        if (!requestSubjectModel_ && role)
            requestSubjectModel_ = HomeworkModuleData::loadSubjectDataFromDiskWithRole(*role);
        if (requestSubjectModel_) picker->dataSourcesSelected = {requestSubjectModel_};
    } else {
        if (requestAllClassArray_.empty() && role) {
            // Only remembered classes that are still offered: the picker hands back its whole choice.
            for (const auto& klass : HomeworkModuleData::loadClassesDataFromDiskWithRole(*role)) {
                for (const auto& offered : classArray_) {
                    if (klass && offered && klass->classId == offered->classId) requestAllClassArray_.push_back(klass);
                }
            }
        }
        picker->dataSourcesSelected.assign(requestAllClassArray_.begin(), requestAllClassArray_.end());
    }
    nav->pushViewController(picker, true);
}

// Takes over the picker's result. For subjects just the first entry counts, and an empty result
// keeps the current subject. For classes the result replaces the whole selection, so an empty one
// clears it.
void PublishHomeworkViewController::passingSeleectParameters(const HomeworkChoice& choice, int32_t type) {
    if (type == SelectClassOrSubjectViewController::kSubjectPicker) {
        if (choice.empty()) return;
        requestSubjectModel_ = std::dynamic_pointer_cast<SubjectModel>(choice.begin()->second);
        showSubjectInField(requestSubjectModel_);
        return;
    }
    requestAllClassArray_.clear();
    for (const auto& [key, model] : choice) {
        // Models that aren't classes are skipped, which keeps null pointers out of the selection.
        if (auto klass = std::dynamic_pointer_cast<ClassModel>(model)) requestAllClassArray_.push_back(klass);
    }
    showClassesInField();
}

// ---- Deadline ----

void PublishHomeworkViewController::showDeadline(platform::Date deadline, bool picked) {
    // The stored date and the field's text change together here, so the date panel reopens on the
    // deadline shown. The picked flag only selects which of the two text formats is used.
    homeworkFinishDataTime_ = deadline;
    dateField_->setText(picked ? PublishHomeworkForm::pickedDeadlineText(deadline)
                               : PublishHomeworkForm::deadlineText(deadline));
}

void PublishHomeworkViewController::datePickerValueChanged() {
    // Runs on each change of the picker, so the field follows it before the user confirms.
    if (datePanel_) showDeadline(datePanel_->datePicker()->date(), true);
}

bool PublishHomeworkViewController::doneSelectDatePickerViewControl(DatePickerViewControl& panel) {
    // Read again on confirming, because a picker left untouched reports no change and its date
    // would otherwise not be taken over.
    showDeadline(panel.datePicker()->date(), true);
    hideMaskButton();
    return true;
}

void PublishHomeworkViewController::hideMaskButton() {
    closeDatePanel();
}

// Does nothing when the panel was never made or isn't on screen, so callers needn't check first.
void PublishHomeworkViewController::closeDatePanel() {
    if (datePanel_ && datePanel_->superview()) {
        // The flag is false for the length of the dismissal call and true again right after, so
        // the order of these three statements matters.
        datePanel_->isButtonClick = false;
        datePanel_->dissMissDatePickerView();
        datePanel_->isButtonClick = true;
    }
}

}  // namespace quv
