/*
 * Turns a ZOL actigraph recording into a ZolRecording holding the analysed range, dates, sleep
 * bits and event marks. ReadZolFile checks the raw head with its own code, then has the shared
 * libraries unpack the file into a private folder and reads everything else through them. The
 * libraries' results pass through check, which turns a failure into an ImportError. The calls
 * depend on order: UNZIPZOL, OPENZOL, the GET calls, ZOLCLOSE. During a read the process's current
 * directory is the private folder, so relative paths used elsewhere in the process then resolve
 * there. GetAnalysisRange parses the range text, and ZolScheduleDays turns a finished recording
 * into schedule days.
 */
#include "files/ZolFunctions.h"

#include "core/AppState.h"
#include "core/Convert.h"
#include "core/PathText.h"
#include "files/EpochImport.h"

#include <dlfcn.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <mutex>

namespace quav::files {

namespace {

// The exports quav calls.
struct ZolLibrary
{
    // dlsym cannot check a signature, so each pointer type here has to match the library's export
    // exactly. Zero means success for the calls given to check; SEEKZOLAPPDATA instead gives a
    // size, or a negative failure.
    std::int32_t (*UNZIPZOL)(const char *) = nullptr;
    std::int32_t (*OPENZOL)() = nullptr;
    std::int32_t (*SEEKZOLAPPDATA)(std::int16_t) = nullptr;
    std::int32_t (*GETZOLAPPDATA)(std::int16_t, void *) = nullptr;
    std::int32_t (*GETZOLMASTER)(std::int16_t *, char *, std::int32_t *, std::int32_t *, char *,
                                 std::int32_t *) = nullptr;
    std::int32_t (*GETZOLCHANNEL)(std::int16_t, void *) = nullptr;
    std::int32_t (*GETZOLDATA)(std::int16_t, std::int32_t, std::int32_t, void *, void *) = nullptr;
    std::int32_t (*ZOLCLOSE)() = nullptr;
    // Empty only when both libraries loaded and every name was found, so the pointers may be
    // called only after testing it.
    std::string error; // why the libraries could not be loaded
};

// Looks up one export and keeps only the first missing name, so the message names the earliest
// failure instead of the last.
template <typename F> void bind(void *handle, const char *name, F &f, std::string &error)
{
    f = handle ? reinterpret_cast<F>(dlsym(handle, name)) : nullptr;
    if (!f && error.empty())
        error = std::string(name) + " not found";
}

// Loaded once for the run from the program folder, never searched for along
// the loader's paths.
const ZolLibrary &library(const std::string &folder)
{
    // The folder of the first call decides for the whole run. A failed load also counts as done,
    // because the lambda returns normally: later calls get the same error text and do not try
    // again.
    static ZolLibrary lib;
    static std::once_flag once;
    std::call_once(once, [&folder] {
        // Without the "." an empty folder would give "/" plus the file name, which is the root
        // directory.
        const std::string base = folder.empty() ? std::string(".") : folder;
        // The slash in the name makes dlopen take it as a path. RTLD_NOW brings unresolved symbols
        // to light here and not in the middle of an import. The handles are never closed, so the
        // bound pointers stay valid for the run.
        void *dll = dlopen((base + "/" + ZolDllFile).c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!dll) {
            // dlerror clears its text when read, so it is called once and the result kept.
            const char *why = dlerror();
            lib.error = why ? why : std::string(ZolDllFile) + " cannot be loaded";
            return;
        }
        void *bio = dlopen((base + "/" + ZolBioFile).c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!bio) {
            const char *why = dlerror();
            lib.error = why ? why : std::string(ZolBioFile) + " cannot be loaded";
            return;
        }
        bind(dll, "UNZIPZOL", lib.UNZIPZOL, lib.error);
        bind(dll, "OPENZOL", lib.OPENZOL, lib.error);
        bind(dll, "SEEKZOLAPPDATA", lib.SEEKZOLAPPDATA, lib.error);
        bind(dll, "GETZOLAPPDATA", lib.GETZOLAPPDATA, lib.error);
        bind(dll, "GETZOLMASTER", lib.GETZOLMASTER, lib.error);
        bind(dll, "GETZOLCHANNEL", lib.GETZOLCHANNEL, lib.error);
        bind(dll, "GETZOLDATA", lib.GETZOLDATA, lib.error);
        // ZOLCLOSE is the one export taken from the second library.
        bind(bio, "ZOLCLOSE", lib.ZOLCLOSE, lib.error);
    });
    return lib;
}

// What a result of the actigraph library means for the recording being
// read, in words; `folder` holds the working files.
std::string zolProblem(std::int32_t result, const std::string &folder)
{
    // The texts carry no full stop because check adds the call and the number after them.
    switch (result) {
    case -1:
        return "The recording's working files are not open";
    case -2:
        return "The file is not an actigraph recording of the ZOL format";
    case -3:
        return "The recording is of a ZOL version that QUAV cannot read";
    case -5:
        return "The recording's working files cannot be created in " + PathText(folder);
    case -6:
    case -9:
    case -11:
        return "The recording's working files in " + PathText(folder) +
               " cannot be used; the disk may be full";
    case -7:
        return "The file is cut short: it ends before all the data it announces";
    case -8:
        return "The recording's working files cannot be written: the disk holding " +
               PathText(folder) + " is full";
    case -10:
        return "The file cannot be opened";
    case -12:
        return "The recording's compressed data are damaged";
    case -13:
        return "The recording holds counts or sizes that are impossible, or more data than it "
               "announces; the file is damaged";
    case -14:
        return "The path of the recording's working files is too long";
    case -21:
        return "There is not enough memory to read the recording";
    case -31:
        return "Bad checksum: the recording's application data are damaged";
    case -32:
        return "Bad checksum: the recording's channel records are damaged";
    case -33:
        return "Bad checksum: the recording's data are damaged";
    case -34:
        return "Bad checksum: the recording's master record is damaged";
    case -53:
    case -54:
    case -61:
    case -62:
        return "The recording's channels do not hold what they announce; the file is damaged";
    default:
        return "The actigraph library cannot read the recording";
    }
}

// Takes every result but zero as a failure, positive ones too, so a call that returns a size must
// not be passed straight in. A result of -12 from UNZIPZOL reads "The recording's compressed data
// are damaged (UNZIPZOL gave -12)."
void check(const char *call, std::int32_t result, const std::string &folder)
{
    if (result != 0)
        throw ImportError(zolProblem(result, folder) + " (" + call + " gave " +
                          std::to_string(result) + ").");
}

// A private folder made current for the working pair; the previous current
// directory comes back and the folder goes, whatever happens in between.
class WorkingFolder
{
public:
    const std::string &path() const { return m_path; }

