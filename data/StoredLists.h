#pragma once
// The last answers of lists, kept in the role database so that their
// screens show them at once the next time they open, before the fresh
// answer replaces them. A list keeps one answer under its key (a "KeyValue"
// row), stored with the query it answered and the members of the reply that
// its parser reads: a read for another query finds nothing. What a role
// keeps lives in that role's own database, so another role never reads it;
// each feature removes its lists at the sign-out of its roles with a
// session hook of its own (SessionEvents::forgettingStoredLists).
//
// Stores run on the road's queue inside the fence of the request's role;
// reads run on a global queue inside the fence of the role that asked and
// answer on the main queue, only while no fresh answer has come.
#include <nlohmann/json_fwd.hpp>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace quv {

class RoleFence;
class RoleModel;

class StoredLists {
public:
    // A list that keeps its answer: its row's key, and the members of the
    // reply that the list's parser reads (the rest of the reply is not kept).
    struct List {
        std::string key;
        std::vector<std::string> members;
    };

    // Keeps the list's members of the reply with the query; run inside the
    // fence of the request's role. An answer that comes while that role
    // signs out is not kept.
    static void store(const List& list, const nlohmann::json& query, const nlohmann::json& reply,
                      const RoleFence& fence);
    // The stored members as a reply for the parser, when the key holds an
    // answer to that query; nullopt otherwise. Any thread.
    static std::optional<nlohmann::json> storedReply(const std::string& key, const nlohmann::json& query);

    // Removes the lists of these keys from the database of every role given
    // (at their sign-out, while `fence` is the session's): the rows of the
    // database open now at once, inside the fence, so that nothing kept for
    // the role signing out stays behind; the rows in the files of the other
    // roles (and of a current one whose database has not opened yet: the
    // sign-out does not open it) on the database opening queue
    // (DBHelper::openingQueue), which opens each file that exists. Answers
    // kept afterwards for a request of the fence's epoch are not kept.
    static void forget(const std::vector<std::string>& keys, const std::vector<std::shared_ptr<const RoleModel>>& roles,
                       const RoleFence& fence);

    // Removes the lists of these keys from the database open now; any thread.
    static void removeFromOpenDatabase(const std::vector<std::string>& keys);

    // Whether a fresh answer came; shared by the request's success block
    // and its stored read, both on the main thread.
    using Answered = std::shared_ptr<bool>;

    // Reads the stored answer off the main thread, turns it into the
    // list's value with `parse` and hands it to `local` on the main queue,
    // unless the fresh answer came first or nothing usable is stored.
    template <class T>
    static void readInBackground(const std::string& key, const nlohmann::json& query,
                                 std::function<std::optional<T>(const nlohmann::json&)> parse,
                                 std::function<void(const T&)> local, Answered answered) {
        readThen(key, query,
                 [parse = std::move(parse), local = std::move(local),
                  answered = std::move(answered)](const nlohmann::json& reply) {
                     auto value = std::make_shared<std::optional<T>>(parse(reply));
                     if (!*value) return std::function<void()>();
                     return std::function<void()>([value, local, answered] {
                         if (!*answered) local(**value);
                     });
                 });
    }

private:
    // Reads off the main thread; what `use` makes of the stored reply runs
    // on the main queue (nothing for an empty block).
    static void readThen(const std::string& key, const nlohmann::json& query,
                         std::function<std::function<void()>(const nlohmann::json& reply)> use);
};

}  // namespace quv
