#pragma once
// The grid of public-account contacts: each one's picture and name. Opened
// by the route "ThePublicMenuViewController" with "title" and
// "publicAccountContacts" (persons of type 22).
#include <memory>
#include <vector>

#include "shell/base/BaseViewController.h"

namespace quv {

class PersonModel;
class TzIconCollectionView;

class ThePublicMenuViewController : public BaseViewController {
public:
    static constexpr const char* kClassName = "ThePublicMenuViewController";

    void setPublicAccountContacts(std::vector<std::shared_ptr<PersonModel>> contacts) {
        publicAccountContacts_ = std::move(contacts);
    }
    const std::vector<std::shared_ptr<PersonModel>>& publicAccountContacts() const { return publicAccountContacts_; }
    std::shared_ptr<TzIconCollectionView> grid() const { return grid_; }

    void createViews() override;

private:
    std::vector<std::shared_ptr<PersonModel>> publicAccountContacts_;
    std::shared_ptr<TzIconCollectionView> grid_;
};

}  // namespace quv
