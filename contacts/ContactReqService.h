#pragma once
// An older road for the public-account list, which nothing calls: a request
// service that hands the reply to a validating handler, which stores the
// accounts through a repository service.
#include <cstdint>
#include <memory>
#include <string>

#include "data/BaseRequest.h"
#include "public-accounts/PublicAccountData.h"

namespace quv {

// Validates and prepares (Handler), then stores (Repository).
class EventBaseHandler {
public:
    virtual ~EventBaseHandler() = default;
    // The reason of the last refusal.
    std::string Desc;
    virtual bool Handler() = 0;
    virtual void Repository() = 0;
    // Handler; when it answers YES, Repository, and YES.
    bool Execute();
};

class SavePublicAccountHandler : public EventBaseHandler {
public:
    explicit SavePublicAccountHandler(std::shared_ptr<PublicAccountModelList> list);
    static std::shared_ptr<SavePublicAccountHandler> initWithPublicAccountModelList(
        std::shared_ptr<PublicAccountModelList> list);

    // The rows to store (the rows to withdraw are kept apart).
    std::shared_ptr<PublicAccountRowList> accountList = std::make_shared<PublicAccountRowList>();

    // Refuses a missing list, an account without a name or with id 0 (the
    // first bad one); otherwise splits the accounts into rows to store and
    // rows to withdraw (status 2).
    bool Handler() override;
    void Repository() override;

private:
    std::shared_ptr<PublicAccountModelList> list_;
    std::shared_ptr<PublicAccountRowList> withdrawn_ = std::make_shared<PublicAccountRowList>();
};

class ContactsRepositoryService {
public:
    static void savePublicAccountWithList(const PublicAccountRowList& list);
    static void deletePublicAccountWithList(const PublicAccountRowList& list);
};

class ContactReqService : public BaseRequest {
public:
    // The account list (command 10028) when the delegate answers to the
    // callback name (or the name is empty); the stored rows reach the
    // delegate's callback as the row list's dictionary.
    void requestPublicAccountList(const std::shared_ptr<const PublicAccountListParams>& params,
                                  const Delegate& delegate, const std::string& successCallbackName, Failure failure);
};

}  // namespace quv
