#pragma once
// How the notification centre, its lists and the detail screens differ
// between editions. The screens read these looks, never the edition; an
// edition the tables do not name gets the default look.
#include <string>

#include "data/Edition.h"

namespace quv {

// The lists and the detail screens.
struct NotifyReadLook {
    // The pictures and the voice clip of a notification are shown (details, sender's header).
    bool showsAttachments = false;
    // The sender's name on the cards is the notification's signature (else its sender).
    bool senderIsSign = false;
    // A timed notification opened from the waiting list shows "取消发送" in its detail.
    bool detailCancelsTimedSend = false;
    // The detail marks the notification's messages read and offers parents the growth tree.
    bool detailMarksRead = false;
    bool detailCollects = false;
    // The received list marks the notice conversations read when it opens.
    bool listMarksRead = true;
    // The received list shows the unread dot of each notification.
    bool unreadDot = false;
    // Selecting a received row hides its unread dot.
    bool selectHidesDot = false;
    // The sent list's banner that opens the sending form.
    bool sentBanner = false;
    // A waiting row shows its time on the title line.
    bool waitingDateOnTitle = false;
    // Pulls still go out, unfiltered, while a month filter is in force.
    bool pullsIgnoreMonth = false;
    // The parent's list: the collect item and the long press's "收藏到成长树" for parents.
    bool parentCollects = true;
    // The parent's list asks for this type.
    unsigned parentListType = 1;
    // The reply box shows "暂时还没有回复" when there is no reply.
    bool replyBoxEmptyPrompt = true;
    // A school notice with a file shows it (its row and the document viewer).
    bool noticeFiles = false;

    static const NotifyReadLook& current() { return table().current(); }
    static const NotifyReadLook& of(std::string_view edition) { return table().of(edition); }
    static const EditionTable<NotifyReadLook>& table();
};

// The notification centre.
struct NotifyCentreLook {
    // The page of a role that is no teacher.
    enum class ParentPage { SmsList, ReceivedList };
    // The teacher's right bar button: the send button, a menu or the month button.
    enum class TeacherButton { Send, SendMenu, DraftMenu, Month };

    ParentPage parentPage = ParentPage::SmsList;
    TeacherButton teacherButton = TeacherButton::Send;
    // Other roles get the month button.
    bool parentMonthButton = true;
    // The send button opens the group-message composer (with send type 2) instead of the form.
    bool sendsGroupMessage = false;

    static const NotifyCentreLook& current() { return table().current(); }
    static const NotifyCentreLook& of(std::string_view edition) { return table().of(edition); }
    static const EditionTable<NotifyCentreLook>& table();
};

}  // namespace quv
