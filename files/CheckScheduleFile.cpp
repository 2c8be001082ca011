/*
 * Decides from a path's extension and a first look at the content whether a schedule file can be
 * opened, and holds path and message helpers that other code can call too. The last three
 * characters of the path choose the route: a binary file has just its header decoded, a text form
 * is streamed in search of one tag, and any other ending is turned down. Read failures go through
 * one shared message, while a wrong version or a missing tag gets its own wording.
 */
#include "files/CheckScheduleFile.h"

#include "core/Convert.h"
#include "core/PathText.h"
#include "core/PublicStuff.h"
#include "files/BinaryScheduleFile.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

namespace quav::PublicStuff {

namespace {

// A non-negative number with the blank that stands in for its sign.
std::string signPlace(int v)
{
    return (v < 0 ? "" : " ") + std::to_string(v);
}

// True when "<ScheduleData" (exact letter case) stands in one of the first
// ten lines. The file is scanned as a stream, so a long or foreign file
// costs no memory; LF, CR and CR LF each end a line.
bool hasScheduleDataTag(std::istream &in)
{
    static const std::string tag = "<ScheduleData";
    // The match length and the CR flag live outside the read loop, so a tag or a CR LF pair split
    // between two 8192-byte blocks is still recognised.
    std::size_t matched = 0;
    int line = 1;
    bool lastWasCR = false;
    char buffer[8192];
    while (in) {
        in.read(buffer, sizeof buffer);
        // The last block usually comes up short and puts the stream in a failed state, yet its
        // bytes still count; they are scanned before the loop tests the stream again.
        const std::streamsize got = in.gcount();
        for (std::streamsize i = 0; i < got; ++i) {
            const char c = buffer[i];
            if (c == '\n' || c == '\r') {
                // An LF right after a CR belongs to the same line end and is not counted. The
                // tenth line end raises the number to 11 and stops the scan.
                if (!(c == '\n' && lastWasCR) && ++line > 10)
                    return false;
                lastWasCR = c == '\r';
                matched = 0;
                continue;
            }
            lastWasCR = false;
            if (c == tag[matched]) {
                if (++matched == tag.size())
                    return true;
            } else {
                // The tag's first character occurs in it only once.
                matched = c == tag[0] ? 1 : 0;
            }
        }
    }
    return false;
}

} // namespace

bool CheckTitleLength(AppState &app, const std::string &path)
{
    const std::string name = FileNamePart(path);
    const std::size_t characters = NameLength(name);
    if (characters <= 4 + MaxNameLength)
        return true;
    app.ui.message("File name too long\n" + PathText(path), "QUAV", platform::Buttons::OK,
                   platform::Icon::None);
    return false;
}

std::string FileType(const std::string &path)
{
    // A path of three characters or fewer is taken whole, because the unsigned subtraction would
    // wrap around for a shorter one.
    return ToLower(path.size() <= 3 ? path : path.substr(path.size() - 3));
}

void ReportReadError(AppState &app, const std::string &path, const std::string &reason)
{
    app.ui.message("Error reading file " + PathText(path) + "\r\n" + reason);
}

bool CheckScheduleFile(AppState &app, const std::string &path)
{
    const std::string ext = FileType(path);
    if (!PathExists(path))
        return false;

    if (ext == "qsc") {
        ScheduleHeader header;
        try {
            header = files::LoadScheduleHeader(path);
        } catch (const std::exception &e) {
            ReportReadError(app, path, e.what());
            return false;
        }
        const int version = std::abs(static_cast<int>(header.Version));
        if (header.Days > 0 && (version == 5 || version == 6))
            return true;
        app.ui.message("Version error\r\nFile version is" + signPlace(version) + "\r\nVersion" +
                       signPlace(5) + " or " + signPlace(6) + " is required");
        return false;
    }

    if (ext == "qxm" || ext == "ras") {
        std::ifstream in(path, std::ios::binary);
        if (!in) {
            ReportReadError(app, path,
                            std::string("The file cannot be opened: ") + std::strerror(errno));
            return false;
        }
        if (hasScheduleDataTag(in))
            return true;
        // Reaching the end of the file sets just the eof and fail bits, so bad() tells a real read
        // error from a file that simply lacks the tag.
        if (in.bad()) {
            ReportReadError(app, path, "The file cannot be read.");
            return false;
        }
        app.ui.message("XML error in \"" + PathText(path) +
                           "\".\r\nThe \"ScheduleData\" tag was not found",
                       "QUAV", platform::Buttons::OK, platform::Icon::Exclamation);
        return false;
    }
    return false;
}

} // namespace quav::PublicStuff
