#pragma once
// What a campus news card tells its list.
#include <memory>

namespace quv {

class CampusNewsModel;

class NewsTableViewCellDelegate {
public:
    virtual ~NewsTableViewCellDelegate() = default;
    // "查看全文" was tapped.
    virtual void checkDetailWith(const std::shared_ptr<CampusNewsModel>& news) = 0;
    // The comment count was tapped.
    virtual void commentBtnWith(const std::shared_ptr<CampusNewsModel>& news) = 0;
};

}  // namespace quv
