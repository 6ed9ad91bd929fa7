// The local stores of the homework data class: the local first page, the
// drafts, the last chosen subject and classes per role id, the requirement
// list and the role's signature picture.
#include <filesystem>

#include "data/DataResCache.h"
#include "platform/foundation/Sandbox.h"
#include "platform/foundation/UserDefaults.h"
#include "session/BasicModuleData.h"
#include "session/UserModuleModels.h"
#include "tests/homework/HomeworkFixture.h"
#include "tests/support/OwnAddresses.h"

using namespace quv;
using namespace quv::test;
using nlohmann::json;

namespace {

// count and isChecked are set to values other than the usual defaults, so the save test can tell
// which of the two survives: the count does, the mark does not.
std::shared_ptr<ClassModel> classNamed(int64_t id, const std::string& name) {
    auto model = std::make_shared<ClassModel>();
    model->classId = id;
    model->name = name;
    model->count = 30;
    model->isChecked = true;
    return model;
}

}  // namespace

class HomeworkLocal : public HomeworkTest {};

// The rows are stored oldest first and must come back newest first: 20 minutes ago, then 30.
TEST_F(HomeworkLocal, TheLocalFirstPageComesWithItsAttachments) {
    storeHomework({homeworkJson(1, 30, {{"images", {pictureJson("a")}}}),
                   homeworkJson(2, 20,
                                {{"showParentResults", {pictureJson("p")}},
                                 {"showTeacherResults", {pictureJson("t"), pictureJson("u")}},
                                 {"audios", {{{"url", quv::test::refusingAddress("/v")}, {"duration", 2}}}}})});
    auto page = data->localHomeworkFirstPage(5);
    ASSERT_EQ(homeworkIds(page), (std::vector<int64_t>{2, 1}));
    // Homework 2 has result pictures of both kinds but none of its own. Each kind has to return to
    // its own list, so images stays empty.
    EXPECT_TRUE(page[0]->images.empty());
    EXPECT_EQ(page[0]->showParentResults.size(), 1u);
    EXPECT_EQ(page[0]->showTeacherResults.size(), 2u);
    EXPECT_EQ(page[0]->audios.size(), 1u);
    EXPECT_EQ(page[1]->images.at(0)->original, quv::test::refusingAddress("/o/a"));
}

// Takes one draft through its whole life. After each write the drafts are read again, so the
// checks see the store and not the object that was just changed.
TEST_F(HomeworkLocal, DraftsAreSavedUpdatedListedAndDeletedWithTheirMedia) {
    HomeworkIssueParams params;
    params.type = 1;
    params.sync = 1;
    params.msgSendType = 3;
    params.images = {picture()};
    params.audios = {clip(4)};
    ASSERT_TRUE(data->insertHomeworkDraftWithIssueParams(params));
    auto drafts = data->localHomeworkDraft();
    ASSERT_EQ(drafts.size(), 1u);
    // The params set no text at all, and the draft comes back with empty strings.
    EXPECT_EQ(drafts[0]->content, "");
    EXPECT_EQ(drafts[0]->smsContent, "");
    EXPECT_EQ(drafts[0]->type, 1u);
    EXPECT_EQ(drafts[0]->images.size(), 1u);
    EXPECT_EQ(drafts[0]->audios.at(0)->duration, 4);

    drafts[0]->content = "改过的";
    drafts[0]->audios.clear();
    // Updating a loaded draft must overwrite it: there is still one draft afterwards, not two.
    // Clearing the clips in the object also has to remove them from the store.
    ASSERT_TRUE(data->updateHomeworkDraft(*drafts[0]));
    drafts = data->localHomeworkDraft();
    ASSERT_EQ(drafts.size(), 1u);
    EXPECT_EQ(drafts[0]->content, "改过的");
    EXPECT_TRUE(drafts[0]->audios.empty());

    ASSERT_TRUE(data->deleteHomeworkDraft(*drafts[0]));
    EXPECT_TRUE(data->localHomeworkDraft().empty());
}

