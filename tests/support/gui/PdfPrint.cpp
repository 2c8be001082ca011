/*
 * Turns PDF data into strings and counts that a test can compare, by two separate routes. PdfTexts
 * and PdfPageCount scan the raw bytes for the spellings they expect, without a full PDF parser:
 * objects are cut out by number, streams inflated and font maps built, and the glyph codes of the
 * page contents are then looked up in those maps. PdfLayoutPages and PdfInfoPages take a path
 * instead and start poppler's programs through a shared helper, which records a test failure when
 * a run goes wrong. PatternMatches picks pieces out of any text. Nothing but the constant patterns
 * is kept between calls.
 */
#include "support/gui/PdfPrint.h"

#include <QByteArray>
#include <QProcess>
#include <QRegularExpression>
#include <QString>

#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <sstream>

namespace quav::test {

namespace {

// The objects of a PDF file by number: the text between "N 0 obj" and its
// "endobj".
std::map<unsigned long, std::string> PdfObjects(const std::string &pdf)
{
    std::map<unsigned long, std::string> objects;
    // The number must open the data or follow a line break, so digits at the end of a longer token
    // do not count as a header.
    static const std::regex header(R"((?:^|[\r\n])(\d+) 0 obj)");
    for (std::sregex_iterator it(pdf.begin(), pdf.end(), header), end; it != end; ++it) {
        const std::size_t from = static_cast<std::size_t>(it->position(0) + it->length(0));
        const std::size_t to = pdf.find("endobj", from);
        // With no endobj after this header there is none for later headers either, so the scan can
        // end.
        if (to == std::string::npos)
            break;
        // If a number turns up twice, the later body replaces the earlier one. The map's order by
        // number is also the order in which PdfTexts reads the contents streams.
        objects[std::stoul((*it)[1])] = pdf.substr(from, to - from);
    }
    return objects;
}

// The data of an object's stream, inflated when it is compressed.
std::string StreamData(const std::string &object)
{
    const std::size_t at = object.find("stream\n");
    if (at == std::string::npos)
        return {};
    // 7 is the length of "stream\n". The end is searched from the back, so the same word inside
    // the data does not cut it short.
    const std::size_t begin = at + 7;
    const std::size_t stop = object.rfind("endstream");
    if (stop == std::string::npos || stop < begin)
        return {};
    const std::string raw = object.substr(begin, stop - begin);
    // The filter name counts only in the dictionary ahead of the data; the same letters further on
    // belong to the stream itself.
    if (object.find("/FlateDecode") == std::string::npos || object.find("/FlateDecode") > at)
        return raw;
    // The inflated size is not stored; guesses grow until one is enough.
    for (quint64 guess = raw.size() * 8 + 1024; guess < (1u << 28); guess *= 8) {
        // qUncompress wants zlib data behind a four-byte length, high byte first. A stream of 1000
        // bytes is tried with 9024, then 72192 and so on below 2^28; data that cannot be inflated
        // ends in the empty string after the loop.
        QByteArray packed;
        const auto g = static_cast<quint32>(guess);
        packed.append(static_cast<char>(g >> 24)).append(static_cast<char>(g >> 16));
        packed.append(static_cast<char>(g >> 8)).append(static_cast<char>(g));
        packed.append(raw.data(), static_cast<qsizetype>(raw.size()));
        const QByteArray out = qUncompress(packed);
        if (!out.isEmpty())
            return out.toStdString();
    }
    return {};
}

// A ToUnicode map: glyph code to text.
std::map<unsigned long, std::string> ToUnicode(const std::string &cmap)
{
    auto hexValue = [](const std::string &h) { return std::stoul(h, nullptr, 16); };
    std::map<unsigned long, std::string> toText;
    auto put = [&](unsigned long code, unsigned long u) {
        // Ligatures are stored as their separate letters, so a printed word compares equal
        // whichever glyphs drew it. Other values are taken as a single UTF-16 unit.
        switch (u) {
        case 0x09:
            toText[code] = " ";
            break;
        case 0xFB00:
            toText[code] = "ff";
            break;
        case 0xFB01:
            toText[code] = "fi";
            break;
        case 0xFB02:
            toText[code] = "fl";
            break;
        case 0xFB03:
            toText[code] = "ffi";
            break;
        case 0xFB04:
            toText[code] = "ffl";
            break;
        default:
            toText[code] = QString(QChar(static_cast<char16_t>(u))).toStdString();
        }
    };
    static const std::regex range(
        R"(<([0-9A-Fa-f]+)>\s*<([0-9A-Fa-f]+)>\s*(\[[^\]]*\]|<[0-9A-Fa-f]+>))");
    static const std::regex hex(R"(<([0-9A-Fa-f]+)>)");
    for (std::size_t at = cmap.find("beginbfrange"); at != std::string::npos;
         at = cmap.find("beginbfrange", at + 1)) {
        // 12 is the length of "beginbfrange". Without an "endbfrange" the block runs to the end of
        // the map.
        const std::string block = cmap.substr(at + 12, cmap.find("endbfrange", at) - at - 12);
        for (std::sregex_iterator it(block.begin(), block.end(), range), end; it != end; ++it) {
            const unsigned long first = hexValue((*it)[1]);
            const std::string target = (*it)[3];
            // The array form lists a text for each code: <0001> <0003> [<0041> <0042> <0043>] maps
            // 1 to A, 2 to B and 3 to C. The entries decide how many codes are set, not the stated
            // last code.
            if (target[0] == '[') {
                unsigned long code = first;
                for (std::sregex_iterator u(target.begin(), target.end(), hex); u != end; ++u)
                    put(code++, hexValue((*u)[1]));
            } else {
                // The plain form counts both sides up together: <0010> <0012> <0061> maps 16 to a,
                // 17 to b and 18 to c.
                const unsigned long last = hexValue((*it)[2]);
                unsigned long u = hexValue(target.substr(1, target.size() - 2));
                for (unsigned long code = first; code <= last; ++code)
                    put(code, u++);
            }
        }
    }
    return toText;
}

} // namespace

// Goes over the objects three times: glyph maps by font object, then font names, then the
// contents. The maps must be complete first, because a contents stream may have a lower object
// number than the fonts it uses.
std::vector<std::string> PdfTexts(const std::string &pdf)
{
    const auto objects = PdfObjects(pdf);
    // Each font has its own glyph codes (fonts are subset), so codes are
    // read through the map of the font selected last. Fonts are named in
    // the page resources; "/F7 7 0 R" names object 7 "F7".
    std::map<std::string, std::map<unsigned long, std::string>> fonts;
    static const std::regex toUnicode(R"(/ToUnicode (\d+) 0 R)");
    static const std::regex fontName(R"(/(\w+) (\d+) 0 R)");
    std::map<unsigned long, std::map<unsigned long, std::string>> byObject;
    for (const auto &[number, body] : objects) {
        std::smatch m;
        if (body.find("/Type0") != std::string::npos && std::regex_search(body, m, toUnicode)) {
            // A font whose map object is not found stays out of the table, and text set in it adds
            // no characters.
            const auto cmap = objects.find(std::stoul(m[1]));
            if (cmap != objects.end())
                byObject[number] = ToUnicode(StreamData(cmap->second));
        }
    }
    for (const auto &[number, body] : objects) {
        const std::size_t at = body.find("/Font <<");
        if (at == std::string::npos)
            continue;
        // Names from all resource lists share one table. If two lists give one name to different
        // fonts, the list in the higher-numbered object wins.
        const std::string list = body.substr(at, body.find(">>", at) - at);
        for (std::sregex_iterator it(list.begin(), list.end(), fontName), end; it != end; ++it) {
            const auto font = byObject.find(std::stoul((*it)[2]));
            if (font != byObject.end())
                fonts[(*it)[1]] = font->second;
        }
    }

    std::vector<std::string> texts;
    for (const auto &[number, body] : objects) {
        // Contents streams are told apart by being compressed and having no /Type in their
        // dictionary. Without any /Type, find gives npos, which is not below the stream's
        // position, so the object is kept.
        if (body.find("/FlateDecode") == std::string::npos ||
            body.find("/Type") < body.find("stream\n"))
            continue;
        const std::string content = StreamData(body);
        if (content.find(" Tj") == std::string::npos)
            continue;
        std::istringstream in(content);
        std::string token, previous, beforePrevious, current;
        // The selected font carries over from one text object to the next but starts unset in each
        // stream.
        const std::map<unsigned long, std::string> *font = nullptr;
        bool inText = false;
        while (in >> token) {
            // Operands stand before their operator: at the Tf of "/F7 12 Tf", previous is "12" and
            // beforePrevious is "/F7", which gives the name F7. An unknown name unsets the font,
            // so its codes are skipped and not read through the previous font's map.
            if (token == "Tf" && beforePrevious.size() > 1) {
                const auto f = fonts.find(beforePrevious.substr(1));
                font = f == fonts.end() ? nullptr : &f->second;
            } else if (token == "BT") {
                inText = true;
                current.clear();
            } else if (token == "ET" && inText) {
                // Added even when no glyph could be mapped, so the texts stay in step with the
                // text objects.
                texts.push_back(current);
                inText = false;
            } else if (inText && font && token.size() > 2 && token.front() == '<' &&
                       token.back() == '>') {
                const std::string codes = token.substr(1, token.size() - 2);
                // A code is four hex digits: <00030004> is read as 3 and 4. A shorter rest and
                // codes missing from the map are passed over.
                for (std::size_t i = 0; i + 4 <= codes.size(); i += 4) {
                    const auto c = font->find(std::stoul(codes.substr(i, 4), nullptr, 16));
                    if (c != font->end())
                        current += c->second;
                }
            }
            beforePrevious = previous;
            previous = token;
        }
    }
    return texts;
}

std::size_t PdfPageCount(const std::string &pdf)
{
    std::size_t pages = 0;
    // "/Type /Page" is also how "/Type /Pages", a node of the page tree, begins; comparing 12
    // characters leaves those out.
    for (std::size_t at = pdf.find("/Type /Page"); at != std::string::npos;
         at = pdf.find("/Type /Page", at + 1))
        if (pdf.compare(at, 12, "/Type /Pages") != 0)
            ++pages;
    return pages;
}

namespace {

// The standard output of a poppler tool; empty (and a test failure) when it
// cannot run or fails.
QByteArray Poppler(const QString &tool, const QStringList &arguments)
{
    QProcess process;
    process.start(tool, arguments);
    // waitForFinished also returns false when the program could not start or is still running
    // after 60 seconds. In the latter case the QProcess destructor kills it.
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0) {
        ADD_FAILURE() << tool.toStdString() << " " << arguments.join(' ').toStdString()
                      << " failed (is poppler-utils installed?): "
                      << process.readAllStandardError().toStdString();
        return {};
    }
    return process.readAllStandardOutput();
}

} // namespace

