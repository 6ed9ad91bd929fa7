#pragma once
// How the school-notice form (PublishSchoolNoticeViewController) differs
// between editions. The form reads its look, never the edition; an edition
// the table does not name gets the default look.
#include <string>

#include "data/Edition.h"

namespace quv {

struct PublishSchoolNoticeLook {
    // A chosen class goes out as the digits of its group id (the id as it is otherwise).
    bool classIdDigits = false;

    static const PublishSchoolNoticeLook& current() { return table().current(); }
    static const PublishSchoolNoticeLook& of(std::string_view edition) { return table().of(edition); }
    static const EditionTable<PublishSchoolNoticeLook>& table();
};

}  // namespace quv
