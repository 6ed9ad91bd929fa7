/*
 * Builds the course requests, turns their replies into models and keeps the list of courses in a
 * local database table. The field blocks tie each model's members to the keys used in JSON, for
 * replies and for parameters alike. requestCourseList is the one request here that writes the
 * table; getAllCourse and getCourseById read it back without asking the server, so they find what
 * the last stored answer left.
 */
#include "desk/CourseModuleData.h"

#include <nlohmann/json.hpp>

#include "core-session/RoleFence.h"
#include "data/DBHelper.h"
#include "data/DataConfig.h"
#include "data/ModelFields.h"
#include "data/ModuleRequest.h"
#include "platform/foundation/SharedInstances.h"

namespace quv {

using nlohmann::json;

// This mapping serves the server's replies and the table's rows, so its keys must match the column
// names in columnTypes, including "id" for courseId.
QUV_MODEL_FIELDS(CourseModel) {
    m.field("courseId", &CourseModel::courseId).json("id");
    m.field("name", &CourseModel::name).optional();
    m.field("color", &CourseModel::color).optional();
    m.field("firstName", &CourseModel::firstName).optional();
}

QUV_MODEL_FIELDS(CourseIdModel) {
    m.field("courseId", &CourseIdModel::courseId).json("id").optional();
}

QUV_MODEL_FIELDS(CourseTimeTableModel) {
    m.field("courseIds", &CourseTimeTableModel::courseIds).optional();
}

QUV_MODEL_FIELDS(CourseTableModel) {
    m.field("timetable", &CourseTableModel::timetable).optional();
    m.field("lastModifyName", &CourseTableModel::lastModifyName).optional();
    m.field("lastModifyTime", &CourseTableModel::lastModifyTime).optional();
    m.field("userType", &CourseTableModel::userType).optional();
}

// Here "id" is the class and the course keeps its own key, while in CourseModel and CourseIdModel
// "id" is the course.
QUV_MODEL_FIELDS(Class4CourseModel) {
    m.allOptional();
    m.field("classId", &Class4CourseModel::classId).json("id");
    m.field("courseId", &Class4CourseModel::courseId);
    m.field("name", &Class4CourseModel::name);
    m.field("type", &Class4CourseModel::type);
}

// The key "id" carries the course, next to a separate "classId". Those two may be absent;
// timetable and type are not marked optional.
QUV_MODEL_FIELDS(AddOrModifyCourseTableParams) {
    m.field("classId", &AddOrModifyCourseTableParams::classId).optional();
    m.field("courseId", &AddOrModifyCourseTableParams::courseId).json("id").optional();
    m.field("timetable", &AddOrModifyCourseTableParams::timetable);
    m.field("type", &AddOrModifyCourseTableParams::type);
}

QUV_MODEL_FIELDS(CourseIdsParams) {
    m.field("courseIds", &CourseIdsParams::courseIds);
}

// ---- CourseTable ----

std::shared_ptr<CourseTable> CourseTable::sharedCourseTable() {
    static platform::SharedSlot<CourseTable> slot;
    return slot.get();
}

CourseTable::CourseTable() {
    setTableName("course");
}

ColumnTypes CourseTable::columnTypes() const {
    return {{"id", "TEXT"}, {"name", "TEXT"}, {"color", "TEXT"}, {"firstName", "TEXT"}};
}

// Swaps the whole content of the table for the given list. Null entries are skipped, and an empty
// list leaves the table empty. When the database is not open, nothing happens and the caller is
// not told.
void CourseTable::replaceAll(const std::vector<std::shared_ptr<CourseModel>>& courses) {
    std::vector<ColumnValues> rows;
    for (const auto& course : courses) {
        if (course) rows.push_back(columnValuesOfDictionary(*course));
    }
    auto db = imp();
    if (!db->isOpen()) return;
    // The delete and the save share one exclusive transaction, so another connection does not see
    // the table emptied but not yet refilled.
    db->dbQueue()->inExclusiveTransaction([&](sql::Database* connection, bool&) {
        if (!connection) return;
        // Clearing first removes courses that the new list no longer has; saving by id alone would
        // leave them behind.
        db->deleteAllDataFromTable(tableName());
        if (!rows.empty()) db->batchSaveWithTableName(tableName(), {"id"}, rows, {});
    });
}

std::vector<std::shared_ptr<CourseModel>> CourseTable::list() {
    return imp()->fetchDataFromTable(tableName(), {}, "", 0, 0, modelsFromDictionaryRows<CourseModel>);
}

QUV_REGISTER_TABLE(CourseTable, sharedCourseTable)

// ---- CourseModuleData ----

namespace {

// A command without parameters sends an empty object; a default json value would be null instead.
ModuleCommand courseCommand(int64_t cmd, json after = json::object()) {
    return {.module = DataConfig::GET_COURSE_MODULE(), .cmd = cmd, .after = std::move(after)};
}

// The models of the list under the key; elements that do not read are left out.
template <class T>
std::vector<std::shared_ptr<T>> courseListUnder(const json& reply, const char* key) {
    std::vector<std::shared_ptr<T>> list;
    auto found = reply.find(key);
    // A missing key, or a value that is not an array, gives an empty list, so callers cannot tell
    // it from a list that really is empty. Of three elements with one unreadable, two are
    // returned.
    if (found == reply.end() || !found->is_array()) return list;
    for (const auto& element : *found) {
        if (auto model = modelFromDictionary<T>(element)) list.push_back(std::move(model));
    }
    return list;
}

}  // namespace

std::shared_ptr<CourseModuleData> CourseModuleData::sharedCourseModuleData() {
    static platform::SharedSlot<CourseModuleData> slot;
    return slot.get();
}

std::shared_ptr<HttpOperation> CourseModuleData::requestAddOrModifyCourse(
    const std::shared_ptr<const AddOrModifyCourseTableParams>& params, StartBlock start,
    ModelBlock<CourseIdModel> success, FailureBlock failure) {
    return request::send(courseCommand(kAddOrModifyCmd, request::fieldsOf(params.get())), start,
                         request::envelope<CourseIdModel>(), std::move(success), std::move(failure));
}

std::shared_ptr<HttpOperation> CourseModuleData::requestDeleteCourseById(const std::optional<std::string>& courseId,
                                                                         StartBlock start,
                                                                         ModelBlock<RootModel> success,
                                                                         FailureBlock failure) {
    json after = json::object();
    // Without an id the key is left out, not sent as null.
    if (courseId) after["id"] = *courseId;
    return request::send(courseCommand(kDeleteCmd, std::move(after)), start, request::envelope<RootModel>(),
                         std::move(success), std::move(failure));
}

std::shared_ptr<HttpOperation> CourseModuleData::requestWeekCourseTableByClassID(const std::string& classId,
                                                                                 StartBlock start,
                                                                                 ModelBlock<CourseTableModel> success,
                                                                                 FailureBlock failure) {
    // The doubled braces make an object with one key; with single braces the json library would
    // build an array of two strings.
    return request::send(courseCommand(kWeekTableCmd, {{"classId", classId}}), start,
                         request::envelope<CourseTableModel>(), std::move(success), std::move(failure));
}

std::shared_ptr<HttpOperation> CourseModuleData::requestCourseList(StartBlock start, ListBlock<CourseModel> success,
                                                                   FailureBlock failure) {
    return request::send(
        courseCommand(kCourseListCmd), start,
        request::fenced(RoleFence::current(),
                        [](const json& reply) -> std::optional<std::vector<std::shared_ptr<CourseModel>>> {
                            auto courses = courseListUnder<CourseModel>(reply, "courses");
                            // An empty answer leaves the stored courses alone, since replaceAll
                            // would otherwise clear them. The caller still receives the empty list
                            // as a success.
                            if (!courses.empty()) CourseTable::sharedCourseTable()->replaceAll(courses);
                            return courses;
                        }),
        std::move(success), std::move(failure));
}

std::shared_ptr<HttpOperation> CourseModuleData::requestMyClass(StartBlock start, ListBlock<Class4CourseModel> success,
                                                                FailureBlock failure) {
    // The classes go straight to the caller: nothing is stored, and the reply is read without a
    // role fence.
    return request::send(
        courseCommand(kMyClassCmd), start,
        [](const json& reply) -> std::optional<std::vector<std::shared_ptr<Class4CourseModel>>> {
            return courseListUnder<Class4CourseModel>(reply, "classes");
        },
        std::move(success), std::move(failure));
}

std::vector<std::shared_ptr<CourseModel>> CourseModuleData::getAllCourse() {
    return CourseTable::sharedCourseTable()->list();
}

// Filters in the database instead of loading the full list. The result is null for an unknown id,
// and also as long as no course list has been stored.
std::shared_ptr<CourseModel> CourseModuleData::getCourseById(const std::string& courseId) {
    auto table = CourseTable::sharedCourseTable();
    auto found = DBHelper::sharedDBHelper()->imp()->fetchDataFromTable(table->tableName(), {{"id", courseId}}, "", 0, 1,
                                                                       modelsFromDictionaryRows<CourseModel>);
    return found.empty() ? nullptr : found.front();
}

}  // namespace quv
