// The search form: its controls with captions in both languages, the criteria
// lists it shows, the end of its set-up and its modal showing.

#include "queryui.h"
#include "startupfixture.h"

#include "album/criterialists.h"
#include "album/query.h"
#include "album/vadudstate.h"
#include "albumdb/albumschema.h"
#include "catalogue/textkatalog.h"
#include "jet/database.h"
#include "otherprocess.h"
#include "scripteddialogs.h"
#include "settings/module1.h"
#include "window/mousepointer.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <qpa/qwindowsysteminterface.h>

using namespace startupfixture;
using platform::Answer;

namespace {

QStringList entries(const QComboBox* box) {
    QStringList list;
    for (int i = 0; i < box->count(); ++i)
        list << box->itemText(i);
    return list;
}

// A fresh run state for each form, as each test is a program run of its own.
void resetRunState(const QString& folder, int sprache) {
    // Assigning a new VadudState drops what an earlier form left, such as DatenbankLeer and the
    // lists in ND. The folder and the language live in module1 and have to be set apart from it.
    album::vadud() = album::VadudState{};
    settings::module1().AppPath = folder;
    settings::module1().Sprache = sprache;
}

} // namespace

// The usual course of a test is to take a new folder, build an album in it, queue the answers for
// expected boxes, load the form and then compare its controls and the shared state. The form gets
// no folder as an argument; it finds the album through AppPath.
class QueryTest : public QObject {
    Q_OBJECT
    QTemporaryDir dir;
    int serial = 0;

    // Gives the paths "1", "2" and so on below the temporary directory, so that no test meets the
    // album of another. It only forms the path and creates nothing on disk.
    QString newFolder() { return dir.filePath(QString::number(++serial)); }

    // Loads a form on the album of folder; no box is expected.
    std::unique_ptr<album::Query> loadedForm(const QString& folder, int sprache) {
        // The run state comes first, because the form and its loading work from the folder and
        // language set here.
        resetRunState(folder, sprache);
        auto form = std::make_unique<album::Query>();
        // Loading is called directly instead of through showModalSearch(), so that control returns
        // here with the form still up for inspection.
        form->Form_Load();
        return form;
    }

private Q_SLOTS:
    // When initTestCase fails, Qt Test skips the test functions, so none of them works with an
    // unusable directory.
    void initTestCase() { QVERIFY(dir.isValid()); }
    // Language and mouse pointer are global and outlive the form. A failed check returns from the
    // middle of a test, so they are put back here rather than at the end of each test.
    void cleanup() {
        settings::module1().Sprache = 0;
        platform::setMousePointer(platform::Pointer::Default);
    }

