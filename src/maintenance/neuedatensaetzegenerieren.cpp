/*
 * Collects files and default values for new album records and starts the run that an outside
 * caller supplies as StartAktion. The constructor builds and wires the controls; Form_Load then
 * sets the captions, opens the album, fills the lists and places the window, and must have
 * returned true before the window is shown. List1 and the set m_einträge hold the same entries,
 * one for order and one for quick lookup, and are changed together in EintragHinzufügen. An event
 * filter feeds drops on the list and keys and focus changes of the name boxes to the handlers.
 * While LaufAktiv is set, drops are refused and closing becomes a request in AbbruchGewünscht.
 */
#include "maintenance/neuedatensaetzegenerieren.h"

#include "dialogs/dialogs.h"
#include "maintenance/form1.h"
#include "settings/module1.h"
#include "window/keys.h"
#include "window/mousepointer.h"
#include "window/named.h"
#include "window/twips.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>

namespace maintenance {
namespace {

// The client area of the design, in twips.
constexpr int kGenerierenBreite = 8850, kGenerierenHöhe = 8460;

// Insertion and lookup in m_einträge must both use this key. "A.JPG" and "a.jpg" fold to the same
// one and count as the same entry.
QString eintragSchlüssel(const QString& text) {
    return text.toCaseFolded();
}

} // namespace

// The layout and the connections use the control pointers, so createControls() has to come first.
// Captions and album data wait for Form_Load.
NeueDatensätzeGenerieren::NeueDatensätzeGenerieren(Form1& form1)
    : QDialog(&form1, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      m_form1(form1) {
    setObjectName(QStringLiteral("NeueDatensätzeGenerieren"));
    createControls();
    layOutControls();
    connectControls();
}

NeueDatensätzeGenerieren::~NeueDatensätzeGenerieren() = default;

void NeueDatensätzeGenerieren::createControls() {
    using platform::named;
    Label1 = named(new QLabel(this), "Label1");
    Label1->setWordWrap(true);
    btnStart = named(new QPushButton(this), "btnStart");
    // Enter in the window presses Start unless another auto-default button has the focus.
    btnStart->setDefault(true);
    btnAbbrechen = named(new QPushButton(this), "btnAbbrechen");

    FrameStandardWerte = named(new QGroupBox(this), "FrameStandardWerte");
    // Makes one of the four default-value boxes: a list to pick from, with free text allowed.
    auto standardBox = [this](const char* name) {
        auto* box = platform::named(new QComboBox(FrameStandardWerte), name);
        box->setEditable(true);
        // What the user types is the value; it does not join the list.
        box->setInsertPolicy(QComboBox::NoInsert);
        return box;
    };
    Label3 = named(new QLabel(FrameStandardWerte), "Label3");
    cmbSituation = standardBox("cmbSituation");
    Label4 = named(new QLabel(FrameStandardWerte), "Label4");
    cmbOrt = standardBox("cmbOrt");
    Label5 = named(new QLabel(FrameStandardWerte), "Label5");
    cmbLand = standardBox("cmbLand");
    Label6 = named(new QLabel(FrameStandardWerte), "Label6");
    cmbPersonen = standardBox("cmbPersonen");
    Label7 = named(new QLabel(FrameStandardWerte), "Label7");
    txtKommentar = named(new QLineEdit(FrameStandardWerte), "txtKommentar");
    // Radio buttons with the same parent exclude each other. Putting all four into Frame2 and
    // checking OptF below means that one colour is chosen from the start.
    Frame2 = named(new QGroupBox(FrameStandardWerte), "Frame2");
    OptF = named(new QRadioButton(Frame2), "OptF");
    OptSW = named(new QRadioButton(Frame2), "OptSW");
    OptFV = named(new QRadioButton(Frame2), "OptFV");
    OptSV = named(new QRadioButton(Frame2), "OptSV");
    OptF->setChecked(true);
    Label2 = named(new QLabel(FrameStandardWerte), "Label2");
    Label2->setWordWrap(true);

    FrameNutzerDefiniert = named(new QGroupBox(this), "FrameNutzerDefiniert");
    // The object names of the "=" labels do not run in step with the rows, so they are listed. The
    // other names are built from i + 1: index 0 gives "cmbFeld1" and "Combo1".
    static const char* const gleichNamen[5] = {"Label8", "Label9", "Label11", "Label13", "Label15"};
    for (int i = 0; i < 5; ++i) {
        const QByteArray n = QByteArray::number(i + 1);
        lblFeldname[i] =
            named(new QLabel(FrameNutzerDefiniert), QByteArray("lblFeldname" + n).constData());
        // Not editable, unlike the value box beside it: a column can be picked from the list but
        // not invented. With no row selected its text is empty, and the rest of the code reads
        // that as an unused row.
        cmbFeld[i] =
            named(new QComboBox(FrameNutzerDefiniert), QByteArray("cmbFeld" + n).constData());
        lblGleich[i] = named(new QLabel(QStringLiteral("="), FrameNutzerDefiniert), gleichNamen[i]);
        Combo[i] = named(new QComboBox(FrameNutzerDefiniert), QByteArray("Combo" + n).constData());
        Combo[i]->setEditable(true);
        Combo[i]->setInsertPolicy(QComboBox::NoInsert);
    }

    lblDateinamen = named(new QLabel(this), "lblDateinamen");
    List1 = named(new QListWidget(this), "List1");
    // The list takes drops but starts no drags of its own. What a drop does is decided in
    // listenEreignis, before the list's own handling sees the event.
    List1->setAcceptDrops(true);
    List1->viewport()->setAcceptDrops(true);
    List1->setDragDropMode(QAbstractItemView::DropOnly);
    Label17 = named(new QLabel(this), "Label17");
    lblArbeitsfortschritt = named(new QLabel(this), "lblArbeitsfortschritt");
}

void NeueDatensätzeGenerieren::layOutControls() {
    auto x = [](int twips) { return platform::twipsToPixelsX(twips); };
    auto y = [](int twips) { return platform::twipsToPixelsY(twips); };

    auto* knöpfe = new QVBoxLayout;
    knöpfe->addWidget(btnStart);
    knöpfe->addWidget(btnAbbrechen);
    knöpfe->addStretch(1);
    for (QPushButton* knopf : {btnStart, btnAbbrechen})
        knopf->setMinimumWidth(x(1575));
    auto* oben = new QHBoxLayout;
    oben->addWidget(Label1, 1);
    oben->addLayout(knöpfe);

    auto* farben = new QVBoxLayout(Frame2);
    for (QRadioButton* option : {OptF, OptSW, OptFV, OptSV})
        farben->addWidget(option);

    auto* standard = new QGridLayout(FrameStandardWerte);
    // The position in this table is the grid row, so Label3 with cmbSituation lands in row 0 and
    // Label7 with txtKommentar in row 4.
    const std::pair<QLabel*, QWidget*> zeilen[] = {{Label3, cmbSituation},
                                                   {Label4, cmbOrt},
                                                   {Label5, cmbLand},
                                                   {Label6, cmbPersonen},
                                                   {Label7, txtKommentar}};
    int zeile = 0;
    for (const auto& [beschriftung, feld] : zeilen) {
        standard->addWidget(beschriftung, zeile, 0);
        standard->addWidget(feld, zeile, 1);
        ++zeile;
    }
    // The colour frame stands beside the first four rows, which leaves row 4 of that column for
    // Label2.
    standard->addWidget(Frame2, 0, 2, 4, 1);
    standard->addWidget(Label2, 4, 2);
    standard->setColumnStretch(1, 1);
    standard->setColumnMinimumWidth(1, x(3500));

    auto* nutzer = new QGridLayout(FrameNutzerDefiniert);
    for (int i = 0; i < 5; ++i) {
        nutzer->addWidget(lblFeldname[i], i, 0);
        nutzer->addWidget(cmbFeld[i], i, 1);
        nutzer->addWidget(lblGleich[i], i, 2);
        nutzer->addWidget(Combo[i], i, 3);
    }
    // Spare width is shared 2 to 3 between the name boxes and the value boxes; the labels keep
    // their own width.
    nutzer->setColumnStretch(1, 2);
    nutzer->setColumnStretch(3, 3);

    auto* fortschritt = new QHBoxLayout;
    fortschritt->addWidget(Label17);
    fortschritt->addWidget(lblArbeitsfortschritt, 1);
    lblArbeitsfortschritt->setFrameShape(QFrame::Box);

    auto* fenster = new QVBoxLayout(this);
    fenster->addLayout(oben);
    fenster->addWidget(FrameStandardWerte);
    fenster->addWidget(FrameNutzerDefiniert);
    fenster->addWidget(lblDateinamen);
    fenster->addWidget(List1, 1);
    fenster->addLayout(fortschritt);
    List1->setMinimumHeight(y(1500));

    // The design's tab order.
    QList<QWidget*> reihenfolge{List1, btnStart, btnAbbrechen};
    // All five name boxes come before the five value boxes, so Tab goes down the columns and not
    // across a row.
    for (QComboBox* box : cmbFeld)
        reihenfolge << box;
    for (QComboBox* box : Combo)
        reihenfolge << box;
    reihenfolge << cmbSituation << cmbOrt << cmbLand << cmbPersonen << OptF << OptSW << OptFV
                << OptSV << txtKommentar;
    // Links each widget to the one before it. The loop starts at 1 because the first widget has no
    // predecessor.
    for (int i = 1; i < reihenfolge.size(); ++i)
        setTabOrder(reihenfolge[i - 1], reihenfolge[i]);
}

// The buttons act through the main window's ausführen. The name boxes need an event filter because
// their key and focus rules hang on events, not on signals.
void NeueDatensätzeGenerieren::connectControls() {
    connect(btnStart, &QPushButton::clicked, this,
            [this] { m_form1.ausführen([this] { btnStart_Click(); }); });
    connect(btnAbbrechen, &QPushButton::clicked, this,
            [this] { m_form1.ausführen([this] { btnAbbrechen_Click(); }); });
    for (QComboBox* box : cmbFeld)
        box->installEventFilter(this);
    // In a scroll area, drag and drop events arrive at the viewport, so a filter on List1 itself
    // would miss them.
    List1->viewport()->installEventFilter(this);
}

// Sets texts only and needs no album, so it can run before one is open. It must run before
// platzieren(), whose size depends on the captions.
void NeueDatensätzeGenerieren::Texte() {
    using settings::text;
    setWindowTitle(text(1350));
    Label1->setText(text(1351));
    btnStart->setText(text(3101));
    btnAbbrechen->setText(text(3013));
    FrameStandardWerte->setTitle(text(1352));
    Label3->setText(text(1024) + QLatin1Char(':'));
    Label4->setText(text(1025) + QLatin1Char(':'));
    Label5->setText(text(1026) + QLatin1Char(':'));
    Label6->setText(text(1027) + QLatin1Char(':'));
    Label7->setText(text(1030) + QLatin1Char(':'));
    Frame2->setTitle(text(1029) + QLatin1Char(':'));
    OptF->setText(text(1354));
    OptSW->setText(text(1355));
    OptFV->setText(text(1356));
    OptSV->setText(text(1357));
    Label2->setText(text(1353));
    Label2->setToolTip(text(1434));
    FrameNutzerDefiniert->setTitle(text(1358));
    FrameNutzerDefiniert->setToolTip(text(1433));
    for (QLabel* beschriftung : lblFeldname) {
        beschriftung->setText(text(1033));
        beschriftung->setToolTip(text(1433));
    }
    lblDateinamen->setText(text(1359));
    Label17->setText(text(1014));
}

// The order matters: the lists are read from the opened album, and the size is taken once captions
// and visible frames are settled.
bool NeueDatensätzeGenerieren::Form_Load() {
    Texte();
    Variablen.öffnen();
    // Leaves before any list is filled. The caller learns from false that the window is not to be
    // shown.
    if (m_album.öffnen(m_form1.album()) == GenerierungsAlbum::Öffnen::Schreibgeschützt) {
        // A fixed text of the design, German in either language.
        platform::msgBox(QStringLiteral("Bei einer schreibgeschützten Datenbank können keine "
                                        "neuen Sätze generiert werden."));
        return false;
    }
    listenFüllen();
    platzieren();
    List1->setFocus();
    platform::setMousePointer(platform::Pointer::Default);
    return true;
}

// Needs the open album. Name boxes and default boxes are emptied before they are filled, so a
// repeated call would not double their items.
void NeueDatensätzeGenerieren::listenFüllen() {
    // Every name box offers all user-defined columns, sorted as the user
    // reads them.
    const QStringList spalten = m_album.nutzerdefinierteSpalten();
    for (QComboBox* box : cmbFeld) {
        box->clear();
        box->addItems(spalten);
        // Adding items to an empty combo box selects the first one. Without this step every row
        // would start with a column chosen and then demand a value.
        box->setCurrentIndex(-1);
    }
    // The column names come from the album's own naming, because the standard columns are called
    // differently in the two languages.
    const albumdb::AlbumNames namen = m_form1.album().names();
    const std::pair<QComboBox*, QString> standard[] = {{cmbSituation, namen.situation()},
                                                       {cmbOrt, namen.place()},
                                                       {cmbLand, namen.country()},
                                                       {cmbPersonen, namen.persons()}};
    for (const auto& [box, spalte] : standard) {
        const QStringList werte = m_album.standardWerte(spalte);
        box->clear();
        box->addItems(werte);
        box->setCurrentIndex(-1);
        // The default boxes start blank, so a value reaches the new records only when the user
        // picks or types it.
        box->setEditText(QString());
    }
    // All five name boxes hold the same list, so the first one speaks for all. With no
    // user-defined columns the frame goes, and NutzerPaareVollständig() then has nothing to check.
    FrameNutzerDefiniert->setVisible(cmbFeld[0]->count() > 0);
}

// Runs after listenFüllen(), because a hidden frame takes no part in the size hint and the window
// can be smaller without it.
void NeueDatensätzeGenerieren::platzieren() {
    // A fixed border: the design's size, or what the captions of this
    // language need.
    const QSize nötig = sizeHint();
    setFixedSize(qMax(platform::twipsToPixelsX(kGenerierenBreite), nötig.width()),
                 qMax(platform::twipsToPixelsY(kGenerierenHöhe), nötig.height()));
    // At the top edge of the screen, over the middle of the main window.
    move(qMax(0, m_form1.geometry().center().x() - width() / 2), 0);
}

// The label repaints when events are next handled, so a loop that calls this has to let events
// through for the text to be seen.
void NeueDatensätzeGenerieren::fortschrittZeigen(const QString& eintrag) {
    lblArbeitsfortschritt->setText(eintrag);
}

// ---- Entries ------------------------------------------------------------------------------

QStringList NeueDatensätzeGenerieren::Einträge() const {
    // Builds a copy, so later additions to List1 do not change a list already handed out.
    QStringList einträge;
    einträge.reserve(List1->count());
    for (int i = 0; i < List1->count(); ++i)
        einträge << List1->item(i)->text();
    return einträge;
}

// Relies on the list being sorted already, which holds as long as entries come in through here. It
// does not look for duplicates; a caller that wants none asks EnthältEintrag() first.
void NeueDatensätzeGenerieren::EintragHinzufügen(const QString& eintrag) {
    // The list is sorted without regard to case: each entry goes to its
    // place, found by halving.
    int unten = 0, oben = List1->count();
    // The place sought stays between unten and oben. With "a.jpg" and "C.jpg" listed and "B.jpg"
    // to add, mitte is 1 and oben becomes 1; then mitte is 0 and unten becomes 1, so "B.jpg" goes
    // in between.
    while (unten < oben) {
        const int mitte = (unten + oben) / 2;
        // Equality moves to the right, so an entry that differs only in case from one already
        // there is placed behind it.
        if (List1->item(mitte)->text().compare(eintrag, Qt::CaseInsensitive) <= 0)
            unten = mitte + 1;
        else
            oben = mitte;
    }
    List1->insertItem(unten, eintrag);
    // Keeps the lookup set in step with the list. Without it, EnthältEintrag() would deny an entry
    // that is on the screen.
    m_einträge.insert(eintragSchlüssel(eintrag));
}

bool NeueDatensätzeGenerieren::EnthältEintrag(const QString& eintrag) const {
    return m_einträge.contains(eintragSchlüssel(eintrag));
}

// ---- Values -------------------------------------------------------------------------------

LaufWerte NeueDatensätzeGenerieren::laufWerte() const {
    using generierung::Farbcode;
    // Reads the controls as they are at the moment of the call and checks nothing. Incomplete rows
    // are the business of NutzerPaareVollständig().
    LaufWerte werte;
    werte.situation = cmbSituation->currentText();
    werte.ort = cmbOrt->currentText();
    werte.land = cmbLand->currentText();
    werte.personen = cmbPersonen->currentText();
    const std::pair<QRadioButton*, Farbcode> farben[] = {
        {OptF, Farbcode::F}, {OptSW, Farbcode::SW}, {OptFV, Farbcode::FV}, {OptSV, Farbcode::SV}};
    // The four buttons exclude each other, so at most one of them sets the colour.
    for (const auto& [option, code] : farben) {
        if (option->isChecked())
            werte.farbe = code;
    }
    werte.kommentar = txtKommentar->text();

    for (int i = 0; i < 5; ++i) {
        // A row without a column name is skipped, even when its value box holds text.
        const QString spalte = cmbFeld[i]->currentText();
        if (spalte.isEmpty())
            continue;
        const QString wert = Combo[i]->currentText();
        // Column names are one name whatever their case, as the engine
        // takes them.
        auto schon = std::find_if(
            werte.nutzerFelder.begin(), werte.nutzerFelder.end(),
            [&](const auto& paar) { return paar.first.compare(spalte, Qt::CaseInsensitive) == 0; });
        // A repeated column keeps the position and spelling of its first row. "Motiv" = "See" in
        // row 1 and "Motiv" = "Berg" in row 3 give the single pair "Motiv", "Berg".
        if (schon != werte.nutzerFelder.end())
            schon->second = wert;
        else
            werte.nutzerFelder << std::pair{spalte, wert};
    }
    return werte;
}

bool NeueDatensätzeGenerieren::NutzerPaareVollständig() {
    // isVisibleTo asks whether the frame would show if the window did. Plain isVisible would be
    // false before the window is on the screen, and the check would be skipped.
    if (!FrameNutzerDefiniert->isVisibleTo(this))
        return true;
    // Fixed German texts of the design, in either language.
    for (int i = 0; i < 5; ++i) {
        // All rows are searched for a missing value before any is searched for a missing name. If
        // row 1 has a value but no name and row 2 a name but no value, row 2 is reported first.
        if (!cmbFeld[i]->currentText().isEmpty() && Combo[i]->currentText().isEmpty()) {
            platform::msgBox(QStringLiteral("Wenn Sie einen Feldnamen auswählen, müssen Sie auch "
                                            "einen Feldwert eingeben"));
            Combo[i]->setFocus();
            return false;
        }
    }
    for (int i = 0; i < 5; ++i) {
        // The same test the other way round. Blanks count as a value here, because the text is not
        // trimmed.
        if (!Combo[i]->currentText().isEmpty() && cmbFeld[i]->currentText().isEmpty()) {
            platform::msgBox(QStringLiteral("Wenn Sie einen Feldwert eingeben, müssen Sie auch "
                                            "einen Feldnamen auswählen"));
            cmbFeld[i]->setFocus();
            return false;
        }
    }
    return true;
}

// ---- Handlers -----------------------------------------------------------------------------

void NeueDatensätzeGenerieren::btnStart_Click() {
    // A second click while the run lets events through starts nothing.
    if (LaufAktiv || !StartAktion)
        return;
    StartAktion();
}

void NeueDatensätzeGenerieren::btnAbbrechen_Click() {
    if (LaufAktiv) {
        // The run stops after the entry it is at, and closes the window.
        AbbruchGewünscht = true;
        return;
    }
    // Goes through closeEvent(), where the album is closed.
    close();
}

// DropAktion gets the window along with the data, so it can add entries through the public
// methods. Its answer decides whether the drop is accepted.
bool NeueDatensätzeGenerieren::List1_OLEDragDrop(const QMimeData& daten) {
    // The run reads the list by position while it lets events through.
    if (LaufAktiv || !DropAktion)
        return false;
    return DropAktion(*this, daten);
}

// Rows count from 1 here. Only the character is looked at, so the ordinary comma key empties the
// row as well. keyAscii is not changed.
void NeueDatensätzeGenerieren::cmbFeld_KeyPress(int zeile, int& keyAscii) {
    // Backspace, and the comma the number block's decimal key types on a
    // German keyboard: the row is emptied. The key itself goes on.
    if (keyAscii == platform::Key::Back || keyAscii == ',')
        zeileLeeren(zeile);
}

// Takes row numbers 1 to 5 and does nothing for others, which keeps zeile - 1 inside the arrays.
void NeueDatensätzeGenerieren::zeileLeeren(int zeile) {
    if (zeile < 1 || zeile > 5)
        return;
    cmbFeld[zeile - 1]->setCurrentIndex(-1);
    // The value box keeps its list.
    Combo[zeile - 1]->setCurrentIndex(-1);
    // Text typed by hand need not belong to any list item, so the edit line is emptied in its own
    // right.
    Combo[zeile - 1]->clearEditText();
}

// Fills the value box for the column just left. With no column named it returns early and the
// value box stays as it is.
void NeueDatensätzeGenerieren::cmbFeld_LostFocus(int zeile) {
    if (zeile < 1 || zeile > 5)
        return;
    const QString F = cmbFeld[zeile - 1]->currentText();
    if (F.isEmpty())
        return;
    QComboBox* wert = Combo[zeile - 1];
    // The old values belong to whatever column was chosen before. They must go first, or addItems
    // would append the new ones to them.
    wert->clear();
    wert->clearEditText();
    wert->addItems(m_album.nutzerWerte(F));
    // A column without values leaves the box empty, and the user has to type one.
    if (wert->count() > 0)
        wert->setCurrentIndex(0);
}

// A run has to clear LaufAktiv before it closes the window; otherwise its own close would end up
// here as one more request to stop.
void NeueDatensätzeGenerieren::closeEvent(QCloseEvent* event) {
    if (LaufAktiv) {
        // The run ends after its current entry and closes the window then.
        AbbruchGewünscht = true;
        // An ignored close event keeps the window open, so the run does not lose the controls and
        // the connection it is using.
        event->ignore();
        return;
    }
    // The album is let go at once: the exit's compaction needs it free.
    m_album.schliessen();
    // For a visible dialog the base class calls reject() from here, which closes the album once
    // more. schliessen() therefore has to stand a call on an album that is already closed.
    QDialog::closeEvent(event);
}

void NeueDatensätzeGenerieren::reject() {
    // Escape and the close box: the cancel button's rule.
    if (LaufAktiv) {
        AbbruchGewünscht = true;
        return;
    }
    // Escape reaches reject() without a close event, so the album has to be let go here too.
    m_album.schliessen();
    QDialog::reject();
}

// The two kinds of watched widget are treated differently: a drag event that was handled stops
// here, while the name boxes' events go on to the boxes after the rule has run.
bool NeueDatensätzeGenerieren::eventFilter(QObject* watched, QEvent* event) {
    if (watched == List1->viewport() && listenEreignis(event))
        return true;
    for (int i = 0; i < 5; ++i) {
        if (watched == cmbFeld[i]) {
            // Array index 0 is row 1 for the handlers, hence i + 1.
            feldEreignis(i + 1, event);
            break;
        }
    }
    return QDialog::eventFilter(watched, event);
}

bool NeueDatensätzeGenerieren::listenEreignis(QEvent* event) {
    // One cast serves both drag cases, because QDragEnterEvent derives from QDragMoveEvent.
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        // The copy pointer over the list, whatever is dragged; nothing
        // while a run goes.
        auto* ziehen = static_cast<QDragMoveEvent*>(event);
        if (LaufAktiv) {
            ziehen->ignore();
        } else {
            // The action is set first and then confirmed with accept(). acceptProposedAction()
            // would bring back the source's own proposal, which may be a move.
            ziehen->setDropAction(Qt::CopyAction);
            ziehen->accept();
        }
        return true;
    }
    case QEvent::Drop: {
        auto* ablegen = static_cast<QDropEvent*>(event);
        const QMimeData* daten = ablegen->mimeData();
        // Starts as false, so a drop without data, or one whose handler reports nothing, is
        // refused.
        bool genommen = false;
        if (daten)
            m_form1.ausführen([&] { genommen = List1_OLEDragDrop(*daten); });
        if (genommen) {
            // Reporting a copy tells the source program that its files stay where they are. After
            // a reported move it might delete them.
            ablegen->setDropAction(Qt::CopyAction);
            ablegen->accept();
        } else {
            ablegen->ignore();
        }
        return true;
    }
    default:
        // Other events go back to the filter and on to the list, so painting, scrolling and
        // selecting work as usual.
        return false;
    }
}

// Translates Qt events into the row handlers' terms. It returns nothing, so it cannot hold an
// event back from the box.
void NeueDatensätzeGenerieren::feldEreignis(int zeile, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        auto* taste = static_cast<QKeyEvent*>(event);
        // A key that types exactly one character gives that character's code, so "," becomes 44.
        // Arrow keys and others without text give 0, which no rule matches.
        int keyAscii = taste->key() == Qt::Key_Backspace ? int(platform::Key::Back)
                       : taste->text().size() == 1       ? taste->text().at(0).unicode()
                                                         : 0;
        if (taste->key() == Qt::Key_Delete)
            zeileLeeren(zeile); // the same key with the number lock off
        else
            cmbFeld_KeyPress(zeile, keyAscii);
    } else if (event->type() == QEvent::FocusOut) {
        // The box's own list or another program taking the focus is no
        // leaving of the box.
        const Qt::FocusReason grund = static_cast<QFocusEvent*>(event)->reason();
        // Without this test, opening the drop-down list or switching to another program would
        // reload the value box and replace a value the user had already entered.
        if (grund != Qt::PopupFocusReason && grund != Qt::ActiveWindowFocusReason)
            cmbFeld_LostFocus(zeile);
    }
}

} // namespace maintenance
