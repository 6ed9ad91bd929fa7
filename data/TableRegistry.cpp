/*
 * Keeps a process-wide map from table class names to accessors, and a separate fixed list of table
 * names. registerTable fills the map and sharedTableNamed looks a name up and runs its accessor,
 * both taking the registry's mutex. The list is not tied to the map: a listed name still gives
 * nullptr until an accessor is registered under it.
 */
#include <map>
#include <mutex>

#include "data/BaseTable.h"

namespace quv {

namespace {

struct Registry {
    std::mutex mutex;
    std::map<std::string, TableRegistry::SharedAccessor> accessors;
};

// Built on the first call, so a registration that runs during another file's static initialisation
// still finds a constructed map and mutex.
Registry& registry() {
    static Registry instance;
    return instance;
}

}  // namespace

const std::vector<std::string>& TableRegistry::tableList() {
    static const std::vector<std::string> list = {
        "ADTable",
        "ActivitiyTable",
        "ActivityBannerTable",
        "AlbumPhotoTable",
        "AnnouncementFileTable",
        "AnnouncementTable",
        "AudioTable",
        "CPBannerTable",
        "CPScoreTable",
        "CTDRecordTable",
        "CampusNewsCmtTable",
        "CampusNewsTable",
        "CircleCoverTable",
        "DocumentTable",
        "GroupPersonTable",
        "HomeworkClassTable",
        "HomeworkDraftTable",
        "HomeworkSubjectTable",
        "HomeworkTable",
        "ImageTable",
        "JXQCommentTable",
        "JXQTable",
        "KeyValueTable",
        "MessageTable",
        "MultiSendGroupTable",
        "MultiSendGroupGroupTable",
        "MultiSendGroupPersonTable",
        "MyClassTable",
        "MySubjectTable",
        "NotificationMyReplyTable",
        "NotificationTable",
        "PersonTable",
        "PhotoCmtStateTable",
        "PublicAccountCategoryTable",
        "PublicAccountTable",
        "RecentChatTable",
        "UpdateTimeTable",
        "QuvCPTable",
        "QojMessageTable",
        "DisableGroupTable",
        "GroupTable",
        "CourseTable",
        "CentTaskRequirementTable",
        "CircleTable",
    };
    return list;
}

bool TableRegistry::registerTable(const std::string& className, SharedAccessor accessor) {
    auto& r = registry();
    std::lock_guard<std::mutex> lock(r.mutex);
    // A second registration under the same name replaces the first accessor.
    r.accessors[className] = std::move(accessor);
    return true;
}

std::shared_ptr<BaseTable> TableRegistry::sharedTableNamed(const std::string& className) {
    // The accessor is copied under the lock and called after it is released: one that comes back
    // to the registry would otherwise lock the non-recursive mutex twice.
    SharedAccessor accessor;
    {
        auto& r = registry();
        std::lock_guard<std::mutex> lock(r.mutex);
        auto it = r.accessors.find(className);
        if (it == r.accessors.end()) return nullptr;
        accessor = it->second;
    }
    return accessor ? accessor() : nullptr;
}

}  // namespace quv
