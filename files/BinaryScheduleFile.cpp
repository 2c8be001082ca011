/*
 * Converts a schedule file to and from memory. The bytes are a fixed-size header, one 16-bit
 * status word per minute, then fixed-size event records in one of two forms chosen by the header's
 * version. Loading reads the header first, works out from it how much more to read, and hands all
 * the bytes to DecodeScheduleFile, which checks the header before it uses it for any size. Saving
 * runs the other way through EncodeScheduleFile, which writes events in the current form only. The
 * Pack and Unpack functions name each field's byte offset by hand, so a changed offset must change
 * in both.
 */
#include "files/BinaryScheduleFile.h"

#include "core/Convert.h"
#include "core/Latin1252.h"
#include "core/Locations.h"
#include "core/ScheduleDates.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <optional>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quav::files {

namespace {

// Little-endian field access that does not depend on the host's byte order.
template <typename U> U getUnsigned(const char *p)
{
    // Each byte is widened to U before the shift, because shifting a plain int by 32 or more would
    // be undefined for the 64-bit fields. The bytes 34 12 (hex) give 0x1234 on any host.
    U v = 0;
    for (std::size_t i = 0; i < sizeof(U); ++i)
        v |= static_cast<U>(static_cast<unsigned char>(p[i])) << (8 * i);
    return v;
}

// The counterpart of getUnsigned: lowest byte first, so 0x1234 is stored as 34 12. It writes
// sizeof(U) bytes, so the type U sets the field's width in the file.
template <typename U> void putUnsigned(char *p, U v)
{
    for (std::size_t i = 0; i < sizeof(U); ++i)
        p[i] = static_cast<char>((v >> (8 * i)) & 0xFF);
}

// The bits are assembled unsigned and only then taken as signed, so FA FF reads as -6.
std::int16_t getI16(const char *p)
{
    return static_cast<std::int16_t>(getUnsigned<std::uint16_t>(p));
}
std::int32_t getI32(const char *p)
{
    return static_cast<std::int32_t>(getUnsigned<std::uint32_t>(p));
}
// Reads the bits as an integer first and copies them into the float. Fields lie at offsets such as
// 34 that are not multiples of four, so a pointer cast would be misaligned as well as break the
// aliasing rules.
float getF32(const char *p)
{
    const std::uint32_t bits = getUnsigned<std::uint32_t>(p);
    float f;
    std::memcpy(&f, &bits, sizeof f);
    return f;
}
double getF64(const char *p)
{
    const std::uint64_t bits = getUnsigned<std::uint64_t>(p);
    double d;
    std::memcpy(&d, &bits, sizeof d);
    return d;
}

void putI16(char *p, std::int16_t v)
{
    putUnsigned<std::uint16_t>(p, static_cast<std::uint16_t>(v));
}
void putI32(char *p, std::int32_t v)
{
    putUnsigned<std::uint32_t>(p, static_cast<std::uint32_t>(v));
}
void putF32(char *p, float v)
{
    std::uint32_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    putUnsigned(p, bits);
}
void putF64(char *p, double v)
{
    std::uint64_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    putUnsigned(p, bits);
}

// Text fields hold one byte per character in code page 1252; files of
// earlier builds hold UTF-8 instead, which DecodeStoredText tells apart.
template <std::size_t N> void getText(const char *p, FixedText<N> &t)
{
    t = DecodeStoredText(std::string_view(p, N));
}

// A character the code page has no byte for is written as its nearest
// letter there; the field is never cut short at it (TextsWrittenNearest
// names such texts for the user).
template <std::size_t N> void putText(char *p, const FixedText<N> &t)
{
    // The result is brought to exactly N bytes: 49 encoded bytes in a field of 50 get one space,
    // and anything longer would be cut. The memcpy below relies on there being N bytes to copy.
    std::string bytes = EncodeLatin1252Nearest(t.raw());
    // An accent standing alone is left out, so the field may come out short.
    bytes.resize(N, ' ');
    std::memcpy(p, bytes.data(), N);
}

// Two bytes per status word, so the 5760 minutes of a one-day schedule take 11520 bytes. maxE must
// not be negative: the cast would turn it into a huge size.
std::size_t statusBytes(std::int32_t maxE)
{
    return 2u * static_cast<std::size_t>(maxE);
}

std::string n(std::size_t v)
{
    return std::to_string(v);
}

} // namespace

