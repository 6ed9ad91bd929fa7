/*
 * Declares how the account, the role refresh reply and the small id models are read from
 * dictionaries and, for the account, archived.
 */
#include "core-session/UserModel.h"

#include "data/ModelFields.h"

namespace quv {
QUV_MODEL_FIELDS(UserModel) {
    m.field("downUrl", &UserModel::downUrl).optional().notArchived();
    m.field("hasNew", &UserModel::hasNew).archive("kHas_New");
    m.field("isTimePwd", &UserModel::isTimePwd).optional().archive("kLoginIsTimePwd");
    // Replies carry the roles under "items", while archives use "kRoles"; both keys must stay as
    // they are for existing data to load.
    m.field("roles", &UserModel::roles).json("items").archive("kRoles");
    // An empty version is not written, so an archive has this key only when there was a version to
    // keep.
    m.field("latestVersion", &UserModel::latestVersion)
        .json("newVersion")
        .optional()
        .archive("kLatestVersion")
        .archiveOnlyWhenNotEmpty();
    m.field("session", &UserModel::session).archive("kSession");
    // Ignored in dictionaries but archived, so the chosen role survives a restart although no
    // reply supplies it.
    m.field("currentRole", &UserModel::currentRole).ignored().archive("kCurrentRole");
}

QUV_MODEL_FIELDS(UserPointsModel) {
    m.allOptional();
    m.field("userPoints", &UserPointsModel::userPoints);
    m.field("functionUrlList", &UserPointsModel::functionUrlList);
    m.field("isCommittee", &UserPointsModel::isCommittee);
    m.field("level", &UserPointsModel::level);
    m.field("committeeId", &UserPointsModel::committeeId);
    m.field("committeeJid", &UserPointsModel::committeeJid);
    m.field("hasAttendance", &UserPointsModel::hasAttendance);
}

QUV_MODEL_FIELDS(UserIdNJoinIdModel) {
    m.field("userId", &UserIdNJoinIdModel::userId);
    m.field("joinId", &UserIdNJoinIdModel::joinId);
}

QUV_MODEL_FIELDS(UserParams) {
    m.field("userId", &UserParams::userId);
    m.field("userType", &UserParams::userType);
}

}  // namespace quv
