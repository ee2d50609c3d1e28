#include "maintenance/nachpruefen3fenster.h"

#include "dialogs/dialogs.h"
#include "maintenance/form1.h"
#include "maintenance/ueberfluessigeloeschung.h"
#include "settings/module1.h"
#include "window/modal.h"
#include "window/mousepointer.h"
#include "window/named.h"
#include "window/twips.h"

#include <QCloseEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

namespace maintenance {
namespace {

// The design in twips: the list fills the window above the buttons.
constexpr int kRandBreite = 200, kRandHöhe = 1140, kKnopfAbstand = 975;
constexpr int kLinks = 100, kOben = 120;
constexpr int kKnopfBreite = 3255, kKnopfHöhe = 375, kKnopfLücke = 240;
constexpr int kFensterBreite = 9000, kFensterHöhe = 5400;

} // namespace

NachPrüfen3Fenster::NachPrüfen3Fenster(Form1& form1, QStringList& liste, const char* name,
                                       const char* aktionName)
    : QWidget(&form1, Qt::Window), form1(form1), m_liste(liste) {
    using platform::named;
    setObjectName(QString::fromUtf8(name));
    lstZusätzlicheDateien = named(new QListWidget(this), "lstZusätzlicheDateien");
    lstZusätzlicheDateien->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_aktion = named(new QPushButton(this), aktionName);
    btnAbbrechen = named(new QPushButton(this), "btnAbbrechen");
    resize(platform::twipsToPixelsX(kFensterBreite), platform::twipsToPixelsY(kFensterHöhe));
}

void NachPrüfen3Fenster::ListeZeigen() {
    lstZusätzlicheDateien->clear();
    lstZusätzlicheDateien->addItems(m_liste);
    if (lstZusätzlicheDateien->count() > 0)
        lstZusätzlicheDateien->setCurrentRow(0, QItemSelectionModel::NoUpdate);
}

void NachPrüfen3Fenster::Form_Resize() {
    const double breite = platform::pixelsToTwipsX(width());
    const double hoehe = platform::pixelsToTwipsY(height());
    // A window made too small keeps what still fits.
    lstZusätzlicheDateien->setGeometry(platform::twipsRect(
        kLinks, kOben, int(qMax(0.0, breite - kRandBreite)), int(qMax(0.0, hoehe - kRandHöhe))));
    const int oben = int(qMax(0.0, hoehe - kKnopfAbstand));
    // The captions decide the buttons' width where the design's is too small.
    int knopfBreite = platform::twipsToPixelsX(kKnopfBreite);
    for (const QPushButton* knopf : {m_aktion, btnAbbrechen})
        knopfBreite = qMax(knopfBreite, knopf->sizeHint().width());
    const int knopfHöhe = qMax(platform::twipsToPixelsY(kKnopfHöhe), m_aktion->sizeHint().height());
    const QPoint links = platform::twipsRect(kLinks, oben, 0, 0).topLeft();
    m_aktion->setGeometry(QRect(links, QSize(knopfBreite, knopfHöhe)));
    btnAbbrechen->setGeometry(
        QRect(links + QPoint(knopfBreite + platform::twipsToPixelsX(kKnopfLücke), 0),
              QSize(knopfBreite, knopfHöhe)));
}

QStringList NachPrüfen3Fenster::markierte() const {
    QStringList namen;
    for (int i = 0; i < lstZusätzlicheDateien->count(); ++i) {
        if (lstZusätzlicheDateien->item(i)->isSelected())
            namen << lstZusätzlicheDateien->item(i)->text();
    }
    return namen;
}

void NachPrüfen3Fenster::entfernen(const QString& eintrag) {
    for (int i = 0; i < lstZusätzlicheDateien->count(); ++i) {
        if (lstZusätzlicheDateien->item(i)->text() == eintrag) {
            delete lstZusätzlicheDateien->takeItem(i);
            break;
        }
    }
    m_liste.removeOne(eintrag);
}

void NachPrüfen3Fenster::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    Form_Resize();
}

void NachPrüfen3Fenster::closeEvent(QCloseEvent* event) {
    // The window stays, hidden, with its list.
    event->ignore();
    schliessen();
    hide();
}

// ---- NachPrüfen3Löschen ------------------------------------------------------

