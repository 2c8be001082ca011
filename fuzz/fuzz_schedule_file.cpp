// The binary schedule file reader: decoding from memory, loading from disk
// (which must never read or reserve more than the file holds), the degree
// texts of the home position it accepts and the check of its event records.

#include "FuzzSupport.h"

#include "core/Locations.h"
#include "files/BinaryScheduleFile.h"
#include "files/EventRecordCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    using namespace quav;
    const std::string_view bytes(reinterpret_cast<const char *>(data), size);
    try {
        const files::QscContents c = files::DecodeScheduleFile(bytes);
        PublicStuff::DegreesMinutesText(c.Header.Lat, true);
        PublicStuff::DegreesMinutesText(c.Header.Lon, false);
        files::EventRecordsProblem(c.Events, c.Header);
    } catch (const files::FileFormatError &) {
    }

    const std::string path = fuzz::ScratchFolder() + "/input.qsc";
    fuzz::WriteBytes(path, data, size);
    try {
        files::LoadScheduleFile(path);
    } catch (const files::FileFormatError &) {
    }
    return 0;
}
