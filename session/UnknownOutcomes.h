#pragma once
// What the current role remembers of the commands whose outcome is not
// known: an order, opening, cancelling, renewal, payment, binding or
// exchange that is out, timed out or ended without an answer
// (helpers/ConfirmedCommand.h). A server that gave up answering is often
// still taking the command, so its item is not offered again at once:
// while an item is remembered, every screen that offers its command shows
// it as not yet known and takes no second one.
//
// An item is written in the role's private user defaults BEFORE its command
// is sent, as under way (sending), so that a client that ends while the
// command is out (quit, killed, crashed, switched off) still knows of it
// when it starts again. A known answer ends it (answered: the command took
// effect, or it was refused or never left); an unknown end keeps it, from
// then on waiting (endedUnknown). An item found under way when the client
// starts had its command out when the client ended: it is taken as ended
// unknown at the latest moment that command could have, its sending plus
// its own time-out (NetworkHelper::timeoutForCommand), and waits from there.
// While its command is out in this run the item counts as remembered, so
// that no other screen offers it either; no read that says the command did
// not take effect ends it then.
//
// An item outlives the screen, a reopening and a restart. It ends on a read
// of the item's state whose answer says the command took effect, or on one
// that says it did not and was SENT at least the command's own time-out
// after the unknown end: a read sent earlier may still overtake the command
// in the server. The data class that reads a state takes the store's time
// before it sends (readStart) and hands the answer here (stateRead,
// itemRead, listRead). At the end of that wait the store posts the notice
// that a service's or an app's state may have changed
// (session/ServiceStateNotice.h), so that every screen showing the item
// reads it again by itself; each opening and pull reads too.
//
// The wait counts on the clock's monotonic reading within a run, so a
// system clock set forward or back neither ends it nor makes it longer;
// readStart and an item's endedAt and settlesAt are that reading's
// milliseconds, good for this run only. The list keeps wall times (the only
// times that mean anything in the next run): an item read from it in a later
// run waits for as long as its stored time says is left, and a stored time
// later than now (a clock set back meanwhile) is read as now, so that such a
// clock holds an ended item at most its time-out past the start (one found
// under way, twice that: its sending is read as now). An entry that no
// client wrote (a key that is no text, a time that is no whole number
// between 1970 and the year 4000, an effect that is none of the three, a
// field missing or of another kind) is dropped as unreadable.
//
// A role's sign-out keeps of each item still waiting (under way, or within
// its wait) only its key, command, effect and time (no text), so that the
// same role signed in again, or chosen again, before the wait is over finds
// it still not offered; a role change keeps the role's list as it is. What a
// sign-out kept goes once its wait is over, unless the role is current
// again by then (its reads end it as any item's). A write to the defaults
// that fails (a full disk) leaves the item in the defaults' memory, where
// this run still finds it.
//
// Every change of what is remembered posts kChangedNotification (no
// object; its user info: the item's "key" and, for an item that ended,
// whether the command "tookEffect"), on which the screens draw their
// controls again; so does the end of an item's wait, once for each item
// whose wait is over then ("waitEnded"), on which a screen that reads no
// state of its own reads the item (ConfirmedCommand::readsItemWith). Main
// thread only.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace quv {

class RoleModel;

enum class OutcomeEffect {
    // The command makes the item ordered, opened or approved.
    TurnsOn,
    // The command cancels it.
    TurnsOff,
    // A read cannot tell whether it took effect (a renewal, a payment, a
    // binding, an exchange): only a late read ends it.
    Unseen,
};

struct UnknownOutcome {
    std::string key;
    // The command whose outcome is not known: its time-out is the wait.
    int64_t cmd = 0;
    OutcomeEffect effect = OutcomeEffect::TurnsOn;
    // Where the person can see whether it went through (empty for an item a
    // sign-out kept).
    std::string text;
    // Its command is out in this run.
    bool underWay = false;
    // When the command ended with its outcome unknown (for one found under
    // way at the start, the latest it could have), on the store's clock
    // (readStart); none while it is under way.
    int64_t endedAt = 0;

