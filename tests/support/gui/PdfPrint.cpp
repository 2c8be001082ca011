#include "support/gui/PdfPrint.h"

#include <QByteArray>
#include <QMarginsF>
#include <QPageSize>
#include <QString>

#include <map>
#include <regex>
#include <sstream>

namespace quav::test {

PdfJob::PdfJob(const std::string &path)
    : m_writer(QString::fromStdString(path))
{
    m_writer.setPageSize(QPageSize(QPageSize::Letter));
    m_writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    m_writer.setResolution(600);
    m_painter.begin(&m_writer);
    const double tpp = 1440.0 / 600;
    m_canvas = std::make_unique<platform::QPainterCanvas>(m_painter, true, m_writer.width() * tpp,
                                                          m_writer.height() * tpp);
}

void PdfJob::newPage()
{
    m_writer.newPage();
    ++pages;
}

std::vector<std::string> PdfTexts(const std::string &pdf)
{
    auto hexValue = [](const std::string &h) { return std::stoul(h, nullptr, 16); };
    std::map<unsigned long, std::string> toText;
    auto put = [&](unsigned long code, unsigned long u) {
        switch (u) {
        case 0x09: toText[code] = " "; break;
        case 0xFB00: toText[code] = "ff"; break;
        case 0xFB01: toText[code] = "fi"; break;
        case 0xFB02: toText[code] = "fl"; break;
        case 0xFB03: toText[code] = "ffi"; break;
        case 0xFB04: toText[code] = "ffl"; break;
        default: toText[code] = QString(QChar(static_cast<char16_t>(u))).toStdString();
        }
    };
    static const std::regex range(R"(<([0-9A-Fa-f]+)>\s*<([0-9A-Fa-f]+)>\s*(\[[^\]]*\]|<[0-9A-Fa-f]+>))");
    static const std::regex hex(R"(<([0-9A-Fa-f]+)>)");
    for (std::size_t at = pdf.find("beginbfrange"); at != std::string::npos;
         at = pdf.find("beginbfrange", at + 1)) {
        const std::string block = pdf.substr(at + 12, pdf.find("endbfrange", at) - at - 12);
        for (std::sregex_iterator it(block.begin(), block.end(), range), end; it != end; ++it) {
            const unsigned long first = hexValue((*it)[1]);
            const std::string target = (*it)[3];
            if (target[0] == '[') {
                unsigned long code = first;
                for (std::sregex_iterator u(target.begin(), target.end(), hex); u != end; ++u)
                    put(code++, hexValue((*u)[1]));
            } else {
                const unsigned long last = hexValue((*it)[2]);
                unsigned long u = hexValue(target.substr(1, target.size() - 2));
                for (unsigned long code = first; code <= last; ++code)
                    put(code, u++);
            }
        }
    }
    std::vector<std::string> texts;
    for (std::size_t at = pdf.find("stream\n"); at != std::string::npos;
         at = pdf.find("stream\n", at + 1)) {
        if (at >= 3 && pdf.compare(at - 3, 3, "end") == 0)
            continue;
        const std::size_t begin = at + 7;
        const std::size_t stop = pdf.find("endstream", begin);
        if (stop == std::string::npos)
            break;
        QByteArray packed;
        const quint32 guess = static_cast<quint32>((stop - begin) * 8 + 1024);
        packed.append(static_cast<char>(guess >> 24)).append(static_cast<char>(guess >> 16));
        packed.append(static_cast<char>(guess >> 8)).append(static_cast<char>(guess));
        packed.append(pdf.data() + begin, static_cast<qsizetype>(stop - begin));
        const std::string content = qUncompress(packed).toStdString();
        if (content.find(" Tj") == std::string::npos)
            continue;
        std::istringstream in(content);
        std::string token, current;
        bool inText = false;
        while (in >> token) {
            if (token == "BT") {
                inText = true;
                current.clear();
            } else if (token == "ET" && inText) {
                texts.push_back(current);
                inText = false;
            } else if (inText && token.size() > 2 && token.front() == '<' && token.back() == '>') {
                const std::string codes = token.substr(1, token.size() - 2);
                for (std::size_t i = 0; i + 4 <= codes.size(); i += 4)
                    current += toText[hexValue(codes.substr(i, 4))];
            }
        }
    }
    return texts;
}

std::size_t PdfPageCount(const std::string &pdf)
{
    std::size_t pages = 0;
    for (std::size_t at = pdf.find("/Type /Page"); at != std::string::npos;
         at = pdf.find("/Type /Page", at + 1))
        if (pdf.compare(at, 12, "/Type /Pages") != 0)
            ++pages;
    return pages;
}

} // namespace quav::test