std::vector<std::string> PdfLayoutPages(const std::string &path)
{
    // The final "-" makes pdftotext write to standard output, where the helper collects it. After
    // a failed run the text is empty and no pages are returned.
    const QByteArray text =
        Poppler(QStringLiteral("pdftotext"),
                {QStringLiteral("-layout"), QStringLiteral("-enc"), QStringLiteral("UTF-8"),
                 QString::fromStdString(path), QStringLiteral("-")});
    // A font may set "ff" or "fi" as one ligature glyph, which pdftotext
    // gives back as that one character; compatibility normalisation spells
    // it out again, so the tests read the words whatever font drew them.
    const std::string plain =
        QString::fromUtf8(text).normalized(QString::NormalizationForm_KC).toStdString();
    // Each page ends with a form feed.
    std::vector<std::string> pages;
    // A blank page keeps its place as an empty string: "A\f\fB" gives "A", "" and "B", the last
    // one through the check after the loop.
    std::string page;
    for (char c : plain) {
        if (c == '\f') {
            pages.push_back(page);
            page.clear();
        } else {
            page += c;
        }
    }
    if (!page.empty())
        pages.push_back(page);
    return pages;
}

int PdfInfoPages(const std::string &path)
{
    const QString info =
        QString::fromUtf8(Poppler(QStringLiteral("pdfinfo"), {QString::fromStdString(path)}));
    // The multiline option lets ^ and $ match around one line of the report, such as "Pages:   3".
    // After a failed run the report is empty, which gives -1.
    const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("^Pages:\\s+(\\d+)\\s*$"),
                                                         QRegularExpression::MultilineOption)
                                          .match(info);
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

// Searches the whole text at once, so a pattern may also span lines. With ^(\w+) (\d+)$ and group
// 2, the lines "ab 1" and "cd 2" give "1" and "2". A group that took no part in a match adds an
// empty string, so there is one entry per match.
std::vector<std::string> PatternMatches(const std::string &text, const char *pattern, int group)
{
    const QRegularExpression re(QString::fromUtf8(pattern), QRegularExpression::MultilineOption);
    std::vector<std::string> out;
    for (auto it = re.globalMatch(QString::fromStdString(text)); it.hasNext();)
        out.push_back(it.next().captured(group).toStdString());
    return out;
}

} // namespace quav::test
