#pragma once
// The group-message composer, in its least form: the receivers chosen in
// advance (persons and groups), a text, and "发送", which sends the text to
// them as one group message (command 10012, through the message data) and
// goes back on success. The send way (1 the operator's SMS, any other value
// the free client message) titles the screen. Presets for sending again to
// the same receivers are kept for the full composer. Opened by push, by
// name, or by the route "SendNewMessageViewController" ("personModels").
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "shell/base/BaseViewController.h"

namespace quv {

class GroupInfo;
class PersonModel;
class PlaceholderTextView;

class SendNewMessageViewController : public BaseViewController {
public:
    static constexpr const char* kClassName = "SendNewMessageViewController";
    static constexpr const char* kSmsTitle = "发短信";
    static constexpr const char* kClientTitle = "群发消息";
    static constexpr const char* kSendTitle = "发送";
    static constexpr const char* kEmptyText = "请输入要发送的内容";
    static constexpr const char* kNoReceiverText = "请选择接收人";
    static constexpr const char* kSentText = "发送成功";

    using PersonList = std::vector<std::shared_ptr<PersonModel>>;
    using GroupList = std::vector<std::shared_ptr<GroupInfo>>;

    void setMessageSendType(int64_t type) { messageSendType_ = type; }
    int64_t messageSendType() const { return messageSendType_; }
    void setPersonModels(PersonList persons) { personModels_ = std::move(persons); }
    const PersonList& personModels() const { return personModels_; }
    void setGroupInfos(GroupList groups) { groupInfos_ = std::move(groups); }
    const GroupList& groupInfos() const { return groupInfos_; }
    void setIsResend(bool resend) { isResend_ = resend; }
    bool isResend() const { return isResend_; }
    void setResendTitle(const std::string& title) { resendTitle_ = title; }
    const std::string& resendTitle() const { return resendTitle_; }
    void setLocalGroupId(int64_t id) { localGroupId_ = id; }
    int64_t localGroupId() const { return localGroupId_; }
    void setDefaultSendAll(bool all) { defaultSendAll_ = all; }
    bool defaultSendAll() const { return defaultSendAll_; }

    void createViews() override;
    void createEvents() override;

    // The receivers' names as the screen shows them.
    std::string receiversText() const;
    std::shared_ptr<PlaceholderTextView> textView() const { return textView_; }
    void send();

private:
    int64_t messageSendType_ = 2;
    PersonList personModels_;
    GroupList groupInfos_;
    bool isResend_ = false;
    std::string resendTitle_;
    int64_t localGroupId_ = 0;
    bool defaultSendAll_ = false;
    std::shared_ptr<PlaceholderTextView> textView_;
    bool sending_ = false;
};

}  // namespace quv
