/*
 * Runs the modal dialog in which the model parameters are viewed, unlocked, edited and printed.
 * The values, labels, lock state and outcome live in the application's ModelParamStore, and the
 * widgets only mirror it. ShowStore and ShowLock carry the store to the screen, while ItemEdited
 * carries typed text back at each change. Leaving an item or pressing OK has the store check the
 * texts, and the other buttons hand their work to the store and refresh what may have changed. The
 * flag m_showing keeps text set by the program from being taken for typing.
 */
#include "frame/ModelParams.h"

#include "core/AppState.h"
#include "core/ModelParamStore.h"
#include "frame/HelpKey.h"
#include "frame/HelpTopics.h"
#include "frame/Password.h"
#include "platform/qt/ScreenFit.h"
#include "platform/qt/ScrollingPart.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <stdexcept>

namespace quav {

namespace {

// Items shown in each frame, top to bottom.
constexpr int kParameterItems[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13};
// Together the three lists hold each number from 0 to 20 once. The loops up to
// ModelParamStore::ItemCount use the widgets made from these lists without a null check, so every
// item of the store must stand in one of them.
constexpr int kSleepEnvironmentItems[] = {17, 18, 19, 20};
constexpr int kSlowRecoveryItems[] = {14, 15, 16};

} // namespace

ModelParams::ModelParams(AppState &app, QWidget *parent) : QDialog(parent), m_app(app)
{
    setObjectName("ModelParams");
    help::SetTopic(this, help::ModelParameters);
    setWindowTitle("Model Parameters");
    // No maximize button and no window menu: the dialog is left through its
    // buttons (Escape counts as Cancel).
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setModal(true);

    ModelParamStore &s = store();
    // One label that is not empty is enough to count the store as set up. Otherwise the labels are
    // prepared here, before the frames below read them.
    bool labelled = false;
    for (const std::string &l : s.Label)
        labelled = labelled || !l.empty();
    if (!labelled)
        s.SetupTextBoxes();

    auto *layout = new QVBoxLayout(this);

    auto makeButton = [this](const char *caption, const char *name) {
        auto *b = new QPushButton(caption, this);
        b->setObjectName(name);
        // In a dialog, push buttons are auto-default unless told otherwise, and Enter in an edit
        // field would then press one of them.
        b->setAutoDefault(false);
        return b;
    };
    m_cmdOK = makeButton("OK", "cmdOK");
    m_cmdCancel = makeButton("Cancel", "cmdCancel");
    m_cmdEnable = makeButton("Enable Changes", "cmdEnable");
    m_cmdRestore = makeButton("Restore Defaults", "cmdRestore");
    m_cmdPrint = makeButton("Print", "cmdPrint");
    auto *row1 = new QHBoxLayout;
    row1->addWidget(m_cmdOK);
    row1->addWidget(m_cmdCancel);
    row1->addWidget(m_cmdEnable);
    auto *row2 = new QHBoxLayout;
    row2->addWidget(m_cmdRestore);
    row2->addWidget(m_cmdPrint);
    row2->addStretch();
    layout->addLayout(row1);
    layout->addLayout(row2);

    // The items below the buttons scroll where the screen is too short for
    // them; the buttons stay in view above them.
    auto *fields = new QWidget;
    auto *itemsLayout = new QVBoxLayout(fields);
    itemsLayout->setContentsMargins(0, 0, 0, 0);
    auto makeFrame = [&](const char *title, const char *name, const auto &items) {
        auto *frame = new QGroupBox(title, this);
        frame->setObjectName(name);
        auto *grid = new QGridLayout(frame);
        int row = 0;
        // The item number indexes the arrays and names the widgets, while row only counts places
        // within the frame. Item 17, for example, sits in row 0 of Sleep Environment.
        for (int i : items) {
            m_lblValue[i] = new QLabel(QString::fromStdString(s.Label[i]), frame);
            m_lblValue[i]->setObjectName(QString("lblValue_%1").arg(i));
            m_pValue[i] = new QLineEdit(frame);
            m_pValue[i]->setObjectName(QString("pValue_%1").arg(i));
            m_pValue[i]->setMaximumWidth(110);
            grid->addWidget(m_lblValue[i], row, 0);
            grid->addWidget(m_pValue[i], row, 1);
            ++row;
        }
        // Adding the frame to this layout makes the scrolled widget its parent in place of the
        // dialog.
        itemsLayout->addWidget(frame);
        return frame;
    };
    makeFrame("", "fraParameters", kParameterItems);
    makeFrame("Sleep Environment", "fraSleepEnvironment", kSleepEnvironmentItems);
    m_fraSlowRecovery = makeFrame("Slow Recovery", "fraSlowRecovery", kSlowRecoveryItems);
    // ShowLock decides the visibility from the store, first at the end of this constructor. The
    // fields of a hidden frame still exist and are filled like the others.
    m_fraSlowRecovery->setVisible(false);
    auto *scrolled = new platform::ScrollingPart(fields, Qt::Vertical, this);
    scrolled->setObjectName("itemsPart");
    layout->addWidget(scrolled);

    for (int i = 0; i < ModelParamStore::ItemCount; ++i) {
        connect(m_pValue[i], &QLineEdit::textChanged, this,
                [this, i](const QString &text) { ItemEdited(i, text); });
        // editingFinished comes on Enter as well as on loss of focus, so both lead to a check.
        connect(m_pValue[i], &QLineEdit::editingFinished, this, [this] { LeaveItem(); });
    }
    connect(m_cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(m_cmdCancel, &QPushButton::clicked, this, [this] { reject(); });
    connect(m_cmdEnable, &QPushButton::clicked, this, [this] { cmdEnable_Click(); });
    connect(m_cmdRestore, &QPushButton::clicked, this, [this] { cmdRestore_Click(); });
    connect(m_cmdPrint, &QPushButton::clicked, this, [this] { PrintIt(); });

    ShowStore();
}

ModelParams::~ModelParams()
{
    // The items lose their focus while the window is taken apart; leaving an
    // item must not reach this half-destroyed dialog then.
    for (QLineEdit *e : m_pValue)
        if (e)
            disconnect(e, nullptr, this, nullptr);
}

ModelParamStore &ModelParams::store()
{
    return m_app.ModelParams;
}

void ModelParams::ShowModal()
{
    // exec returns only when the dialog has been closed. Its result is not passed on; the outcome
    // is kept in the store, where Activate presets Canceled.
    exec();
}

void ModelParams::showEvent(QShowEvent *event)
{
    // The store is activated before the dialog appears, so old texts are not seen. Fitting to the
    // screen comes last, when it is settled whether Slow Recovery is shown.
    Activate();
    QDialog::showEvent(event);
    platform::FitOnScreen(*this, TopAt::Middle);
}

void ModelParams::Activate()
{
    // Any way out but OK counts as cancelled.
    store().Canceled = true;
    store().Activate();
    setWindowTitle(QString::fromStdString(store().Caption));
    ShowStore();
}

void ModelParams::ShowStore()
{
    // setText emits textChanged just as typing does, and the flag makes ItemEdited ignore it while
    // the fields are filled.
    m_showing = true;
    for (int i = 0; i < ModelParamStore::ItemCount; ++i) {
        m_lblValue[i]->setText(QString::fromStdString(store().Label[i]));
        const QString text = QString::fromStdString(store().Text[i]);
        // An equal text is not set again, since setText would move the cursor to the end and drop
        // the selection and the undo history.
        if (m_pValue[i]->text() != text)
            m_pValue[i]->setText(text);
    }
    m_showing = false;
    ShowLock();
}

void ModelParams::ShowLock()
{
    const ModelParamStore &s = store();
    for (int i = 0; i < ModelParamStore::ItemCount; ++i) {
        QLineEdit *e = m_pValue[i];
        e->setReadOnly(s.ReadOnly(i));
        // The grey background marks the items that no unlocking opens. Items that are closed only
        // by the lock keep their normal colour.
        if (ModelParamStore::AlwaysReadOnly(i)) {
            QPalette p = e->palette();
            p.setColor(QPalette::Base, QColor(221, 221, 221));
            e->setPalette(p);
        }
        e->update();
    }
    m_cmdRestore->setEnabled(s.RestoreEnabled());
    m_cmdEnable->setText(QString::fromStdString(s.LockCaption()));
    m_fraSlowRecovery->setVisible(s.SlowRecoveryVisible);
}

void ModelParams::ItemEdited(int item, const QString &text)
{
    if (m_showing)
        return;
    // The text goes into the store unchecked, half-typed numbers included. CheckItems judges it
    // later, when the item is left or OK is pressed.
    store().Text[static_cast<std::size_t>(item)] = text.toStdString();
}

bool ModelParams::LeaveItem()
{
    // A negative result means that all items passed; otherwise it is the number of the failing
    // item. With 3, field 3 takes the text the store holds after the check and gets the focus
    // back. The false result keeps cmdOK_Click from closing the dialog.
    const int bad = store().CheckItems(m_app);
    if (bad < 0)
        return true;
    m_showing = true;
    m_pValue[bad]->setText(QString::fromStdString(store().Text[bad]));
    m_showing = false;
    m_pValue[bad]->setFocus();
    return false;
}

void ModelParams::cmdOK_Click()
{
    // An item still being typed in is checked as if it had been left.
    if (!LeaveItem())
        return;
    store().OK(m_app);
    accept();
}

void ModelParams::reject()
{
    // The Cancel button and Escape both arrive here. The store is cancelled and the fields
    // refilled before the dialog closes, so that field and store agree if closing makes an item
    // lose its focus and sets off a check.
    store().Cancel();
    ShowStore();
    QDialog::reject();
}

void ModelParams::cmdEnable_Click()
{
    try {
        // A function set in askPassword takes the place of the password dialog. The store receives
        // the question as a callback, so it decides whether to ask at all.
        std::function<bool()> ask = askPassword;
        if (!ask)
            ask = [this] {
                Password dialog(m_app, this);
                return dialog.Ask();
            };
        store().EnableChanges(ask);
    } catch (const std::exception &) {
        // A failing lock dialog leaves the lock as it was.
    }
    // Runs after a failure too, so that the fields and the button's caption show the lock as it
    // really is.
    ShowLock();
}

void ModelParams::cmdRestore_Click()
{
    store().RestoreDefaults(m_app);
    // Title and fields are read again because the store may have changed both. The dialog stays
    // open.
    setWindowTitle(QString::fromStdString(store().Caption));
    ShowStore();
}

void ModelParams::PrintIt()
{
    // ItemEdited has already put the typed text into the store, so nothing needs collecting from
    // the fields first.
    store().PrintIt(m_app);
}

} // namespace quav
