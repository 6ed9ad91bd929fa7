#pragma once
// Blocks that hold their owner weakly. A block handed to a request, a timer,
// an alert, an observer or a control may outlive the object that made it;
// made here it holds the owner weakly, keeps it alive for the length of one
// call and does nothing once the owner is gone. Screens, views and cells
// reach these through their own weakly(...) and whileShown(...) members.
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

namespace platform::weak {

// Calls the method with the arguments it takes: all of them, or none (a
// control's or a gesture's sender is dropped for a method without one).
template <class X, class M, class... Args>
void callOn(X& owner, M method, Args&&... args) {
    if constexpr (std::is_invocable_v<M, X&, Args...>) {
        std::invoke(method, owner, std::forward<Args>(args)...);
    } else {
        std::invoke(method, owner);
    }
}

// A method of the owner as a block holding the owner weakly.
template <class X, class M>
auto method(std::weak_ptr<X> owner, M member) {
    return [owner = std::move(owner), member](auto&&... args) {
        if (auto keep = owner.lock()) callOn(*keep, member, std::forward<decltype(args)>(args)...);
    };
}

// A block that runs only while the owner lives, with the owner kept alive for the call.
template <class O, class F>
auto block(std::weak_ptr<O> owner, F body) {
    return [owner = std::move(owner), body = std::move(body)](auto&&... args) {
        if (auto keep = owner.lock()) body(std::forward<decltype(args)>(args)...);
    };
}

}  // namespace platform::weak
