/*
 * Sends the album commands and keeps the local photo and read-state tables in step with the
 * replies. Most requests go through sendAlbum(), which checks the sign-in, runs the start block,
 * builds the dictionary with albumParams() and passes a parse step to request::sendParams(). Photo
 * details and uploads do these steps themselves, because they have work to queue around the
 * request. Parse steps that write a table are wrapped in request::fenced() with the role fence
 * current when the command was issued, and they finish before the success block hears the result.
 * The edition user's dictionary is the one piece of state held here, behind its own mutex.
 */
#include "albums/AlbumModuleData.h"

#include <nlohmann/json.hpp>

#include <condition_variable>
#include <mutex>
#include <string>
#include <utility>

#include "albums/AlbumModels.h"
#include "albums/AlbumTables.h"
#include "core-session/QuvGlobal.h"
#include "core-session/RoleFence.h"
#include "core-session/RoleModel.h"
#include "core-session/UserModel.h"
#include "data/AttachmentModels.h"
#include "data/DataConfig.h"
#include "data/Edition.h"
#include "data/ModuleRequest.h"
#include "data/NetworkHelper.h"
#include "data/RootModel.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/NotificationCenter.h"
#include "utilities/NSDictionaryCategory.h"

namespace quv {

using nlohmann::json;

namespace {

using Photos = std::vector<std::shared_ptr<AlbumPhotoModel>>;

// The dictionary setupUserInfo keeps for "PennarollForKm".
struct EditionUser {
    // Guards info, which requests on other threads may copy while setEditionUserInfo() replaces
    // it.
    std::mutex mutex;
    json info = json::object();
};

EditionUser& editionUser() {
    // The language runs this initialiser once, even when two threads make the first call together.
    static EditionUser user;
    return user;
}

bool sendsEditionUser() {
    // Decides two things that must change together: whose user dictionary goes out, and whether
    // the command number gets its prefix.
    return edition::is(edition::kPennarollForKm);
}

// A date as the album commands send it: milliseconds since 1970, 0 without one.
int64_t millisOf(const std::optional<platform::Date>& date) {
    // The fallback keeps "dt" a number in the dictionary: a date one second after the start of
    // 1970 gives 1000, no date gives 0.
    return date ? date->millisSince1970() : 0;
}

// The dictionary of a command: `before`, then "cmd" with the common
// parameters (or the edition's user dictionary), then `after`.
json albumParams(int64_t cmd, const json& before, const json& after) {
    // The order settles clashes, since update() overwrites keys already there. With {"classId": 5}
    // in `before`, a classId in the edition's dictionary wins; in `after`, the 5 wins.
    json params = json::object();
    // json::update() throws for a value that is not an object, so null is skipped here and below.
    if (before.is_object()) params.update(before);
    if (sendsEditionUser()) {
        params.update(AlbumModuleData::editionUserInfo());
        // Set after the edition's dictionary is merged, so a "cmd" key in that dictionary cannot
        // replace the command.
        params["cmd"] = AlbumModuleData::commandNumber(cmd);
    } else {
        NetworkHelper::insertUserInfoToDictionary(params, cmd);
    }
    if (after.is_object()) params.update(after);
    return params;
}

// The gate, the start block, the dictionary and the road for one command.
template <class T>
std::shared_ptr<HttpOperation> sendAlbum(int64_t cmd, const json& before, const json& after, const StartBlock& start,
                                         ReplyParser<T> parse, ResultBlock<T> success, FailureBlock failure) {
    // Checked before the start block, so a refused command runs the failure block alone, directly
    // on the caller's thread, and yields no operation. A screen that shows progress in its start
    // block therefore shows none for it.
    if (!BaseModuleData::shouldRequest()) {
        if (failure) failure(response::kNotSignedInText, response::kNotSignedIn);
        return nullptr;
    }
    if (start) start();
    // The dictionary is built now, on the caller's thread, so later changes to the parameters or
    // the signed-in user do not reach this command.
    return request::sendParams<T>(DataConfig::GET_ALBUM_MODULE(), albumParams(cmd, before, after), std::move(parse),
                                  std::move(success), std::move(failure));
}

// Caches every photo of the list under its id (a photo model is written as its row).
void cachePhotos(const Photos& photos) {
    auto table = AlbumPhotoTable::sharedAlbumPhotoTable();
    for (const auto& photo : photos) {
        // A null entry is passed over, so one gap does not keep the other photos out of the cache.
        if (!photo) continue;
        // Going through the dictionary leaves behind what is not mapped: the picture and the image
        // view of a screen never reach the cached row.
        auto row = modelFromDictionary<AlbumPhotoRow>(photo->toDictionary());
        if (row) table->insertPhoto(*row);
    }
}

// The photos of "items", cached before the success block runs.
ReplyParser<Photos> cachedPhotoList() {
    // The fence is taken when this function is called, that is when the command is issued, not
    // when the reply is parsed. Taking it inside the lambda would bind the reply to whatever role
    // is current on arrival.
    return request::fenced(RoleFence::current(), [](const json& reply) -> std::optional<Photos> {
        auto photos = request::itemsOf<AlbumPhotoModel>(reply);
        cachePhotos(photos);
        return photos;
    });
}

// The whole reply as the envelope.
ReplyParser<std::shared_ptr<RootModel>> envelopeReply() {
    // Serves the commands whose parse step writes no table, so no role fence is taken.
    return request::envelope<RootModel>();
}

// The row cached for a photo, shared between the local read of the details
// and their parse step, which waits for the read and updates the row it found.
struct CachedPhoto {
    std::mutex mutex;
    std::condition_variable stored;
    // Kept apart from row because a null row is a valid outcome of the read. Waiting for a row
    // instead would never end for a photo that is not cached.
    bool read = false;
    std::shared_ptr<AlbumPhotoRow> row;

