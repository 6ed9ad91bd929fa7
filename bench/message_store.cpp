// The message store on 100,000 messages in 1,000 conversations: building the
// messages tab's function rows and the conversation list of send type 1,
// against bare reads of the same rows (the conversations those operations
// read and each one's newest message, fetched as plain dictionaries),
// measured in the same run, with the groups of the group conversations in
// the address book.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "bench/BenchRegistry.h"
#include "bench/BenchRole.h"
#include "bench/BenchTiming.h"
#include "bench/MessageStoreData.h"
#include "data/DBHelper.h"
#include "data/ModelDates.h"
#include "data/NetworkHelper.h"
#include "messages/MessageModels.h"
#include "messages/MsgModuleData.h"
#include "platform/foundation/Sandbox.h"
#include "tests/support/TestSession.h"
#include "views/rows/TzIconTextCell.h"

namespace message_store_bench {

namespace {

using namespace quv;
using quv::bench::millisFor;

using namespace quv::bench::store;

}  // namespace

QUV_BENCHMARK(message_store) {
    auto role = quv::bench::roleWithTables();
    if (!role) return 1;
    const double generated = millisFor(generate);
    installAddressBook();

    std::vector<double> rows, rowsBare, list, listBare;
    size_t checksum = 0;
    for (int round = 0; round < kRounds; ++round) {
        rows.push_back(millisFor([&] { checksum += MsgModuleData::getFunctionGroupDataList().size(); }));
        rowsBare.push_back(millisFor([&] { checksum += bareConversations({5, 1, 3, 4, 11}); }));
        list.push_back(millisFor([&] { checksum += MsgModuleData::getRecentMessagesWithSendType(1, -1).size(); }));
        listBare.push_back(millisFor([&] { checksum += bareConversations({1}); }));
    }
    const double r = medianOf(rows), rb = medianOf(rowsBare), l = medianOf(list), lb = medianOf(listBare);
    std::printf("%d messages in %d conversations, generated in %.0f ms; %d rounds (medians; checksum %zu)\n", kMessages,
                kChats, generated, kRounds, checksum);
    std::printf("function rows:     %.2f ms, bare reads %.2f ms, ratio %.2f\n", r, rb, r / rb);
    std::printf("conversation list: %.2f ms, bare reads %.2f ms, ratio %.2f\n", l, lb, l / lb);
    return 0;
}

}  // namespace message_store_bench
