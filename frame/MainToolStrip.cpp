// The main window's tool strip: its controls and layout, the progress box,
// the logo slide and the recalculation reminder.

#include "frame/Main.h"

#include "core/AppState.h"
#include "frame/Artwork.h"
#include "frame/commands/ActionRegistry.h"

#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QToolBar>

namespace quav {

namespace {

// The slot number is kept as an int because setButtonImage is called with plain numbers for both
// button and picture.
constexpr int RecalcButton = static_cast<int>(ToolbarSlot::Recalc);
constexpr int RecalcImage = 13;
constexpr int RecalcAltImage = 18;

} // namespace

// Creates the controls of the strip, each owned by its Qt parent. Later siblings are stacked above
// earlier ones, so the product logo is made first. Final positions come from layoutTools, which
// has to run again when the toolbar's size changes.
void Main::buildTools()
{
    Tools = new QWidget(this);
    Tools->setObjectName("Tools");
    Tools->setAutoFillBackground(true);
    Tools->setFixedHeight(40);

    // The product logo lies under the toolbar and slides out to its right.
    QUAVLogoNew = new QLabel(Tools);
    QUAVLogoNew->setObjectName("QUAVLogoNew");
    QUAVLogoNew->setPixmap(art::productLogo());
    QUAVLogoNew->resize(QUAVLogoNew->pixmap().size());
    QUAVLogoNew->move(0, 4);

    // LoadCCF compares these tags with the configuration's logo tag and copies the matching
    // picture into QUAVLogoNew. The labels themselves stay hidden and serve as a store of
    // pictures.
    const char *const tags[] = {"dv", "cvl", "tsk"};
    for (int i = 0; i < 3; ++i) {
        LogoPics[i] = new QLabel(Tools);
        LogoPics[i]->setObjectName(QString("LogoPics_%1").arg(i));
        LogoPics[i]->setProperty("Tag", QString(tags[i]));
        LogoPics[i]->setPixmap(art::customerLogo(tags[i]));
        LogoPics[i]->resize(LogoPics[i]->pixmap().size());
        LogoPics[i]->hide();
    }

    CompanyLogos = new QLabel(Tools);
    CompanyLogos->setObjectName("CompanyLogos");
    CompanyLogos->setPixmap(art::makerLogo());
    CompanyLogos->resize(CompanyLogos->pixmap().size());

    Toolbar = new QToolBar(Tools);
    Toolbar->setObjectName("Toolbar");
    Toolbar->setIconSize(QSize(art::ToolbarImageSize, art::ToolbarImageSize));
    Toolbar->setMovable(false);
    Toolbar->setFloatable(false);
    // Form_Load later replaces this transparent background with the strip's colour, which is what
    // lets the toolbar cover the logo.
    Toolbar->setStyleSheet("QToolBar { border: 0px; background: transparent; }");
    Toolbar->hide();

    fProgress = new QFrame(Tools);
    fProgress->setObjectName("fProgress");
    fProgress->setFrameShape(QFrame::StyledPanel);
    auto *pl = new QHBoxLayout(fProgress);
    pl->setContentsMargins(6, 2, 6, 2);
    lblProgress = new QLabel(fProgress);
    lblProgress->setObjectName("lblProgress");
    lblProgress->setMinimumWidth(130);
    ProgressBar = new QProgressBar(fProgress);
    ProgressBar->setObjectName("ProgressBar");
    ProgressBar->setRange(0, 100);
    ProgressBar->setMinimumWidth(200);
    pl->addWidget(lblProgress);
    pl->addWidget(ProgressBar);
    fProgress->adjustSize();
    fProgress->hide();

    fTableRowSize = new QFrame(Tools);
    fTableRowSize->setObjectName("fTableRowSize");
    fTableRowSize->setFrameShape(QFrame::StyledPanel);
    auto *tl = new QHBoxLayout(fTableRowSize);
    tl->setContentsMargins(6, 2, 6, 2);
    auto *label = new QLabel("Minutes per row", fTableRowSize);
    label->setObjectName("lblTableRowSize");
    TableRowSize = new QComboBox(fTableRowSize);
    TableRowSize->setObjectName("TableRowSize");
    rSizeOK = new QPushButton("OK", fTableRowSize);
    rSizeOK->setObjectName("rSizeOK");
    tl->addWidget(label);
    tl->addWidget(TableRowSize);
    tl->addWidget(rSizeOK);
    fTableRowSize->adjustSize();
    fTableRowSize->hide();

    ImportFiles = new QListWidget(Tools);
    ImportFiles->setObjectName("ImportFiles");
    // Rows follow the sorted text, so a row number says nothing about the order in which files
    // were added.
    ImportFiles->setSortingEnabled(true);
    ImportFiles->hide();
}

void Main::layoutTools()
{
    // The toolbar is sized first because everything else is measured from it. A toolbar 300 wide
    // and 36 high gives a strip 46 high, with 5 pixels above and below, and puts the two boxes at
    // x = 2 + 300 + 10 = 312.
    Toolbar->adjustSize();
    Tools->setFixedHeight(Toolbar->height() + 10);
    Toolbar->move(2, 5);
    const int left = Toolbar->x() + Toolbar->width() + 10;
    fProgress->adjustSize();
    fProgress->move(left, (Tools->height() - fProgress->height()) / 2);
    fTableRowSize->adjustSize();
    fTableRowSize->move(left, (Tools->height() - fTableRowSize->height()) / 2);
    // Only the height is centred again. The x position belongs to the slide in Timer1_Timer, and
    // resetting it here would throw the logo back.
    QUAVLogoNew->move(QUAVLogoNew->x(), (Tools->height() - QUAVLogoNew->height()) / 2);
    for (QLabel *l : LogoPics)
        l->move(QUAVLogoNew->pos());
    QUAVLogoNew->lower();
    Toolbar->raise();
    placeCompanyLogos();
}

void Main::placeCompanyLogos()
{
    // Keeps 7 pixels free at the right edge: a strip 1000 wide and a logo 200 wide give x = 793.
    // The result holds only for the present width, so a change of width needs another call.
    CompanyLogos->move(Tools->width() - CompanyLogos->width() - 7,
                       (Tools->height() - CompanyLogos->height()) / 2);
}

void Main::showTools()
{
    // The strip comes back as View > Toolbar says: shown whatever the tick,
    // it would stand beside an unticked item that claims it hidden, and the
    // next start would hide it again.
    Tools->setVisible(item("mInfoPanel")->isChecked());
    // repaint draws at once instead of waiting for the event loop, which a long calculation may
    // keep from running.
    if (Tools->isVisible())
        Tools->repaint();
}

void Main::InitProgress(const std::string &caption)
{
    ProgressBar->setValue(0);
    m_progress.start(0);
    lblProgress->setText(QString::fromStdString(caption));
    fProgress->show();
    fProgress->raise();
    // Once the logo is hidden, the box is all of the strip that changes:
    // each pass of an import or a model run opens it again.
    if (!QUAVLogoNew->isHidden()) {
        // Hiding the logo uncovers part of the strip outside the box, so the whole strip is
        // redrawn this once. The test uses isHidden because isVisible would also be false when
        // merely the strip is hidden.
        QUAVLogoNew->hide();
        Tools->repaint();
    } else {
        fProgress->repaint();
    }
}

void Main::rTimer_Timer()
{
    bool ok = false;
    // The tag holds the number of ticks so far, and text that is no number counts as 0. From "0"
    // the ticks give 1, 2, 3, 4: odd ones show the alternate picture, even ones the normal one.
    // The first three beep, after which the button goes on changing silently until the timer is
    // stopped.
    int n = rTimerTag.toInt(&ok);
    n = (ok ? n : 0) + 1;
    setButtonImage(RecalcButton, n % 2 == 1 ? RecalcAltImage : RecalcImage);
    rTimerTag = QString::number(n);
    if (n >= 1 && n <= 3)
        m_app.ui.beep();
}

void Main::Timer1_Timer()
{
    // Each tick moves the logo 5 pixels until it clears the toolbar's right edge. With that edge
    // at 302 and a start at 0, it still moves at 300, reaches 305, and the next tick stops the
    // timer.
    const int x = QUAVLogoNew->x();
    if (Toolbar->x() + Toolbar->width() > x)
        QUAVLogoNew->move(x + 5, QUAVLogoNew->y());
    else
        Timer1->stop();
}

void Main::StartReminder()
{
    m_actions->setButtonEnabled(ToolbarSlot::Recalc, true);
    setEnabled("mRecalc", true);
    // The count is reset before the timer starts, so every new reminder beeps again.
    rTimerTag = "0";
    rTimer->start();
}

void Main::StopReminder()
{
    rTimerTag = "0";
    rTimer->stop();
    setEnabled("mRecalc", false);
    // An odd number of ticks leaves the alternate picture on the button, so the normal one is put
    // back after the timer has stopped.
    setButtonImage(RecalcButton, RecalcImage);
    m_actions->setButtonEnabled(ToolbarSlot::Recalc, false);
}

void Main::DisableMenu()
{
    // The toolbar button and a running reminder are left as they are; StopReminder ends those too.
    setEnabled("mRecalc", false);
}

} // namespace quav
