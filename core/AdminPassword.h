#pragma once

// The administrator password of an installation. It guards the standard
// configurations and the unlocking of the model parameters. The program
// never holds it in the clear: the installation configures a salted
// Argon2id record in libsodium's string form
//
//     $argon2id$v=19$m=<KiB>,t=<passes>,p=1$<salt>$<hash>
//
// made and checked by libsodium, which also draws the random salt. The
// password is case-folded (A-Z to a-z) before it is hashed, so letter case
// does not matter when it is entered. Records of the earlier PBKDF2 form are
// not records any more: such an installation sets its password again.
//
// Where the record comes from, first match wins:
//   1. the environment variable QUAV_ADMIN_PASSWORD_HASH (read at start-up
//      into AppState::AdminPasswordHash);
//   2. the first line of the file "admin-password" in the program folder.
// With neither, no password is configured and the lock stays closed.
//
// An administrator creates the record with
//     quav --set-admin-password
// which reads the new password twice from standard input, writes the file
// in the program folder and prints the record (for the environment variable).

#include <cstddef>
#include <iosfwd>
#include <string>
#include <string_view>

namespace quav {

struct AppState;

namespace AdminPassword {

constexpr const char *FileName = "admin-password";
constexpr const char *EnvironmentVariable = "QUAV_ADMIN_PASSWORD_HASH";

// Work and memory of one hashing. The default is libsodium's "interactive"
// level (a fraction of a second); tests may pass the minimum.
struct Cost
{
    unsigned long long passes = 2;
    std::size_t memoryBytes = std::size_t{64} << 20;
};
constexpr Cost MinimumCost{1, 8192};

// The record for a password, with a fresh random salt. Throws
// std::runtime_error when the hashing cannot be done (out of memory).
std::string MakeRecord(std::string_view password, Cost cost = {});
// True when the record is well formed and the entered text is its password,
// letter case aside. A malformed or empty record matches nothing.
bool Matches(std::string_view record, std::string_view entered);
bool IsRecord(std::string_view record);

// The record in force for this installation ("" when none is configured).
std::string ConfiguredRecord(const AppState &app);
// Reads the record file; "" when it is missing or holds no record.
std::string ReadRecordFile(const std::string &path);
// Writes the record file through a temporary file beside it; false with a
// message in `error` when that fails (the old file then stays as it was).
bool WriteRecordFile(const std::string &path, const std::string &record, std::string &error);

// "quav --set-admin-password": reads the password and its repetition, one
// line each, from `in`; writes the record file; reports on `out`/`err`.
// Returns the process exit code.
int SetPasswordCommand(const std::string &programFolder, std::istream &in, std::ostream &out,
                       std::ostream &err, Cost cost = {});

} // namespace AdminPassword
} // namespace quav