    void captions_data() {
        QTest::addColumn<int>("sprache");
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("property");
        QTest::addColumn<int>("id");
        struct Caption {
            const char* control;
            const char* property;
            int id;
        };
        // The id is the German row; the English one lies 3000 further on. The window title is thus
        // row 1090 or 4090, and the text of CheckBorderstyle row 3045 or 6045, so an id above 3000
        // does not by itself mean English.
        const Caption captions[] = {
            {"Query", "windowTitle", 1090},
            {"mnuTools", "title", 1036},
            {"mnuSprache", "text", 1038},
            {"mnuReset", "text", 1037},
            {"mnuHilfe", "text", 1039},
            {"mnuBeenden", "text", 1040},
            {"mnuPruvex", "text", 1093},
            {"mnuUmtaxo", "text", 1094},
            {"LJahr", "text", 1023},
            {"LLand", "text", 1026},
            {"LOrt", "text", 1025},
            {"LPersonen", "text", 1027},
            {"LSituation", "text", 1024},
            {"LSWF", "text", 1095},
            {"LSWF", "toolTip", 2520},
            {"CheckBorderstyle", "text", 3045},
            {"CheckBorderstyle", "toolTip", 2508},
            {"CheckWeitereFilterAktiv", "text", 3040},
            {"CheckWeitereFilterAktiv", "toolTip", 2511},
            {"CheckDifferenzen", "text", 3034},
            {"CheckDifferenzen", "toolTip", 2512},
            {"btnMehrerePersonen", "text", 3039},
            {"btnMehrerePersonen", "toolTip", 2513},
            {"btnRefresh", "toolTip", 2514},
            {"btnTürZu", "toolTip", 2515},
            {"CheckSucheJedesFeld", "text", 3044},
            {"CheckSucheJedesFeld", "toolTip", 2516},
            {"CheckVollesWort", "text", 2530},
            {"CheckVollesWort", "toolTip", 2519},
            {"CheckSQL", "text", 3043},
            {"CheckSQL", "toolTip", 2521},
            {"btnOK", "text", 1004},
            {"btnOK", "toolTip", 2522},
            {"JUnd", "text", 3023},
            {"SUnd", "text", 3023},
            {"OUnd", "text", 3023},
            {"LUnd", "text", 3023},
            {"SWFUnd", "text", 3023},
            {"JOder", "text", 3024},
            {"SOder", "text", 3024},
            {"OOder", "text", 3024},
            {"LOder", "text", 3024},
            {"SWFOder", "text", 3024},
            {"FrameJahrErweiterung", "title", 3036},
            {"optAlleTreffer", "text", 3037},
            {"optAlleTreffer", "toolTip", 2517},
            {"optNurErstenTreffer", "text", 3038},
            {"optNurErstenTreffer", "toolTip", 2518},
            {"CheckGespeicherteAbfragen", "text", 3035},
            {"Label1", "text", 1091},
            {"Label2", "text", 1092},
            {"btnNutzerdefinierteFelder", "text", 3041},
            {"btnNutzerdefinierteFelder", "toolTip", 2510},
            {"CheckNutzerdefinierteFelder", "text", 3042},
            {"CheckNutzerdefinierteFelder", "toolTip", 2509},
        };
        for (int sprache : {0, 3000}) {
            for (const Caption& c : captions) {
                // Rows get names such as "German LSWF.toolTip". The control name is decoded as
                // UTF-8 because of btnTürZu; as Latin-1 its ü would turn into two characters and
                // the lookup would find nothing.
                QTest::addRow("%s %s.%s", sprache ? "English" : "German", c.control, c.property)
                    << sprache << QString::fromUtf8(c.control) << QString::fromLatin1(c.property)
                    << c.id;
            }
        }
    }

    void captions() {
        QFETCH(int, sprache);
        QFETCH(QString, control);
        QFETCH(QString, property);
        QFETCH(int, id);
        const QString folder = newFolder();
        // The album is built in the language under test, so that the form finds the table and
        // column names it expects for it.
        makeGoodAlbum(folder, sprache);
        ScriptedDialogs dialogs;
        const auto form = loadedForm(folder, sprache);
        // findChild searches below the form and does not return the form itself, so the name
        // "Query" is handled apart.
        QObject* object = control == QLatin1String("Query") ? static_cast<QObject*>(form.get())
                                                            : form->findChild<QObject*>(control);
        QVERIFY2(object, qPrintable(control));
        // Reading through the property system lets one comparison serve window titles, menu
        // titles, texts and tool tips. A property the object does not have gives an invalid value
        // and thus an empty text.
        QCOMPARE(object->property(property.toLatin1().constData()).toString(),
                 Textkatalog::row(sprache + id));
    }

    // The form shows itself while the start-up checks run and lets window
    // events through so that it is painted, but no user input: a close
    // queued by the window system waits until the start-up is done, rather
    // than running the exit procedure in the middle of the checks.
    void noUserInputDuringTheStartUp() {
        const QString folder = newFolder();
        makeGoodAlbum(folder, 0);
        resetRunState(folder, 0);
        album::Query form;
        int unloads = 0;
        // The handler only counts, so the test can tell at which moment the close gets through to
        // the form.
        form.anbindung.unloadHandler = [&] { ++unloads; };
        form.winId(); // its window, which the window system's events address
        QVERIFY(form.windowHandle());
        // Asynchronous delivery leaves the close in the window system's queue. It is there before
        // Form_Load begins, and the event processing during the load is its first chance to
        // arrive.
        QWindowSystemInterface::handleCloseEvent<QWindowSystemInterface::AsynchronousDelivery>(
            form.windowHandle());
        form.Form_Load();
        QVERIFY(form.isVisible());
        // The load has processed events by now, yet the close must not have been among them.
        QCOMPARE(unloads, 0);
        // This runs the event loop until the count is 1, which shows that the close was held back
        // and not dropped.
        QTRY_COMPARE(unloads, 1);
    }

