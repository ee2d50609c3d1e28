// The album file as other SQLite tools see it: a demo album made by the tool
// that makes it is sound for the sqlite3 program with the engine's collation
// loaded, every record is found through each index, and what sqlite3 writes,
// Vadud's search finds; an album of an earlier build is converted by the
// start-up and keeps every record.

#include "queryui.h"
#include "tabledump.h"
#include "tst_searchsupport.h"

#include "album/query.h"
#include "album/searchrun.h"
#include "album/vadudstate.h"
#include "albumfiles.h"
#include "jet/database.h"
#include "jet/recordset.h"
#include "scripteddialogs.h"
#include "sqliteshell.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

#include <functional>

using searchsupport::entries;

namespace {

// The expected output of a statement that answers with a single line.
QStringList one(const QString& line) {
    return {line};
}

} // namespace

class AlbumFileTest : public QObject {
    Q_OBJECT
    QTemporaryDir dir;
    // Numbers the demo folders, so that a test's changes do not reach the album of another test.
    int serial = 0;

    // Runs the demo album program on a fresh folder and waits up to a minute for it. A failed run
    // is logged with the program's error output; the folder is returned in either case, and the
    // caller's checks on the album then fail.
    QString demoAlbum() {
        const QString folder = dir.filePath(QStringLiteral("demo%1").arg(++serial));
        QProcess tool;
        tool.start(QStringLiteral(VADUD_BIN_DIR "/vadud-demoalbum"), {folder});
        if (!tool.waitForFinished(60000) || tool.exitCode() != 0)
            qWarning() << tool.readAllStandardError();
        return folder;
    }

    // Runs a search through the search form; the result's record count.
    int search(const QString& folder, const std::function<void(album::Query&)>& criteria,
               bool readOnly = false) {
        // The scripted answers must be in place before the form loads, because a read-only album
        // asks its question during the load.
        ScriptedDialogs dialogs;
        if (readOnly)
            dialogs.answer(platform::Answer::Yes);
        const auto form = searchsupport::loadedForm(folder, 0);
        // Built after the load, which opens the connection and settles the read-only mode that the
        // result list takes over.
        album::OwnResultList own(form->adoCn, album::vadud().Lesemodus);
        form->anbindung.resultList = own.list();
        QWidget viewer;
        form->anbindung.viewer = &viewer;
        criteria(*form);
        ui(*form).btnOK->click();
        // A read-only album shows exactly its one question, others show nothing. Otherwise the
        // result is -1, which no expected count equals.
        if (dialogs.shown().size() != (readOnly ? 1 : 0))
            return -1;
        return form->RecordCount;
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY(dir.isValid()); }

