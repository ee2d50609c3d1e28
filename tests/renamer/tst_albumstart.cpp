// The rename program's start over its album without the window: a rename
// that a crash cut off, set right only when file and record can be made to
// agree; otherwise its note stays, so that the next start asks again.

#include "umtaxfixture.h"

#include "albumdb/albumcontext.h"
#include "files/filerecord.h"
#include "grid/daodatacontrol.h"
#include "jet/database.h"
#include "renamer/albumstart.h"
#include "renamer/umbenennung.h"
#include "scripteddialogs.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

using namespace umtaxfixture;
using platform::Answer;

// Each row rebuilds what a crash leaves between the move of a file and the save of its record: a
// fresh album, a.jpg moved by hand, and a note with both paths and both stored names. The album is
// then opened first, because the recovery needs an open database, which the test itself puts into
// the context. The recovery asks its question, the scripted answer decides, and the checks look at
// the note, the file and the record on disk.
class AlbumstartTest : public QObject {
    Q_OBJECT
    QTemporaryDir dir;
    // Counted up for every row, so that each works in a folder of its own and never meets a moved
    // file or a leftover note of the row before.
    int serial = 0;

private Q_SLOTS:
    // A failed check leaves the test function at once, so an injector may still be set. It refers
    // to locals of that call and has to go before the next row runs.
    void cleanup() { jet::setFailureInjector({}); }

    // a.jpg was moved to 2005\b.jpg, its record still names a.jpg.
    void aRenameCutOff_data() {
        QTest::addColumn<Answer>("answer");
        QTest::addColumn<QString>("refused");
        QTest::addColumn<bool>("noteStays");
        QTest::addColumn<QString>("fileAt");
        QTest::addColumn<QString>("record");
        QTest::newRow("Yes: the record takes the new name")
            << Answer::Yes << "" << false << "+:\\2005\\b.jpg"
            << "+:\\2005\\b.jpg";
        QTest::newRow("Yes, the record's write refused: the note stays")
            << Answer::Yes << "UPDATE" << true << "+:\\2005\\b.jpg"
            << "+:\\2004\\a.jpg";
        QTest::newRow("No: the file back under its old name")
            << Answer::No << "" << false << "+:\\2004\\a.jpg"
            << "+:\\2004\\a.jpg";
    }
    void aRenameCutOff() {
        QFETCH(Answer, answer);
        QFETCH(QString, refused);
        QFETCH(bool, noteStays);
        QFETCH(QString, fileAt);
        QFETCH(QString, record);
        const QString folder = dir.filePath(QString::number(++serial));
        makeRenameAlbum(folder);
        const QString alt = "+:\\2004\\a.jpg", neu = "+:\\2005\\b.jpg";
        QVERIFY(QFile::rename(pathOf(folder, alt), pathOf(folder, neu)));
        albumdb::AlbumContext album{folder, 0, nullptr};
        const QString note = renamer::umbenennungsNotiz(album);
        QVERIFY(platform::files::writeMoveNote(
            note, {pathOf(folder, alt), pathOf(folder, neu), QStringList{alt, neu}}));

        platform::DaoDataControl daten;
        const renamer::Albumstart start(album, daten);
        ScriptedDialogs dialogs;
        QVERIFY(start.öffnen());
        album.database = daten.Database();
        dialogs.answer(answer);
        if (!refused.isEmpty()) {
            // The refused write brings a second box with the error. Its answer must be queued
            // before the recovery starts.
            dialogs.answer(Answer::Ok);
            // Only statements beginning with the given word are refused, so the reads before the
            // record's write still go through.
            jet::setFailureInjector([&](const QString& sql) { return sql.startsWith(refused); });
        }
        start.unterbrocheneUmbenennung();
        jet::setFailureInjector({});

        QCOMPARE(dialogs.shown().size(), refused.isEmpty() ? 1 : 2);
        if (!refused.isEmpty())
            QVERIFY(dialogs.texts()[1].startsWith("Errornumber=3146\r\nErrortext="));
        QCOMPARE(QFileInfo::exists(note), noteStays);
        QVERIFY(QFileInfo::exists(pathOf(folder, fileAt)));
        QCOMPARE(sqlite(folder, "SELECT Dateiname FROM Vadud WHERE rowid = 1"),
                 QStringList{record});
    }
};

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    AlbumstartTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_albumstart.moc"