    // A constructor that throws gets no destructor call, so once the folder exists each failure
    // here has to remove it before throwing.
    WorkingFolder()
    {
        const std::filesystem::path temp = std::filesystem::temp_directory_path();
        removeAbandoned(temp);
        // The process's number in the name tells a later import whose folder
        // it is.
        std::string pattern =
            (temp / ("quav-zol-" + std::to_string(::getpid()) + "-XXXXXX")).string();
        // mkdtemp writes the final name over the six X's in place and opens the folder to this
        // user only.
        if (!mkdtemp(pattern.data()))
            throw ImportError("No private folder can be made for the recording's working files.");
        m_path = pattern;
        std::error_code ec;
        // Has to be taken before chdir, or the way back would be lost.
        m_previous = std::filesystem::current_path(ec);
        if (ec || chdir(m_path.c_str()) != 0) {
            std::filesystem::remove_all(m_path, ec);
            throw ImportError("The folder for the recording's working files cannot be used.");
        }
    }
    // Leaves the folder before deleting it. Errors go into ec and are dropped, since a throw from
    // a destructor during another exception would end the program.
    ~WorkingFolder()
    {
        std::error_code ec;
        if (!m_previous.empty())
            std::filesystem::current_path(m_previous, ec);
        std::filesystem::remove_all(m_path, ec);
    }
    WorkingFolder(const WorkingFolder &) = delete;
    WorkingFolder &operator=(const WorkingFolder &) = delete;

private:
    // The working folders of imports whose process is gone (killed in the
    // middle of unpacking a recording, which may have been large).
    static void removeAbandoned(const std::filesystem::path &temp)
    {
        // An error while listing ends the loop quietly; the clean-up is an extra and must not stop
        // the import.
        std::error_code ec;
        for (std::filesystem::directory_iterator it(temp, ec), end; !ec && it != end;
             it.increment(ec)) {
            const std::string name = it->path().filename().string();
            // "quav-zol-" <pid> "-" and six characters
            if (name.rfind("quav-zol-", 0) != 0)
                continue;
            // The search starts after the nine characters of the prefix. In "quav-zol-1234-Ab12Cd"
            // the dash is at 13 and the length is 20, which is 13 + 7. A dash at 9 would mean an
            // empty process number.
            const std::size_t dash = name.find('-', 9);
            if (dash == std::string::npos || dash == 9 || name.size() != dash + 7)
                continue;
            // At most nine digits fit a pid_t, so stol below cannot overflow.
            const std::string digits = name.substr(9, dash - 9);
            if (digits.find_first_not_of("0123456789") != std::string::npos || digits.size() > 9)
                continue;
            const pid_t pid = static_cast<pid_t>(std::stol(digits));
            std::error_code linkCheck;
            // Signal 0 sends nothing and only asks whether the process exists. Only ESRCH proves
            // it gone; a process of another user gives EPERM and its folder stays. Zero is ruled
            // out first because kill would take it as the whole process group. errno is read only
            // after kill has failed.
            if (pid <= 0 || ::kill(pid, 0) == 0 || errno != ESRCH ||
                std::filesystem::is_symlink(it->path(), linkCheck))
                continue;
            // A separate code, because the loop stops on ec and one folder that cannot be removed
            // should not keep the others.
            std::error_code ignored;
            std::filesystem::remove_all(it->path(), ignored);
        }
    }

