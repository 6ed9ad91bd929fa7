// The public-account directory and the campus news, to their first frames.
//
// The directory opened on a category of 2,000 stored accounts: the stored
// categories and the category's 200 most recently changed accounts read and
// sorted by pinyin, the screen built, laid out and drawn once; against the
// bare read of the same 200 rows from the table, in the same run.
//
// The campus news after 100 pages of ten (each page asked for and answered
// by the loopback back end): the list reloaded, laid out and drawn once with
// its 1,000 cards; against a plain table of the same 1,000 rows (their
// titles in default cells) reloaded, laid out and drawn once.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "bench/BenchRegistry.h"
#include "bench/BenchRole.h"
#include "bench/BenchRounds.h"
#include "bench/BenchTiming.h"
#include "contacts/ContactModuleData.h"
#include "data/DBHelper.h"
#include "data/DataConfig.h"
#include "data/Model.h"
#include "data/ModelDates.h"
#include "desk/DeskItemModels.h"
#include "desk/MainIndexModuleData.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/Label.h"
#include "platform/ui/Renderer.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/Window.h"
#include "public-accounts/NewsViewController.h"
#include "public-accounts/PublicAccountData.h"
#include "public-accounts/PublicAccountDirectoryViews.h"
#include "public-accounts/PublicAccountListViewController.h"
#include "shell/BaseNavigationViewController.h"
#include "tests/support/ServerEnvelope.h"
#include "tests/support/TestBackend.h"

