#pragma once
// The shared state's snapshots as their getters hand them out (the session's
// user and current role, the user read from disk, the role of an open
// database): a shared pointer to const, and whoever holds it keeps the model
// alive. A reference or pointer taken from the getter's temporary lives only
// to the end of its full expression, as the next snapshot another thread
// installs frees the model: hold the snapshot (`auto role = getter();`) or
// copy what is read.
//
// The accessors say so to the compiler. Under clang they carry
// `lifetimebound`, so -Wdangling (an error in the clang configurations)
// refuses `const RoleModel& role = *getter();`, `getter().get()` kept in a
// variable, `std::move(*getter())` or `getter().operator*()` bound to a
// reference, a captured `[&r = *getter()]` and a range-for over
// `(*getter()).list`. A member reached through `->` is no such binding for
// clang 16: scripts/check-snapshots refuses those forms, and all the others,
// in every configuration.
#include <memory>
#include <utility>

#if defined(__clang__)
#define QUV_LIFETIMEBOUND [[clang::lifetimebound]]
#else
#define QUV_LIFETIMEBOUND
#endif

namespace quv {

template <class T>
class Snapshot : public std::shared_ptr<const T> {
public:
    Snapshot() noexcept = default;
    explicit Snapshot(std::shared_ptr<const T> held) noexcept : std::shared_ptr<const T>(std::move(held)) {}
    Snapshot& operator=(std::shared_ptr<const T> held) noexcept {
        std::shared_ptr<const T>::operator=(std::move(held));
        return *this;
    }

    const T& operator*() const noexcept QUV_LIFETIMEBOUND { return std::shared_ptr<const T>::operator*(); }
    const T* operator->() const noexcept QUV_LIFETIMEBOUND { return std::shared_ptr<const T>::get(); }
    const T* get() const noexcept QUV_LIFETIMEBOUND { return std::shared_ptr<const T>::get(); }
};

}  // namespace quv
