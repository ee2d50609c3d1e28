/*
 * Lets the user pick an export folder in a modal window and hands an accepted one to the caller's
 * string and the settings. The constructor builds the widgets, fills the drive list and connects
 * the signals before Form_Load selects the stored folder in them. From then on the drive list
 * decides the root of the tree, and Dir1Path reads the choice back. Two members carry state
 * between calls: m_laufwerk is the drive to return to when another cannot be read, and
 * m_testErgebnis is the last folder test, which closeEvent evaluates.
 */
#include "zielverzeichnisform.h"

#include "dialogs/dialogs.h"
#include "exchange/zielordner.h"
#include "settings/module1.h"
#include "window/modal.h"
#include "window/named.h"
#include "window/twips.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QStorageInfo>
#include <QTreeView>

#include <cerrno>
#include <cstring>
#include <dirent.h>

namespace exchange {
namespace {

using platform::CrLf;
using platform::named;

template <typename W> W* platz(W* widget, int left, int top, int width, int height) {
    widget->setGeometry(platform::twipsRect(left, top, width, height));
    return widget;
}

QLabel* umbrechend(QLabel* label) {
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return label;
}

// Errno of opening a folder for reading; 0 when it can be read.
int lesefehler(const QString& folder) {
    // Opening the folder is the test itself, since the attempt yields the errno that the drive
    // message shows.
    DIR* dir = ::opendir(QFile::encodeName(folder).constData());
    if (!dir)
        return errno;
    ::closedir(dir);
    return 0;
}

} // namespace

ZielVerzeichnisForm::ZielVerzeichnisForm(Ziel ziel, QWidget* parent)
    : QWidget(parent), m_ziel(std::move(ziel)) {
    setObjectName(QStringLiteral("ZielVerzeichnisForm"));
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    // zeigen keeps the window on the stack, so closing must not delete it.
    setAttribute(Qt::WA_DeleteOnClose, false);
    setFixedSize(platform::twipsToPixelsX(8400), platform::twipsToPixelsY(6000));

    m_model = new QFileSystemModel(this);
    m_model->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot);
    m_model->setRootPath(QStringLiteral("/"));
    Dir1 = platz(named(new QTreeView(this), "Dir1"), 120, 120, 4200, 4800);
    Dir1->setModel(m_model);
    for (int column = 1; column < m_model->columnCount(); ++column)
        Dir1->hideColumn(column);
    Dir1->header()->hide();
    Drive1 = platz(named(new QComboBox(this), "Drive1"), 120, 5100, 4200, 330);
    Label1 = umbrechend(platz(named(new QLabel(this), "Label1"), 4500, 120, 3780, 1500));
    Label2 = umbrechend(platz(named(new QLabel(this), "Label2"), 4500, 1740, 3780, 1200));
    Label3 = umbrechend(platz(named(new QLabel(this), "Label3"), 4500, 3060, 3780, 900));
    btnOk = platz(named(new QPushButton(this), "btnOk"), 4500, 4440, 1800, 420);
    btnAbbrechen = platz(named(new QPushButton(this), "btnAbbrechen"), 6480, 4440, 1800, 420);
    btnOk->setDefault(true);
    btnOk->setAutoDefault(true);

    laufwerkeFüllen();
    connect(Drive1, &QComboBox::currentIndexChanged, this, [this] { Drive1_Change(); });
    connect(btnOk, &QPushButton::clicked, this, &ZielVerzeichnisForm::btnOk_Click);
    connect(btnAbbrechen, &QPushButton::clicked, this, &ZielVerzeichnisForm::btnAbbrechen_Click);
    Form_Load();
}

ZielVerzeichnisForm::~ZielVerzeichnisForm() = default;

// The pointers and callbacks in ziel are used until the window closes, so what they refer to must
// outlive this call.
void ZielVerzeichnisForm::zeigen(Ziel ziel, QWidget* parent) {
    ZielVerzeichnisForm form(std::move(ziel), parent);
    platform::showModally(&form);
}

void ZielVerzeichnisForm::laufwerkeFüllen() {
    QStringList wurzeln;
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
        if (volume.isValid() && volume.isReady())
            wurzeln << volume.rootPath();
    }
    wurzeln.removeDuplicates();
    wurzeln.sort();
    // Filling an empty combo box makes its first entry current; blocked, this cannot run
    // Drive1_Change.
    const QSignalBlocker blocker(Drive1);
    Drive1->addItems(wurzeln);
}

void ZielVerzeichnisForm::Form_Load() {
    if (m_ziel.fenstermodus && m_ziel.fenstermodus() && m_ziel.viewer)
        move(m_ziel.viewer->pos());
    setWindowTitle(settings::text(1102));
    Label1->setText(settings::text(1103));
    Label2->setText(settings::text(1104));
    Label3->setText(settings::text(1105));
    btnOk->setText(settings::text(3001));
    btnAbbrechen->setText(settings::text(3013));

    const QString gespeichert = settings::module1().PublicExportTargetFolder;
    // Sets the first test result: with no stored folder it is ".", so closing the window without a
    // choice calls ohneOrdner.
    ordnerTest(gespeichert);
    // A stored folder that is gone leaves the lists on the current folder.
    if (!setDir1Path(gespeichert))
        setDir1Path(QDir::currentPath());
}