    // From when on (the store's clock) a read that says it did not take
    // effect ends it; never while it is under way.
    int64_t settlesAt() const;
};

// One sending of a command for an item, as the store wrote it before the
// sending: what its end hands back (UnknownOutcomes::answered, endedUnknown).
struct OutcomeSending {
    // The role's list the item was written in.
    std::string list;
    std::string key;
    // This run's number of the sending; an end of a sending of an earlier
    // run (a client that ended meanwhile) changes nothing.
    uint64_t run = 0;
    uint64_t id = 0;
};

class UnknownOutcomes {
public:
    static constexpr const char* kChangedNotification = "cn.nerbo.quv.UnknownOutcomesChanged";
    // The role's private defaults key that holds the list.
    static constexpr const char* kDefaultsKey = "ConfirmedCommand_UnknownOutcomes";

    // The item keys, one form per kind of item.
    static constexpr const char* kApprovalPrefix = "approval:";
    // A family's service package: every command that buys, opens, cancels or
    // renews it (an order from the school's services or an app's form, an
    // opening by SMS code, a teacher's assisted opening, a renewal), whichever
    // screen sends it, so that one remembered item holds them all. The
    // family's id: the role's own for its own family, the member's for a
    // teacher's assisted opening. No code names no item (an empty key).
    static std::string serviceKey(int64_t familyId, const std::string& businessCode);
    // The same for the current role's own family.
    static std::string ownServiceKey(const std::string& businessCode);
    // What every service key of the family starts with.
    static std::string servicePrefix(int64_t familyId);
    // The current role's own family, as the service lists name it.
    static int64_t ownFamilyId();
    // An app's free opening.
    static std::string appFreeOpeningKey(int64_t cpId);
    // A parent's request awaiting the school's review.
    static std::string approvalKey(int64_t checkId);
    // The points market's goods, and the phone binding of the points.
    static std::string exchangeKey(const std::string& goodsId);
    static std::string bindingKey();

    // Writes the item under way in the current role's list, before its
    // command is sent.
    static OutcomeSending sending(const std::string& key, int64_t cmd, OutcomeEffect effect, std::string text);
    // The sending's command was answered: it took effect, or it was refused
    // (or never left) and the item is offered again at once.
    static void answered(const OutcomeSending& sending, bool tookEffect);
    // The sending's command ended with its outcome unknown: the item waits from now.
    static void endedUnknown(const OutcomeSending& sending);
    // Remembers an unknown end of the command for the item, now.
    static void remember(const std::string& key, int64_t cmd, OutcomeEffect effect, std::string text);

    static std::optional<UnknownOutcome> find(const std::string& key);
    static bool isRemembered(const std::string& key) { return find(key).has_value(); }
    // Every item the current role remembers.
    static std::vector<UnknownOutcome> all();

    // The store's time a read takes before it is sent.
    static int64_t readStart();
    // A read sent at `sentAt` found the item on (ordered, opened, approved) or not.
    static void stateRead(int64_t sentAt, const std::string& key, bool isOn);
    // A read sent at `sentAt` showed the item without a state that tells the outcome.
    static void itemRead(int64_t sentAt, const std::string& key);
    // A read of a whole list sent at `sentAt`: each remembered item whose key
    // starts with `prefix` is on where `isOn(item)` says so; an item it says
    // nothing of (nullopt) stays as it is.
    template <class IsOn>
    static void listRead(int64_t sentAt, const std::string& prefix, IsOn&& isOn) {
        for (const auto& item : all()) {
            if (item.key.rfind(prefix, 0) != 0) continue;
            if (const std::optional<bool> on = isOn(item)) stateRead(sentAt, item.key, *on);
        }
    }

    // The defaults key of the role's list (for its sign-out).
    static std::string defaultsKeyOf(const RoleModel& role);
    // Starts the wait's timer for the earliest item still waiting (the store
    // does so whenever it is read or changed; a restart starts it at the first look).
    static void arm();
};

}  // namespace quv
