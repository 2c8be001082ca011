// The XML schedule file (.qxm, and the .ras files of the outside shift
// planner). Reading and writing it is not part of this version yet: both
// say so plainly instead of opening an empty schedule or writing a file that
// would not read back.

#include "core/Schedule.h"

#include <stdexcept>
#include <string>

namespace quav {

bool Schedule::ReadXMLfile(const std::string &path)
{
    m_app.ui.message("Error reading file " + path + "\r\n"
                     + "XML schedule files cannot be opened by this version of QUAV.");
    return false;
}

void Schedule::SaveXML(const std::string &path)
{
    throw std::runtime_error("XML schedule files cannot be written by this version of QUAV; "
                             "save the schedule as a QUAV Schedule File (*.qsc).");
}

} // namespace quav
