/*
 * The two answer blocks own the watch and the start block only observes it, so releasing the last
 * answer block unanswered brings on the destructor's clean-up.
 */
#include "data/ModuleRequest.h"

#include "data/RoadPrompts.h"
#include "platform/foundation/Dispatch.h"

namespace quv::request {

Unanswered::~Unanswered() {
    if (answered_ || (!ended_ && !spinners_)) return;
    // The blocks move into the task because it runs after this object is gone.
    platform::dispatch::main().async([ended = std::move(ended_), spinners = std::move(spinners_)] {
        if (spinners) spinners();
        if (ended) ended();
    });
}

StartBlock Unanswered::starting(const std::shared_ptr<Unanswered>& self, StartBlock start) {
    if (!start) return nullptr;
    return [weak = std::weak_ptr<Unanswered>(self), start = std::move(start)] {
        auto watch = weak.lock();
        if (!watch) {
            start();
            return;
        }
        watch->spinners_ = spinnerWatch::run(start);
    };
}

FailureBlock Unanswered::answering(std::shared_ptr<Unanswered> self, FailureBlock failure) {
    return FailureBlock::of([self = std::move(self), failure = std::move(failure)](const response::Failure& failed) {
        // Noted before the failure block runs, so an exception from it still counts as an answer.
        self->answered_ = true;
        response::handTo(failure, failed);
    });
}

}  // namespace quv::request
