#pragma once

// Safe replacement of a file: everything is written to a temporary file in
// the target's own folder, flushed to disk and only then renamed over the
// target. A write that fails half-way (disk full, no permission, a crash)
// leaves the old file exactly as it was and no stray temporary file behind.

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
    // Creates the temporary file beside `path`; throws WriteError.
    explicit AtomicFile(std::string path, FileAccess access = FileAccess::Shared);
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

private:
    void flushBuffer();

    std::string m_path;
    std::string m_tempPath;
    int m_fd = -1;
    std::string m_buffer;
};

// Writes all of `bytes` to `path` through an AtomicFile; throws WriteError.
void WriteFileAtomically(const std::string &path, std::string_view bytes,
                         FileAccess access = FileAccess::Shared);

} // namespace quav::files
