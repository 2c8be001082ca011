/*
 * Compares the texts a save names with the list kept for its kind, and shows a notice when they
 * differ.
 */
#include "core/NearestLettersNotices.h"

#include "core/PathText.h"

namespace quav {

void NearestLettersNotices::AfterSave(platform::Platform &ui, std::string_view kind,
                                      std::string_view path,
                                      const std::vector<TextWrittenAs> &texts,
                                      std::string_view keepsEvery)
{
    // A kind not met before starts with an empty list, so a first save naming no texts stays
    // silent.
    std::vector<TextWrittenAs> &last = m_lastNamed[std::string(kind)];
    if (texts == last)
        return;
    last = texts;
    const Latin1252NoticeText notice = Latin1252Notice(PathText(path), texts, keepsEvery);
    if (!notice.empty())
        ui.messageWithList(notice.message, notice.entries, "QUAV", platform::Icon::Information);
}

} // namespace quav
