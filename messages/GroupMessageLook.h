#pragma once
// How the group-message screens differ between editions: the composer and
// its sending, the histories, the SMS lists and their container, the class
// and receiver pickers and the older message list. The screens read their
// look, never the edition; an edition the table does not name gets the
// default look (the "every other edition" of each rule).
#include <string>

#include "data/Edition.h"

namespace quv {

struct GroupMessageLook {
    // Where the composer's add button leads.
    enum class ReceiverPicker { AddressBook, OvReceiver };
    // What a tap on a received SMS row opens.
    enum class SmsRowOpens { History, ParentNotices, ByKind };
    // What "再发一条" in a history opens.
    enum class SendAgain { Composer, NotifyForm };

    // ---- Composer and sending ----
    ReceiverPicker receiverPicker = ReceiverPicker::AddressBook;
    // The signature row and "同时发给自己"; the request carries "sign".
    bool signature = false;
    // The request carries "sendMyself".
    bool sendMyself = false;
    // "发送成功" after a successful send.
    bool sentToast = true;

    // ---- Histories ----
    // Reads the conversation's sub type 0 only (else every send-type-4 message).
    bool historySmsOnly = false;
    // A parent gets the icon that explains saving a message to the growth tree.
    bool growthTreeTip = false;
    // A teacher's header holds the receivers button.
    bool receiversButton = true;
    SendAgain sendAgain = SendAgain::Composer;

    // ---- SMS lists and container ----
    // The received list holds send type 4 with sub type 0 or 1 (else what others sent to the role).
    bool receivedNoticesAndSms = false;
    // Conversations the role sent without a saved group are left out.
    bool dropOwnWithoutGroup = true;
    SmsRowOpens smsRowOpens = SmsRowOpens::History;
    // The SMS row names the kind of a received message ("平台短信", "客户端通知").
    bool smsRowKind = false;
    // The container's plus opens the composer (else the notification form).
    bool containerOpensComposer = false;

    // ---- Pickers ----
    // The class picker lists the parents' groups (else the class groups).
    bool classesAsParentGroups = false;
    // The class picker hands its choice to the notification form on the
    // stack, is titled "发给全班" and the receiver-kind choice checks for classes.
    bool classesToNotifyForm = false;
    // The class rows show their member counts.
    bool classMemberCounts = false;

    // ---- Older message list ----
    // Its menu offers "发起群聊".
    bool groupChatMenu = true;

    // The look of the running edition, and of any edition.
    static const GroupMessageLook& current() { return table().current(); }
    static const GroupMessageLook& of(std::string_view edition) { return table().of(edition); }
    // Every edition's look.
    static const EditionTable<GroupMessageLook>& table();
};

}  // namespace quv