NachPrüfen3Löschen::NachPrüfen3Löschen(Form1& form1)
    : NachPrüfen3Fenster(form1, form1.bericht().lstNachPrüfen3Löschen, "NachPrüfen3Löschen",
                         "btnLöschen") {
    btnLöschen = m_aktion;
    connect(btnLöschen, &QPushButton::clicked, this,
            [this] { this->form1.ausführen([this] { btnLöschen_Click(); }); });
    connect(btnAbbrechen, &QPushButton::clicked, this,
            [this] { this->form1.ausführen([this] { btnAbbrechen_Click(); }); });
    Form_Load();
}

void NachPrüfen3Löschen::Form_Load() {
    using settings::text;
    setWindowTitle(text(1343));
    btnLöschen->setText(text(1344));
    btnLöschen->setToolTip(text(1432));
    btnAbbrechen->setText(text(3013));
    ListeZeigen();
    SchreibgeschütztGemeldet = false;
    Form_Resize();
}

void NachPrüfen3Löschen::btnLöschen_Click() {
    const QStringList namen = markierte();
    // A run that holds the album read-only, or whose album has become
    // write-protected, changes no file of it; the list stays as it is. Files
    // are deleted only after a question that names how many; No leaves
    // everything as it is.
    if (!namen.isEmpty() && form1.SchreibschutzAbweisen())
        return;
    if (!namen.isEmpty() &&
        !platform::askYesNo(settings::text(1580) + QString::number(namen.size()),
                            platform::Icon::Question))
        return;

    platform::setMousePointer(platform::Pointer::Hourglass);
    lstZusätzlicheDateien->hide();
    ÜberflüssigeLöschung löschung(form1.album(), SchreibgeschütztGemeldet);
    const ÜberflüssigeLöschung::Ende ende =
        löschung.löschen(namen, [this](const QString& name) { entfernen(name); });
    lstZusätzlicheDateien->show();
    platform::setMousePointer(platform::Pointer::Default);
    ÜberflüssigeLöschung::endeMelden(ende);
    form1.befundErledigt();
}

void NachPrüfen3Löschen::btnAbbrechen_Click() {
    SchreibgeschütztGemeldet = false;
    hide();
}

void NachPrüfen3Löschen::schliessen() {
    SchreibgeschütztGemeldet = false;
}

// ---- NachPrüfen3Aufnehmen ----------------------------------------------------

NachPrüfen3Aufnehmen::NachPrüfen3Aufnehmen(Form1& form1)
    : NachPrüfen3Fenster(form1, form1.bericht().lstNachPrüfen3Aufnehmen, "NachPrüfen3Aufnehmen",
                         "btnAufnehmen") {
    btnAufnehmen = m_aktion;
    connect(btnAufnehmen, &QPushButton::clicked, this,
            [this] { this->form1.ausführen([this] { btnAufnehmen_Click(); }); });
    connect(btnAbbrechen, &QPushButton::clicked, this,
            [this] { this->form1.ausführen([this] { btnAbbrechen_Click(); }); });
    Form_Load();
}

void NachPrüfen3Aufnehmen::Form_Load() {
    using settings::text;
    setWindowTitle(text(1341));
    btnAufnehmen->setText(text(1342));
    btnAufnehmen->setToolTip(text(1432));
    btnAbbrechen->setText(text(3013));
    DateienÜbergeben = false;
    ListeZeigen();
    Form_Resize();
}

void NachPrüfen3Aufnehmen::btnAufnehmen_Click() {
    // In the list's order, top to bottom; the generation's own list sorts.
    const QStringList namen = markierte();
    // The generation writes records: an album that cannot be written (held
    // read-only, or write-protected since) is refused before anything leaves
    // the list.
    if ((!namen.isEmpty() || DateienÜbergeben) && form1.SchreibschutzAbweisen())
        return;
    for (const QString& name : namen) {
        form1.zustand().lstZuGenerieren << name;
        DateienÜbergeben = true;
        entfernen(name);
    }
    form1.befundErledigt();
    hide();
    // The log viewer goes too: the generation's window takes its place.
    if (QWidget* logLesen = form1.findChild<QWidget*>(QStringLiteral("LogLesen")))
        logLesen->hide();
    if (DateienÜbergeben)
        form1.btnGenerieren_Click();
    // What was not selected goes as well.
    lstZusätzlicheDateien->clear();
    m_liste.clear();
}

void NachPrüfen3Aufnehmen::btnAbbrechen_Click() {
    hide();
}

void NachPrüfen3Aufnehmen::schliessen() {
    DateienÜbergeben = false;
}

} // namespace maintenance
