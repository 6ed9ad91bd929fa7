#pragma once
// The data class of the main-index module, so far what the shell, the
// browser and the page bridge use of it: the launch advertisement (command
// 100728), the signed-in role's identity query for pages, the back end's
// page addresses by number and the expert topic of the circle module
// (command 100419).
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "data/BaseModel.h"
#include "data/BaseModuleData.h"

namespace quv {

// The launch advertisement.
class ADLunchModel : public BaseModel {
public:
    bool isShow = false;
    bool isJump = false;
    std::optional<std::string> pictureUrl;
    std::optional<std::string> jumpUrl;
    QUV_MODEL(ADLunchModel, BaseModel)
};

class JXQProTopicModel;
class JXQPullProTopicParams;

class MainIndexModuleData : public BaseModuleData {
public:
    static constexpr int64_t kLunchADCmd = 100728;
    static constexpr int64_t kExpertSpecialCmd = 100419;
    // The role-private flag of the growth tree: 0 before the role's first visit.
    static constexpr const char* kGrowTreeIsShowKey = "KGrowTreeIsShowKey";
    // Page numbers of getOurWebsiteHtmlUrlWithEnum.
    static constexpr int64_t kGrowTreePage = 1;
    static constexpr int64_t kOnlineCustomerServicePage = 9;

    // Command 100728 with the common parameters only; the reply mapped into
    // the model. The start block runs at once.
    static void requestLunchAD(StartBlock start, ModelBlock<ADLunchModel> success, FailureBlock failure);
    // The identity query of the current role, every value percent-encoded
    // (UserInfoQuery::query). Join it to an address only through
    // UserInfoQuery::appendToURL, which knows where it may go.
    static std::string getUserInfoForParameters();
    // A back-end page of the current role by number, on the edition's base
    // URL; nullopt for a number without a page. 1: the growth tree with the
    // role's flag and the identity query (joined by UserInfoQuery); 9: the
    // online customer service with the role's ids, area and type, each
    // value percent-encoded.
    static std::optional<std::string> getOurWebsiteHtmlUrlWithEnum(int64_t page);
    // Command 100419 to the circle module: the paging fields, "dt" and
    // "subjectId", then the common parameters. Success gets the reply's
    // "dogPanelListItemBean" as a list of one topic, or an empty list when
    // it does not read. Without a subject id the failure block gets no text
    // and 101 and nothing is sent.
    static void requestExpertSpecialWithParameters(const std::shared_ptr<const JXQPullProTopicParams>& params,
                                                   const std::optional<std::string>& subjectId, StartBlock start,
                                                   ListBlock<JXQProTopicModel> success, FailureBlock failure);
};

}  // namespace quv
