#pragma once
// The session's moments: features learn of a sign-in, a role change, a
// sign-out and the poll tick by registering hooks here from their own .cpp
// files, as tables register with the table list; the session runs each
// moment's hooks at one place and never names a feature.
//
//   namespace quv {
//   QUV_SESSION_HOOK(contactsCancelDownload,
//                    {.moment = SessionMoment::SignedOut, .order = 200, .name = "contacts: cancel the download",
//                     .run = [](const SessionEvent&) { ContactModuleData::requestGetContactCancel(1); }})
//   }
//
// What a role stores for itself in the user defaults goes with it: its
// feature registers a SignedOut hook that removes it for every role of the
// user (forgettingRoleDefaults); so do the answers it keeps in the role's
// database (forgettingStoredLists).
//
// Each moment (and, in a role change, each stage) is an ordered list: its
// hooks run one after another on the thread the moment names, by their
// order key, lower first (equal keys by name). Keys go in hundreds, so a
// later hook finds room between two. A hook runs to its end before the next
// starts and must not wait for the main thread where its moment runs
// elsewhere. Hooks are registered before main runs and stay for the process.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core-session/RoleFence.h"

namespace quv {

class RoleModel;

enum class SessionMoment {
    // A sign-in, or a role the user chose, made a role current
    // (UserModuleData's sign-in and role choice): on the caller's thread,
    // after the role change, before the login is announced. Not at start-up,
    // when the stored role comes back.
    SignedIn,
    // The current role changes; its stages (RoleStage) say when a hook runs.
    RoleChanged,
    // A local sign-out (UserModuleData::logoutLocalAccount), while the user is
    // still signed in, before the session lets the user go; on the caller's thread.
    SignedOut,
    // A tick of the polling thread that sends (every 10 seconds while a role
    // is signed in), on that thread. Each hook calls the event's `answered`
    // once: the next tick sends only when every hook of this one answered.
    PollTick,
};

// When, within a role change, a hook runs.
enum class RoleStage {
    // Before the session lets go of the role that is current (it still is),
    // when a sign-in or a role choice hands the session a role
    // (UserModuleData::handleUserRoleAndGetContacts); also when it hands none.
    Leaving,
    // Inside the role fence, once the new role's database is current (a role's opens in
    // the background with its tables; statements wait for that) and polling started again:
    // at every switch, start-up and sign-out included (changeUserRole); the role may be none.
    Switched,
    // Afterwards, on a global queue, after a sign-in or a role choice that
    // made a role current: fenced to that role. The session runs the next
    // hook only while event.fence is current; a hook that stores data runs
    // it through event.fence.
    Settling,
};

// What a hook learns of its moment.
struct SessionEvent {
    SessionMoment moment = SessionMoment::SignedIn;
    RoleStage stage = RoleStage::Switched;
    // The role current after the moment (SignedIn, RoleChanged); nullptr for none.
    std::shared_ptr<const RoleModel> role;
    // The fence of the session when the moment ran (Settling: of that role).
    RoleFence fence = RoleFence::current();
    // PollTick: called once with whether the hook's request came back.
    std::function<void(bool succeeded)> answered;
    // SignedOut: the user asked the server to sign out (the sign-out
    // request); false for a local sign-out (an expired session, an update).
    bool requested = false;
    // SignedOut: every role of the user who signs out, the current one first.
    std::vector<std::shared_ptr<const RoleModel>> roles;
};

struct SessionHook {
    SessionMoment moment = SessionMoment::SignedIn;
    // RoleChanged only: the stage in which the hook runs.
    RoleStage stage = RoleStage::Switched;
    int order = 0;
    // "<feature>: <what it does>", for the tests and the trace.
    std::string name;
    std::function<void(const SessionEvent&)> run;
};

class SessionEvents {
public:
    using Tracer = std::function<void(const SessionHook& hook, const SessionEvent& event)>;

    SessionEvents() = delete;

    // Adds a hook to its moment's list; returns an id for remove.
    static uint64_t add(SessionHook hook);
    // Takes the hook of that id off its list (a hook a test added).
    static void remove(uint64_t id);
    // The hooks of a moment (and stage, for RoleChanged) in the order they run.
    static std::vector<SessionHook> hooks(SessionMoment moment, RoleStage stage = RoleStage::Switched);

    // Runs the hooks of the event's moment (and stage) in order. Settling
    // hooks run only while the event's fence is current; whether every hook
    // ran. The session calls these; a feature never does.
    static bool run(const SessionEvent& event);

    // A SignedOut hook's `run` for what a feature keeps for each role in the
    // user defaults (histories, choices, answers kept for later): removes the
    // keys `keysOf` gives for every role of the event, and saves once.
    using RoleKeys = std::function<std::vector<std::string>(const RoleModel& role)>;
    static std::function<void(const SessionEvent&)> forgettingRoleDefaults(RoleKeys keysOf);
    // A SignedOut hook's `run` for the answers a feature keeps for each role
    // in its database (data/StoredLists.h): removes the lists of these keys
    // for every role of the event, the signing-out role's at once.
    static std::function<void(const SessionEvent&)> forgettingStoredLists(std::vector<std::string> keys);

    // Called before each hook runs, on the hook's thread (for tests);
    // nullptr for none. Returns the tracer it replaced.
    static Tracer setTracer(Tracer tracer);
};

}  // namespace quv

// Registers a session hook (inside namespace quv, in the feature's .cpp);
// `name` names the registration: unique in the product, as batched builds
// compile several files as one.
#define QUV_SESSION_HOOK(name, ...)                                                                 \
    namespace {                                                                                     \
    [[maybe_unused]] const uint64_t quvSessionHook_##name = ::quv::SessionEvents::add(__VA_ARGS__); \
    }
