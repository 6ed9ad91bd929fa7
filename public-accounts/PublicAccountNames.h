#pragma once
// The notifications the public-account screens and the campus news share,
// and the filling of their texts' one placeholder.
#include <string>

namespace quv::publicAccounts {

// The format with its first "%@" or "%ld" replaced by the value.
inline std::string withValue(std::string format, const std::string& value) {
    for (const char* mark : {"%@", "%ld"}) {
        const auto at = format.find(mark);
        if (at != std::string::npos) return format.replace(at, std::char_traits<char>::length(mark), value);
    }
    return format;
}

// Posted by the account detail after a follow or unfollow, with the user
// information "categoryId" (the account's category id as decimal text);
// the directory reloads that category.
inline constexpr const char* kStatusNotification = "cn.nerbo.quv.publicAccountStatus";
inline constexpr const char* kStatusCategoryKey = "categoryId";

// Posted by the comment composer once the server accepted a comment: the
// object is the locally made comment (a std::shared_ptr<CampusNewsCmtModel>),
// the user information "NEWMODEL" the commented item's dictionary.
inline constexpr const char* kNewsCommentNotification = "com.nerbo.quv.newsComment";
inline constexpr const char* kNewsModelKey = "NEWMODEL";

}  // namespace quv::publicAccounts
