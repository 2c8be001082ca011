#pragma once

// Paths between the program and the toolkit. The program keeps a path as
// the file system's bytes, which may be no UTF-8 at all (a folder "caf" E9
// an older system made); the toolkit holds paths as text and reads such
// bytes as U+FFFD, which names no file. So a path goes to the toolkit as the
// text the user reads (PathText) and comes back as the path on disk that
// text names (PathFromText).

#include <QString>
#include <QUrl>

#include <string>

namespace quav::platform {

// A path as the toolkit shows it.
QString PathToQt(const std::string &path);
// A path the toolkit gives back, as the file system's bytes.
std::string PathFromQt(const QString &path);

// A folder a file dialog is to start in, as the toolkit can show it: the
// nearest folder up whose path is text as written (the toolkit lists no
// folder named otherwise), and the names below it, as text with a "/"
// after each, to be put before the file name the dialog proposes.
struct DialogFolder
{
    QString folder;
    QString below;
};
DialogFolder DialogFolderOf(const std::string &folder);

// The path of a local file's URL (a dropped file) in the file system's
// bytes, as the URL spells them; empty for a URL of no local file.
std::string LocalPathOfUrl(const QUrl &url);
// The URL of a local file, its bytes spelled out as they are.
QUrl UrlOfLocalPath(const std::string &path);

// A text of the program for the toolkit. Texts in memory are UTF-8; should
// one not be, it is read as DecodeText reads outside bytes rather than
// shown with U+FFFD.
QString TextToQt(const std::string &text);

} // namespace quav::platform
