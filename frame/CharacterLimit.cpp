#include "frame/CharacterLimit.h"

#include "core/UnicodeText.h"
#include "core/Utf8Text.h"

#include <QLineEdit>
#include <QValidator>

#include <algorithm>
#include <string>

namespace quav {

namespace {

std::size_t characters(const std::string &text)
{
    return CharacterCount(ComposeText(text));
}

class CharacterLimit : public QValidator
{
public:
    CharacterLimit(QLineEdit *box, std::size_t count) : QValidator(box), m_count(count) {}

    State validate(QString &input, int &pos) const override
    {
        std::string before = input.first(pos).toStdString();
        const std::string after = input.sliced(pos).toStdString();
        std::size_t have = characters(before + after);
        if (have <= m_count)
            return Acceptable;
        // What was just typed, pasted or given ends at the cursor: what does
        // not fit is taken from its end, a whole character at a time.
        while (have > m_count && !before.empty()) {
            const std::size_t kept = CharacterCount(before);
            before.resize(LeftCharacters(before, kept - std::min(kept, have - m_count)).size());
            have = characters(before + after);
        }
        input = QString::fromStdString(before + after);
        pos = QString::fromStdString(before).size();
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
