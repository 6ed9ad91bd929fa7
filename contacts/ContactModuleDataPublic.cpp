// The public-account directory's requests of the contacts module, and the
// older road for its account list.
#include <nlohmann/json.hpp>

#include "contacts/ContactModels.h"
#include "contacts/ContactModuleData.h"
#include "contacts/ContactReqService.h"
#include "contacts/ContactTables.h"
#include "data/DataConfig.h"
#include "data/Edition.h"
#include "data/ModuleRequest.h"
#include "public-accounts/PublicAccountData.h"

namespace quv {

using nlohmann::json;

namespace {

// Withdrawn accounts carry this status; 0 asks for nothing.
constexpr int64_t kWithdrawnStatus = 2;

// The two editions whose directory opens without the login gate.
bool directoryUngated() {
    // Only the category and account lists use this exemption; searching and following ask
    // shouldRequest() in every edition.
    return edition::isOneOf({edition::kWendaro, edition::kWendaroProvince});
}

ModuleCommand directoryCommand(int64_t cmd, bool allowed, json before) {
    return {.module = DataConfig::GET_CONTACTS_MODULE(), .cmd = cmd, .allowed = allowed, .before = std::move(before)};
}

}  // namespace

void ContactModuleData::requestPublicAccountCategory(StartBlock start, ListBlock<PublicAccountCategoryRow> localSuccess,
                                                     ListBlock<PublicAccountCategoryRow> success,
                                                     FailureBlock failure) {
    bool allowed = directoryUngated() || shouldRequest();
    auto table = PublicAccountCategoryTable::sharedPublicAccountCategoryTable();
    // The stored rows are delivered from inside the start block, so they come after start. A
    // caller can thus get two lists, first the local one and then the fresh one. The table is read
    // when the block runs, not when it's built.
    StartBlock startThenLocal = [start, localSuccess, table] {
        if (start) start();
        if (localSuccess) localSuccess(table->list());
    };
    request::send<std::vector<std::shared_ptr<PublicAccountCategoryRow>>>(
        directoryCommand(kPublicAccountCategoryCmd, allowed, {{"dt", 0}}), startThenLocal,
        request::fenced(
            RoleFence::current(),
            [table](const json& reply) -> std::optional<std::vector<std::shared_ptr<PublicAccountCategoryRow>>> {
                // The table is replaced as a whole, which fits the fixed "dt" of 0 in the request.
                // It's emptied before "items" is looked at, so a reply without that array delivers
                // an empty list.
                table->cleanTable();
                auto items = reply.find("items");
                if (items != reply.end() && items->is_array()) {
                    for (const auto& item : *items) {
                        auto category = modelFromDictionary<PublicAccountCategoryModel>(item);
                        // Skipping is enough to remove a deleted category, as the table has just
                        // been emptied. An entry that can't be read is passed over without
                        // spoiling the rest.
                        if (!category || category->isDel) continue;
                        table->insertRow(*category);
                    }
                }
                // The rows are read back from the table, so the caller gets the same kind of list
                // as from localSuccess.
                return table->list();
            }),
        std::move(success), std::move(failure));
}

void ContactModuleData::requestPublicAccountList(const std::shared_ptr<const PublicAccountListParams>& params,
                                                 StartBlock start, ListBlock<PublicAccountRow> localSuccess,
                                                 ListBlock<PublicAccountRow> success, FailureBlock failure) {
    auto sent = params ? params : std::make_shared<PublicAccountListParams>();
    bool allowed = directoryUngated() || shouldRequest();
    auto table = PublicAccountTable::sharedPublicAccountTable();
    StartBlock startThenLocal = [start, localSuccess, table, sent] {
        if (start) start();
        // The stored page is read with the same date, size and category as the one after the
        // reply, but with a fixed false where the later read depends on pullType.
        if (localSuccess) localSuccess(table->getListFromDate(sent->dt, false, sent->size, sent->categoryId));
    };
    request::send<std::vector<std::shared_ptr<PublicAccountRow>>>(
        directoryCommand(kPublicAccountListCmd, allowed, sent->toDictionary()), startThenLocal,
        request::fenced(
            RoleFence::current(),
            [table, sent](const json& reply) -> std::optional<std::vector<std::shared_ptr<PublicAccountRow>>> {
                PublicAccountModelList accounts;
                accounts.Mapping(reply, sent->categoryId);
                for (const auto& account : accounts.list) {
                    // The reply is a set of changes: statuses 0, 2 and 1 lead to an entry being
                    // skipped, deleted and inserted in turn. Rows that the reply doesn't mention
                    // stay.
                    if (account->status == 0) continue;
                    if (account->status == kWithdrawnStatus) {
                        table->deleteRowWithId(account->accountId);
                    } else {
                        table->insertRow(*account);
                    }
                }
                // Reading comes after all the changes, so withdrawn accounts are gone from the
                // page. As it comes from the table, it can also contain rows stored by earlier
                // requests.
                return table->getListFromDate(sent->dt, sent->pullType == 1, sent->size, sent->categoryId);
            }),
        std::move(success), std::move(failure));
}

void ContactModuleData::requestSearchPublicAccount(const std::string& keyword, StartBlock start,
                                                   ModelBlock<PublicAccountSearchRsltModel> success,
                                                   FailureBlock failure) {
    // Search results go straight to the caller; nothing is stored, so there's no fence.
    request::send(directoryCommand(kSearchPublicAccountCmd, shouldRequest(), {{"keyword", keyword}}), start,
                  request::envelope<PublicAccountSearchRsltModel>(), std::move(success), std::move(failure));
}

void ContactModuleData::requestFollowPublicAccount(int64_t accountId, bool isFollow, StartBlock start,
                                                   ModelBlock<RootModel> success, FailureBlock failure) {
    request::send(
        directoryCommand(kFollowPublicAccountCmd, shouldRequest(),
                         {{"pubId", accountId}, {"follow", isFollow ? 1 : 0}}),
        start,
        request::fenced(RoleFence::current(),
                        [accountId, isFollow](const json& reply) -> std::optional<std::shared_ptr<RootModel>> {
                            auto envelope = modelFromDictionary<RootModel>(reply);
                            if (!envelope) return std::nullopt;
                            // The local mark is set only after the reply has been read, so a
                            // failed request leaves it as it was. Following and unfollowing share
                            // this path, with 1 or 0 both sent and stored, and the cache is
                            // refreshed afterwards.
                            PersonTable::sharedPersonTable()->setFollow(isFollow ? 1 : 0, accountId,
                                                                        personType::kPublicAccount);
                            updateCacheContacts();
                            return envelope;
                        }),
        std::move(success), std::move(failure));
}

// ---- The older road ----

bool EventBaseHandler::Execute() {
    // Handler checks and prepares, Repository writes. Writing only after a true result means that
    // data found bad leaves the tables untouched; Desc then holds the reason.
    if (!Handler()) return false;
    Repository();
    return true;
}

SavePublicAccountHandler::SavePublicAccountHandler(std::shared_ptr<PublicAccountModelList> list)
    : list_(std::move(list)) {}

std::shared_ptr<SavePublicAccountHandler> SavePublicAccountHandler::initWithPublicAccountModelList(
    std::shared_ptr<PublicAccountModelList> list) {
    return std::make_shared<SavePublicAccountHandler>(std::move(list));
}

// The first bad account ends the check, even if earlier ones are already sorted into the lists;
// Execute then skips Repository, so none is stored. The lists are appended to and never cleared,
// so a handler is meant for a single run.
bool SavePublicAccountHandler::Handler() {
    if (!list_) {
        Desc = "提供的数据为空";
        return false;
    }
    for (const auto& account : list_->list) {
        if (!account->name || account->name->empty()) {
            Desc = "公众号名称为空";
            return false;
        }
        if (account->accountId == 0) {
            // The name can be dereferenced here only because the test above has already turned
            // down accounts without one; the two checks must keep this order.
            Desc = "数据主键ID『" + *account->name + "』不能为0";
            return false;
        }
        // Each account is copied into a row of its own. Only the withdrawn status is set apart, so
        // status 0 goes to the list to be saved, whereas
        // ContactModuleData::requestPublicAccountList skips it.
        auto row = std::make_shared<PublicAccountRow>(*account);
        (account->status == kWithdrawnStatus ? withdrawn_ : accountList)->list.push_back(std::move(row));
    }
    return true;
}

void SavePublicAccountHandler::Repository() {
    // Deleting comes before saving, so an id present in both lists ends up stored: if 7 is
    // withdrawn in one entry and active in another, row 7 remains.
    ContactsRepositoryService::deletePublicAccountWithList(*withdrawn_);
    ContactsRepositoryService::savePublicAccountWithList(*accountList);
}

void ContactsRepositoryService::savePublicAccountWithList(const PublicAccountRowList& list) {
    // Rows are dereferenced without a test, so the list must hold no null pointers; Handler fills
    // it with freshly made rows.
    for (const auto& row : list.list) PublicAccountTable::sharedPublicAccountTable()->insertRow(*row);
}

void ContactsRepositoryService::deletePublicAccountWithList(const PublicAccountRowList& list) {
    for (const auto& row : list.list) PublicAccountTable::sharedPublicAccountTable()->deleteRowWithId(row->accountId);
}

void ContactReqService::requestPublicAccountList(const std::shared_ptr<const PublicAccountListParams>& params,
                                                 const Delegate& delegate, const std::string& successCallbackName,
                                                 Failure failure) {
    auto sent = params ? params : std::make_shared<PublicAccountListParams>();
    // The request is built inside the block given to ExecuteCallback, which supplies the selector.
    // This path neither asks shouldRequest() nor delivers stored rows first.
    ExecuteCallback(
        successCallbackName, delegate,
        [sent, delegate, failure](const std::optional<std::string>& selector) {
            json fields = sent->toDictionary();
            // The user's fields and the command are merged in by hand, because sendParams is given
            // finished fields and not a ModuleCommand.
            NetworkHelper::insertUserInfoToDictionary(fields, ContactModuleData::kPublicAccountListCmd);
            ResultBlock<std::shared_ptr<PublicAccountRowList>> deliver;
            // Without a selector deliver stays empty, but the request is still sent and its
            // accounts are still stored.
            if (selector) {
                deliver = [delegate, name = *selector](const std::shared_ptr<PublicAccountRowList>& rows) {
                    if (delegate && rows) delegate->performSelector(name, rows->toDictionary());
                };
            }
            request::sendParams<std::shared_ptr<PublicAccountRowList>>(
                DataConfig::GET_CONTACTS_MODULE(), fields,
                request::fenced(RoleFence::current(),
                                [sent](const json& reply) -> std::optional<std::shared_ptr<PublicAccountRowList>> {
                                    auto accounts = std::make_shared<PublicAccountModelList>();
                                    accounts->Mapping(reply, sent->categoryId);
                                    auto handler = SavePublicAccountHandler::initWithPublicAccountModelList(accounts);
                                    // A rejected list gives no value, and the text in Desc isn't
                                    // passed along with it.
                                    if (!handler->Execute()) return std::nullopt;
                                    // These are only the accounts of this reply that weren't
                                    // withdrawn, not a page read from the table. The list is
                                    // shared, so it outlives the handler that built it.
                                    return handler->accountList;
                                }),
                std::move(deliver), failure);
        },
        failure);
}

}  // namespace quv