    void yearLabelInBothLanguages() {
        for (int sprache : {0, 3000}) {
            const QString folder = newFolder();
            makeGoodAlbum(folder, sprache);
            ScriptedDialogs dialogs;
            const auto form = loadedForm(folder, sprache);
            // The words are written out here. The captions test takes its expected text from the
            // catalogue itself, so a wrong catalogue row would go unnoticed there.
            QCOMPARE(ui(*form).LJahr->text(),
                     sprache ? QStringLiteral("year") : QStringLiteral("Jahr"));
            QCOMPARE(ui(*form).btnOK->text(),
                     sprache ? QStringLiteral("&Find files") : QStringLiteral("&Vadud finden"));
        }
    }

    void controlsAfterSetUp() {
        const QString folder = newFolder();
        makeGoodAlbum(folder, 0);
        ScriptedDialogs dialogs;
        resetRunState(folder, 0);
        // Stands for the window that is on screen before the search. The form reaches it through
        // anbindung.viewer and has to hide it once the set-up is done.
        QWidget viewer;
        viewer.show();
        album::Query form;
        form.anbindung.viewer = &viewer;
        ui(form).CheckBorderstyle->setChecked(true); // as if left set: a run starts clear
        form.Form_Load();

        QCOMPARE(form.startupOutcome(), album::StartupOutcome::Ready);
        // No answer was queued, and a good album must bring up no box and must not end the
        // program.
        QVERIFY(dialogs.shown().isEmpty());
        QVERIFY(!dialogs.ended());
        QVERIFY(form.isVisible());
        QVERIFY(!viewer.isVisible());
        QVERIFY(platform::mousePointerIsDefault());
        // Enabled and visible are separate states: btnNutzerdefinierteFelder is expected to be
        // enabled here and is also among the hidden controls below.
        for (QPushButton* enabled :
             {ui(form).btnOK, ui(form).btnRefresh, ui(form).btnMehrerePersonen,
              ui(form).btnNutzerdefinierteFelder})
            QVERIFY2(enabled->isEnabled(), qPrintable(enabled->objectName()));
        // The casts give the braces one element type; a range-for cannot deduce a list from
        // pointers to different classes. isVisibleTo asks about the control relative to the form,
        // so a hidden frame in between counts as well.
        for (QWidget* shown :
             {static_cast<QWidget*>(ui(form).Frame2),
              static_cast<QWidget*>(ui(form).btnMehrerePersonen),
              static_cast<QWidget*>(ui(form).CheckSQL),
              static_cast<QWidget*>(ui(form).CheckSucheJedesFeld),
              static_cast<QWidget*>(ui(form).CheckBorderstyle),
              static_cast<QWidget*>(ui(form).CheckDifferenzen),
              static_cast<QWidget*>(ui(form).btnOK), static_cast<QWidget*>(ui(form).btnTürZu),
              static_cast<QWidget*>(ui(form).btnRefresh)})
            QVERIFY2(shown->isVisibleTo(&form), qPrintable(shown->objectName()));
        for (QWidget* hidden :
             {static_cast<QWidget*>(ui(form).btnNutzerdefinierteFelder),
              static_cast<QWidget*>(ui(form).CheckNutzerdefinierteFelder),
              static_cast<QWidget*>(ui(form).FrameJahrErweiterung),
              static_cast<QWidget*>(ui(form).CheckGespeicherteAbfragen),
              static_cast<QWidget*>(ui(form).FrameGespeicherteAbfragen),
              static_cast<QWidget*>(ui(form).TBegriff), static_cast<QWidget*>(ui(form).SQLText),
              static_cast<QWidget*>(ui(form).CheckWeitereFilterAktiv)})
            QVERIFY2(!hidden->isVisibleTo(&form), qPrintable(hidden->objectName()));
        QVERIFY(!ui(form).CheckBorderstyle->isChecked());
        // The five buttons can be checked at the same time only if no two of them share an
        // exclusive group.
        for (QRadioButton* und :
             {ui(form).JUnd, ui(form).SUnd, ui(form).OUnd, ui(form).LUnd, ui(form).SWFUnd})
            QVERIFY(und->isChecked());
        // The SWF box allows a choice from its list only, while the boxes below also take typed
        // text and start with "*".
        QVERIFY(ui(form).TSWF->isEditable() == false);
        for (QComboBox* box : {ui(form).TJahr, ui(form).TSituation, ui(form).TOrt, ui(form).TLand,
                               ui(form).TPersonen}) {
            QVERIFY(box->isEditable());
            QCOMPARE(box->currentText(), QStringLiteral("*"));
        }
        // The connections stay open for the searches.
        QVERIFY(form.adoCn.isOpen());
        QVERIFY(form.daoDb && form.daoDb->isOpen());
        // The data control points at the very record set that adoRs holds, not at a copy, so the
        // pointer is good only as long as adoRs keeps that object.
        QCOMPARE(form.Adodc1.Recordset, form.adoRs.get());
        QVERIFY(!album::vadud().Lesemodus);
        QVERIFY(!album::vadud().DatenbankLeer);

        // The focus timer puts the focus into the year box.
        QVERIFY(ui(form).TimerSetFocus->isActive());
        QCOMPARE(ui(form).TimerSetFocus->interval(), 100);
        // The focus is first put somewhere else; otherwise the year box might have it already and
        // the timer's effect would not show.
        ui(form).TOrt->setFocus();
        QCOMPARE(form.focusWidget(), static_cast<QWidget*>(ui(form).TOrt));
        QTRY_COMPARE(form.focusWidget(), static_cast<QWidget*>(ui(form).TJahr));
        // The timer fires once. If it kept running, it would pull the focus back to the year box
        // every 100 ms while the user works in another one.
        QVERIFY(!ui(form).TimerSetFocus->isActive());
    }

