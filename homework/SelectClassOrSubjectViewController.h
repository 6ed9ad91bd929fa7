#pragma once
// The picker the publishing form pushes to choose the subject ("选择科目",
// one) or the classes ("选择班级", any number) of a homework: a grid of
// rounded name tiles, the chosen ones green. A tap moves the subject's mark
// (a second tap on it leaves none) or toggles a class; "保存" hands a
// non-empty choice back to the delegate, keyed by the items' ids in
// decimal, and goes back. In an edition whose look says so, a tapped
// subject is handed back at once and there is no "保存". Every tile shows
// its own item's look, chosen or plain. Main thread only.
//
// SelectedButtonView is a grid of choice buttons for the same purpose.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/CollectionView.h"
#include "shell/base/BaseViewController.h"

namespace platform::ui {
class Button;
}

namespace quv {

class BaseModel;
class ClassModel;
class CornerRadiusView;
class SubjectModel;

// The choice: the models by their id in decimal ("%ld").
using HomeworkChoice = std::map<std::string, std::shared_ptr<BaseModel>>;

class SelectClassOrSubjectViewControllerDelegste {
public:
    virtual ~SelectClassOrSubjectViewControllerDelegste() = default;
    virtual void passingSeleectParameters(const HomeworkChoice& /*choice*/, int32_t /*selectSendeHomeworType*/) {}
};

// One tile: the item's name on a rounded box.
class SelectClassOrSubjectCell : public platform::ui::CollectionViewCell {
public:
    static constexpr double kWidth = 93;
    static constexpr double kHeight = 30;

    explicit SelectClassOrSubjectCell(const platform::ui::Rect& frame = {0, 0, kWidth, kHeight});

    std::shared_ptr<CornerRadiusView> selectTipsButton;
    std::shared_ptr<SubjectModel> subjectModel;
    std::shared_ptr<ClassModel> classModel;
    void setSubjectModel(std::shared_ptr<SubjectModel> subject);
    void setClassModel(std::shared_ptr<ClassModel> klass);
    // The chosen look (green) or the plain one.
    void setChosen(bool chosen);
    bool isChosen() const { return chosen_; }
    std::string title() const;

private:
    void showName(const std::string& name);
    bool chosen_ = false;
};

class SelectClassOrSubjectViewController : public BaseViewController,
                                           public platform::ui::CollectionViewDataSource,
                                           public platform::ui::CollectionViewDelegate {
public:
    static constexpr const char* kClassName = "SelectClassOrSubjectViewController";
    static constexpr const char* kCellIdentifier = "SelectClassOrSubjectCell";
    static constexpr const char* kSubjectTitle = "选择科目";
    static constexpr const char* kClassTitle = "选择班级";
    static constexpr int32_t kSubjectPicker = 1;
    static constexpr int32_t kClassPicker = 0;

    int32_t selectSendHomeworkType = kClassPicker;
    // SubjectModel or ClassModel items.
    std::vector<std::shared_ptr<BaseModel>> dataSources;
    std::vector<std::shared_ptr<BaseModel>> dataSourcesSelected;
    std::weak_ptr<SelectClassOrSubjectViewControllerDelegste> delegate;

    void viewDidLoad() override;

    void setupNaigationRightBtn();
    // Adds a subject or class under its id (another model is ignored).
    void addSelectValueWithDic(const std::shared_ptr<BaseModel>& model);
    void removeAllSelectValue(const std::shared_ptr<BaseModel>& model);
    // Empties the choice and gives the tile the plain look.
    void transformToDealWithTheRadio(SelectClassOrSubjectCell* cell);
    void setSelectedTipsLableStatus(SelectClassOrSubjectCell* cell, bool isSeleteced);
    void saveAction();

    long numberOfItemsInSection(platform::ui::CollectionView&, long) override;
    std::shared_ptr<platform::ui::CollectionViewCell> cellForItemAtIndexPath(
        platform::ui::CollectionView& view, const platform::ui::IndexPath& path) override;
    void didSelectItemAtIndexPath(platform::ui::CollectionView& view, const platform::ui::IndexPath& path) override;

    // ---- State (read by tests) -------------------------------------------------------------
    const HomeworkChoice& dataSourcesSelectedDic() const { return choice_; }
    std::optional<platform::ui::IndexPath> selectedIndexPath() const { return selectedIndexPath_; }
    std::shared_ptr<platform::ui::CollectionView> selectColltionView() const { return grid_; }

    // The key of a subject or class ("%ld" of its id); nothing for another model.
    static std::optional<std::string> keyOf(const BaseModel& model);

private:
    SelectClassOrSubjectCell* tileAt(const platform::ui::IndexPath& path);
    void handBack();

    HomeworkChoice choice_;
    std::optional<platform::ui::IndexPath> selectedIndexPath_;
    std::shared_ptr<platform::ui::CollectionView> grid_;
};

class SelectedButtonView;

class SelectedButtonViewDelegate {
public:
    virtual ~SelectedButtonViewDelegate() = default;
    virtual void selectedButtonViewDataInfo(SelectedButtonView& /*view*/, int32_t /*selectSendeHomeworType*/) {}
};

// A grid of choice buttons, three a row (93 x 30, 103 and 40 apart), one per
// model. Type 1 chooses one (a white title on green), any other type
// toggles each (a wider green border). Every tap tells the delegate.
class SelectedButtonView : public platform::ui::View {
public:
    SelectedButtonView(const platform::ui::Rect& frame, const std::vector<std::shared_ptr<BaseModel>>& dataInfo,
                       int32_t selectedSendeHomeworkButtonType);

    std::weak_ptr<SelectedButtonViewDelegate> delegate;
    int32_t selectedSendeHomeworkButtonType = 0;
    std::vector<std::shared_ptr<platform::ui::Button>> selectButtonArray;

    void updateButtonStuat(platform::ui::Button& button);
};

}  // namespace quv
