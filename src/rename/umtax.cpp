/*
 * Runs the album window: a data control opens the database, a grid shows its records, and a
 * replaceable function opens the rename dialog on the clicked file name. Form_Load must follow the
 * constructor; it takes over the settings, opens the album, settles a rename that was cut short,
 * checks the first record and notes the column widths. When it returns false the program has been
 * told to end. The rename dialog works on the same data control, grid and noted widths, so a
 * change to any of them affects both windows.
 */
#include "umtax.h"

#include "albumdb/startupmessages.h"
#include "columnwidths/spaltenbreiten.h"
#include "dialogs/dialogs.h"
#include "dialogs/program.h"
#include "files/filerecord.h"
#include "files/storedname.h"
#include "grid/daodatacontrol.h"
#include "grid/datagrid.h"
#include "jet/database.h"
#include "jet/error.h"
#include "jet/recordset.h"
#include "rename/aendernform.h"
#include "rename/aendernmeldungen.h"
#include "rename/satzsuche.h"
#include "rename/umtaxmeldungen.h"
#include "settings/hilfedatei.h"
#include "settings/module1.h"
#include "window/keys.h"
#include "window/modal.h"
#include "window/named.h"
#include "window/twips.h"

#include <QApplication>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

namespace umtaxo {
namespace {

// The widths of the 13 standard columns in twips, in table order.
constexpr std::array<int, 13> kStandardBreiten{600, 500,  2000, 1000, 1000, 3000, 3000,
                                               500, 1000, 1000, 500,  500,  500};

// Places in twips.
constexpr int kGridTop = 720, kGridLeft = 100, kBreitenRand = 200, kHoehenRand = 800;
constexpr int kSuchfeldBreite = 3000;

// The fixed size stands in when there is no primary screen, so the layout always has a rectangle
// to work with.
QRect bildschirm() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry() : QRect(0, 0, 1024, 768);
}

int px(double twips) {
    return platform::twipsToPixelsX(twips);
}
int py(double twips) {
    return platform::twipsToPixelsY(twips);
}

} // namespace

Umtax::Umtax(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("Umtax"));
    createControls();
    // The dialog lives only for this call and is shown only if its Form_Load found the clicked
    // record; otherwise it has already told the user why not.
    m_aendernFormZeigen = [this] {
        AendernForm dialog(*this);
        if (dialog.Form_Load())
            platform::showModally(&dialog);
    };
    // The window sees every key before its controls do.
    qApp->installEventFilter(this);
}

Umtax::~Umtax() {
    // Taken off before the controls go, so that no event reaches the filter while the window is
    // being torn down.
    qApp->removeEventFilter(this);
    // The grid lets go of the recordset before the data control closes it.
    delete DBGrid1;
    DBGrid1 = nullptr;
}

void Umtax::createControls() {
    using platform::named;
    Label1 = named(new QLabel(this), "Label1");
    Label3 = named(new QLabel(this), "Label3");
    txtSuchen = named(new QLineEdit(this), "txtSuchen");
    btnWeitersuchen = named(new QPushButton(this), "btnWeitersuchen");
    btnHilfe = named(new QPushButton(this), "btnHilfe");
    lblÜberschrift = named(new QLabel(this), "lblÜberschrift");
    lblÜberschrift->setFrameShape(QFrame::Box);
    lblÜberschrift->setAlignment(Qt::AlignCenter);
    DBGrid1 = named(new platform::DataGrid(this), "DBGrid1");
    maintenance::StandardSchrift(*DBGrid1);
    Data1 = named(new platform::DaoDataControl(this), "Data1");

    // The grid holds the recordset it was given, so when the data control reports another one the
    // grid must be handed it and bound anew, or it would go on with the former set.
    connect(Data1, &platform::DaoDataControl::recordsetChanged, this, [this] {
        DBGrid1->setDataSource(Data1->Recordset());
        DBGrid1->ReBind();
    });
    connect(btnWeitersuchen, &QPushButton::clicked, this, &Umtax::btnWeitersuchen_Click);
    connect(btnHilfe, &QPushButton::clicked, this, &Umtax::btnHilfe_Click);
    connect(txtSuchen, &QLineEdit::returnPressed, this, &Umtax::btnWeitersuchen_Click);
    connect(DBGrid1, &platform::DataGrid::DblClick, this, &Umtax::DBGrid1_DblClick);
    connect(DBGrid1, &platform::DataGrid::HeadClick, this, &Umtax::DBGrid1_HeadClick);
}

