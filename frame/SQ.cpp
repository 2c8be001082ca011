#include "frame/SQ.h"

#include "core/AppState.h"
#include "frame/HelpKey.h"
#include "frame/HelpTopics.h"
#include "frame/TitleWidth.h"
#include "platform/qt/ScreenFit.h"

#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace quav {

SQ::SQ(AppState &app, QWidget *parent) : QDialog(parent), m_app(app)
{
    setObjectName("SQ");
    help::SetTopic(this, help::ScheduleWindow);
    setWindowTitle("Select Sleep Environment");
    // No control box: OK is the only way to close the picker.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setModal(true);

    auto *layout = new QVBoxLayout(this);
    const char *captions[4] = {"Excellent", "Good", "Fair", "Poor"};
    for (int i = 0; i < 4; ++i) {
        m_optSQ[i] = new QRadioButton(captions[i], this);
        m_optSQ[i]->setObjectName(QString("optSQ_%1").arg(i));
        layout->addWidget(m_optSQ[i]);
    }
    m_cmdOK = new QPushButton("OK", this);
    m_cmdOK->setObjectName("cmdOK");
    m_cmdOK->setDefault(true);
    layout->addWidget(m_cmdOK);
    connect(m_cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    // Narrow as its controls are, the dialog shows its title whole.
    KeepTitleWhole(*this);

    checkStoredOption();
}

void SQ::checkStoredOption()
{
    const int selected = m_app.SQSelected >= 0 && m_app.SQSelected <= 3 ? m_app.SQSelected : 0;
    m_optSQ[selected]->setChecked(true);
}

int SQ::KeepInside(int left, int pickerWidth, int mainRight)
{
    if (left + pickerWidth > mainRight - 10)
        return mainRight - pickerWidth - 10;
    return left;
}

std::int32_t SQ::Choose(std::int32_t presetCode, const std::optional<PickerPlace> &place)
{
    const int option = presetCode >= 0 && presetCode <= 12 ? presetCode / 4 : 0;
    m_app.SQSelected = static_cast<std::int16_t>(option);
    adjustSize();
    // The picker asks about what lies where it opens: it keeps that place,
    // moved only as far as the screen there needs to show it whole.
    if (place)
        platform::PlaceAt(
            *this, QPoint(KeepInside(place->topLeft.x, frameGeometry().width(), place->right),
                          place->topLeft.y));
    else
        platform::PlaceOnScreen(*this, TopAt::Middle);
    exec();
    return m_app.SQVal;
}

void SQ::showEvent(QShowEvent *event)
{
    // The caller may have chosen an option in the store before showing.
    checkStoredOption();
    QDialog::showEvent(event);
}

void SQ::cmdOK_Click()
{
    int option = 3;
    for (int i = 0; i < 3; ++i)
        if (m_optSQ[i]->isChecked()) {
            option = i;
            break;
        }
    m_app.SQSelected = static_cast<std::int16_t>(option);
    m_app.ScheduleGridSQVal = CodeOf(option);
    m_app.SQVal = m_app.ScheduleGridSQVal;
    accept();
}

} // namespace quav
