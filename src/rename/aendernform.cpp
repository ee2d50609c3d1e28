#include "aendernform.h"

#include "files/filerecord.h"
#include "files/storedname.h"
#include "files/trash.h"
#include "grid/daodatacontrol.h"
#include "grid/datagrid.h"
#include "grid/datagridmodel.h"
#include "jet/database.h"
#include "jet/error.h"
#include "jet/recordset.h"
#include "picture/imagecontrol.h"
#include "picture/picture.h"
#include "rename/aendernmeldungen.h"
#include "rename/bildvorschau.h"
#include "rename/satzsuche.h"
#include "rename/umtax.h"
#include "rename/umtaxmeldungen.h"
#include "settings/hilfedatei.h"
#include "settings/module1.h"
#include "window/mousepointer.h"
#include "window/named.h"
#include "window/twips.h"

#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <cmath>
#include <utility>

namespace umtaxo {
namespace {

using platform::Answer;
namespace files = platform::files;

// Characters no file name of the album may hold, so that the album stays
// usable on every system it is taken to; the mark's colon and the folder
// separators are checked with the rest of the name.
bool hatVerboteneZeichen(const QString& gespeichert) {
    static const QString verboten = QStringLiteral("*?\"<>|");
    const QString rest = gespeichert.mid(files::FolderMark.size());
    return std::any_of(rest.cbegin(), rest.cend(),
                       [](QChar c) { return verboten.contains(c) || c.unicode() < 32; });
}

bool ja(const platform::MessageBox& box) {
    return platform::msgBox(box) == Answer::Yes;
}

} // namespace

const QString AendernForm::Zeilenwechsel = meldung::Zeilenwechsel;

AendernForm::AendernForm(Umtax& umtax, QWidget* parent)
    : QDialog(parent ? parent : &umtax), m_umtax(umtax) {
    setObjectName(QStringLiteral("AendernForm"));
    // A fixed window without minimise and maximise buttons.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    createControls();
}

AendernForm::~AendernForm() = default;

void AendernForm::createControls() {
    using platform::named;
    using platform::twipsRect;
    setFixedSize(platform::twipsToPixelsX(8445), platform::twipsToPixelsY(6330));
    Label1 = named(new QLabel(this), "Label1");
    txtAlterName = named(new QLineEdit(this), "txtAlterName");
    txtAlterName->setEnabled(false);
    Label2 = named(new QLabel(this), "Label2");
    txtNeuerName = named(new QLineEdit(this), "txtNeuerName");

    const auto knopf = [this](const char* name, int left) {
        auto* b = platform::named(new QPushButton(this), name);
        b->setGeometry(twipsRect(left, 1320, 1635, 450));
        b->setAutoDefault(false);
        return b;
    };
    btnÄndernDateiname = knopf("btnÄndernDateiname", 1200);
    btnLöschen = knopf("btnLöschen", 2985);
    btnHilfe = knopf("btnHilfe", 4770);
    btnAbbrechen = knopf("btnAbbrechen", 6570);
    // Enter renames.
    btnÄndernDateiname->setDefault(true);

    Picture1 = named(new QWidget(this), "Picture1");
    Picture1->setGeometry(twipsRect(1200, 2640, 4000, 3000));
    Picture1->hide();
    Image1 = named(new platform::ImageControl(this), "Image1");
    Image1->hide();

    connect(btnÄndernDateiname, &QPushButton::clicked, this,
            &AendernForm::btnÄndernDateiname_Click);
    connect(btnLöschen, &QPushButton::clicked, this, &AendernForm::btnLöschen_Click);
    connect(btnHilfe, &QPushButton::clicked, this, &AendernForm::btnHilfe_Click);
    connect(btnAbbrechen, &QPushButton::clicked, this, &AendernForm::btnAbbrechen_Click);
}

void AendernForm::placeNames() {
    // The boxes begin where the longer label ends (the design's place at
    // the least) and reach to the buttons' right edge.
    const QRect alt = platform::twipsRect(1200, 120, 7005, 375);
    const QRect neu = platform::twipsRect(1200, 660, 7005, 375);
    const int labelLeft = platform::twipsToPixelsX(120);
    const int labelWidth = qMax(Label1->sizeHint().width(), Label2->sizeHint().width());
    const int left = qMax(alt.left(), labelLeft + labelWidth + platform::twipsToPixelsX(60));
    const int right = alt.right();
    const int height = qMax(alt.height(), txtNeuerName->sizeHint().height());
    txtAlterName->setGeometry(left, alt.top(), right - left + 1, height);
    txtNeuerName->setGeometry(left, neu.top(), right - left + 1, height);
    Label1->setGeometry(labelLeft, alt.top(), labelWidth, height);
    Label2->setGeometry(labelLeft, neu.top(), labelWidth, height);
}

bool AendernForm::Form_Load() {
    setWindowTitle(settings::text(1605));
    Label1->setText(settings::text(1606));
    Label2->setText(settings::text(1607));
    btnLöschen->setText(settings::text(1608));
    btnÄndernDateiname->setText(settings::text(1609));
    btnAbbrechen->setText(settings::text(1610));
    btnHilfe->setText(settings::text(3014));
    placeNames();

    const QString name = m_umtax.GeklickterDateiName;
    // After a refusal the other program may have finished with the record
    // only since: the set takes the record as it is now, or this try would
    // meet the same refusal.
    if (std::exchange(m_umtax.SatzNeuLesen, false))
        satzNeuLesen(name);
    // The first record of exactly that name in the main window's order.
    jet::Recordset* rs = m_umtax.Data1->Recordset();
    bool gefunden = false;
    try {
        gefunden = rs && findeGenau(*rs, Umtax::namen().fileName(), name);
    } catch (const jet::JetError& e) {
        platform::msgBox(meldung::datenbankFehler(e.number(), e.description()));
        return false;
    }
    m_umtax.DBGrid1->followRecordset();
    if (!gefunden) {
        platform::msgBox(meldung::satzNichtWiedergefunden());
        return false;
    }
    txtAlterName->setText(name);
    txtNeuerName->setText(name);
    if (hatVorschau(name))
        BildAnzeigen(name);
    return true;
}

void AendernForm::BildAnzeigen(const QString& EchterStandort) {
    const QString pfad = files::resolveStoredName(EchterStandort, m_umtax.AppPath);
    const QPoint ecke = Picture1->pos();
    platform::setMousePointer(platform::Pointer::Hourglass);
    Image1->hide();
    const QSize pixel = platform::pictureSize(pfad);
    if (!pixel.isValid() || pixel.isEmpty()) {
        platform::setMousePointer(platform::Pointer::Default);
        BildNichtLadbar(pfad);
        return;
    }
    const QSizeF twips(pixel.width() * platform::twipsPerPixelX(),
                       pixel.height() * platform::twipsPerPixelY());
    const QSizeF gezeigt = vorschauGroesse(twips);
    const QSize ziel(qMax(1, platform::twipsToPixelsX(gezeigt.width())),
                     qMax(1, platform::twipsToPixelsY(gezeigt.height())));
    // Decoded at the size shown: a camera's picture needs no full decode.
    const platform::LoadedPicture bild = platform::loadPicture(pfad, ziel);
    if (!bild.ok()) {
        platform::setMousePointer(platform::Pointer::Default);
        BildNichtLadbar(pfad);
        return;
    }
    Image1->setPicture(bild.image, bild.size);
    Image1->setGeometry(QRect(ecke, ziel));
    Image1->show();
    platform::setMousePointer(platform::Pointer::Default);
}

void AendernForm::BildNichtLadbar(const QString& pfad) {
    platform::MessageBox box;
    box.text =
        QStringList{settings::text(2056), pfad, settings::text(2301), settings::text(2302)}.join(
            Zeilenwechsel);
    box.icon = platform::Icon::Information;
    platform::msgBox(box);
}

void AendernForm::btnÄndernDateiname_Click() {
    const QString alterName = txtAlterName->text();
    const QString neuerName = txtNeuerName->text();
    const QString appPath = m_umtax.AppPath;
    if (neuerName == alterName) {
        schliessen();
        return;
    }

    // The new name: a good file name, below the program folder, in a folder
    // that exists.
    const files::CheckedName neu = files::checkOutsideName(neuerName, appPath);
    if (neu.problem == files::NameProblem::BadCharacter || hatVerboteneZeichen(neuerName)) {
        platform::msgBox(
            meldung::umbenennenFehler(meldung::DateiFehler::NameFalsch,
                                      meldung::dateiFehlerText(meldung::DateiFehler::NameFalsch),
                                      alterName, neuerName, false));
        schliessen();
        return;
    }
    // The user may correct the name: the dialog stays.
    if (!neu.ok()) {
        platform::msgBox(meldung::neuerNameAusserhalb());
        return;
    }
    // The program makes no folders.
    if (!QFileInfo(QFileInfo(neu.path).path()).isDir()) {
        platform::msgBox(meldung::falschesVerzeichnis());
        return;
    }

    // The old name comes from the record: it too must lead into the album.
    const files::CheckedName alt = files::checkOutsideName(alterName, appPath);
    if (!alt.ok()) {
        platform::msgBox(meldung::alterNameAusserhalb(alterName));
        schliessen();
        return;
    }
    const QString& altPfad = alt.path;

    jet::Database* db = m_umtax.Data1->Database();
    jet::Recordset* rs = m_umtax.Data1->Recordset();
    if (!db || !rs) {
        schliessen();
        return;
    }
    btnÄndernDateiname->setEnabled(false);
    btnLöschen->setEnabled(false);
    const files::FileRecordResult ergebnis = files::moveFileWithRecord(
        *db, altPfad, neu.path,
        [&] {
            rs->Edit();
            rs->setValue(Umtax::namen().fileName(), neuerName);
            rs->setValue(Umtax::namen().shortFileName(), kurzName(neuerName));
            rs->Update();
        },
        m_umtax.umbenennungsNotiz(), {alterName, neuerName});
    btnÄndernDateiname->setEnabled(true);
    btnLöschen->setEnabled(true);

    using Status = files::FileRecordResult::Status;
    switch (ergebnis.status) {
    case Status::Done:
        zeigeUmbenanntenSatz(neuerName);
        break;
    case Status::FileNotMoved: {
        long nummer = meldung::DateiFehler::Zugriff;
        QString text = ergebnis.move.error;
        if (ergebnis.move.status == files::MoveStatus::SourceMissing)
            nummer = meldung::DateiFehler::NichtGefunden;
        else if (ergebnis.move.status == files::MoveStatus::TargetExists)
            nummer = meldung::DateiFehler::ExistiertBereits;
        if (ergebnis.noteRefused)
            text = m_umtax.umbenennungsNotiz() + QLatin1Char(' ') + settings::text(2474);
        if (text.isEmpty())
            text = meldung::dateiFehlerText(nummer);
        platform::msgBox(meldung::umbenennenFehler(nummer, text, alterName, neuerName,
                                                   !QFileInfo::exists(altPfad)));
        break;
    }
    case Status::RecordNotChanged:
        platform::msgBox(meldung::satzNichtGespeichert(ergebnis.errorNumber, ergebnis.error));
        break;
    case Status::FileNotMovedBack:
        platform::msgBox(
            meldung::dateiNichtZurueck(ergebnis.errorNumber, ergebnis.error, alterName, neuerName));
        break;
    }
    if (ergebnis.status != Status::Done) {
        if (rs->editing())
            rs->CancelUpdate();
    }
    // The file is back under its old name and the record as the other
    // program left it: the set takes that record, now and before the next
    // try, or every further try would meet the same refusal.
    if (ergebnis.status == Status::RecordNotChanged) {
        satzNeuLesen(alterName);
        m_umtax.SatzNeuLesen = true;
    }
    schliessen();
}

void AendernForm::satzNeuLesen(const QString& name) {
    try {
        m_umtax.Data1->Refresh();
    } catch (const jet::JetError&) {
        return; // the former set stays; the next try reports what it meets
    }
    try {
        m_umtax.SpaltenbreiteWiederherstellen();
    } catch (const jet::JetError&) {
        // The widths the window noted fit the columns of the same album.
    }
    jet::Recordset* rs = m_umtax.Data1->Recordset();
    try {
        if (rs && !findeGenau(*rs, Umtax::namen().fileName(), name) &&
            !(rs->isBOF() && rs->isEOF()))
            rs->MoveFirst();
    } catch (const jet::JetError&) {
    }
    m_umtax.DBGrid1->followRecordset();
}

void AendernForm::zeigeUmbenanntenSatz(const QString& neuerName) {
    m_umtax.Data1->RecordSource = Umtax::startAnweisung();
    try {
        m_umtax.Data1->Refresh();
    } catch (const jet::JetError& e) {
        platform::msgBox(meldung::datenbankFehler(e.number(), e.description()));
        return;
    }
    try {
        m_umtax.SpaltenbreiteWiederherstellen();
    } catch (const jet::JetError&) {
        // The widths the window noted fit the columns of the same album.
    }
    jet::Recordset* rs = m_umtax.Data1->Recordset();
    bool gefunden = false;
    try {
        gefunden = findeGenau(*rs, Umtax::namen().fileName(), neuerName);
        if (!gefunden && !(rs->isBOF() && rs->isEOF()))
            rs->MoveFirst();
    } catch (const jet::JetError&) {
        gefunden = false;
    }
    if (!gefunden)
        platform::msgBox(meldung::satzNichtWiedergefunden());
    m_umtax.DBGrid1->followRecordset();
}

void AendernForm::btnLöschen_Click() {
    const QString alterName = txtAlterName->text();
    const QString appPath = m_umtax.AppPath;
    const files::CheckedName alt = files::checkOutsideName(alterName, appPath);
    if (!alt.ok()) {
        // A name that leads out of the album: its file is never touched.
        if (ja(meldung::ausserhalbNurSatzFrage(alterName)))
            loescheNurSatz();
        schliessen();
        return;
    }
    const QString& pfad = alt.path;
    const QFileInfo info(pfad);
    if (!info.exists() && !info.isSymLink()) {
        if (ja(meldung::nurSatzLoeschenFrage(alterName)))
            loescheNurSatz();
        schliessen();
        return;
    }
    // Nothing goes without a Yes; a No leaves the dialog open.
    if (!ja(meldung::loeschenFrage(alterName)))
        return;
    files::IfWriteProtected schreibschutz = files::IfWriteProtected::Refuse;
    if (files::isWriteProtected(pfad)) {
        if (!ja(meldung::schreibschutzFrage(alterName)))
            return;
        schreibschutz = files::IfWriteProtected::Delete;
    }

    jet::Database* db = m_umtax.Data1->Database();
    jet::Recordset* rs = m_umtax.Data1->Recordset();
    if (!db || !rs) {
        schliessen();
        return;
    }
    files::FileRecordDeleteResult ergebnis =
        files::deleteFileWithRecord(*db, pfad, schreibschutz, [&] { rs->Delete(); });
    // The question promised the trash: a file no trash can take goes for
    // good only after a second question that says so; No keeps file and
    // record, and the dialog stays open as after the first No.
    if (ergebnis.status == files::FileRecordDeleteResult::Status::FileNotDeleted &&
        ergebnis.deletion.status == files::DeleteStatus::NoTrash) {
        if (!ja(meldung::endgueltigFrage(alterName)))
            return;
        // The rolled-back delete left the set's row marked as deleted: the
        // set is read again and the record found as the dialog found it.
        bool gefunden = false;
        try {
            m_umtax.Data1->Refresh();
            rs = m_umtax.Data1->Recordset();
            gefunden = rs && findeGenau(*rs, Umtax::namen().fileName(), alterName);
        } catch (const jet::JetError&) {
            gefunden = false;
        }
        m_umtax.DBGrid1->followRecordset();
        if (!gefunden) {
            platform::msgBox(meldung::satzNichtWiedergefunden());
            schliessen();
            return;
        }
        ergebnis = files::deleteFileWithRecord(
            *db, pfad, schreibschutz, [&] { rs->Delete(); }, files::IfNoTrash::DeleteForGood);
    }

    using Status = files::FileRecordDeleteResult::Status;
    switch (ergebnis.status) {
    case Status::Done:
        if (ergebnis.deletion.status == files::DeleteStatus::Deleted)
            platform::msgBox(meldung::endgueltigGeloescht(alterName));
        // The record is gone from the main window's set; it is not read
        // again, the rows close up.
        m_umtax.DBGrid1->model()->reload();
        m_umtax.DBGrid1->followRecordset();
        break;
    case Status::FileNotDeleted:
        if (ergebnis.deletion.status == files::DeleteStatus::Missing) {
            if (ja(meldung::nurSatzLoeschenFrage(alterName)))
                loescheNurSatz();
        } else {
            platform::msgBox(meldung::loeschenFehler(alterName, meldung::DateiFehler::Zugriff,
                                                     ergebnis.deletion.error));
        }
        break;
    case Status::RecordNotChanged:
    case Status::FileNotRestored: {
        QString verbleib;
        if (ergebnis.status == Status::RecordNotChanged)
            verbleib = ergebnis.restored ? settings::text(2427) : settings::text(2422);
        else if (ergebnis.deletion.status == files::DeleteStatus::Trashed)
            verbleib = settings::text(2428) + Zeilenwechsel + ergebnis.deletion.trashPath;
        else
            verbleib = settings::text(2429);
        platform::msgBox(
            meldung::satzNichtGeloescht(ergebnis.errorNumber, ergebnis.error, verbleib));
        // The set read again: the record is still there.
        satzNeuLesen(alterName);
        m_umtax.SatzNeuLesen = true;
        break;
    }
    }
    schliessen();
}

bool AendernForm::loescheNurSatz() {
    jet::Recordset* rs = m_umtax.Data1->Recordset();
    if (!rs)
        return false;
    try {
        rs->Delete();
    } catch (const jet::JetError& e) {
        platform::msgBox(meldung::satzNichtGeloescht(e.number(), e.description(), QString()));
        return false;
    }
    m_umtax.DBGrid1->model()->reload();
    m_umtax.DBGrid1->followRecordset();
    return true;
}

void AendernForm::btnHilfe_Click() {
    settings::hilfeDateiZeigen(settings::hilfeDatei(m_umtax.AppPath, settings::module1().Sprache,
                                                    QStringLiteral("umtaxo.HLP")));
}

void AendernForm::btnAbbrechen_Click() {
    btnÄndernDateiname->setEnabled(true);
    btnLöschen->setEnabled(true);
    schliessen();
}

void AendernForm::reject() {
    btnAbbrechen_Click();
}

void AendernForm::schliessen() {
    jet::Recordset* rs = m_umtax.Data1->Recordset();
    try {
        // Nothing is pending after an action; whatever is, is dropped.
        if (rs && rs->editing())
            rs->CancelUpdate();
    } catch (const jet::JetError&) {
    }
    hide();
}

} // namespace umtaxo
