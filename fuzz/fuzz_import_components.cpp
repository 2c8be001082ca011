// File > Import Data > Events / Work Intervals: the other file (binary or
// XML, as the first byte says; the rest are its bytes) is merged into an
// open schedule of three days, or refused with a message; the schedule stays
// consistent either way.

#include "FuzzSupport.h"

#include "core/Convert.h"
#include "core/Schedule.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    using namespace quav;
    if (size < 1)
        return 0;
    const bool xml = data[0] & 1;
    const std::int16_t index = (data[0] & 2) ? 1 : 0;
    const std::string path = fuzz::ScratchFolder() + (xml ? "/other.qxm" : "/other.qsc");
    fuzz::WriteBytes(path, data + 1, size - 1);

    fuzz::FuzzApp f;
    Schedule s(f.app);
    s.FileSpec = fuzz::ScratchFolder() + "/open.qsc";
    s.Header.Days = 3;
    s.Header.StartDate = DateSerial(2004, 3, 1);
    s.nDays = 3;
    s.MaxE = MaxEFor(3);
    s.Status.redim(1, s.MaxE);
    s.Events.redim(1, 1);
    s.Events[1].EventType = EventKind::Critical;
    s.Events[1].MinuteIndex = 5000;
    s.Header.EventCount = 1;

    f.ui.expectOpenFile({path});
    s.ImportScheduleComponents(index);

    if (s.Status.lower() != 1 || s.Status.upper() != s.MaxE || s.Header.EventCount < 1 ||
        s.Events.upper() != s.Header.EventCount)
        std::abort();
    for (long i = 1; i <= s.Header.EventCount; ++i) {
        const std::int32_t m = s.Events[i].MinuteIndex;
        if (m < 1 || m > s.MaxE || (i > 1 && m < s.Events[i - 1].MinuteIndex))
            std::abort();
    }
    return 0;
}
