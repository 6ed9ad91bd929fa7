/*
 * Posts and observes the notice through the default notification center, and wraps a command's
 * blocks so that the notice follows them.
 */
#include "session/ServiceStateNotice.h"

#include "platform/foundation/NotificationCenter.h"

namespace quv::serviceState {

void post() {
    platform::NotificationCenter::defaultCenter()->post(kChangedNotification);
}

void observe(const void* owner, std::function<void()> reread) {
    platform::NotificationCenter::defaultCenter()->addObserver(
        owner, kChangedNotification, [reread = std::move(reread)](const platform::Notification&) {
            if (reread) reread();
        });
}

FailureBlock noticing(FailureBlock failure) {
    return FailureBlock::of([failure = std::move(failure)](const response::Failure& failed) {
        // The screen's own block comes first, so observers reread after it has dealt with the
        // failure.
        response::handTo(failure, failed);
        if (failed.origin == response::Origin::Unknown) post();
    });
}

EndedBlock noticing(EndedBlock ended) {
    return [ended = std::move(ended)] {
        // An empty block is skipped, but the notice is still posted.
        if (ended) ended();
        post();
    };
}

}  // namespace quv::serviceState