// Sorts by year and, within a year, by file name. ASC belongs to the file name alone; the year
// ascends too because that is the default in SQL. The rename dialog goes back to this statement
// after a successful rename.
QString Umtax::startAnweisung() {
    const album::AlbumNames n = namen();
    return QStringLiteral("Select * From ") + n.table() + QStringLiteral(" ORDER BY ") + n.year() +
           QLatin1Char(',') + n.fileName() + QStringLiteral(" ASC");
}

album::AlbumNames Umtax::namen() {
    return album::AlbumNames(settings::module1().Sprache);
}

QString Umtax::datenbankPfad() const {
    return album::startupmsg::albumPath(AppPath);
}

// The rename dialog hands this path to the move, together with the old and the new name, and
// unterbrocheneUmbenennung() looks for the note here at the next load. Both must use the same
// place.
QString Umtax::umbenennungsNotiz() const {
    return AppPath + QStringLiteral("/umtaxo.offen");
}

void Umtax::setAendernFormZeigen(std::function<void()> zeigen) {
    m_aendernFormZeigen = std::move(zeigen);
}

bool Umtax::Form_Load() {
    const settings::Module1& m = settings::module1();
    AppPath = m.AppPath;
    // Paths are built by appending a separator and a name, so trailing separators go first:
    // "/album//" becomes "/album", while a lone "/" stays.
    while (AppPath.size() > 1 && AppPath.endsWith(QLatin1Char('/')))
        AppPath.chop(1);
    PublicLanguage = m.PublicLanguage;
    m_album = {AppPath, m.Sprache, nullptr};

    setWindowTitle(QStringLiteral("Umtaxo"));
    Label1->setText(settings::text(1601));
    Label1->setToolTip(settings::text(1602));
    Label3->setText(settings::text(1603));
    btnWeitersuchen->setText(settings::text(1604));
    btnHilfe->setText(settings::text(1039));

    const QString pfad = datenbankPfad();
    Data1->DatabaseName = pfad;
    lblÜberschrift->setText(pfad);
    // Columns beyond the standard ones get an eighth of the screen's width.
    DBGrid1->setDefColWidth(
        double(std::lround(bildschirm().width() * platform::twipsPerPixelX()) / 8));
    // The user changes files and records only through the dialog.
    DBGrid1->setAllowUpdate(false);
    placeControls();

    // File and statement must both be set before Refresh(), which opens the album with them.
    Data1->RecordSource = startAnweisung();
    try {
        Data1->Refresh();
    } catch (const jet::JetError& e) {
        switch (e.number()) {
        case jet::Err::FileNotFound:
            platform::msgBox(meldung::datenbankFehlt(pfad));
            break;
        case jet::Err::CouldNotUse:
        case jet::Err::CannotOpenForWriting:
            platform::msgBox(meldung::datenbankSchreibgeschuetzt(pfad));
            break;
        default:
            platform::msgBox(meldung::datenbankOeffnenFehler(pfad, e.number(), e.description()));
            break;
        }
        // Every case above ends here: without an open album the steps below have no recordset to
        // work on.
        platform::End();
        return false;
    }
    m_album.database = Data1->Database();
    // Comes before the check of the first record, because it may change a stored name or move a
    // file back, and the check should meet the settled state.
    unterbrocheneUmbenennung();
    if (!pruefeErstenDatensatz())
        return false;
    // The standard widths are set first and noted afterwards, so the noted list holds them for
    // SpaltenbreiteWiederherstellen().
    SpaltenBreite();
    try {
        SpaltenbreiteMerken();
    } catch (const jet::JetError&) {
        // A step of the start-up that fails is passed over.
    }
    return true;
}

