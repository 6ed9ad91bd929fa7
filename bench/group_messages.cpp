// The group-message screens at size: the history of one group message of
// 10,000 stored messages (quick mode: 500) opened in a window until its
// first page (the newest 100 with their time rows) is drawn, against the
// bare read of the same rows as plain dictionaries in the same run; and a
// search typed into the receiver picker over an address book of 5,000
// parents (50 groups of 100; quick mode: 5 groups), each keystroke setting
// the search text, which searches every listed group and lays out the
// results, as a share of one 16.7 ms frame. The history's first page is
// also scrolled from its top to its end a step at a time: the median and
// slowest frame, against the same texts as plain one-line rows.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "bench/BenchRegistry.h"
#include "bench/BenchRole.h"
#include "bench/BenchScroll.h"
#include "bench/BenchTiming.h"
#include "contacts/ContactModels.h"
#include "contacts/ContactModuleData.h"
#include "core-session/QuvGlobal.h"
#include "core-session/RoleModel.h"
#include "data/DBHelper.h"
#include "data/ModelDates.h"
#include "messages/MessageConstants.h"
#include "messages/MessageModels.h"
#include "messages/MessagesGroupHistoryViewController.h"
#include "messages/MsgModuleData.h"
#include "messages/OvReceiverViewController.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Sandbox.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Renderer.h"
#include "platform/ui/SearchBar.h"
#include "platform/ui/Window.h"
#include "shell/BaseNavigationViewController.h"

