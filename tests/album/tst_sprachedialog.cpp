// The language dialog: the option of the album's language selected at
// loading, the conversion only when the other one is selected at closing,
// the album held alone while the dialog is open and released afterwards.

#include "album/frmsprache.h"
#include "album/vadudstate.h"
#include "albumdb/albumschema.h"
#include "jet/database.h"
#include "jet/error.h"
#include "namedchild.h"
#include "otherprocess.h"
#include "scripteddialogs.h"
#include "settings/module1.h"
#include "tabledump.h"

#include <QApplication>
#include <QDir>
#include <QGroupBox>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <optional>

using album::frmSprache;
using album::Zielsprache;

namespace {

// A control of the dialog, found by its object name.
template <class T> T* control(const frmSprache& dialog, const char* name) {
    return namedChild<T>(dialog, name, Controls::Any, "The language dialog");
}

// The tests share a fresh album folder and a list of recorded conversions, both renewed by init().
// Only the last test lets the real conversion run; the others pass recorder(), which leaves the
// album unconverted.
class SpracheDialogTest : public QObject {
    Q_OBJECT
    std::unique_ptr<QTemporaryDir> m_dir;
    QList<Zielsprache> m_conversions;

    QString album() const { return m_dir->path() + QStringLiteral("/vadud.mdb"); }
    // Notes the target language and does nothing else, so Sprache and the tables stay as they
    // were. The callback captures this and must not outlive the test object.
    frmSprache::Umstellung recorder() {
        return [this](Zielsprache ziel) { m_conversions << ziel; };
    }
    // The test's album in the language the settings name.
    albumdb::AlbumContext context() const {
        // Sprache is read at the moment of the call, so a test has to set it before it builds its
        // dialog.
        return {m_dir->path(), settings::module1().Sprache, nullptr};
    }

private Q_SLOTS:
    // Qt Test calls this before each test function and again before each data row, so no row sees
    // the conversions or album of the row before.
    void init() {
        // Replacing the pointer destroys the previous QTemporaryDir, which deletes its folder.
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
        // The album is created for language 0 even where a row later sets Sprache to 3000; those
        // rows use recorder(), so no conversion reads the tables.
        albumdb::createAlbumDatabase(album(), 0);
        settings::module1().AppPath = m_dir->path();
        settings::module1().IniDatei = m_dir->path() + QStringLiteral("/vadud.ini");
        settings::module1().Sprache = 0;
        m_conversions.clear();
    }

    // The options clicked between loading and closing, and the conversion
    // that closing runs.
    void closingRunsTheConversionOnlyForTheOtherLanguage_data() {
        QTest::addColumn<int>("sprache");
        QTest::addColumn<QString>("clicks"); // D: OptDeutsch, E: OptEnglish
        QTest::addColumn<int>("conversion"); // -1 none, else Zielsprache
        QTest::newRow("German, closed at once") << 0 << "" << -1;
        QTest::newRow("English, closed at once") << 3000 << "" << -1;
        QTest::newRow("German, English chosen") << 0 << "E" << int(Zielsprache::English);
        QTest::newRow("English, German chosen") << 3000 << "D" << int(Zielsprache::Deutsch);
        // The letters are clicked from left to right: "ED" chooses English, then German again. The
        // choice ends where it began, hence no conversion.
        QTest::newRow("German, English and back") << 0 << "ED" << -1;
        QTest::newRow("English, German and back") << 3000 << "DE" << -1;
        QTest::newRow("German, German clicked") << 0 << "D" << -1;
    }
    void closingRunsTheConversionOnlyForTheOtherLanguage() {
        QFETCH(int, sprache);
        QFETCH(QString, clicks);
        QFETCH(int, conversion);
        settings::module1().Sprache = sprache;
        ScriptedDialogs script;
        frmSprache dialog(context(), recorder());
        QVERIFY(dialog.Form_Load());
        QCOMPARE(control<QRadioButton>(dialog, "OptDeutsch")->isChecked(), sprache == 0);
        QCOMPARE(control<QRadioButton>(dialog, "OptEnglish")->isChecked(), sprache != 0);
        dialog.show();
        // The clicks below are sent to real widgets, so the window has to be on screen first.
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        // A D clicks OptDeutsch, any other letter OptEnglish. The point (8, 8) lies near the left
        // edge, where the round mark is drawn; the default would be the centre of the button,
        // which may lie beyond its label.
        for (const QChar c : clicks)
            QTest::mouseClick(c == u'D' ? control<QRadioButton>(dialog, "OptDeutsch")
                                        : control<QRadioButton>(dialog, "OptEnglish"),
                              Qt::LeftButton, {}, QPoint(8, 8));
        // Checked before closing, so a conversion started by the click itself would be caught
        // here.
        QVERIFY(m_conversions.isEmpty());
        QVERIFY(dialog.close());
        QVERIFY(!dialog.isVisible());
        // The list is read straight after close(), so the callback has to run within it. For "E"
        // from German one entry is expected, for "ED" none.
        QCOMPARE(m_conversions.size(), conversion < 0 ? 0 : 1);
        if (conversion >= 0)
            QCOMPARE(int(m_conversions.first()), conversion);
        // Neither the language nor a message comes from merely choosing.
        QCOMPARE(settings::module1().Sprache, sprache);
        QVERIFY(script.shown().isEmpty());
    }

