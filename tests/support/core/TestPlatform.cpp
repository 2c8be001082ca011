/*
 * Gives a test its own folder and whole-file byte access; a file that cannot be opened reads as
 * empty.
 */
#include "TestPlatform.h"

#include <fstream>
#include <random>
#include <sstream>

namespace quav::test {

TempDir::TempDir()
{
    std::random_device rd;
    for (;;) {
        auto candidate =
            std::filesystem::temp_directory_path() / ("quav-test-" + std::to_string(rd()));
        // False means the name is already taken, so another number is drawn rather than a folder
        // shared.
        if (std::filesystem::create_directory(candidate)) {
            m_path = candidate;
            break;
        }
    }
}

TempDir::~TempDir()
{
    // The error_code keeps a failed removal from throwing out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(m_path, ec);
}

std::string readFile(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

void writeFile(const std::string &path, const std::string &bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

} // namespace quav::test
