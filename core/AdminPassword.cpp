#include "core/AdminPassword.h"

#include "core/AppState.h"
#include "core/Convert.h"
#include "core/RegularFile.h"
#include "files/AtomicFile.h"

#include <sodium.h>

#include <istream>
#include <ostream>
#include <stdexcept>

#include <iostream>
#include <termios.h>
#include <unistd.h>

namespace quav::AdminPassword {

namespace {

// A damaged or hostile record must not make the lock dialog allocate
// gigabytes or work for minutes before it says no.
constexpr unsigned long long MaxMemoryKiB = 1024ULL * 1024; // 1 GiB
constexpr unsigned long long MaxPasses = 64;

constexpr std::string_view Prefix = "$argon2id$v=19$m=";
// A record file is one line of about a hundred characters.
constexpr std::size_t MaxRecordFileBytes = 64 * 1024;

bool SodiumReady()
{
    // sodium_init may be called any number of times; 1 means "already done".
    return sodium_init() >= 0;
}

// Reads a decimal number at `pos` (moved past it); false when there is none
// or it is absurdly long.
bool ReadNumber(std::string_view text, std::size_t &pos, unsigned long long &value)
{
    const std::size_t start = pos;
    value = 0;
    while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9' && pos - start < 12)
        value = value * 10 + static_cast<unsigned>(text[pos++] - '0');
    return pos > start && (pos == text.size() || text[pos] < '0' || text[pos] > '9');
}

// The form of a record and its cost parameters; the hash itself is checked
// by libsodium.
bool WellFormed(std::string_view record)
{
    if (record.size() >= crypto_pwhash_STRBYTES || record.substr(0, Prefix.size()) != Prefix)
        return false;
    for (char ch : record)
        if (static_cast<unsigned char>(ch) <= ' ' || static_cast<unsigned char>(ch) > '~')
            return false;
    std::size_t pos = Prefix.size();
    unsigned long long memory = 0, passes = 0;
    if (!ReadNumber(record, pos, memory) || record.substr(pos, 3) != ",t=")
        return false;
    pos += 3;
    if (!ReadNumber(record, pos, passes) || record.substr(pos, 3) != ",p=")
        return false;
    if (memory < 8 || memory > MaxMemoryKiB || passes < 1 || passes > MaxPasses)
        return false;
    // Then "<parallelism>$<salt>$<hash>".
    const std::size_t salt = record.find('$', pos);
    if (salt == std::string_view::npos)
        return false;
    const std::size_t hash = record.find('$', salt + 1);
    return hash != std::string_view::npos && hash > salt + 1 && hash + 1 < record.size() &&
           record.find('$', hash + 1) == std::string_view::npos;
}

std::string TrimLine(std::string line)
{
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n' || line.back() == ' ' ||
                             line.back() == '\t'))
        line.pop_back();
    std::size_t i = 0;
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t'))
        ++i;
    return line.substr(i);
}

} // namespace

std::string MakeRecord(std::string_view password, Cost cost)
{
    if (!SodiumReady())
        throw std::runtime_error("The password library cannot be started.");
    const std::string folded = ToLower(password);
    char out[crypto_pwhash_STRBYTES] = {};
    if (crypto_pwhash_str_alg(out, folded.data(), folded.size(), cost.passes, cost.memoryBytes,
                              crypto_pwhash_ALG_ARGON2ID13) != 0)
        throw std::runtime_error("Not enough memory to hash the password.");
    return out;
}

bool IsRecord(std::string_view record)
{
    return WellFormed(record);
}

bool Matches(std::string_view record, std::string_view entered)
{
    if (!WellFormed(record) || !SodiumReady())
        return false;
    const std::string text(record); // NUL-terminated for libsodium
    const std::string folded = ToLower(entered);
    return crypto_pwhash_str_verify(text.c_str(), folded.data(), folded.size()) == 0;
}

std::string ReadRecordFile(const std::string &path)
{
    // A record is one short line; a pipe, a device or a large file in its
    // place is no record and is not waited on.
    std::string bytes;
    if (!ReadRegularFile(path, bytes, MaxRecordFileBytes))
        return {};
    const std::string line = TrimLine(bytes.substr(0, bytes.find('\n')));
    return IsRecord(line) ? line : std::string();
}

std::string ConfiguredRecord(const AppState &app)
{
    if (IsRecord(app.AdminPasswordHash))
        return app.AdminPasswordHash;
    if (app.programFolder.empty())
        return {};
    return ReadRecordFile(app.programFolder + "/" + FileName);
}

bool WriteRecordFile(const std::string &path, const std::string &record, std::string &error)
{
    try {
        // The record is a credential: only its owner may read it.
        files::WriteFileAtomically(path, record + "\n", files::FileAccess::Private);
    } catch (const files::WriteError &e) {
        error = e.what();
        return false;
    }
    return true;
}

namespace {

// Typing at a terminal: the password is not echoed while it is read.
class NoEcho
{
public:
    explicit NoEcho(const std::istream &in)
    {
        if (&in != &std::cin || !::isatty(STDIN_FILENO) || ::tcgetattr(STDIN_FILENO, &m_saved) != 0)
            return;
        termios quiet = m_saved;
        quiet.c_lflag &= static_cast<tcflag_t>(~ECHO);
        m_active = ::tcsetattr(STDIN_FILENO, TCSANOW, &quiet) == 0;
    }
    ~NoEcho()
    {
        if (m_active)
            ::tcsetattr(STDIN_FILENO, TCSANOW, &m_saved);
    }
    NoEcho(const NoEcho &) = delete;
    NoEcho &operator=(const NoEcho &) = delete;

private:
    termios m_saved{};
    bool m_active = false;
};

} // namespace

int SetPasswordCommand(const std::string &programFolder, std::istream &in, std::ostream &out,
                       std::ostream &err, Cost cost)
{
    NoEcho quiet(in);
    std::string first, second;
    out << "New administrator password: " << std::flush;
    if (!std::getline(in, first)) {
        err << "No password given.\n";
        return 2;
    }
    out << "\nRepeat the password: " << std::flush;
    if (!std::getline(in, second)) {
        err << "No password given.\n";
        return 2;
    }
    out << "\n";
    if (!first.empty() && first.back() == '\r')
        first.pop_back();
    if (!second.empty() && second.back() == '\r')
        second.pop_back();
    if (first.empty()) {
        err << "The password must not be empty.\n";
        return 2;
    }
    if (first != second) {
        err << "The two passwords differ; nothing was changed.\n";
        return 2;
    }
    std::string record;
    try {
        record = MakeRecord(first, cost);
    } catch (const std::runtime_error &e) {
        err << e.what() << "\n";
        return 1;
    }
    const std::string path = programFolder + "/" + FileName;
    std::string error;
    if (!WriteRecordFile(path, record, error)) {
        err << error << "\n";
        return 1;
    }
    out << "The administrator password is set in " << path << ".\n"
        << "To set it through the environment instead: " << EnvironmentVariable << "=" << record
        << "\n";
    return 0;
}

} // namespace quav::AdminPassword
