#pragma once
// For a responder of a test back end (TestBackend::onRequest) that keeps its
// request waiting on something of the test's own: while one of these lives,
// the request counts as waiting in the back end, as a held one does, and a
// virtual clock may move meanwhile (tests/support/Waiting.h).
#include <cstdint>

namespace quv::test {

class WaitingInBackend {
public:
    WaitingInBackend();
    ~WaitingInBackend();
    WaitingInBackend(const WaitingInBackend&) = delete;
    WaitingInBackend& operator=(const WaitingInBackend&) = delete;

private:
    uint64_t id_;
};

}  // namespace quv::test
