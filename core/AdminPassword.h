#pragma once

// The administrator password of an installation. It guards the standard
// configurations and the unlocking of the model parameters. The program
// never holds it in the clear: the installation configures a salted,
// iterated hash record
//
//     pbkdf2-sha256$<iterations>$<salt, hex>$<hash, hex>
//
// (PBKDF2 with HMAC-SHA-256, 32-byte hash). The password is case-folded
// (A-Z to a-z) before it is hashed, so letter case does not matter when it
// is entered.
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

#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

namespace quav {

struct AppState;

namespace AdminPassword {

constexpr int DefaultIterations = 60000;
constexpr const char *FileName = "admin-password";
constexpr const char *EnvironmentVariable = "QUAV_ADMIN_PASSWORD_HASH";

// SHA-256 of a byte string (32 bytes).
std::vector<std::uint8_t> Sha256(std::string_view data);
std::vector<std::uint8_t> HmacSha256(std::string_view key, std::string_view data);
std::vector<std::uint8_t> Pbkdf2Sha256(std::string_view password, std::string_view salt,
                                       int iterations, std::size_t length);
std::string ToHex(const std::vector<std::uint8_t> &bytes);

// The record for a password with a fresh random salt (or the given salt).
std::string MakeRecord(std::string_view password, int iterations = DefaultIterations);
std::string MakeRecord(std::string_view password, std::string_view salt, int iterations);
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
                       std::ostream &err, int iterations = DefaultIterations);

} // namespace AdminPassword
} // namespace quav