// The number of minutes that have a status word: the schedule's days plus three more, at 1440
// minutes each. One day gives 5760, and the largest 16-bit day count gives 47188800, which still
// fits the result. Days below -3 give a negative number, so callers test for at least 1 day first.
std::int32_t MaxEForDays(std::int16_t days)
{
    return (static_cast<std::int32_t>(days) + 3) * 1440;
}

// Both 6 and -6 select the current event form; every other version means the old form. This one
// test decides the record size in the loader and the record layout in the decoder, so the two
// cannot disagree.
bool UsesCurrentEventForm(const ScheduleHeader &header)
{
    return std::abs(static_cast<int>(header.Version)) == 6;
}

// Fills 52 bytes from `out`. The 16-bit Rc at 32 puts the fields after it on offsets that are not
// multiples of four, which is why they are placed one by one rather than copied as a struct.
void PackModel(const ModelParameterSet &m, char *out)
{
    putF32(out + 0, m.P24);
    putF32(out + 4, m.P12);
    putF32(out + 8, m.Beta);
    putF32(out + 12, m.Mesor);
    putF32(out + 16, m.sAmp);
    putF32(out + 20, m.sMax);
    putF32(out + 24, m.pAmpA);
    putF32(out + 28, m.pAmpB);
    putI16(out + 32, m.Rc);
    putF32(out + 34, m.fAmp);
    putF32(out + 38, m.iTC);
    putF32(out + 42, m.iMax);
    putF32(out + 46, m.K);
    putI16(out + 50, m.RA);
}

ModelParameterSet UnpackModel(const char *in)
{
    ModelParameterSet m;
    m.P24 = getF32(in + 0);
    m.P12 = getF32(in + 4);
    m.Beta = getF32(in + 8);
    m.Mesor = getF32(in + 12);
    m.sAmp = getF32(in + 16);
    m.sMax = getF32(in + 20);
    m.pAmpA = getF32(in + 24);
    m.pAmpB = getF32(in + 28);
    m.Rc = getI16(in + 32);
    m.fAmp = getF32(in + 34);
    m.iTC = getF32(in + 38);
    m.iMax = getF32(in + 42);
    m.K = getF32(in + 46);
    m.RA = getI16(in + 50);
    return m;
}

// Each putText call fills the whole width of its FixedText type, so widening a text member would
// overwrite the field that follows it here.
void PackHeader(const ScheduleHeader &h, char *out)
{
    putText(out + 0, h.Name);
    putText(out + 50, h.Description);
    putI16(out + 100, h.Days);
    putF64(out + 102, h.StartDate);
    putI16(out + 110, h.ZuluDelta);
    putF64(out + 112, h.Lat);
    putF64(out + 120, h.Lon);
    putI16(out + 128, h.Version);
    putI16(out + 130, h.EventCount);
    putI16(out + 132, h.PhaseShift);
    putF64(out + 134, h.ImportDate);
    putText(out + 142, h.ImportName);
    PackModel(h.Model, out + QscModelOffset);
}

// Takes the fields as they stand and checks nothing; `in` must hold QscHeaderSize bytes. Range
// checks are left to DecodeScheduleFile.
ScheduleHeader UnpackHeader(const char *in)
{
    ScheduleHeader h;
    getText(in + 0, h.Name);
    getText(in + 50, h.Description);
    h.Days = getI16(in + 100);
    h.StartDate = getF64(in + 102);
    h.ZuluDelta = getI16(in + 110);
    h.Lat = getF64(in + 112);
    h.Lon = getF64(in + 120);
    h.Version = getI16(in + 128);
    h.EventCount = getI16(in + 130);
    h.PhaseShift = getI16(in + 132);
    h.ImportDate = getF64(in + 134);
    getText(in + 142, h.ImportName);
    h.Model = UnpackModel(in + QscModelOffset);
    return h;
}

