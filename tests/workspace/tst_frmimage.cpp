// The workspace and its picture windows on their own, with a stand-in for
// the viewer: files that give no window, the menus and keys, the scroll
// bars, what is drawn, and a 24-megapixel picture filtered within its two
// bitmaps while the window keeps being painted.
#include "bench/benchsupport.h"
#include "configfolder.h"
#include "scripteddialogs.h"
#include "testpictures.h"
#include "window/keys.h"
#include "window/mousepointer.h"
#include "workspace/frmimage.h"
#include "workspace/frmscharfunscharf.h"
#include "workspace/imageprocessdib.h"
#include "workspace/mrufilelist.h"

#include <QApplication>
#include <QFile>
#include <QMdiArea>
#include <QMenu>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <qpa/qwindowsysteminterface.h>

#include <memory>

using workspace::cImageProcessDIB;
using workspace::frmImage;
using workspace::frmScharfUnscharf;
namespace Key = platform::Key;

namespace {

using Keys = QList<QPair<int, int>>;

// A workspace whose keys passed on are noted instead of reaching a viewer.
struct Workspace {
    explicit Workspace(int farbtiefe = 24, bool fenstermodus = false, QWidget* viewer = nullptr) {
        frmScharfUnscharf::Anbindung a;
        a.viewer = viewer;
        a.fenstermodus = [fenstermodus] { return fenstermodus; };
        a.Form_KeyDown = [this](int& keyCode, int& shift) {
            passedOn << qMakePair(keyCode, shift);
            // The viewer unloads the workspace at the start of every key.
            window->Entladen();
        };
        a.farbtiefe = [farbtiefe] { return farbtiefe; };
        window = new frmScharfUnscharf(std::move(a));
    }
    ~Workspace() { delete window.data(); }

    QList<frmImage*> pictures() const {
        QList<frmImage*> result;
        for (QMdiSubWindow* sub : window->mdiArea->subWindowList())
            result << qobject_cast<frmImage*>(sub);
        return result;
    }

    QPointer<frmScharfUnscharf> window;
    Keys passedOn;
};

void deleteClosedWindows() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The process's peak memory counted anew from now; false where it cannot be.
bool resetPeakMemory() {
    bench::resetPeak();
    return bench::statusMiB("VmHWM:") - bench::statusMiB("VmRSS:") < 8;
}

} // namespace

class TestFrmImage : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    std::unique_ptr<TemporaryConfigFolder> m_config;

