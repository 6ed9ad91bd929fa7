#pragma once
// The data class of class timetables (module "timetable"), through one
// shared instance: the school's courses (kept in the role table "course"),
// a class's week timetable, adding, changing and deleting a timetable, and
// the classes a user keeps timetables for.
//
// Every request calls its start block at once on the caller's thread (no
// sign-in gate), sends the common parameters with its own keys after them
// (so its "classId" replaces the role's), and ends in exactly one of the
// success and failure blocks on the main thread; a reply that does not read
// as the expected model ends in "数据加载失败" with 5. Nothing stored is
// removed by a failure or an empty list. Nothing here throws.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/BaseModel.h"
#include "data/BaseModuleData.h"
#include "data/BaseTable.h"
#include "data/RootModel.h"
#include "platform/foundation/Date.h"

namespace quv {

// A course of the school; "id" is required.
class CourseModel : public BaseModel {
public:
    std::string courseId;
    std::optional<std::string> name;
    std::optional<std::string> color;
    std::optional<std::string> firstName;
    QUV_MODEL(CourseModel, BaseModel)
};

// The id of a timetable: the whole reply.
class CourseIdModel : public RootModel {
public:
    std::optional<std::string> courseId;
    QUV_MODEL(CourseIdModel, RootModel)
};

// One part of a timetable: the course ids it holds (numbers read as their
// decimal texts).
class CourseTimeTableModel : public BaseModel {
public:
    std::vector<std::string> courseIds;
    QUV_MODEL(CourseTimeTableModel, BaseModel)
};

// A class's week timetable: the whole reply, every key optional.
class CourseTableModel : public CourseIdModel {
public:
    std::vector<std::shared_ptr<CourseTimeTableModel>> timetable;
    std::optional<std::string> lastModifyName;
    std::optional<platform::Date> lastModifyTime;
    int64_t userType = 0;
    QUV_MODEL(CourseTableModel, CourseIdModel)
};

// A class a user keeps timetables for; every key optional.
class Class4CourseModel : public BaseModel {
public:
    std::optional<std::string> classId;
    std::optional<std::string> courseId;
    std::optional<std::string> name;
    uint64_t type = 0;
    QUV_MODEL(Class4CourseModel, BaseModel)
};

// A timetable to add (no id) or change; unset keys are left out.
class AddOrModifyCourseTableParams : public Model {
public:
    std::optional<std::string> classId;
    std::optional<std::string> courseId;
    std::vector<std::shared_ptr<CourseTimeTableModel>> timetable;
    uint64_t type = 0;
    QUV_MODEL(AddOrModifyCourseTableParams, Model)
};

class CourseIdsParams : public Model {
public:
    std::vector<std::string> courseIds;
    QUV_MODEL(CourseIdsParams, Model)
};

// The role table "course": columns "id", "name", "color", "firstName".
class CourseTable : public BaseTable {
public:
    static std::shared_ptr<CourseTable> sharedCourseTable();
    CourseTable();

    // Empties the table and saves the courses, in one transaction.
    void replaceAll(const std::vector<std::shared_ptr<CourseModel>>& courses);
    // Every course, in table order.
    std::vector<std::shared_ptr<CourseModel>> list();

protected:
    ColumnTypes columnTypes() const override;
};

class CourseModuleData : public BaseModuleData {
public:
    static constexpr int64_t kAddOrModifyCmd = 100301;
    static constexpr int64_t kDeleteCmd = 100302;
    static constexpr int64_t kWeekTableCmd = 100303;
    static constexpr int64_t kCourseListCmd = 100304;
    static constexpr int64_t kMyClassCmd = 100305;

    static std::shared_ptr<CourseModuleData> sharedCourseModuleData();

    // 100301: the parameters' keys; success receives the timetable's id.
    std::shared_ptr<HttpOperation> requestAddOrModifyCourse(
        const std::shared_ptr<const AddOrModifyCourseTableParams>& params, StartBlock start,
        ModelBlock<CourseIdModel> success, FailureBlock failure);
    // 100302: "id" (left out when nullopt).
    std::shared_ptr<HttpOperation> requestDeleteCourseById(const std::optional<std::string>& courseId, StartBlock start,
                                                           ModelBlock<RootModel> success, FailureBlock failure);
    // 100303: "classId".
    std::shared_ptr<HttpOperation> requestWeekCourseTableByClassID(const std::string& classId, StartBlock start,
                                                                   ModelBlock<CourseTableModel> success,
                                                                   FailureBlock failure);
    // 100304: the courses of "courses" (elements without "id" left out); a
    // list with courses replaces the table "course".
    std::shared_ptr<HttpOperation> requestCourseList(StartBlock start, ListBlock<CourseModel> success,
                                                     FailureBlock failure);
    // 100305: the classes of "classes".
    std::shared_ptr<HttpOperation> requestMyClass(StartBlock start, ListBlock<Class4CourseModel> success,
                                                  FailureBlock failure);
    // The stored courses, and the one of an id (nullptr when none).
    std::vector<std::shared_ptr<CourseModel>> getAllCourse();
    std::shared_ptr<CourseModel> getCourseById(const std::string& courseId);
};

}  // namespace quv