    void emptyAlbumLeavesOnlyTheSearchButton() {
        const QString folder = newFolder();
        // makeAlbum alone builds the tables without records, and that is what leads to the
        // EmptyAlbum outcome.
        makeAlbum(folder, 0);
        ScriptedDialogs dialogs;
        // Answers have to be queued before the load, because the box comes up inside Form_Load.
        dialogs.answer(Answer::Yes);
        resetRunState(folder, 0);
        QWidget viewer;
        viewer.show();
        album::Query form;
        form.anbindung.viewer = &viewer;
        form.Form_Load();
        QCOMPARE(form.startupOutcome(), album::StartupOutcome::EmptyAlbum);
        QCOMPARE(dialogs.shown().size(), 1);
        QVERIFY(album::vadud().DatenbankLeer);
        QVERIFY(ui(form).btnOK->isEnabled());
        for (QPushButton* disabled :
             {ui(form).btnRefresh, ui(form).btnMehrerePersonen, ui(form).btnNutzerdefinierteFelder})
            QVERIFY(!disabled->isEnabled());
        // Not even the "*" entry is there, which a filled album gives each of these boxes.
        for (QComboBox* box : {ui(form).TJahr, ui(form).TSituation, ui(form).TOrt, ui(form).TLand,
                               ui(form).TSWF, ui(form).TPersonen})
            QCOMPARE(box->count(), 0);
        QVERIFY(album::vadud().ND.ListNutzerdefinierteFelder.isEmpty());
        QVERIFY(!ui(form).TimerSetFocus->isActive());
        // The viewer stays on screen here, unlike after a Ready start, where the form hides it.
        QVERIFY(viewer.isVisible());
        QVERIFY(platform::mousePointerIsDefault());
    }

