#pragma once

// The binary schedule file (.qsc), byte for byte: a 244-byte header, one
// 16-bit status word per minute 1..MaxE, then the event records (221 bytes
// each in version 6, 82 bytes in the older form). No signature, no counts or
// lengths of its own, no padding; every number little-endian. The reader
// learns every length from the header, so it checks the header against the
// bytes that are really there before it trusts it.
//
// This layer works on byte buffers and plain records only; the schedule
// document (Schedule::ReadScheduleFile, Schedule::SaveIt) builds on it.

#include "core/Latin1252.h"
#include "core/Records.h"
#include "core/VbArray.h"

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace quav::files {

constexpr std::size_t QscHeaderSize = 244;
constexpr std::size_t QscEventSize = 221;   // version 6
constexpr std::size_t QscOldEventSize = 82; // older versions
constexpr std::size_t QscModelOffset = 192; // the ModelParameterSet inside the header

// A file whose bytes do not hold what its header announces, or that cannot
// be opened or read; what() is the reason as the user reads it.
class FileFormatError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// The event record of files older than version 6.
struct OldEventRecord
{
    std::int32_t MinuteIndex = 0;
    std::int16_t EventKind = 0;
    FixedText<50> Description;
    std::int16_t DrugNumber = 0;
    float Dose = 0;
    double Lat = 0;
    double Lon = 0;
};

// Fixed-size records to and from their on-disk bytes. `out`/`in` point to
// at least the record's size. Text fields are one byte per character in code
// page 1252 (fields of earlier builds in UTF-8 read as written, see
// DecodeStoredText); the packers write a character the page has no byte for
// as its nearest letter there (EncodeLatin1252Nearest).
void PackHeader(const ScheduleHeader &header, char *out);
ScheduleHeader UnpackHeader(const char *in);
void PackModel(const ModelParameterSet &model, char *out); // 52 bytes
ModelParameterSet UnpackModel(const char *in);
void PackEvent(const EventRecord &event, char *out);
EventRecord UnpackEvent(const char *in);
OldEventRecord UnpackOldEvent(const char *in);

// The record form the events of a file with this header take.
bool UsesCurrentEventForm(const ScheduleHeader &header);
// Minutes 1..MaxE of a schedule of `days` days, in 32 bits.
std::int32_t MaxEForDays(std::int16_t days);

// What a file holds.
struct QscContents
{
    ScheduleHeader Header;
    std::vector<std::int16_t> Status;      // minutes 1..MaxE, in order
    bool CurrentEventForm = true;          // version 6 (221-byte records)
    std::vector<EventRecord> Events;       // version 6
    std::vector<OldEventRecord> OldEvents; // older versions
    // Events the header announces (a negative count means none) and how many
    // complete records the file holds; fewer read than announced means the
    // file ends inside the events.
    std::int32_t EventsAnnounced = 0;
    std::int32_t EventsRead = 0;
};

// Decodes a file image. Throws FileFormatError when the bytes are too short
// for the header or for the status words that the header announces, when
// the header's day count is below 1, or when its home position, start date
// or the dates of its minutes (ScheduleDatesShown) cannot be used. Event
// records missing at the end of the file are not an error here: EventsRead
// tells how many were complete.
QscContents DecodeScheduleFile(std::string_view bytes);

// Reads a file from disk, reading no more than the header announces (a long
// or foreign file is not pulled into memory whole), and decodes it. Throws
// FileFormatError, with the reason, when the file cannot be opened or read
// or does not hold what its header says.
QscContents LoadScheduleFile(const std::string &path);

// Reads just the header; throws FileFormatError when the file cannot be
// opened or is shorter than a header.
ScheduleHeader LoadScheduleHeader(const std::string &path);

// The file image of a schedule: the header, the status words of minutes
// 1..MaxE (MaxE from header.Days; minutes that `status` does not hold are
// written as 0) and, when header.EventCount > 0, the records events
// 1..EventCount in version-6 form. Throws std::out_of_range when `events`
// holds fewer records than EventCount, std::invalid_argument when
// header.Days is below 1.
std::string EncodeScheduleFile(const ScheduleHeader &header, const VbArray<std::int16_t> &status,
                               const VbArray<EventRecord> &events);

// The texts of the header and of events 1..EventCount that the file holds
// with nearest letters, each named for the user ("Event 2, the
// description"), in the order the file holds them. The schedule's name is
// not among them: reading the file names the schedule after the file.
std::vector<TextWrittenAs> TextsWrittenNearest(const ScheduleHeader &header,
                                               const VbArray<EventRecord> &events);

} // namespace quav::files
