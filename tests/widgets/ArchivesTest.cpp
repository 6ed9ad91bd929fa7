/*
 * Round trips of the two lists kept for the desk, its function cells and its term dates, through
 * keyed archives. deskFunctions and termDates build the lists, and expectDeskFunctions and
 * expectTermDates check what is read back, whether it comes from a stored fixture or from the user
 * defaults of another process. For the latter, SurvivesANewProcess writes both lists, flushes them
 * and starts CellModelArchiveChild with the path of its sandbox; run in any other way, that child
 * test skips itself. Smaller tests pin the archive keys and the handling of payload classes that
 * are not registered.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>

#include "data/ModelFields.h"
#include "data/ModelInfo.h"
#include "data/ModelListArchive.h"
#include "platform/foundation/Sandbox.h"
#include "platform/foundation/SharedInstances.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/Image.h"
#include "tests/platform_ui/UiFixture.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/TestImages.h"
#include "tests/support/TestPaths.h"
#include "views/grids/TzCollectionCellModel.h"
#include "views/rows/TzNameValue.h"

namespace fs = std::filesystem;
using nlohmann::json;
using platform::ui::Color;
using quv::TzCollectionCellModel;

namespace quv::test {

// A payload model of the kind the study screens hang on their items.
class LearningAppModel : public quv::Model {
public:
    std::optional<std::string> appId;
    int64_t level = 0;
    QUV_MODEL(LearningAppModel, quv::Model)
};

QUV_MODEL_FIELDS(LearningAppModel) {
    m.allOptional();
    m.field("appId", &LearningAppModel::appId);
    m.field("level", &LearningAppModel::level);
}

}  // namespace quv::test

namespace {

using quv::test::LearningAppModel;
using Cells = std::vector<std::shared_ptr<TzCollectionCellModel>>;

// The constant exists for its initializer, which registers the payload class before main runs.
// Without that the class would be unknown to the reader, and a cell's model would come back unset.
const bool kLearningAppRegistered = TzCollectionCellModel::registerDataClass<LearningAppModel>();

// The parent process writes under these two keys and the child reads under them.
constexpr const char* kFunctionsKey = "kUserSettingFunctionKey7001";
constexpr const char* kTermDatesKey = "kTermDatesKey7001";

using NameValues = std::vector<std::shared_ptr<quv::TzNameValueModel>>;

// The term dates as the desk keeps them; the last has no id.
NameValues termDates() {
    // The third entry holds two edge cases: an id that is missing altogether and a value that is
    // present but empty. They must stay distinct when read back.
    return {quv::TzNameValueModel::createModelWithModelId("first", "第一天", "2026-02-16"),
            quv::TzNameValueModel::createModelWithModelId("last", "最后一天", "2026-07-03"),
            quv::TzNameValueModel::createModelWithModelId(std::nullopt, "备注", "")};
}

void expectTermDates(const NameValues& dates) {
    // The size is settled before anything is indexed. A failed ASSERT leaves only this helper, and
    // the test that called it goes on.
    ASSERT_EQ(dates.size(), 3u);
    const auto expected = termDates();
    for (size_t i = 0; i < dates.size(); ++i) {
        ASSERT_NE(dates[i], nullptr);
        EXPECT_EQ(dates[i]->modelId, expected[i]->modelId) << i;
        EXPECT_EQ(dates[i]->name, expected[i]->name) << i;
        EXPECT_EQ(dates[i]->val, expected[i]->val) << i;
    }
    EXPECT_FALSE(dates[2]->modelId.has_value());
}

// The desk's kind of list: a theme icon with a dictionary, a remote icon with
// a model, a picture icon, and the add item.
Cells deskFunctions() {
    // This cell sets nearly everything to something other than its default, so a field lost on the
    // way shows up in the checks.
    auto notices = std::make_shared<TzCollectionCellModel>();
    notices->modleId = "function_12";
    notices->iconName = std::string("notice_icon");
    notices->titleName = "通知";
    notices->isSelected = true;
    notices->isShowRedImg = true;
    notices->htmlUrl = "http://127.0.0.1/notice.html";
    notices->data = quv::TzCellData(json{{"funcId", 12}, {"funcName", "通知"}, {"sub", {1, 2}}});
    // The badge, its number and the placeholder image are set here although they are not archived:
    // coming back as false, 0 and null proves that they were left out.
    notices->badge = true;
    notices->badgeNumber = 5;
    notices->placeImg = quv::test::solidImage({4, 4}, Color::red());

    auto app = std::make_shared<TzCollectionCellModel>();
    app->modleId = "CPModel_88";
    app->iconName = std::string("http://127.0.0.1/icons/app88.png");
    app->titleName = "口算练习";
    auto payload = std::make_shared<LearningAppModel>();
    payload->appId = "88";
    payload->level = 3;
    // The other kind of payload: the first cell carries a dictionary, this one a model.
    app->data = quv::TzCellData(std::shared_ptr<quv::Model>(payload));

    auto picture = std::make_shared<TzCollectionCellModel>();
    picture->modleId = "local_1";
    // Here the icon is a picture and not a name, so the image itself has to go into the archive
    // with its scale of 2.
    picture->iconName = quv::test::solidImage({3, 2}, Color::blue(), 2);
    picture->titleName = "相册";

    // The add item has no payload, which covers a cell whose data stays unset on both sides.
    auto add = std::make_shared<TzCollectionCellModel>();
    add->iconName = std::string("add_icon");
    add->titleName = std::string(TzCollectionCellModel::kAddIconTitleNameText);
    return {notices, app, picture, add};
}

// What a list read back must hold.
void expectDeskFunctions(const Cells& cells) {
    // The count and the pointers are checked first, as the lines below go straight to the cells by
    // index.
    ASSERT_EQ(cells.size(), 4u);
    for (const auto& cell : cells) ASSERT_NE(cell, nullptr);
    const TzCollectionCellModel& notices = *cells[0];
    EXPECT_EQ(notices.modleId, "function_12");
    // An icon is either a name or a picture, so the expected name is wrapped to compare the kind
    // as well as the text.
    EXPECT_EQ(notices.iconName, quv::TzIconName(std::string("notice_icon")));
    EXPECT_EQ(notices.titleName, "通知");
    EXPECT_TRUE(notices.isSelected);
    EXPECT_TRUE(notices.isShowRedImg);
    EXPECT_EQ(notices.htmlUrl, "http://127.0.0.1/notice.html");
    ASSERT_NE(notices.data.dictionary(), nullptr);
    EXPECT_EQ(*notices.data.dictionary(), (json{{"funcId", 12}, {"funcName", "通知"}, {"sub", {1, 2}}}));
    // Not archived: back empty.
    EXPECT_EQ(notices.placeImg, nullptr);
    EXPECT_FALSE(notices.badge);
    EXPECT_EQ(notices.badgeNumber, 0);

    const auto& app = *cells[1];
    EXPECT_FALSE(app.isSelected);
    EXPECT_FALSE(app.htmlUrl.has_value());
    // The cast succeeds only if the reader made a LearningAppModel again; a plain base model would
    // give null here.
    auto payload = std::dynamic_pointer_cast<LearningAppModel>(app.data.model());
    ASSERT_NE(payload, nullptr);
    EXPECT_EQ(payload->appId, "88");
    EXPECT_EQ(payload->level, 3);

    auto picture = cells[2]->iconImage();
    ASSERT_NE(picture, nullptr);
    // Size, scale and one pixel are enough to tell that the picture survived. The colour is
    // compared with near, which leaves room for small differences.
    EXPECT_EQ(picture->scale(), 2);
    EXPECT_EQ(picture->size(), (platform::ui::Size{3, 2}));
    EXPECT_TRUE(quv::test::near(picture->pixel(1, 1), Color::blue()));

    EXPECT_EQ(cells[3]->titleName, TzCollectionCellModel::kAddIconTitleNameText);
    EXPECT_FALSE(cells[3]->data.isSet());
}

TEST(CellModelArchive, TheSevenKeysInTheirOrder) {
    std::vector<std::string> archived;
    // Reads the keys from the class description, so adding, renaming or moving an archived field
    // fails the comparison below. ModleID is the spelling in the archive and has to stay.
    for (const auto& field : TzCollectionCellModel::classInfo().fields()) {
        if (field.archived) archived.push_back(field.archiveKey);
    }
    EXPECT_EQ(archived, (std::vector<std::string>{"ModleID", "IconName", "TitleName", "IsSelected", "IsShowRedImg",
                                                  "HtmlUrl", "data"}));
    // The archive keeps its keys as readable text, so a plain search finds them. Searching for
    // badge would also hit badgeNumber, and neither may appear.
    const std::string bytes = platform::KeyedArchiver::archive(*deskFunctions()[0]);
    for (const auto& key : archived) EXPECT_NE(bytes.find(key), std::string::npos) << key;
    for (const char* absent : {"placeImg", "badge", "badgeNumber"}) {
        EXPECT_EQ(bytes.find(absent), std::string::npos) << absent;
    }
    // The flags are booleans.
    auto back = platform::KeyedArchiver::unarchive<TzCollectionCellModel>(bytes);
    ASSERT_NE(back, nullptr);
    EXPECT_TRUE(back->isSelected);
}

TEST(NameValueArchive, TheThreeKeys) {
    const std::string bytes = platform::KeyedArchiver::archive(*termDates()[0]);
    for (const char* key :
         {"TzNameValueModelForModelIdKey", "TzNameValueModelForNameKey", "TzNameValueModelForValKey"}) {
        EXPECT_NE(bytes.find(key), std::string::npos) << key;
    }
    // Uses the entry without an id: it must come back with no id, not an empty one, while the
    // empty value comes back as an empty text.
    auto back =
        platform::KeyedArchiver::unarchive<quv::TzNameValueModel>(platform::KeyedArchiver::archive(*termDates()[2]));
    ASSERT_NE(back, nullptr);
    EXPECT_FALSE(back->modelId.has_value());
    EXPECT_EQ(back->name, "备注");
    EXPECT_EQ(back->val, "");
}

TEST(CellModelArchive, ModelsOfUnknownClassesAreLeftOut) {
    auto item = std::make_shared<TzCollectionCellModel>();
    item->data = quv::TzCellData(std::make_shared<LearningAppModel>());
    std::string bytes = platform::KeyedArchiver::archive(*item);
    // Renaming the class in the bytes makes it one nobody registered.
    const std::string known = "LearningAppModel", unknown = "LearningAppModeX";
    // Both names are 16 characters long, so the swap moves nothing else in the bytes. If the name
    // were not there, replace would throw on the position npos.
    bytes.replace(bytes.find(known), known.size(), unknown);
    auto back = platform::KeyedArchiver::unarchive<TzCollectionCellModel>(bytes);
    // Only the payload is dropped; the cell around it is still read.
    ASSERT_NE(back, nullptr);
    EXPECT_FALSE(back->data.isSet());
}

TEST(CellModelArchiveChild, ReadsTheListThroughTheUserDefaults) {
    // In an ordinary run there is no parent and no list to read, so the test steps aside.
    if (!quv::test::isChildProcess()) GTEST_SKIP() << "runs as a child of CellModelArchive.SurvivesANewProcess";
    const char* parentHome = std::getenv("QUV_PARENT_HOME");
    ASSERT_NE(parentHome, nullptr);
    // The order matters: the root is moved to the parent's sandbox first, then the shared
    // instances are dropped, so that the user defaults fetched next are made anew and read the
    // parent's data.
    platform::sandbox::setRoot(parentHome);
    platform::SharedInstances::resetAll();
    auto bytes = platform::UserDefaults::standard()->dataForKey(kFunctionsKey);
    ASSERT_TRUE(bytes.has_value());
    auto cells = quv::ModelListArchive<TzCollectionCellModel>::unarchive(*bytes);
    ASSERT_TRUE(cells.has_value());
    expectDeskFunctions(*cells);
    auto datesBytes = platform::UserDefaults::standard()->dataForKey(kTermDatesKey);
    ASSERT_TRUE(datesBytes.has_value());
    auto dates = quv::ModelListArchive<quv::TzNameValueModel>::unarchive(*datesBytes);
    ASSERT_TRUE(dates.has_value());
    expectTermDates(*dates);
}

TEST(CellModelArchive, SurvivesANewProcess) {
    auto defaults = platform::UserDefaults::standard();
    defaults->setData(quv::ModelListArchive<TzCollectionCellModel>::archive(deskFunctions()), kFunctionsKey);
    defaults->setData(quv::ModelListArchive<quv::TzNameValueModel>::archive(termDates()), kTermDatesKey);
    // Has to happen before the child starts, as the child sees only what has been written out and
    // nothing of this process's memory.
    ASSERT_TRUE(defaults->synchronize());
    // The child's checks reach this process only through its exit code, where 0 means that no
    // check failed.
    EXPECT_EQ(quv::test::runTestInChildProcess("CellModelArchiveChild.ReadsTheListThroughTheUserDefaults",
                                               {{"QUV_PARENT_HOME", platform::sandbox::root().string()}}),
              0);
}

TEST(CellModelArchive, ReadsTheFixtureArchive) {
    const fs::path fixture = fs::path(quv::test::fixturesDir()) / "desk-functions.archive";
    auto bytes = platform::sandbox::readFile(fixture);
    ASSERT_TRUE(bytes.has_value()) << fixture;
    auto cells = quv::ModelListArchive<TzCollectionCellModel>::unarchive(*bytes);
    ASSERT_TRUE(cells.has_value());
    expectDeskFunctions(*cells);
    // Bytes that are no archive give no list at all, which a caller can tell from an empty list.
    EXPECT_FALSE(quv::ModelListArchive<TzCollectionCellModel>::unarchive("not an archive").has_value());

    auto dateBytes = platform::sandbox::readFile(fs::path(quv::test::fixturesDir()) / "term-dates.archive");
    ASSERT_TRUE(dateBytes.has_value());
    auto dates = quv::ModelListArchive<quv::TzNameValueModel>::unarchive(*dateBytes);
    ASSERT_TRUE(dates.has_value());
    // The same helper judges the fixture and the round trip, so changing termDates means storing a
    // new fixture as well.
    expectTermDates(*dates);
    // Texts only: today's archive is byte for byte the stored one.
    EXPECT_EQ(quv::ModelListArchive<quv::TzNameValueModel>::archive(termDates()), *dateBytes);
}

}  // namespace
