// The epoch-by-epoch text import: any text either builds a schedule of 1 to
// 999 days, saved beside it as a .qsc file that opens again, or is refused
// with a message or a failure the import command reports.

#include "FuzzSupport.h"

#include "core/Schedule.h"
#include "files/BinaryScheduleFile.h"
#include "files/EpochImport.h"

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    using namespace quav;
    const std::string path = fuzz::ScratchFolder() + "/epochs.txt";
    const std::string qsc = fuzz::ScratchFolder() + "/epochs.qsc";
    fuzz::WriteBytes(path, data, size);
    std::error_code ec;
    std::filesystem::remove(qsc, ec);

    fuzz::FuzzApp f;
    f.app.Settings.chkZulu = size > 0 && (data[0] & 1);
    f.app.ImportSmooth = size > 0 && (data[0] & 2);
    Schedule s(f.app);
    bool imported = false;
    try {
        imported = s.ImportASCII(path);
    } catch (const files::ImportError &) {
        return 0;
    } catch (const std::overflow_error &) {
        // An epoch length beyond 16 bits (a huge third field, or a second
        // line days before the first): the command shows "Overflow".
        return 0;
    }
    if (!imported)
        return 0;
    if (s.Header.Days < 1 || s.Header.Days > MaxScheduleDays || s.MaxE != MaxEFor(s.Header.Days))
        std::abort();
    // The saved file holds the schedule.
    const files::QscContents back = files::LoadScheduleFile(qsc);
    if (back.Header.Days != s.Header.Days || back.Status.size() != static_cast<std::size_t>(s.MaxE))
        std::abort();
    return 0;
}
