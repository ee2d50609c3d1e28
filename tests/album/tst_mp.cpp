// The further-filter dialog: its load, the check of the persons on OK, "Alle
// Filter aus", the date options and the date buttons, and what the search
// form shows afterwards.

#include "mpui.h"
#include "queryui.h"
#include "tst_searchsupport.h"

#include "album/mp.h"
#include "album/query.h"
#include "album/vadudstate.h"
#include "catalogue/textkatalog.h"
#include "region/region.h"
#include "scripteddialogs.h"
#include "settings/module1.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <optional>

using platform::Answer;
using searchsupport::entries;
using searchsupport::loadedForm;

namespace {

// Drives the further-filter dialog through its real widgets and reads the result from the dialog,
// from the search form that owns it and from the SQL of a search. Two small albums, one German and
// one English, are made once and shared by the tests; each test loads its own form on one of them.
// Clicking OK hands the filters to the form, the other button clears them, and closing the window
// leaves them alone. Message boxes are answered from a queue that must be filled before the click
// that raises them. Expected texts are looked up by number in the same catalogue the dialogs use.
QString t(int sprache, int id) {
    return Textkatalog::row(sprache + id);
}

} // namespace

class MPTest : public QObject {
    Q_OBJECT
    QTemporaryDir dir;
    // Folders of the two albums. They are shared, so a test that needs other records makes a
    // folder of its own.
    QString german, english;