private Q_SLOTS:
    void init() { m_config = std::make_unique<TemporaryConfigFolder>(); }
    void cleanup() {
        m_config.reset();
        deleteClosedWindows();
    }

    // A file that gives no picture: its message, no window; the menus then
    // find no picture window.
    void fileWithoutPicture_data() {
        QTest::addColumn<QByteArray>("content"); // empty: no file at all
        QTest::addColumn<QString>("reason");
        QTest::newRow("missing") << QByteArray() << "File not found";
        QTest::newRow("no picture") << QByteArray("not a picture") << "Invalid picture";
        // A BMP header of 50000 x 50000 pixels: more than the loader takes.
        QByteArray huge("BM");
        huge += QByteArray::fromHex("36000000000000003600000028000000"
                                    "50c3000050c30000010018000000000000000000"
                                    "130b0000130b00000000000000000000");
        QTest::newRow("too large") << huge << "Invalid picture";
    }
    void fileWithoutPicture() {
        QFETCH(QByteArray, content);
        QFETCH(QString, reason);
        const QString path = m_dir.filePath("bad.bmp");
        QFile::remove(path);
        if (!content.isEmpty()) {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(content);
        }
        ScriptedDialogs dialogs;
        dialogs.answer(platform::Answer::Ok)
            .answer(platform::Answer::Ok)
            .answer(platform::Answer::Ok);
        Workspace ws;
        ws.window->pOpen(path);
        QCOMPARE(dialogs.texts(), QStringList{"An error occured trying to open this file: " + path +
                                              "\r\n" + reason});
        QCOMPARE(dialogs.shown()[0].icon, platform::Icon::Exclamation);
        QVERIFY(ws.pictures().isEmpty());
        ws.window->mnuHighPass_Click(0);
        ws.window->mnuLowPass[1]->trigger();
        QCOMPARE(dialogs.texts().mid(1), QStringList(2, "Please select an Image to process."));
        QCOMPARE(dialogs.shown()[1].icon, platform::Icon::Information);
        QVERIFY(platform::mousePointerIsDefault());
        QVERIFY(ws.window->isVisible());
    }

    // A picture whose bitmaps the memory cannot hold: the file's message
    // says so, no window opens and nothing is held; the menus then find no
    // picture window.
    void noMemoryForTheBitmaps_data() {
        QTest::addColumn<int>("refused"); // which bitmap's memory: 1 the picture, 2 the buffer
        QTest::newRow("the picture's bitmap") << 1;
        QTest::newRow("the work buffer") << 2;
    }
    void noMemoryForTheBitmaps() {
        QFETCH(int, refused);
        const QString path = m_dir.filePath("memory.bmp");
        writeTestBmp(path, 41, 23);
        const std::size_t bitmapBytes = std::size_t((41 * 3 + 3) & ~3) * 23;
        int asked = 0;
        std::size_t askedFor = 0;
        workspace::setBitmapMemoryRefusal([&](std::size_t bytes) {
            askedFor = bytes;
            return ++asked == refused;
        });
        ScriptedDialogs dialogs;
        dialogs.answer(platform::Answer::Ok).answer(platform::Answer::Ok);
        {
            Workspace ws;
            ws.window->pOpen(path);
            workspace::setBitmapMemoryRefusal({});
            QCOMPARE(asked, refused);
            QCOMPARE(askedFor, bitmapBytes);
            QCOMPARE(dialogs.texts(), QStringList{"An error occured trying to open this file: " +
                                                  path + "\r\nOut of memory"});
            QCOMPARE(dialogs.shown()[0].icon, platform::Icon::Exclamation);
            QVERIFY(ws.pictures().isEmpty());
            QVERIFY(ws.window->findChildren<frmImage*>().isEmpty());
            ws.window->mnuHighPass_Click(0);
            QCOMPARE(dialogs.texts().mid(1), QStringList{"Please select an Image to process."});
            QVERIFY(platform::mousePointerIsDefault());
        }
        // Memory again: the same file opens.
        Workspace again;
        again.window->pOpen(path);
        QCOMPARE(again.pictures().size(), 1);
        QCOMPARE(allBytes(again.pictures().first()->Bild()), filteredFile(path, {}));
    }

    // A filter run that fails: its error's description in a critical box,
    // the picture as it was, the window still there and the pointer back.
    void filterErrorIsShown_data() {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("message");
        QTest::newRow("no filter type") << 0 << "Invalid filter types.";
        QTest::newRow("past the last type") << 14 << "Invalid filter types.";
    }
    void filterErrorIsShown() {
        QFETCH(int, type);
        QFETCH(QString, message);
        const QString path = m_dir.filePath("error.bmp");
        writeTestBmp(path, 29, 17);
        ScriptedDialogs dialogs;
        Workspace ws;
        ws.window->pOpen(path);
        frmImage* bild = ws.pictures().first();
        bild->ProcessImage(cImageProcessDIB::Sharpen);
        dialogs.answer(platform::Answer::Ok);
        bild->ProcessImage(type);
        QCOMPARE(dialogs.texts(), QStringList{message});
        QCOMPARE(dialogs.shown()[0].icon, platform::Icon::Critical);
        QCOMPARE(allBytes(bild->Bild()), filteredFile(path, {5}));
        QCOMPARE(bild->picImage->size(), QSize(29, 17));
        QCOMPARE(ws.pictures().size(), 1);
        // The filter is not left broken: the next run works on.
        QTest::keyClick(bild->picScrollBox, Qt::Key_U, Qt::ControlModifier);
        QCOMPARE(allBytes(bild->Bild()), filteredFile(path, {5, 3}));
        QCOMPARE(dialogs.texts().size(), 1);
    }

    // While a filter runs, the window keeps being repainted, but a key the
    // user presses meanwhile waits: it is handled once the run is over and
    // never starts a run inside the running one.
    void inputWaitsWhileTheFilterRuns() {
        const QString path = m_dir.filePath("input.bmp");
        writeTestBmp(path, 320, 64);
        ScriptedDialogs dialogs;
        Workspace ws;
        ws.window->pOpen(path);
        frmImage* bild = ws.pictures().first();
        QVERIFY(QTest::qWaitForWindowExposed(ws.window));
        QApplication::setActiveWindow(ws.window);
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(bild->picScrollBox));

        auto* filter = bild->findChild<workspace::cImageProcessDIB*>();
        QVERIFY(filter);
        int runs = 0, depth = 0, deepest = 0;
        bool pressed = false, otherEventDuringRun = false;
        QByteArray afterFirstRun;
        connect(filter, &workspace::cImageProcessDIB::InitProgress, this, [&] {
            ++runs;
            deepest = std::max(deepest, ++depth);
        });
        connect(filter, &workspace::cImageProcessDIB::Complete, this, [&] {
            --depth;
            if (runs == 1)
                afterFirstRun = allBytes(bild->Bild());
        });
        QWindow* window = ws.window->windowHandle();
        QVERIFY(window);
        connect(filter, &workspace::cImageProcessDIB::Progress, this, [&] {
            if (pressed)
                return;
            pressed = true;
            // Ctrl+U as the window system delivers it, and an event that is
            // no input, both queued in the middle of the run.
            QWindowSystemInterface::handleKeyEvent(window, QEvent::KeyPress, Qt::Key_U,
                                                   Qt::ControlModifier);
            QWindowSystemInterface::handleKeyEvent(window, QEvent::KeyRelease, Qt::Key_U,
                                                   Qt::ControlModifier);
            QTimer::singleShot(0, this, [&] { otherEventDuringRun = depth > 0; });
        });

        ws.window->mnuHighPass_Click(0);
        QVERIFY(pressed);
        QVERIFY2(otherEventDuringRun, "no events were let through while the filter ran");
        QCOMPARE(runs, 1);
        QCOMPARE(afterFirstRun, filteredFile(path, {5}));
        // The key's turn comes after the run.
        QTRY_COMPARE(runs, 2);
        QCOMPARE(deepest, 1);
        QCOMPARE(allBytes(bild->Bild()), filteredFile(path, {5, 3}));
        QVERIFY(dialogs.shown().isEmpty());
    }

    // The load: captions, maximised, the warning for a screen of 256
    // colours or fewer; in window mode the viewer's width.
    void load() {
        ScriptedDialogs dialogs;
        {
            Workspace ws(16);
            QVERIFY(dialogs.shown().isEmpty());
            QCOMPARE(ws.window->windowTitle(), QString("scharf / unscharf"));
            QVERIFY(ws.window->isMaximized());
            QCOMPARE(ws.window->mnuImage[0]->title(), QString::fromUtf8("t&emporär unscharf"));
            QCOMPARE(ws.window->mnuLowPass[0]->text(), QString("unscharf Strg+U"));
            QCOMPARE(ws.window->mnuLowPass[1]->text(), QString::fromUtf8("unscharf stärker"));
            QCOMPARE(ws.window->mnuImage[1]->title(), QString::fromUtf8("&temporär scharf"));
            QCOMPARE(ws.window->mnuHighPass[0]->text(), QString("scharf Strg+S"));
            QCOMPARE(ws.window->mnuHighPass[1]->text(), QString::fromUtf8("scharf stärker"));
            // Text only: the captions' keys are no shortcuts of the menus.
            QVERIFY(ws.window->mnuHighPass[0]->shortcut().isEmpty());
            QCOMPARE(ws.window->mruFileList().MaxFileCount(), 4);
        }
        {
            dialogs.answer(platform::Answer::Ok);
            Workspace ws(8);
            QCOMPARE(dialogs.texts(),
                     QStringList{"Screen colour depths below 16 bits/pixel are not supported by "
                                 "this program."});
            QCOMPARE(dialogs.shown()[0].icon, platform::Icon::Exclamation);
            QVERIFY(ws.window->isVisible());
        }
        QWidget viewer;
        viewer.resize(523, 300);
        Workspace fenster(24, true, &viewer);
        QCOMPARE(fenster.window->normalGeometry().width(), 523);
    }

    // Ctrl+S and Ctrl+U filter again, other combinations do nothing; the
    // seven function keys go to the viewer with no modifier, and the four
    // that leave the viewer's picture unload the workspace.
    void keys() {
        const QString path = m_dir.filePath("keys.bmp");
        writeTestBmp(path, 61, 47);
        ScriptedDialogs dialogs;
        Workspace ws;
        ws.window->pOpen(path);
        QCOMPARE(ws.pictures().size(), 1);
        frmImage* bild = ws.pictures().first();
        QCOMPARE(bild->windowTitle(), "Image: " + path);
        QCOMPARE(bild->m_sFIleName, path);
        QCOMPARE(allBytes(bild->Bild()), filteredFile(path, {}));
        QWidget* box = bild->picScrollBox;
        QTest::keyClick(box, Qt::Key_S, Qt::ControlModifier);
        QTest::keyClick(box, Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
        QTest::keyClick(box, Qt::Key_S);
        QTest::keyClick(bild->picImage, Qt::Key_U, Qt::ControlModifier);
        QTest::keyClick(box, Qt::Key_U, Qt::AltModifier | Qt::ControlModifier);
        QTest::keyClick(box, Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(allBytes(bild->Bild()), filteredFile(path, {5, 3, 5}));
        QVERIFY(ws.passedOn.isEmpty());
        QVERIFY(dialogs.shown().isEmpty());

        QTest::keyClick(box, Qt::Key_F9, Qt::ShiftModifier);
        QTest::keyClick(box, Qt::Key_F10);
        QTest::keyClick(box, Qt::Key_F11, Qt::ControlModifier);
        QCOMPARE(ws.passedOn, Keys({{Key::F9, 0}, {Key::F10, 0}, {Key::F11, 0}}));
        QVERIFY(ws.window->entladen());
        QVERIFY(platform::mousePointerIsDefault());
        deleteClosedWindows();
        QVERIFY(!ws.window);

        for (const int key : {Qt::Key_F2, Qt::Key_F3, Qt::Key_F5, Qt::Key_F8}) {
            Workspace next;
            next.window->pOpen(path);
            QTest::keyClick(next.pictures().first()->picScrollBox, Qt::Key(key), Qt::AltModifier);
            QCOMPARE(next.passedOn.size(), 1);
            QCOMPARE(next.passedOn.first().second, 0);
            QVERIFY(next.window->entladen());
            QVERIFY(!next.window->isVisible());
            deleteClosedWindows();
            QVERIFY(!next.window);
        }
        // Keys the window does not act on stay with the picture.
        Workspace last;
        last.window->pOpen(path);
        for (const int key : {Qt::Key_F1, Qt::Key_F4, Qt::Key_Home, Qt::Key_Escape, Qt::Key_Right})
            QTest::keyClick(last.pictures().first()->picScrollBox, Qt::Key(key));
        QVERIFY(last.passedOn.isEmpty());
        QVERIFY(!last.window->entladen());
    }

    // The menus filter the active picture window; a second window, opened
    // later, is the active one.
    void menus() {
        const QString first = m_dir.filePath("first.bmp");
        const QString second = m_dir.filePath("second.bmp");
        writeTestBmp(first, 40, 30, 1);
        writeTestBmp(second, 33, 21, 2);
        ScriptedDialogs dialogs;
        Workspace ws;
        ws.window->pOpen(first);
        ws.window->mnuLowPass[1]->trigger();
        ws.window->mnuHighPass[1]->trigger();
        ws.window->pOpen(second);
        ws.window->mnuHighPass[0]->trigger();
        ws.window->mnuLowPass_Click(0);
        QCOMPARE(ws.pictures().size(), 2);
        QCOMPARE(allBytes(ws.pictures()[0]->Bild()), filteredFile(first, {4, 6}));
        QCOMPARE(allBytes(ws.pictures()[1]->Bild()), filteredFile(second, {5, 3}));
        QVERIFY(dialogs.shown().isEmpty());
        QVERIFY(platform::mousePointerIsDefault());
    }

    // Each bar shows when the picture is larger than the box less the other
    // bar's size, whether that bar shows or not.
    void scrollBarLayout_data() {
        QTest::addColumn<QSize>("box"); // in pixels, bars' size added where given as -n
        QTest::addColumn<bool>("horizontal");
        QTest::addColumn<bool>("vertical");
        // The picture is 800 x 400 pixels.
        QTest::newRow("picture smaller than the box") << QSize(1000, 600) << false << false;
        QTest::newRow("wider than the box") << QSize(600, 450) << true << false;
        QTest::newRow("higher than the box") << QSize(900, 300) << false << true;
        QTest::newRow("larger both ways") << QSize(300, 200) << true << true;
        QTest::newRow("a few pixels narrower than the box, less the other bar")
            << QSize(-3, 600) << true << false;
        QTest::newRow("as wide as the box, less the other bar") << QSize(0, 600) << false << false;
    }
    void scrollBarLayout() {
        QFETCH(QSize, box);
        QFETCH(bool, horizontal);
        QFETCH(bool, vertical);
        const QString path = m_dir.filePath("800x400.bmp");
        writeTestBmp(path, 800, 400);
        frmImage bild({});
        QVERIFY(bild.OpenFile(path, false));
        const int bar =
            bild.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, bild.picScrollBox);
        if (box.width() <= 0)
            box.setWidth(800 + bar + box.width());
        bild.picScrollBox->resize(box);
        // A hidden window gets its resize events when it is shown.
        bild.picScrollBox_Resize();
        const auto shown = [](Qt::ScrollBarPolicy p) { return p == Qt::ScrollBarAlwaysOn; };
        QCOMPARE(shown(bild.picScrollBox->horizontalScrollBarPolicy()), horizontal);
        QCOMPARE(shown(bild.picScrollBox->verticalScrollBarPolicy()), vertical);
        QCOMPARE(bild.hscScroll()->singleStep(), 32);
    }

    // In the workspace on the screen: the picture at the top left, drawn as
    // the bitmap holds it; the bars reach over the hidden part and move it.
    void shownAndScrolled() {
        const QString path = m_dir.filePath("large.bmp");
        writeTestBmp(path, 2500, 1800);
        ScriptedDialogs dialogs;
        Workspace ws;
        ws.window->pOpen(path);
        frmImage* bild = ws.pictures().first();
        QVERIFY(QTest::qWaitForWindowExposed(ws.window));
        QVERIFY(bild->isMaximized());
        ws.window->mnuHighPass_Click(0);
        QTRY_VERIFY(bild->hscScroll()->isVisible() && bild->vscScroll()->isVisible());
        QWidget* viewport = bild->picScrollBox->viewport();
        QCOMPARE(bild->hscScroll()->maximum(), 2500 - viewport->width());
        QCOMPARE(bild->vscScroll()->maximum(), 1800 - viewport->height());
        QCOMPARE(bild->picImage->pos(), QPoint(0, 0));
        bild->hscScroll()->setValue(700);
        bild->vscScroll()->setValue(500);
        QCOMPARE(bild->picImage->pos(), QPoint(-700, -500));

        // What shows is the bitmap, unscaled: the visible block of the
        // window's own pixels against the same block of the bitmap.
        const QImage expected =
            bild->Bild().ToImage().copy(QRect(QPoint(700, 500), viewport->size()));
        const QImage drawn = viewport->grab().toImage().convertToFormat(QImage::Format_BGR888);
        QCOMPARE(drawn.size(), expected.size());
        QVERIFY(drawn == expected);
    }

    // 24 megapixels: sharpened with the hourglass showing, the window
    // painted while the filter runs, and no memory taken beyond the picture,
    // its work buffer and what is on the screen.
    void largePictureWithinItsBitmaps() {
        if (!resetPeakMemory())
            QSKIP("the peak memory of the process cannot be reset here");
        const int w = 6000, h = 4000;
        const QString path = m_dir.filePath("24mp.bmp");
        writeTestBmp(path, w, h);
        const double bitmapMiB = double((w * 3 + 3) & ~3) * h / (1 << 20);
        const double margin = 32;
        ScriptedDialogs dialogs;
        Workspace ws;
        QVERIFY(QTest::qWaitForWindowExposed(ws.window));

        const double beforeOpen = bench::statusMiB("VmRSS:");
        ws.window->pOpen(path);
        QCOMPARE(ws.pictures().size(), 1);
        frmImage* bild = ws.pictures().first();
        QCoreApplication::processEvents();
        // The decoded file is gone; the work buffer is not touched yet.
        const double opened = bench::statusMiB("VmRSS:") - beforeOpen;
        QVERIFY2(opened < bitmapMiB + margin, qPrintable(QString::number(opened)));

        auto* filter = bild->findChild<workspace::cImageProcessDIB*>();
        QVERIFY(filter);
        bool running = false;
        int paints = 0;
        int hourglass = 0, progress = 0;
        struct PaintCounter : QObject {
            bool* running;
            int* paints;
            bool eventFilter(QObject*, QEvent* e) override {
                if (e->type() == QEvent::Paint && *running)
                    ++*paints;
                return false;
            }
        } counter;
        counter.running = &running;
        counter.paints = &paints;
        bild->picScrollBox->viewport()->installEventFilter(&counter);
        bild->picImage->installEventFilter(&counter);
        connect(filter, &workspace::cImageProcessDIB::InitProgress, this, [&] { running = true; });
        QWindow* window = ws.window->windowHandle();
        QVERIFY(window);
        connect(filter, &workspace::cImageProcessDIB::Progress, this, [&] {
            ++progress;
            hourglass += !platform::mousePointerIsDefault();
        });
        connect(filter, &workspace::cImageProcessDIB::Complete, this, [&] { running = false; });

        const double beforeRun = bench::statusMiB("VmRSS:");
        QVERIFY(resetPeakMemory());
        ws.window->mnuHighPass_Click(0);
        const double grown = bench::statusMiB("VmHWM:") - beforeRun;
        QVERIFY2(grown < bitmapMiB + margin,
                 qPrintable(QStringLiteral("grew by %1 MiB").arg(grown)));
        QVERIFY(progress > 0);
        QCOMPARE(hourglass, progress);
        QVERIFY2(paints > 0, "no paint while the filter ran");
        QVERIFY(platform::mousePointerIsDefault());
        QVERIFY(dialogs.shown().isEmpty());
    }
};

QTEST_MAIN(TestFrmImage)
#include "tst_frmimage.moc"