// Takes the first record as a sample for the whole album: its name must begin with the folder mark
// and its file must exist. Each failure is a question, and any answer but Yes ends the program. A
// Yes to the first question still leads on to the second check.
bool Umtax::pruefeErstenDatensatz() {
    QString name;
    try {
        jet::Recordset* rs = Data1->Recordset();
        if (rs && !rs->isEOF())
            name = rs->value(namen().fileName()).toString();
    } catch (const jet::JetError&) {
        // No name to read counts as an empty one.
    }
    // An empty album or an unreadable name arrives here as an empty string, so it raises this
    // question but not the one about the missing file.
    if (!name.startsWith(platform::files::FolderMark)) {
        if (platform::msgBox(album::startupmsg::storedNameNotInProgramFolder()) !=
            platform::Answer::Yes) {
            platform::End();
            return false;
        }
    }
    // An empty name stands for no file at all: there is nothing to look for.
    if (name.isEmpty())
        return true;
    const QString pfad = platform::files::resolveStoredName(name, AppPath);
    if (!QFileInfo(pfad).isFile()) {
        if (platform::msgBox(album::startupmsg::firstFileMissing(pfad)) != platform::Answer::Yes) {
            platform::End();
            return false;
        }
    }
    return true;
}

// Settles a rename that stopped between moving the file and saving the record. It counts as half
// done when the file exists only under the new name while the record still has the old one. Yes
// brings the record up to the new name; any other answer moves the file back to the old one.
void Umtax::unterbrocheneUmbenennung() {
    namespace files = platform::files;
    const QString notiz = umbenennungsNotiz();
    const std::optional<files::MoveNote> note = files::readMoveNote(notiz);
    if (!note)
        return;
    jet::Recordset* rs = Data1->Recordset();
    jet::Database* db = Data1->Database();
    // The rename dialog notes exactly two details, the old name and then the new one; a note with
    // any other count cannot be acted on.
    if (note->details.size() != 2 || !rs || !db) {
        files::removeMoveNote(notiz);
        return;
    }
    // The note lies in the album folder like any file there: the paths are
    // taken from the stored names, below the program folder, never from the
    // note itself.
    const QString alt = note->details[0];
    const QString neu = note->details[1];
    const files::CheckedName altName = files::checkOutsideName(alt, AppPath);
    const files::CheckedName neuName = files::checkOutsideName(neu, AppPath);
    bool halb = false;
    try {
        // The search for the old name must stay last: it leaves the set on the very record that is
        // edited below. The file tests come first, so no search runs when they already rule the
        // case out.
        halb = altName.ok() && neuName.ok() && QFileInfo::exists(neuName.path) &&
               !QFileInfo::exists(altName.path) && !findeGenau(*rs, namen().fileName(), neu) &&
               findeGenau(*rs, namen().fileName(), alt);
    } catch (const jet::JetError&) {
        halb = false;
    }
    // Otherwise file and record agree: the move never happened, or its
    // record was saved.
    if (!halb) {
        files::removeMoveNote(notiz);
        return;
    }
    bool gerichtet = false;
    if (platform::msgBox(meldung::unterbrocheneUmbenennung(alt, neu)) == platform::Answer::Yes) {
        try {
            // The transaction keeps the full and the short name together: either both are saved or
            // neither is.
            db->beginTrans();
            rs->Edit();
            rs->setValue(namen().fileName(), neu);
            rs->setValue(namen().shortFileName(), kurzName(neu));
            rs->Update();
            db->commitTrans();
            gerichtet = true;
        } catch (const jet::JetError& e) {
            // The error may come from beginTrans() itself, and then there is nothing to roll back.
            if (db->inTransaction())
                db->rollback();
            platform::msgBox(meldung::datenbankFehler(e.number(), e.description()));
        }
    } else {
        // The record was never changed, so moving the file back is enough to make both agree
        // again.
        const files::MoveResult zurueck = files::moveFile(neuName.path, altName.path);
        gerichtet = zurueck.ok();
        if (!gerichtet)
            platform::msgBox(
                meldung::datenbankFehler(meldung::DateiFehler::Zugriff, zurueck.error));
    }
    // After a failure the note stays, so the next load finds the same state and asks again.
    if (gerichtet)
        files::removeMoveNote(notiz);
    try {
        // The set is sorted by file name within the year, so a changed name may now belong in
        // another row.
        Data1->Refresh();
    } catch (const jet::JetError&) {
        // The album opened a moment ago; the former set stays.
    }
}

void Umtax::SpaltenBreite() {
    // Stops at whichever runs out first: with 15 columns the last two keep the default width, with
    // 10 only the first ten widths are used.
    for (int i = 0; i < int(kStandardBreiten.size()) && i < DBGrid1->columnCount(); ++i)
        DBGrid1->setColumnWidth(i, kStandardBreiten[size_t(i)]);
}

void Umtax::SpaltenbreiteMerken() {
    maintenance::SpaltenbreiteMerken(*DBGrid1, lstSpaltenbreite);
}