    // The search form on the small album with its further-filter dialog loaded.
    std::unique_ptr<album::Query> form(int sprache = 0) {
        // The first call of mp() loads the dialog without showing it, and later calls give the
        // same one. Tests that must prepare something before that load use loadedForm() directly.
        auto query = loadedForm(sprache ? english : german, sprache);
        query->show();
        query->mp();
        return query;
    }

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(dir.isValid());
        // Fixes the default locale, so that code formatting or reading dates with it does not
        // follow the machine. It is set before any form exists.
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        german = dir.filePath(QStringLiteral("de"));
        english = dir.filePath(QStringLiteral("en"));
        searchsupport::makeSearchAlbum(german, 0);
        searchsupport::makeSearchAlbum(english, 3000);
    }
    // The language is a setting of the whole process, so it goes back to German even when an
    // English test has failed.
    void cleanup() { settings::module1().Sprache = 0; }

    void captions_data() {
        QTest::addColumn<int>("sprache");
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("property");
        QTest::addColumn<int>("id");
        // Each entry names a widget, the Qt property holding its caption and the text number:
        // windowTitle for the dialog, title for the group boxes and text for the rest.
        const std::tuple<const char*, const char*, int> captions[] = {
            {"MP", "windowTitle", 1083},
            {"Frame2", "title", 3022},
            {"lbl1Person", "text", 1084},
            {"lbl2Person", "text", 1085},
            {"lbl3Person", "text", 1086},
            {"lbl4Person", "text", 1087},
            {"lbl5Person", "text", 1088},
            {"Und1", "text", 3023},
            {"Und4", "text", 3023},
            {"SOder", "text", 3024},
            {"OOder", "text", 3024},
            {"LOder", "text", 3024},
            {"SWFOder", "text", 3024},
            {"Frame1", "title", 3025},
            {"OptNachKomplettemDateiename", "text", 3026},
            {"OptNurNachDateiname", "text", 3027},
            {"Frame7", "title", 3028},
            {"Label4", "text", 1017},
            {"optDatumEinbeziehen", "text", 3029},
            {"optDatumNichtEinbeziehen", "text", 3030},
            {"Label5", "text", 1018},
            {"Label6", "text", 1019},
            {"txtDatumVon", "text", 1110},
            {"txtDatumBis", "text", 1110},
            {"btnOK", "text", 3001},
            {"btnAbbrechen", "text", 3031},
        };
        // Each of the 26 captions is tested in both languages, 52 rows in all. The language is an
        // offset on the number: 1083 is row 1083 in German and row 4083 in English.
        for (int sprache : {0, 3000})
            for (const auto& [control, property, id] : captions)
                QTest::addRow("%s %s %s", sprache ? "English" : "German", control, property)
                    << sprache << control << property << id;
    }
    void captions() {
        QFETCH(int, sprache);
        QFETCH(QString, control);
        QFETCH(QString, property);
        QFETCH(int, id);
        // Declared before the form, here and in the other tests, and so destroyed after it: the
        // script is still in place while the form goes away.
        ScriptedDialogs dialogs;
        const auto query = form(sprache);
        album::MP* mp = query->mp();
        // findChild() searches below the dialog and never returns the dialog itself, so MP needs
        // its own case.
        QObject* object = control == QLatin1String("MP") ? mp : mp->findChild<QObject*>(control);
        QVERIFY2(object, qPrintable(control));
        // An unknown property gives an empty text, so a misspelt name in the table shows up as a
        // wrong caption.
        QCOMPARE(object->property(property.toLatin1()).toString(), t(sprache, id));
    }

    // Reading the persons runs no events: nothing queued can reach the search
    // form's data control while it holds the dialog's own recordset, which
    // goes at the end of the load.
    void readingThePersonsRunsNoEvents() {
        const QString viele = dir.filePath(QStringLiteral("viele"));
        searchsupport::makeSearchAlbum(viele, 0);
        QList<startupfixture::Record> records;
        // Each record gets a person of its own, so that nothing collapses in the list and the load
        // has 2500 values to read.
        for (int i = 0; i < 2500; ++i)
            records << startupfixture::record(2010, QStringLiteral("p%1.jpg").arg(i),
                                              QStringLiteral("Urlaub"), QStringLiteral("Rom"),
                                              QStringLiteral("Italien"),
                                              QStringLiteral("Person %1").arg(i));
        startupfixture::addRecords(viele, 0, records);
        ScriptedDialogs dialogs;
        // form() would already load the dialog. Here the timer has to be queued first, so the load
        // is put off until mp() is called below.
        const auto query = loadedForm(viele, 0);
        query->show();
        const jet::Recordset* vorher = query->Adodc1.Recordset;
        // The optional tells two cases apart: empty means that the event has not run, while a null
        // pointer inside would mean that it ran and found no recordset.
        std::optional<const jet::Recordset*> gesehen; // what a queued event finds
        // A timer of zero fires as soon as events are processed. If the load did that even once,
        // the lambda would run in the middle of it.
        QTimer::singleShot(0, query.get(), [&] { gesehen = query->Adodc1.Recordset; });
        // This mp() call performs the load. The extra six are the distinct persons the small album
        // already has.
        QCOMPARE(ui(*query->mp()).TPerson1->count(), 2500 + 6);
        // Nothing may come between the load and this check that runs the event loop, or it would
        // prove nothing about the load.
        QVERIFY(!gesehen);
        // This wait does run the event loop, so now the queued event arrives and must find the
        // recordset from before the load.
        QTRY_VERIFY(gesehen.has_value());
        QCOMPARE(*gesehen, vorher);
    }

    void loadState() {
        ScriptedDialogs dialogs;
        const auto query = form();
        album::MP* mp = query->mp();
        QVERIFY(!mp->isVisible());
        // A new dialog filters nothing: all four connectors stand on And, sorting is by the
        // complete file name, and the date is left out.
        for (QRadioButton* set :
             {ui(*mp).Und1, ui(*mp).Und2, ui(*mp).Und3, ui(*mp).Und4,
              ui(*mp).OptNachKomplettemDateiename, ui(*mp).optDatumNichtEinbeziehen})
            QVERIFY2(set->isChecked(), qPrintable(set->objectName()));
        QVERIFY(!ui(*mp).btnDatumVon->isEnabled());
        QVERIFY(!ui(*mp).btnDatumBis->isEnabled());
        QVERIFY(ui(*mp).txtDatumVon->isReadOnly());
        QCOMPARE(mp->AnzahlPersonen, 0);
        // Every distinct stored persons value once, sorted; Null and empty
        // values add nothing.
        const QStringList persons{"Eva", "Ina", "Ina Tom", "Marina", "Tom Ina", "Tom Ina Eva"};
        // The stored text counts as a whole and is not split into names, so "Ina Tom" and "Tom
        // Ina" are two entries. Filling a list must not select its first entry, because text in a
        // box would count as a filter.
        for (QComboBox* box : {ui(*mp).TPerson1, ui(*mp).TPerson2, ui(*mp).TPerson3,
                               ui(*mp).TPerson4, ui(*mp).TPerson5}) {
            QCOMPARE(entries(box), persons);
            QCOMPARE(box->currentText(), QString());
            QVERIFY(box->isEditable());
        }
        QVERIFY(dialogs.shown().isEmpty());
    }

    void placeAndFocus() {
        ScriptedDialogs dialogs;
        auto query = loadedForm(german, 0);
        QWidget viewer;
        // The viewer is never shown; only its position is used.
        viewer.move(123, 77);
        // The viewer and window mode are set before the first mp() call, since the position is
        // checked straight after the load and before the dialog is shown.
        query->anbindung.viewer = &viewer;
        ui(*query).CheckBorderstyle->setChecked(true);
        album::MP* mp = query->mp();
        // In window mode the dialog opens over the viewer's top left corner.
        QCOMPARE(mp->pos(), QPoint(123, 77));
        mp->show();
        // Focus arrives only once the window is on screen, and then with a delay, so the test
        // waits for the window and repeats the check.
        QVERIFY(QTest::qWaitForWindowExposed(mp));
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(ui(*mp).TPerson1));
    }

    void okChecksThePersons_data() {
        // Position in this text is the number of the box: "10100" fills the first and the third.
        QTest::addColumn<QString>("filled"); // which of the five boxes hold a person
        QTest::addColumn<QString>("extra");  // "date", "sort" or ""
        QTest::addColumn<int>("message");
        QTest::addColumn<int>("anzahl");
        QTest::addColumn<QString>("personen"); // TPersonen afterwards: "*" or "1114"
        QTest::addColumn<bool>("indicator");
        // One of the first two boxes is empty, so message 2102 comes and the count is 2, wherever
        // the filled box stands. The indicator goes on although OK was refused.
        QTest::newRow("only the first") << "10000"
                                        << "" << 2102 << 2 << "*" << true;
        QTest::newRow("only the third") << "00100"
                                        << "" << 2102 << 2 << "*" << true;
        QTest::newRow("only the fifth") << "00001"
                                        << "date" << 2102 << 2 << "1114" << true;
        QTest::newRow("first and third") << "10100"
                                         << "" << 2102 << 2 << "*" << true;
        // With the first two filled, a gap further on gives 2103, and the count is the last filled
        // box: 4 for "11010", 5 for "11001".
        QTest::newRow("gap before the fourth") << "11010"
                                               << "" << 2103 << 4 << "*" << true;
        QTest::newRow("gap before the fifth") << "11001"
                                              << "" << 2103 << 5 << "*" << true;
        QTest::newRow("gap of two before the fifth") << "11101"
                                                     << "" << 2103 << 5 << "*" << true;
        QTest::newRow("two") << "11000"
                             << "" << 0 << 2 << "1114" << true;
        QTest::newRow("three") << "11100"
                               << "" << 0 << 3 << "1114" << true;
        QTest::newRow("four") << "11110"
                              << "sort" << 0 << 4 << "1114" << true;
        QTest::newRow("five") << "11111"
                              << "" << 0 << 5 << "1114" << true;
        // Only with no person, no date and no sort does the indicator stay off and the form show
        // the plain star.
        QTest::newRow("nothing") << "00000"
                                 << "" << 0 << 0 << "*" << false;
        // A date or a sort alone makes the filter active: the form shows text 1114 though the
        // count of persons is 0.
        QTest::newRow("only the date") << "00000"
                                       << "date" << 0 << 0 << "1114" << true;
        QTest::newRow("only the sort") << "00000"
                                       << "sort" << 0 << 0 << "1114" << true;
    }
    void okChecksThePersons() {
        QFETCH(QString, filled);
        QFETCH(QString, extra);
        QFETCH(int, message);
        QFETCH(int, anzahl);
        QFETCH(QString, personen);
        QFETCH(bool, indicator);
        ScriptedDialogs dialogs;
        const auto query = form();
        album::MP* mp = query->mp();
        // Any OK replaces a person typed into the search form.
        ui(*query).TPersonen->setEditText(QStringLiteral("ina"));
        const QList<QComboBox*> boxes{ui(*mp).TPerson1, ui(*mp).TPerson2, ui(*mp).TPerson3,
                                      ui(*mp).TPerson4, ui(*mp).TPerson5};
        // Filled boxes get P1 to P5. These names need not exist in the album, since OK checks only
        // which boxes are filled.
        for (int i = 0; i < 5; ++i)
            boxes[i]->setEditText(filled[i] == '1' ? QStringLiteral("P%1").arg(i + 1) : QString());
        if (extra == QLatin1String("date"))
            ui(*mp).optDatumEinbeziehen->setChecked(true);
        if (extra == QLatin1String("sort"))
            ui(*mp).OptNurNachDateiname->setChecked(true);
        // Without this the dialog would be hidden from the start, and the last check could not
        // tell an accepted OK from a refused one.
        mp->show();
        // An answer is queued only when a message is expected.
        if (message)
            dialogs.answer(Answer::Ok);
        ui(*mp).btnOK->click();
        QCOMPARE(dialogs.texts(), message ? QStringList{t(0, message)} : QStringList{});
        QCOMPARE(mp->AnzahlPersonen, anzahl);
        QCOMPARE(ui(*query).TPersonen->currentText(),
                 personen == QLatin1String("*") ? personen : t(0, personen.toInt()));
        QCOMPARE(ui(*query).CheckWeitereFilterAktiv->isChecked(), indicator);
        // isVisibleTo() asks about the indicator's own state within the form, whether or not the
        // form is on screen.
        QCOMPARE(ui(*query).CheckWeitereFilterAktiv->isVisibleTo(query.get()), indicator);
        // A refused OK keeps the window open for the correction.
        QCOMPARE(mp->isVisible(), message != 0);
    }

    void connectors() {
        ScriptedDialogs dialogs;
        const auto query = form();
        album::MP* mp = query->mp();
        for (QComboBox* box : {ui(*mp).TPerson1, ui(*mp).TPerson2, ui(*mp).TPerson3,
                               ui(*mp).TPerson4, ui(*mp).TPerson5})
            box->setEditText(QStringLiteral("x"));
        // Checking Or releases And in the same group, and only the second connector changes. The
        // strings carry spaces on both sides because they are set between two conditions of the
        // SQL.
        ui(*mp).OOder->setChecked(true);
        ui(*mp).btnOK->click();
        QCOMPARE(mp->AnzahlPersonen, 5);
        QCOMPARE(QStringList({mp->Plus1, mp->Plus2, mp->Plus3, mp->Plus4}),
                 QStringList({" And ", " Or ", " And ", " And "}));
        // Every connector is set, whatever the count.
        ui(*mp).TPerson3->setEditText(QString());
        ui(*mp).TPerson4->setEditText(QString());
        ui(*mp).TPerson5->setEditText(QString());
        // This connector belongs to the fourth and fifth box, which are empty by now. With two
        // persons its value must still follow the button.
        ui(*mp).SWFOder->setChecked(true);
        ui(*mp).btnOK->click();
        QCOMPARE(mp->AnzahlPersonen, 2);
        QCOMPARE(mp->Plus4, QStringLiteral(" Or "));
    }

    void allFiltersOff() {
        ScriptedDialogs dialogs;
        const auto query = form();
        album::MP* mp = query->mp();
        ui(*mp).TPerson1->setEditText(QStringLiteral("Ina"));
        ui(*mp).TPerson2->setEditText(QStringLiteral("Tom"));
        ui(*mp).SOder->setChecked(true);
        ui(*mp).optDatumEinbeziehen->setChecked(true);
        ui(*mp).OptNurNachDateiname->setChecked(true);
        // The filters are first applied by an accepted OK, so that the test clears filters in
        // force and not mere entries. OK hides the dialog, hence the show() after it.
        ui(*mp).btnOK->click();
        mp->show();
        // This button clears and closes in one step, unlike the window's close box, which keeps
        // the entries.
        ui(*mp).btnAbbrechen->click();
        QVERIFY(!mp->isVisible());
        QCOMPARE(mp->AnzahlPersonen, 0);
        QCOMPARE(ui(*mp).TPerson1->currentText(), QString());
        QCOMPARE(ui(*mp).TPerson2->currentText(), QString());
        QVERIFY(ui(*mp).optDatumNichtEinbeziehen->isChecked());
        QVERIFY(ui(*mp).OptNachKomplettemDateiename->isChecked());
        QCOMPARE(ui(*mp).txtDatumVon->text(), t(0, 1110));
        QCOMPARE(ui(*mp).txtDatumBis->text(), t(0, 1110));
        QVERIFY(!ui(*mp).btnDatumBis->isEnabled());
        QCOMPARE(ui(*query).TPersonen->currentText(), QStringLiteral("*"));
        QVERIFY(!ui(*query).CheckWeitereFilterAktiv->isChecked());
        QVERIFY(!ui(*query).CheckWeitereFilterAktiv->isVisibleTo(query.get()));
        // The connectors stay.
        QVERIFY(ui(*mp).SOder->isChecked());
        QCOMPARE(mp->Plus1, QStringLiteral(" Or "));
    }

    void dateOptions() {
        ScriptedDialogs dialogs;
        const auto query = form(3000);
        album::MP* mp = query->mp();
        ui(*mp).optDatumEinbeziehen->setChecked(true);
        // Choosing the date option writes today's date into both boxes, so the range starts as a
        // single day.
        const QString today = platform::shortDateText(QDate::currentDate());
        QCOMPARE(ui(*mp).txtDatumVon->text(), today);
        QCOMPARE(ui(*mp).txtDatumBis->text(), today);
        QVERIFY(ui(*mp).btnDatumVon->isEnabled());
        QVERIFY(ui(*mp).btnDatumBis->isEnabled());
        // Going back replaces both dates with the placeholder text and locks the buttons; the
        // dates are not kept.
        ui(*mp).optDatumNichtEinbeziehen->setChecked(true);
        QCOMPARE(ui(*mp).txtDatumVon->text(), t(3000, 1110));
        QCOMPARE(ui(*mp).txtDatumBis->text(), t(3000, 1110));
        QVERIFY(!ui(*mp).btnDatumVon->isEnabled());
        QVERIFY(!ui(*mp).btnDatumBis->isEnabled());
    }

    void dateButtons_data() {
        QTest::addColumn<bool>("start"); // the "von" button, else "bis"
        QTest::addColumn<QDate>("chosen");
        QTest::addColumn<bool>("taken");
        const QDate von(2004, 3, 1), bis(2004, 3, 31);
        // The range in the boxes is 1 to 31 March 2004. A start may equal the end but not pass it:
        // 31 March is taken, 1 April is refused. The end follows the same rule the other way
        // round, with 29 February as the day before the start.
        QTest::newRow("start inside") << true << QDate(2004, 3, 15) << true;
        QTest::newRow("start on the end") << true << bis << true;
        QTest::newRow("start after the end") << true << QDate(2004, 4, 1) << false;
        // Distance does not matter, only the order of the two dates: a start in 1925 and an end in
        // 2035 are both taken.
        QTest::newRow("start long before") << true << QDate(1925, 1, 1) << true;
        QTest::newRow("end inside") << false << QDate(2004, 3, 2) << true;
        QTest::newRow("end on the start") << false << von << true;
        QTest::newRow("end before the start") << false << QDate(2004, 2, 29) << false;
        QTest::newRow("end far after") << false << QDate(2035, 6, 1) << true;
    }
    void dateButtons() {
        QFETCH(bool, start);
        QFETCH(QDate, chosen);
        QFETCH(bool, taken);
        ScriptedDialogs dialogs;
        const auto query = form();
        album::MP* mp = query->mp();
        // The option comes first: it enables the buttons, and click() on a disabled button does
        // nothing. It also fills in today's date, which would overwrite dates set earlier.
        ui(*mp).optDatumEinbeziehen->setChecked(true);
        ui(*mp).txtDatumVon->setText(platform::shortDateText(QDate(2004, 3, 1)));
        ui(*mp).txtDatumBis->setText(platform::shortDateText(QDate(2004, 3, 31)));
        QLineEdit* box = start ? ui(*mp).txtDatumVon : ui(*mp).txtDatumBis;
        const QString before = box->text();
        QDateTime preset;
        // Stands in for the picker. Dialog and picker exchange the date through the shared
        // GewaehltesDatum: the lambda notes what the dialog put there, then writes the choice as
        // the picker would.
        mp->setDateChooser([&] {
            preset = album::vadud().GewaehltesDatum;
            album::vadud().GewaehltesDatum = QDateTime(chosen, QTime(0, 0));
        });
        if (!taken)
            dialogs.answer(Answer::Ok);
        (start ? ui(*mp).btnDatumVon : ui(*mp).btnDatumBis)->click();
        // The picker opens on the box's own date.
        QCOMPARE(preset, QDateTime(*platform::readShortDate(before), QTime(0, 0)));
        // A refused date must leave the box as it was, not empty or corrected.
        QCOMPARE(box->text(), taken ? platform::shortDateText(chosen) : before);
        if (!taken) {
            QCOMPARE(dialogs.texts(), QStringList{t(0, 2018)});
            QCOMPARE(dialogs.shown().first().title, t(0, 2019));
        } else {
            QVERIFY(dialogs.shown().isEmpty());
        }
    }

    void unreadableDateIsRefused() {
        ScriptedDialogs dialogs;
        const auto query = form();
        album::MP* mp = query->mp();
        ui(*mp).optDatumEinbeziehen->setChecked(true);
        // The unreadable text is in the end box while the start button is clicked below. Both
        // boxes must be readable before the picker opens, because the choice is checked against
        // the other date.
        ui(*mp).txtDatumBis->setText(QStringLiteral("3/31/04"));
        bool opened = false;
        mp->setDateChooser([&] { opened = true; });
        dialogs.answer(Answer::Ok);
        ui(*mp).btnDatumVon->click();
        // The refusal has to come before the picker, not after a date has been chosen.
        QVERIFY(!opened);
        QCOMPARE(dialogs.texts(), QStringList{t(0, 2228) + "\r\n3/31/04"});
        QCOMPARE(dialogs.shown().first().title, t(0, 2019));
        // The search refuses it too, rather than reading another date.
        ui(*mp).btnOK->click();
        // Queued only after the dialog's own OK: that click is expected to raise no box, and the
        // refusal comes from the search.
        dialogs.answer(Answer::Ok);
        ui(*query).btnOK->click();
        QCOMPARE(dialogs.texts().last(), t(0, 2228) + "\r\n3/31/04");
        // A refused search leaves the form open, so that the date can be put right.
        QVERIFY(query->isVisible());
    }

    void closeBoxKeepsTheFilters() {
        ScriptedDialogs dialogs;
        const auto query = form();
        album::MP* mp = query->mp();
        ui(*mp).TPerson1->setEditText(QStringLiteral("Ina"));
        ui(*mp).TPerson2->setEditText(QStringLiteral("Tom"));
        ui(*mp).btnOK->click();
        mp->show();
        // This change is never confirmed with OK. The window is closed with Eva in the second box,
        // while the count of two persons comes from the OK before.
        ui(*mp).TPerson2->setEditText(QStringLiteral("Eva"));
        mp->close();
        QVERIFY(!mp->isVisible());
        // Closing only hides the dialog. A new one would have lost the entries.
        QCOMPARE(query->mp(), mp);
        QCOMPARE(ui(*mp).TPerson1->currentText(), QStringLiteral("Ina"));
        // The search finds what the dialog shows.
        ui(*query).btnOK->click();
        // Of the stored values only "Tom Ina Eva" holds both names, so one record is found. The
        // condition names Eva and not Tom, so the search reads the boxes afresh.
        QCOMPARE(query->RecordCount, 1);
        QVERIFY(query->SQL.contains("(Personen Like \"%Ina%\" And  Personen Like \"%Eva%\")"));
    }

    void searchWithDatesAndSort() {
        ScriptedDialogs dialogs;
        const auto query = form();
        album::MP* mp = query->mp();
        ui(*mp).optDatumEinbeziehen->setChecked(true);
        ui(*mp).txtDatumVon->setText(platform::shortDateText(QDate(2004, 3, 1)));
        ui(*mp).txtDatumBis->setText(platform::shortDateText(QDate(2004, 3, 31)));
        ui(*mp).OptNurNachDateiname->setChecked(true);
        ui(*mp).btnOK->click();
        ui(*query).btnOK->click();
        QVERIFY(dialogs.shown().isEmpty());
        // The boxes hold dates in the local short form, but the SQL needs them as month/day/year
        // between number signs. Both ends belong to the range, and sorting by file name alone uses
        // DateinameKurz. No person is set, so no condition on Personen appears.
        QCOMPARE(query->SQL, QStringLiteral("Select * from Vadud  where Jahr >= 0 AND "
                                            "(DDatum>=#3/1/2004# And DDatum<=#3/31/2004#) "
                                            "ORDER BY DateinameKurz ASC"));
        QCOMPARE(query->RecordCount, 2);
    }
};

// Widgets need the application object, so it is created before the tests. The result of qExec()
// becomes the exit code, which is zero only when no test failed.
int main(int argc, char** argv) {
    QApplication app(argc, argv);
    MPTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_mp.moc"