namespace public_accounts_bench {

namespace {

namespace ui = platform::ui;
using nlohmann::json;
using quv::bench::millisFor;

// The stored category, the filter in bareRead and the category list served by the back end use
// this one id, so the server's answer names the category already stored.
constexpr int64_t kCategory = 1;
constexpr int64_t kBase = 1'700'000'000'000;  // ms

using quv::bench::medianOf;

// Names of two to five ideographs drawn from a spread of initials.
std::string accountName(int i) {
    static const char* const parts[] = {"青", "禾", "阅", "读", "数", "学", "家", "长", "校", "园",
                                        "广", "播", "名", "师", "课", "堂", "教", "育", "服", "务"};
    std::string name;
    const int length = 2 + i % 4;
    // The base-20 digits of i * 7919 + 13, lowest first, pick the parts, so a given i has the same
    // name in every run. For i = 1 the value is 7932 and the length 3: remainders 12, 16 and 19
    // give 名教务. Small values run out of digits and continue with part 0, as i = 0 gives 师青. The
    // sum fits a 32-bit int up to i = 271,181.
    for (int k = 0, v = i * 7919 + 13; k < length; ++k, v /= 20) name += parts[v % 20];
    return name;
}

void storeDirectory(int accounts) {
    quv::PublicAccountCategoryRow category;
    category.categoryId = kCategory;
    category.name = "学校";
    quv::PublicAccountCategoryTable::sharedPublicAccountCategoryTable()->insertRow(category);
    auto table = quv::PublicAccountTable::sharedPublicAccountTable();
    for (int i = 0; i < accounts; ++i) {
        quv::PublicAccountRow row;
        row.accountId = 10000 + i;
        row.categoryId = kCategory;
        row.name = accountName(i);
        row.remarks = "学校的新闻和活动";
        row.following = i % 3 == 0;
        // The multiplication scatters the times over the insertion order: with 2,000 accounts, i =
        // 1 lands on minute 1919 and i = 2 on minute 1838. As 7919 shares no factor with 2,000 or
        // 100, each account gets its own minute, so which accounts are the newest is not left to
        // ties.
        row.dt = platform::Date::fromMillis(kBase + int64_t{(i * 7919) % accounts} * 60'000);
        table->insertRow(row);
    }
}

// The rows the directory shows, read as the table does but without the name order.
size_t bareRead() {
    quv::SqlStatement where;
    where.sql = "isDelete = 0 and categoryId = ?";
    where.arguments.emplace_back(kCategory);
    // Sorting by dt together with the limit selects the newest accounts, whatever order they were
    // inserted in. The rows are also turned into PublicAccountRow models, so the baseline includes
    // that conversion.
    auto rows = quv::DBHelper::sharedDBHelper()->imp()->fetchDataFromTableStr(
        "publicAccount", where, "dt", quv::kSortDescending, quv::PublicAccountListViewController::kAccountLimit,
        quv::modelsFromDictionaryRows<quv::PublicAccountRow>);
    return rows.size();
}

// Returns the milliseconds from constructing the screen to its first drawn frame and writes the
// number of listed accounts to shown, which must not be null. Counting, waiting and teardown come
// after the clock stops.
double openDirectory(ui::Window& window, size_t* shown) {
    std::shared_ptr<quv::PublicAccountListViewController> directory;
    const double ms = millisFor([&] {
        directory = std::make_shared<quv::PublicAccountListViewController>();
        window.setRootViewController(std::make_shared<quv::BaseNavigationViewController>(directory));
        window.layoutIfNeeded();
        ui::render::screenshot(2);
    });
    *shown = directory->publicAccountListView->personArray.size();
    // Let the server's answers come and go before the next round.
    platform::RunLoop::main().runUntil([] { return false; }, std::chrono::milliseconds(200));
    // The predicate above never holds, so the wait lasts its full 200 ms. The global queues are
    // then drained while the directory is still alive and on the window.
    platform::dispatch::drainGlobalQueues();
    window.setRootViewController(nullptr);
    return ms;
}

// Items run newest first, one minute apart, from kBase - 60,000 ms down. The campus news handler
// relies on this order: it takes the first ten that are older than the time asked for.
json newsItems(int count) {
    json items = json::array();
    for (int i = 0; i < count; ++i) {
        items.push_back({{"id", 5000 + i},
                         {"title", "校园新闻第" + std::to_string(i) + "条：运动会、读书节和开放日"},
                         {"summary", "全校师生在操场举行活动，家长志愿者也参加了。"},
                         {"image", ""},
                         {"dt", kBase - int64_t{i + 1} * 60'000},
                         {"comments", i % 1500},
                         {"url", "http://127.0.0.1/news"}});
    }
    return items;
}

// A plain table of the news titles in default cells.
class PlainRows : public ui::TableViewDataSource {
public:
    explicit PlainRows(std::vector<std::string> titles) : titles_(std::move(titles)) {}
    long numberOfRowsInSection(ui::TableView&, long) override { return static_cast<long>(titles_.size()); }
    std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& table, const ui::IndexPath& path) override {
        auto cell = table.dequeueReusableCellWithIdentifier("plain");
        if (!cell) cell = ui::View::make<ui::TableViewCell>(ui::TableViewCellStyle::Default, "plain");
        // A reused cell can still carry its former row's title, so the text is set every time, not
        // just for new cells.
        cell->textLabel()->setText(titles_[static_cast<size_t>(path.row)]);
        return cell;
    }

private:
    std::vector<std::string> titles_;
};

}  // namespace

// Two comparisons share one window and one back end: first the directory, then the news. The
// targets are printed, not enforced: once the role is there the result is 0 whatever the ratios,
// so a slow run shows only in the figures.
QUV_BENCHMARK(public_accounts) {
    if (!quv::bench::roleWithTables()) return 1;
    quv::test::TestBackend backend;
    // Set before a screen is opened, so that the requests the screens send go to the loopback back
    // end.
    platform::Bundle::setServerOverrideForTesting(backend.baseUrl());
    quv::test::speakServerEnvelope(backend);
    const std::string contacts = quv::DataConfig::GET_CONTACTS_MODULE();
    json categories = quv::test::envelope(1, "ok", quv::ContactModuleData::kPublicAccountCategoryCmd);
    categories["items"] = json::array({{{"id", kCategory}, {"name", "学校"}}});
    backend.on(quv::test::commandRoute(contacts, quv::ContactModuleData::kPublicAccountCategoryCmd),
               quv::test::Reply{.body = categories.dump()});
    json noAccounts = quv::test::envelope(1, "ok", quv::ContactModuleData::kPublicAccountListCmd);
    noAccounts["items"] = json::array();
    backend.on(quv::test::commandRoute(contacts, quv::ContactModuleData::kPublicAccountListCmd),
               quv::test::Reply{.body = noAccounts.dump()});

    const int accounts = quv::bench::sized(2000, 100);
    const int pages = quv::bench::sized(100, 5);
    const int rounds = quv::bench::sized(7, 1);
    storeDirectory(accounts);
    auto window = ui::View::make<ui::Window>();
    window->makeKeyAndVisible();

    std::vector<double> directoryTimes, readTimes;
    // Both counts are overwritten in each round, so the printed ones are the last round's.
    size_t shown = 0, read = 0;
    for (int round = 0; round < rounds; ++round) {
        readTimes.push_back(millisFor([&] { read = bareRead(); }));
        directoryTimes.push_back(openDirectory(*window, &shown));
    }
    const double directory = medianOf(directoryTimes), bare = medianOf(readTimes);
    std::printf("public-account directory: a category of %d stored accounts, %zu shown (%zu read); median of %d\n",
                accounts, shown, read, rounds);
    std::printf("bare read of the rows (baseline): %.2f ms, 1.00\n", bare);
    std::printf("directory to its first frame: %.2f ms, %.2f (target at most 2)\n", directory,
                bare > 0 ? directory / bare : 0);

    // The campus news: the pages one after the other, as pull-ups bring them.
    const json items = newsItems(pages * 10);
    backend.onRequest(
        quv::test::commandRoute(quv::DataConfig::GET_MAININDEX_MODULE(), quv::MainIndexModuleData::kCampusNewsCmd),
        [items](const quv::test::RecordedRequest& r) {
            const json body = r.json ? *r.json : json::object();
            const int64_t before = body.value("dt", int64_t{0});
            json page = json::array();
            for (const auto& item : items) {
                // Leaving out equal times as well as newer ones keeps the last item of a page from
                // coming twice. A request with the time of item 9, kBase - 600,000, skips items 0
                // to 9 and gets 10 to 19. A time of 0, also used when the body has none, gives the
                // first page.
                if (before > 0 && item["dt"].get<int64_t>() >= before) continue;
                if (page.size() < 10) page.push_back(item);
            }
            json reply = quv::test::envelope(1, "ok", quv::MainIndexModuleData::kCampusNewsCmd);
            reply["items"] = page;
            return quv::test::Reply{.body = reply.dump()};
        });
    auto news = std::make_shared<quv::NewsViewController>();
    window->setRootViewController(std::make_shared<quv::BaseNavigationViewController>(news));
    window->layoutIfNeeded();
    // Opening the screen brings page 1; later ones need a footer refresh. The wanted size is a
    // running total, so each pull-up starts after the page before it has arrived, or after 30
    // seconds. A page that fails to arrive does not stop the loop; it shows in the printed item
    // count.
    for (int page = 1; page <= pages; ++page) {
        const size_t want = static_cast<size_t>(page) * 10;
        if (page > 1) news->beginFooterRefesh();
        platform::RunLoop::main().runUntil([&] { return news->msgArray().size() >= want; }, std::chrono::seconds(30));
    }
    std::vector<std::string> titles;
    for (const auto& item : news->msgArray()) titles.push_back(item->title);
    auto rows = std::make_shared<PlainRows>(titles);
    // Takes the news table's frame, so both tables fill the same area.
    auto plain = ui::View::make<ui::TableView>(news->tableView->frame(), ui::TableViewStyle::Plain);
    plain->setDataSource(rows);
    std::vector<double> newsTimes, plainTimes;
    for (int round = 0; round < rounds; ++round) {
        // Only one of the two tables is shown during each measurement, and the switch happens
        // outside the clock, so neither time includes the other table.
        news->tableView->setHidden(false);
        plain->removeFromSuperview();
        newsTimes.push_back(millisFor([&] {
            news->tableView->reloadData();
            window->layoutIfNeeded();
            ui::render::screenshot(2);
        }));
        news->tableView->setHidden(true);
        news->view()->addSubview(plain);
        plainTimes.push_back(millisFor([&] {
            plain->reloadData();
            window->layoutIfNeeded();
            ui::render::screenshot(2);
        }));
    }
    const double listed = medianOf(newsTimes), baseline = medianOf(plainTimes);
    std::printf("campus news: %zu items after %d pages of ten; median of %d\n", news->msgArray().size(), pages, rounds);
    std::printf("plain table of the same rows (baseline): %.2f ms, 1.00\n", baseline);
    std::printf("news list to its first frame: %.2f ms, %.2f (target at most 1.5)\n", listed,
                baseline > 0 ? listed / baseline : 0);
    window->setRootViewController(nullptr);
    window->setHidden(true);
    return 0;
}

}  // namespace public_accounts_bench
