// The learning-app models: what a reply item makes of them, their JSON form,
// the opening rules per edition, and the grouping of service packages.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "data/Edition.h"
#include "platform/foundation/Bundle.h"
#include "platform/ui/Application.h"
#include "session/BusinessModels.h"
#include "study/CPModuleData.h"
#include "tests/support/LearningAppItems.h"

using namespace quv;
using namespace quv::test;
using nlohmann::json;

namespace {

// Makes the code under test see another edition by overriding the bundle's name. The override
// lasts beyond the call, so a case that depends on the edition has to set its own first.
void runAs(const std::string& edition) {
    platform::Bundle::main().overrideInfo("CFBundleName", edition);
}

// The item is taken by value, so the caller's copy keeps the key. The table of small models relies
// on this when it strips different keys from one shared item.
json withoutKey(json item, const char* key) {
    item.erase(key);
    return item;
}

}  // namespace

TEST(CPModels, AReplyItemMakesAnAppAsTheKeyMapAndTheSchemeRuleSay) {
    struct Case {
        const char* name;
        json item;
        // The defaults describe a plain item with id 5 that reads well, so each row of the table
        // names just the point where it differs.
        bool reads = true;
        int64_t cpId = 5;
        std::string urlScheme = "";
        // nullopt stands for no description in the reply and "" for an empty one; the model keeps
        // the two apart.
        std::optional<std::string> desc = std::nullopt;
    };
    const Case cases[] = {
        {.name = "a bare scheme gains its suffix",
         .item = appItem(5, {{"pakagename", "kousuan"}}),
         .urlScheme = "kousuan://"},
        {.name = "a scheme holding :// anywhere stays",
         .item = appItem(5, {{"pakagename", "a://b"}}),
         .urlScheme = "a://b"},
        {.name = "a blank scheme stays", .item = appItem(5, {{"pakagename", "  "}}), .urlScheme = "  "},
        {.name = "the older spelling, as it is", .item = appItem(5, {{"packagename", "old"}}), .urlScheme = "old"},
        {.name = "the other older spelling", .item = appItem(5, {{"packageName", "Old"}}), .urlScheme = "Old"},
        {.name = "the mapped key wins over the older ones",
         .item = appItem(5, {{"pakagename", "new"}, {"packagename", "old"}}),
         .urlScheme = "new://"},
        {.name = "without an id the id is 0", .item = withoutKey(appItem(5), "id"), .cpId = 0},
        {.name = "a description is kept", .item = appItem(5, {{"desc", ""}}), .desc = ""},
        {.name = "no isPay", .item = withoutKey(appItem(5), "isPay"), .reads = false},
        {.name = "no type", .item = withoutKey(appItem(5), "type"), .reads = false},
        {.name = "no status", .item = withoutKey(appItem(5), "status"), .reads = false},
        {.name = "no experienceType", .item = withoutKey(appItem(5), "experienceType"), .reads = false},
        {.name = "no price", .item = withoutKey(appItem(5), "price"), .reads = false},
        {.name = "no users", .item = withoutKey(appItem(5), "users"), .reads = false},
        {.name = "no pageViewsCount", .item = withoutKey(appItem(5), "pageViewsCount"), .reads = false},
        {.name = "no isExperience", .item = withoutKey(appItem(5), "isExperience"), .reads = false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto app = modelFromDictionary<CPModel>(c.item);
        // Checks both directions: an item lacking a required key must give null, and the others
        // must not. The null cases end at the next line, before the model is used.
        ASSERT_EQ(app != nullptr, c.reads);
        if (!app) continue;
        EXPECT_EQ(app->cpId, c.cpId);
        EXPECT_EQ(app->urlScheme, c.urlScheme);
        EXPECT_EQ(app->desc, c.desc);
        // Texts the model answers with "" when none came.
        EXPECT_EQ(app->provider, "");
        EXPECT_EQ(app->serviceTel, "");
        EXPECT_EQ(app->direction, "");
        EXPECT_EQ(app->feedback, "");
    }
}

TEST(CPModels, TheJsonFormWritesTheReplysKeyNames) {
    auto app = modelFromDictionary<CPModel>(appItem(7, {{"pakagename", "kousuan"}, {"isPay", 1}}));
    ASSERT_TRUE(app);
    const json form = app->toDictionary();
    // A missing key yields a null value here, so the comparison fails with a message instead of
    // throwing.
    EXPECT_EQ(form.value("id", json()), 7);
    // The form holds the completed scheme, not the "kousuan" that came in. Reading it back is
    // still exact, because a scheme that already holds "://" gains no second suffix.
    EXPECT_EQ(form.value("pakagename", json()), "kousuan://");
    EXPECT_EQ(form.value("isPay", json()), 1);
    for (const char* field : {"cpId", "urlScheme", "payStatus"}) EXPECT_FALSE(form.contains(field)) << field;
    // Read back, the form is the same app.
    auto again = modelFromDictionary<CPModel>(form);
    ASSERT_TRUE(again);
    EXPECT_TRUE(again->isEqualToModel(*app));

    // A category: both keys required; its choice is not part of the form.
    EXPECT_FALSE(modelFromDictionary<CPCategoryModel>(json{{"id", 3}}));
    // The item carries a choice on purpose: it must be ignored when read, so the category comes
    // out unselected, and it must be absent from the written form.
    auto category = modelFromDictionary<CPCategoryModel>(json{{"id", 3}, {"category", "阅读"}, {"isSelected", true}});
    ASSERT_TRUE(category);
    EXPECT_FALSE(category->isSelected);
    EXPECT_EQ(category->toDictionary(), (json{{"category", "阅读"}, {"id", 3}}));
}

// Two separate questions are asked of each app. In these rows it opens at once only with pay
// status 1, and Sorvik also wants it installed while Tarsel does not. The open title appears for
// the two Wendaro editions with status 1 or 3, but not 2, so status 3 can show the title without
// opening at once.
TEST(CPModels, OpeningAtOnceAndTheTryButtonFollowTheEdition) {
    struct Case {
        const char* edition;
        // Goes into the item as "isPay", the reply's name for the pay status.
        uint64_t payStatus;
        bool installed;
        bool opensAtOnce;
        bool openTitle;
    };
    const Case cases[] = {
        {.edition = edition::kTarsel, .payStatus = 1, .installed = false, .opensAtOnce = true, .openTitle = false},
        {.edition = edition::kTarsel, .payStatus = 3, .installed = true, .opensAtOnce = false, .openTitle = false},
        {.edition = edition::kTarsel, .payStatus = 0, .installed = true, .opensAtOnce = false, .openTitle = false},
        {.edition = edition::kKesmar, .payStatus = 2, .installed = true, .opensAtOnce = false, .openTitle = false},
        {.edition = edition::kSorvik, .payStatus = 1, .installed = false, .opensAtOnce = false, .openTitle = false},
        {.edition = edition::kSorvik, .payStatus = 1, .installed = true, .opensAtOnce = true, .openTitle = false},
        {.edition = edition::kWendaro, .payStatus = 1, .installed = true, .opensAtOnce = true, .openTitle = true},
        {.edition = edition::kWendaroProvince,
         .payStatus = 3,
         .installed = true,
         .opensAtOnce = false,
         .openTitle = true},
        {.edition = edition::kWendaroProvince,
         .payStatus = 2,
         .installed = true,
         .opensAtOnce = false,
         .openTitle = false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.edition) + " " + std::to_string(c.payStatus));
        // The edition is set before the app is made and asked, so both steps run under the case's
        // own rules.
        runAs(c.edition);
        auto application = platform::ui::Application::shared();
        if (c.installed) {
            application->registerInstalledScheme("kousuan");
        } else {
            application->unregisterInstalledScheme("kousuan");
        }
        auto app = modelFromDictionary<CPModel>(appItem(5, {{"pakagename", "kousuan"}, {"isPay", c.payStatus}}));
        ASSERT_TRUE(app);
        EXPECT_EQ(app->isCanOpenThirdPartApp(), c.opensAtOnce);
        EXPECT_EQ(app->isOpenTitle(), c.openTitle);
    }
    // The rules' rows as the table holds them.
    EXPECT_FALSE(CPAppRules::of(edition::kTarsel).opensOnlyWhenInstalled);
    EXPECT_TRUE(CPAppRules::of(edition::kSorvik).opensOnlyWhenInstalled);
    EXPECT_FALSE(CPAppRules::of(edition::kSorvik).titleOpensWhenPaidOrTrial);
    EXPECT_TRUE(CPAppRules::of(edition::kWendaro).titleOpensWhenPaidOrTrial);
    // The cases above use five editions and the table has three rows, so not every edition has a
    // row of its own.
    EXPECT_EQ(CPAppRules::table().rows().size(), 3u);
}

