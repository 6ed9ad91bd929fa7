#pragma once
// The one notice that a family service's or a learning app's ordered state
// may have changed: "cn.nerbo.quv.CPOrder", posted on the main queue with no
// object by the data class that sent the command, after the server accepted
// an order, an opening or a cancelling, and after such a command ended with
// its result unknown (a failure whose origin is not known, or an end without
// an answer, data/RoadTypes.h). It comes after the sending screen's own
// block has run. Every list and detail that shows such a state listens and
// reads the state from the server again, wherever it stands on the stack and
// whichever screen sent the command; a list that shows no ordered state
// (the review lists, the payment records) does not.
//
//   request::send(command, start, parser, serviceState::noticing(std::move(success)),
//                 serviceState::noticing(std::move(failure)), serviceState::noticing(std::move(ended)));
//   serviceState::observe(this, weakly(&MyOrderListViewController::sendOrderListDataRequest));
//
// Main thread only.
#include <functional>
#include <utility>

#include "data/BaseModuleData.h"
#include "data/RoadTypes.h"

namespace quv::serviceState {

constexpr const char* kChangedNotification = "cn.nerbo.quv.CPOrder";

// Posts the notice.
void post();

// Runs `reread` on every notice for as long as `owner` has not removed its
// observations (a screen removes them as it goes, BaseViewController):
// where a list or a detail reads the state again with its own request.
void observe(const void* owner, std::function<void()> reread);

// The blocks of a command that changes a service's or an app's state, each
// posting the notice after it ran: the answer always, a failure only when
// its origin is unknown (the server may have done it), the end without an
// answer always.
template <class T>
ResultBlock<T> noticing(ResultBlock<T> success) {
    return [success = std::move(success)](const T& value) {
        if (success) success(value);
        post();
    };
}
FailureBlock noticing(FailureBlock failure);
EndedBlock noticing(EndedBlock ended);

}  // namespace quv::serviceState
