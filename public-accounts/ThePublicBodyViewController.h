#pragma once
// The simple page of one public account "公众号详情": an empty band at the
// top, the account's name and, under a line, its remarks. Opened by the
// public-account grid and the public-account search with the account as a
// contact person.
#include <memory>

#include "shell/base/BaseViewController.h"

namespace platform::ui {
class ImageView;
class Label;
}  // namespace platform::ui

namespace quv {

class PersonModel;
class ThePublicBodyViewDelegate;

class ThePublicBodyViewController : public BaseViewController {
public:
    static constexpr const char* kClassName = "ThePublicBodyViewController";
    static constexpr const char* kTitle = "公众号详情";

    std::shared_ptr<PersonModel> pubAccount;
    std::weak_ptr<ThePublicBodyViewDelegate> delegate;
    std::shared_ptr<platform::ui::ImageView> backImageView;
    std::shared_ptr<platform::ui::Label> titleLabel;
    std::shared_ptr<platform::ui::Label> contentLabel;

    void setPubAccount(std::shared_ptr<PersonModel> person) { pubAccount = std::move(person); }
    void createViews() override;
};

}  // namespace quv
