#pragma once
// What a test records outside its fixture (the openings a stand-in route
// hears, which a registry's factory makes): one value for each test case,
// emptied once the case has ended and before the shared instances go. What
// it holds (a screen, a model, a route's parameters) reaches neither the next
// case, whatever the order, nor the end of the process, where the shared
// instances a screen asks for as it goes are gone.
//
//   std::vector<Call>& calls() {
//       static CaseRecord<std::vector<Call>> record;
//       return *record;
//   }
#include "tests/support/TestHooks.h"

namespace quv::test {

template <class T>
class CaseRecord {
public:
    CaseRecord() {
        addHook(HookPoint::AfterEach, [this] { value_ = T(); });
    }
    CaseRecord(const CaseRecord&) = delete;
    CaseRecord& operator=(const CaseRecord&) = delete;

    T& operator*() { return value_; }

private:
    T value_;
};

}  // namespace quv::test