// The root has no name of its own, so it yields "/" instead of the empty result that means a
// missing folder; /a/Bilder yields "Bilder".
QString ZielVerzeichnisForm::ordnerTest(const QString& path) {
    if (path.isEmpty())
        m_testErgebnis = QStringLiteral(".");
    else if (QFileInfo(path).isDir())
        m_testErgebnis =
            QFileInfo(path).fileName().isEmpty() ? QStringLiteral("/") : QFileInfo(path).fileName();
    else
        m_testErgebnis.clear();
    return m_testErgebnis;
}

bool ZielVerzeichnisForm::setDir1Path(const QString& path) {
    if (path.isEmpty() || !QFileInfo(path).isDir())
        return false;
    const QString absolut = QFileInfo(path).absoluteFilePath();
    const int laufwerk = Drive1->findText(laufwerkVon(absolut));
    if (laufwerk >= 0 && laufwerk != Drive1->currentIndex()) {
        // Drive1_Change would move the tree to the drive's root, so it stays out while the folder
        // is being set.
        const QSignalBlocker blocker(Drive1);
        Drive1->setCurrentIndex(laufwerk);
    }
    m_laufwerk = Drive1->currentIndex();
    Dir1->setRootIndex(m_model->index(Drive1->currentText()));
    const QModelIndex index = m_model->index(absolut);
    Dir1->setCurrentIndex(index);
    Dir1->expand(index);
    Dir1->scrollTo(index);
    return true;
}

// Without a current tree entry the chosen drive's root stands in; with no drive either, the result
// is empty.
QString ZielVerzeichnisForm::Dir1Path() const {
    const QModelIndex index = Dir1->currentIndex();
    if (index.isValid())
        return m_model->filePath(index);
    return Drive1->currentText();
}

void ZielVerzeichnisForm::Drive1_Change() {
    const QString laufwerk = Drive1->currentText();
    // The drive is tried before the tree moves. On failure errno 13, say, appears as
    // "Errorcode=13", and the list returns to m_laufwerk with signals blocked, as the reset would
    // otherwise call this method again.
    if (const int fehler = lesefehler(laufwerk)) {
        platform::msgBox(settings::text(2101) + laufwerk + CrLf + QStringLiteral("Errorcode=") +
                         QString::number(fehler) + CrLf + QStringLiteral("Errortext=") +
                         QString::fromLocal8Bit(std::strerror(fehler)));
        const QSignalBlocker blocker(Drive1);
        Drive1->setCurrentIndex(m_laufwerk);
        return;
    }
    m_laufwerk = Drive1->currentIndex();
    Dir1->setRootIndex(m_model->index(laufwerk));
    // The root itself becomes the current entry, so OK straight after a drive change is refused
    // until a folder below it is picked.
    Dir1->setCurrentIndex(m_model->index(laufwerk));
}

void ZielVerzeichnisForm::btnOk_Click() {
    if (m_ziel.blnUnloadExportForm)
        *m_ziel.blnUnloadExportForm = false;
    const QString pfad = Dir1Path();
    const ZielordnerEinwand einwand = zielordnerPrüfen(pfad, m_ziel.programmordner);
    // The window keeps the outcome of its last folder test for its close.
    if (einwand != ZielordnerEinwand::Wurzel)
        ordnerTest(pfad);
    if (einwand != ZielordnerEinwand::Keiner) {
        platform::msgBox(einwandMeldung(einwand, pfad));
        return;
    }
    settings::Module1& m = settings::module1();
    m.PublicExportTargetFolder = pfad;
    if (m_ziel.ZielVerzeichnis)
        *m_ziel.ZielVerzeichnis = pfad;
    m.WriteExportTargetFolder(pfad);
    platform::msgBox(settings::text(2194) + CrLf + settings::text(2195));
    // ordnerTest has stored a real folder name by now, so this close does not call ohneOrdner.
    close();
}

void ZielVerzeichnisForm::btnAbbrechen_Click() {
    // closeEvent, and with it ohneOrdner where it applies, runs inside close(), before the flag is
    // set.
    close();
    if (m_ziel.blnUnloadExportForm)
        *m_ziel.blnUnloadExportForm = true;
}

void ZielVerzeichnisForm::closeEvent(QCloseEvent* event) {
    if ((m_testErgebnis == QLatin1String(".") || Dir1Path().isEmpty()) && m_ziel.ohneOrdner)
        m_ziel.ohneOrdner();
    QWidget::closeEvent(event);
}

void ZielVerzeichnisForm::keyPressEvent(QKeyEvent* event) {
    // A plain QWidget does not pass Enter to its default button as QDialog does, so a key no child
    // consumed is taken as OK here.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        btnOk_Click();
        return;
    }
    QWidget::keyPressEvent(event);
}

} // namespace exchange
