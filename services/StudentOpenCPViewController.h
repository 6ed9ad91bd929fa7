#pragma once
// Ordering a service of the child's school: the account, the child's name,
// the school and class (chosen through the area chain for a service order,
// purpose 4, by parents and students), the school's services with how many
// have opened each, one choice or none, a confirmation and the order, sent
// once per confirmation ("提 交" takes no tap until its answer; a time-out
// says where to see whether it went through). A successful order moves on
// to the order result, which signs the user out. A service's price is a
// monthly price in yuan, shown to the fen ("5.50元/月") on its tag and in
// the confirmation; a service whose price is not known shows no tag, and
// "提 交" is not offered while it is chosen. The school's services are
// read again each time the screen comes into view and on every notice that
// a service's state may have changed (session/ServiceStateNotice.h). An
// order whose result is not known is remembered for its service
// (session/UnknownOutcomes.h): while that service is chosen, "提 交" shows
// "结果确认中", drawn grey, and a tap says where to look; a fresh list that
// holds it reads the family's ordered services (command 100021, what
// "已订购" lists), which end it when they hold the service or, read once
// the order's time-out has passed again, when they do not.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "logic-bases/BaseLogicViewController.h"
#include "login/AreaChainForm.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"

namespace platform::ui {
class Button;
class Control;
class ImageView;
class Label;
class TableView;
}  // namespace platform::ui

namespace quv {

class ConfirmedCommand;
class CPBusinessModel;
class NameValueModel;
class NbButton;
class TzNameLabelView;
class TzNameValueView;

// One service of the school as a card, 98 points high; the chosen card has
// a green border and a check mark.
class SchoolCpListCell : public platform::ui::TableViewCell {
public:
    static constexpr const char* kIdentifier = "SchoolCpListCell";
    static constexpr const char* kSelectedImage = "ImageSelectedOn";
    static constexpr double kHeight = 98;
    explicit SchoolCpListCell(const std::string& reuseIdentifier = kIdentifier);

    std::shared_ptr<platform::ui::View> backView() const { return back_; }
    std::shared_ptr<platform::ui::ImageView> iconImgView() const { return icon_; }
    std::shared_ptr<platform::ui::Label> titleLabel() const { return title_; }
    std::shared_ptr<platform::ui::Label> priceLabel() const { return price_; }
    std::shared_ptr<platform::ui::Label> subTitleLabel() const { return subTitle_; }
    std::shared_ptr<platform::ui::Label> descLB() const { return desc_; }
    std::shared_ptr<platform::ui::ImageView> selectIcon() const { return check_; }
    std::shared_ptr<platform::ui::Button> handleBtn() const { return detail_; }

