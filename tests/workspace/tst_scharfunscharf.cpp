// Ctrl+S and Ctrl+U in the viewer: the shown picture in a fresh workspace,
// sharpened or blurred once and filtered further there; the keys the picture
// window passes on reach the viewer, whose every key ends the workspace; the
// recent-file list carried from one run to the next in the registry.
#include "album/vadudstate.h"
#include "configfolder.h"
#include "form1fixture.h"
#include "registry/registry.h"
#include "scripteddialogs.h"
#include "testpictures.h"
#include "viewer/form1.h"
#include "viewer/vadudprogram.h"
#include "window/keys.h"
#include "window/mousepointer.h"
#include "workspace/frmimage.h"
#include "workspace/frmscharfunscharf.h"
#include "workspace/mrufilelist.h"

#include <QDir>
#include <QMdiArea>
#include <QMenu>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace form1fixture;
using workspace::frmImage;
using workspace::frmScharfUnscharf;
namespace Key = platform::Key;
namespace Shift = platform::Shift;
namespace registry = platform::registry;

namespace {

const QString key = QStringLiteral("Software\\Tessaline\\Tessarune");

QList<frmImage*> pictures(frmScharfUnscharf* ws) {
    QList<frmImage*> result;
    for (QMdiSubWindow* sub : ws->mdiArea->subWindowList())
        result << qobject_cast<frmImage*>(sub);
    return result;
}

void deleteClosedWindows() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

std::optional<quint32> storedNumber(const QString& name) {
    const auto v = registry::value(registry::Root::CurrentUser, key, name);
    if (!v || v->type != registry::Type::Dword)
        return std::nullopt;
    return quint32(uchar(v->data[0])) | quint32(uchar(v->data[1])) << 8 |
           quint32(uchar(v->data[2])) << 16 | quint32(uchar(v->data[3])) << 24;
}

} // namespace

class TestScharfUnscharf : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<TemporaryConfigFolder> m_config;
    std::unique_ptr<ViewerRun> m_run;

    // A viewer over two pictures, the first one shown.
    viewer::Form1& viewerOverTwoPictures() {
        writeTestBmp(m_dir->filePath("2004/a.bmp"), 64, 48, 1);
        writeTestBmp(m_dir->filePath("2004/b.bmp"), 50, 40, 2);
        m_run = std::make_unique<ViewerRun>(m_dir->path(), zeilen({"2004/a.bmp", "2004/b.bmp"}));
        m_run->form1().BildAnzeigen();
        return m_run->form1();
    }
    QString pathOf(const QString& relative) const {
        return QDir::cleanPath(m_dir->filePath(relative));
    }