void PackEvent(const EventRecord &e, char *out)
{
    putF64(out + 0, e.EventDate);
    putI16(out + 8, e.EventType);
    putText(out + 10, e.LocationIdent);
    putText(out + 60, e.LocationName);
    putText(out + 110, e.Description);
    putF32(out + 160, e.ZuluDelta);
    putText(out + 164, e.DrugText);
    putF32(out + 189, e.Dose);
    putF64(out + 193, e.Lat);
    putF64(out + 201, e.Lon);
    putI16(out + 209, e.EventDST);
    putI32(out + 211, e.MinuteIndex);
    putI16(out + 215, e.Reserved);
    putText(out + 217, e.LocCode);
}

EventRecord UnpackEvent(const char *in)
{
    EventRecord e;
    e.EventDate = getF64(in + 0);
    e.EventType = getI16(in + 8);
    getText(in + 10, e.LocationIdent);
    getText(in + 60, e.LocationName);
    getText(in + 110, e.Description);
    e.ZuluDelta = getF32(in + 160);
    getText(in + 164, e.DrugText);
    e.Dose = getF32(in + 189);
    e.Lat = getF64(in + 193);
    e.Lon = getF64(in + 201);
    e.EventDST = getI16(in + 209);
    e.MinuteIndex = getI32(in + 211);
    e.Reserved = getI16(in + 215);
    getText(in + 217, e.LocCode);
    return e;
}

// The older record, with its own order and offsets; its last field ends at byte 82. It is only
// read, as no function here packs one.
OldEventRecord UnpackOldEvent(const char *in)
{
    OldEventRecord e;
    e.MinuteIndex = getI32(in + 0);
    e.EventKind = getI16(in + 4);
    getText(in + 6, e.Description);
    // bytes 56..59 are not used
    e.DrugNumber = getI16(in + 60);
    e.Dose = getF32(in + 62);
    e.Lat = getF64(in + 66);
    e.Lon = getF64(in + 74);
    return e;
}

// Checks run from the header outwards, each making the next step possible: enough bytes for a
// header, usable header values, then enough bytes for the status words. Missing status words are
// an error, but missing event records are not: those present are returned with both the announced
// and the read count.
QscContents DecodeScheduleFile(std::string_view bytes)
{
    if (bytes.size() < QscHeaderSize)
        throw FileFormatError("The file is too short for a schedule file header: it holds " +
                              n(bytes.size()) + " bytes, a header takes " + n(QscHeaderSize) + ".");
    QscContents c;
    c.Header = UnpackHeader(bytes.data());
    // The finite test is needed beside the limits because a NaN compares false with everything and
    // would pass them. Exactly 90 and 180 are accepted.
    if (!std::isfinite(c.Header.Lat) || !std::isfinite(c.Header.Lon) ||
        std::fabs(c.Header.Lat) > 90 || std::fabs(c.Header.Lon) > 180)
        throw FileFormatError("The file header gives a home position beyond 90 degrees of latitude "
                              "or 180 degrees of longitude.");
    // Every date of the schedule is counted from its start: a start that is
    // no number would leave a schedule without dates.
    if (!std::isfinite(c.Header.StartDate))
        throw FileFormatError("The file header gives a start date that is not a number.");
    // Must come before the sizes below: a negative day count could make MaxEForDays negative and
    // the byte count wrap to a huge number.
    if (c.Header.Days < 1)
        throw FileFormatError("The file header gives a schedule length of " +
                              std::to_string(c.Header.Days) +
                              " days; a schedule has at least 1 day.");
    // An empty text means the dates are fine; otherwise the text itself becomes the error message.
    if (const std::string problem = ScheduleDatesProblem(
            c.Header.StartDate, c.Header.Days, PublicStuff::StoredZuluHours(c.Header.ZuluDelta));
        !problem.empty())
        throw FileFormatError(problem);

    const std::int32_t maxE = MaxEForDays(c.Header.Days);
    const std::size_t statusEnd = QscHeaderSize + statusBytes(maxE);
    // Also keeps the subtraction of statusEnd further down from wrapping below zero.
    if (bytes.size() < statusEnd)
        throw FileFormatError(
            "The file ends inside the minute status words: " + std::to_string(c.Header.Days) +
            " days need " + n(statusEnd) + " bytes, the file holds " + n(bytes.size()) + ".");
    // Status counts from 0 here, while EncodeScheduleFile takes its words from index 1: Status[0]
    // is the word written for m = 1.
    c.Status.resize(static_cast<std::size_t>(maxE));
    const char *p = bytes.data() + QscHeaderSize;
    for (std::size_t i = 0; i < c.Status.size(); ++i)
        c.Status[i] = getI16(p + 2 * i);

    c.CurrentEventForm = UsesCurrentEventForm(c.Header);
    // A negative count in the header is taken as no events.
    c.EventsAnnounced = c.Header.EventCount > 0 ? c.Header.EventCount : 0;
    const std::size_t recordSize = c.CurrentEventForm ? QscEventSize : QscOldEventSize;
    // The division drops a record cut off at the end. With 10 events announced and room for seven
    // and a half, EventsRead is 7 and EventsAnnounced stays 10.
    const std::size_t complete = (bytes.size() - statusEnd) / recordSize;
    c.EventsRead = static_cast<std::int32_t>(
        complete < static_cast<std::size_t>(c.EventsAnnounced) ? complete : c.EventsAnnounced);
    const char *e = bytes.data() + statusEnd;
    for (std::int32_t i = 0; i < c.EventsRead; ++i, e += recordSize) {
        if (c.CurrentEventForm)
            c.Events.push_back(UnpackEvent(e));
        else
            c.OldEvents.push_back(UnpackOldEvent(e));
    }
    return c;
}