    void demoAlbumIsSoundForSqlite3() {
        const QString album = albumfiles::albumFile(demoAlbum());
        QCOMPARE(sqliteshell::run(album, QStringLiteral("PRAGMA integrity_check")),
                 one(QStringLiteral("ok")));
        const QStringList indexes = sqliteshell::run(
            album, QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'index' AND "
                                  "tbl_name = 'Vadud'"));
        // Pins the number of indexes, so that one lost or added in the schema is noticed here.
        QCOMPARE(indexes.size(), 7);
        for (const QString& index : indexes) {
            // Ordered by seqno, the columns come in the order of the index key.
            const QStringList columns = sqliteshell::run(
                album, QStringLiteral("SELECT name FROM pragma_index_info('%1') ORDER BY seqno")
                           .arg(index));
            const QString sql =
                sqliteshell::run(album, QStringLiteral("SELECT sql FROM sqlite_master WHERE name "
                                                       "= '%1'")
                                            .arg(index))
                    .join(u' ');
            // A partial index holds just the records its WHERE clause admits. The clause is cut
            // out behind the seven signs of " WHERE ", so "... WHERE Land IS NOT NULL" gives
            // "(Land IS NOT NULL)". An index without a clause gets "1", true for every record.
            const qsizetype where = sql.indexOf(QLatin1String(" WHERE "));
            const QString condition =
                where < 0 ? QStringLiteral("1") : u'(' + sql.mid(where + 7) + u')';
            QStringList sameKey;
            // IS instead of =, because a comparison of Null with = is never true and records with
            // a Null in the key would drop out.
            for (const QString& column : columns)
                sameKey << QStringLiteral("Vadud.%1 IS a.%1").arg(column);
            // Every record the index holds, looked up through it by its own key.
            const QStringList held = sqliteshell::run(
                album,
                QStringLiteral("SELECT count(*) FROM Vadud NOT INDEXED WHERE %1").arg(condition));
            // INDEXED BY makes SQLite report an error rather than fall back on another way to the
            // records. The condition is repeated inside because a partial index is usable only
            // when the query implies it. The rowid comparison demands the very record, not another
            // one with the same key, so an entry filed under a wrong collation lowers the count.
            const QStringList found = sqliteshell::run(
                album,
                QStringLiteral("SELECT count(*) FROM Vadud AS a WHERE EXISTS (SELECT 1 FROM Vadud "
                               "INDEXED BY %1 WHERE %2 AND %3 AND Vadud.rowid = a.rowid)")
                    .arg(index, sameKey.join(QLatin1String(" AND ")), condition));
            // Without records in the index the comparison would be 0 with 0 and prove nothing.
            QVERIFY2(held.value(0).toInt() > 0, qPrintable(index + u' ' + held.join(u' ')));
            QCOMPARE(found, held);
        }
    }

    void rowsWrittenBySqlite3AreFoundBySearch() {
        const QString folder = demoAlbum();
        const QString album = albumfiles::albumFile(folder);
        // sqlite3 maintains the indexes while inserting, so these rows are filed by the collation
        // as loaded there. The names with Ä and Ö matter: SQLite's own NOCASE folds ASCII letters
        // only.
        QCOMPARE(sqliteshell::run(
                     album,
                     QStringLiteral(
                         "INSERT INTO Vadud (Merker, Jahr, Situation, Ort, Land, Personen, "
                         "Dateiname, SWF, Kommentar, DateinameKurz, DDatum, BreitePixel, "
                         "HoehePixel) VALUES (0, 2005, 'Nilfahrt', 'Kairo', 'Ägypten', 'Jörg "
                         "Bauer', '+:\\2005\\ägypten.jpg', 'F', NULL, 'ägypten.jpg', '2005-03-01', "
                         "800, 600), (0, 2005, 'Stadtbummel', 'Ötztal', 'ÖSTERREICH', 'Ina Weiß', "
                         "'+:\\2005\\Ötztal.jpg', 'F', NULL, 'Ötztal.jpg', '2005-03-02', 800, "
                         "600)")),
                 QStringList());
        // The typed lower-case ä has to match the stored capital Ä.
        QCOMPARE(search(folder,
                        [](album::Query& form) {
                            ui(form).TLand->setEditText(QStringLiteral("ägypten"));
                        }),
                 1);
        // The demo album has eight records of 2005, the insert added two.
        QCOMPARE(
            search(folder,
                   [](album::Query& form) { ui(form).TJahr->setEditText(QStringLiteral("2005")); }),
            10);
        // The criteria lists read the country index: one entry for Österreich
        // in any case, and the new country.
        ScriptedDialogs dialogs;
        const auto form = searchsupport::loadedForm(folder, 0);
        const QStringList countries = entries(ui(*form).TLand);
        QVERIFY2(countries.contains(QStringLiteral("Ägypten")), qPrintable(countries.join(u',')));
        // The new record says ÖSTERREICH and the album Österreich. The filter ignores case, so a
        // second spelling in the list would make the size 2.
        QCOMPARE(countries.filter(QStringLiteral("sterreich"), Qt::CaseInsensitive).size(), 1);
        QVERIFY(dialogs.shown().isEmpty());
    }

    // The album of the build before in a program folder of its own.
    QString earlierAlbum(const QString& name) {
        const QString folder = dir.filePath(name);
        QDir().mkpath(folder);
        const QString album = albumfiles::albumFile(folder);
        // The test works on a copy, since the start-up changes the file it opens.
        QFile::copy(QStringLiteral(VADUD_SOURCE_DIR "/tests/fixtures/altes-album/vadud.mdb"),
                    album);
        // A copy takes over the permissions of its source; a write-protected source folder would
        // otherwise give an album that cannot be converted.
        QFile::setPermissions(album, QFile::ReadOwner | QFile::WriteOwner);
        startupfixture::createFile(folder, QStringLiteral("+:\\2001\\IMG_0001.jpg"));
        return folder;
    }

    // The fixture altes-album is an album of the build before: its text
    // columns declared with SQLite's NOCASE, which the sqlite3 program finds
    // unsound.
    void startUpConvertsAnEarlierAlbum() {
        const QString folder = earlierAlbum(QStringLiteral("alt"));
        const QString album = albumfiles::albumFile(folder);
        // Makes sure the fixture still has the fault the conversion is to remove; with a sound
        // album the test would pass without a conversion.
        QVERIFY(sqliteshell::run(album, QStringLiteral("PRAGMA integrity_check")).value(0) !=
                QLatin1String("ok"));
        const QStringList tables = tableNames(album);
        QList<TableDump> before;
        for (const QString& table : tables)
            before << dumpTable(album, table);
        // Guards the comparison below against a dump that came out empty.
        QCOMPARE(before.at(tables.indexOf(QStringLiteral("Vadud"))).rows.size(), 40);

        {
            // The form lives in a block of its own, so it is gone before sqlite3 examines the
            // converted file.
            ScriptedDialogs dialogs;
            const auto form = searchsupport::loadedForm(folder, 0);
            QVERIFY(dialogs.shown().isEmpty());
            // "*" stands first, and Österreich sorts as if it began with O, between Italien and
            // Schweiz.
            QCOMPARE(entries(ui(*form).TLand),
                     QStringList({"*", "Deutschland", "Italien", "Österreich", "Schweiz"}));
        }
        QCOMPARE(sqliteshell::run(album, QStringLiteral("PRAGMA integrity_check")),
                 one(QStringLiteral("ok")));
        // The version number in the file marks the album as converted.
        QCOMPARE(sqliteshell::run(album, QStringLiteral("PRAGMA user_version")),
                 one(QStringLiteral("2")));
        QCOMPARE(tableNames(album), tables);
        // Tables and dumps were collected in the same order, so index i pairs a table with its
        // former content.
        for (int i = 0; i < tables.size(); ++i)
            QCOMPARE(dumpTable(album, tables[i]), before[i]);
    }

    // A write-protected album of the build before cannot be converted: it
    // opens read-only and reads as it did then.
    void earlierAlbumThatCannotBeConverted() {
        const QString folder = earlierAlbum(QStringLiteral("alt-geschuetzt"));
        const QString album = albumfiles::albumFile(folder);
        QVERIFY(makeWriteProtected(album));
        // Bytes rather than dumps: even a changed header or a rebuilt index would count as a
        // write.
        const QByteArray before = fileBytes(album);
        {
            ScriptedDialogs dialogs;
            dialogs.answer(platform::Answer::Yes); // work read-only
            const auto form = searchsupport::loadedForm(folder, 0);
            QCOMPARE(dialogs.shown().size(), 1);
            QVERIFY(album::vadud().Lesemodus);
            QCOMPARE(entries(ui(*form).TLand),
                     QStringList({"*", "Deutschland", "Italien", "Österreich", "Schweiz"}));
        }
        // This second start asks its question again. The five Austrian records are found through
        // the typed lower-case ö, although the album keeps its old collation.
        QCOMPARE(search(
                     folder,
                     [](album::Query& form) {
                         ui(form).TLand->setEditText(QStringLiteral("österreich"));
                     },
                     true),
                 5);
        QVERIFY(fileBytes(album) == before);
    }

    // The result set of a search writes only to the records it found: a
    // comment saved after another program gave a found record's place to a
    // new record is refused, while a record another program only measured
    // anew takes the comment.
    void resultSetSavesOnlyToTheRecordsItFound() {
        const QString folder = demoAlbum();
        ScriptedDialogs dialogs;
        const auto form = searchsupport::loadedForm(folder, 0);
        album::OwnResultList own(form->adoCn, album::vadud().Lesemodus);
        form->anbindung.resultList = own.list();
        QWidget viewer;
        form->anbindung.viewer = &viewer;
        ui(*form).TJahr->setEditText(QStringLiteral("2005"));
        ui(*form).btnOK->click();
        // These are IMG_0033.jpg to IMG_0040.jpg; the last and the first of them are used below.
        QCOMPARE(form->RecordCount, 8);
        jet::Recordset& result = *own.list().resultSet();
        result.MoveLast();
        QCOMPARE(result.value(QStringLiteral("DateinameKurz")).toString(),
                 QStringLiteral("IMG_0040.jpg"));

        {
            // Pruvex, say: deletes the album's last record and adds another.
            auto other = jet::Database::open(albumfiles::albumFile(folder));
            // The delete uses the engine's own dialect, with * and double-quoted texts.
            other->execute(
                QStringLiteral("DELETE * FROM Vadud WHERE DateinameKurz = \"IMG_0040.jpg\""));
            other->execute(QStringLiteral(
                "INSERT INTO Vadud (Jahr, Dateiname, DateinameKurz, Kommentar) VALUES (2006, "
                "\"+:\\2006\\neu.jpg\", \"neu.jpg\", \"fremd\")"));
            // Changes a column the comment does not touch, in a record that keeps its identity.
            other->execute(QStringLiteral(
                "UPDATE Vadud SET BreitePixel = 1024 WHERE DateinameKurz = \"IMG_0033.jpg\""));
        }
        // Gives 0 on success or the engine's error number. CancelUpdate ends the failed edit, so
        // that the result set can move and start another. The literal is 0L because both returns
        // of the lambda must have the same type.
        const auto save = [&](const QString& comment) {
            try {
                result.Edit();
                result.setValue(QStringLiteral("Kommentar"), comment);
                result.Update();
                return 0L;
            } catch (const jet::JetError& e) {
                result.CancelUpdate();
                return e.number();
            }
        };
        QCOMPARE(save(QStringLiteral("meins")), jet::Err::DataChanged);
        result.MoveFirst();
        QCOMPARE(result.value(QStringLiteral("DateinameKurz")).toString(),
                 QStringLiteral("IMG_0033.jpg"));
        // The record differs from the one found, yet its changed width does not stand in the way
        // of the comment.
        QCOMPARE(save(QStringLiteral("gemessen")), 0L);

        const TableDump rows = dumpTable(albumfiles::albumFile(folder), QStringLiteral("Vadud"));
        QStringList comments;
        for (const QStringList& row : rows.rows) {
            // Looks at the two records concerned and keeps the cells with a known comment. Had
            // "meins" been written over the new record, "fremd" would be missing and the size
            // would be 1.
            if (row.join(u' ').contains(QLatin1String("neu.jpg")) ||
                row.join(u' ').contains(QLatin1String("IMG_0033.jpg")))
                comments << row.filter(QStringLiteral("fremd"))
                         << row.filter(QStringLiteral("gemessen"));
        }
        // Both cells start with the same type name, so sorting puts "fremd" before "gemessen"
        // whatever the row order.
        comments.sort();
        QCOMPARE(comments.size(), 2);
        QVERIFY(comments[0].contains(QLatin1String("fremd")));
        QVERIFY(comments[1].contains(QLatin1String("gemessen")));
    }
};

// The application object must exist before the test creates widgets; the exit code is the number
// of failures.
int main(int argc, char** argv) {
    QApplication app(argc, argv);
    AlbumFileTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_albumfile.moc"
