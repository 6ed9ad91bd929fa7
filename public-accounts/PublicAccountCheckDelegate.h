#pragma once
// What a public-account message card tells its list when "查看全文" is
// tapped: the stored message it shows, or the server's.
#include <memory>

namespace quv {

class MessageInfo;
class PublicMsgModel;

class PublicAccountCheckDelegate {
public:
    virtual ~PublicAccountCheckDelegate() = default;
    virtual void checkMoreDetailWith(const std::shared_ptr<MessageInfo>&) {}
    virtual void checkMoreDetailWithPublicMsg(const std::shared_ptr<PublicMsgModel>&) {}
};

}  // namespace quv