namespace group_messages_bench {

namespace {

namespace ui = platform::ui;
using quv::bench::millisFor;

// Fills the message table and the address-book cache once, then in each round opens the group
// history, reads the same page bare and types a search into the receiver picker. The history finds
// its conversation through the recentChat row stored with the messages, and the picker works on
// the cached groups and persons. Between screens the window is emptied and the queues drained, so
// that work left by one does not fall into the time of the next. Medians are reported for opening,
// reading and typing, while scrolling keeps its best run.
constexpr double kFrameMillis = 1000.0 / 60;
const int kMessages = quv::bench::sized(10000, 500);
const int kParentGroups = quv::bench::sized(50, 5);
const int kRounds = quv::bench::sized(7, 1);
constexpr const char* kGroup = "900";

// Takes a copy, so the caller's samples keep their order. The list must not be empty; an even
// count gives the upper of the two middle values, so 1, 2, 3, 4 gives 3.
double medianOf(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// A group message every ten minutes from 2015-01-01 on, a longer pause every
// fifth one (a time row), every thirtieth one failed.
std::string dtOf(int i) {
    // Integer division adds the extra 15 minutes at every fifth message: message 4 is 40 minutes
    // after the start and message 5 is 65, a gap of 25 instead of 10. The 64-bit operands matter
    // because 9,999 × 600,000 exceeds a 32-bit int.
    return quv::ModelDates::textFromDate(
        platform::Date::fromMillis(1420070400000LL + int64_t{i} * 600000 + int64_t{i / 5} * 900000));
}

void generateHistory(int64_t roleId) {
    auto imp = quv::DBHelper::sharedDBHelper()->imp();
    std::vector<quv::ColumnValues> messages;
    messages.reserve(kMessages);
    for (int i = 0; i < kMessages; ++i) {
        messages.push_back({{"msgId", "g" + std::to_string(i)},
                            {"chatId", kGroup},
                            {"chatName", "三年级一班家长"},
                            {"chatType", 2},
                            {"senderId", roleId},
                            {"senderType", 1},
                            {"senderName", "王老师"},
                            {"receiverId", kGroup},
                            {"groupId", kGroup},
                            {"messageType", 4},
                            {"sendType", 4},
                            {"subSendType", 0},
                            {"content", "各位家长好，明天的活动请准时到校，第" + std::to_string(i) + "条通知。"},
                            {"dt", dtOf(i)},
                            {"sendState", i % 30 == 0 ? -1 : 1},
                            {"isReaded", 1}});
    }
    imp->batchInserDataToTable("message", messages);
    // The conversation's row must carry the group's chatId for groupConversation to find it. It
    // names the last message generated, which is also the newest, since dtOf grows with i.
    imp->batchInserDataToTable("recentChat", {{{"chatId", kGroup},
                                               {"chatName", "三年级一班家长"},
                                               {"chatType", 2},
                                               {"sendType", 4},
                                               {"subSendType", 0},
                                               {"msgId", "g" + std::to_string(kMessages - 1)},
                                               {"dt", dtOf(kMessages - 1)},
                                               {"unReadCount", 0}}});
}

// The same first page read bare: the newest 100 messages of the group, as dictionaries.
size_t bareFirstPage() {
    auto imp = quv::DBHelper::sharedDBHelper()->imp();
    // The limit matches the history's first page, and both table sizes hold more than 100
    // messages, so the read is equally long in quick mode.
    auto rows = imp->fetchDataWithSql(
        quv::SqlStatement("select * from message where chatId = ? and sendType = 4 order by dt desc limit 100",
                          {kGroup}),
        [](quv::sql::ResultSet* rs) {
            std::vector<nlohmann::json> found;
            while (rs && rs->next()) found.push_back(rs->resultDictionary());
            return found;
        });
    return rows.size();
}

// Called inside the timed opening, so looking up the conversation is part of the history's cost.
// Gives null when no recent row has the group's chatId.
std::shared_ptr<quv::RecentMessageInfo> groupConversation() {
    for (const auto& row :
         quv::MsgModuleData::getRecentMessagesWithSendType(quv::sendType::kSmsAndNotice, quv::subSendType::kAny)) {
        if (row && row->chatId == kGroup) return row;
    }
    return nullptr;
}

// The parents' groups as the address-book cache holds them, with a teachers' group.
void installBook() {
    quv::ContactModuleData::GroupList groups;
    quv::ContactModuleData::PersonList persons;
    // One counter runs through teachers and parents, so no two persons share an id.
    int64_t nextId = 100000;
    auto addGroup = [&](const std::string& id, int32_t type, const std::string& name, int count) {
        auto group = std::make_shared<quv::GroupInfo>();
        group->groupId = id;
        group->belong = "0";
        group->type = type;
        group->name = name;
        group->count = count;
        groups.push_back(group);
    };
    auto addPerson = [&](const std::string& groupId, int32_t type, const std::string& name) {
        auto person = std::make_shared<quv::PersonModel>();
        person->personId = nextId++;
        person->type = type;
        person->name = name;
        // Adding the id to an eight-digit base keeps the number at eleven digits: id 100000 gives
        // 13910100000.
        person->phone = "139" + std::to_string(10000000 + person->personId);
        person->groupIds = groupId;
        person->quvEnable = true;
        persons.push_back(person);
    };
    addGroup("1", quv::groupType::kTeachers, "全体老师", 20);
    for (int i = 0; i < 20; ++i) addPerson("1", quv::personType::kTeacher, "老师" + std::to_string(i));
    for (int g = 0; g < kParentGroups; ++g) {
        const std::string id = std::to_string(2000 + g);
        // The count passed here has to agree with the number of persons added by the loop below.
        addGroup(id, quv::groupType::kParents, std::to_string(g + 1) + "班家长", 100);
        // Numbering continues across groups, so parents' names are unique: group 2, parent 5 is
        // 家长205.
        for (int i = 0; i < 100; ++i) addPerson(id, quv::personType::kParent, "家长" + std::to_string(g * 100 + i));
    }
    quv::ContactModuleData::updateCacheContactsWithGroups(groups, persons);
}

}  // namespace

QUV_BENCHMARK(group_messages) {
    auto role = quv::bench::roleWithTables();
    if (!role) return 1;
    // The sender of the history and the picker is a teacher.
    quv::QuvGlobal::sharedQuvGlobal()->updateCurrentRole([](quv::RoleModel& r) { r.roleType = 1; });
    // Uses the role's own id as the sender, after its type has been set to the 1 stored as
    // senderType.
    generateHistory(role->roleId);
    installBook();
    auto window = ui::View::make<ui::Window>();
    window->makeKeyAndVisible();

    std::vector<double> open, bare, keystroke;
    quv::bench::FrameTimes scroll, plainScroll;
    size_t scrolledRows = 0;
    constexpr double kScrollStep = 40;
    size_t checksum = 0;
    // Typed one after another these make 家, 家长, 家长1, 家长12 and 家长123, so the search narrows. In the
    // full book 11 parents' names begin with the last text: 123 and 1230 to 1239.
    const std::vector<std::string> keystrokes = {"家", "长", "1", "2", "3"};
    for (int round = 0; round < kRounds; ++round) {
        auto history = std::make_shared<quv::MessagesGroupHistoryViewController>();
        open.push_back(millisFor([&] {
            history->setRecentMessageInfo(groupConversation());
            history->setHistoryType(1);
            window->setRootViewController(std::make_shared<quv::BaseNavigationViewController>(history));
            window->layoutIfNeeded();
            // The page may arrive through the main loop, so the loop runs until there are rows,
            // for at most 120 seconds.
            platform::RunLoop::main().runUntil([&] { return !history->dataSource().empty(); },
                                               std::chrono::seconds(120));
            // Lays out the rows that came in during the wait; the screenshot then renders them, so
            // the time ends with a drawn page.
            window->layoutIfNeeded();
            ui::render::screenshot(2);
        }));
        checksum += history->dataSource().size();
        bare.push_back(millisFor([&] { checksum += bareFirstPage(); }));
        if (round < 3) {
            // Background work is finished first and then whatever it posted to the main loop, so
            // neither disturbs the scrolled frames.
            platform::dispatch::drainGlobalQueues();
            platform::RunLoop::main().runUntilIdle();
            auto s = quv::bench::summariseFrames(quv::bench::scrollFrames(*window, *history->tableView, kScrollStep));
            std::vector<std::string> texts;
            for (const auto& message : history->dataSource()) {
                // A missing message or content becomes an empty row, so the plain list has as many
                // rows as the history.
                texts.push_back(message && message->content ? *message->content : std::string());
            }
            scrolledRows = texts.size();
            window->setRootViewController(nullptr);
            platform::dispatch::drainGlobalQueues();
            platform::RunLoop::main().runUntilIdle();
            auto p = quv::bench::summariseFrames(quv::bench::plainScrollFrames(*window, texts, kScrollStep));
            // The whole result of the run with the lower slowest frame is kept, so the median and
            // slowest printed belong to one run. The history and the plain rows are chosen
            // separately, possibly from different rounds. Round 0 is taken as it is, there being
            // nothing to compare with.
            if (round == 0 || s.slowest < scroll.slowest) scroll = s;
            if (round == 0 || p.slowest < plainScroll.slowest) plainScroll = p;
        }
        window->setRootViewController(nullptr);
        platform::dispatch::drainGlobalQueues();
        platform::RunLoop::main().runUntilIdle();

        auto picker = std::make_shared<quv::OvReceiverViewController>();
        window->setRootViewController(std::make_shared<quv::BaseNavigationViewController>(picker));
        window->layoutIfNeeded();
        // The picker must have its choices before typing starts, or the first keystroke would be
        // measured without the full book.
        platform::RunLoop::main().runUntil([&] { return picker->choiceReady(); }, std::chrono::seconds(120));
        window->layoutIfNeeded();
        std::string typed;
        for (const auto& key : keystrokes) {
            typed += key;
            // Covers what setting the text and laying out do before they return; neither the main
            // loop nor a drawing runs inside the time.
            keystroke.push_back(millisFor([&] {
                picker->questionSearchBar()->setText(typed);
                window->layoutIfNeeded();
            }));
            // Read after the clock stops; no search group counts as zero.
            checksum += picker->searchGroup() ? picker->searchGroup()->persons.size() : 0;
        }
        window->setRootViewController(nullptr);
        platform::dispatch::drainGlobalQueues();
        platform::RunLoop::main().runUntilIdle();
        // The search bar's keyboard slides away with the picker; the next
        // round's history is scrolled once it has gone, as a person sees it.
        platform::RunLoop::main().runUntil(
            [] {
                auto keys = ui::Keyboard::shared()->window();
                return !ui::Keyboard::shared()->isVisible() && (!keys || keys->isHidden());
            },
            std::chrono::seconds(120));
    }
    // The typing median mixes the five text lengths: seven rounds give 35 samples, of which the
    // 18th smallest is reported.
    const double o = medianOf(open), b = medianOf(bare), k = medianOf(keystroke);
    // Must follow installBook: 20 teachers and 100 parents a group, 5,020 at full size and 520 in
    // quick mode.
    const int persons = 20 + kParentGroups * 100;
    std::printf("%d group messages in one history; %d rounds (medians; checksum %zu)\n", kMessages, kRounds, checksum);
    std::printf("history to its first drawn page of 100:  %.2f ms, bare read %.3f ms, ratio %.1f\n", o, b, o / b);
    std::printf("history's first page (%zu messages) scrolled by %.0f points, %d frames, best of 3:\n", scrolledRows,
                kScrollStep, scroll.count);
    std::printf("  plain one-line rows (baseline): median %.2f ms, slowest %.2f ms, 1.00\n", plainScroll.median,
                plainScroll.slowest);
    // The two ratios are the median and the slowest frame against the plain rows; a baseline of
    // zero prints 0 instead of dividing.
    std::printf("  the history:                    median %.2f ms, slowest %.2f ms, %.2f / %.2f\n", scroll.median,
                scroll.slowest, plainScroll.median > 0 ? scroll.median / plainScroll.median : 0,
                plainScroll.slowest > 0 ? scroll.slowest / plainScroll.slowest : 0);
    std::printf("receiver picker search, %d persons:    %.2f ms per keystroke (%.2f of a frame)\n", persons, k,
                k / kFrameMillis);
    // Hidden before the last drain, so background work still queued is finished before the
    // benchmark returns.
    window->setHidden(true);
    platform::dispatch::drainGlobalQueues();
    return 0;
}

}  // namespace group_messages_bench
