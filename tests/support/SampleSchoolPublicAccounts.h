#pragma once
// The public-account directory of the sample school, read from the
// "publicAccounts" section (the accounts: {"accountId", "categoryId", "name",
// "remarks", "official", "following", "follows", "introImg", "messages"})
// and the "publicAccountCategories" section ({"id", "name"}), answered for
// the contacts module: the categories (10027), the accounts of a category or
// a keyword search (10028, every account status 1; the search finds names
// holding the keyword) and following (10029, which changes the account's
// "following" for the rest of the run). Each account's avatar is drawn and
// served at "/sample-public/<id>.png".
//
// Each message of an account has a page of its own, titled with the
// message's title and showing its picture and text, at
// "/sample-public/messages/<id>.html", and its picture (drawn when served)
// at "/sample-public/messages/<id>.png". Thread-safe.
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>

namespace quv::test {

class TestBackend;

// The accounts as the back end keeps them while it runs.
struct SamplePublicAccounts {
    std::mutex mutex;
    nlohmann::json accounts = nlohmann::json::array();
};

void serveSamplePublicAccounts(TestBackend& backend, std::shared_ptr<SamplePublicAccounts> accounts,
                               const nlohmann::json& categories);

// The paths of a message's page and picture on the back end.
std::string samplePublicMessagePage(int64_t messageId);
std::string samplePublicMessagePicture(int64_t messageId);

// A message of the account as the message pull carries it: send type 6 from
// the account (sender type 22), so that it is stored in the account's chat;
// its page, picture and the account's avatar as paths on the back end.
nlohmann::json samplePublicMessagePulled(const nlohmann::json& account, const nlohmann::json& message);

// Serves the page and the picture of every message of the accounts (each
// with its "messages").
void serveSamplePublicMessagePages(TestBackend& backend, const nlohmann::json& accounts);

}  // namespace quv::test
