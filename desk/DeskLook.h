#pragma once
// How the desk screens differ between editions: where the timetable tile
// and the notice action lead, how the term settings are saved, and whether
// the pop-up activities show. The screens read their look, never the
// edition; an edition the table does not name gets the default look.
#include <string>

#include "data/Edition.h"

namespace quv {

struct DeskLook {
    // What the notice action ("通知" of the right button) opens.
    enum class Notices {
        GroupMessage,            // the group-message composer with send type 2
        NoticeForm,              // the notification form
        NoticeFormUnlessLocked,  // the form, or the composer while the screen lock key is 1
    };

    // The screen the timetable tile opens by name ("" opens the timetable page).
    std::string timetableScreen;
    Notices notices = Notices::GroupMessage;
    // The term settings are saved by the bar's "保存" only, never stored as they change.
    bool termSettingsSaveButton = false;
    // The pop-up activities (AdvertisementViewManager) are asked for and shown.
    bool popActivities = false;

    // The look of the running edition, and of any edition.
    static const DeskLook& current() { return table().current(); }
    static const DeskLook& of(std::string_view edition) { return table().of(edition); }
    // Every edition's look.
    static const EditionTable<DeskLook>& table();
};

}  // namespace quv