    void store(std::shared_ptr<AlbumPhotoRow> found) {
        {
            // The inner scope releases the mutex before the notification, so a woken thread can
            // take it at once.
            std::lock_guard<std::mutex> lock(mutex);
            read = true;
            row = std::move(found);
        }
        stored.notify_all();
    }
    // Waits until the local read has finished. The read was queued on the
    // global queue before the request went out, so it never waits behind
    // the reply's parse. Called outside the role fence, which the read takes.
    void waitForRead() {
        std::unique_lock<std::mutex> lock(mutex);
        // The predicate covers a read that finished before the wait began as well as wake-ups
        // without a notification.
        stored.wait(lock, [this] { return read; });
    }
    // A copy of the row the local read found (the local block holds the
    // row itself), nullptr when it found none. Called after waitForRead().
    std::shared_ptr<AlbumPhotoRow> take() {
        std::lock_guard<std::mutex> lock(mutex);
        // The screen may be reading the shared row on the main queue while the reply updates the
        // table. With a copy, nothing done to the row here shows up in the one the screen holds.
        return row ? std::make_shared<AlbumPhotoRow>(*row) : nullptr;
    }
};

}  // namespace

int64_t AlbumModuleData::commandNumber(int64_t cmd) {
    // Other editions send the number unchanged.
    if (!sendsEditionUser()) return cmd;
    // The 1 is put in front as a digit, not added: 10054 becomes 110054.
    return std::stoll("1" + std::to_string(cmd));
}

json AlbumModuleData::editionUserInfo() {
    auto& user = editionUser();
    std::lock_guard<std::mutex> lock(user.mutex);
    // Returns a copy made under the lock, so the caller can merge it after the lock is gone.
    return user.info;
}

void AlbumModuleData::setEditionUserInfo(const json& userInfo) {
    auto& user = editionUser();
    std::lock_guard<std::mutex> lock(user.mutex);
    // Anything but an object becomes an empty one, because albumParams() merges this value without
    // checking it and update() would throw.
    user.info = userInfo.is_object() ? userInfo : json::object();
}

void AlbumModuleData::setupUserInfo(const json& userInfo) {
    // The whole dictionary is kept, including keys that the role below does not use, since
    // albumParams() sends all of it in the edition concerned.
    setEditionUserInfo(userInfo);
    auto role = std::make_shared<RoleModel>();
    role->areaAbb = NSDictionaryCategory::getNSStringValueWithKey(userInfo, "areaAbb");
    role->roleId = NSDictionaryCategory::getLongLongValueWithKey(userInfo, "userId");
    role->roleType = static_cast<int32_t>(NSDictionaryCategory::getLongLongValueWithKey(userInfo, "userType"));
    role->classId = NSDictionaryCategory::getLongLongValueWithKey(userInfo, "classId");
    auto user = std::make_shared<UserModel>();
    // The role is filled in completely before the user is installed, so nobody can see a
    // half-filled one.
    user->currentRole = role;
    // Installed through RoleFence::change(), the counterpart of the fences that requests take with
    // RoleFence::current(). Setting the user directly would switch roles without the fenced parse
    // steps being taken into account.
    RoleFence::change([&] { QuvGlobal::sharedQuvGlobal()->setUserModel(user); });
}

// ---- Lists and counts ----

void AlbumModuleData::requestAlbumList(int64_t classId, int64_t type, StartBlock start,
                                       ListBlock<AlbumListItemModel> success, FailureBlock failure) {
    using Items = std::vector<std::shared_ptr<AlbumListItemModel>>;
    // The class goes into `after` so that it wins over a classId among the common parameters: the
    // list may be asked for a class other than the current role's.
    sendAlbum<Items>(
        kAlbumListCmd, json::object(), {{"type", type}, {"classId", classId}}, start,
        [](const json& reply) -> std::optional<Items> {
            auto list = modelFromDictionary<AlbumListModel>(reply);
            // A reply that does not map gives no result at all, which is kept distinct from a list
            // with no albums.
            if (!list) return std::nullopt;
            return list->items;
        },
        std::move(success), std::move(failure));
}

void AlbumModuleData::requestAlbumCategoryInfo(int64_t classId, StartBlock start,
                                               ModelBlock<AlbumCategoryInfoModel> success, FailureBlock failure) {
    // As with the album list, the class asked for is merged last and so wins. Counts touch no
    // table, hence the plain envelope without a fence.
    sendAlbum<std::shared_ptr<AlbumCategoryInfoModel>>(kCategoryInfoCmd, json::object(), {{"classId", classId}}, start,
                                                       request::envelope<AlbumCategoryInfoModel>(), std::move(success),
                                                       std::move(failure));
}

void AlbumModuleData::requestPhotoListByDate(const std::shared_ptr<const PhotoListParams>& params, StartBlock start,
                                             ListBlock<PhotoListByDateModel> success, FailureBlock failure) {
    using Days = std::vector<std::shared_ptr<PhotoListByDateModel>>;
    sendAlbum<Days>(kPhotoListByDateCmd, json::object(), request::fieldsOf(params.get()), start,
                    request::fenced(RoleFence::current(),
                                    [](const json& reply) -> std::optional<Days> {
                                        // The reply nests photos inside days, so cachedPhotoList()
                                        // does not fit; the photos are cached day by day here,
                                        // before the days are handed on.
                                        auto days = request::itemsOf<PhotoListByDateModel>(reply);
                                        for (const auto& day : days) cachePhotos(day->photos);
                                        return days;
                                    }),
                    std::move(success), std::move(failure));
}

namespace {

// The keys of the day requests of 10054.
json dayFields(const PhotoListByDateParams* params) {
    // Stands in for missing parameters: null sends class 0, page 0, size 0 and "dt" 0. It must
    // live as long as `given`, which may refer to it; the returned json holds its own values.
    const PhotoListByDateParams none;
    const PhotoListByDateParams& given = params ? *params : none;
    return {{"classId", given.classId},
            {"page", given.page},
            {"size", given.size},
            {"type", 1},
            {"dt", millisOf(given.dt)}};
}

}  // namespace

void AlbumModuleData::requestMorePhotoListByDate(const std::shared_ptr<const PhotoListByDateParams>& params,
                                                 StartBlock start, ListBlock<AlbumPhotoModel> success,
                                                 FailureBlock failure) {
    // These fields go into `after`, so the fixed "type" and the class given here win over common
    // parameters of the same name.
    sendAlbum<Photos>(kMorePhotoListCmd, json::object(), dayFields(params.get()), start, cachedPhotoList(),
                      std::move(success), std::move(failure));
}

void AlbumModuleData::requestMoreMyPhotoListByDate(const std::shared_ptr<const PhotoListByDateParams>& params,
                                                   StartBlock start, ListBlock<AlbumPhotoModel> success,
                                                   FailureBlock failure) {
    json fields = dayFields(params.get());
    auto role = QuvGlobal::sharedQuvGlobal()->currentRole();
    // Same command and same "type" as for a whole day; these two keys add the current role as the
    // person whose photos are wanted. Without a role both are 0.
    fields["viewUserId"] = role ? role->roleId : 0;
    fields["viewUserType"] = role ? role->roleType : 0;
    sendAlbum<Photos>(kMorePhotoListCmd, json::object(), fields, start, cachedPhotoList(), std::move(success),
                      std::move(failure));
}

void AlbumModuleData::requestMorePhotoListByUser(const std::shared_ptr<const PhotoListByUserParams>& params,
                                                 StartBlock start, ListBlock<AlbumPhotoModel> success,
                                                 FailureBlock failure) {
    // Here the person comes from the parameters instead of the current role, and no "dt" is added,
    // so the request is not tied to one day.
    sendAlbum<Photos>(kMorePhotoListCmd, json::object(), request::fieldsOf(params.get()), start, cachedPhotoList(),
                      std::move(success), std::move(failure));
}

// ---- One photo ----

std::shared_ptr<HttpOperation> AlbumModuleData::requestPhotoDetails(int64_t photoId, StartBlock start,
                                                                    ResultBlock<std::shared_ptr<AlbumPhotoRow>> local,
                                                                    ModelBlock<AlbumPhotoModel> success,
                                                                    FailureBlock failure) {
    // The photo can be reported twice: `local` hears the cached row, then `success` hears the
    // server's. The local read is queued before the request goes out, and the parse step waits for
    // it, so both work from the same earlier row. The checks of sendAlbum() are repeated because
    // the local read has to sit between the start block and the request.
    if (!shouldRequest()) {
        if (failure) failure(response::kNotSignedInText, response::kNotSignedIn);
        return nullptr;
    }
    if (start) start();
    auto cached = std::make_shared<CachedPhoto>();
    // Must be noted before `local` is moved into the queued block below; afterwards the moved-from
    // function no longer tells whether there was one.
    const bool readsLocally = static_cast<bool>(local);
    // One fence serves the local read and the parse step, so both belong to the role that asked.
    const RoleFence fence = RoleFence::current();
    if (readsLocally) {
        platform::dispatch::global().async([cached, photoId, fence, local = std::move(local)] {
            std::shared_ptr<AlbumPhotoRow> row;
            // If run() does not execute the block, row stays null. store() is called either way,
            // because the parse step would otherwise wait for ever.
            fence.run([&] { row = AlbumPhotoTable::sharedAlbumPhotoTable()->getPhotoById(photoId); });
            // Stored before the main queue is involved, so the parse step does not depend on how
            // soon the screen's block runs.
            cached->store(row);
            platform::dispatch::main().async([local, row] { local(row); });
        });
    }
    auto parse = [cached, readsLocally, photoId](const json& reply) -> std::optional<std::shared_ptr<AlbumPhotoModel>> {
        auto model = modelFromDictionary<AlbumPhotoModel>(reply);
        if (!model) return std::nullopt;
        auto table = AlbumPhotoTable::sharedAlbumPhotoTable();
        // Without a local read the cached row is read here; with one, the row
        // it found before the reply was stored.
        auto row = readsLocally ? cached->take() : table->getPhotoById(photoId);
        // The reply in row form, without "status", as the table takes it.
        auto fresh = modelFromDictionary<AlbumPhotoRow>(model->toDictionary());
        if (row) {
            // With a cached row to update, a reply that gives no row counts as unreadable and the
            // cached row stays as it was.
            if (!fresh) return std::nullopt;
            // Gets the earlier row and the new one; a photo not yet cached is inserted instead.
            table->updatePhoto(*row, *fresh);
        } else if (fresh) {
            table->insertPhoto(*fresh);
        }
        return modelFromDictionary<AlbumPhotoModel>(model->toDictionary());
    };
    // The wait is placed around the fenced parse, not inside it. The local read needs the fence
    // itself, so waiting while holding it could leave each side waiting for the other.
    return request::sendParams<std::shared_ptr<AlbumPhotoModel>>(
        DataConfig::GET_ALBUM_MODULE(), albumParams(kPhotoDetailsCmd, json::object(), {{"photoId", photoId}}),
        [cached, readsLocally, parse = request::fenced(fence, std::move(parse))](const json& reply) {
            // The local block hears the row as it was before this reply, and
            // the reply updates that row: the read comes first.
            if (readsLocally) cached->waitForRead();
            return parse(reply);
        },
        std::move(success), std::move(failure));
}

void AlbumModuleData::requestDeletePhoto(const std::vector<int64_t>& photoIds, StartBlock start,
                                         ModelBlock<RootModel> success, FailureBlock failure) {
    std::string joined;
    // The ids travel as one string: 7, 8 and 9 become "7,8,9". The comma is left out while the
    // string is still empty, so there is none at the front.
    for (int64_t id : photoIds) joined += (joined.empty() ? "" : ",") + std::to_string(id);
    sendAlbum<std::shared_ptr<RootModel>>(
        kDeletePhotosCmd, json::object(), {{"photoIds", joined}}, start,
        request::fenced(RoleFence::current(),
                        [photoIds](const json& reply) -> std::optional<std::shared_ptr<RootModel>> {
                            // Checked first, so rows are deleted just when the reply could be
                            // read. The ids are captured by value, as the caller's vector may be
                            // gone by then.
                            auto envelope = modelFromDictionary<RootModel>(reply);
                            if (!envelope) return std::nullopt;
                            // Screens hear of the deletion when the table reports success, and the
                            // notification carries the ids so that they can drop those photos.
                            if (AlbumPhotoTable::sharedAlbumPhotoTable()->deletePhoto(photoIds)) {
                                // Queued on the main queue ahead of the success block.
                                platform::NotificationCenter::defaultCenter()->postOnMain(
                                    kDeletedAlbumPhotosNotification, photoIds);
                            }
                            return envelope;
                        }),
        std::move(success), std::move(failure));
}

void AlbumModuleData::requestDeleteSinglePhoto(int64_t photoId, StartBlock start, ModelBlock<RootModel> success,
                                               FailureBlock failure) {
    sendAlbum<std::shared_ptr<RootModel>>(
        kDeleteSinglePhotoCmd, {{"photoId", photoId}}, json::object(), start, envelopeReply(),
        [success = std::move(success)](const std::shared_ptr<RootModel>& envelope) {
            // The caller's block runs first, so it has finished before observers react. The
            // notification is posted even without a success block, and it carries no photo id.
            if (success) success(envelope);
            platform::NotificationCenter::defaultCenter()->post(kDeletePhotoNotification);
        },
        std::move(failure));
}

void AlbumModuleData::requestPhotoFavour(int64_t photoId, bool isLike, StartBlock start, ModelBlock<RootModel> success,
                                         FailureBlock failure) {
    // The class is the current role's, not the caller's; it is 0 without a role. "like" goes out
    // as the number 1 or 0, not as a JSON boolean.
    auto role = QuvGlobal::sharedQuvGlobal()->currentRole();
    sendAlbum<std::shared_ptr<RootModel>>(
        kPhotoFavourCmd, {{"classId", role ? role->classId : 0}, {"photoId", photoId}, {"like", isLike ? 1 : 0}},
        json::object(), start, envelopeReply(), std::move(success), std::move(failure));
}

void AlbumModuleData::requestEditPhoto(int64_t photoId, const std::string& desc, StartBlock start,
                                       ModelBlock<RootModel> success, FailureBlock failure) {
    // The cached row is not written here; list and details replies are what refresh it.
    sendAlbum<std::shared_ptr<RootModel>>(kEditPhotoCmd, {{"photoId", photoId}, {"desc", desc}}, json::object(), start,
                                          envelopeReply(), std::move(success), std::move(failure));
}

// ---- Comments ----

void AlbumModuleData::requestPhotoComment(const std::shared_ptr<const PhotoCommentParams>& params, StartBlock start,
                                          ListBlock<PhotoCommentModel> success, FailureBlock failure) {
    // The date is put in first and survives the update because the mapping of PhotoCommentParams
    // has no "dt" key.
    json before = {{"dt", millisOf(params ? params->dt : std::nullopt)}};
    before.update(request::fieldsOf(params.get()));
    sendAlbum<std::vector<std::shared_ptr<PhotoCommentModel>>>(kPhotoCommentsCmd, before, json::object(), start,
                                                               request::listOf<PhotoCommentModel>(), std::move(success),
                                                               std::move(failure));
}

void AlbumModuleData::requestCommentPhoto(const std::shared_ptr<const CommentPhotoParams>& params, StartBlock start,
                                          ResultBlock<int64_t> success, FailureBlock failure) {
    // Copied out now, so the parse step needs no hold on the parameters. Missing parameters give
    // 0.
    const int64_t photoId = params ? params->photoId : 0;
    sendAlbum<int64_t>(kCommentPhotoCmd, request::fieldsOf(params.get()), json::object(), start,
                       request::fenced(RoleFence::current(),
                                       [photoId](const json& reply) -> std::optional<int64_t> {
                                           // The new comment's id is the proof that it was stored.
                                           // Without one the refusal is thrown before the count
                                           // below is touched, and the caller gets its own failure
                                           // text.
                                           auto id = reply.find("id");
                                           if (id == reply.end() || id->is_null())
                                               throw request::Refusal{kCommentReplyFailText};
                                           // Raised inside the parse step, so a screen that
                                           // rereads the photo in its success block finds the new
                                           // count.
                                           AlbumPhotoTable::sharedAlbumPhotoTable()->addCommentCount(photoId);
                                           return JsonValue::longLongValue(*id);
                                       }),
                       std::move(success), std::move(failure));
}

void AlbumModuleData::requestDeleteComment(const std::shared_ptr<const DeletePhotoCommentParams>& params,
                                           StartBlock start, ModelBlock<RootModel> success, FailureBlock failure) {
    const int64_t photoId = params ? params->photoId : 0;
    sendAlbum<std::shared_ptr<RootModel>>(
        kDeleteCommentCmd, request::fieldsOf(params.get()), json::object(), start,
        request::fenced(RoleFence::current(),
                        [photoId](const json& reply) -> std::optional<std::shared_ptr<RootModel>> {
                            // Mirrors requestCommentPhoto(): the cached count is lowered before
                            // the success block runs.
                            AlbumPhotoTable::sharedAlbumPhotoTable()->subCommentCount(photoId);
                            return modelFromDictionary<RootModel>(reply);
                        }),
        std::move(success), std::move(failure));
}

// ---- Interactions ----

void AlbumModuleData::requestMyInteraction(const std::shared_ptr<const MyInterationParams>& params, StartBlock start,
                                           ListBlock<PhotoMyInteractionModel> success, FailureBlock failure) {
    // `after` is merged last, so a "dt" left in it would replace the milliseconds sent in
    // `before`. That is why the key is erased.
    json after = request::fieldsOf(params.get());
    after.erase("dt");
    using Interactions = std::vector<std::shared_ptr<PhotoMyInteractionModel>>;
    sendAlbum<Interactions>(kMyInteractionCmd, {{"dt", millisOf(params ? params->dt : std::nullopt)}}, after, start,
                            request::fenced(RoleFence::current(),
                                            [](const json& reply) -> std::optional<Interactions> {
                                                auto list = request::itemsOf<PhotoMyInteractionModel>(reply);
                                                auto table = PhotoCmtStateTable::sharedPhotoCmtStateTable();
                                                for (const auto& interaction : list) {
                                                    // The reply does not say what has been read; the
                                                    // local table does, by photo and date. An
                                                    // interaction without a date is looked up under the
                                                    // start of 1970.
                                                    interaction->isRead = table->isReaded(
                                                        interaction->photoId,
                                                        interaction->dt.value_or(platform::Date::fromMillis(0)));
                                                }
                                                return list;
                                            }),
                            std::move(success), std::move(failure));
}

void AlbumModuleData::setReadPhotoInteration(int64_t photoId, const platform::Date& date) {
    // Pass the interaction's own photo id and date: requestMyInteraction() looks for exactly this
    // pair, and a different date would leave the row unread.
    PhotoCmtStateTable::sharedPhotoCmtStateTable()->setReaded(photoId, date);
}

// ---- Upload ----

void AlbumModuleData::requestUploadPhotos(const std::shared_ptr<const UploadAlbumPhotoParams>& params, StartBlock start,
                                          ResultBlock<std::string> success, FailureBlock failure) {
    // The checks of sendAlbum() are repeated here because the start block must run before the
    // first picture is uploaded, while the command itself goes out after the last.
    if (!shouldRequest()) {
        if (failure) failure(response::kNotSignedInText, response::kNotSignedIn);
        return;
    }
    if (start) start();
    // What the upload sends is taken now, on the caller's thread.
    const UploadAlbumPhotoParams none;
    // Copying given.photos into the block below copies shared pointers, not pixels, so the
    // pictures stay alive until the upload ends.
    const UploadAlbumPhotoParams& given = params ? *params : none;
    json after = {{"classId", given.classId}, {"studentId", given.studentId}, {"shareType", given.shareType}};
    // Each upload blocks its thread until it is done, hence the global queue. The lambda is
    // mutable so that the two blocks can be moved on to the final request.
    platform::dispatch::global().async([photos = given.photos, descs = given.descs, after = std::move(after),
                                        success = std::move(success), failure = std::move(failure)]() mutable {
        json entries = json::array();
        // One picture after another, so the entries keep the order of the photos.
        for (size_t i = 0; i < photos.size(); ++i) {
            auto uploaded =
                photos[i] ? NetworkHelper::requestForUploadImageSync(*photos[i], kAlbumUploadType) : nullptr;
            // One failure, or a null picture, ends the whole job. If the third of five fails, the
            // two finished entries are dropped, the command is never sent, and the failure block
            // runs once, on the main queue.
            if (!uploaded) {
                if (failure) {
                    platform::dispatch::main().async(
                        [failure] { failure(kUploadImageFailText, response::kTransport); });
                }
                return;
            }
            json entry = uploaded->toDictionary();
            // Descriptions may be fewer than pictures: with three pictures and two descriptions
            // the third gets "". Surplus descriptions are ignored.
            entry["desc"] = i < descs.size() ? descs[i] : std::string();
            entries.push_back(std::move(entry));
        }
        // Reached when every picture has its entry, so the command never names a picture that was
        // not uploaded.
        request::sendParams<std::string>(
            DataConfig::GET_ALBUM_MODULE(), albumParams(kUploadPhotosCmd, {{"photos", entries}}, after),
            [](const json& reply) -> std::optional<std::string> {
                auto ids = reply.find("ids");
                if (ids == reply.end() || ids->is_null()) return std::nullopt;
                // The caller gets a string whatever form the ids have: "7,8" is passed on as it
                // is, while an array [7,8] becomes the text "[7,8]".
                return ids->is_string() ? ids->get<std::string>() : ids->dump();
            },
            std::move(success), std::move(failure));
    });
}

}  // namespace quv
