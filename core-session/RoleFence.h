#pragma once
// Ties background work (mostly the storing of a reply) to the signed-in role
// that was current when the request went out. Every change of who is signed
// in (login, role change, logout, restore) runs through RoleFence::change,
// which waits for fenced work in progress and then moves the epoch; fenced
// work of an older epoch is dropped instead of landing in the next role's
// database or session.
//
//   auto fence = RoleFence::current();          // when the request is sent
//   ... later, on the reply's queue:
//   if (!fence.run([&] { table->insert(row); })) { /* the role changed: dropped */ }
#include <cstdint>
#include <functional>

namespace quv {

class RoleFence {
public:
    // The fence of the session as it is now.
    static RoleFence current();

    // Runs `work` while no change of role can start, if no change happened
    // since this fence was taken; returns whether it ran. The work must not
    // wait for the main thread (a change may be waiting there for it).
    bool run(const std::function<void()>& work) const;
    // Whether no change of role happened since this fence was taken.
    bool isCurrent() const;
    // Whether a change of who is signed in is waiting for fenced work to
    // end. Long fenced work (storing a large reply in batches) asks between
    // batches and gives up, undoing what it did, so that the change (on the
    // main thread) never waits for more than one batch.
    static bool changeIsWaiting();
    uint64_t epoch() const { return epoch_; }

    // Runs a change of who is signed in: waits until no fenced work runs,
    // moves the epoch, runs the change. Nested calls on the same thread run
    // inline within the outer change.
    static void change(const std::function<void()>& changeBlock);

private:
    explicit RoleFence(uint64_t epoch) : epoch_(epoch) {}
    uint64_t epoch_;
};

}  // namespace quv
