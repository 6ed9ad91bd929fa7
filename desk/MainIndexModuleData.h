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
    static constexpr int64_t kVotePublishPage = 2;
    static constexpr int64_t kMealPage = 3;
    static constexpr int64_t kTimetablePage = 4;
    static constexpr int64_t kVoteLogPage = 5;
    static constexpr int64_t kSciencePage = 6;
    static constexpr int64_t kBillPage = 7;
    static constexpr int64_t kExamScorePage = 8;
    static constexpr int64_t kOnlineCustomerServicePage = 9;
    static constexpr int64_t kPartnerCircleListPage = 97;
    static constexpr int64_t kPartnerMoreCirclesPage = 98;
    static constexpr int64_t kPartnerInformationPage = 99;

    // Command 100728 with the common parameters only; the reply mapped into
    // the model. The start block runs at once.
    static void requestLunchAD(StartBlock start, ModelBlock<ADLunchModel> success, FailureBlock failure);
    // The identity query of the current role, every value percent-encoded
    // (UserInfoQuery::query). Join it to an address only through
    // UserInfoQuery::appendToURL, which knows where it may go.
    static std::string getUserInfoForParameters();
    // A page of the back end or of the partner site by number, built for
    // the current role; nullopt for a number without a page. Every role value
    // is percent-encoded, and the identity query is joined only through
    // UserInfoQuery (trusted origins only).
    //  1 growth tree: base URL + "/site/growtree/index?isShowGrowTree=<the
    //    role's flag>&" + identity query;
    //  2 to 7 (vote publishing, meals, timetable, votes and their log,
    //    science pages, bill): base URL + the page's path + identity query;
    //  8 exam scores: the exam-score server + "/examscore.do?action=index&
    //    type=<1 for a teacher, else 3>&objectid=<role id>&abb=<area>";
    //  9 online customer service: the role's ids, area (as "area" and
    //    "areaAbb") and type on the base URL;
    //  97, 98, 99 on the partner site: the circle list, more circles (city,
    //    grades ("0" for a free user), role type and id) and the
    //    information page.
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
