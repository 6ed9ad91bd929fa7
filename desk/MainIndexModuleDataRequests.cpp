// The home lists of MainIndexModuleData: banners and activity banners with
// the closed marks, campus activities and contributions, campus news and
// comments, education aid, the school introduction and campus gifts.
#include <nlohmann/json.hpp>

#include "core-session/RoleFence.h"
#include "data/AttachmentModels.h"
#include "data/DataDefault.h"
#include "data/KeyValueTable.h"
#include "data/NetworkHelper.h"
#include "data/RootModel.h"
#include "desk/DeskItemModels.h"
#include "desk/HomeModels.h"
#include "desk/HomeReplies.h"
#include "desk/HomeRequestShapes.h"
#include "desk/HomeTables.h"
#include "desk/MainIndexModuleData.h"
#include "messages/MsgModuleData.h"
#include "platform/foundation/Dispatch.h"
#include "utilities/NSDictionaryCategory.h"

namespace quv {

using nlohmann::json;

namespace {

// The chat id of an activity's conversation: its id in decimal.
std::string activityChatId(int64_t activityId) {
    return std::to_string(activityId);
}

std::string promptKeyOf(int64_t bannerId) {
    return std::string(MainIndexModuleData::kPromptKeyPrefix) + std::to_string(bannerId);
}

// Calls the failure block (when there is one) through the main queue.
void failIssueOnMain(const FailureBlock& failure, const std::string& text, int64_t code) {
    if (!failure) return;
    platform::dispatch::main().async([failure, text, code] { failure(text, code); });
}

}  // namespace

// ---- Banners ----

void MainIndexModuleData::requestAD(uint64_t place, StartBlock start, ListBlock<ADModel> /*localSuccess*/,
                                    ListBlock<ADModel> success, FailureBlock failure) {
    request::send(
        home::mainCommand(kADCmd, true, {{"dt", 0}, {"type", place}}), start,
        [](const json& reply) -> std::optional<std::vector<std::shared_ptr<ADModel>>> {
            std::vector<std::shared_ptr<ADModel>> list;
            auto items = reply.find("items");
            if (items == reply.end() || !items->is_array()) return list;
            for (const auto& element : *items) {
                if (!element.is_object()) continue;
                if (NSDictionaryCategory::getLongLongValueWithKey(element, "status") == 2) continue;
                if (auto ad = modelFromDictionary<ADModel>(element)) list.push_back(std::move(ad));
            }
            return list;
        },
        std::move(success), std::move(failure));
}

void MainIndexModuleData::requestActivityBanners(StartBlock /*unused*/, ListBlock<ActivityBannerModel> success,
                                                 FailureBlock failure) {
    request::send(
        home::mainCommand(kActivityBannersCmd, true, json::object()), nullptr,
        request::fenced(RoleFence::current(),
                        [](const json& reply) -> std::optional<std::vector<std::shared_ptr<ActivityBannerModel>>> {
                            auto list = request::itemsOf<ActivityBannerModel>(reply);
                            if (!list.empty()) ActivityBannerTable::sharedActivityBannerTable()->replaceAll(list);
                            return list;
                        }),
        std::move(success), std::move(failure));
}

std::vector<std::shared_ptr<ActivityBannerModel>> MainIndexModuleData::localActivityBanners() {
    return ActivityBannerTable::sharedActivityBannerTable()->list();
}

void MainIndexModuleData::closeAdvWithKey(int64_t bannerId) {
    KeyValueTable::sharedKeyValueTable()->insert(
        KeyValueModel::createWithKey(promptKeyOf(bannerId), "1", kPromptRemark));
}

bool MainIndexModuleData::getPromptWithKey(int64_t bannerId) {
    return KeyValueTable::sharedKeyValueTable()->getKeyValueModel(promptKeyOf(bannerId)) != nullptr;
}

// ---- Campus activities ----

void MainIndexModuleData::requestActivities(const std::shared_ptr<const PullParams>& params, StartBlock start,
                                            ListBlock<ActivityModel> success, FailureBlock failure) {
    request::send(home::mainCommand(kActivitiesCmd, true, home::pagingFields(params.get())), start,
                  request::fenced(RoleFence::current(),
                                  [](const json& reply) -> std::optional<std::vector<std::shared_ptr<ActivityModel>>> {
                                      std::vector<std::shared_ptr<ActivityModel>> list;
                                      for (auto& activity : request::itemsOf<ActivityModel>(reply)) {
                                          if (activity->isPublish != 2) list.push_back(std::move(activity));
                                      }
                                      fillActivityInfo(list);
                                      return list;
                                  }),
                  std::move(success), std::move(failure));
}

void MainIndexModuleData::requestIssueActivity(const std::shared_ptr<const IssueActivityParams>& params,
                                               StartBlock start, ResultBlock<bool> success, FailureBlock failure) {
    if (!shouldRequest()) {
        if (failure) failure(response::kNotSignedInText, response::kNotSignedIn);
        return;
    }
    if (start) start();
    // What the contribution sends is taken now, on the caller's thread.
    const IssueActivityParams none;
    const IssueActivityParams& given = params ? *params : none;
    platform::dispatch::global().async([fields = request::fieldsOf(&given), images = given.images,
                                        success = std::move(success), failure = std::move(failure)]() mutable {
        json uploaded = json::array();
        for (const auto& image : images) {
            auto model = image ? NetworkHelper::requestForUploadImageSync(*image, kIssueActivityUploadType) : nullptr;
            if (!model) return failIssueOnMain(failure, kUploadImageFailText, 0);
            uploaded.push_back(model->toDictionary());
        }
        fields["images"] = std::move(uploaded);
        request::send(
            home::mainCommand(kIssueActivityCmd, true, std::move(fields)), nullptr,
            [](const json&) -> std::optional<bool> { return true; }, std::move(success), std::move(failure));
    });
}

std::vector<std::shared_ptr<ActivityModel>> MainIndexModuleData::localActivitys() {
    auto list = ActivitiyTable::sharedActivitiyTable()->list();
    fillActivityInfo(list);
    return list;
}

std::vector<std::shared_ptr<ActivityModel>> MainIndexModuleData::localActivitysFromDate(
    const std::optional<platform::Date>& date, int64_t size) {
    return ActivitiyTable::sharedActivitiyTable()->getListFromDate(date, size);
}

void MainIndexModuleData::fillActivityInfo(const std::vector<std::shared_ptr<ActivityModel>>& activities) {
    for (const auto& activity : activities) fillActivityInfo(activity);
}

void MainIndexModuleData::fillActivityInfo(const std::shared_ptr<ActivityModel>& activity) {
    if (!activity) return;
    constexpr uint64_t kActivitySendType = 7;
    const std::string chatId = activityChatId(activity->activityId);
    activity->lastMessage = MsgModuleData::getNewestMessageWithSendType(kActivitySendType, -1, chatId);
    const int64_t unread = MsgModuleData::getMessageUnreadCountWithSendType(kActivitySendType, -1, chatId);
    activity->unreadCount = unread > 0 ? static_cast<uint64_t>(unread) : 0;
}

// ---- Campus news and comments ----

std::vector<std::shared_ptr<CampusNewsModel>> homereplies::campusNewsPage(const json& reply, bool freshFirstPage) {
    auto list = request::itemsOf<CampusNewsModel>(reply);
    if (freshFirstPage && !list.empty()) CampusNewsTable::sharedCampusNewsTable()->replaceAll(list);
    return list;
}

void MainIndexModuleData::requestCampusNews(const std::shared_ptr<const PullParams>& params, StartBlock start,
                                            ListBlock<CampusNewsModel> success, FailureBlock failure) {
    const bool fresh = home::isFreshFirstPage(params.get());
    request::send(
        home::mainCommand(kCampusNewsCmd, true, home::pagingFields(params.get())), start,
        request::fenced(RoleFence::current(),
                        [fresh](const json& reply) -> std::optional<std::vector<std::shared_ptr<CampusNewsModel>>> {
                            return homereplies::campusNewsPage(reply, fresh);
                        }),
        std::move(success), std::move(failure));
}

std::vector<std::shared_ptr<CampusNewsModel>> MainIndexModuleData::localCampusNews() {
    return CampusNewsTable::sharedCampusNewsTable()->list();
}

void MainIndexModuleData::requestCampusNewsComments(const std::shared_ptr<const PullParams>& params, int64_t newsId,
                                                    StartBlock start, ListBlock<CampusNewsCmtModel> success,
                                                    FailureBlock failure) {
    const bool fresh = home::isFreshFirstPage(params.get());
    request::send(
        home::mainCommand(kNewsCommentsCmd, shouldRequest(), home::pagingFields(params.get()), {{"id", newsId}}), start,
        request::fenced(
            RoleFence::current(),
            [fresh, newsId](const json& reply) -> std::optional<std::vector<std::shared_ptr<CampusNewsCmtModel>>> {
                auto list = request::itemsOf<CampusNewsCmtModel>(reply);
                if (fresh && !list.empty()) CampusNewsCmtTable::sharedCampusNewsCmtTable()->insert(list, newsId);
                return list;
            }),
        std::move(success), std::move(failure));
}

std::vector<std::shared_ptr<CampusNewsCmtModel>> MainIndexModuleData::localCampusNewsCommentsById(int64_t newsId) {
    return CampusNewsCmtTable::sharedCampusNewsCmtTable()->listById(newsId);
}

void MainIndexModuleData::requestSubmitCampusNewsComment(const std::optional<std::string>& comment, int64_t newsId,
                                                         StartBlock start, ModelBlock<RootModel> success,
                                                         FailureBlock failure) {
    request::send(home::mainCommand(kSubmitNewsCommentCmd, shouldRequest(), json::object(),
                                    {{"id", newsId}, {"comment", comment.value_or("")}}),
                  start, request::envelope<RootModel>(), std::move(success), std::move(failure));
}

// ---- Education aid, school introduction, campus gifts ----

void MainIndexModuleData::requestEducationAid(const std::shared_ptr<const PullParams>& params, StartBlock start,
                                              ListBlock<EducationAidModel> success, FailureBlock failure) {
    request::send(home::mainCommand(kEducationAidCmd, true, home::pagingFields(params.get(), "size")), start,
                  request::listOf<EducationAidModel>(), std::move(success), std::move(failure));
}

void MainIndexModuleData::requestSchoolIntro(StartBlock start, ResultBlock<std::optional<std::string>> localSuccess,
                                             ResultBlock<std::string> success, FailureBlock failure) {
    if (!shouldRequest()) {
        if (failure) failure(response::kNotSignedInText, response::kNotSignedIn);
        return;
    }
    if (start) start();
    if (localSuccess) {
        auto stored = DefaultData::getData(DefaultData::kSchoolIntroduction);
        localSuccess(stored && stored->is_string() ? std::optional<std::string>(stored->get<std::string>())
                                                   : std::nullopt);
    }
    request::send(home::mainCommand(kSchoolIntroCmd, true, json::object()), nullptr,
                  request::fenced(RoleFence::current(),
                                  [](const json& reply) -> std::optional<std::string> {
                                      std::string text =
                                          NSDictionaryCategory::getNSStringValueWithKey(reply, "content");
                                      DefaultData::setData(json(text), DefaultData::kSchoolIntroduction);
                                      return text;
                                  }),
                  std::move(success), std::move(failure));
}

void MainIndexModuleData::requestCampusGifts(const std::shared_ptr<const PullParams>& params, StartBlock start,
                                             ListBlock<CampusGiftModel> success, FailureBlock failure) {
    request::send(home::mainCommand(kCampusGiftsCmd, shouldRequest(), json::object(), home::pagingFields(params.get())),
                  start, request::listOf<CampusGiftModel>(), std::move(success), std::move(failure));
}

}  // namespace quv
