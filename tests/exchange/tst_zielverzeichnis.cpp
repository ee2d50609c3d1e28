// The export target folder dialog: which folders it takes, what it stores,
// and what it tells the export window.
#include "exchangefixture.h"
#include "namedchild.h"
#include "scripteddialogs.h"

#include "exchange/zielverzeichnisform.h"
#include "settings/module1.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QStorageInfo>
#include <QTemporaryDir>
#include <QTest>

using exchange::ZielVerzeichnisForm;
using platform::Answer;

namespace {

// The dialog's controls, found by their object names.
QPushButton* knopf(const ZielVerzeichnisForm& form, const char* name) {
    return namedChild<QPushButton>(form, name, Controls::Any, "The folder dialog");
}
QComboBox* laufwerke(const ZielVerzeichnisForm& form) {
    return namedChild<QComboBox>(form, "Drive1", Controls::Any, "The folder dialog");
}

} // namespace

// Each test gets its form from dialog(), which ties it to the members below. The test then clicks
// a button and reads in these members, the global settings and the ini file what the form did.
// init() resets them all before each test and each data row, so no result carries over.
class ZielVerzeichnisTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> tmp;
    // A subfolder of the temporary folder, so that a test can make targets beside the program
    // folder as well as inside it.
    QString app;
    QString zielVerzeichnis;
    bool unload = false;
    int ohneOrdner = 0;

    // The form gets pointers to the members and a callback that captures this, so what it writes
    // shows up here directly. Each call builds a new form, which picks up the folder stored in the
    // settings at that moment.
    std::unique_ptr<ZielVerzeichnisForm> dialog() {
        ZielVerzeichnisForm::Ziel z;
        z.ZielVerzeichnis = &zielVerzeichnis;
        z.blnUnloadExportForm = &unload;
        z.ohneOrdner = [this] { ++ohneOrdner; };
        z.programmordner = app;
        return std::make_unique<ZielVerzeichnisForm>(std::move(z));
    }

    // Empty also when the file doesn't exist or can't be opened; foldersItRefuses() relies on that
    // to show that nothing was written.
    QByteArray ini() {
        QFile f(QDir(app).filePath(QStringLiteral("vadud.ini")));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

private Q_SLOTS:
    void init() {
        tmp = std::make_unique<QTemporaryDir>();
        app = tmp->filePath(QStringLiteral("album"));
        QDir().mkpath(app);
        viewerfixture::resetRun(app, 0);
        // The settings object is global and outlives a test; a folder left in it would be
        // preselected by the next dialog.
        settings::module1().PublicExportTargetFolder.clear();
        settings::module1().IniDatei = QDir(app).filePath(QStringLiteral("vadud.ini"));
        zielVerzeichnis.clear();
        unload = false;
        ohneOrdner = 0;
    }
    void cleanup() { tmp.reset(); }

    // OK stores the folder at once and hands it to the export window; the
    // next start reads it back, cut at a comma.
    void okStoresTheFolder() {
        // The comma is there on purpose: the name is stored whole, but reading the ini file back
        // gives only "Export".
        const QString ordner = tmp->filePath(QStringLiteral("Export, neu"));
        QDir().mkpath(ordner);
        auto d = dialog();
        QCOMPARE(d->windowTitle(), settings::text(1102));
        QVERIFY(d->setDir1Path(ordner));
        QCOMPARE(d->Dir1Path(), ordner);
        ScriptedDialogs dialogs;
        // The answer is queued before the click, because the message box opens and closes inside
        // click().
        dialogs.answer(Answer::Ok);
        // Starts as true so that the check below proves OK sets it to false; it would otherwise
        // pass untouched.
        unload = true;
        knopf(*d, "btnOk")->click();
        QCOMPARE(dialogs.texts(),
                 QStringList{settings::text(2194) + platform::CrLf + settings::text(2195)});
        QCOMPARE(zielVerzeichnis, ordner);
        QCOMPARE(settings::module1().PublicExportTargetFolder, ordner);
        QVERIFY(!unload);
        QCOMPARE(ohneOrdner, 0);
        QVERIFY(ini().contains(QByteArray(QByteArray("[FolderNames]\r\nExportTargetFolder=") +
                                          QFile::encodeName(ordner))));

        // A fresh object plays the next program start. The global one still holds the full name,
        // which is why the dialog opened further down shows the uncut folder.
        settings::Module1 neu;
        neu.AppPath = app;
        neu.ReadVadudIniFile();
        QCOMPARE(neu.PublicExportTargetFolder, tmp->filePath(QStringLiteral("Export")));

        // The next opening preselects the stored folder.
        auto wieder = dialog();
        QCOMPARE(wieder->Dir1Path(), ordner);
    }

    void foldersItRefuses_data() {
        QTest::addColumn<QString>("ordner"); // relative to the test folder; "/" the root
        QTest::addColumn<QString>("meldung");
        QTest::newRow("program folder") << "album"
                                        << "2236";
        QTest::newRow("inside the program folder") << "album/2004"
                                                   << "2236";
        // The link itself lies beside the program folder, so comparing plain paths would let it
        // through; it must be resolved to album/2004 first.
        QTest::newRow("through a link into it") << "link"
                                                << "2236";
        QTest::newRow("root of a file system") << "/"
                                               << "2187";
    }
    void foldersItRefuses() {
        QFETCH(QString, ordner);
        QFETCH(QString, meldung);
        // Made for every row: the second row selects this folder and the link points to it.
        QDir().mkpath(QDir(app).filePath(QStringLiteral("2004")));
        QVERIFY(QFile::link(QDir(app).filePath(QStringLiteral("2004")),
                            tmp->filePath(QStringLiteral("link"))));
        auto d = dialog();
        // QTemporaryDir::filePath() takes only relative names, so the root comes from the file
        // system that holds the program folder.
        QVERIFY(d->setDir1Path(ordner == QLatin1String("/") ? QStorageInfo(app).rootPath()
                                                            : tmp->filePath(ordner)));
        ScriptedDialogs dialogs;
        dialogs.answer(Answer::Ok);
        knopf(*d, "btnOk")->click();
        QCOMPARE(dialogs.texts().size(), 1);
        QVERIFY2(dialogs.texts().first().contains(settings::text(meldung.toInt())),
                 qPrintable(dialogs.texts().first()));
        QVERIFY(zielVerzeichnis.isEmpty());
        QVERIFY(ini().isEmpty());
    }

    void aVanishedFolderIsNotTaken() {
        const QString ordner = tmp->filePath(QStringLiteral("weg"));
        QDir().mkpath(ordner);
        auto d = dialog();
        QVERIFY(d->setDir1Path(ordner));
        // Removed after the selection succeeded, so only a check made on OK can notice it.
        QDir(ordner).removeRecursively();
        ScriptedDialogs dialogs;
        dialogs.answer(Answer::Ok);
        knopf(*d, "btnOk")->click();
        QCOMPARE(dialogs.texts(), QStringList{QDir::toNativeSeparators(ordner) +
                                              QStringLiteral(" - ") + settings::text(2193)});
        QVERIFY(zielVerzeichnis.isEmpty());
    }

    // Cancel and the close box without a stored folder clear the export
    // window's box; cancel also tells the window.
    void closingWithoutAFolder() {
        {
            auto d = dialog();
            d->show();
            knopf(*d, "btnAbbrechen")->click();
            QVERIFY(unload);
            // Exactly one call, although cancelling also closes the window.
            QCOMPARE(ohneOrdner, 1);
        }
        // Cancel left this true; without the reset the check after close() would fail.
        unload = false;
        auto d = dialog();
        d->show();
        d->close();
        QVERIFY(!unload);
        QCOMPARE(ohneOrdner, 2);
        // With a stored folder the close box leaves the box alone.
        settings::module1().PublicExportTargetFolder = tmp->path();
        // Built after the folder is stored, as the form preselects it on opening.
        auto mitOrdner = dialog();
        QCOMPARE(mitOrdner->Dir1Path(), tmp->path());
        mitOrdner->show();
        mitOrdner->close();
        // Still 2, one from Cancel and one from the close box without a folder.
        QCOMPARE(ohneOrdner, 2);
    }

    void theDriveListShowsTheMountPoints() {
        auto d = dialog();
        QVERIFY(laufwerke(*d)->count() >= 1);
        QVERIFY(laufwerke(*d)->findText(QStorageInfo(tmp->path()).rootPath()) >= 0);
        // init() cleared the stored folder, so the selection falls back to the file system of the
        // current directory, which may differ from the temporary folder's.
        QCOMPARE(laufwerke(*d)->currentText(), QStorageInfo(QDir::currentPath()).rootPath());
    }
};

QTEST_MAIN(ZielVerzeichnisTest)
#include "tst_zielverzeichnis.moc"
