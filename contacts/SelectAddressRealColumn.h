#pragma once
// The receiver flow's shared holder of chosen persons and groups: two lists,
// each absent until installed by its setter. Nothing is stored; only the
// class selection of the receiver flow adds to the group list, and nothing
// reads the lists back. Main thread only.
#include <any>
#include <memory>
#include <optional>
#include <vector>

namespace quv {

class PersonModel;

class SelectAddressRealColumn {
public:
    static std::shared_ptr<SelectAddressRealColumn> sharedSelectAddressRealColumn();

    std::optional<std::vector<std::shared_ptr<PersonModel>>> selectPersonModelArray;
    // Whatever the receiver flow chose (its classes, as it keeps them).
    std::optional<std::vector<std::any>> selectGroupArray;

    void setSelectPersonModelArray(std::vector<std::shared_ptr<PersonModel>> persons) {
        selectPersonModelArray = std::move(persons);
    }
    void setSelectGroupArray(std::vector<std::any> groups) { selectGroupArray = std::move(groups); }
    // Empties whichever lists are installed.
    void cleamAllArray();
};

}  // namespace quv