namespace {

// Owns one open descriptor and closes it on every way out, including a thrown error. Copying is
// barred because two owners would close the same descriptor twice. Failures to open or read are
// thrown as FileFormatError, like faults in the contents.
class InputFile
{
public:
    explicit InputFile(const std::string &path)
    {
        m_fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        if (m_fd < 0)
            throw FileFormatError(std::string("The file cannot be opened: ") +
                                  std::strerror(errno));
    }
    ~InputFile()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    InputFile(const InputFile &) = delete;
    InputFile &operator=(const InputFile &) = delete;

    // Bytes left from the current position to the end of the file (0 when
    // the size cannot be told, as for a pipe).
    std::size_t bytesLeft() const
    {
        struct stat st
        {};
        const off_t at = ::lseek(m_fd, 0, SEEK_CUR);
        // A position beyond the end, as when the file has shrunk meanwhile, also gives 0 rather
        // than a negative difference cast to a huge size.
        if (::fstat(m_fd, &st) != 0 || !S_ISREG(st.st_mode) || at < 0 || st.st_size < at)
            return 0;
        return static_cast<std::size_t>(st.st_size - at);
    }

    // Appends up to `count` bytes to `out`; stops early at the end of the file.
    void readUpTo(std::string &out, std::size_t count)
    {
        const std::size_t start = out.size();
        // The full `count` is allocated before anything is read, so callers should keep it near
        // what the file can deliver.
        out.resize(start + count);
        std::size_t got = 0;
        // One read may return fewer bytes than asked for, so it repeats until `count` is reached
        // or the file ends; a call interrupted by a signal is simply tried again.
        while (got < count) {
            const ssize_t r = ::read(m_fd, out.data() + start + got, count - got);
            if (r < 0) {
                if (errno == EINTR)
                    continue;
                throw FileFormatError(std::string("The file cannot be read: ") +
                                      std::strerror(errno));
            }
            if (r == 0)
                break;
            got += static_cast<std::size_t>(r);
        }
        // Cuts off the unfilled tail, so that the string's size tells the caller how much was
        // really read.
        out.resize(start + got);
    }

private:
    int m_fd = -1;
};

} // namespace

