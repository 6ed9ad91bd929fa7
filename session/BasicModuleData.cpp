/*
 * Maps the base-data models to JSON and table columns, keeps the class and subject lists in two
 * tables, and sends the commands that fetch or use this data. A reload passes its reply through
 * reloadInto, which rewrites the table and hands the same models to the success block;
 * localClassList and localSubjectList later read those rows back without a request. The other
 * commands leave both tables alone and deliver their result only to the caller's blocks. Commands
 * differ in whether they depend on instanceShouldRequest(), so that choice is made in each request
 * method.
 */
#include "session/BasicModuleData.h"

#include <nlohmann/json.hpp>

#include "data/AttachmentModels.h"
#include "data/DBHelper.h"
#include "data/DataConfig.h"
#include "data/Edition.h"
#include "data/ModelFields.h"
#include "data/ModuleRequest.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/SharedInstances.h"
#include "session/UserModuleModels.h"

namespace quv {

// The key "id" is also the column name that insertRow looks up in the model's dictionary, so key
// and column have to change together. The selection mark is kept out of JSON, archives and
// columns, which means a reloaded or stored class comes back unchecked.
QUV_MODEL_FIELDS(ClassModel) {
    m.field("classId", &ClassModel::classId).json("id");
    m.field("name", &ClassModel::name);
    m.field("count", &ClassModel::count).optional();
    m.field("isChecked", &ClassModel::isChecked).ignored().notArchived().notColumn();
    m.field("allClassesArray", &ClassModel::allClassesArray).optional();
}

QUV_MODEL_FIELDS(SubjectModel) {
    m.field("subjectId", &SubjectModel::subjectId).json("id");
    m.field("name", &SubjectModel::name);
    m.field("isChecked", &SubjectModel::isChecked).ignored().notArchived().notColumn();
}

std::shared_ptr<SubjectModel> SubjectModel::initWithNameId(int64_t subjectId, std::string name) {
    auto model = std::make_shared<SubjectModel>();
    model->subjectId = subjectId;
    model->name = std::move(name);
    return model;
}

// Adds only the icon address; the id and the name are declared by the SubjectModel list.
QUV_MODEL_FIELDS(MySubjectModel) {
    m.field("iconUrl", &MySubjectModel::iconUrl).optional();
}

QUV_MODEL_FIELDS(UpgradeModel) {
    m.field("hasNew", &UpgradeModel::hasNew);
    m.field("isHardUpgrade", &UpgradeModel::isHardUpgrade);
    m.field("appVersion", &UpgradeModel::appVersion).optional();
    m.field("downUrl", &UpgradeModel::downUrl).optional();
    m.field("updateMsg", &UpgradeModel::updateMsg).optional();
}

QUV_MODEL_FIELDS(ShareToGrowTreeParams) {
    m.allOptional();
    m.field("infoType", &ShareToGrowTreeParams::infoType);
    m.field("infoId", &ShareToGrowTreeParams::infoId);
    m.field("title", &ShareToGrowTreeParams::title);
    m.field("content", &ShareToGrowTreeParams::content);
    m.field("tagId", &ShareToGrowTreeParams::tagId);
    m.field("images", &ShareToGrowTreeParams::images);
    m.field("url", &ShareToGrowTreeParams::url);
}

// The pictures are collected aside and moved into images only when at least one was read, so a
// failed call cannot erase an earlier choice. A list of one picture object and the number 5 takes
// one picture and answers true; a list holding only the number 5 answers false.
bool ShareToGrowTreeParams::takeImages(const nlohmann::json& list) {
    if (!list.is_array()) return false;
    std::vector<std::shared_ptr<ImageModel>> taken;
    for (const auto& element : list) {
        if (!element.is_object()) continue;
        if (auto image = modelFromDictionary<ImageModel>(element)) taken.push_back(std::move(image));
    }
    if (taken.empty()) return false;
    images = std::move(taken);
    return true;
}

namespace {

// Every row of a table as models of T; rows that do not parse are skipped.
template <class T>
std::vector<std::shared_ptr<T>> rowsOf(const std::string& table) {
    auto imp = DBHelper::sharedDBHelper()->imp();
    return imp->fetchDataFromTable(table, ColumnValues{}, "", 0, 0, [](sql::ResultSet* rs) {
        std::vector<std::shared_ptr<T>> models;
        // A null result set ends the loop at once, so a query without a result reads as an empty
        // list.
        while (rs && rs->next()) {
            if (auto model = modelFromDictionaryRow<T>(rs->resultDictionary())) models.push_back(std::move(model));
        }
        return models;
    });
}

// Inserts (or overwrites by "id") the item's values of the table's own columns.
bool insertRow(const std::string& table, const ColumnTypes& columns, const nlohmann::json& dictionary) {
    ColumnValues values;
    // Walking the columns and not the dictionary keeps values without a column, such as
    // allClassesArray, out of the insert. A column whose key is absent from the dictionary is not
    // set at all.
    for (const auto& [name, type] : columns) {
        auto found = dictionary.find(name);
        if (found != dictionary.end()) values.set(name, SqlValue::fromJson(*found));
    }
    return DBHelper::sharedDBHelper()->imp()->insertDataToTable(table, values, {"id"}, true);
}

// A reload of a stored list: a non-empty "items" replaces the table's rows
// with the items that parse; an empty one leaves the table as it is.
template <class T, class Table>
std::optional<std::vector<std::shared_ptr<T>>> reloadInto(const nlohmann::json& reply, Table& table) {
    std::vector<std::shared_ptr<T>> stored;
    auto items = reply.find("items");
    if (items != reply.end() && items->is_array() && !items->empty()) {
        // The old rows go before the first item is parsed. With three items of which one does not
        // parse, the table ends with two rows; if none parses, it ends empty.
        table.cleanTable();
        for (const auto& element : *items) {
            auto model = modelFromDictionary<T>(element);
            if (!model) continue;
            table.insert(*model);
            stored.push_back(std::move(model));
        }
    }
    // The optional is filled on every path: a reply with missing or empty "items" still yields an
    // empty list, although the table keeps its earlier rows. The caller's list and a later local
    // read can therefore differ.
    return stored;
}

}  // namespace

// ---- Tables -------------------------------------------------------------------

std::shared_ptr<MyClassTable> MyClassTable::sharedMyClassTable() {
    static platform::SharedSlot<MyClassTable> slot;
    return slot.get();
}

MyClassTable::MyClassTable() {
    setTableName("myClass");
}

ColumnTypes MyClassTable::columnTypes() const {
    // A table made anew (at the role's first opening, or by a reload that
    // finds none) has the class size at once; older ones gain it below.
    return {{"id", "INTEGER"}, {"name", "TEXT"}, {"count", "TEXT"}};
}

// The stored version is not consulted; the check for the column decides, so the step can be
// repeated on a table of any age.
bool MyClassTable::upgradeFromVersion(int64_t) {
    // Older tables lack the class size; a column that is already there is fine.
    return addColumnIfMissing(*imp(), "count", "TEXT");
}

std::vector<std::shared_ptr<ClassModel>> MyClassTable::list() {
    return rowsOf<ClassModel>(tableName());
}

bool MyClassTable::insert(const ClassModel& model) {
    return insertRow(tableName(), columnTypes(), model.toDictionary());
}

std::shared_ptr<MySubjectTable> MySubjectTable::sharedMySubjectTable() {
    static platform::SharedSlot<MySubjectTable> slot;
    return slot.get();
}

MySubjectTable::MySubjectTable() {
    setTableName("mySubject");
}

// These names have to match the dictionary keys of MySubjectModel, because insertRow fills a
// column only from a key of the same name.
ColumnTypes MySubjectTable::columnTypes() const {
    return {{"id", "INTEGER"}, {"name", "TEXT"}, {"iconUrl", "TEXT"}};
}

std::vector<std::shared_ptr<MySubjectModel>> MySubjectTable::list() {
    return rowsOf<MySubjectModel>(tableName());
}

bool MySubjectTable::insert(const MySubjectModel& model) {
    return insertRow(tableName(), columnTypes(), model.toDictionary());
}

QUV_REGISTER_TABLE(MyClassTable, sharedMyClassTable)
QUV_REGISTER_TABLE(MySubjectTable, sharedMySubjectTable)

// ---- Requests -----------------------------------------------------------------

std::shared_ptr<BasicModuleData> BasicModuleData::sharedBasicModuleData() {
    static platform::SharedSlot<BasicModuleData> slot;
    return slot.get();
}

namespace {

// A command of the base-data module.
ModuleCommand basicCommand(int64_t cmd, bool allowed, nlohmann::json after = nlohmann::json::object()) {
    // The caller decides allowed: either the outcome of instanceShouldRequest() or a plain true
    // for commands that go out regardless of it.
    return {.module = DataConfig::GET_BASIC_MODULE(), .cmd = cmd, .allowed = allowed, .after = std::move(after)};
}

}  // namespace

void BasicModuleData::requestReloadClassList(StartBlock start, ListBlock<ClassModel> success, FailureBlock failure) {
    // RoleFence::current() is evaluated while the arguments are built, so the fence holds the role
    // at the time of the call. Moving it into the reply lambda would compare the new role with
    // itself and let a late reply into the wrong role's table.
    request::send(basicCommand(kReloadClassListCmd, instanceShouldRequest()), start,
                  request::fenced(RoleFence::current(),
                                  [](const nlohmann::json& reply) {
                                      return reloadInto<ClassModel>(reply, *MyClassTable::sharedMyClassTable());
                                  }),
                  std::move(success), std::move(failure));
}

void BasicModuleData::requestReloadSubjectList(StartBlock start, ListBlock<MySubjectModel> success,
                                               FailureBlock failure) {
    // In these two editions the subject list is requested even when instanceShouldRequest() would
    // refuse; elsewhere that check decides.
    bool alwaysSends = edition::isOneOf({edition::kWendaro, edition::kWendaroProvince});
    request::send(basicCommand(kReloadSubjectListCmd, alwaysSends || instanceShouldRequest()), start,
                  request::fenced(RoleFence::current(),
                                  [](const nlohmann::json& reply) {
                                      return reloadInto<MySubjectModel>(reply, *MySubjectTable::sharedMySubjectTable());
                                  }),
                  std::move(success), std::move(failure));
}

// The result goes to the success block only and does not touch the "mySubject" table, so no role
// fence is used here.
void BasicModuleData::requestCPSubjectList(StartBlock start, ListBlock<MySubjectModel> success, FailureBlock failure) {
    request::send(basicCommand(kCPSubjectListCmd, true), start, request::listOf<MySubjectModel>(), std::move(success),
                  std::move(failure));
}

// Does not depend on instanceShouldRequest(), and sends the running version along for the
// comparison.
void BasicModuleData::requestUpgradeCheck(StartBlock start, ModelBlock<UpgradeModel> success, FailureBlock failure) {
    ModuleCommand command = basicCommand(kUpgradeCheckCmd, true);
    command.before = {{"appVersion", platform::Bundle::main().shortVersion()}};
    request::send(command, start, request::envelope<UpgradeModel>(), std::move(success), std::move(failure));
}

void BasicModuleData::requestShareToGrowTree(const std::shared_ptr<const ShareToGrowTreeParams>& params,
                                             StartBlock start, ResultBlock<std::string> success, FailureBlock failure) {
    // Checked by hand because the command below is built with allowed set to true. Both early
    // exits call failure directly on the caller's thread, before start has run, so a caller must
    // not expect start to precede every failure.
    if (!instanceShouldRequest()) {
        if (failure) failure(response::kNotSignedInText, response::kNotSignedIn);
        return;
    }
    if (!params) {
        if (failure) failure("提交失败，缺少相关参数", 101);
        return;
    }
    // Runs on the caller's thread before the work is queued; the send below gets nullptr in its
    // place, so that start is not called twice.
    if (start) start();
    ModuleCommand command = basicCommand(kShareToGrowTreeCmd, true);
    // The parameters are turned into a dictionary before the hand-over to the background queue, so
    // later changes to the caller's object do not reach the request.
    command.before = params->toDictionary();
    // An item without an id is sent with the text "0", so the key is present either way.
    if (params->infoId.empty()) command.before["infoId"] = "0";
    if (params->images.empty()) command.before.erase("images");
    platform::dispatch::global().async([command, success = std::move(success), failure = std::move(failure)] {
        request::send(
            command, nullptr,
            [](const nlohmann::json& reply) -> std::optional<std::string> {
                // A reply whose "msg" is missing or not a string still counts as a success and
                // delivers an empty string.
                auto msg = reply.find("msg");
                return msg != reply.end() && msg->is_string() ? msg->get<std::string>() : std::string();
            },
            success, failure);
    });
}

// The classes arrive as name and value pairs, not as ClassModel, and are not stored.
void BasicModuleData::requestClassInfoByGradeId(int64_t gradeId, int64_t schoolID, StartBlock start,
                                                ListBlock<NameValueModel> success, FailureBlock failure) {
    request::send(
        basicCommand(kClassInfoByGradeCmd, instanceShouldRequest(), {{"gradeId", gradeId}, {"schoolId", schoolID}}),
        start, request::listOf<NameValueModel>(), std::move(success), std::move(failure));
}

void BasicModuleData::requestSensitiveWords(StartBlock start, ResultBlock<std::vector<std::string>> success,
                                            FailureBlock failure) {
    request::send(
        basicCommand(kSensitiveWordsCmd, true), start,
        [](const nlohmann::json& reply) -> std::optional<std::vector<std::string>> {
            auto text = reply.find("sensitiveWords");
            // Without a text there is no result at all, which differs from a list that merely
            // holds an empty word.
            if (text == reply.end() || !text->is_string()) return std::nullopt;
            std::vector<std::string> words;
            const std::string& all = text->get_ref<const std::string&>();
            size_t begin = 0;
            // Splits at each comma without trimming or dropping anything: "a,,b" gives "a", an
            // empty word and "b". The part after the last comma is added before the loop ends, so
            // even an empty text gives one empty word, and users of the list have to expect empty
            // entries.
            for (;;) {
                size_t comma = all.find(',', begin);
                words.push_back(all.substr(begin, comma == std::string::npos ? std::string::npos : comma - begin));
                if (comma == std::string::npos) break;
                begin = comma + 1;
            }
            return words;
        },
        std::move(success), std::move(failure));
}

// Reads the table on each call and keeps no copy, so it reflects the latest reload.
std::vector<std::shared_ptr<ClassModel>> BasicModuleData::localClassList() {
    return MyClassTable::sharedMyClassTable()->list();
}

std::vector<std::shared_ptr<MySubjectModel>> BasicModuleData::localSubjectList() {
    return MySubjectTable::sharedMySubjectTable()->list();
}

}  // namespace quv
