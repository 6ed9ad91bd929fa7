#pragma once
// Page keys kept from an earlier opening, so that an encrypted database
// opened again (in the same process, or after a restart) is keyed with its
// page key at once instead of deriving it from the pass phrase again.
//
// A kept key is bound to the file's salt and to the pass phrase: in the
// process it is found only with both, and the key file beside the database
// ("<database>-pagekey") holds it sealed with AES-256-GCM under a key taken
// by HMAC-SHA-256 from the pass phrase and the salt. Whoever cannot form the
// pass phrase cannot read the key file, and whoever can form it can derive
// the page key anyway: the file keeps the key as safely as the pass phrase
// (and the secret it comes from) is kept. A key file that does not open
// under the pass phrase, was sealed for another salt, or was changed in any
// byte is not used.
//
// Every function may be called from any thread; none throws. A failure to
// write the key file only means the next start derives the key again.
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace quv::sql::pagekeys {

// The key file of a database file.
std::filesystem::path keyFile(const std::filesystem::path& database);

// The page key kept for the database file with this salt under this pass
// phrase: the process's, or the key file's (then kept in the process too);
// nullopt when none proves itself.
std::optional<std::string> kept(const std::filesystem::path& database, std::string_view passPhrase,
                                std::string_view salt);

// Keeps a page key just derived for the file with this salt: in the
// process, and sealed in the key file.
void keep(const std::filesystem::path& database, std::string_view passPhrase, std::string_view salt,
          std::string_view pageKey);

// Forgets the database's kept key: the process's and the key file.
void forget(const std::filesystem::path& database);

// Forgets every key kept in the process (the key files stay): what the next
// start of the process finds.
void forgetInProcess();

// How many page keys this process derived from pass phrases (each takes
// the derivation's full work); for tests and benchmarks.
size_t derivations();
void countDerivation();

}  // namespace quv::sql::pagekeys
