#pragma once

// Safe replacement of a file: everything is written to a temporary file in
// the target's own folder, flushed to disk and only then renamed over the
// target. A write that fails half-way (disk full, no permission, a crash)
// leaves the old file exactly as it was.
//
// Where the file system allows it the temporary file has no name until the
// write is complete (O_TMPFILE), so a process killed in the middle of a save
// leaves nothing behind. Elsewhere it is a hidden sibling of the target,
// ".<name>.tmp<digits>", locked while its save runs; such siblings that a
// killed save left behind are removed at the target's next save.
//
// A rename does not ask whether the replaced file may be written, so that
// is asked first: a file the user may not write is refused, as opening it
// for writing would be. The other way round, a file the user may write in a
// folder the user may not write cannot get a temporary sibling; such a file
// is rewritten in place once the whole new contents are ready, with its
// full size reserved first, so that a full disk still leaves it as it was.

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>

namespace quav::files {

// A failure to write a file; what() is a sentence meant for the user
// (for example "Cannot create a file in /data: Permission denied").
class WriteError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// Who may read the written file: Shared lets the user's umask decide and a
// replaced file keeps its permissions; Private (a credential) is readable and
// writable by its owner only, from the moment the temporary file exists.
enum class FileAccess { Shared, Private };

// Streams bytes into the temporary file; commit() puts it in place.
// Destroying an uncommitted AtomicFile removes the temporary file.
class AtomicFile
{
public:
    // How the temporary file is made: unnamed where the file system allows
    // it (the normal case), or named from the start (the fallback, which
    // tests also ask for directly).
    enum class Temporary { Unnamed, Named };

    // Creates the temporary file beside `path`; throws WriteError. A path
    // that is a symbolic link writes the file the link leads to (the link
    // stays); a path that leads to something other than a regular file
    // (a pipe, a device, a folder) is refused before anything opens it, and
    // so is a file the user may not write.
    explicit AtomicFile(std::string path, FileAccess access = FileAccess::Shared,
                        Temporary temporary = Temporary::Unnamed);
    ~AtomicFile();
    AtomicFile(const AtomicFile &) = delete;
    AtomicFile &operator=(const AtomicFile &) = delete;

    // Throws WriteError.
    void write(std::string_view bytes);
    void write(char c) { write(std::string_view(&c, 1)); }
    // Flushes, syncs and renames over the target; throws WriteError (the
    // target is then untouched).
    void commit();
    // Drops the temporary file; the target stays as it was.
    void discard() noexcept;

    const std::string &path() const { return m_path; }
    // True while the temporary file has no name.
    bool unnamed() const { return m_fd >= 0 && m_tempPath.empty(); }
    // True when the folder takes no new file, so that commit() rewrites the
    // existing file in place.
    bool inPlace() const { return m_inPlace; }

private:
    void flushBuffer();
    void openNamed();
    // Stages the contents outside the folder, for a rewrite in place.
    void openStaging();
    void commitInPlace();
    // Gives the complete unnamed file a temporary name beside the target.
    void nameUnnamed();

    std::string m_path;
    std::string m_folder;
    std::string m_name;
    std::string m_tempPath; // empty while the temporary file is unnamed
    FileAccess m_access;
    int m_fd = -1;
    bool m_inPlace = false;
    std::string m_buffer;
};

// Throws WriteError, in the words of AtomicFile, when `path` (or what a
// link there leads to) is something other than a regular file, or a file
// the user may not write: what a dialog that is about to open the path
// asks first, so that nothing waits on a pipe. A path where nothing is yet
// passes.
void RefuseUnsuitableTarget(const std::string &path);

// Writes all of `bytes` to `path` through an AtomicFile; throws WriteError.
void WriteFileAtomically(const std::string &path, std::string_view bytes,
                         FileAccess access = FileAccess::Shared);

// The hidden temporary siblings of `target` (".<name>.tmp<digits>") that no
// running save holds and that are older than a minute: what saves killed
// before they finished left behind. Removes them and gives their number.
int RemoveStaleTemporaries(const std::string &target);

} // namespace quav::files