    void criteriaStatements_data() {
        QTest::addColumn<album::CriteriaList>("list");
        QTest::addColumn<QString>("statement");
        using L = album::CriteriaList;
        // The year has no condition, so a Null year is part of this result. It is kept out of the
        // box only afterwards, as criteriaLists shows.
        QTest::newRow("Jahr") << L::Jahr << "SELECT distinct Vadud.Jahr FROM Vadud ORDER BY Jahr;";
        // The condition drops Null as well as empty text: comparing Null with '' gives Null, Not
        // leaves it Null, and a row is kept only when its condition is true. The other text
        // columns use the same form.
        QTest::newRow("Situation")
            << L::Situation
            << "SELECT DISTINCT Vadud.Situation From Vadud WHERE ((Not (Vadud.Situation)='')) "
               "ORDER BY Situation;";
        QTest::newRow("Ort") << L::Ort
                             << "SELECT DISTINCT Vadud.Ort FROM Vadud WHERE ((Not (Vadud.Ort)='')) "
                                "ORDER BY Ort;";
        QTest::newRow("Land") << L::Land
                              << "SELECT DISTINCT Vadud.Land FROM Vadud WHERE ((Not "
                                 "(Vadud.Land)='')) ORDER BY Land;";
        QTest::newRow("SWF") << L::SWF
                             << "SELECT DISTINCT Vadud.SWF FROM Vadud WHERE ((Not (Vadud.SWF)='')) "
                                "ORDER BY SWF;";
        QTest::newRow("Personen") << L::Personen
                                  << "SELECT DISTINCT Vadud.Personen FROM Vadud WHERE ((Not "
                                     "(Vadud.Personen)='')) ORDER BY Personen;";
    }

    void criteriaStatements() {
        QFETCH(album::CriteriaList, list);
        QFETCH(QString, statement);
        // The statement is built from the list and the German names alone, without an album or a
        // form. The comparison is exact, down to spaces and upper or lower case.
        QCOMPARE(album::criteriaStatement(list, albumdb::AlbumNames(0)), statement);
    }

    // The lists as the form shows them, on albums that show the edge cases.
    void criteriaLists() {
        const QString folder = newFolder();
        makeAlbum(folder, 0);
        Record nullYear = record(2004, QStringLiteral("n.jpg"));
        nullYear.Jahr = QVariant();
        Record emptySituation = record(1990, QStringLiteral("e.jpg"), QString());
        // Empty text and Null are different values in the database, and neither may become an
        // entry. The record still counts for the other boxes: its 1990 appears among the years.
        emptySituation.Situation = QStringLiteral("");
        Record nullPlace = record(2004, QStringLiteral("p.jpg"));
        nullPlace.Ort = QVariant();
        QList<Record> records{
            record(2004, QStringLiteral("a.jpg"), QStringLiteral("Urlaub"), QStringLiteral("Rom"),
                   QStringLiteral("italien"), QStringLiteral("Ina Tom"), QString()),
            record(2004, QStringLiteral("b.jpg"), QStringLiteral("urlaub"), QStringLiteral("Köln"),
                   QStringLiteral("Ägypten"), QStringLiteral("Tom Ina"), QString()),
            record(1999, QStringLiteral("c.jpg"), QStringLiteral("Taufe"), QStringLiteral("Bonn"),
                   QStringLiteral("Deutschland"), QStringLiteral("Eva"), QString()),
            nullYear,
            emptySituation,
            nullPlace};
        // The loop sets the column to Null in each record, and only then does record 2 get an
        // empty text. In the reverse order that empty text would be lost and only Null would be
        // tested.
        for (Record& r : records)
            r.SWF = QVariant();
        records[2].SWF = QStringLiteral("");
        addRecords(folder, 0, records);
        // Only the first of these records gets a file from this test, and that is enough for the
        // start-up checks to end as Ready.
        createFile(folder, records[0].Dateiname.toString());

        ScriptedDialogs dialogs;
        const auto form = loadedForm(folder, 0);
        QCOMPARE(form->startupOutcome(), album::StartupOutcome::Ready);
        // No empty entry for the Null year.
        QCOMPARE(entries(ui(*form).TJahr), (QStringList{"*", "1990", "1999", "2004"}));
        // Case-insensitive distinct values: one "Urlaub"; the empty text left out.
        QCOMPARE(entries(ui(*form).TSituation).size(), 3);
        // The three entries are "*", "Taufe" and one spelling of "Urlaub". DISTINCT may keep
        // either "Urlaub" or "urlaub", so the count is compared and not the words.
        QVERIFY(!entries(ui(*form).TSituation).contains(QString()));
        // The record with the Null place adds nothing here, just as the empty situation adds
        // nothing above.
        QCOMPARE(entries(ui(*form).TOrt), (QStringList{"*", "Bonn", "Köln", "Rom"}));
        // Sorted without regard to case, umlauts beside their base letters.
        QCOMPARE(entries(ui(*form).TLand), (QStringList{"*", "Ägypten", "Deutschland", "italien"}));
        // The same two persons in another order are another entry.
        QCOMPARE(entries(ui(*form).TPersonen), (QStringList{"*", "Eva", "Ina Tom", "Tom Ina"}));
        // No colour code anywhere: only "*", and it is selected.
        QCOMPARE(entries(ui(*form).TSWF), QStringList{"*"});
        // The box is not editable, so its text comes from the selected entry; without a selection
        // it would be empty instead of "*".
        QCOMPARE(ui(*form).TSWF->currentIndex(), 0);
        QCOMPARE(ui(*form).TSWF->currentText(), QStringLiteral("*"));
    }