private Q_SLOTS:
    void init() {
        m_config = std::make_unique<TemporaryConfigFolder>();
        m_dir = std::make_unique<QTemporaryDir>();
        QDir(m_dir->path()).mkpath("2004");
    }
    void cleanup() {
        m_run.reset();
        deleteClosedWindows();
        m_dir.reset();
        m_config.reset();
    }

    // The viewer's key opens one picture window that shows the picture after
    // one filter run; the picture window's keys and the menus filter further.
    void filteredOnceThenFurther_data() {
        QTest::addColumn<int>("viewerKey");
        QTest::addColumn<QString>("further"); // S, U: keys in the picture window; menu items
        QTest::addColumn<QList<int>>("types");
        QTest::newRow("Ctrl+S") << int('S') << "" << QList<int>{5};
        QTest::newRow("Ctrl+S, then Ctrl+S in the picture window")
            << int('S') << "S" << QList<int>{5, 5};
        QTest::newRow("Ctrl+S three times in the picture window")
            << int('S') << "SSS" << QList<int>{5, 5, 5, 5};
        QTest::newRow("Ctrl+U") << int('U') << "" << QList<int>{3};
        QTest::newRow("Ctrl+U, then Ctrl+U in the picture window")
            << int('U') << "U" << QList<int>{3, 3};
        QTest::newRow("Ctrl+U, then the stronger blur")
            << int('U') << "blurMore" << QList<int>{3, 4};
        QTest::newRow("Ctrl+S, then the stronger sharpen")
            << int('S') << "sharpenMore" << QList<int>{5, 6};
        QTest::newRow("Ctrl+S, then the menu's blur") << int('S') << "blur" << QList<int>{5, 3};
    }
    void filteredOnceThenFurther() {
        QFETCH(int, viewerKey);
        QFETCH(QString, further);
        QFETCH(QList<int>, types);
        viewer::Form1& f = viewerOverTwoPictures();
        ScriptedDialogs dialogs;
        taste(f, viewerKey, Shift::CtrlMask);
        frmScharfUnscharf* ws = f.geladeneFenster().scharfUnscharf;
        QVERIFY(ws);
        QVERIFY(ws->isVisible());
        QCOMPARE(pictures(ws).size(), 1);
        frmImage* bild = pictures(ws).first();
        const QString path = pathOf("2004/a.bmp");
        QCOMPARE(QDir::cleanPath(album::vadud().AufgeloesterDateiname), path);
        QCOMPARE(QDir::cleanPath(bild->windowTitle().mid(7)), path);
        QVERIFY(bild->windowTitle().startsWith("Image: "));

        if (further == "blurMore")
            ws->mnuLowPass[1]->trigger();
        else if (further == "sharpenMore")
            ws->mnuHighPass[1]->trigger();
        else if (further == "blur")
            ws->mnuLowPass[0]->trigger();
        else
            for (const QChar k : further)
                QTest::keyClick(bild->picScrollBox, k.toLatin1(), Qt::ControlModifier);
        QCOMPARE(allBytes(bild->Bild()), filteredFile(path, types));
        QVERIFY(dialogs.shown().isEmpty());
        QVERIFY(platform::mousePointerIsDefault());
        QCOMPARE(f.geladeneFenster().scharfUnscharf, ws);
    }

    // The viewer closes the workspace at the start of every key: a second
    // Ctrl+S there starts from the picture as it is on disk.
    void everyViewerKeyEndsTheWorkspace() {
        viewer::Form1& f = viewerOverTwoPictures();
        ScriptedDialogs dialogs;
        taste(f, 'S', Shift::CtrlMask);
        QPointer<frmScharfUnscharf> first = f.geladeneFenster().scharfUnscharf;
        QTest::keyClick(pictures(first).first()->picScrollBox, Qt::Key_S, Qt::ControlModifier);
        taste(f, 'S', Shift::CtrlMask);
        frmScharfUnscharf* second = f.geladeneFenster().scharfUnscharf;
        QVERIFY(second && second != first);
        // Closed; deleted at the latest when the event loop runs again.
        QVERIFY(!first || !first->isVisible());
        deleteClosedWindows();
        QVERIFY(!first);
        QCOMPARE(pictures(second).size(), 1);
        QCOMPARE(allBytes(pictures(second).first()->Bild()),
                 filteredFile(pathOf("2004/a.bmp"), {5}));

        // A key that means nothing to the viewer ends it too.
        QPointer<frmScharfUnscharf> weg = second;
        taste(f, 'X');
        QVERIFY(!f.geladeneFenster().scharfUnscharf);
        deleteClosedWindows();
        QVERIFY(!weg);
        QVERIFY(dialogs.shown().isEmpty());
    }

    // F3 in the picture window: the viewer shows the next picture and the
    // workspace is gone; F10 from there switches the comments on.
    void keysPassedOnReachTheViewer() {
        viewer::Form1& f = viewerOverTwoPictures();
        ScriptedDialogs dialogs;
        QCOMPARE(m_run->aktuell(), QString("+:\\2004\\a.bmp"));
        taste(f, 'U', Shift::CtrlMask);
        QPointer<frmScharfUnscharf> ws = f.geladeneFenster().scharfUnscharf;
        QTest::keyClick(pictures(ws).first()->picScrollBox, Qt::Key_F3);
        QCOMPARE(m_run->aktuell(), QString("+:\\2004\\b.bmp"));
        QCOMPARE(QDir::cleanPath(album::vadud().AufgeloesterDateiname), pathOf("2004/b.bmp"));
        QVERIFY(!f.geladeneFenster().scharfUnscharf);
        deleteClosedWindows();
        QVERIFY(!ws);

        taste(f, 'S', Shift::CtrlMask);
        ws = f.geladeneFenster().scharfUnscharf;
        QCOMPARE(allBytes(pictures(ws).first()->Bild()), filteredFile(pathOf("2004/b.bmp"), {5}));
        QVERIFY(!f.zustand.KommentarFensterEinblenden);
        QTest::keyClick(pictures(ws).first()->picScrollBox, Qt::Key_F10, Qt::ShiftModifier);
        QVERIFY(f.zustand.KommentarFensterEinblenden);
        QVERIFY(!f.geladeneFenster().scharfUnscharf);
        deleteClosedWindows();
        QVERIFY(!ws);
        QVERIFY(dialogs.shown().isEmpty());
    }

    // Closing the viewer's window unloads the workspace with it: the window
    // goes, and its unload saves the recent-file list.
    void closingTheViewerClosesTheWorkspace() {
        viewer::Form1& f = viewerOverTwoPictures();
        ScriptedDialogs dialogs;
        taste(f, 'S', Shift::CtrlMask);
        QPointer<frmScharfUnscharf> ws = f.geladeneFenster().scharfUnscharf;
        QVERIFY(ws && ws->isVisible());
        QPointer<frmImage> bild = pictures(ws).first();
        QVERIFY(!registry::keyExists(registry::Root::CurrentUser, key));
        QVERIFY(f.close());
        QVERIFY(!f.geladeneFenster().scharfUnscharf);
        QVERIFY(!ws || (ws->entladen() && !ws->isVisible()));
        QCOMPARE(storedNumber("MaxCount"), std::optional(4u));
        QCOMPARE(storedNumber("Count"), std::optional(0u));
        deleteClosedWindows();
        QVERIFY(!ws);
        QVERIFY(!bild);
        QVERIFY(dialogs.shown().isEmpty());
    }

    // The list's key is made by the first close and read by the next load.
    void recentFileListAcrossRuns() {
        viewer::Form1& f = viewerOverTwoPictures();
        ScriptedDialogs dialogs;
        QVERIFY(!registry::keyExists(registry::Root::CurrentUser, key));
        taste(f, 'S', Shift::CtrlMask);
        QVERIFY(!registry::keyExists(registry::Root::CurrentUser, key));
        taste(f, Key::F7);
        QCOMPARE(storedNumber("MaxCount"), std::optional(4u));
        QCOMPARE(storedNumber("Count"), std::optional(0u));
        QCOMPARE(registry::valueNames(registry::Root::CurrentUser, key),
                 std::optional(QStringList({"MaxCount", "Count"})));

        // A list of another program's making is carried on as it is.
        QVERIFY(registry::setValue(registry::Root::CurrentUser, key, "MaxCount",
                                   registry::dwordValue(6)));
        QVERIFY(
            registry::setValue(registry::Root::CurrentUser, key, "Count", registry::dwordValue(1)));
        QVERIFY(registry::setValue(registry::Root::CurrentUser, key, "File1",
                                   registry::textValue("C:\\Bilder\\a.jpg")));
        taste(f, 'U', Shift::CtrlMask);
        const workspace::cMRUFileList& list = f.geladeneFenster().scharfUnscharf->mruFileList();
        QCOMPARE(list.MaxFileCount(), 6);
        QCOMPARE(list.FileCount(), 1);
        QCOMPARE(list.file(1), QString("C:\\Bilder\\a.jpg"));
        QVERIFY(registry::deleteValue(registry::Root::CurrentUser, key, "File1"));
        // Closed by the user this time.
        f.geladeneFenster().scharfUnscharf->close();
        QVERIFY(!f.geladeneFenster().scharfUnscharf);
        QCOMPARE(storedNumber("MaxCount"), std::optional(6u));
        QCOMPARE(storedNumber("Count"), std::optional(1u));
        QCOMPARE(registry::value(registry::Root::CurrentUser, key, "File1"),
                 std::optional(registry::textValue("C:\\Bilder\\a.jpg")));
        QVERIFY(dialogs.shown().isEmpty());
    }

    // A record whose file is no picture: the file's message, then the
    // sharpen finds no picture window; the empty workspace stays until the
    // next key.
    void fileThatIsNoPicture() {
        writeTestBmp(m_dir->filePath("2004/a.bmp"), 20, 20);
        m_run = std::make_unique<ViewerRun>(m_dir->path(), zeilen({"2004/a.bmp"}));
        viewer::Form1& f = m_run->form1();
        f.BildAnzeigen();
        QFile broken(m_dir->filePath("2004/a.bmp"));
        QVERIFY(broken.open(QIODevice::WriteOnly));
        broken.write("BM broken");
        broken.close();
        ScriptedDialogs dialogs;
        dialogs.answer(platform::Answer::Ok).answer(platform::Answer::Ok);
        taste(f, 'S', Shift::CtrlMask);
        const QString path = album::vadud().AufgeloesterDateiname;
        QCOMPARE(dialogs.texts(), QStringList({"An error occured trying to open this file: " +
                                                   path + "\r\nInvalid picture",
                                               "Please select an Image to process."}));
        frmScharfUnscharf* ws = f.geladeneFenster().scharfUnscharf;
        QVERIFY(ws && ws->isVisible());
        QVERIFY(pictures(ws).isEmpty());
        QVERIFY(platform::mousePointerIsDefault());
        taste(f, Key::F7);
        QVERIFY(!f.geladeneFenster().scharfUnscharf);
    }
};

QTEST_MAIN(TestScharfUnscharf)
#include "tst_scharfunscharf.moc"