// This app is built in code and not read from a reply, which is why its id is 0 and its original
// is empty.
TEST(CPModels, ThePresetApp) {
    auto app = CPModuleData::SorvikCpModel();
    EXPECT_EQ(app->name, "Fendrel");
    EXPECT_EQ(app->orderNum, "233349");
    EXPECT_EQ(app->ages, "3-8岁");
    EXPECT_EQ(app->experienceType, 1u);
    EXPECT_EQ(app->type, 4u);
    EXPECT_EQ(app->feedback, "230003位家长正在使用Fendrel");
    EXPECT_EQ(app->cpId, 0);
    EXPECT_TRUE(app->original.empty());
    EXPECT_EQ(app->url, platform::Bundle::main().settingString(CPModuleData::kPresetAppPageSetting));
    // Needed beside the comparison above, which would also hold if the setting were missing and
    // both sides were empty.
    EXPECT_FALSE(app->url.empty());
}

// Each small model of the requests leaves out an item without its required keys.
TEST(CPModels, RequiredKeysOfTheSmallModels) {
    struct Case {
        const char* name;
        // Hides the model's type behind one signature, so that rows for different models fit in
        // one table.
        std::function<bool(const json&)> reads;
        json item;
        bool expected;
    };
    // The argument carries a type and nothing else: the null pointer is never dereferenced, and T
    // is the type it points to. Each call gives a function that says whether an item makes a T.
    auto reads = [](auto* tag) {
        using T = std::remove_pointer_t<decltype(tag)>;
        return std::function<bool(const json&)>(
            [](const json& item) { return modelFromDictionary<T>(item) != nullptr; });
    };
    // Complete for the group model. The rows below take one key away at a time: without
    // "businessCode" it still reads, without "price" it does not, while the plain package model
    // accepts the same item without a price.
    const json group = {{"businessCode", "EN"}, {"openedDate", 0}, {"price", 5},       {"usedMonth", 0},
                        {"status", false},      {"belongTo", "0"}, {"isPackage", true}};
    const Case cases[] = {
        {.name = "type id",
         .reads = reads(static_cast<CPRecommandType*>(nullptr)),
         .item = {{"name", "阅读"}},
         .expected = false},
        {.name = "shortcut id",
         .reads = reads(static_cast<CPShortcutModel*>(nullptr)),
         .item = {{"name", "x"}},
         .expected = false},
        {.name = "shortcut",
         .reads = reads(static_cast<CPShortcutModel*>(nullptr)),
         .item = {{"id", 1}},
         .expected = true},
        {.name = "school package id",
         .reads = reads(static_cast<CPBusinessModel*>(nullptr)),
         .item = {{"price", 5}},
         .expected = false},
        {.name = "school package",
         .reads = reads(static_cast<CPBusinessModel*>(nullptr)),
         .item = {{"id", "PA"}},
         .expected = true},
        {.name = "group package",
         .reads = reads(static_cast<BusinessDetailGroupModel*>(nullptr)),
         .item = group,
         .expected = true},
        {.name = "group package without a code",
         .reads = reads(static_cast<BusinessDetailGroupModel*>(nullptr)),
         .item = withoutKey(group, "businessCode"),
         .expected = true},
        {.name = "group package without a price",
         .reads = reads(static_cast<BusinessDetailGroupModel*>(nullptr)),
         .item = withoutKey(group, "price"),
         .expected = false},
        {.name = "plain package without a price",
         .reads = reads(static_cast<BusinessDetailModel*>(nullptr)),
         .item = withoutKey(group, "price"),
         .expected = true},
        {.name = "review without id",
         .reads = reads(static_cast<ServiceCheck4UserModel*>(nullptr)),
         .item = {{"userName", "x"}},
         .expected = false},
        {.name = "order record without period",
         .reads = reads(static_cast<BusinessOrderModel*>(nullptr)),
         .item = {{"price", 1}},
         .expected = false},
        {.name = "bound device, nothing but the envelope",
         .reads = reads(static_cast<CPDeviceInfoModel*>(nullptr)),
         .item = {{"cmd", "100913"}, {"state", 1}, {"dt", 0}},
         .expected = true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.reads(c.item), c.expected);
    }
}

