#include "core/NearestLettersNotices.h"

#include "core/Convert.h"

namespace quav {

namespace {

std::string kindOf(std::string_view path)
{
    const std::size_t name = path.find_last_of("/\\") + 1;
    const std::size_t dot = path.find_last_of('.');
    return dot == std::string_view::npos || dot < name ? std::string()
                                                       : ToLower(std::string(path.substr(dot)));
}

} // namespace

void NearestLettersNotices::AfterSave(platform::Platform &ui, std::string_view path,
                                      const std::vector<TextWrittenAs> &texts,
                                      std::string_view keepsEvery)
{
    std::vector<TextWrittenAs> &last = m_lastNamed[kindOf(path)];
    if (texts == last)
        return;
    last = texts;
    const Latin1252NoticeText notice = Latin1252Notice(path, texts, keepsEvery);
    if (!notice.empty())
        ui.messageWithList(notice.message, notice.entries, "QUAV", platform::Icon::Information);
}

} // namespace quav
