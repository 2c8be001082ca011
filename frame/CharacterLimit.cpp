#include "frame/CharacterLimit.h"

#include "core/CharacterFit.h"
#include "frame/EditsWithinLimit.h"
#include "frame/PasteWithinLimit.h"

#include <QLineEdit>
#include <QValidator>

#include <algorithm>
#include <string>

namespace quav {

namespace {

class CharacterLimit : public QValidator
{
public:
    CharacterLimit(QLineEdit *box, std::size_t count) : QValidator(box), m_box(box), m_count(count)
    {}

    State validate(QString &input, int &pos) const override
    {
        // After a redo the box may check its text with the cursor past its
        // end.
        const qsizetype at = std::clamp<qsizetype>(pos, 0, input.size());
        const std::string before = input.first(at).toStdString();
        const std::string after = input.sliced(at).toStdString();
        const std::string_view kept = FittingInsertion({}, before, after, m_count);
        if (kept.size() == before.size())
            return Acceptable;
        // An edit is in the box's history by the time it is checked. Refused,
        // it is taken back and the steps before it stay (those after it, which
        // redo would do again, go); a changed `input` would be taken as a new
        // text instead, which empties the history. Typing, an input method's
        // text, a text dropped from elsewhere and a paste of which nothing
        // fits are refused before they come here (EditsWithinLimit,
        // PasteWithinLimit); of a paste that fits in part, the part goes in
        // after it.
        if (m_box->isUndoAvailable())
            return Invalid;
        // A text set into the box starts a new history anyway. It is cut as
        // a paste at the cursor would be (the cursor is at its end).
        input = QString::fromStdString(std::string(kept) + after);
        pos = static_cast<int>(QString::fromStdString(std::string(kept)).size());
        return ComposedCharacterCount(input.toStdString()) <= m_count ? Acceptable : Invalid;
    }

private:
    QLineEdit *m_box;
    std::size_t m_count;
};

} // namespace

void LimitCharacters(QLineEdit *box, std::size_t count)
{
    // A text the box holds already is cut as one set into it would be.
    const std::string text = box->text().toStdString();
    const std::string_view kept = FittingInsertion({}, text, {}, count);
    if (kept.size() < text.size())
        box->setText(QString::fromStdString(std::string(kept)));
    box->setValidator(new CharacterLimit(box, count));
    new EditsWithinLimit(box, count);
    new PasteWithinLimit(box, count);
}

} // namespace quav
