#include "files/AtomicFile.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <random>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quav::files {

namespace {

constexpr std::size_t BufferLimit = 1 << 16;

std::string errnoText(int err)
{
    return std::strerror(err);
}

std::string folderOf(const std::string &path)
{
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos)
        return ".";
    if (slash == 0)
        return "/";
    return path.substr(0, slash);
}

std::string nameOf(const std::string &path)
{
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// A symbolic link is followed so that the file it points to is replaced and
// the link itself survives.
std::string resolveTarget(const std::string &path)
{
    struct stat st
    {};
    if (::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
        char resolved[PATH_MAX];
        if (::realpath(path.c_str(), resolved))
            return resolved;
    }
    return path;
}

} // namespace

AtomicFile::AtomicFile(std::string path, FileAccess access) : m_path(resolveTarget(path))
{
    if (m_path.empty())
        throw WriteError("No file name was given");
    const std::string folder = folderOf(m_path);
    const std::string name = nameOf(m_path);
    if (name.empty())
        throw WriteError("\"" + m_path + "\" names a folder, not a file");

    std::random_device rd;
    for (int attempt = 0; attempt < 100; ++attempt) {
        // The temporary name stays within the file system's name limit
        // however long the target's name is.
        std::string candidate =
            folder + "/." + name.substr(0, 200) + ".tmp" + std::to_string(rd() % 1000000);
        // 0666 lets the user's umask decide, as for any new file; a private
        // file is never readable by others, not even for a moment.
        const mode_t mode = access == FileAccess::Private ? 0600 : 0666;
        const int fd = ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (fd >= 0) {
            m_fd = fd;
            m_tempPath = std::move(candidate);
            break;
        }
        if (errno != EEXIST)
            throw WriteError("Cannot create a file in " + folder + ": " + errnoText(errno));
    }
    if (m_fd < 0)
        throw WriteError("Cannot create a file in " + folder);

    // A replaced file keeps its permissions (a private file is made private
    // whatever the old one was).
    struct stat st
    {};
    if (access == FileAccess::Shared && ::stat(m_path.c_str(), &st) == 0 && S_ISREG(st.st_mode))
        (void)::fchmod(m_fd, st.st_mode & 07777);
    m_buffer.reserve(BufferLimit);
}

AtomicFile::~AtomicFile()
{
    discard();
}

void AtomicFile::discard() noexcept
{
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
    if (!m_tempPath.empty()) {
        ::unlink(m_tempPath.c_str());
        m_tempPath.clear();
    }
    m_buffer.clear();
}

void AtomicFile::write(std::string_view bytes)
{
    if (m_fd < 0)
        throw WriteError("Cannot write " + m_path + ": the file is closed");
    if (m_buffer.size() + bytes.size() > BufferLimit) {
        flushBuffer();
        if (bytes.size() > BufferLimit) {
            m_buffer.assign(bytes.data(), bytes.size());
            flushBuffer();
            return;
        }
    }
    m_buffer.append(bytes.data(), bytes.size());
}

void AtomicFile::flushBuffer()
{
    const char *p = m_buffer.data();
    std::size_t left = m_buffer.size();
    while (left > 0) {
        const ssize_t n = ::write(m_fd, p, left);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            const int err = errno;
            discard();
            throw WriteError("Cannot write " + m_path + ": " + errnoText(err));
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    m_buffer.clear();
}

void AtomicFile::commit()
{
    if (m_fd < 0)
        throw WriteError("Cannot write " + m_path + ": the file is closed");
    flushBuffer();
    if (::fsync(m_fd) != 0) {
        const int err = errno;
        discard();
        throw WriteError("Cannot write " + m_path + ": " + errnoText(err));
    }
    const int fd = m_fd;
    m_fd = -1;
    if (::close(fd) != 0) {
        const int err = errno;
        discard();
        throw WriteError("Cannot write " + m_path + ": " + errnoText(err));
    }
    if (::rename(m_tempPath.c_str(), m_path.c_str()) != 0) {
        const int err = errno;
        discard();
        throw WriteError("Cannot replace " + m_path + ": " + errnoText(err));
    }
    m_tempPath.clear();

    // Make the rename itself durable; a folder that cannot be synced is no
    // reason to call a completed write a failure.
    const int dirFd = ::open(folderOf(m_path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
        (void)::fsync(dirFd);
        ::close(dirFd);
    }
}

void WriteFileAtomically(const std::string &path, std::string_view bytes, FileAccess access)
{
    AtomicFile file(path, access);
    file.write(bytes);
    file.commit();
}

} // namespace quav::files
