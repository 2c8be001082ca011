#pragma once

// Small helpers for the actigraph library tests (the import tests and the
// fuzz target that packs recordings use its byte sums too): a private folder
// per test, whole-file reads and writes, and the byte sums the .zol file
// carries, computed here independently of the library.

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace zoltest {

using Bytes = std::vector<unsigned char>;

class Folder
{
public:
    Folder()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "quav-zol-XXXXXX").string();
        if (mkdtemp(pattern.data()))
            m_path = pattern;
    }
    ~Folder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(m_path, ignored);
    }
    Folder(const Folder &) = delete;
    Folder &operator=(const Folder &) = delete;

    std::string operator/(const std::string &name) const { return m_path + "/" + name; }
    const std::string &path() const { return m_path; }

private:
    std::string m_path;
};

inline Bytes readFile(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void writeFile(const std::string &path, const Bytes &bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char *>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

inline bool exists(const std::string &path)
{
    return std::filesystem::exists(path);
}

// Sum of bytes taken as signed values, wrapping in 32 bits.
inline int32_t signedSum(const unsigned char *p, std::size_t n)
{
    uint32_t sum = 0;
    for (std::size_t i = 0; i < n; ++i)
        sum += static_cast<uint32_t>(static_cast<int32_t>(static_cast<signed char>(p[i])));
    return static_cast<int32_t>(sum);
}

template <typename T> T at(const Bytes &bytes, std::size_t offset)
{
    T value;
    std::memcpy(&value, bytes.data() + offset, sizeof value);
    return value;
}

template <typename T> void put(Bytes &bytes, std::size_t offset, T value)
{
    std::memcpy(bytes.data() + offset, &value, sizeof value);
}

inline std::string textAt(const Bytes &bytes, std::size_t offset, std::size_t size)
{
    return std::string(reinterpret_cast<const char *>(bytes.data() + offset),
                       strnlen(reinterpret_cast<const char *>(bytes.data() + offset), size));
}

inline Bytes floatSamples(const std::vector<float> &values, unsigned char status)
{
    Bytes out;
    for (float v : values) {
        unsigned char b[5];
        std::memcpy(b, &v, 4);
        b[4] = status;
        out.insert(out.end(), b, b + 5);
    }
    return out;
}

} // namespace zoltest