    void colourCodesOfBothLanguages() {
        const QString folder = newFolder();
        makeGoodAlbum(folder, 0);
        // The new records bring "C" and "SW"; the "F" in the expected list comes from the records
        // makeGoodAlbum has written.
        addRecords(folder, 0,
                   {record(2001, QStringLiteral("c.jpg"), QStringLiteral("x"), QStringLiteral("y"),
                           QStringLiteral("z"), QStringLiteral("Eva"), QStringLiteral("C")),
                    record(2001, QStringLiteral("d.jpg"), QStringLiteral("x"), QStringLiteral("y"),
                           QStringLiteral("z"), QStringLiteral("Eva"), QStringLiteral("SW"))});
        ScriptedDialogs dialogs;
        const auto form = loadedForm(folder, 0);
        QCOMPARE(entries(ui(*form).TSWF), (QStringList{"*", "C", "F", "SW"}));
        QCOMPARE(ui(*form).TSWF->currentText(), QStringLiteral("*"));
    }

    void userDefinedColumns_data() {
        QTest::addColumn<int>("sprache");
        QTest::addColumn<QString>("yearColumn"); // the album's own name of its year column
        QTest::addColumn<QStringList>("added");
        QTest::addColumn<QStringList>("listed");
        // Whether a column is user-defined depends on the album's language. In a German album
        // "year" is a word like any other, while "Jahr" is a standard column and stays out of the
        // list.
        QTest::newRow("German: a new word is listed")
            << 0 << "Jahr" << QStringList{"Fotograf", "year"} << QStringList{"Fotograf", "year"};
        // Column names are matched without regard to case, so "JAHR" must not be listed beside the
        // added "Anlass".
        QTest::newRow("German: JAHR is the year column")
            << 0 << "JAHR" << QStringList{"Anlass"} << QStringList{"Anlass"};
        QTest::newRow("English: Jahr is user-defined")
            << 3000 << "year" << QStringList{"Jahr"} << QStringList{"Jahr"};
    }

