/*
 * Builds the import options dialog in code and keeps it in step with an options store. A change in
 * a control goes to the store at once, and refresh carries the store's values back to the
 * controls. Ask loads the store, runs the modal loop and reports how it ended: OK confirms through
 * the store, while Cancel and Escape both pass through reject, which has the store cancel. The
 * prompt class at the end creates the dialog at its first use and shows the same one again for
 * later commands.
 */
#include "frame/Import.h"

#include "core/AppState.h"
#include "frame/HelpKey.h"
#include "frame/HelpTopics.h"
#include "frame/frmLocation.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace quav {

namespace {

QString qs(const std::string &text)
{
    return QString::fromStdString(text);
}

// Message texts end their lines with CR LF; a label wants plain line ends.
QString labelText(const std::string &text)
{
    QString t = qs(text);
    t.replace("\r\n", "\n");
    return t;
}

} // namespace

Import::Import(AppState &app, QWidget *parent) : QDialog(parent), m_app(app), m_store(app)
{
    setObjectName("Import");
    help::SetTopic(this, help::ImportData);
    setWindowTitle("Import Schedule Info");
    setModal(true);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint & ~Qt::WindowCloseButtonHint);

    auto *outer = new QHBoxLayout(this);
    auto *left = new QVBoxLayout;
    m_label1 = new QLabel("File:", this);
    m_label1->setObjectName("Label1");
    m_lblImFile = new QLabel(this);
    m_lblImFile->setObjectName("lblImFile");
    m_lblImFile->setFrameStyle(QFrame::Box | QFrame::Plain);
    m_lblImFile->setMinimumWidth(200);
    m_fList = new QListWidget(this);
    m_fList->setObjectName("FList");
    left->addWidget(m_label1);
    left->addWidget(m_lblImFile);
    left->addWidget(m_fList);
    left->addStretch();
    outer->addLayout(left);

    auto *frmImp = new QWidget(this);
    frmImp->setObjectName("frmImp");
    auto *right = new QVBoxLayout(frmImp);
    auto *buttons = new QHBoxLayout;
    auto *ok = new QPushButton("OK", frmImp);
    ok->setObjectName("cmdImportOK");
    ok->setDefault(true);
    auto *cancel = new QPushButton("Cancel", frmImp);
    cancel->setObjectName("cmdImportCancel");
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    right->addLayout(buttons);
    m_chkZulu = new QCheckBox("Import file has Zulu times", frmImp);
    m_chkZulu->setObjectName("chkZulu");
    m_chkWork = new QCheckBox("Import Work intervals", frmImp);
    m_chkWork->setObjectName("chkWork");
    auto *label2 = new QLabel("Schedule location", frmImp);
    label2->setObjectName("Label2");
    m_lblLocation = new QLabel("none", frmImp);
    m_lblLocation->setObjectName("lblLocation");
    auto *change = new QPushButton("Change Schedule Location", frmImp);
    change->setObjectName("cmdChangeLocation");
    m_chkSmooth = new QCheckBox("Smooth data during input", frmImp);
    m_chkSmooth->setObjectName("chkSmooth");
    m_frmSmooth = new QWidget(frmImp);
    m_frmSmooth->setObjectName("frmSmooth");
    auto *smooth = new QVBoxLayout(m_frmSmooth);
    smooth->setContentsMargins(0, 0, 0, 0);
    auto *label3 = new QLabel("Minutes", m_frmSmooth);
    label3->setObjectName("Label3");
    m_cboSmooth = new QComboBox(m_frmSmooth);
    m_cboSmooth->setObjectName("cboSmooth");
    m_cboSmooth->setEditable(false);
    for (const std::string &item : ImportOptionsStore::SmoothItems())
        m_cboSmooth->addItem(qs(item));
    smooth->addWidget(label3);
    smooth->addWidget(m_cboSmooth);
    for (QWidget *w : std::initializer_list<QWidget *>{m_chkZulu, m_chkWork, label2, m_lblLocation,
                                                       change, m_chkSmooth, m_frmSmooth})
        right->addWidget(w);
    right->addStretch();
    outer->addWidget(frmImp);

    connect(ok, &QPushButton::clicked, this, [this] { cmdImportOK_Click(); });
    connect(cancel, &QPushButton::clicked, this, [this] { reject(); });
    connect(change, &QPushButton::clicked, this, [this] { cmdChangeLocation_Click(); });
    connect(m_chkZulu, &QCheckBox::toggled, this, [this](bool on) { m_store.setZulu(on); });
    connect(m_chkWork, &QCheckBox::toggled, this, [this](bool on) { m_store.setWork(on); });
    connect(m_chkSmooth, &QCheckBox::toggled, this, [this](bool on) {
        m_store.setSmooth(on);
        m_frmSmooth->setVisible(on);
    });
    // Connected after the list is filled: adding the first item moves the index from -1 to 0, and
    // that signal would otherwise write a choice to the store which the user never made.
    connect(m_cboSmooth, &QComboBox::currentIndexChanged, this,
            [this](int index) { m_store.setSmoothIndex(index); });
}