    // English is chosen first, so an Escape that closed the dialog would show twice: in the
    // visibility and in a recorded conversion. The close at the end proves that the choice
    // outlived the key press.
    void escapeDoesNotClose() {
        frmSprache dialog(context(), recorder());
        QVERIFY(dialog.Form_Load());
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QTest::mouseClick(control<QRadioButton>(dialog, "OptEnglish"), Qt::LeftButton, {},
                          QPoint(8, 8));
        QTest::keyClick(&dialog, Qt::Key_Escape);
        QVERIFY(dialog.isVisible());
        QVERIFY(m_conversions.isEmpty());
        dialog.close();
        QCOMPARE(m_conversions.size(), 1);
    }

    // The same captions in both languages, the controls as designed.
    void looksAlikeInBothLanguages_data() {
        QTest::addColumn<int>("sprache");
        QTest::newRow("German") << 0;
        QTest::newRow("English") << 3000;
    }
    void looksAlikeInBothLanguages() {
        QFETCH(int, sprache);
        settings::module1().Sprache = sprache;
        frmSprache dialog(context(), recorder());
        QVERIFY(dialog.Form_Load());
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Sprache - Language"));
        QCOMPARE(control<QRadioButton>(dialog, "OptDeutsch")->text(), QStringLiteral("Deutsch"));
        QCOMPARE(control<QRadioButton>(dialog, "OptEnglish")->text(), QStringLiteral("English"));
        QCOMPARE(dialog.objectName(), QStringLiteral("frmSprache"));
        QVERIFY(control<QGroupBox>(dialog, "Frame1")->title().isEmpty());
        const Qt::WindowFlags flags = dialog.windowFlags();
        QVERIFY(!(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint |
                           Qt::WindowContextHelpButtonHint)));
        QVERIFY(flags & Qt::WindowCloseButtonHint);
        // Equal minimum and maximum sizes mean that the user cannot resize the window.
        QCOMPARE(dialog.minimumSize(), dialog.maximumSize());
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        // Both options lie wholly inside the frame, and the frame inside the window.
        QVERIFY(dialog.rect().contains(control<QGroupBox>(dialog, "Frame1")->geometry()));
        for (QRadioButton* option : {control<QRadioButton>(dialog, "OptDeutsch"),
                                     control<QRadioButton>(dialog, "OptEnglish")}) {
            // A widget's geometry() is relative to its parent, so this comparison relies on the
            // options being direct children of Frame1.
            QVERIFY(control<QGroupBox>(dialog, "Frame1")->rect().contains(option->geometry()));
            // A button narrower than its size hint would cut off its caption.
            QVERIFY(option->sizeHint().width() <= option->width());
        }
        // The picture is written only when VADUD_SCREENSHOTS names a folder; the file is then
        // frmSprache-0.png or frmSprache-3000.png.
        const QPixmap shot = dialog.grab();
        QVERIFY(!shot.isNull());
        const QString folder = qEnvironmentVariable("VADUD_SCREENSHOTS");
        if (!folder.isEmpty())
            shot.save(folder + QStringLiteral("/frmSprache-%1.png").arg(sprache));
        dialog.close();
    }

