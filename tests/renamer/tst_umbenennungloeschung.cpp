// The rename and the delete of a file with its record, without the dialog:
// what each does to file and record, which boxes it shows, and what it tells
// the window about the dialog and the set. The records are read back by the
// sqlite3 program, not through the engine.

#include "umtaxfixture.h"

#include "albumdb/albumcontext.h"
#include "catalogue/textkatalog.h"
#include "grid/daodatacontrol.h"
#include "jet/database.h"
#include "jet/error.h"
#include "jet/recordset.h"
#include "renamer/loeschung.h"
#include "renamer/satzsuche.h"
#include "renamer/umbenennung.h"
#include "scopedenv.h"
#include "scripteddialogs.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace umtaxfixture;
using platform::Answer;
using renamer::Löschung;
using renamer::Umbenennung;

Q_DECLARE_METATYPE(Umbenennung::Ausgang)
Q_DECLARE_METATYPE(Löschung::Satz)

namespace {

// The album of folder opened in start order, the record of a stored name
// current: what the dialog finds when it opens.
struct Satzmenge {
    explicit Satzmenge(const QString& folder) : album{folder, 0, nullptr} {
        daten.DatabaseName = album.albumFile();
        daten.RecordSource = "Select * From Vadud ORDER BY Jahr,Dateiname ASC";
        daten.Refresh();
        album.database = daten.Database();
    }
    bool auf(const QString& stored) {
        return renamer::findeGenau(*daten.Recordset(), "Dateiname", stored);
    }
    albumdb::AlbumContext album;
    platform::DaoDataControl daten;
};

QByteArray content(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

class UmbenennungLoeschungTest : public QObject {
    Q_OBJECT
    RenameAlbums albums;
    QString renameAlbum() { return albums.next(); }

private Q_SLOTS:
    void init() { jet::setFailureInjector({}); }
    void cleanup() { jet::setFailureInjector({}); }

    // Each outcome of a rename of a.jpg: where its file is afterwards, what
    // its record holds, how many boxes told the user.
    void rename_data() {
        QTest::addColumn<QString>("newName");
        QTest::addColumn<QString>("refused"); // a statement the engine refuses
        QTest::addColumn<Umbenennung::Ausgang>("ausgang");
        QTest::addColumn<bool>("satzNeuLesen");
        QTest::addColumn<QString>("fileAt"); // stored name of the file afterwards
        QTest::addColumn<int>("boxes");
        using A = Umbenennung::Ausgang;
        QTest::newRow("the same name: nothing")
            << "+:\\2004\\a.jpg"
            << "" << A::Gleich << false << "+:\\2004\\a.jpg" << 0;
        QTest::newRow("into another folder")
            << "+:\\2005\\n.jpg"
            << "" << A::Umbenannt << false << "+:\\2005\\n.jpg" << 0;
        QTest::newRow("onto an existing file")
            << "+:\\2004\\b.jpg"
            << "" << A::Abgelehnt << false << "+:\\2004\\a.jpg" << 1;
        QTest::newRow("a forbidden character")
            << "+:\\2004\\a|.jpg"
            << "" << A::Abgelehnt << false << "+:\\2004\\a.jpg" << 1;
        QTest::newRow("out of the album: correctable")
            << "+:\\..\\a.jpg"
            << "" << A::Korrigierbar << false << "+:\\2004\\a.jpg" << 1;
        QTest::newRow("a folder that does not exist: correctable")
            << "+:\\2099\\a.jpg"
            << "" << A::Korrigierbar << false << "+:\\2004\\a.jpg" << 1;
        QTest::newRow("the record refused: the file back, the set to be read again")
            << "+:\\2005\\n.jpg"
            << "UPDATE" << A::Abgelehnt << true << "+:\\2004\\a.jpg" << 1;
        QTest::newRow("the commit refused: the file back")
            << "+:\\2005\\n.jpg"
            << "COMMIT" << A::Abgelehnt << true << "+:\\2004\\a.jpg" << 1;
    }
    void rename() {
        QFETCH(QString, newName);
        QFETCH(QString, refused);
        QFETCH(Umbenennung::Ausgang, ausgang);
        QFETCH(bool, satzNeuLesen);
        QFETCH(QString, fileAt);
        QFETCH(int, boxes);
        const QString folder = renameAlbum();
        const QByteArray a = content(pathOf(folder, "+:\\2004\\a.jpg"));
        Satzmenge menge(folder);
        QVERIFY(menge.auf("+:\\2004\\a.jpg"));
        ScriptedDialogs dialogs;
        for (int i = 0; i < boxes; ++i)
            dialogs.answer(Answer::Ok);
        if (!refused.isEmpty())
            jet::setFailureInjector([&](const QString& sql) { return sql.startsWith(refused); });
        const Umbenennung::Ergebnis ergebnis =
            Umbenennung(menge.album, menge.daten).ausführen("+:\\2004\\a.jpg", newName);
        jet::setFailureInjector({});

        QCOMPARE(ergebnis.ausgang, ausgang);
        QCOMPARE(ergebnis.satzNeuLesen, satzNeuLesen);
        QCOMPARE(dialogs.shown().size(), boxes);
        QCOMPARE(content(pathOf(folder, fileAt)), a);
        if (fileAt != "+:\\2004\\a.jpg")
            QVERIFY(!QFileInfo::exists(pathOf(folder, "+:\\2004\\a.jpg")));
        QStringList expected = original();
        if (ausgang == Umbenennung::Ausgang::Umbenannt)
            expected[0] = newName + "|" + renamer::kurzName(newName);
        QCOMPARE(records(folder), expected);
        // No change is left pending on the set.
        QVERIFY(!menge.daten.Recordset()->editing());
        QVERIFY(!QFileInfo::exists(renamer::umbenennungsNotiz(menge.album)));
    }

    // Each way through a delete of b.jpg, by the answers given: whether the
    // dialog stays, what became of the set, of the file and of the record.
    void deletion_data() {
        QTest::addColumn<QString>("state"); // "", "missing", "outside", "notrash", "commit"
        QTest::addColumn<QList<Answer>>("answers");
        QTest::addColumn<bool>("bleibt");
        QTest::addColumn<Löschung::Satz>("satz");
        QTest::addColumn<bool>("fileStays");
        QTest::addColumn<bool>("recordStays");
        using A = QList<Answer>;
        using S = Löschung::Satz;
        QTest::newRow("No") << "" << A{Answer::No} << true << S::Unverändert << true << true;
        QTest::newRow("Yes: file and record go")
            << "" << A{Answer::Yes} << false << S::Gelöscht << false << false;
        QTest::newRow("file missing, No: the dialog closes")
            << "missing" << A{Answer::No} << false << S::Unverändert << false << true;
        QTest::newRow("file missing, Yes: the record alone")
            << "missing" << A{Answer::Yes} << false << S::Gelöscht << false << false;
        QTest::newRow("a name out of the album, Yes: the record alone")
            << "outside" << A{Answer::Yes} << false << S::Gelöscht << true << false;
        QTest::newRow("no trash, No to going for good: all stays")
            << "notrash" << A{Answer::Yes, Answer::No} << true << S::Unverändert << true << true;
        QTest::newRow("no trash, Yes to going for good: the set read again, then both go")
            << "notrash" << A{Answer::Yes, Answer::Yes, Answer::Ok} << false << S::Gelöscht << false
            << false;
        QTest::newRow("the commit refused: the file back, the set to be read again")
            << "commit" << A{Answer::Yes, Answer::Ok} << false << S::NeuZuLesen << true << true;
    }
    void deletion() {
        QFETCH(QString, state);
        QFETCH(QList<Answer>, answers);
        QFETCH(bool, bleibt);
        QFETCH(Löschung::Satz, satz);
        QFETCH(bool, fileStays);
        QFETCH(bool, recordStays);
        const QString folder = renameAlbum();
        const QString stored = state == "outside" ? "+:\\..\\b.jpg" : "+:\\2004\\b.jpg";
        if (state == "outside")
            execute(folder, "UPDATE Vadud SET Dateiname = '+:\\..\\b.jpg' WHERE rowid = 2");
        const QString path = pathOf(folder, "+:\\2004\\b.jpg");
        if (state == "missing")
            QVERIFY(QFile::remove(path));
        // No trash can take a file where a file stands in place of the data
        // folder.
        const QString notAFolder =
            albums.dir.filePath("keinOrdner" + QString::number(albums.serial));
        if (state == "notrash") {
            QFile f(notAFolder);
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        const ScopedEnv data("XDG_DATA_HOME", state == "notrash" ? QFile::encodeName(notAFolder)
                                                                 : qgetenv("XDG_DATA_HOME"));
        Satzmenge menge(folder);
        QVERIFY(menge.auf(stored));
        ScriptedDialogs dialogs;
        for (Answer a : answers)
            dialogs.answer(a);
        if (state == "commit")
            jet::setFailureInjector([](const QString& sql) { return sql.startsWith("COMMIT"); });
        const Löschung::Ergebnis ergebnis = Löschung(menge.album, menge.daten).ausführen(stored);
        jet::setFailureInjector({});

        QCOMPARE(dialogs.shown().size(), answers.size());
        QCOMPARE(ergebnis.dialogBleibt, bleibt);
        QCOMPARE(ergebnis.satz, satz);
        QCOMPARE(QFileInfo::exists(path), fileStays);
        const QStringList rows = sqlite(folder, "SELECT Dateiname FROM Vadud ORDER BY rowid");
        QCOMPARE(rows.contains(stored), recordStays);
        QCOMPARE(rows.size(), recordStays ? 4 : 3);
    }

    // After a delete that was rolled back because no trash took the file,
    // the record must be found again before the second try: when another
    // program deleted it meanwhile, the file stays and the user is told.
    void aRecordGoneBeforeTheSecondTryKeepsTheFile() {
        const QString folder = renameAlbum();
        const QString path = pathOf(folder, "+:\\2004\\b.jpg");
        const QString notAFolder =
            albums.dir.filePath("keinOrdner" + QString::number(albums.serial));
        {
            QFile f(notAFolder);
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        const ScopedEnv data("XDG_DATA_HOME", QFile::encodeName(notAFolder));
        Satzmenge menge(folder);
        QVERIFY(menge.auf("+:\\2004\\b.jpg"));
        ScriptedDialogs dialogs;
        dialogs.answer(Answer::Yes).answer(Answer::Yes).answer(Answer::Ok);
        // Another program deletes the record just before the set is read
        // again.
        bool gone = false;
        jet::setFailureInjector([&](const QString& sql) {
            if (!gone && sql.startsWith("Select * From Vadud")) {
                gone = true;
                execute(folder, "DELETE FROM Vadud WHERE Dateiname = '+:\\2004\\b.jpg'");
            }
            return false;
        });
        const Löschung::Ergebnis ergebnis =
            Löschung(menge.album, menge.daten).ausführen("+:\\2004\\b.jpg");
        jet::setFailureInjector({});
        QCOMPARE(dialogs.shown().size(), 3);
        QVERIFY(gone);
        QCOMPARE(dialogs.shown()[2].text.section("\r\n", 0, 0), Textkatalog::row(2406));
        QCOMPARE(ergebnis.satz, Löschung::Satz::NeuGelesen);
        QVERIFY(!ergebnis.dialogBleibt);
        QVERIFY(QFileInfo::exists(path));
    }
};

int main(int argc, char** argv) {
    // The desktop's trash of this test run, not the user's.
    QTemporaryDir data;
    QDir().mkpath(data.filePath("home"));
    qputenv("HOME", QFile::encodeName(data.filePath("home")));
    qputenv("XDG_DATA_HOME", QFile::encodeName(data.filePath("share")));
    QApplication app(argc, argv);
    UmbenennungLoeschungTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_umbenennungloeschung.moc"