    void userDefinedColumns() {
        QFETCH(int, sprache);
        QFETCH(QString, yearColumn);
        QFETCH(QStringList, added);
        QFETCH(QStringList, listed);
        const QString folder = newFolder();
        const QString path = makeGoodAlbum(folder, sprache);
        const albumdb::AlbumNames names(sprache);
        {
            // The block limits the life of this connection: the album is changed and closed again
            // before the form opens it.
            auto db = jet::Database::open(path);
            // Index 1 is the year column; the marker column stands before it at index 0.
            const QString standardYear = names.standardColumns()[1];
            if (yearColumn != standardYear) {
                // The same column under another spelling: rebuild the table with it.
                db->execute(QStringLiteral("SELECT * INTO Neu FROM %1").arg(names.table()));
                // The old table has to go before one of the same name can be created. Neu holds
                // the rows in the meantime.
                db->execute(QStringLiteral("DROP TABLE %1").arg(names.table()));
                QStringList columns = names.standardColumns();
                // For "JAHR" this gives [Jahr] AS [JAHR]. The other columns are selected under
                // their own names, so order and contents stay the same.
                columns[1] = QStringLiteral("[Jahr] AS [") + yearColumn + QLatin1Char(']');
                db->execute(QStringLiteral("SELECT %1 INTO %2 FROM Neu")
                                .arg(columns.join(QLatin1String(", ")), names.table()));
                db->execute(QStringLiteral("DROP TABLE Neu"));
            }
            // The extra columns come after the rebuild, which selects only the standard columns
            // and would lose them.
            for (const QString& column : added)
                db->execute(QStringLiteral("ALTER TABLE %1 ADD COLUMN [%2] TEXT(40);")
                                .arg(names.table(), column));
            db->close();
        }
        ScriptedDialogs dialogs;
        const auto form = loadedForm(folder, sprache);
        QCOMPARE(form->startupOutcome(), album::StartupOutcome::Ready);
        // The names are listed in the order in which they were added, and standard columns are
        // absent.
        QCOMPARE(album::vadud().ND.ListNutzerdefinierteFelder, listed);
        // The two lists run in parallel: each name has a type entry at the same index, here the
        // text "10" for each of these TEXT(40) columns.
        QCOMPARE(album::vadud().ND.ListDatenTyp, QStringList(listed.size(), QStringLiteral("10")));
    }

    // An album without marker column goes to the marker migration, which
    // needs the album alone: the form's connections are closed for it.
    void albumWithoutMarkerIsMigrated_data() {
        QTest::addColumn<bool>("agree");
        QTest::newRow("Yes") << true;
        QTest::newRow("No") << false;
    }

    void albumWithoutMarkerIsMigrated() {
        QFETCH(bool, agree);
        const QString folder = newFolder();
        const QString path = makeGoodAlbum(folder, 0);
        {
            auto db = jet::Database::open(path);
            // Leaves out index 0, the marker column, and keeps the rest in order.
            QStringList columns = albumdb::AlbumNames(0).standardColumns().mid(1);
            db->execute(QStringLiteral("SELECT %1 INTO Alt FROM Vadud").arg(columns.join(", ")));
            db->execute(QStringLiteral("DROP TABLE Vadud"));
            // The rows go to Alt and back, because the table that is to end up as Vadud must first
            // be dropped.
            db->execute(QStringLiteral("SELECT * INTO Vadud FROM Alt"));
            db->execute(QStringLiteral("DROP TABLE Alt"));
            db->close();
        }
        // The copy is made after the rebuild and the close, so it lacks the marker column just as
        // the album does.
        QVERIFY(QFile::copy(path, folder + QLatin1String("/$vadud.mdb")));

        ScriptedDialogs dialogs;
        // The first answer decides the course: Yes is followed by a second box that needs an Ok,
        // while No ends after the first one.
        dialogs.answer(agree ? Answer::Yes : Answer::No);
        if (agree)
            dialogs.answer(Answer::Ok);
        const auto form = loadedForm(folder, 0);
        // Both answers end the program. What differs is the number of boxes and whether the album
        // was changed.
        QCOMPARE(form->startupOutcome(), album::StartupOutcome::Ended);
        QVERIFY(dialogs.ended());
        // value(0) gives an empty text when no box was shown, so the check fails instead of
        // reading past the end of the list.
        QVERIFY(dialogs.texts().value(0).startsWith(settings::text(2204)));
        QCOMPARE(dialogs.shown().size(), agree ? 2 : 1);
        if (agree)
            QCOMPARE(dialogs.texts().value(1), settings::text(2207));
        // The form's own connections are closed before the file is opened again to look at its
        // columns.
        form->closeConnections();
        auto db = jet::Database::open(path);
        const QString first = db->tableDef(QStringLiteral("Vadud")).fields.value(0).name;
        // One comparison serves both rows: after Yes the first column must be Merker, after No it
        // must be a different one.
        QCOMPARE(first == QLatin1String("Merker"), agree);
    }