// Reads the header alone, without the status words or events. Apart from the length nothing is
// checked, so the day count, dates and position may be values that LoadScheduleFile would refuse.
ScheduleHeader LoadScheduleHeader(const std::string &path)
{
    InputFile in(path);
    std::string bytes;
    in.readUpTo(bytes, QscHeaderSize);
    if (bytes.size() < QscHeaderSize)
        throw FileFormatError("The file is too short for a schedule file header: it holds " +
                              n(bytes.size()) + " bytes, a header takes " + n(QscHeaderSize) + ".");
    return UnpackHeader(bytes.data());
}

QscContents LoadScheduleFile(const std::string &path)
{
    InputFile in(path);
    std::string bytes;
    in.readUpTo(bytes, QscHeaderSize);
    // A short header or a day count below 1 skips the second read; DecodeScheduleFile then meets
    // the same fault and words the error.
    if (bytes.size() == QscHeaderSize) {
        const ScheduleHeader h = UnpackHeader(bytes.data());
        if (h.Days >= 1) {
            // Everything the header announces, nothing more: bytes after the
            // last event record are never read.
            const std::size_t recordSize = UsesCurrentEventForm(h) ? QscEventSize : QscOldEventSize;
            const std::size_t events =
                h.EventCount > 0 ? static_cast<std::size_t>(h.EventCount) : 0;
            // Never more than the file holds: a header may announce far more
            // than the file is long, and the decoder then says what is missing.
            const std::size_t announced = statusBytes(MaxEForDays(h.Days)) + events * recordSize;
            // The largest day count alone announces 94377600 bytes of status words; the limit
            // keeps a tiny file with such a header from causing that allocation.
            in.readUpTo(bytes, std::min(announced, in.bytesLeft()));
        }
    }
    return DecodeScheduleFile(bytes);
}

// Lists the texts that the code page cannot hold as they are, each with a label for the user. Only
// texts for which WrittenAs gives a result are added, and padding is trimmed off first.
std::vector<TextWrittenAs> TextsWrittenNearest(const ScheduleHeader &header,
                                               const VbArray<EventRecord> &events)
{
    std::vector<TextWrittenAs> out;
    const auto add = [&out](std::string what, const std::string &text) {
        if (std::optional<TextWrittenAs> w = WrittenAs(std::move(what), Trim(text)))
            out.push_back(std::move(*w));
    };
    // The name is left out: it is the file's name, which names the schedule
    // again when the file is read, so its nearest letters lose nothing.
    add("The schedule description", header.Description.text());
    add("The import name", header.ImportName.text());
    // Events count from 1, as in the messages. The loop ends at the first index the array lacks,
    // so a header announcing more events than there are does no harm here.
    for (std::int32_t i = 1; i <= header.EventCount && events.contains(i); ++i) {
        const EventRecord &e = events[i];
        const std::string event = "Event " + std::to_string(i) + ", the ";
        add(event + "description", e.Description.text());
        add(event + "location", e.LocationIdent.text());
        add(event + "place name", e.LocationName.text());
        add(event + "drug", e.DrugText.text());
        add(event + "location code", e.LocCode.text());
    }
    return out;
}

std::string EncodeScheduleFile(const ScheduleHeader &header, const VbArray<std::int16_t> &status,
                               const VbArray<EventRecord> &events)
{
    // A file without days could never be read back.
    if (header.Days < 1)
        throw std::invalid_argument("The schedule has no days to save");
    const std::int32_t maxE = MaxEForDays(header.Days);
    const std::int32_t count = header.EventCount > 0 ? header.EventCount : 0;
    // The size is exact, so `p` can walk through the status words and on into the events without
    // further checks. Bytes that no Pack function sets stay zero.
    std::string out(
        QscHeaderSize + statusBytes(maxE) + QscEventSize * static_cast<std::size_t>(count), '\0');
    PackHeader(header, out.data());
    char *p = out.data() + QscHeaderSize;
    for (std::int32_t m = 1; m <= maxE; ++m, p += 2)
        putI16(p, status.valueAt(m, 0));
    // `p` already stands at the first event record, where the status loop left it.
    for (std::int32_t i = 1; i <= count; ++i, p += QscEventSize)
        PackEvent(events[i], p);
    return out;
}

} // namespace quav::files
