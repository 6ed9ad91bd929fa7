#pragma once
// The back end's addresses for every edition: base URL, base path of the
// command service, module paths, upload path, web-page path segment and the
// edition's own URL scheme. Stateless; the operations that differ by edition
// read the running edition (the information list's "CFBundleName") at every
// call.
//
// The servers themselves (every base URL, the partner site's share pages,
// the pop-up list server and the exam-score server) are deployment settings
// of the information list ("QuvSettings"); the test server override of the
// bundle replaces every known edition's base URL and the fixed servers.
#include <string>

#include "data/Edition.h"

namespace quv {

namespace settings {
// Object: edition name -> base URL ("http://host:port", no trailing slash).
constexpr const char* kServerBaseURLs = "ServerBaseURLs";
// The partner learning site's share pages, with a trailing slash.
constexpr const char* kPartnerShareHostURL = "PartnerShareHostURL";
// The server of the pop-up list of the "QuvLunvar" edition ("http://host:port").
constexpr const char* kPopupItemsServerURL = "PopupItemsServerURL";
// The exam-score server of the score pages ("http://host:port").
constexpr const char* kExamScoreServerURL = "ExamScoreServerURL";
}  // namespace settings

class DataConfig {
public:
    DataConfig() = delete;

    static std::string GET_BASE_URL_With_TargetName(const std::string& bundleName);
    static std::string GET_BASE_URL();
    static std::string GET_BASE_PATH_With_TargetName(const std::string& bundleName);
    static std::string GET_BASE_PATH();
    static std::string GET_UPLOAD_PATH();
    static std::string GET_H5_PATH();
    static std::string GetUrlScheme();
    static std::string getQojNetHostUrl();

    static std::string GET_USER_MODULE();
    static std::string GET_CONTACTS_MODULE();
    static std::string GET_MSG_MODULE();
    static std::string GET_JXQ_MODULE();
    static std::string GET_CP_MODULE();
    static std::string GET_PUBLIC_MODULE();
    static std::string GET_SYS_MODULE();
    static std::string GET_ALBUM_MODULE();
    static std::string GET_MAININDEX_MODULE();
    static std::string GET_HOMEWORK_MODULE();
    static std::string GET_BASIC_MODULE();
    static std::string GET_ATTANDANCE_MODULE();
    static std::string GET_CENTS_MODULE();
    static std::string GET_ANNOUNCEMENT_MODULE();
    static std::string GET_ACTIVITY_MODULE();
    static std::string GET_SCORE_MODULE();
    static std::string GET_DOCUMENT_MODULE();
    static std::string GET_VOTE_MODULE();
    static std::string GET_COMMITTEE_MODULE();
    static std::string GET_COURSE_MODULE();
    static std::string GET_FEEDBACK_MODULE();

    // The server of the "QuvLunvar" pop-up list ("http://host:port"); the
    // test server override when one is set.
    static std::string popupItemsServerURL();
    // The exam-score server of the score page ("http://host:port"); the test
    // server override when one is set.
    static std::string examScoreServerURL();
};

}  // namespace quv
