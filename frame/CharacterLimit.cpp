#include "frame/CharacterLimit.h"

#include "core/UnicodeText.h"
#include "core/Utf8Text.h"

#include <QLineEdit>
#include <QValidator>

namespace quav {

namespace {

std::size_t characters(const QString &text)
{
    return CharacterCount(ComposeText(text.toStdString()));
}

class CharacterLimit : public QValidator
{
public:
    CharacterLimit(QLineEdit *box, std::size_t count) : QValidator(box), m_count(count) {}

    State validate(QString &input, int &pos) const override
    {
        std::size_t have = characters(input);
        // What was just typed, pasted or given ends at the cursor: what does
        // not fit is taken from its end, a whole character at a time.
        while (have > m_count && pos > 0) {
            int from = pos;
            for (std::size_t surplus = have - m_count; surplus > 0 && from > 0; --surplus) {
                --from;
                if (from > 0 && input.at(from).isLowSurrogate() &&
                    input.at(from - 1).isHighSurrogate())
                    --from;
            }
            input.remove(from, pos - from);
            pos = from;
            have = characters(input);
        }
        return have <= m_count ? Acceptable : Invalid;
    }

private:
    std::size_t m_count;
};

} // namespace

void LimitCharacters(QLineEdit *box, std::size_t count)
{
    box->setValidator(new CharacterLimit(box, count));
}

} // namespace quav
