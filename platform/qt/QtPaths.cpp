/*
 * Converts paths and texts between the program's bytes and Qt's strings and URLs, keeping bytes
 * that are not UTF-8 from being lost on the way.
 */
#include "platform/qt/QtPaths.h"

#include "core/Latin1252.h"
#include "core/PathText.h"
#include "core/Utf8Text.h"

#include <QByteArray>

namespace quav::platform {

QString PathToQt(const std::string &path)
{
    return QString::fromStdString(PathText(path));
}

std::string PathFromQt(const QString &path)
{
    return PathFromText(path.toStdString());
}

DialogFolder DialogFolderOf(const std::string &folder)
{
    std::string shown = folder;
    std::string below;
    while (!shown.empty() && !WellFormedUtf8(shown)) {
        // Each pass moves the last name from shown to below: "/data/caf\xE9/x" first gives up
        // "x/", then "café/", and ends as "/data/" and "café/x/".
        while (shown.size() > 1 && shown.back() == '/')
            shown.pop_back();
        const auto slash = shown.find_last_of('/');
        const std::string name = slash == std::string::npos ? shown : shown.substr(slash + 1);
        below = DecodeText(name) + "/" + below;
        shown = slash == std::string::npos ? std::string() : shown.substr(0, slash + 1);
    }
    return {QString::fromStdString(shown), QString::fromStdString(below)};
}

std::string LocalPathOfUrl(const QUrl &url)
{
    if (!url.isLocalFile())
        return {};
    // The encoded form keeps a byte that is no UTF-8 as it came ("%E9");
    // the decoded one would hold U+FFFD in its place.
    const QByteArray bytes =
        QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1());
    return bytes.toStdString();
}

QUrl UrlOfLocalPath(const std::string &path)
{
    if (path.empty() || path.front() != '/')
        return QUrl::fromLocalFile(PathToQt(path));
    // The slashes stay as separators, while a byte such as E9 becomes "%E9", which
    // LocalPathOfUrl() turns back.
    const QByteArray encoded = QByteArray::fromStdString(path).toPercentEncoding("/");
    return QUrl::fromEncoded("file://" + encoded, QUrl::StrictMode);
}

QString TextToQt(const std::string &text)
{
    return QString::fromStdString(DecodeText(text));
}

} // namespace quav::platform
