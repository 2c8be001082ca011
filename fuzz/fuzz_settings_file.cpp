// The user settings file (userParameters.xml): every key is read or left at
// its value, whatever the file holds.

#include "FuzzSupport.h"

#include "core/UserSettings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    using namespace quav;
    const std::string path = fuzz::ScratchFolder() + "/userParameters.xml";
    fuzz::WriteBytes(path, data, size);
    UserParameters values = DefaultUserParameters(fuzz::ScratchFolder());
    ReadUserParameters(path, values);
    // What was read must be writable again.
    UserParametersXml(values);
    return 0;
}
