// The homework list, one homework, subjects and classes, the remembered
// choices, the requirement list, the signature picture and the drafts.
#include "homework/HomeworkModuleData.h"

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "contacts/ContactModels.h"
#include "core-session/QuvGlobal.h"
#include "core-session/RoleModel.h"
#include "data/AttachmentModels.h"
#include "data/AttachmentTables.h"
#include "data/DataConfig.h"
#include "data/FileNames.h"
#include "data/ModelListArchive.h"
#include "data/ModuleRequest.h"
#include "data/PagingParams.h"
#include "homework/HomeworkModels.h"
#include "homework/HomeworkParams.h"
#include "homework/HomeworkTables.h"
#include "platform/foundation/Sandbox.h"
#include "platform/foundation/SharedInstances.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/Image.h"
#include "session/BasicModuleData.h"
#include "session/SessionEvents.h"
#include "session/UserModuleModels.h"
#include "utilities/NSDictionaryCategory.h"
#include "utilities/NSStringCategory.h"

namespace quv {

using nlohmann::json;

namespace {

// A homework-module command with the request's own keys before the common parameters.
ModuleCommand homeworkCommand(const HomeworkModuleData& data, int64_t cmd, json own = json::object()) {
    // The sign-in gate is read once, while the command is built. With no `own` argument the
    // request's own part is an empty object, as for the subject and class lists.
    return {.module = DataConfig::GET_HOMEWORK_MODULE(),
            .cmd = cmd,
            .allowed = data.instanceShouldRequest(),
            .before = std::move(own)};
}

// Stores the items of a list reply: a deleted homework marks its stored
// row, any other is stored with its attachments. Items that do not parse
// are skipped.
void storeHomeworkItems(const json& reply) {
    // A json value that is not an object also gives end() here, so a reply of another shape, one
    // without the list and one whose "items" is no array all leave the table untouched.
    auto items = reply.find("items");
    if (items == reply.end() || !items->is_array()) return;
    auto table = HomeworkTable::sharedHomeworkTable();
    for (const auto& element : *items) {
        auto row = modelFromDictionary<HomeworkRow>(element);
        if (!row) continue;
        // The status is read from the raw element, not from the parsed row. An element with status
        // 2 goes to markDeleted and never to insert; one with status 1 is inserted.
        if (NSDictionaryCategory::getLongLongValueWithKey(element, "status") == HomeworkModuleData::kDeletedStatus) {
            table->markDeleted(*row);
        } else {
            table->insert(*row);
        }
    }
}

// The models of a reply list that parse as T (an empty list for anything else).
template <class T>
std::vector<std::shared_ptr<T>> homeworkModelsIn(const json& reply, const char* key) {
    // The reply's order is kept, but the result can be shorter than the reply's list: three
    // elements of which one does not parse give two models.
    std::vector<std::shared_ptr<T>> models;
    auto list = reply.find(key);
    if (list == reply.end() || !list->is_array()) return models;
    for (const auto& element : *list) {
        if (auto model = modelFromDictionary<T>(element)) models.push_back(std::move(model));
    }
    return models;
}

// Despite its name, `format` is a plain prefix with the role id appended: role 42 gives
// "kHomeworkDataWithSubjectKey42". Saving, loading and the sign-out hook must all build their keys
// here, or they would miss each other's entries.
std::string homeworkRoleKey(const char* format, const RoleModel& role) {
    return std::string(format) + std::to_string(role.roleId);
}

std::shared_ptr<NameValueModel> homeworkRequire(const char* id, const char* name) {
    return NameValueModel::createWithModelId(id, name, std::string());
}

}  // namespace

std::shared_ptr<HomeworkModuleData> HomeworkModuleData::sharedHomeworkModuleData() {
    // A function-local static is initialised once, on the first call, even when several threads
    // arrive together.
    static platform::SharedSlot<HomeworkModuleData> slot;
    return slot.get();
}

HomeworkModuleData::HomeworkModuleData() {
    std::error_code ignored;
    // The error_code overload reports a failure without throwing. The result can be ignored
    // because saveHomeworkSign creates the folder again before it writes.
    std::filesystem::create_directories(platform::sandbox::documents() / kSignFolder, ignored);
}

// ---- The homework list ------------------------------------------------------------------

HomeworkModuleData::RowList HomeworkModuleData::localHomeworkFirstPage(int64_t limit) {
    RowList rows = HomeworkTable::sharedHomeworkTable()->getListFromDate(std::nullopt, limit);
    // The rows are shared pointers, so filling changes the very objects that are returned.
    fillHomeworkResource(rows);
    return rows;
}

void HomeworkModuleData::requestHomeworkFirstPage(int64_t size, StartBlock start, ListBlock<HomeworkRow> success,
                                                  FailureBlock failure) {
    // Date 0 with pull type 1 marks the first page; the next page sends type 2 and its anchor.
    // RoleFence::current() is evaluated at the call, so the fence holds the role that sends the
    // request and not the one signed in when the reply arrives.
    request::send(homeworkCommand(*this, kListCmd, {{"size", size}, {"dt", 0}, {"pullType", 1}}), start,
                  request::fenced(RoleFence::current(),
                                  [size](const json& reply) -> std::optional<RowList> {
                                      // Storing must come before the read below: the page
                                      // delivered is taken from the table, so it reflects new rows
                                      // and deletions only once they are written.
                                      storeHomeworkItems(reply);
                                      // In this case the stored rows are not read at all. The
                                      // result is an empty list inside the optional, which is a
                                      // result, unlike nullopt.
                                      if (NetworkHelper::isNetWorkDataEmpty()) return RowList();
                                      RowList rows =
                                          HomeworkTable::sharedHomeworkTable()->getListFromDate(std::nullopt, size);
                                      fillHomeworkResource(rows);
                                      return rows;
                                  }),
                  std::move(success), std::move(failure));
}

void HomeworkModuleData::requestHomeworkNextPage(const NextPageParams& params, StartBlock start,
                                                 ListBlock<HomeworkRow> success, FailureAndLocalBlock failureAndLocal) {
    // The gate is tested here, ahead of the one in the command, because the failure block built
    // below reads the table. A refused call has to hand over nullopt instead of stored rows.
    if (!instanceShouldRequest()) {
        if (failureAndLocal) failureAndLocal(response::kNotSignedInText, response::kNotSignedIn, std::nullopt);
        return;
    }
    // Anchor and size are copied out because the closures below run after this call has returned,
    // when the caller's `params` may be gone.
    const std::optional<platform::Date> anchor = params.dt;
    const int64_t size = params.size;
    json own = params.toDictionary();
    own["pullType"] = 2;
    // Written after toDictionary(), so these two keys win over whatever the parameters put there.
    // The date travels as milliseconds: an anchor one second after the start of 1970 is sent as
    // 1000, and a missing anchor as 0.
    own["dt"] = anchor ? anchor->millisSince1970() : 0;
    // Stays an empty function when the caller gave no block, so no rows are read for nobody.
    // Otherwise the table is read when the failure happens, not when the request is made.
    FailureBlock failure;
    if (failureAndLocal) {
        failure = [failureAndLocal, anchor, size](const std::string& text, int64_t code) {
            failureAndLocal(text, code, HomeworkTable::sharedHomeworkTable()->getListFromDate(anchor, size));
        };
    }
    request::send(homeworkCommand(*this, kListCmd, own), start,
                  request::fenced(RoleFence::current(),
                                  [anchor, size](const json& reply) -> std::optional<RowList> {
                                      storeHomeworkItems(reply);
                                      // The first page's test for empty network data is absent
                                      // here: if the reply brings no items and the table holds 7
                                      // older rows, a request for 20 still delivers those 7.
                                      RowList rows =
                                          HomeworkTable::sharedHomeworkTable()->getListFromDate(anchor, size);
                                      fillHomeworkResource(rows);
                                      return rows;
                                  }),
                  std::move(success), std::move(failure));
}

void HomeworkModuleData::fillHomeworkResource(const std::shared_ptr<HomeworkRow>& row) {
    // A null row is harmless: the list overload skips it in both of its passes.
    fillHomeworkResource(RowList{row});
}

// Works in two passes: the first collects the ids for the table reads, the second hands the
// results out by id. The list is const but the rows are not; they are changed in place, so
// everyone holding the same row sees the new attachments.
void HomeworkModuleData::fillHomeworkResource(const RowList& rows) {
    // One read per attachment table for the whole list.
    std::vector<std::string> masterIds;
    for (const auto& row : rows) {
        if (row) masterIds.push_back(std::to_string(row->homeworkId));
    }
    // One read covers all four kinds of picture. The result is keyed by the pair of master type
    // and id, since one homework id occurs under several types.
    auto pictures = ImageTable::sharedImageTable()->getImagesOfOwners(
        {MasterType::kHomework, MasterType::kHomeworkResult, MasterType::kHomeworkParentResult,
         MasterType::kHomeworkTeacherResult},
        masterIds);
    // At most one clip per homework comes back, so `audios` ends up with no element or one.
    auto clips = AudioTable::sharedAudioTable()->getFirstAudioOfOwners(MasterType::kHomework, masterIds);
    // Returns a copy, so two rows with the same id get separate lists that share the picture
    // models. A pair that is not found gives an empty list: a homework with two pictures and no
    // results gets two `images` and three empty result lists.
    auto picturesOf = [&pictures](unsigned masterType, const std::string& masterId) {
        auto found = pictures.find({masterType, masterId});
        return found != pictures.end() ? found->second : std::vector<std::shared_ptr<ImageModel>>();
    };
    for (const auto& row : rows) {
        if (!row) continue;
        const std::string masterId = std::to_string(row->homeworkId);
        row->images = picturesOf(MasterType::kHomework, masterId);
        row->showResults = picturesOf(MasterType::kHomeworkResult, masterId);
        row->showParentResults = picturesOf(MasterType::kHomeworkParentResult, masterId);
        row->showTeacherResults = picturesOf(MasterType::kHomeworkTeacherResult, masterId);
        auto clip = clips.find(masterId);
        // Cleared before the push, so filling the same row twice leaves one clip and not two, and
        // a clip no longer in the table disappears.
        row->audios.clear();
        if (clip != clips.end()) row->audios.push_back(clip->second);
    }
}

void HomeworkModuleData::fillHomeworkResource(const std::vector<RowList>& groups) {
    // The tables are read anew for each group: three groups cost three picture reads and three
    // clip reads.
    for (const auto& rows : groups) fillHomeworkResource(rows);
}

// ---- One homework -----------------------------------------------------------------------

void HomeworkModuleData::requestHomeworkDetails(int64_t homeworkId, StartBlock start, ModelBlock<HomeworkRow> success,
                                                FailureBlock failure) {
    // There is no role fence because the reply only becomes a model for the caller and changes no
    // stored row.
    request::send(homeworkCommand(*this, kDetailsCmd, {{"homeworkId", homeworkId}}), start,
                  request::envelope<HomeworkRow>(), std::move(success), std::move(failure));
}

void HomeworkModuleData::requestMarkReadedHomework(int64_t homeworkId, StartBlock start, DoneBlock success,
                                                   FailureBlock failure) {
    request::send(homeworkCommand(*this, kMarkReadedCmd, {{"homeworkId", homeworkId}}), start,
                  request::fenced(RoleFence::current(),
                                  [homeworkId](const json&) -> std::optional<bool> {
                                      // The reply's content is not looked at; reaching this
                                      // handler is enough to mark the row. The id is captured by
                                      // value, as the handler runs after the call has returned.
                                      HomeworkTable::sharedHomeworkTable()->markReaded(homeworkId);
                                      return true;
                                  }),
                  std::move(success), std::move(failure));
}

// ---- Subjects and classes -----------------------------------------------------------------

void HomeworkModuleData::requestSubjectList(StartBlock start, ListBlock<SubjectModel> success, FailureBlock failure) {
    request::send(homeworkCommand(*this, kSubjectListCmd), start,
                  request::fenced(RoleFence::current(),
                                  [](const json& reply) -> std::optional<std::vector<std::shared_ptr<SubjectModel>>> {
                                      auto items = reply.find("items");
                                      // This early return keeps replaceAll from wiping the stored
                                      // subjects when the reply has none. The test looks at the
                                      // raw list: three elements of which one does not parse still
                                      // replace the table, with two subjects.
                                      if (items == reply.end() || !items->is_array() || items->empty()) {
                                          return std::vector<std::shared_ptr<SubjectModel>>();
                                      }
                                      auto subjects = homeworkModelsIn<SubjectModel>(reply, "items");
                                      HomeworkSubjectTable::sharedHomeworkSubjectTable()->replaceAll(subjects);
                                      return subjects;
                                  }),
                  std::move(success), std::move(failure));
}

void HomeworkModuleData::requestClassList(StartBlock start, ListBlock<ClassModel> success, FailureBlock failure) {
    request::send(homeworkCommand(*this, kClassListCmd), start,
                  request::fenced(RoleFence::current(),
                                  [](const json& reply) -> std::optional<std::vector<std::shared_ptr<ClassModel>>> {
                                      auto items = reply.find("items");
                                      // Same guard as for the subjects: without it an empty reply
                                      // would clear the stored classes.
                                      if (items == reply.end() || !items->is_array() || items->empty()) {
                                          return std::vector<std::shared_ptr<ClassModel>>();
                                      }
                                      auto classes = homeworkModelsIn<ClassModel>(reply, "items");
                                      // The list stored is the one delivered, so the caller and
                                      // the table hold the same classes.
                                      HomeworkClassTable::sharedHomeworkClassTable()->replaceAll(classes);
                                      return classes;
                                  }),
                  std::move(success), std::move(failure));
}

void HomeworkModuleData::requestClassListWithPersonModel(const std::shared_ptr<const PersonModel>& person,
                                                         ModelBlock<HomeworkTeacherInfo> success,
                                                         FailureBlock failure) {
    // The gate is tested by hand because the command below does not set `allowed`. The checks run
    // in order and the first that fails answers, so a signed-out caller without a person hears the
    // sign-in text, not the one about the teacher.
    if (!instanceShouldRequest()) {
        if (failure) failure(response::kNotSignedInText, response::kNotSignedIn);
        return;
    }
    if (!person) {
        if (failure) failure(kNoTeacherText, kTeacherRefusedCode);
        return;
    }
    if (person->type != personType::kTeacher) {
        if (failure) failure(kNotTeacherText, kTeacherRefusedCode);
        return;
    }
    // Built without homeworkCommand, which places its keys before the common parameters. Here they
    // must come after, so that the teacher's userId and userType replace those of the signed-in
    // user.
    ModuleCommand command{
        .module = DataConfig::GET_HOMEWORK_MODULE(),
        .cmd = kTeacherClassesCmd,
        .after = json{{"userId", person->personId}, {"userType", static_cast<uint64_t>(person->type)}}};
    // No start block is passed, since this method takes none. No role fence is needed either, as
    // the handler writes to no table.
    request::send(
        command, nullptr,
        [](const json& reply) -> std::optional<std::shared_ptr<HomeworkTeacherInfo>> {
            auto info = std::make_shared<HomeworkTeacherInfo>();
            // A missing list simply becomes an empty one, so a reply without "subjects" or
            // "classes" still succeeds.
            info->subjects = homeworkModelsIn<SubjectModel>(reply, "subjects");
            info->classes = homeworkModelsIn<ClassModel>(reply, "classes");
            return info;
        },
        std::move(success), std::move(failure));
}

void HomeworkModuleData::saveSubjectDataToDisk(const std::shared_ptr<const SubjectModel>& subject,
                                               const RoleModel& role) {
    // Returning here leaves an earlier stored choice in place; passing null does not clear it.
    if (!subject) return;
    auto defaults = platform::UserDefaults::standard();
    defaults->setArchivedObject(*subject, homeworkRoleKey(kSubjectKeyFormat, role));
    defaults->synchronize();
}

std::shared_ptr<SubjectModel> HomeworkModuleData::loadSubjectDataFromDiskWithRole(const RoleModel& role) {
    return platform::UserDefaults::standard()->archivedObjectForKey<SubjectModel>(
        homeworkRoleKey(kSubjectKeyFormat, role));
}

void HomeworkModuleData::saveClassesDataToDisk(const std::vector<std::shared_ptr<ClassModel>>& classes,
                                               const RoleModel& role) {
    auto defaults = platform::UserDefaults::standard();
    // An empty list is archived like any other and so replaces the earlier choice, unlike a null
    // subject above.
    defaults->setData(ModelListArchive<ClassModel>::archive(classes), homeworkRoleKey(kClassKeyFormat, role));
    defaults->synchronize();
}

std::vector<std::shared_ptr<ClassModel>> HomeworkModuleData::loadClassesDataFromDiskWithRole(const RoleModel& role) {
    std::vector<std::shared_ptr<ClassModel>> classes;
    auto bytes = platform::UserDefaults::standard()->dataForKey(homeworkRoleKey(kClassKeyFormat, role));
    // No entry and an archive that cannot be read both give an empty list, so a caller cannot tell
    // them from a choice of no classes.
    if (!bytes) return classes;
    auto stored = ModelListArchive<ClassModel>::unarchive(*bytes);
    if (!stored) return classes;
    for (auto& klass : *stored) {
        // Id 0 passes and -1 is dropped. The remaining classes keep their stored order.
        if (!klass || NSStringCategory::isNullOrEmpty(klass->name) || klass->classId < 0) continue;
        classes.push_back(std::move(klass));
    }
    return classes;
}

std::vector<std::shared_ptr<NameValueModel>> HomeworkModuleData::getHomeworkRequireData() {
    // Id 3 is left out on purpose: its text joins the signature of 1 with the handing in of
    // results of 2. The objects are built anew on each call, so a caller may change its copy.
    return {homeworkRequire("1", "要求家长签字并反馈作业完成情况"), homeworkRequire("2", "要求家长提交作业成果"),
            homeworkRequire("4", "无要求")};
}

std::shared_ptr<NameValueModel> HomeworkModuleData::getHomeworkRequireWithId(int64_t requireId) {
    // Answered before the loop, which searches only the offered list and would never find 3.
    if (requireId == 3) return homeworkRequire("3", "要求家长签字及提交作业成果");
    for (auto& item : getHomeworkRequireData()) {
        // Model ids are text, so the number is compared in decimal form: 2 matches "2", while 0 or
        // 5 matches nothing and ends in nullptr.
        if (item->modelId == std::to_string(requireId)) return item;
    }
    return nullptr;
}

// ---- The signature picture ------------------------------------------------------------------

std::string HomeworkModuleData::myHomeworkSignPath() const {
    auto role = QuvGlobal::sharedQuvGlobal()->currentRole();
    if (!role) return {};
    // Area, id and type together keep the files of different roles apart: area "ab", id 42 and
    // type 3 give "ab_42_3.png" if safeComponent leaves the area unchanged.
    std::string name = FileNames::safeComponent(role->areaAbb) + "_" + std::to_string(role->roleId) + "_" +
                       std::to_string(role->roleType) + ".png";
    return (platform::sandbox::documents() / kSignFolder / name).string();
}

bool HomeworkModuleData::saveHomeworkSign(const std::shared_ptr<platform::ui::Image>& sign) {
    // Taken once for the whole call, so the file and the copy in memory belong to the same role
    // even if the current role changes meanwhile.
    const std::string path = myHomeworkSignPath();
    if (path.empty()) return false;
    std::error_code ec;
    if (!sign) {
        // The outcome in `ec` is not looked at, and a file that does not exist is no error: the
        // kept picture is dropped and the result is true.
        std::filesystem::remove(path, ec);
        std::lock_guard<std::mutex> lock(signMutex_);
        sign_.reset();
        signPath_.clear();
        return true;
    }
    // Written beside the file, then moved over it: a reader never sees half a picture.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
    // The partial file lies in the same folder as the final one, so the rename stays within one
    // file system and needs no copying.
    const std::string partial = path + ".partial";
    {
        // The inner scope closes the stream before the rename below, which must not move a file
        // that is still being written.
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        const std::string png = sign->pngData();
        out.write(png.data(), static_cast<std::streamsize>(png.size()));
        // A picture that yields no PNG bytes counts as a failure. Only the partial file is
        // removed, so the earlier signature survives on disk and in memory.
        if (png.empty() || !out.good()) {
            out.close();
            std::filesystem::remove(partial, ec);
            return false;
        }
    }
    std::filesystem::rename(partial, path, ec);
    if (ec) {
        std::filesystem::remove(partial, ec);
        return false;
    }
    // Memory follows only after the file is in place, so a failed save never changes the kept
    // picture. Picture and path are set under one lock, because readers rely on the pair matching.
    // The disk work above runs without the lock.
    std::lock_guard<std::mutex> lock(signMutex_);
    sign_ = sign;
    signPath_ = path;
    return true;
}

std::shared_ptr<platform::ui::Image> HomeworkModuleData::loadHomeworkSign() {
    const std::string path = myHomeworkSignPath();
    if (path.empty()) return nullptr;
    {
        // The scope releases the lock before the file is read, so slow disk work blocks nobody. It
        // must also end before the second lock below, since std::mutex cannot be locked twice by
        // one thread. Two threads may both read the file; the later one's picture is kept.
        std::lock_guard<std::mutex> lock(signMutex_);
        // The path comparison is what detects a change of role: the picture kept for another path
        // is passed over and the current role's file is read.
        if (sign_ && signPath_ == path) return sign_;
    }
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) return nullptr;
    auto sign = platform::ui::Image::fromFile(path);
    // A missing or unreadable file leaves the kept picture and its path as they were.
    if (!sign) return nullptr;
    std::lock_guard<std::mutex> lock(signMutex_);
    sign_ = sign;
    signPath_ = path;
    return sign;
}