    void setModel(const std::shared_ptr<CPBusinessModel>& service);
    void setCellIsSelect(bool selected);
    bool isChosen() const { return chosen_; }
    void layoutSubviews() override;

private:
    std::shared_ptr<platform::ui::View> back_;
    std::shared_ptr<platform::ui::ImageView> icon_, check_;
    std::shared_ptr<platform::ui::Label> title_, price_, subTitle_, desc_;
    std::shared_ptr<platform::ui::Button> detail_;
    bool chosen_ = false;
};

class StudentOpenCPViewController : public BaseLogicViewController,
                                    public AreaChainForm,
                                    public platform::ui::TableViewDataSource,
                                    public platform::ui::TableViewDelegate {
public:
    static constexpr const char* kClassName = "StudentOpenCPViewController";
    static constexpr const char* kTitle = "业务开通";
    static constexpr const char* kOrderedTitle = "已订购";
    static constexpr const char* kOrderedScreen = "StudentOpenedCPListViewController";
    static constexpr const char* kResultScreen = "StudentOpenCPResultViewController";
    static constexpr const char* kNoServicesText = "您所在的学校暂无可开通业务";
    static constexpr const char* kNoChildText = "请输入孩子姓名";
    static constexpr const char* kNoClassText = "请选择学校班级";
    static constexpr const char* kNoChoiceText = "请选择需要开通的业务";
    static constexpr const char* kConfirmTitle = "温馨提示";
    static constexpr const char* kRemark = "    注：请完善学籍信息，获得所在学校可订购业务";
    static constexpr const char* kHeightLevelFunction = "LevelFor_OpenCpVC_Height";
    static constexpr const char* kArrowImage = "right_arrow";

    std::shared_ptr<NameValueModel> cityObj, areaObj, schoolObj, classObj;
    void setCityObj(std::shared_ptr<NameValueModel> city) override { cityObj = std::move(city); }
    void setAreaObj(std::shared_ptr<NameValueModel> area) override { areaObj = std::move(area); }
    void setSchoolObj(std::shared_ptr<NameValueModel> school) override { schoolObj = std::move(school); }
    void setClassObj(std::shared_ptr<NameValueModel> klass) override { classObj = std::move(klass); }
    // Sent with the service list; 0 also offers "已订购", 1 shows order
    // failures in a one-button prompt.
    int64_t category = 0;

    std::vector<std::shared_ptr<CPBusinessModel>> dataSource;
    int64_t selectRow = -1;

    // The service's monthly price, "5.50元/月"; nullopt where none is known.
    static std::optional<std::string> priceText(const CPBusinessModel& service);
    // What the confirmation asks: "您即将开通…业务，资费5.50元/月，是否立即开通".
    static std::string confirmationText(const CPBusinessModel& service);

    std::shared_ptr<platform::ui::TableView> mainTableView() const { return table_; }
    std::shared_ptr<TzNameValueView> phoneView() const { return phone_; }
    std::shared_ptr<TzNameValueView> childNameView() const { return child_; }
    std::shared_ptr<TzNameLabelView> classView() const { return class_; }
    std::shared_ptr<NbButton> confirmButton() const { return confirm_; }
    // "已订购" on the right of the bar; nullptr for a category other than 0.
    std::shared_ptr<NbButton> orderedButton() const { return ordered_; }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void createFields() override;
    void createViews() override;
    void createEvents() override;

    // Pushes the city picker for a service order (purpose 4).
    void navigationToCityVC();
    void setDataToUI();
    void loadDataSource();
    void confirm();
    void openCp();
    void handleDetail(platform::ui::Control& sender);

    long numberOfRowsInSection(platform::ui::TableView&, long) override { return static_cast<long>(dataSource.size()); }
    std::shared_ptr<platform::ui::TableViewCell> cellForRowAtIndexPath(platform::ui::TableView& table,
                                                                       const platform::ui::IndexPath& ip) override;
    double heightForRowAtIndexPath(platform::ui::TableView&, const platform::ui::IndexPath&) override {
        return SchoolCpListCell::kHeight;
    }
    void didSelectRowAtIndexPath(platform::ui::TableView& table, const platform::ui::IndexPath& ip) override;

private:
    bool canChooseChildAndClass() const;
    // "提 交" is offered for a list with a service, unless the chosen one's
    // price is not known or an order's result is not known yet.
    void offerConfirm();
    // After an order whose result is not known: settles it unless the
    // family's ordered services hold it.
    void checkOrdered();
    // Whether a listed service's order had no known outcome and is still remembered.
    bool holdsUnknownOrder() const;
    std::shared_ptr<TzNameValueView> makeRow(double y, double labelWidth, const std::string& name,
                                             const std::string& placeholder);
    std::shared_ptr<platform::ui::TableView> table_;
    std::shared_ptr<platform::ui::View> header_, footer_;
    std::shared_ptr<TzNameValueView> phone_, child_;
    std::shared_ptr<TzNameLabelView> class_;
    std::shared_ptr<platform::ui::Label> remark_;
    std::shared_ptr<NbButton> confirm_, ordered_;
    std::shared_ptr<ConfirmedCommand> order_;
    // The service of the last order sent.
};

}  // namespace quv
