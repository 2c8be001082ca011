// The whole way of opening a schedule file: the check the Open command runs,
// then the reader and everything it sets up (daylight, the model run) for a
// binary (.qsc) and an XML (.qxm) file made of the same bytes. A file is
// either refused with a message or opens as a consistent schedule.

#include "FuzzSupport.h"

#include "core/Schedule.h"
#include "files/CheckScheduleFile.h"

#include <cstdlib>

namespace {

void open(const std::string &path)
{
    using namespace quav;
    fuzz::FuzzApp f;
    if (!PublicStuff::CheckScheduleFile(f.app, path))
        return;
    Schedule s(f.app);
    const std::int32_t maxE = s.ReadScheduleFile(path);
    if (maxE == 0)
        return;
    // What opened hangs together.
    if (s.Header.Days < 1 || maxE != MaxEFor(s.Header.Days) || s.MaxE != maxE ||
        s.Status.upper() != maxE || s.Header.EventCount < 0 ||
        (s.Header.EventCount > 0 && s.Events.upper() != s.Header.EventCount))
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    using namespace quav;
    for (const char *name : {"/input.qsc", "/input.qxm"}) {
        const std::string path = fuzz::ScratchFolder() + name;
        fuzz::WriteBytes(path, data, size);
        open(path);
    }
    return 0;
}
