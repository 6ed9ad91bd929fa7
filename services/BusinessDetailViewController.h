#pragma once
// One service of the family service list: picture, name, monthly price,
// for an opened service its date of opening and months of use, for a
// service not yet opened an open button, and the service's introduction.
// A teacher's button asks, after a confirmation, the server to open the
// service for the family of the class member shown in the list (the
// family's parent confirms it afterwards), once per confirmation: the
// button takes no tap until the answer. Any other user's button opens the
// edition's opening screen. A service whose price is not known shows none
// and no open button. Built from its record, and built again from the
// family's record as the server has it (command 10086) when a notice says
// that a service's state may have changed (session/ServiceStateNotice.h)
// and the service was opened or cancelled meanwhile. While an opening of
// the service whose result is not known is remembered (session/
// UnknownOutcomes.h), whoever confirmed it, the button shows so, drawn
// grey, and a tap says where to look; the screen then reads the service as
// it opens and again once the opening's time-out has passed again.
#include <memory>
#include <string>
#include <vector>

#include "logic-bases/BaseLogicViewController.h"

namespace platform::ui {
class Button;
class ImageView;
class Label;
}  // namespace platform::ui

namespace quv {

class BusinessDetailGroupModel;
class BusinessDetailModel;
class BusinessListModel;
class ConfirmedCommand;

class BusinessDetailViewController : public BaseLogicViewController {
public:
    static constexpr const char* kClassName = "BusinessDetailViewController";
    static constexpr int64_t kTeacherButtonTag = 100;
    static constexpr int64_t kOwnButtonTag = 101;
    static constexpr const char* kAssistTitle = "协助开通";
    static constexpr const char* kOwnTitle = "马上开通";
    static constexpr const char* kGoTitle = "去开通";

    // The class member of the list (teacher mode), and the list's family id.
    std::shared_ptr<BusinessListModel> businessItem;
    std::string userId;
    std::shared_ptr<BusinessDetailModel> dataItem;

    // Keeps the record and builds the screen's views from it.
    void loadBusinessDetailData(const std::shared_ptr<BusinessDetailModel>& record);

    void createFields() override;
    void createViews() override;
    void createEvents() override;

    void openBusinessAction();
    // The teacher's confirmed assisted opening (command 10087).
    void assistOpening();
    // Reads the family's services again (command 10086) for this one's state.
    void readService();

    std::shared_ptr<platform::ui::ImageView> appHeadImageView() const { return picture_; }
    std::shared_ptr<platform::ui::Label> appNameLabel() const { return name_; }
    std::shared_ptr<platform::ui::Label> priceLabel() const { return price_; }
    std::shared_ptr<platform::ui::Label> openDateLabel() const { return date_; }
    std::shared_ptr<platform::ui::Label> usedLabel() const { return used_; }
    std::shared_ptr<platform::ui::Button> openButton() const { return open_; }
    std::shared_ptr<platform::ui::Label> introduceHeading() const { return heading_; }
    std::shared_ptr<platform::ui::Label> introduceLabel() const { return intro_; }

private:
    // The service's opening in the role's store of unknown outcomes.
    std::string openingKey() const;
    // The open button shows an opening whose outcome is not known yet; whether it does.
    bool markUnknownOpening();
    void serviceRead(const std::vector<std::shared_ptr<BusinessDetailGroupModel>>& services);
    std::shared_ptr<platform::ui::ImageView> picture_;
    std::shared_ptr<platform::ui::Label> name_, price_, date_, used_, heading_, intro_;
    std::shared_ptr<platform::ui::Button> open_;
    std::shared_ptr<ConfirmedCommand> opening_;
};

}  // namespace quv
