// Typing a search into the contact picker and into the contacts tab over an
// address book of 5,000 persons (50 parents' groups of 98 and a teachers'
// group of 100): each keystroke sets the search text, which searches every
// listed group and lays out the results table, as a share of one 16.7 ms
// frame.
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "bench/BenchRegistry.h"
#include "bench/BenchTiming.h"
#include "contacts/AddressBookMainViewController.h"
#include "contacts/AddressBookViewController.h"
#include "contacts/ContactModels.h"
#include "contacts/ContactModuleData.h"
#include "platform/ui/SearchBar.h"
#include "platform/ui/SearchDisplayController.h"
#include "platform/ui/Window.h"
#include "shell/BaseNavigationViewController.h"
#include "tests/support/TestSession.h"

namespace contact_search_bench {

namespace ui = platform::ui;
using quv::GroupInfo;
using quv::PersonModel;

namespace {

// One frame at 60 per second, 16.67 ms. The report divides the mean keystroke by it, so 5 ms
// prints as 0.30 of a frame.
constexpr double kFrameMillis = 1000.0 / 60;

// The book as the cache holds it: leaf groups with their persons.
void installBook(int parentGroups, int perGroup) {
    // Both lists are filled in memory first and handed to the cache in one call at the end. A
    // person is tied to a group only by the group's id in groupIds, so addPerson must be given the
    // id its group was added with.
    quv::ContactModuleData::GroupList groups;
    quv::ContactModuleData::PersonList persons;
    auto addGroup = [&](const std::string& id, int32_t type, const std::string& name) {
        auto group = std::make_shared<GroupInfo>();
        group->groupId = id;
        group->belong = "0";
        group->type = type;
        group->name = name;
        group->count = perGroup;
        groups.push_back(group);
    };
    // One counter runs through every group, so no two persons share an id or a phone number: the
    // teachers take 100000 to 100099 and the first parent gets 100100, with the phone 13910100100.
    int64_t nextId = 100000;
    auto addPerson = [&](const std::string& groupId, int32_t type, const std::string& name) {
        auto person = std::make_shared<PersonModel>();
        person->personId = nextId++;
        person->type = type;
        person->name = name;
        person->phone = "139" + std::to_string(10000000 + person->personId);
        person->groupIds = groupId;
        person->quvEnable = true;
        persons.push_back(person);
    };
    addGroup("1", quv::groupType::kTeachers, "全体老师");
    for (int i = 0; i < 100; ++i) addPerson("1", quv::personType::kTeacher, "老师" + std::to_string(i));
    for (int g = 0; g < parentGroups; ++g) {
        const std::string id = std::to_string(2000 + g);
        addGroup(id, quv::groupType::kParents, std::to_string(g + 1) + "班家长");
        // Numbering goes on from group to group, so parents' names stay distinct: with 98 to a
        // group, g = 1 and i = 3 give the name ending in 101.
        for (int i = 0; i < perGroup; ++i)
            addPerson(id, quv::personType::kParent, "家长" + std::to_string(g * perGroup + i));
    }
    quv::ContactModuleData::updateCacheContactsWithGroups(groups, persons);
}

// Types the keystrokes one by one; the mean time of one.
double typeInto(ui::Window& window, ui::SearchBar& bar, const std::vector<std::string>& keystrokes) {
    // The text grows by one key each time and is set whole, as a search bar holds it. The layout
    // sits inside the timed step so that the results' rows count towards the keystroke. The list
    // of keystrokes must not be empty, since the total is divided by its length.
    double total = 0;
    std::string typed;
    for (const auto& key : keystrokes) {
        typed += key;
        total += quv::bench::millisFor([&] {
            bar.setText(typed);
            window.layoutIfNeeded();
        });
    }
    return total / static_cast<double>(keystrokes.size());
}

}  // namespace

QUV_BENCHMARK(contact_search) {
    quv::test::signInTestRole(7001);
    const int parentGroups = quv::bench::sized(50, 5);
    installBook(parentGroups, 98);
    auto window = ui::View::make<ui::Window>();
    window->makeKeyAndVisible();
    // The typed text narrows step by step. With 4,900 parents numbered from 0, the names beginning
    // with it number 4,900 after each of the first two keys, then 1,111, 111 and 11, so the mean
    // covers both broad and narrow searches.
    const std::vector<std::string> keystrokes = {"家", "长", "1", "2", "3"};
    const int rounds = quv::bench::sized(3, 1);

    double picker = 0, tab = 0;
    for (int round = 0; round < rounds; ++round) {
        auto screen = std::make_shared<quv::AddressBookViewController>();
        // The mode and contact type are set before the screen goes on the window, so its first
        // layout already has them. Building the screen and opening the search stay outside the
        // timing.
        screen->isEdit = true;
        screen->setContactType(1);
        window->setRootViewController(std::make_shared<quv::BaseNavigationViewController>(screen));
        window->layoutIfNeeded();
        screen->searchDisplay()->setActive(true);
        picker += typeInto(*window, *screen->searchBar(), keystrokes);

        auto book = std::make_shared<quv::AddressBookMainViewController>();
        window->setRootViewController(std::make_shared<quv::BaseNavigationViewController>(book));
        window->layoutIfNeeded();
        book->buildCategories();
        book->questionSearchDisplay()->setActive(true);
        tab += typeInto(*window, *book->questionSearchBar(), keystrokes);
    }
    // Each round added the mean of its own keystrokes, so dividing by the rounds gives a mean over
    // all of them, not a median.
    picker /= rounds;
    tab /= rounds;
    // Repeats the sizes used to fill the book, 100 teachers and 98 parents to a group: 50 groups
    // make 5,000 persons, 5 make 590. Change it together with installBook and its call.
    const int persons = 100 + parentGroups * 98;
    std::printf("contact search: %d persons, picker %.2f ms per keystroke (%.2f of a frame)\n", persons, picker,
                picker / kFrameMillis);
    std::printf("contact search: %d persons, contacts tab %.2f ms per keystroke (%.2f of a frame)\n", persons, tab,
                tab / kFrameMillis);
    window->setRootViewController(nullptr);
    window->setHidden(true);
    return 0;
}

}  // namespace contact_search_bench
