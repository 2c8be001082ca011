#include "core/AdminPassword.h"

#include "core/AppState.h"
#include "core/Convert.h"
#include "files/AtomicFile.h"

#include <array>
#include <cstring>
#include <fstream>
#include <istream>
#include <ostream>
#include <random>

#include <termios.h>
#include <unistd.h>
#include <iostream>

namespace quav::AdminPassword {

namespace {

constexpr std::array<std::uint32_t, 64> K{
    0x428a2f98, 0x71374491, 0xb5c0fbcf, 0xe9b5dba5, 0x3956c25b, 0x59f111f1, 0x923f82a4,
    0xab1c5ed5, 0xd807aa98, 0x12835b01, 0x243185be, 0x550c7dc3, 0x72be5d74, 0x80deb1fe,
    0x9bdc06a7, 0xc19bf174, 0xe49b69c1, 0xefbe4786, 0x0fc19dc6, 0x240ca1cc, 0x2de92c6f,
    0x4a7484aa, 0x5cb0a9dc, 0x76f988da, 0x983e5152, 0xa831c66d, 0xb00327c8, 0xbf597fc7,
    0xc6e00bf3, 0xd5a79147, 0x06ca6351, 0x14292967, 0x27b70a85, 0x2e1b2138, 0x4d2c6dfc,
    0x53380d13, 0x650a7354, 0x766a0abb, 0x81c2c92e, 0x92722c85, 0xa2bfe8a1, 0xa81a664b,
    0xc24b8b70, 0xc76c51a3, 0xd192e819, 0xd6990624, 0xf40e3585, 0x106aa070, 0x19a4c116,
    0x1e376c08, 0x2748774c, 0x34b0bcb5, 0x391c0cb3, 0x4ed8aa4a, 0x5b9cca4f, 0x682e6ff3,
    0x748f82ee, 0x78a5636f, 0x84c87814, 0x8cc70208, 0x90befffa, 0xa4506ceb, 0xbef9a3f7,
    0xc67178f2};

std::uint32_t Rotr(std::uint32_t x, int n)
{
    return (x >> n) | (x << (32 - n));
}

void Compress(std::array<std::uint32_t, 8> &h, const std::uint8_t *block)
{
    std::uint32_t w[64];
    for (int i = 0; i < 16; ++i)
        w[i] = (std::uint32_t(block[4 * i]) << 24) | (std::uint32_t(block[4 * i + 1]) << 16)
               | (std::uint32_t(block[4 * i + 2]) << 8) | std::uint32_t(block[4 * i + 3]);
    for (int i = 16; i < 64; ++i) {
        const std::uint32_t s0 = Rotr(w[i - 15], 7) ^ Rotr(w[i - 15], 18) ^ (w[i - 15] >> 3);
        const std::uint32_t s1 = Rotr(w[i - 2], 17) ^ Rotr(w[i - 2], 19) ^ (w[i - 2] >> 10);
        w[i] = w[i - 16] + s0 + w[i - 7] + s1;
    }
    std::uint32_t a = h[0], b = h[1], c = h[2], d = h[3], e = h[4], f = h[5], g = h[6], hh = h[7];
    for (int i = 0; i < 64; ++i) {
        const std::uint32_t S1 = Rotr(e, 6) ^ Rotr(e, 11) ^ Rotr(e, 25);
        const std::uint32_t ch = (e & f) ^ (~e & g);
        const std::uint32_t t1 = hh + S1 + ch + K[static_cast<std::size_t>(i)] + w[i];
        const std::uint32_t S0 = Rotr(a, 2) ^ Rotr(a, 13) ^ Rotr(a, 22);
        const std::uint32_t maj = (a & b) ^ (a & c) ^ (b & c);
        const std::uint32_t t2 = S0 + maj;
        hh = g;
        g = f;
        f = e;
        e = d + t1;
        d = c;
        c = b;
        b = a;
        a = t1 + t2;
    }
    h[0] += a;
    h[1] += b;
    h[2] += c;
    h[3] += d;
    h[4] += e;
    h[5] += f;
    h[6] += g;
    h[7] += hh;
}

std::string AsBytes(const std::vector<std::uint8_t> &v)
{
    return std::string(reinterpret_cast<const char *>(v.data()), v.size());
}

bool FromHex(std::string_view hex, std::string &out)
{
    if (hex.empty() || hex.size() % 2 != 0)
        return false;
    out.clear();
    auto nibble = [](char c) -> int {
        if (c >= '0' && c <= '9')
            return c - '0';
        if (c >= 'a' && c <= 'f')
            return c - 'a' + 10;
        if (c >= 'A' && c <= 'F')
            return c - 'A' + 10;
        return -1;
    };
    for (std::size_t i = 0; i < hex.size(); i += 2) {
        const int hi = nibble(hex[i]);
        const int lo = nibble(hex[i + 1]);
        if (hi < 0 || lo < 0)
            return false;
        out += static_cast<char>(hi * 16 + lo);
    }
    return true;
}

struct Parsed
{
    int iterations = 0;
    std::string salt;
    std::string hash;
};

// Iteration counts beyond this are refused: a damaged record must not keep
// the lock dialog busy for minutes.
constexpr long MaxIterations = 5'000'000;

bool Parse(std::string_view record, Parsed &p)
{
    const std::string_view prefix = "pbkdf2-sha256$";
    if (record.substr(0, prefix.size()) != prefix)
        return false;
    record.remove_prefix(prefix.size());
    const std::size_t a = record.find('$');
    if (a == std::string_view::npos)
        return false;
    const std::size_t b = record.find('$', a + 1);
    if (b == std::string_view::npos)
        return false;
    const std::string_view iter = record.substr(0, a);
    if (iter.empty() || iter.size() > 9)
        return false;
    long n = 0;
    for (char c : iter) {
        if (c < '0' || c > '9')
            return false;
        n = n * 10 + (c - '0');
    }
    if (n < 1 || n > MaxIterations)
        return false;
    p.iterations = static_cast<int>(n);
    if (!FromHex(record.substr(a + 1, b - a - 1), p.salt))
        return false;
    if (!FromHex(record.substr(b + 1), p.hash) || p.hash.size() != 32)
        return false;
    return true;
}

std::string TrimLine(std::string line)
{
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n' || line.back() == ' '
                             || line.back() == '\t'))
        line.pop_back();
    std::size_t i = 0;
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t'))
        ++i;
    return line.substr(i);
}

} // namespace