    std::string m_path;
    std::filesystem::path m_previous;
};

// Closes the pair on every way out; a pair left open would refuse the next
// read's OPENZOL.
class OpenPair
{
public:
    // To be built only after OPENZOL has succeeded. The reference stays valid because library
    // keeps its object for the whole run.
    explicit OpenPair(const ZolLibrary &lib) : m_lib(lib) {}
    ~OpenPair() { m_lib.ZOLCLOSE(); }
    OpenPair(const OpenPair &) = delete;
    OpenPair &operator=(const OpenPair &) = delete;

private:
    const ZolLibrary &m_lib;
};

// Copies the bytes because the offset need not be aligned for T. The value is taken in the
// machine's own byte order, and the caller must make sure that offset plus size lies inside the
// buffer.
template <typename T> T field(const unsigned char *bytes, std::size_t offset)
{
    T value;
    std::memcpy(&value, bytes + offset, sizeof value);
    return value;
}

// The master and the 26 channel slots, stored as they are at the head of the
// file: enough to check what the recording announces before it is unpacked.
constexpr std::size_t HeadSize = 512 + 26 * 512;
// Slot c starts at 512 + 512 * c, so slot 25 ends at 13824, exactly HeadSize.
constexpr std::size_t SlotOffset = 512;
constexpr std::size_t SlotSize = 512;
// Four bytes of value and one of status.
constexpr std::size_t SampleBytes = 5;
constexpr std::size_t ChannelBufferSize = 512;
constexpr std::int16_t MostChannels = 26;
// A recording is imported for at most 100 days; at one-second epochs that
// is this many samples. Anything larger is not a recording quav can use.
constexpr std::int32_t MostPoints = 100 * 86400;

// Throws when channel `c` announces a sample count that cannot be imported.
void checkPoints(std::int16_t c, std::int32_t points)
{
    // Counts later size buffers and loops, and a negative one would turn into a huge unsigned
    // size. The limit is 8640000 samples.
    if (points < 0 || points > MostPoints)
        throw ImportError("Channel " + std::to_string(c) + " announces " + std::to_string(points) +
                          " samples; at most " + std::to_string(MostPoints) + " can be imported.");
}

std::string channelName(const unsigned char *record)
{
    // A name that fills all ten bytes has no closing zero, so the length is bounded. Trimming and
    // upper case let the caller compare with fixed names.
    std::string name(reinterpret_cast<const char *>(record),
                     strnlen(reinterpret_cast<const char *>(record), 10));
    return ToUpper(Trim(name));
}

} // namespace

// Finds each key in any letter case at its first occurrence. A key that is absent or has an
// unusable number leaves its found flag untouched, so the caller can tell it from a real zero.
AnalysisRange GetAnalysisRange(const std::string &text)
{
    AnalysisRange r;
    const std::string lower = ToLower(text);
    auto read = [&lower](const char *key, std::int32_t &value, bool &found) {
        const std::size_t at = lower.find(key);
        if (at == std::string::npos)
            return;
        // The character right after "=" is passed over.
        const std::size_t from = at + std::strlen(key) + 1;
        // For "ANE1= 1441" the key starts at 0 and is five long, so reading starts at 6, on the
        // first digit.
        if (from > lower.size())
            return;
        std::string rest = lower.substr(from);
        std::string digits;
        // Blanks inside the number vanish too: "1 441" becomes "1441". The text is not cut at the
        // next entry; where the number ends is left to Val.
        for (char c : rest)
            if (c != ' ')
                digits += c;
        const double v = Val(digits);
        // Written as a negation so that a NaN is refused as well; converting a value outside this
        // range to int32 would be undefined.
        if (!(v >= -2147483648.0 && v <= 2147483647.0))
            return;
        value = static_cast<std::int32_t>(RoundHalfEven(v));
        found = true;
    };
    read("ane1=", r.first, r.foundFirst);
    read("anen=", r.last, r.foundLast);
    return r;
}

ZolDays ZolScheduleDays(const ZolRecording &rec)
{
    // Needs an epochSeconds that is not zero, as ReadZolFile sets it. With 30-second epochs there
    // are 2 per minute, so a first epoch of 2880 shifts the second day by 1440 minutes.
    const float epochsPerMinute = 60.0f / static_cast<float>(rec.epochSeconds);
    const double shiftMinutes =
        rec.analysisFirstEpoch < 1
            ? 0.0
            : RoundHalfEven(rec.analysisFirstEpoch / static_cast<double>(epochsPerMinute));
    // The day by the calendar: before 30 December 1899 a date-time counts
    // its day backwards, so the value rounded down would be the day before.
    const DateTime day = DayOf(rec.firstEpochDate);
    return {day, NearestDay(AddMinutes(day, shiftMinutes))};
}

// Gives a complete recording or throws. The cheap checks on the head come before the libraries are
// loaded, a folder is made or anything is unpacked.
ZolRecording ReadZolFile(AppState &app, const std::string &path)
{
    ZolRecording rec;

    // The head of the file: magic, channel count and start, and the channel
    // slots with their sample counts, checked before anything else is done
    // with the file.
    std::vector<unsigned char> head(HeadSize, 0);
    std::size_t headRead = 0;
    {
        std::ifstream in(path, std::ios::binary);
        if (!in)
            throw ImportError("The file cannot be opened.");
        in.read(reinterpret_cast<char *>(head.data()), static_cast<std::streamsize>(head.size()));
        headRead = static_cast<std::size_t>(in.gcount());
        // 80 bytes is the least that covers the start seconds at offset 76. Shorter files beyond
        // that pass, and the unread part of head stays zero.
        if (headRead < 80 || std::memcmp(head.data(), "IamZOL", 6) != 0)
            throw ImportError("The file is not an actigraph recording of the ZOL format.");
    }
    rec.channelCount = field<std::int16_t>(head.data(), 8);
    rec.startSeconds = field<std::int32_t>(head.data(), 76);
    if (rec.channelCount < 0 || rec.channelCount > MostChannels)
        throw ImportError("The recording names " + std::to_string(rec.channelCount) +
                          " channels; a recording has 0 to 26.");
    // Unpacking writes every channel's samples to the working files, so a
    // count beyond what can be imported is refused before anything is
    // unpacked. (A file cut short inside its slots is left to the library,
    // which says so.)
    std::int64_t workingBytes = static_cast<std::int64_t>(HeadSize);
    for (std::int16_t c = 0; c < rec.channelCount; ++c) {
        const std::size_t slot = SlotOffset + static_cast<std::size_t>(c) * SlotSize;
        if (slot + SlotSize > headRead)
            break;
        // The same offset holds the count in the records that GETZOLCHANNEL fills later.
        const std::int32_t points = field<std::int32_t>(head.data(), slot + 252);
        checkPoints(c, points);
        workingBytes += static_cast<std::int64_t>(points) * SampleBytes;
    }
    const std::int16_t appDataRecords = field<std::int16_t>(head.data(), 10);
    // The 64-bit sum matters here: twenty sizes may each come near 2 GB. Negative sizes count as
    // nothing, and the last entry, at offset 392, still lies inside the master.
    for (std::int16_t r = 0; r < appDataRecords && r < 20; ++r)
        workingBytes += std::max<std::int32_t>(0, field<std::int32_t>(head.data(), 316 + 4 * r));

    // Has to come before WorkingFolder changes the current directory, because the program folder
    // may be relative or empty.
    const ZolLibrary &lib = library(app.programFolder);
    if (!lib.error.empty())
        throw ImportError("The actigraph library cannot be loaded: " + lib.error);

    // Made absolute while the old current directory still holds; UNZIPZOL runs from the working
    // folder, where a relative path would miss the file.
    std::error_code ec;
    const std::string fullPath = std::filesystem::absolute(path, ec).string();
    if (ec)
        throw ImportError("The file's folder cannot be found.");

    WorkingFolder folder;
    const std::string &where = folder.path();
    struct statvfs space
    {};
    // When the free space cannot be found out, the check is skipped and a full disk shows up as a
    // library result instead.
    if (statvfs(where.c_str(), &space) == 0) {
        const auto available =
            static_cast<std::int64_t>(space.f_bavail) * static_cast<std::int64_t>(space.f_frsize);
        if (available < workingBytes) {
            // Rounds up, so 1048577 bytes are shown as 2 MB.
            const auto mb = [](std::int64_t bytes) {
                return std::to_string((bytes + 1048575) / 1048576) + " MB";
            };
            throw ImportError("The recording's working files need " + mb(workingBytes) +
                              ", but the disk holding " + where + " has only " + mb(available) +
                              " free.");
        }
    }
    // A pair left open by a failed read elsewhere is closed first.
    lib.ZOLCLOSE();
    check("UNZIPZOL", lib.UNZIPZOL(fullPath.c_str()), where);
    check("OPENZOL", lib.OPENZOL(), where);
    // Declared after folder and therefore destroyed before it: the working files are closed before
    // they are deleted.
    OpenPair pair(lib);

    const std::int32_t size = lib.SEEKZOLAPPDATA(AnalysisKey);
    // -41 is let through to the next test, where it gets the same message as an empty record.
    if (size < 0 && size != -41)
        check("SEEKZOLAPPDATA", size, where);
    if (size <= 0)
        throw ImportError("The recording names no analysed range (application data 95).");
    // GETZOLAPPDATA is given no length, so the buffer must have the size just reported for this
    // key.
    std::vector<char> buffer(static_cast<std::size_t>(size));
    check("GETZOLAPPDATA", lib.GETZOLAPPDATA(AnalysisKey, buffer.data()), where);
    const AnalysisRange range = GetAnalysisRange(std::string(buffer.begin(), buffer.end()));
    if (!range.foundFirst || !range.foundLast)
        throw ImportError("The recording names no analysed range (ane1= and anen=).");
    // The first epoch serves below as an index into the samples, so it must not be negative.
    if (range.first < 0 || range.last < range.first)
        throw ImportError("The analysed range " + std::to_string(range.first) + " to " +
                          std::to_string(range.last) + " lies before the recording's start.");
    rec.analysisFirstEpoch = range.first;
    rec.analysisLastEpoch = range.last;

    std::int16_t channels = 0;
    std::array<char, 64> info{};
    std::array<char, 64> id{};
    std::int32_t start = 0;
    std::int32_t length = 0;
    std::int32_t zips = 0;
    check("GETZOLMASTER",
          lib.GETZOLMASTER(&channels, info.data(), &start, &length, id.data(), &zips), where);
    // The records below are sized and asked for by the head's count, so it has to agree with what
    // the library opened.
    if (channels != rec.channelCount)
        throw ImportError(
            "The recording's head and its master disagree on the number of channels.");

    // Dates: the recording starts a signed count of seconds after 1 January
    // 1980, and the first analysed epoch counts its offset as minutes.
    const DateTime recordingStart = MakeDateTime(1980, 1, 1, 0, 0, rec.startSeconds);
    // Epoch 1 falls on the recording's start itself, hence the minus one.
    rec.firstEpochDate = AddMinutes(recordingStart, rec.analysisFirstEpoch - 1.0);
    // The remainder of a negative number is negative in C++; adding a day repairs that, so -60
    // becomes 86340, which is 23:59.
    const std::int64_t secondsOfDay = ((rec.startSeconds % 86400) + 86400) % 86400;
    // A start at 06:30 (23400 s) and first epoch 31 give 23400 + 1800 = 25200 s, minute 420. The
    // result is not wrapped at midnight, so it may pass 1439, and epoch 0 may make it negative.
    const std::int64_t minute =
        (secondsOfDay + (static_cast<std::int64_t>(rec.analysisFirstEpoch) - 1) * 60);
    rec.firstEpochMinute = static_cast<std::int32_t>(minute / 60); // toward zero

    // Kept for the rest of the read, because the sample counts and the sleep epoch are taken from
    // these records again.
    std::vector<std::array<unsigned char, ChannelBufferSize>> records(
        static_cast<std::size_t>(rec.channelCount));
    for (std::int16_t c = 0; c < rec.channelCount; ++c) {
        check("GETZOLCHANNEL", lib.GETZOLCHANNEL(c, records[static_cast<std::size_t>(c)].data()),
              where);
        const std::int32_t points =
            field<std::int32_t>(records[static_cast<std::size_t>(c)].data(), 252);
        // Checked again because slots beyond the end of a short head were passed over, and because
        // these counts are the ones that size the buffers.
        checkPoints(c, points);
        rec.maxPoints = std::max(rec.maxPoints, points);
        const std::string name = channelName(records[static_cast<std::size_t>(c)].data());
        // When several channels match, the last one is used.
        if (name == "SLEEP1" || name == "SLEEPSUM")
            rec.sleepChannel = c;
        else if (name == "EVENT" || name == "EVENTS")
            rec.eventChannel = c;
    }

    if (rec.sleepChannel < 0) {
        // The user is told here, before the throw, and the exception is ImportRefused where the
        // other failures give ImportError.
        app.ui.message("File " + PathText(path) +
                       " has not been scored for sleep.\r\n"
                       "Use the VX9 program to score the file before importing\r\nit into QUAV");
        throw ImportRefused("The recording has not been scored for sleep.");
    }

    // One more than the longest channel, because an event in the last sample is stored one place
    // further on.
    const auto points = static_cast<std::size_t>(rec.maxPoints) + 1;
    rec.sleepBits.assign(points, 0);
    rec.eventMarks.assign(points, 0);

    // One channel's samples as values and status bytes.
    auto samples = [&](std::int32_t c, std::vector<float> &values,
                       std::vector<unsigned char> &status) {
        const std::int32_t count =
            field<std::int32_t>(records[static_cast<std::size_t>(c)].data(), 252);
        // The spare four bytes keep the buffer from being empty when a channel has no samples.
        std::vector<unsigned char> raw(static_cast<std::size_t>(count) * 4 + 4);
        status.assign(static_cast<std::size_t>(count) + 1, 0);
        check("GETZOLDATA",
              lib.GETZOLDATA(static_cast<std::int16_t>(c), 0, count, raw.data(), status.data()),
              where);
        // Every channel is brought to the common length, with zeros after its own samples, so the
        // loops below can run to maxPoints whichever channel they read.
        values.assign(points, 0.0f);
        for (std::int32_t k = 0; k < count; ++k)
            std::memcpy(&values[static_cast<std::size_t>(k)],
                        raw.data() + static_cast<std::size_t>(k) * 4, 4);
        status.resize(points, 0);
    };

    const std::int32_t epoch =
        field<std::int32_t>(records[static_cast<std::size_t>(rec.sleepChannel)].data(), 248);
    // The upper bound is tested first because epochSeconds holds only 16 bits and a larger value
    // would change in the cast.
    if (epoch > 32767 || !LegalEpoch(epoch))
        throw ImportError("The sleep channel's epoch of " + std::to_string(epoch) +
                          " seconds is not a legal epoch (sampling interval).");
    rec.epochSeconds = static_cast<std::int16_t>(epoch);

    std::vector<float> values;
    std::vector<unsigned char> status;
    samples(rec.sleepChannel, values, status);
    // Bits before the first analysed epoch stay 0. The loop runs past analysisLastEpoch to the end
    // of the samples, so a user of sleepBits must apply that limit. A first epoch beyond the
    // samples leaves all bits 0.
    for (std::int32_t k = rec.analysisFirstEpoch; k < rec.maxPoints; ++k) {
        const auto i = static_cast<std::size_t>(k);
        // Only an exact 1 counts as sleep, and status 4 overrules it: value 1 with status 0 gives
        // 1, value 1 with status 4 gives 0.
        rec.sleepBits[i] = (values[i] == 1.0f && status[i] != 4) ? 1 : 0;
    }

    // Events are optional; without such a channel the marks stay all zero. The two vectors are
    // used again here, so the sleep bits must be finished by now.
    if (rec.eventChannel >= 0) {
        samples(rec.eventChannel, values, status);
        // A mark is kept one sample later than it was recorded.
        for (std::int32_t k = 1; k < rec.maxPoints; ++k)
            if (values[static_cast<std::size_t>(k)] == 1.0f) {
                // A 1 in sample 10 sets mark 11. Sample 0 is not looked at, and the status bytes
                // play no part for events.
                rec.eventMarks[static_cast<std::size_t>(k) + 1] = 1;
                ++rec.eventCount;
            }
    }
    return rec;
}

} // namespace quav::files