bool Import::Ask(const std::vector<std::string> &files)
{
    // The store must have the files before refresh, which reads the label, the file list and the
    // options from it.
    m_store.activate(files);
    refresh();
    Canceled = false;
    // Found by the object name set in the constructor; a new name there must be carried over here,
    // or the lookup returns null.
    findChild<QPushButton *>("cmdImportOK")->setFocus();
    exec();
    return !Canceled;
}

// Brings every control to the store's state. One file shows its name in the label, while a batch
// shows the list instead.
void Import::refresh()
{
    m_label1->setText(labelText(m_store.label()));
    m_lblImFile->setText(qs(m_store.fileText()));
    m_fList->clear();
    if (m_store.batch())
        for (const std::string &f : m_store.files())
            m_fList->addItem(qs(f));
    m_lblImFile->setVisible(!m_store.batch());
    m_fList->setVisible(m_store.batch());
    m_lblLocation->setText(qs(m_store.locationText()));
    m_chkWork->show();
    // Without the blockers each setter would fire its toggled or index handler and write to the
    // store in the middle of the refresh. The handler that shows or hides the minutes is silenced
    // too, so that is done by hand below.
    const QSignalBlocker b1(m_chkZulu), b2(m_chkWork), b3(m_chkSmooth), b4(m_cboSmooth);
    m_chkZulu->setChecked(m_store.zulu());
    m_chkWork->setChecked(m_store.work());
    m_chkSmooth->setChecked(m_store.smooth());
    m_frmSmooth->setVisible(m_store.smooth());
    m_cboSmooth->setCurrentIndex(m_store.smoothIndex());
}

// The store is told before the location dialog opens, and again only when a place was confirmed.
// After a cancel the second call and the new label text are skipped.
void Import::cmdChangeLocation_Click()
{
    m_store.placeToEdit();
    frmLocation location(m_app, this);
    location.UseDefaultLocation = false;
    location.exec();
    if (location.Canceled)
        return;
    m_store.placeChosen();
    m_lblLocation->setText(qs(m_store.locationText()));
}

void Import::cmdImportOK_Click()
{
    m_store.ok();
    Canceled = false;
    accept();
}

void Import::reject()
{
    // The store cancels first, so that refresh shows the values it holds afterwards. The flag is
    // set before the base class ends the modal loop, because Ask reads it as soon as exec returns.
    m_store.cancel();
    refresh();
    Canceled = true;
    QDialog::reject();
}

} // namespace quav

namespace quav {

ImportOptionsDialogPrompt::~ImportOptionsDialogPrompt() = default;

bool ImportOptionsDialogPrompt::Ask(const std::vector<std::string> &files)
{
    // The dialog has a Qt parent as well as this owner, so the prompt must go before the parent
    // deletes its children. As a member of the parent window it does, since members are destroyed
    // before the base class.
    if (!m_dialog)
        m_dialog = std::make_unique<Import>(m_app, m_parent);
    return m_dialog->Ask(files);
}

} // namespace quav
