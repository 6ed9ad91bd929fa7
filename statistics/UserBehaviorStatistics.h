#pragma once
// The per-role behaviour counters and their upload. Each use of a counted
// function appends the moment of use to the signed-in role's record list,
// kept in the user defaults under "kStatisticUser<roleId>" (a global key) as
// a JSON list of records {"modelNumber": "...", "time": [milliseconds since
// 1970, ...]}, one record per module number in the order of first use.
// Nothing is cached: every operation reads the defaults and every change
// writes them back and saves them.
//
// One edition uploads a role's records after every sign-in and role change
// (session/UserModuleDataLogin.cpp); the upload's success removes exactly
// the uses it sent, so uses recorded while it was on its way, and other
// roles' records, stay for the next upload.
#include <cstdint>
#include <memory>
#include <mutex>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>

#include "data/BaseModuleData.h"

namespace quv {

class UserBehaviorStatistics {
public:
    static constexpr int64_t kCommitCmd = 50010;

    // What one upload sent: the role and its record list as it was stored
    // (its JSON text).
    struct Upload {
        int64_t roleId = 0;
        std::string statisticalDatas;
    };

    static std::shared_ptr<UserBehaviorStatistics> sharedUserBehaviorStatistics();
    // "kStatisticUser%ld" with the role id.
    static std::string statisticKey(int64_t roleId);

    // ---- Recording: one use now, for the signed-in role only ----
    void statisticalWithModelNumber(const std::string& modelNumber);
    void statisticalAppLaunch();                            // "000000"
    void statisticalBackendActiveApp();                     // "001000"
    void statisticalTapLogin();                             // "002000"
    void statisticalShareToFriendCircle();                  // "003000"
    void statisticalShareToFriend();                        // "003002"
    void statisticalSendNotice();                           // "004000"
    void statisticalPublishHomeWork();                      // "005000"
    void statisticalPublishNotice();                        // "006000"
    void statisticalUploadPhoto();                          // "007000"
    void statisticalCommentsPhoto();                        // "007001"
    void statisticalStarPhoto();                            // "007002"
    void statisticalOpenPublicFunction();                   // "008000"
    void statisticalOpenSomePubic();                        // "008001"
    void statisticalOpenSomePubicDetail();                  // "008002"
    void statisticalTapCTDForParentFunction();              // "009000"
    void statisticalPublishSchoolCircle();                  // "010000"
    void statisticalPublishClassCircle();                   // "010001"
    void statisticalCommentsCircle();                       // "010002"
    void statisticalStarCircle();                           // "010003"
    void statisticalHomeCircleSegment();                    // "010004"
    void statisticalPublishInterestCircle();                // "011000"
    void statisticalCommentsInterestCircle();               // "011001"
    void statisticalStarInterestCircle();                   // "011002"
    void statisticalShareCircle();                          // "011003"
    void statisticalInterestCircleSegment();                // "011004"
    void statisticalCircleId(const std::string& circleId);  // "011" + the circle id
    void statisticalTapCTDForTeacherFunction();             // "012000"
    void statisticalCircleTab();                            // "013000"
    void statisticalStudyTab();                             // "014000"
    void statisticalStudyCPId(const std::string& cpId);     // "014" + the app id
    void statisticalOpenStudy(const std::string& cpId);     // "015" + the app id + "_1"
    void statisticalOrderStudy(const std::string& cpId);    // "015" + the app id + "_2"

    // ---- The store of the current role (role id 0 without one) ----
    // The record list; nullopt when nothing (or no list) is stored.
    std::optional<nlohmann::json> getStatisticalDatas() const;
    // Stores the list and saves the defaults; nullopt changes nothing.
    void saveStatisticalDatas(const std::optional<nlohmann::json>& list);
    // Removes the current role's whole store.
    void removeStatisticalDatas();
    // Removes what an upload sent from its role's store: each sent time once
    // from the record of its module number; records left without times go,
    // and the key goes when no record is left. Uses recorded since stay.
    void removeStatisticalDatas(const Upload& upload);
    // The first stored record of the module number, and its "time" list.
    std::optional<nlohmann::json> getStatisticDictionaryWithModelNumber(const std::string& modelNumber) const;
    std::optional<nlohmann::json> getStatisticTimeArrayWithModelNumber(const std::string& modelNumber) const;

    // ---- Record helpers ----
    // Sets a record's "modelNumber" and "time".
    static void configStatisticDic(nlohmann::json& dic, const std::string& modelNumber,
                                   const nlohmann::json& statisticTimeArray);
    // Replaces the list's first record of the same module number, or appends.
    static void configStatisticDatasArray(nlohmann::json& list, const nlohmann::json& dic);

    // ---- The upload ----
    // When records are stored for the current role, sends them as
    // "statisticalDatas" with the common parameters and command 50010 to
    // the base-data module; success receives the Upload. With nothing stored
    // nothing is sent and no block is called. The start block is not used;
    // either block may be missing.
    void requestCommitUserBehaviorStart(const StartBlock& start, ResultBlock<Upload> success, FailureBlock failure);

private:
    // Serialises the read-change-write of the stores.
    mutable std::mutex mutex_;
};

}  // namespace quv