std::vector<std::uint8_t> Sha256(std::string_view data)
{
    std::array<std::uint32_t, 8> h{0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a,
                                   0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19};
    const std::uint64_t bits = static_cast<std::uint64_t>(data.size()) * 8;
    std::size_t i = 0;
    for (; i + 64 <= data.size(); i += 64)
        Compress(h, reinterpret_cast<const std::uint8_t *>(data.data() + i));
    std::uint8_t tail[128] = {};
    const std::size_t rest = data.size() - i;
    std::memcpy(tail, data.data() + i, rest);
    tail[rest] = 0x80;
    const std::size_t tailLen = rest + 1 + 8 <= 64 ? 64 : 128;
    for (int k = 0; k < 8; ++k)
        tail[tailLen - 1 - k] = static_cast<std::uint8_t>(bits >> (8 * k));
    for (std::size_t k = 0; k < tailLen; k += 64)
        Compress(h, tail + k);
    std::vector<std::uint8_t> out(32);
    for (int k = 0; k < 8; ++k)
        for (int j = 0; j < 4; ++j)
            out[static_cast<std::size_t>(4 * k + j)] = static_cast<std::uint8_t>(h[static_cast<std::size_t>(k)] >> (24 - 8 * j));
    return out;
}

std::vector<std::uint8_t> HmacSha256(std::string_view key, std::string_view data)
{
    std::string k(key);
    if (k.size() > 64)
        k = AsBytes(Sha256(k));
    k.resize(64, '\0');
    std::string inner(64, '\0'), outer(64, '\0');
    for (std::size_t i = 0; i < 64; ++i) {
        inner[i] = static_cast<char>(k[i] ^ 0x36);
        outer[i] = static_cast<char>(k[i] ^ 0x5c);
    }
    inner.append(data);
    outer += AsBytes(Sha256(inner));
    return Sha256(outer);
}

std::vector<std::uint8_t> Pbkdf2Sha256(std::string_view password, std::string_view salt,
                                       int iterations, std::size_t length)
{
    std::vector<std::uint8_t> out;
    for (std::uint32_t block = 1; out.size() < length; ++block) {
        std::string s(salt);
        s += static_cast<char>(block >> 24);
        s += static_cast<char>(block >> 16);
        s += static_cast<char>(block >> 8);
        s += static_cast<char>(block);
        std::vector<std::uint8_t> u = HmacSha256(password, s);
        std::vector<std::uint8_t> t = u;
        for (int i = 1; i < iterations; ++i) {
            u = HmacSha256(password, AsBytes(u));
            for (std::size_t j = 0; j < t.size(); ++j)
                t[j] ^= u[j];
        }
        for (std::size_t j = 0; j < t.size() && out.size() < length; ++j)
            out.push_back(t[j]);
    }
    return out;
}

std::string ToHex(const std::vector<std::uint8_t> &bytes)
{
    static const char digits[] = "0123456789abcdef";
    std::string s;
    for (std::uint8_t b : bytes) {
        s += digits[b >> 4];
        s += digits[b & 15];
    }
    return s;
}

std::string MakeRecord(std::string_view password, std::string_view salt, int iterations)
{
    const std::vector<std::uint8_t> saltBytes(salt.begin(), salt.end());
    return "pbkdf2-sha256$" + std::to_string(iterations) + "$" + ToHex(saltBytes) + "$"
           + ToHex(Pbkdf2Sha256(ToLower(password), salt, iterations, 32));
}

std::string MakeRecord(std::string_view password, int iterations)
{
    std::random_device rd;
    std::string salt;
    for (int i = 0; i < 16; ++i)
        salt += static_cast<char>(rd() & 0xFF);
    return MakeRecord(password, salt, iterations);
}

bool IsRecord(std::string_view record)
{
    Parsed p;
    return Parse(record, p);
}

bool Matches(std::string_view record, std::string_view entered)
{
    Parsed p;
    if (!Parse(record, p))
        return false;
    const std::string got = AsBytes(Pbkdf2Sha256(ToLower(entered), p.salt, p.iterations, 32));
    // Compare every byte, so the time taken tells nothing.
    unsigned diff = 0;
    for (std::size_t i = 0; i < 32; ++i)
        diff |= static_cast<unsigned char>(got[i] ^ p.hash[i]);
    return diff == 0;
}

std::string ReadRecordFile(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return {};
    std::string line;
    std::getline(in, line);
    line = TrimLine(line);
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
        files::WriteFileAtomically(path, record + "\n");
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
                       std::ostream &err, int iterations)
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
    const std::string record = MakeRecord(first, iterations);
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
