// The lenient dictionary models with file persistence.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "data/ModelFields.h"
#include "helpers/JZModelCell.h"
#include "helpers/SSObjectBase.h"
#include "platform/foundation/Sandbox.h"
#include "platform/ui/Label.h"

namespace quv {

class SampleItemModel : public JZBaseModle {
public:
    std::optional<std::string> base_id;
    std::optional<std::string> title;
    QUV_JZ_MODEL(SampleItemModel, JZBaseModle)
};

class SampleDataModel : public JZBaseModle {
public:
    std::optional<std::string> base_id;
    std::optional<std::string> base_description;
    std::optional<std::string> title;
    int64_t count = 0;
    std::vector<std::shared_ptr<SampleItemModel>> items;
    std::vector<std::string> names;
    std::shared_ptr<SampleItemModel> first;
    QUV_JZ_MODEL(SampleDataModel, JZBaseModle)
};

QUV_MODEL_FIELDS(SampleItemModel) {
    m.allOptional();
    m.field("base_id", &SampleItemModel::base_id);
    m.field("title", &SampleItemModel::title);
}

QUV_MODEL_FIELDS(SampleDataModel) {
    m.allOptional();
    m.field("base_id", &SampleDataModel::base_id);
    m.field("base_description", &SampleDataModel::base_description);
    m.field("title", &SampleDataModel::title);
    m.field("count", &SampleDataModel::count);
    m.field("items", &SampleDataModel::items);
    m.field("names", &SampleDataModel::names);
    m.field("first", &SampleDataModel::first);
}

namespace {

using nlohmann::json;

// A cell of a feature: shows the title of its model and is taller than the base.
class SampleCell : public JZModelCell {
public:
    using JZModelCell::JZModelCell;
    void setModel(std::shared_ptr<JZBaseModle> model) override {
        JZModelCell::setModel(model);
        auto item = std::dynamic_pointer_cast<SampleItemModel>(model);
        textLabel()->setText(item && item->title ? *item->title : "");
    }
    static double heightWithModel(const std::shared_ptr<JZBaseModle>&) { return 88; }
};

TEST(ModelBases, PrefixedKeysAndLenientFilling) {
    struct Case {
        json id;
        std::optional<std::string> baseId;
    };
    const std::vector<Case> cases = {
        {12, "12"},
        {9007199254740993LL, "9007199254740993"},
        {18446744073709551615ULL, "18446744073709551615"},
        {2.75, "2"},
        // Beyond the 64-bit range: unreadable, the field stays as it was.
        {1e19, "kept"},
        {-1e19, "kept"},
        {"abc", "abc"},
        {json::array({1}), "kept"},
        {json::object(), "kept"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id.dump());
        SampleDataModel model;
        model.base_id = "kept";
        model.title = "title kept";
        model.setAttributes(json{{"id", c.id}, {"unknown", 1}, {"title", json::object()}});
        EXPECT_EQ(model.base_id, c.baseId);
        EXPECT_EQ(model.title, "title kept");
    }

    auto model = JZBaseModle::init<SampleDataModel>(json{
        {"description", "about"},
        {"count", 3},
        {"items", json::array({json{{"id", 5}, {"title", "five"}}, json{{"title", "six"}}})},
        {"names", json::array({"a", "b"})},
        {"first", json{{"id", "f"}}},
    });
    EXPECT_EQ(model->base_description, "about");
    EXPECT_EQ(model->count, 3);
    ASSERT_EQ(model->items.size(), 2u);
    EXPECT_EQ(model->items[0]->base_id, "5");
    EXPECT_EQ(model->items[1]->title, "six");
    EXPECT_EQ(model->names, (std::vector<std::string>{"a", "b"}));
    ASSERT_NE(model->first, nullptr);
    EXPECT_EQ(model->first->base_id, "f");
    model->loadData(json{{"title", "later"}});
    EXPECT_EQ(model->count, 3);
    EXPECT_EQ(model->title, "later");

    // Back to a dictionary: field names, empty lists left out.
    model->names.clear();
    json dict = model->getObjDictionary();
    EXPECT_EQ(dict.at("base_description"), "about");
    EXPECT_EQ(dict.count("names"), 0u);
    EXPECT_EQ(dict.count("base_id"), 0u);
    EXPECT_EQ(dict.at("items").size(), 2u);
    EXPECT_EQ(json::parse(model->getObjJsonStr()), dict);

    auto copy = model->copyWithZone();
    auto typed = std::dynamic_pointer_cast<SampleDataModel>(copy);
    ASSERT_TRUE(typed);
    EXPECT_EQ(typed->items.size(), 0u);
    EXPECT_EQ(NSObjectHelper::properties_aps(*copy), (json{{"count", 0}, {"tag", 0}}));
}

TEST(ModelBases, SaveAndLoadFiles) {
    auto model = JZBaseModle::init<SampleDataModel>(json{{"id", 7}, {"items", json::array({json{{"title", "x"}}})}});
    model->tag = 4;
    auto file = platform::sandbox::documents() / "sample.archive";
    ASSERT_TRUE(model->saveToFile(file));
    auto loaded = SSObjectBase::loadFromFile<SampleDataModel>(file);
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->base_id, "7");
    EXPECT_EQ(loaded->tag, 4);
    ASSERT_EQ(loaded->items.size(), 1u);
    EXPECT_EQ(loaded->items[0]->title, "x");
    EXPECT_EQ(SSObjectBase::loadFromFile<SampleDataModel>(platform::sandbox::documents() / "missing"), nullptr);
    ASSERT_TRUE(platform::sandbox::writeFileAtomically(file, "not an archive"));
    EXPECT_EQ(SSObjectBase::loadFromFile<SampleDataModel>(file), nullptr);
    EXPECT_FALSE(model->saveToFile(file / "under a file"));
}

TEST(ModelBases, CellsHoldTheirModelAndIndexes) {
    auto model = JZBaseModle::init<SampleItemModel>(json{{"title", "第一行"}});
    auto base = platform::ui::View::make<JZModelCell>(platform::ui::TableViewCellStyle::Default, "row");
    EXPECT_TRUE(base->clipsToBounds());
    EXPECT_TRUE(base->contentView()->clipsToBounds());
    EXPECT_EQ(JZModelCell::heightWithModel(model), 60);
    base->setModel(model);
    base->setIdx(3);
    base->setSectionIdx(1);
    EXPECT_EQ(base->model(), model);
    EXPECT_EQ(base->idx(), 3u);
    EXPECT_EQ(base->sectionIdx(), 1u);

    std::shared_ptr<JZModelCell> cell = platform::ui::View::make<SampleCell>();
    cell->setModel(model);
    EXPECT_EQ(cell->textLabel()->text(), "第一行");
    EXPECT_EQ(SampleCell::heightWithModel(model), 88);
}

}  // namespace
}  // namespace quv