    // The album is held alone while the dialog is open and released when
    // it closes without a conversion.
    void holdsTheAlbumWhileOpen() {
        {
            // The inner block destroys the dialog before the second attempt, while the first
            // attempt is made with the dialog loaded but never shown. hold() gives 0 for success
            // and an error number otherwise.
            frmSprache dialog(context(), recorder());
            QVERIFY(dialog.Form_Load());
            OtherProcess other;
            QVERIFY(other.hold(album()) != 0);
            dialog.close();
        }
        OtherProcess other;
        QCOMPARE(other.hold(album()), 0L);
    }

    void anotherProgramHoldingTheAlbumKeepsTheDialogClosed() {
        // Declared before the dialog, so the other process still has the album when Form_Load()
        // tries to get it.
        OtherProcess other;
        QCOMPARE(other.hold(album()), 0L);
        ScriptedDialogs script;
        script.answer(platform::Answer::Ok);
        frmSprache dialog(context(), recorder());
        QVERIFY(!dialog.Form_Load());
        QCOMPARE(script.texts().size(), 1);
        // Only the beginning is compared, because the wording of the error follows after
        // "Errortext=".
        QVERIFY2(script.texts()[0].startsWith(
                     "Sie müssen alle anderen Anwendungen schliessen, die mit der Datenbank\r\n" +
                     QDir::toNativeSeparators(album()) + " arbeiten\r\nErrornumber=" +
                     QString::number(jet::Err::CouldNotUse) + "\r\nErrortext="),
                 qPrintable(script.texts()[0]));
    }

    // The menu's way in: the dialog shown modally, English chosen and the
    // window closed; the real conversion runs with the album's user-defined
    // columns and closes the search form's connections.
    void shownByTheMenuConvertsTheAlbum() {
        {
            // The block ends the life of db before the album is dumped and the dialog asks to have
            // it alone.
            auto db = jet::Database::open(album());
            db->execute("ALTER TABLE Vadud ADD COLUMN [Anlass] TEXT(50);");
            db->execute("ALTER TABLE Vadud_ErsterTreffer ADD COLUMN [Anlass] TEXT(50);");
            db->execute("INSERT INTO Vadud (Jahr, Dateiname, SWF, Anlass) VALUES "
                        "(2004, \"+:\\a.jpg\", \"F\", \"Feier\")");
        }
        // This state is global to the program and must name the column just added; it is cleared
        // again after the dialog.
        album::vadud().ND.ListNutzerdefinierteFelder = QStringList{QStringLiteral("Anlass")};
        const TableDump rows = dumpTable(album(), "Vadud");
        ScriptedDialogs script;
        script.answer(platform::Answer::Ok);
        int closed = 0;
        bool shown = false;
        // zeigen() does not return until the dialog is closed, so the dialog is operated from
        // inside its own event loop. The timer fires once that loop runs; if no dialog is found,
        // shown stays false and the test fails.
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<frmSprache*>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            shown = true;
            control<QRadioButton>(*dialog, "OptEnglish")->setChecked(true);
            dialog->close();
        });
        frmSprache::zeigen(context(), [&] { ++closed; });
        // Cleared before the checks, because a failing QVERIFY or QCOMPARE returns at once and
        // would leave the column name to later tests.
        album::vadud().ND.clear();

        QVERIFY(shown);
        QCOMPARE(script.ends().size(), 1);
        QCOMPARE(closed, 1);
        // The rows dumped from Vadud before the conversion must turn up unchanged in EVadud, with
        // the added column among them.
        QCOMPARE(dumpTable(album(), "EVadud").rows, rows.rows);
        QVERIFY(!dumpTable(album(), "EVadud").columns.filter("Anlass:").isEmpty());
        QVERIFY(QFile::exists(m_dir->path() + QStringLiteral("/$vadud.mdb")));
        QCOMPARE(settings::module1().Sprache, 3000);
    }
};

} // namespace

int main(int argc, char** argv) {
    // The test program also serves as the other process: a result of 0 or more is the exit code of
    // that role, a negative one means a normal test run. This comes before QApplication so that
    // the helper runs no tests.
    if (const int code = runOtherProcess(); code >= 0)
        return code;
    QApplication app(argc, argv);
    SpracheDialogTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_sprachedialog.moc"
