#include "platform/qt/QtPaths.h"

#include "core/Latin1252.h"
#include "core/PathText.h"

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
    const QByteArray encoded = QByteArray::fromStdString(path).toPercentEncoding("/");
    return QUrl::fromEncoded("file://" + encoded, QUrl::StrictMode);
}

QString TextToQt(const std::string &text)
{
    return QString::fromStdString(DecodeText(text));
}

} // namespace quav::platform