    void modalShowingEndsWhenTheFormHides() {
        const QString folder = newFolder();
        makeGoodAlbum(folder, 0);
        ScriptedDialogs dialogs;
        resetRunState(folder, 0);
        album::Query form;
        // A search hides the form; here a timer stands in for it.
        QTimer::singleShot(200, &form, [&form] {
            // This runs inside the modal loop of showModalSearch(), the only time at which the
            // form is both visible and modal. The call below returns after the hide.
            QVERIFY(form.isVisible());
            QVERIFY(form.isModal());
            form.OKGewählt = true;
            form.hide();
        });
        QVERIFY(form.showModalSearch());
        // Hiding ends the showing but does not unload the form, so its controls and OKGewählt can
        // still be read by the caller.
        QVERIFY(form.isLoaded());
        QVERIFY(!form.isVisible());
        QVERIFY(form.OKGewählt);
        // The second showing does not load again.
        QTimer::singleShot(50, &form, [&form] { form.hide(); });
        QVERIFY(form.showModalSearch());
        // Covers both showings: neither the load nor the second call has brought up a box.
        QVERIFY(dialogs.shown().isEmpty());
    }

    void modalShowingReturnsAtOnceWhenTheProgramEnded() {
        const QString folder = newFolder();
        // The folder exists but holds no album, so the start-up shows one box and then ends the
        // program.
        QDir().mkpath(folder);
        ScriptedDialogs dialogs;
        dialogs.answer(Answer::Ok);
        resetRunState(folder, 0);
        album::Query form;
        // No timer hides the form here, so the call can return only if it does not enter the modal
        // loop. The false tells the caller that no search took place.
        QVERIFY(!form.showModalSearch());
        QVERIFY(dialogs.ended());
        QCOMPARE(dialogs.shown().size(), 1);
    }

    void enterRunsTheSearchButton() {
        const QString folder = newFolder();
        makeGoodAlbum(folder, 0);
        ScriptedDialogs dialogs;
        const auto form = loadedForm(folder, 0);
        // The spy has to be connected before the key is sent, as it records only later signals.
        QSignalSpy clicked(ui(*form).btnOK, &QPushButton::clicked);
        ui(*form).TOrt->setFocus();
        // The key goes to the place box, not to the button, and must lead to exactly one click
        // from there. An editable combo box by default adds its text to the list on Enter, which
        // must not happen either.
        QTest::keyClick(ui(*form).TOrt, Qt::Key_Return);
        QCOMPARE(clicked.count(), 1);
        // Enter does not add the typed text to the list.
        QCOMPARE(ui(*form).TOrt->count(), 2);
    }

    void tabOrderFollowsTheRows() {
        // The form is not loaded here, so the order must be in place once it is constructed.
        album::Query form;
        const QList<QWidget*> rows{ui(form).TJahr, ui(form).TSituation, ui(form).TOrt,
                                   ui(form).TLand, ui(form).TSWF,       ui(form).TPersonen,
                                   ui(form).btnOK};
        int last = -1;
        QWidget* w = ui(form).TJahr;
        QList<QWidget*> chain;
        // The focus chain is a ring. The walk stops when it comes back to a widget it has seen,
        // with 200 steps as an upper limit.
        for (int i = 0; i < 200 && !chain.contains(w); ++i) {
            chain << w;
            w = w->nextInFocusChain();
        }
        for (QWidget* row : rows) {
            const int at = chain.indexOf(row);
            // Other widgets may stand between two rows; only the sequence counts. A widget missing
            // from the chain has index -1, which fails even for the first row, where last is -1
            // too.
            QVERIFY2(at > last, qPrintable(row->objectName()));
            last = at;
        }
    }
};

int main(int argc, char** argv) {
    // The same program can also serve as the other process. A result of 0 or more is then its exit
    // code and ends it before a QApplication or a test exists; a negative result goes on to the
    // tests.
    const int other = runOtherProcess();
    if (other >= 0)
        return other;
    QApplication app(argc, argv);
    QueryTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_query.moc"
