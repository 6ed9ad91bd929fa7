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
// A request of such a list takes its parser and success block from
// `keeping`: the parser (on the road's queue) reads the list's value and
// copies the members to keep; the success block hands the value to the
// caller on the main thread first, and once the frame that shows it is
// drawn (platform/foundation/FrameGate.h) gives the copy to the lists'
// queue, which writes it off the main thread inside the fence of the
// request's role. A change of role or a sign-out before the write drops it:
// nothing lands in another role's database, and nothing stays behind that
// the sign-out removed. Of two answers of a list that wait for their write,
// only the newer is written. Reads of the kept answers run on the same
// queue, after the write of every answer shown before (waiting for its frame
// or not), inside the fence of the role that asked, and answer on the main
// queue only while no fresh answer has come. At the client's end what still
// waits is written before the database closes (writeWaitingNow).
//
//   auto kept = StoredLists::keeping<Records>(storedRecords, query, parse, std::move(localSuccess),
//                                              std::move(success));
//   request::send(command, start, std::move(kept.parse), std::move(kept.success), std::move(failure));
#include <nlohmann/json_fwd.hpp>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core-session/RoleFence.h"

namespace platform::dispatch {
class Queue;
}

namespace quv {

class RoleModel;

class StoredLists {
public:
    // A list that keeps its answer: its row's key, and the members of the
    // reply that the list's parser reads (the rest of the reply is not kept).
    struct List {
        std::string key;
        std::vector<std::string> members;
    };

    template <class T>
    using Parse = std::function<std::optional<T>(const nlohmann::json& reply)>;
    template <class T>
    using Shown = std::function<void(const T&)>;

    // What a list's parser hands on: the list's value, and the copy of the
    // reply's members to keep with the query (nullptr when the role changed
    // since the request went out).
    template <class T>
    struct Answer {
        T value{};
        std::shared_ptr<const nlohmann::json> copy;
    };
    // The parser and the success block of a request of a list.
    template <class T>
    struct Keeping {
        Parse<Answer<T>> parse;
        Shown<Answer<T>> success;
    };

    // The blocks of a request of the list asked with `query`, fenced to the
    // role current now. With `local`, the answer kept for the query is read
    // first (readInBackground). The parser reads the reply with `parse` and
    // copies its members; the success block runs `success` (when given) with
    // the value, then gives the copy to the lists' queue (keepAfterShown).
    template <class T>
    static Keeping<T> keeping(const List& list, const nlohmann::json& query, Parse<T> parse, Shown<T> local,
                              Shown<T> success) {
        auto answered = std::make_shared<bool>(false);
        if (local) readInBackground<T>(list.key, query, parse, std::move(local), answered);
        const RoleFence fence = RoleFence::current();
        Keeping<T> blocks;
        blocks.parse = [list, query = copyOf(query), parse = std::move(parse),
                        fence](const nlohmann::json& reply) -> std::optional<Answer<T>> {
            auto value = parse(reply);
            if (!value) return std::nullopt;
            return Answer<T>{std::move(*value), fence.isCurrent() ? copyToKeep(list, *query, reply) : nullptr};
        };
        blocks.success = [key = list.key, answered, success = std::move(success), fence](const Answer<T>& answer) {
            *answered = true;
            if (success) success(answer.value);
            keepAfterShown(key, answer.copy, fence);
        };
        return blocks;
    }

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

    // Writes every copy still waiting for its frame or its turn on the
    // lists' queue, and returns once they are written: at the client's end,
    // before its database closes.
    static void writeWaitingNow();

    // Removes the lists of these keys from the database open now; any thread.
    static void removeFromOpenDatabase(const std::vector<std::string>& keys);

    // The serial queue on which kept answers are written and read, one at a
    // time in the order given.
    static std::shared_ptr<platform::dispatch::Queue> queue();

private:
    // Whether a fresh answer came; shared by the request's success block
    // and its stored read, both on the main thread.
    using Answered = std::shared_ptr<bool>;

    // Reads the stored answer on the lists' queue, turns it into the list's
    // value with `parse` and hands it to `local` on the main queue, unless
    // the fresh answer came first or nothing usable is stored.
    template <class T>
    static void readInBackground(const std::string& key, const nlohmann::json& query, Parse<T> parse, Shown<T> local,
                                 Answered answered) {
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

    // The query as the parser keeps it (a JSON value is not complete here).
    static std::shared_ptr<const nlohmann::json> copyOf(const nlohmann::json& query);
    // The query with the list's members of the reply; nullptr for a reply
    // that is not an object.
    static std::shared_ptr<const nlohmann::json> copyToKeep(const List& list, const nlohmann::json& query,
                                                            const nlohmann::json& reply);
    // On the main thread, once the answer was handed to its block: after
    // the frame that shows it, the copy is written on the lists' queue,
    // inside `fence`, unless a newer answer of the list takes its place
    // before the write starts.
    static void keepAfterShown(const std::string& key, std::shared_ptr<const nlohmann::json> copy,
                               const RoleFence& fence);
    // On the lists' queue: writes the copy of the key waiting, if any.
    static void writeWaiting(const std::string& key);
    // Writes the copy under the key, inside `fence`, unless the role changed
    // or signed out since the fence was taken.
    static void write(const std::string& key, const nlohmann::json& copy, const RoleFence& fence);
    // Reads on the lists' queue; what `use` makes of the stored reply runs
    // on the main queue (nothing for an empty block).
    static void readThen(const std::string& key, const nlohmann::json& query,
                         std::function<std::function<void()>(const nlohmann::json& reply)> use);
};

}  // namespace quv
