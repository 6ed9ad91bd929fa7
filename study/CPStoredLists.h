#pragma once
// The last answers of the learning-app list and of a family's services,
// kept in the role database so that the screens show them at once the next
// time they open, before the fresh answer replaces them. Each list keeps
// one answer, stored with the query it answered ("KeyValue" rows
// "CPModule_StoredCPList" and "CPModule_StoredBusinessDetail"): a read for
// another query finds nothing. A sign-out empties them for the role that
// was signed in (before they are next read or kept).
//
// Stores run on the road's queue inside the fence of the request's role;
// reads run on a global queue inside the fence of the role that asked and
// answer on the main queue, only while no fresh answer has come.
#include <nlohmann/json_fwd.hpp>

#include <functional>
#include <memory>
#include <optional>

namespace quv {

class RoleFence;

class CPStoredLists {
public:
    static constexpr const char* kCPListKey = "CPModule_StoredCPList";
    static constexpr const char* kBusinessDetailKey = "CPModule_StoredBusinessDetail";

    // Keeps the entries of the reply that the list's parser reads
    // ("items" and "advertisements") under the key, with the query; run
    // inside the fence of the request's role. An answer that comes while
    // that role signs out is not kept.
    static void store(const char* key, const nlohmann::json& query, const nlohmann::json& reply,
                      const RoleFence& fence);
    // The stored entries as a reply for the parser, when the key holds an
    // answer to that query; nullopt otherwise. Any thread.
    static std::optional<nlohmann::json> storedReply(const char* key, const nlohmann::json& query);
    // Empties both lists of the current role (at its sign-out): marks them
    // for emptying the next time they are read or kept, so that a sign-out
    // opens no database.
    static void clear();

    // Whether a fresh answer came; shared by the request's success block
    // and its stored read, both on the main thread.
    using Answered = std::shared_ptr<bool>;

    // Reads the stored answer off the main thread, turns it into the
    // list's value with `parse` and hands it to `local` on the main queue,
    // unless the fresh answer came first or nothing usable is stored.
    template <class T>
    static void readInBackground(const char* key, const nlohmann::json& query,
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
    static void readThen(const char* key, const nlohmann::json& query,
                         std::function<std::function<void()>(const nlohmann::json& reply)> use);
};

}  // namespace quv
