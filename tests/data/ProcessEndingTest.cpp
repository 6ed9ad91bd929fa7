// A reply of many items read in the background while the process ends: the
// reading gives up at its next item, so the wait for the background queues
// at the end sees it finish instead of leaving it to run into the
// destruction of the statics it uses.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <nlohmann/json.hpp>

#include "data/BaseModel.h"
#include "data/ModelFields.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/ProcessEnding.h"
#include "platform/foundation/RunLoop.h"
#include "tests/support/Waiting.h"

using namespace quv;
using nlohmann::json;

namespace {

// The reading waits inside its first item until the test lets it go on.
struct FirstItemGate {
    std::atomic<int> filled{0};
    std::promise<void> reached;
    std::shared_future<void> release;
};
FirstItemGate* gate = nullptr;

class GatedItem : public BaseModel {
public:
    int64_t itemId = 0;
    QUV_MODEL(GatedItem, BaseModel)

protected:
    bool didFillFromDictionary(const json& dict, std::string* error) override {
        if (gate && gate->filled.fetch_add(1) == 0) {
            gate->reached.set_value();
            gate->release.wait();
        }
        return BaseModel::didFillFromDictionary(dict, error);
    }
};

}  // namespace

QUV_MODEL_FIELDS(GatedItem) {
    m.field("itemId", &GatedItem::itemId).json("id");
}

TEST(ProcessEnding, AListBeingReadGivesUpAtItsNextItemOnceTheProcessEnds) {
    struct Case {
        const char* name;
        bool ending;
    };
    const Case cases[] = {{.name = "running on", .ending = false}, {.name = "ending", .ending = true}};
    constexpr int kItems = 50'000;
    json items = json::array();
    for (int i = 0; i < kItems; ++i) items.push_back({{"id", i}});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FirstItemGate here;
        std::promise<void> release;
        here.release = release.get_future().share();
        gate = &here;
        auto outcome = std::make_shared<std::atomic<int>>(-1);  // -1 reading, else the items read
        platform::dispatch::global().async([&items, outcome] {
            bool ok = false;
            auto read = modelsFromArray<GatedItem>(items, &ok);
            outcome->store(ok ? static_cast<int>(read.size()) : 0);
        });
        const bool reached = here.reached.get_future().wait_for(std::chrono::seconds(60)) == std::future_status::ready;
        EXPECT_TRUE(reached) << "the reading reached its first item";
        if (c.ending) platform::ending::begin();
        release.set_value();
        EXPECT_TRUE(WAIT_FOR(quv::test::nothingUnderWay()));
        platform::ending::resetForTesting();
        gate = nullptr;
        EXPECT_EQ(outcome->load(), c.ending ? 0 : kItems);
        EXPECT_EQ(here.filled.load(), c.ending ? 1 : kItems) << "no item read after the first once ending";
    }
}