// Relies on SpaltenbreiteMerken() having filled the list. The rename dialog calls this after each
// successful refresh.
void Umtax::SpaltenbreiteWiederherstellen() {
    maintenance::SpaltenbreiteWiederherstellen(*DBGrid1, lstSpaltenbreite);
}

// Lays out the top row from right to left, then the heading, then the grid in what is left.
// `rechts` is the free right edge: at 15 twips per pixel, a 90 pixel button at 1000 begins at 910,
// and the gap of 60 twips moves the edge on to 906.
void Umtax::placeControls() {
    const QRect screen = bildschirm();
    const int left = px(kGridLeft);
    // The narrower of screen and window counts, and a tiny window gives 0 instead of a negative
    // width.
    const int breite = qMax(0, qMin(screen.width() - px(kBreitenRand), width() - 2 * left));
    const int zeile = std::max({txtSuchen->sizeHint().height(), btnHilfe->sizeHint().height(),
                                Label1->sizeHint().height()});
    const int oben = py(30);

    // The search group at the right, the hint at the left.
    int rechts = left + breite;
    // The help button comes first and so ends up outermost.
    for (QWidget* w : {static_cast<QWidget*>(btnHilfe), static_cast<QWidget*>(btnWeitersuchen)}) {
        const int b = w->sizeHint().width() + px(120);
        w->setGeometry(rechts - b, oben, b, zeile);
        rechts -= b + px(60);
    }
    const int suchBreite = px(kSuchfeldBreite);
    txtSuchen->setGeometry(rechts - suchBreite, oben, suchBreite, zeile);
    rechts -= suchBreite + px(60);
    const int labelBreite = Label3->sizeHint().width();
    Label3->setGeometry(rechts - labelBreite, oben, labelBreite, zeile);
    rechts -= labelBreite + px(120);
    // The hint gets only what the search group leaves; in a narrow window `rechts` can pass
    // `left`, and the width is then 0.
    Label1->setGeometry(left, oben, qMax(0, rechts - left), zeile);

    const int ueberschriftOben = oben + zeile + 2;
    const int ueberschriftHoehe = lblÜberschrift->sizeHint().height() + 2;
    lblÜberschrift->setGeometry(left, ueberschriftOben, breite, ueberschriftHoehe);

    // The grid starts at its design place unless a large font pushes the heading further down.
    const int gridOben = qMax(py(kGridTop), ueberschriftOben + ueberschriftHoehe + 2);
    // The grid reaches down to the screen's height less a margin, and never
    // below the window.
    const int hoehe =
        qMax(0, qMin(screen.height() - gridOben - py(kHoehenRand), height() - gridOben - py(60)));
    DBGrid1->setGeometry(left, gridOben, breite, hoehe);
}

void Umtax::Form_Resize() {
    placeControls();
}

void Umtax::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    Form_Resize();
}

// The filter sits on the application and so is called for objects of other windows too. Keys typed
// in those, such as the rename dialog, pass through untouched.
bool Umtax::eventFilter(QObject* watched, QEvent* event) {
    if (!m_keyPreview.firstReceiver(watched, event) || !watched->isWidgetType())
        return false;
    // The cast is valid only because isWidgetType() was tested above.
    if (static_cast<QWidget*>(watched)->window() != this)
        return false;
    // A key the window handles goes no further.
    bool verbraucht = false;
    // The code is passed by reference: Form_KeyDown sets it to 0 for a key it handled, and
    // returning true then keeps Qt from delivering the key to the control.
    platform::keyDown(static_cast<QKeyEvent*>(event), [&](int& code, int& shift) {
        Form_KeyDown(code, shift);
        verbraucht = code == 0;
    });
    return verbraucht;
}

void Umtax::Form_KeyDown(int& keyCode, int& shift) {
    Q_UNUSED(shift);
    if (keyCode != platform::Key::F1)
        return;
    // Marks the key as used up for eventFilter().
    keyCode = 0;
    // Without a folder the help system would look for the file by its own
    // rules.
    settings::hilfeDateiZeigen(QStringLiteral("umtaxo.HLP"));
}

// Unlike F1, the button has the help file chosen by program folder and language.
void Umtax::btnHilfe_Click() {
    settings::hilfeDateiZeigen(
        settings::hilfeDatei(AppPath, settings::module1().Sprache, QStringLiteral("umtaxo.HLP")));
}

} // namespace umtaxo
