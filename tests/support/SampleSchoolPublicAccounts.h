#pragma once
// The public-account directory of the sample school, read from the
// "publicAccounts" section (the accounts: {"accountId", "categoryId", "name",
// "remarks", "official", "following", "follows", "introImg", "messages"})
// and the "publicAccountCategories" section ({"id", "name"}), answered for
// the contacts module: the categories (10027), the accounts of a category or
// a keyword search (10028, every account status 1; the search finds names
// holding the keyword) and following (10029, which changes the account's
// "following" for the rest of the run). Each account's avatar is drawn and
// served at "/sample-public/<id>.png". Thread-safe.
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>

namespace quv::test {

class TestBackend;

// The accounts as the back end keeps them while it runs.
struct SamplePublicAccounts {
    std::mutex mutex;
    nlohmann::json accounts = nlohmann::json::array();
};

void serveSamplePublicAccounts(TestBackend& backend, std::shared_ptr<SamplePublicAccounts> accounts,
                               const nlohmann::json& categories);

}  // namespace quv::test
