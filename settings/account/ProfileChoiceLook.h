#pragma once
// How the grade, class and relation choosers differ between editions: the
// customer-service bar under a class list and where its button leads,
// whether a chosen class is reported with its grade, and whether the chosen
// row's text takes the theme colour. Rows are read through of(...).
#include <string_view>

#include "data/Edition.h"

namespace quv {

struct ProfileChoiceLook {
    enum class ClassFooter {
        None,
        // "留言": the edition's online customer-service page in the in-app browser.
        ServicePage,
        // The customer-service screen, opened by name.
        ServiceScreen,
    };
    ClassFooter classFooter = ClassFooter::None;
    // The delegate hears tableViewdidSelectType(type, value, gradeId)
    // instead of tableViewdidSelectType(type, value).
    bool reportsGrade = false;
    // The chosen row's text in the theme colour (black otherwise).
    bool themedChoice = false;

    static const ProfileChoiceLook& current() { return table().current(); }
    static const ProfileChoiceLook& of(std::string_view edition) { return table().of(edition); }
    static const EditionTable<ProfileChoiceLook>& table();
};

}  // namespace quv
