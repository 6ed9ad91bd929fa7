/*
 * Fetches the circles of the partner site and of the outside service and hands them on. The
 * block-based requests wrap their block in a receiver and go through the delegate-based ones, so
 * both styles share one path. Partner replies are passed straight on, while outside replies are
 * first written to the cover table and the answer is read back from it, under a fence taken when
 * the request is sent. The rest builds page addresses, decides which addresses may carry the token
 * and supplies a sample circle.
 */
#include "circles/CircleRequestService.h"

#include <nlohmann/json.hpp>

#include "circles/CircleModel.h"
#include "circles/CircleTables.h"
#include "circles/JXQModels.h"
#include "circles/JXQModuleData.h"
#include "core-session/QuvGlobal.h"
#include "core-session/RoleFence.h"
#include "core-session/RoleModel.h"
#include "data/DataConfig.h"
#include "data/TrustedOrigins.h"
#include "desk/MainIndexModuleData.h"
#include "helpers/BaseHelperTheme.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/SharedInstances.h"
#include "platform/foundation/Text.h"

namespace quv {

using nlohmann::json;

namespace {

// Delegates are handed JSON, so the models become dictionaries here and circlesOfList reads them
// back on the block path. circleImage is not in the field table and does not survive this trip.
json qojDictionariesOf(const std::vector<std::shared_ptr<QojCircle>>& circles) {
    json list = json::array();
    for (const auto& circle : circles) list.push_back(circle->toDictionary());
    return list;
}

// The circles under "myCircleList" that read, as partner circles.
std::vector<std::shared_ptr<QojCircle>> qojPartnerCirclesOf(const json& reply) {
    std::vector<std::shared_ptr<QojCircle>> circles;
    auto list = reply.find("myCircleList");
    // A reply without the list, or one that is no object, gives an empty result, so the delegate
    // still gets its call, with an empty array.
    if (list == reply.end() || !list->is_array()) return circles;
    for (const auto& element : *list) {
        auto circle = modelFromDictionary<QojCircle>(element);
        if (!circle) continue;
        // Set after reading, because the field table also reads "circleType" and the reply's own
        // value must not win.
        circle->circleType = circleType::kPartner;
        circles.push_back(std::move(circle));
    }
    return circles;
}

}  // namespace

std::shared_ptr<CircleRequestService> CircleRequestService::sharedCircleRequestService() {
    static platform::SharedSlot<CircleRequestService> slot;
    return slot.get();
}

std::string CircleRequestService::partnerCircleListUrl() {
    if (DataConfig::getQojNetHostUrl().empty()) return "";
    return MainIndexModuleData::getOurWebsiteHtmlUrlWithEnum(MainIndexModuleData::kPartnerCircleListPage).value_or("");
}

std::string CircleRequestService::outsideCircleUrl() {
    const std::string host = platform::Bundle::main().settingString(settings::kOutsideCircleServiceURL);
    // Tested before joining: host plus page would never be empty, and the request takes an empty
    // address to mean that there is nothing to ask.
    if (host.empty()) return "";
    return host + kOutsideCirclePage;
}

std::vector<std::shared_ptr<QojCircle>> CircleRequestService::circlesOfList(const json& list) {
    std::vector<std::shared_ptr<QojCircle>> circles;
    if (!list.is_array()) return circles;
    for (const auto& entry : list) {
        // An entry that does not read is skipped, so the result can be shorter than the list.
        if (auto circle = modelFromDictionary<QojCircle>(entry)) circles.push_back(std::move(circle));
    }
    return circles;
}

bool CircleRequestService::isOutsideCircleAddress(const std::string& url) {
    const std::string host = platform::Bundle::main().settingString(settings::kOutsideCircleServiceURL);
    auto service = TrustedOrigins::originOf(host);
    auto address = TrustedOrigins::originOf(url);
    if (!service || !address) return false;
    // https is accepted whatever the service's scheme, any other scheme only when it equals the
    // service's. With the service on http at port 8080, an https address on the same host and port
    // passes; with the service on https, an http address is refused.
    if (address->scheme != "https" && address->scheme != service->scheme) return false;
    return address->host == service->host && address->port == service->port;
}

std::optional<std::string> CircleRequestService::outsideCircleAddressWithToken(const std::string& url,
                                                                               const std::string& token) {
    // The check comes before the token is touched, so an address outside the service gets no
    // result at all rather than one without a token.
    if (!isOutsideCircleAddress(url)) return std::nullopt;
    // The token goes into the query, before any fragment.
    const size_t fragment = url.find('#');
    const std::string base = url.substr(0, fragment);
    const std::string rest = fragment == std::string::npos ? std::string() : url.substr(fragment);
    // The search covers only the part before '#', since a '?' in the fragment starts no query.
    // "page?a=1#top" with token "a+b" becomes "page?a=1&token=a%2Bb#top".
    const char* separator = base.find('?') == std::string::npos ? "?" : "&";
    return base + separator + "token=" + platform::text::percentEncodeUnreserved(token) + rest;
}

namespace {

// The method name of the screens' lists' own delegate.
constexpr const char* kCirclesReply = "circlesReply:";

// A delegate that hands the circles of its list on.
std::shared_ptr<RequestDelegate> circlesReceiver(CircleRequestService::CirclesBlock success) {
    // The caller keeps no reference to this receiver; the request's callbacks capture the shared
    // pointer by value, which keeps it alive until the reply.
    auto receiver = std::make_shared<RequestDelegate>();
    receiver->registerCallback(kCirclesReply, [success = std::move(success)](const json& list) {
        if (success) success(CircleRequestService::circlesOfList(list));
    });
    return receiver;
}

}  // namespace

void CircleRequestService::requestPartnerCircles(CirclesBlock success, Failure failure) {
    requestQojCircleWithDelegate(circlesReceiver(std::move(success)), kCirclesReply, std::move(failure));
}

void CircleRequestService::requestOutsideCircles(CirclesBlock success, Failure failure) {
    requestGrownUpCircleWithDelegate(circlesReceiver(std::move(success)), kCirclesReply, std::move(failure));
}

void CircleRequestService::requestQojCircleWithDelegate(const Delegate& delegate,
                                                        const std::string& successCallbackName, Failure failure) {
    ExecuteCallback(
        successCallbackName, delegate,
        [this, delegate, failure](const std::optional<std::string>& selector) {
            const std::string url = partnerCircleListUrl();
            // Without an address the request ends here, and neither the delegate nor failure is
            // called.
            if (url.empty()) return;
            json params = json::object();
            // The role only adds parameters: with none, the partner list is still requested,
            // unlike the outside list, which needs a role.
            if (auto role = QuvGlobal::sharedQuvGlobal()->currentRole()) {
                params["roleScope"] = role->roleType;
                if (!role->areaAbb.empty()) params["cityCode"] = role->areaAbb;
                params["quvId"] = role->roleId;
                if (role->gradebank) params["grades"] = *role->gradebank;
            }
            getListWithURL(
                url, params, delegate,
                [delegate, selector](const json& reply) {
                    if (delegate && selector)
                        delegate->performSelector(*selector, qojDictionariesOf(qojPartnerCirclesOf(reply)));
                },
                failure);
        },
        failure);
}

void CircleRequestService::requestGrownUpCircleWithDelegate(const Delegate& delegate,
                                                            const std::string& successCallbackName, Failure failure) {
    auto role = QuvGlobal::sharedQuvGlobal()->currentRole();
    if (!role) return;
    ExecuteCallback(
        successCallbackName, delegate,
        [this, role, delegate, failure](const std::optional<std::string>& selector) {
            const std::string url = outsideCircleUrl();
            if (url.empty()) return;
            json params = json::object();
            if (!role->areaAbb.empty()) params["area"] = role->areaAbb;
            params["userId"] = role->roleId;
            params["userType"] = role->roleType;
            if (!role->province().empty()) params["province"] = role->province();
            if (role->gradebank) params["gradeBank"] = *role->gradebank;
            // Taken before sending and captured by the reply handler, so the fence belongs to the
            // moment of the request, not to that of the reply.
            RoleFence fence = RoleFence::current();
            postWithURL(
                url, params, contentFlags::kJsonBody | contentFlags::kHtmlTypes | contentFlags::kPlainType, delegate,
                [this, fence, delegate, selector](const json& reply) {
                    std::vector<std::shared_ptr<QojCircle>> circles;
                    bool current = fence.run([&] {
                        auto table = CircleCoverTable::sharedCircleCoverTable();
                        // value() throws on anything but an object, hence the test first; a
                        // missing key gives null, which the array test below turns away.
                        const json items = reply.is_object() ? reply.value("items", json()) : json();
                        // A missing or empty list leaves the stored covers as they are, and the
                        // delegate then gets those. A list with entries replaces them: of three
                        // items, one without a title, two covers are stored.
                        if (items.is_array() && !items.empty()) {
                            table->deleteModelWithCircleType(circleType::kOutside);
                            for (const auto& element : items) {
                                auto cover = modelFromDictionary<CircleCoverModel>(element);
                                if (!cover) continue;
                                // Must be set before the insert: the delete above and the read
                                // below both select by this type, so a cover stored under another
                                // type would be neither shown nor replaced.
                                cover->circleType = circleType::kOutside;
                                table->insert(*cover);
                            }
                        }
                        circles = getLocalGrownUpCircleListWithPageSize(kOutsideCircleLimit);
                    });
                    // The hand-over happens only if the fence ran the block. The covers are stored
                    // even when there is no delegate or selector to tell.
                    if (current && delegate && selector)
                        delegate->performSelector(*selector, qojDictionariesOf(circles));
                },
                failure);
        },
        failure);
}

// Reads the table without sending a request and takes no fence of its own; the reply handler above
// calls it inside its fence.
std::vector<std::shared_ptr<QojCircle>> CircleRequestService::getLocalGrownUpCircleListWithPageSize(int64_t pageSize) {
    return JXQModuleData::mappingToQojCircleList(
        CircleCoverTable::sharedCircleCoverTable()->getListFromDate(std::nullopt, circleType::kOutside, pageSize));
}

std::vector<std::shared_ptr<QojCircle>> CircleRequestService::getDefaultCircle() {
    auto circle = std::make_shared<QojCircle>();
    circle->circleId = "-1";
    circle->circleName = "班圈";
    circle->circleDesc = "老师和家长分享孩子在校的点滴";
    circle->userCount = 457191;
    circle->replyCount = 12267;
    // The picture is set as an object and not as an address, so this circle has to be passed on as
    // a model, not as a dictionary.
    circle->circleImage = BaseHelperTheme::imageFromBundle(std::string("Circles"), "circle_school");
    circle->circleType = circleType::kSample;
    // Makes five members with the ids "0" to "4", each id matching the number in its picture's
    // file name.
    for (unsigned long i = 0; i < 5; ++i) {
        circle->users.push_back(QuvCircleUser::createWithUserId(
            std::to_string(i), "<空>", "http://127.0.0.1/sample-circle/member" + std::to_string(i) + ".png"));
    }
    return {circle};
}

}  // namespace quv
