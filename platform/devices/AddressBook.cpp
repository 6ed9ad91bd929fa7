/*
 * Keeps a JSON file of contacts as a list in memory and lets callers read, change or save it only
 * while access is granted. The access state has one lock shared by all books; each book has
 * another for its people, id counter and dirty flag. granted() releases the first before a method
 * takes the second, so the two are never held together. Changes stay in the list until save()
 * writes them, and load() rebuilds the list from the file.
 */
#include "platform/devices/AddressBook.h"

#include <nlohmann/json.hpp>

#include <system_error>

#include "platform/foundation/Base64.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/Console.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/Sandbox.h"
#include "platform/foundation/SharedInstances.h"

namespace platform {

namespace {

// The device's access settings; forgotten between test cases.
struct Access {
    std::mutex mutex;
    AddressBookAuthorization status = AddressBookAuthorization::NotDetermined;
    bool answer = true;
};

std::shared_ptr<Access> access() {
    static SharedSlot<Access> slot;
    return slot.get();
}

bool granted() {
    return AddressBook::authorizationStatus() == AddressBookAuthorization::Authorized;
}

}  // namespace

AddressBookAuthorization AddressBook::authorizationStatus() {
    // The local pointer is declared before the lock, so the state outlives the unlocking.
    auto a = access();
    std::lock_guard<std::mutex> lock(a->mutex);
    return a->status;
}

void AddressBook::setAuthorizationStatus(AddressBookAuthorization status) {
    auto a = access();
    std::lock_guard<std::mutex> lock(a->mutex);
    a->status = status;
}

void AddressBook::setAnswerToAccessRequest(bool grant) {
    auto a = access();
    std::lock_guard<std::mutex> lock(a->mutex);
    a->answer = grant;
}

void AddressBook::requestAccess(std::function<void(bool granted, const std::string& error)> completion) {
    bool result = false;
    {
        auto a = access();
        std::lock_guard<std::mutex> lock(a->mutex);
        // Only a status still undetermined can be settled here. With the default answer it becomes
        // Authorized; a second request after setAnswerToAccessRequest(false) still reports true,
        // because the first one fixed the status.
        if (a->status == AddressBookAuthorization::NotDetermined) {
            a->status = a->answer ? AddressBookAuthorization::Authorized : AddressBookAuthorization::Denied;
        }
        result = a->status == AddressBookAuthorization::Authorized;
    }
    // The answer is recorded even when there is no completion. Otherwise the completion is queued
    // after the lock is released, so it may call back into this class without deadlock.
    if (!completion) return;
    dispatch::global().async([completion, result] { completion(result, std::string()); });
}

std::filesystem::path AddressBook::defaultPath() {
    return sandbox::root() / "Library" / "AddressBook" / "AddressBook.json";
}

std::shared_ptr<AddressBook> AddressBook::create() {
    return std::make_shared<AddressBook>(defaultPath());
}

AddressBook::AddressBook(std::filesystem::path file) : file_(std::move(file)) {
    load();
}

// Takes no lock itself: revert() calls it with mutex_ held, and one thread cannot lock a
// std::mutex twice.
void AddressBook::load() {
    people_.clear();
    nextRecordId_ = 1;
    dirty_ = false;
    auto bytes = sandbox::readFile(file_);
    if (!bytes) return;
    try {
        const nlohmann::json doc = nlohmann::json::parse(*bytes);
        // at() throws on a missing key while value() falls back to a default, so a person needs
        // only a recordId. One person without it makes the whole file count as unreadable.
        nextRecordId_ = doc.at("nextRecordId").get<int64_t>();
        for (const auto& p : doc.at("people")) {
            AddressBookPerson person;
            person.recordId = p.at("recordId").get<int64_t>();
            person.firstName = p.value("firstName", "");
            person.lastName = p.value("lastName", "");
            for (const auto& phone : p.value("phones", nlohmann::json::array())) {
                person.phones.push_back({phone.value("label", ""), phone.value("value", "")});
            }
            person.imageData = base64::decode(p.value("image", "")).value_or("");
            people_.push_back(std::move(person));
        }
    } catch (const nlohmann::json::exception&) {
        // Kept aside for whoever wants to look; the book starts empty.
        std::error_code ec;
        auto aside = file_;
        aside += ".unreadable-" + std::to_string(Clock::nowTime().time_since_epoch().count());
        std::filesystem::rename(file_, aside, ec);
        console::log("address book: the file could not be read and was set aside");
        people_.clear();
        nextRecordId_ = 1;
    }
}

std::vector<AddressBookPerson> AddressBook::allPeople() const {
    if (!granted()) return {};
    std::lock_guard<std::mutex> lock(mutex_);
    return people_;
}

bool AddressBook::addRecord(AddressBookPerson& person) {
    if (!granted()) return false;
    std::lock_guard<std::mutex> lock(mutex_);
    // The id is set before the copy is stored, so the caller and the list agree on it. The counter
    // is saved too: after ids 1 to 3, removing 3 and saving, the next person gets 4.
    person.recordId = nextRecordId_++;
    people_.push_back(person);
    dirty_ = true;
    return true;
}

bool AddressBook::removeRecord(int64_t recordId) {
    if (!granted()) return false;
    std::lock_guard<std::mutex> lock(mutex_);
    for (auto it = people_.begin(); it != people_.end(); ++it) {
        if (it->recordId == recordId) {
            people_.erase(it);
            dirty_ = true;
            return true;
        }
    }
    return false;
}

bool AddressBook::hasUnsavedChanges() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return dirty_;
}

bool AddressBook::save() {
    if (!granted()) return false;
    std::lock_guard<std::mutex> lock(mutex_);
    nlohmann::json people = nlohmann::json::array();
    for (const auto& p : people_) {
        nlohmann::json phones = nlohmann::json::array();
        for (const auto& phone : p.phones) phones.push_back({{"label", phone.label}, {"value", phone.value}});
        people.push_back({{"recordId", p.recordId},
                          {"firstName", p.firstName},
                          {"lastName", p.lastName},
                          {"phones", phones},
                          {"image", base64::encode(p.imageData)}});
    }
    const nlohmann::json doc = {{"nextRecordId", nextRecordId_}, {"people", people}};
    std::error_code ec;
    std::filesystem::create_directories(file_.parent_path(), ec);
    // On failure dirty_ stays set, so the changes still count as unsaved and save() can be tried
    // again.
    if (!sandbox::writeFileAtomically(file_, doc.dump(2))) return false;
    dirty_ = false;
    return true;
}

// Needs no access. The id counter goes back as well: if the file says 4, an unsaved person who got
// 4 is dropped and the next one added gets 4 again.
void AddressBook::revert() {
    std::lock_guard<std::mutex> lock(mutex_);
    load();
}

}  // namespace platform
