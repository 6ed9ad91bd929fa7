#pragma once
// The base data of the signed-in role: the teacher's classes and the role's
// subjects (kept in the role database, reloaded after every role switch),
// the learning-app subjects, the upgrade check, the classes of a grade, the
// sensitive words and sharing to the growth tree. Every command goes to the
// base-data module.
#include <cstdint>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

#include "data/BaseModel.h"
#include "data/BaseModuleData.h"
#include "data/BaseTable.h"

namespace quv {

class ImageModel;
class NameValueModel;

// One class of a teacher; `isChecked` is a screen's selection mark.
class ClassModel : public BaseModel {
public:
    int64_t classId = 0;  // "id"
    std::string name;
    int64_t count = 0;
    bool isChecked = false;
    std::vector<std::shared_ptr<ClassModel>> allClassesArray;
    QUV_MODEL(ClassModel, BaseModel)
};

class SubjectModel : public BaseModel {
public:
    int64_t subjectId = 0;  // "id"
    std::string name;
    bool isChecked = false;
    static std::shared_ptr<SubjectModel> initWithNameId(int64_t subjectId, std::string name);
    QUV_MODEL(SubjectModel, BaseModel)
};

class MySubjectModel : public SubjectModel {
public:
    std::optional<std::string> iconUrl;
    QUV_MODEL(MySubjectModel, SubjectModel)
};

// The upgrade check's reply: a newer version exists, it is compulsory, its
// number, download address and text.
class UpgradeModel : public BaseModel {
public:
    bool hasNew = false;
    bool isHardUpgrade = false;
    std::optional<std::string> appVersion;
    std::optional<std::string> downUrl;
    std::optional<std::string> updateMsg;
    QUV_MODEL(UpgradeModel, BaseModel)
};

// The parameters of sharing an item to the child's growth tree. The
// pictures go out as a list of {"thumb", "original"} objects, and not at
// all while there is none.
class ShareToGrowTreeParams : public BaseModel {
public:
    int64_t infoType = 0;
    std::string infoId;
    std::optional<std::string> title;
    std::optional<std::string> content;
    int64_t tagId = 0;
    std::vector<std::shared_ptr<ImageModel>> images;
    std::optional<std::string> url;

    // Takes the pictures of a page's JSON list: each object element becomes
    // a picture (its "thumb" and "original"), other elements are skipped.
    // Leaves `images` as it was and answers false when nothing was taken.
    bool takeImages(const nlohmann::json& list);

    QUV_MODEL(ShareToGrowTreeParams, BaseModel)
};

// The teacher's classes: table "myClass" keyed by "id".
class MyClassTable : public BaseTable {
public:
    static std::shared_ptr<MyClassTable> sharedMyClassTable();
    MyClassTable();
    std::vector<std::shared_ptr<ClassModel>> list();
    bool insert(const ClassModel& model);

protected:
    ColumnTypes columnTypes() const override;
    bool upgradeFromVersion(int64_t storedVersion) override;
};

// The role's subjects: table "mySubject" keyed by "id".
class MySubjectTable : public BaseTable {
public:
    static std::shared_ptr<MySubjectTable> sharedMySubjectTable();
    MySubjectTable();
    std::vector<std::shared_ptr<MySubjectModel>> list();
    bool insert(const MySubjectModel& model);

protected:
    ColumnTypes columnTypes() const override;
};

class BasicModuleData : public BaseModuleData {
public:
    static constexpr int64_t kReloadClassListCmd = 50001;
    static constexpr int64_t kReloadSubjectListCmd = 50002;
    static constexpr int64_t kUpgradeCheckCmd = 50004;
    static constexpr int64_t kShareToGrowTreeCmd = 50006;
    static constexpr int64_t kClassInfoByGradeCmd = 50008;
    static constexpr int64_t kSensitiveWordsCmd = 50009;
    static constexpr int64_t kCPSubjectListCmd = 50011;

    static std::shared_ptr<BasicModuleData> sharedBasicModuleData();

    // Reload and store the lists of the role that is current when they are
    // sent; a reply arriving after a role change is not stored.
    void requestReloadClassList(StartBlock start, ListBlock<ClassModel> success, FailureBlock failure);
    void requestReloadSubjectList(StartBlock start, ListBlock<MySubjectModel> success, FailureBlock failure);
    void requestCPSubjectList(StartBlock start, ListBlock<MySubjectModel> success, FailureBlock failure);
    void requestUpgradeCheck(StartBlock start, ModelBlock<UpgradeModel> success, FailureBlock failure);
    // Success gets the reply's "msg".
    void requestShareToGrowTree(const std::shared_ptr<const ShareToGrowTreeParams>& params, StartBlock start,
                                ResultBlock<std::string> success, FailureBlock failure);
    void requestClassInfoByGradeId(int64_t gradeId, int64_t schoolID, StartBlock start,
                                   ListBlock<NameValueModel> success, FailureBlock failure);
    void requestSensitiveWords(StartBlock start, ResultBlock<std::vector<std::string>> success, FailureBlock failure);

    std::vector<std::shared_ptr<ClassModel>> localClassList();
    std::vector<std::shared_ptr<MySubjectModel>> localSubjectList();
};

}  // namespace quv
