/*
 * Opens a path, checks the opened descriptor and gathers its bytes in chunks, with one flag
 * carrying success or failure to the shared close and final clear.
 */
#include "core/RegularFile.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quav {

bool ReadRegularFile(const std::string &path, std::string &bytes, std::size_t maxBytes)
{
    bytes.clear();
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat st
    {};
    // Asking the descriptor, not the path, ties the answer to the file actually read.
    bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) &&
              static_cast<std::size_t>(st.st_size) <= maxBytes;
    char chunk[65536];
    while (ok) {
        const ssize_t n = ::read(fd, chunk, sizeof chunk);
        // A signal interrupted the read before any data came, so it is retried.
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            ok = n == 0;
            break;
        }
        // The file may grow while it is read.
        ok = bytes.size() + static_cast<std::size_t>(n) <= maxBytes;
        if (ok)
            bytes.append(chunk, static_cast<std::size_t>(n));
    }
    ::close(fd);
    if (!ok)
        bytes.clear();
    return ok;
}

} // namespace quav