std::shared_ptr<platform::ui::Image> HomeworkModuleData::myHomeworkSign() const {
    const std::string path = myHomeworkSignPath();
    std::lock_guard<std::mutex> lock(signMutex_);
    // Never reads the disk, so it gives nullptr until the role's picture has been saved or loaded.
    // An empty path is ruled out first because signPath_ is empty too before the first load and
    // after a removal.
    return !path.empty() && signPath_ == path ? sign_ : nullptr;
}

// ---- Drafts -----------------------------------------------------------------------------------

std::vector<std::shared_ptr<HomeworkDraftRow>> HomeworkModuleData::localHomeworkDraft() {
    return HomeworkDraftTable::sharedHomeworkDraftTable()->list();
}

bool HomeworkModuleData::insertHomeworkDraftWithIssueParams(const HomeworkIssueParams& params) {
    auto draft = HomeworkDraftRow::initWithHomeworkIssueParams(params);
    // Only a missing text is filled in; one that is set, even to an empty string, is kept as it
    // is.
    if (!draft->content) draft->content = "";
    if (!draft->smsContent) draft->smsContent = "";
    return HomeworkDraftTable::sharedHomeworkDraftTable()->inserDraft(*draft);
}

bool HomeworkModuleData::updateHomeworkDraft(const HomeworkDraftRow& draft) {
    // Takes the same table call as a new draft, but passes the caller's row unchanged, without
    // filling in missing texts.
    return HomeworkDraftTable::sharedHomeworkDraftTable()->inserDraft(draft);
}

bool HomeworkModuleData::deleteHomeworkDraft(const HomeworkDraftRow& draft) {
    // Only the id counts, so the other fields of the given draft may be out of date.
    return HomeworkDraftTable::sharedHomeworkDraftTable()->removeWithId(draft.draftId);
}

// The last chosen subject and classes are the role's own choice, forgotten
// at its sign-out.
QUV_SESSION_HOOK(homeworkForgetAtSignOut, {.moment = SessionMoment::SignedOut,
                                           .order = 600,
                                           .name = "homework: forget the last chosen subject and classes",
                                           .run = SessionEvents::forgettingRoleDefaults([](const RoleModel& role) {
                                               // These must be the keys the save methods write: for
                                               // role 42, the two prefixes each followed by 42.
                                               // Another choice stored per role is forgotten only
                                               // if its key is added here. The signature file is
                                               // not part of this list.
                                               return std::vector<std::string>{
                                                   homeworkRoleKey(HomeworkModuleData::kSubjectKeyFormat, role),
                                                   homeworkRoleKey(HomeworkModuleData::kClassKeyFormat, role)};
                                           })})

}  // namespace quv
