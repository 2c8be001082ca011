// The XML schedule reader (.qxm, .ras): the header, the activities, the
// events and the model of any file, each step ending with values or with its
// message, never beyond its lists and never recursing without a bound.

#include "FuzzSupport.h"

#include "core/Utf8Text.h"
#include "files/XmlScheduleReader.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    using namespace quav;
    const std::string path = fuzz::ScratchFolder() + "/input.qxm";
    fuzz::WriteBytes(path, data, size);

    fuzz::FuzzApp f;
    files::XmlScheduleReader reader(f.app);
    if (!reader.ReadXMLSchedule(path))
        return 0;
    const files::XmlScheduleData &x = reader.data();
    // The lists hold at most what a 16-bit count can number.
    if (x.WorkIntervals.size() > 32767 || x.SleepIntervals.size() > 32767 ||
        x.Events.size() > 32767)
        std::abort();
    // Texts are cut by characters and are always UTF-8.
    for (const files::XmlWorkInterval &w : x.WorkIntervals) {
        if (CharacterCount(w.Label) > 50 || CharacterCount(w.Attributes) > 200 ||
            CharacterCount(w.Crewing) > 20 || !WellFormedUtf8(w.Label) ||
            !WellFormedUtf8(w.Attributes) || !WellFormedUtf8(w.Crewing))
            std::abort();
        files::JoinLines(w.Attributes);
    }
    for (const files::XmlSleepInterval &s : x.SleepIntervals)
        files::JoinLines(s.Attributes);
    for (const EventRecord &e : x.Events)
        if (e.EventType < 0 || e.EventType > 3 || !WellFormedUtf8(e.Description.text()))
            std::abort();
    reader.GetXMLModel();
    return 0;
}