TEST_F(HomeworkLocal, TheLastChoiceIsKeptPerRoleIdAndLoadsWithoutBlankOrNegativeClasses) {
    RoleModel teacher;
    teacher.roleId = 5001;
    RoleModel other;
    other.roleId = 5009;
    HomeworkModuleData::saveSubjectDataToDisk(SubjectModel::initWithNameId(2, "数学"), teacher);
    // Saving no subject must not erase the choice saved just before, so the load below still finds
    // subject 2.
    HomeworkModuleData::saveSubjectDataToDisk(nullptr, teacher);
    // Of the four classes, 42 has a name of spaces only and the third has id -1. Both are left out
    // when loading, so 41 and 43 remain, in their saved order.
    HomeworkModuleData::saveClassesDataToDisk(
        {classNamed(41, "一班"), classNamed(42, "   "), classNamed(-1, "无号"), classNamed(43, "三班")}, teacher);

    auto subject = HomeworkModuleData::loadSubjectDataFromDiskWithRole(teacher);
    ASSERT_TRUE(subject);
    EXPECT_EQ(subject->subjectId, 2);
    EXPECT_EQ(subject->name, "数学");
    auto classes = HomeworkModuleData::loadClassesDataFromDiskWithRole(teacher);
    ASSERT_EQ(classes.size(), 2u);
    EXPECT_EQ(classes[0]->classId, 41);
    EXPECT_EQ(classes[1]->classId, 43);
    EXPECT_EQ(classes[1]->count, 30);
    EXPECT_FALSE(classes[0]->isChecked);  // the selection mark is not kept
    // The key ends in the role id, 5001, which keeps the choices of several roles on one device
    // apart. Role 5009 finds nothing below.
    EXPECT_TRUE(platform::UserDefaults::standard()->dataForKey("kHomeworkDataWithClassKey5001"));

    EXPECT_FALSE(HomeworkModuleData::loadSubjectDataFromDiskWithRole(other));
    EXPECT_TRUE(HomeworkModuleData::loadClassesDataFromDiskWithRole(other).empty());
}

// Requirement 3 is not among those offered but still has a name when asked for by id, so a
// homework that carries it can be shown. An unknown id, here 5, gives no item.
TEST_F(HomeworkLocal, TheRequirementListOffersThreeAndNamesAFourthById) {
    std::vector<std::string> offered;
    // Joins id and name into one string, so a single comparison covers both as well as the order.
    for (const auto& item : HomeworkModuleData::getHomeworkRequireData()) offered.push_back(item->modelId + item->name);
    EXPECT_EQ(offered,
              (std::vector<std::string>{"1要求家长签字并反馈作业完成情况", "2要求家长提交作业成果", "4无要求"}));
    struct Case {
        int64_t id;
        std::optional<std::string> name;
    };
    for (const auto& c : std::vector<Case>{{4, "无要求"},
                                           {3, "要求家长签字及提交作业成果"},
                                           {1, "要求家长签字并反馈作业完成情况"},
                                           {5, std::nullopt}}) {
        SCOPED_TRACE(c.id);
        auto item = HomeworkModuleData::getHomeworkRequireWithId(c.id);
        // A missing item becomes an empty optional, so found and unknown ids go through the same
        // check.
        EXPECT_EQ(item ? std::optional<std::string>(item->name) : std::nullopt, c.name);
    }
}

TEST_F(HomeworkLocal, TheSignatureBelongsToItsRoleAndItsFileStaysInTheSignatureFolder) {
    const auto folder = platform::sandbox::documents() / HomeworkModuleData::kSignFolder;
    EXPECT_TRUE(std::filesystem::is_directory(folder));
    EXPECT_EQ(data->myHomeworkSignPath(), (folder / "tz_5001_1.png").string());
    auto sign = solidImage({20, 10}, platform::ui::Color::withRGB255(10, 20, 30));
    ASSERT_TRUE(data->saveHomeworkSign(sign));
    // The very same image object comes back, so this load is served from memory and not decoded
    // from the file.
    EXPECT_EQ(data->loadHomeworkSign(), sign);
    EXPECT_TRUE(std::filesystem::exists(data->myHomeworkSignPath()));

    // Another role never gets the teacher's picture, from memory or from a file.
    signInAs(6001, personType::kParent);
    EXPECT_FALSE(data->myHomeworkSign());
    EXPECT_FALSE(data->loadHomeworkSign());

    // An area with a folder separator stays one file name inside the folder.
    QuvGlobal::sharedQuvGlobal()->updateCurrentRole([](RoleModel& current) { current.areaAbb = "../x/y"; });
    const std::filesystem::path path = data->myHomeworkSignPath();
    // The parent must be the signature folder itself. Had the separators in the area been kept,
    // the path would lead to another directory.
    EXPECT_EQ(path.parent_path(), folder);
    ASSERT_TRUE(data->saveHomeworkSign(sign));
    EXPECT_TRUE(std::filesystem::exists(path));

    // Back as the teacher: its file loads again (the memory holds the other role's).
    signInAs(5001, personType::kTeacher);
    auto loaded = data->loadHomeworkSign();
    ASSERT_TRUE(loaded);
    // Compared by PNG bytes, since an image read back from its file is a new object and cannot
    // equal the saved one by pointer.
    EXPECT_EQ(loaded->pngData(), sign->pngData());
    // Saving no picture means deleting: the file has to go and the copy in memory as well, or the
    // load below would still return it.
    ASSERT_TRUE(data->saveHomeworkSign(nullptr));
    EXPECT_FALSE(std::filesystem::exists(data->myHomeworkSignPath()));
    EXPECT_FALSE(data->loadHomeworkSign());
}
