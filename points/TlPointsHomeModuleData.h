#pragma once
// The data behind the default edition's points centre and market: the
// points summary (1001116) and the market list (1001120) of the points
// module, and the rule that turns the relative page addresses of their
// replies into full ones. The last market list is kept for the role in its
// database (data/StoredLists.h) and removed at the role's sign-out.
//
// The summary follows the data classes' order: the login gate
// (BaseModuleData::shouldRequest; "请先登录再操作此功能" with 100), the
// start block, then exactly one of success and failure on the main thread
// ("数据加载失败" with 5 for a reply without one of its five texts). The
// market list has no gate and runs neither the start nor the failure block
// it is given: its failures reach the console only. With a `localSuccess`,
// the list kept from the role's last answer is read off the main thread and
// handed to it on the main thread at once, unless the fresh answer came
// first; the fresh answer is kept in its place.
//
// The centre's two commands, the daily sign-in (1001117) and the exchange
// of goods (1001121), go out without gate: their own key first, then "cmd"
// and the common parameters. Their replies always read; exactly one of
// success and failure runs on the main thread, or, when the road runs
// neither (a dropped connection, a cancelled request), `ended` does. Main
// thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "data/BaseModuleData.h"

namespace quv {

class TlPointListModel;
class TlPointsHomeModel;

class TlPointsHomeModuleData : public BaseModuleData {
public:
    static constexpr int64_t kPointsHomeCmd = 1001116;
    static constexpr int64_t kMarketListCmd = 1001120;
    static constexpr int64_t kSignInCmd = 1001117;
    static constexpr int64_t kExchangeCmd = 1001121;
    // What the points module's address loses to become the base of its pages.
    static constexpr const char* kModulePathMark = "pull/combine/cents";
    // The row of the role database that keeps the last market list.
    static constexpr const char* kStoredMarketListKey = "PointsModule_StoredMarketList";

    static void requestTlPointsHomePageStart(StartBlock start, ModelBlock<TlPointsHomeModel> success,
                                             FailureBlock failure);
    static void requestMarketList(StartBlock start, ModelBlock<TlPointListModel> success, FailureBlock failure,
                                  ModelBlock<TlPointListModel> localSuccess = nullptr);
    // Signs the student in for today ("studentId"); success hears whether
    // the reply's "state" is 1.
    static void requestSignIn(int64_t studentId, ResultBlock<bool> success, FailureBlock failure, EndedBlock ended);
    // Exchanges the goods of that id ("goodsID") for points.
    static void requestExchange(int64_t goodsId, std::function<void()> exchanged, WholeFailureBlock failure,
                                EndedBlock ended);

    // The points module's request address without every "pull/combine/cents",
    // followed by the relative address; nothing without one (or for an empty one).
    static std::optional<std::string> pointsPageAddress(const std::optional<std::string>& relative);
};

}  // namespace quv
