#include "files/AtomicFile.h"

#include "core/PathText.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <random>

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quav::files {

namespace {

constexpr std::size_t BufferLimit = 1 << 16;
// A named temporary file this much younger may belong to a save that has
// just created it and not yet locked it.
constexpr std::time_t StaleAfterSeconds = 60;

std::string errnoText(int err)
{
    return std::strerror(err);
}

[[noreturn]] void cannotWrite(const std::string &path, int err)
{
    throw WriteError("Cannot write " + PathText(path) + ": " + errnoText(err));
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
// the link itself survives. A link that leads nowhere is replaced itself.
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

// What something other than a regular file is, as a refusal says it.
const char *kindOf(mode_t mode)
{
    if (S_ISFIFO(mode))
        return "a named pipe, not a file";
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return "a device, not a file";
    if (S_ISDIR(mode))
        return "a folder, not a file";
    if (S_ISSOCK(mode))
        return "a socket, not a file";
    return "not a regular file";
}

// Renaming over a pipe or a device would turn it into a plain file; such a
// target is refused. A target that does not exist yet is fine.
void refuseNonRegular(const std::string &given, const std::string &resolved)
{
    struct stat st
    {};
    if (::stat(resolved.c_str(), &st) != 0 || S_ISREG(st.st_mode))
        return;
    const std::string tail = kindOf(st.st_mode);
    if (given != resolved)
        throw WriteError("Cannot write " + PathText(given) + ": it is a link to " +
                         PathText(resolved) + ", which is " + tail + ".");
    throw WriteError("Cannot write " + PathText(given) + ": it is " + tail + ".");
}

// A rename replaces a file whatever its permissions; the user's right to
// write it is asked the way opening it would ask (for the effective user, so
// that root may write any file). A target that does not exist yet is fine.
void refuseUnwritable(const std::string &given, const std::string &resolved)
{
    struct stat st
    {};
    if (::stat(resolved.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        return;
    if (::faccessat(AT_FDCWD, resolved.c_str(), W_OK, AT_EACCESS) == 0)
        return;
    const int err = errno;
    if (err == EACCES || err == EPERM || err == EROFS || err == ETXTBSY)
        cannotWrite(given, err);
}

bool isRegularFile(const std::string &path)
{
    struct stat st
    {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// A folder in which the user may not create a file, as opposed to one that
// is missing or cannot be looked at for some other reason.
bool folderRefusesNewFiles(const std::string &folder)
{
    return ::faccessat(AT_FDCWD, folder.c_str(), W_OK | X_OK, AT_EACCESS) != 0 &&
           (errno == EACCES || errno == EPERM);
}

// Where the contents of a rewrite in place wait until they are complete.
std::string stagingFolder()
{
    const char *tmp = std::getenv("TMPDIR");
    return tmp && *tmp ? tmp : "/tmp";
}

// The hidden names of a target's temporary files: ".<name>.tmp" and digits.
// The name is cut so that the temporary name stays within the file system's
// name limit however long the target's name is.
std::string temporaryPrefix(const std::string &name)
{
    return "." + name.substr(0, 200) + ".tmp";
}

bool isTemporaryOf(const std::string &entry, const std::string &prefix)
{
    if (entry.size() <= prefix.size() || entry.compare(0, prefix.size(), prefix) != 0)
        return false;
    for (std::size_t i = prefix.size(); i < entry.size(); ++i) {
        if (entry[i] < '0' || entry[i] > '9')
            return false;
    }
    return true;
}

std::string randomTemporaryName(const std::string &folder, const std::string &name)
{
    static std::random_device rd;
    return folder + "/" + temporaryPrefix(name) + std::to_string(rd() % 1000000);
}

// Creates a new named temporary file beside the target; throws WriteError.
int createNamed(const std::string &folder, const std::string &name, mode_t mode,
                std::string &pathOut)
{
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string candidate = randomTemporaryName(folder, name);
        const int fd = ::open(candidate.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (fd >= 0) {
            // Held for as long as the save runs: a later save's clean-up
            // leaves a locked file alone.
            (void)::flock(fd, LOCK_EX);
            pathOut = std::move(candidate);
            return fd;
        }
        if (errno != EEXIST)
            throw WriteError("Cannot create a file in " + PathText(folder) + ": " +
                             errnoText(errno));
    }
    throw WriteError("Cannot create a file in " + PathText(folder));
}

bool writeAll(int fd, const char *p, std::size_t left, int &err)
{
    while (left > 0) {
        const ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            err = errno;
            return false;
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    return true;
}

// 0666 lets the user's umask decide, as for any new file; a private file is
// never readable by others, not even for a moment.
mode_t creationMode(FileAccess access)
{
    return access == FileAccess::Private ? 0600 : 0666;
}

} // namespace

int RemoveStaleTemporaries(const std::string &target)
{
    const std::string resolved = resolveTarget(target);
    const std::string prefix = temporaryPrefix(nameOf(resolved));
    const int dirFd = ::open(folderOf(resolved).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd < 0)
        return 0;
    DIR *dir = ::fdopendir(dirFd);
    if (!dir) {
        ::close(dirFd);
        return 0;
    }
    const std::time_t now = std::time(nullptr);
    int removed = 0;
    while (const dirent *entry = ::readdir(dir)) {
        const std::string entryName = entry->d_name;
        if (!isTemporaryOf(entryName, prefix))
            continue;
        // Never followed, never waited for: only a plain file is a candidate.
        const int fd =
            ::openat(dirFd, entryName.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0)
            continue;
        struct stat st
        {};
        // A save in progress holds its lock; one that began moments ago may
        // not have taken it yet, so young files stay too.
        if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) &&
            now - st.st_mtime >= StaleAfterSeconds && ::flock(fd, LOCK_EX | LOCK_NB) == 0 &&
            ::unlinkat(dirFd, entryName.c_str(), 0) == 0)
            ++removed;
        ::close(fd);
    }
    ::closedir(dir);
    return removed;
}

AtomicFile::AtomicFile(std::string path, FileAccess access, Temporary temporary)
    : m_path(resolveTarget(path))
    , m_access(access)
{
    if (m_path.empty())
        throw WriteError("No file name was given");
    m_folder = folderOf(m_path);
    m_name = nameOf(m_path);
    if (m_name.empty())
        throw WriteError("\"" + PathText(m_path) + "\" names a folder, not a file");
    refuseNonRegular(path, m_path);
    refuseUnwritable(path, m_path);
    if (access == FileAccess::Shared && isRegularFile(m_path) && folderRefusesNewFiles(m_folder)) {
        // No sibling can be made: the file is rewritten in place at commit.
        m_inPlace = true;
        openStaging();
        m_buffer.reserve(BufferLimit);
        return;
    }
    RemoveStaleTemporaries(m_path);

    if (temporary == Temporary::Unnamed) {
        // Nameless until complete: nothing stays if the process dies.
        m_fd = ::open(m_folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, creationMode(access));
        if (m_fd >= 0)
            (void)::flock(m_fd, LOCK_EX);
    }
    if (m_fd < 0)
        openNamed();

    // A replaced file keeps its permissions (a private file is made private
    // whatever the old one was).
    struct stat st
    {};
    if (access == FileAccess::Shared && ::stat(m_path.c_str(), &st) == 0 && S_ISREG(st.st_mode))
        (void)::fchmod(m_fd, st.st_mode & 07777);
    m_buffer.reserve(BufferLimit);
}

void AtomicFile::openNamed()
{
    m_fd = createNamed(m_folder, m_name, creationMode(m_access), m_tempPath);
}

void AtomicFile::openStaging()
{
    const std::string folder = stagingFolder();
    m_fd = ::open(folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    if (m_fd >= 0)
        return;
    std::string name = folder + "/.quav-staging-XXXXXX";
    m_fd = ::mkostemp(name.data(), O_CLOEXEC);
    if (m_fd < 0)
        throw WriteError("Cannot write " + PathText(m_path) + ": no room to prepare it in " +
                         PathText(folder) + ": " + errnoText(errno));
    ::unlink(name.c_str());
}

void AtomicFile::commitInPlace()
{
    flushBuffer();
    const off_t size = ::lseek(m_fd, 0, SEEK_END);
    // Opened again without following a link or waiting on a pipe, in case
    // something else took the file's place meanwhile.
    const int target =
        ::open(m_path.c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    int err = size < 0 ? errno : 0;
    if (target < 0 && err == 0)
        err = errno;
    struct stat st
    {};
    if (err == 0 && (::fstat(target, &st) != 0 || !S_ISREG(st.st_mode))) {
        ::close(target);
        discard();
        refuseNonRegular(m_path, m_path);
        throw WriteError("Cannot write " + PathText(m_path) + ": it is not a regular file.");
    }
    const auto fail = [&](int why) {
        if (target >= 0)
            ::close(target);
        discard();
        cannotWrite(m_path, why);
    };
    if (err != 0)
        fail(err);

    // The whole new size is reserved before a byte changes, so that a disk
    // too full for the new contents leaves the old ones as they were.
    if (size > st.st_size && ::fallocate(target, 0, 0, size) != 0) {
        err = errno;
        if (err != EOPNOTSUPP && err != ENOSYS && err != EINVAL) {
            (void)::ftruncate(target, st.st_size);
            fail(err);
        }
    }
    char chunk[BufferLimit];
    for (off_t at = 0; at < size;) {
        const ssize_t n = ::pread(
            m_fd, chunk,
            static_cast<std::size_t>(std::min<off_t>(size - at, static_cast<off_t>(sizeof chunk))),
            at);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            fail(n < 0 ? errno : EIO);
        if (!writeAll(target, chunk, static_cast<std::size_t>(n), err))
            fail(err);
        at += n;
    }
    if (::ftruncate(target, size) != 0 || ::fsync(target) != 0)
        fail(errno);
    if (::close(target) != 0) {
        err = errno;
        discard();
        cannotWrite(m_path, err);
    }
    discard();
}

AtomicFile::~AtomicFile()
{
    discard();
}

void AtomicFile::discard() noexcept
{
    if (!m_tempPath.empty()) {
        ::unlink(m_tempPath.c_str());
        m_tempPath.clear();
    }
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
    m_buffer.clear();
}

void AtomicFile::write(std::string_view bytes)
{
    if (m_fd < 0)
        throw WriteError("Cannot write " + PathText(m_path) + ": the file is closed");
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
    int err = 0;
    if (!writeAll(m_fd, m_buffer.data(), m_buffer.size(), err)) {
        discard();
        cannotWrite(m_path, err);
    }
    m_buffer.clear();
}

void AtomicFile::nameUnnamed()
{
    // Linked in through the process's own view of its descriptor.
    const std::string self = "/proc/self/fd/" + std::to_string(m_fd);
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string candidate = randomTemporaryName(m_folder, m_name);
        if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, candidate.c_str(), AT_SYMLINK_FOLLOW) == 0) {
            m_tempPath = candidate;
            return;
        }
        if (errno != EEXIST)
            break;
    }

    // No way to link it (no /proc): the complete contents go to a named
    // temporary file instead.
    const int unnamed = m_fd;
    std::string named;
    try {
        m_fd = createNamed(m_folder, m_name, creationMode(m_access), named);
    } catch (...) {
        m_fd = unnamed;
        throw;
    }
    m_tempPath = named;
    char chunk[BufferLimit];
    off_t at = 0;
    int err = 0;
    for (;;) {
        const ssize_t n = ::pread(unnamed, chunk, sizeof chunk, at);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            err = errno;
            break;
        }
        if (n == 0)
            break;
        if (!writeAll(m_fd, chunk, static_cast<std::size_t>(n), err))
            break;
        at += n;
    }
    ::close(unnamed);
    if (err == 0 && ::fsync(m_fd) != 0)
        err = errno;
    if (err != 0) {
        discard();
        cannotWrite(m_path, err);
    }
}

void AtomicFile::commit()
{
    if (m_fd < 0)
        throw WriteError("Cannot write " + PathText(m_path) + ": the file is closed");
    if (m_inPlace) {
        commitInPlace();
        return;
    }
    flushBuffer();
    if (::fsync(m_fd) != 0) {
        const int err = errno;
        discard();
        cannotWrite(m_path, err);
    }
    try {
        if (m_tempPath.empty())
            nameUnnamed();
        // The target may have been made into something else meanwhile.
        refuseNonRegular(m_path, m_path);
    } catch (...) {
        discard();
        throw;
    }
    // Renamed while the file is still open and locked, so no clean-up of
    // another save can take it for a stale one.
    if (::rename(m_tempPath.c_str(), m_path.c_str()) != 0) {
        const int err = errno;
        discard();
        throw WriteError("Cannot replace " + PathText(m_path) + ": " + errnoText(err));
    }
    m_tempPath.clear();
    ::close(m_fd);
    m_fd = -1;
    m_buffer.clear();

    // Make the rename itself durable; a folder that cannot be synced is no
    // reason to call a completed write a failure.
    const int dirFd = ::open(m_folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
        (void)::fsync(dirFd);
        ::close(dirFd);
    }
}

void RefuseUnsuitableTarget(const std::string &path)
{
    const std::string resolved = resolveTarget(path);
    refuseNonRegular(path, resolved);
    refuseUnwritable(path, resolved);
}

void WriteFileAtomically(const std::string &path, std::string_view bytes, FileAccess access)
{
    AtomicFile file(path, access);
    file.write(bytes);
    file.commit();
}

} // namespace quav::files