// A family's records keep whatever fits their fields and never fail.
TEST(CPModels, AFamilysRecordsAreFilledFromTheirDictionary) {
    ProjectModel p;
    // Fills an existing record in place, so there is no null result to test. A value that does not
    // fit leaves its own field unset and the others are still read.
    fillFromItem(p, json{{"businessCode", "PA"},
                         {"price", "不是数"},
                         {"status", 1},
                         {"payType", 2},
                         {"isGroupBusiness", true},
                         {"subBusinessDetailModels", json::array({{{"businessCode", "x"}}})}});
    EXPECT_EQ(p.businessCode, "PA");
    EXPECT_EQ(p.price, std::nullopt) << "a text that is no number is no price, not 0";
    EXPECT_EQ(p.status, 1);
    // A number sent for a text field is kept as its text, so 2 becomes "2".
    EXPECT_EQ(p.payType, "2");
    EXPECT_FALSE(p.isGroupBusiness) << "set by the grouping only";
    // The item's own list of members is ignored as well; members come from
    // organizeBusinessGroup().
    EXPECT_TRUE(p.subBusinessDetailModels.empty());
}

// A package whose belongTo is "0" is at the top level. Any other goes under each top-level package
// whose businessCode equals its belongTo, wherever the two stand in the input, and a package that
// gains a member is marked as a group.
TEST(CPModels, PackagesGroupUnderTheirTopLevelPackage) {
    auto package = [](const char* code, const char* belongTo, bool group = false) {
        auto p = std::make_shared<ProjectModel>();
        p->businessCode = code;
        p->belongTo = belongTo;
        p->isGroupBusiness = group;
        return p;
    };
    // Writes the result as one text to compare: the code, "*" for a group, then the members in
    // brackets with a space after each. Package A with member A-1 gives "A*(A-1 ) ". The codes are
    // dereferenced unchecked, which holds because package() sets one on each record.
    auto describe = [](const std::vector<std::shared_ptr<ProjectModel>>& top) {
        std::string out;
        for (const auto& p : top) {
            out += *p->businessCode + (p->isGroupBusiness ? "*" : "") + "(";
            for (const auto& m : p->subBusinessDetailModels) out += *m->businessCode + " ";
            out += ") ";
        }
        return out;
    };
    struct Case {
        const char* name;
        std::vector<std::shared_ptr<ProjectModel>> input;
        std::string grouped;
    };
    // No input but B sets the group mark, so a "*" on A shows that the grouping put it there. B
    // keeps its mark without members, and C, which has neither, stays plain.
    const Case cases[] = {
        {.name = "nothing", .input = {}, .grouped = ""},
        {.name = "a member before its package",
         .input = {package("A-1", "A"), package("A", "0")},
         .grouped = "A*(A-1 ) "},
        {.name = "an orphan is dropped", .input = {package("A", "0"), package("X-1", "X")}, .grouped = "A() "},
        {.name = "a member of two packages with one code is in both",
         .input = {package("A", "0"), package("A", "0"), package("A-1", "A")},
         .grouped = "A*(A-1 ) A*(A-1 ) "},
        {.name = "a package without members keeps its mark",
         .input = {package("B", "0", true), package("C", "0")},
         .grouped = "B*() C() "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(describe(CPModuleData::organizeBusinessGroup(c.input)), c.grouped);
    }
}
