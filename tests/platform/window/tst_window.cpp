#include "window/keypreview.h"
#include "window/keys.h"
#include "window/modal.h"
#include "window/mousepointer.h"
#include "window/twips.h"
#include "window/windowing.h"

#include <QApplication>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QImage>
#include <QKeyEvent>
#include <QPointer>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <memory>

namespace {

// An application-wide filter as a window's key preview uses one: it notes
// the keys that reach their first receiver.
class PreviewRecorder : public QObject {
public:
    QList<int> keys;
    platform::KeyPreview preview;

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (preview.firstReceiver(watched, event))
            keys.append(static_cast<QKeyEvent*>(event)->key());
        return false;
    }
};

class HideCounter : public QObject {
public:
    int hides = 0;

    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Hide)
            ++hides;
        return false;
    }
};

class KeyTaker : public QWidget {
public:
    using QWidget::QWidget;
    int taken = 0;

protected:
    void keyPressEvent(QKeyEvent* event) override {
        ++taken;
        event->accept();
    }
};

class WindowTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // A modal window ends its showing when it is hidden, closed or destroyed
    // with its parent; the call then leaves the window (if any) alone.
    void modalShowingEnds_data() {
        QTest::addColumn<int>("how");
        QTest::newRow("hidden") << 0;
        QTest::newRow("closed") << 1;
        QTest::newRow("destroyed") << 2;
        QTest::newRow("parent destroyed") << 3;
    }
    void modalShowingEnds() {
        QFETCH(int, how);
        auto parent = std::make_unique<QWidget>();
        QPointer<QWidget> window = new QWidget(parent.get(), Qt::Window);
        bool stuck = false;
        QTimer::singleShot(0, [&] {
            switch (how) {
            case 0:
                window->hide();
                break;
            case 1:
                window->close();
                break;
            case 2:
                delete window;
                break;
            default:
                parent.reset();
            }
        });
        // A showing that never ends is ended from outside, and fails.
        QTimer stop;
        stop.setSingleShot(true);
        QObject::connect(&stop, &QTimer::timeout, [&] {
            stuck = true;
            QCoreApplication::exit();
        });
        stop.start(5000);
        platform::showModally(window);
        QVERIFY(!stuck);
        QCOMPARE(window.isNull(), how >= 2);
        if (window)
            QCOMPARE(window->windowModality(), Qt::NonModal);
    }

    // A window already shown waits modally all the same. One already shown
    // modal is not hidden and shown again on the way: a window manager may
    // take the new map request before the unmap and leave it withdrawn.
    void modalShowingOfAShownWindow_data() {
        QTest::addColumn<bool>("shownModal");
        QTest::addColumn<int>("hides");
        QTest::newRow("shown modal") << true << 0;
        QTest::newRow("shown plain") << false << 1;
    }
    void modalShowingOfAShownWindow() {
        QFETCH(bool, shownModal);
        QFETCH(int, hides);
        QWidget window;
        if (shownModal)
            window.setWindowModality(Qt::ApplicationModal);
        window.show();
        HideCounter counter;
        window.installEventFilter(&counter);
        QWidget* modalWhileWaiting = nullptr;
        QTimer::singleShot(0, [&] {
            modalWhileWaiting = QApplication::activeModalWidget();
            window.removeEventFilter(&counter);
            window.hide();
        });
        platform::showModally(&window);
        QCOMPARE(modalWhileWaiting, &window);
        QCOMPARE(counter.hides, hides);
        QCOMPARE(window.windowModality(), Qt::NonModal);
    }

    void keyCodes_data() {
        QTest::addColumn<int>("qtKey");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<int>("code");
        QTest::newRow("F1") << int(Qt::Key_F1) << 0 << 112;
        QTest::newRow("F8") << int(Qt::Key_F8) << 0 << 119;
        QTest::newRow("F12") << int(Qt::Key_F12) << 0 << 123;
        QTest::newRow("left") << int(Qt::Key_Left) << 0 << 37;
        QTest::newRow("up") << int(Qt::Key_Up) << 0 << 38;
        QTest::newRow("right") << int(Qt::Key_Right) << 0 << 39;
        QTest::newRow("down") << int(Qt::Key_Down) << 0 << 40;
        QTest::newRow("A") << int(Qt::Key_A) << 0 << 65;
        QTest::newRow("Z") << int(Qt::Key_Z) << 0 << 90;
        QTest::newRow("O") << int(Qt::Key_O) << 0 << 79;
        QTest::newRow("digit 5") << int(Qt::Key_5) << 0 << 53;
        QTest::newRow("keypad 5") << int(Qt::Key_5) << int(Qt::KeypadModifier) << 101;
        QTest::newRow("return") << int(Qt::Key_Return) << 0 << 13;
        QTest::newRow("keypad enter") << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << 13;
        QTest::newRow("escape") << int(Qt::Key_Escape) << 0 << 27;
        QTest::newRow("home") << int(Qt::Key_Home) << 0 << 36;
        QTest::newRow("end") << int(Qt::Key_End) << 0 << 35;
        QTest::newRow("page down") << int(Qt::Key_PageDown) << 0 << 34;
        QTest::newRow("delete") << int(Qt::Key_Delete) << 0 << 46;
        QTest::newRow("unknown") << int(Qt::Key_VolumeUp) << 0 << 0;
    }
    void keyCodes() {
        QFETCH(int, qtKey);
        QFETCH(int, modifiers);
        QFETCH(int, code);
        QKeyEvent event(QEvent::KeyPress, qtKey, Qt::KeyboardModifiers(modifiers));
        QCOMPARE(platform::keyCode(&event), code);
    }

    // A key that a control leaves climbs to its parents and is seen once; a
    // new key is seen although Qt may build it at the address of the last
    // one and hand it to a parent of the last receiver.
    void keyPreviewSeesEachPressOnce() {
        QWidget window;
        auto* taker = new KeyTaker(&window);
        auto* child = new QWidget(taker); // takes no keys: they climb to the taker
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        PreviewRecorder recorder;
        qApp->installEventFilter(&recorder);

        QTest::keyClick(child, Qt::Key_A);
        QTest::keyClick(&window, Qt::Key_B);
        QCOMPARE(recorder.keys, (QList<int>{Qt::Key_A, Qt::Key_B}));
        QCOMPARE(taker->taken, 1);

        // By hand, with one event object: a press climbing from the child
        // to the taker, then a new press to the window after a release.
        recorder.keys.clear();
        QKeyEvent press(QEvent::KeyPress, Qt::Key_D, Qt::NoModifier);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_D, Qt::NoModifier);
        QCoreApplication::sendEvent(child, &press);
        QCOMPARE(recorder.keys, QList<int>{Qt::Key_D});
        QCOMPARE(taker->taken, 2);
        QCoreApplication::sendEvent(taker, &release);
        QCoreApplication::sendEvent(&window, &press);
        QCOMPARE(recorder.keys, (QList<int>{Qt::Key_D, Qt::Key_D}));
        qApp->removeEventFilter(&recorder);
    }

    void shiftAndButtons() {
        QCOMPARE(platform::shiftState(Qt::NoModifier), 0);
        QCOMPARE(platform::shiftState(Qt::ShiftModifier), 1);
        QCOMPARE(platform::shiftState(Qt::ControlModifier), 2);
        QCOMPARE(platform::shiftState(Qt::AltModifier), 4);
        QCOMPARE(platform::shiftState(Qt::ControlModifier | Qt::AltModifier | Qt::KeypadModifier),
                 6);
        QCOMPARE(platform::mouseButton(Qt::LeftButton), 1);
        QCOMPARE(platform::mouseButton(Qt::RightButton), 2);
        QCOMPARE(platform::mouseButton(Qt::MiddleButton), 4);
        QCOMPARE(platform::mouseButtons(Qt::LeftButton | Qt::MiddleButton), 5);
    }

    void mousePointer() {
        QVERIFY(platform::mousePointerIsDefault());
        platform::setMousePointer(platform::Pointer::Hourglass);
        QVERIFY(QGuiApplication::overrideCursor());
        QCOMPARE(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
        platform::setMousePointer(platform::Pointer::Hourglass);
        platform::setMousePointer(platform::Pointer::Default);
        QVERIFY(platform::mousePointerIsDefault());

        QTemporaryDir dir;
        QVERIFY(!platform::setMousePointerFromFile(dir.filePath("MOUSE01.ICO")));
        QVERIFY(platform::mousePointerIsDefault());

        QImage icon(32, 32, QImage::Format_ARGB32);
        icon.fill(Qt::red);
        const QString file = dir.filePath("MOUSE01.ICO");
        QVERIFY(icon.save(file, "ICO"));
        QVERIFY(platform::setMousePointerFromFile(file));
        QCOMPARE(QGuiApplication::overrideCursor()->shape(), Qt::BitmapCursor);
        platform::setMousePointer(platform::Pointer::Default);
        QVERIFY(platform::mousePointerIsDefault());
    }

    // A frame is moved back onto the free part of the screen across every
    // edge it crosses; one larger than that keeps its top left corner on it.
    void framesOnTheFreeScreen_data() {
        QTest::addColumn<QRect>("frame");
        QTest::addColumn<QPoint>("topLeft");
        // The free part of a 1920 x 1080 screen with a panel of 40 at the
        // bottom: x 0 to 1919, y 0 to 1039.
        QTest::newRow("inside") << QRect(100, 100, 400, 300) << QPoint(100, 100);
        QTest::newRow("exactly filling it") << QRect(0, 0, 1920, 1040) << QPoint(0, 0);
        QTest::newRow("5 below the bottom") << QRect(700, 745, 500, 300) << QPoint(700, 740);
        QTest::newRow("19 below the bottom") << QRect(10, 759, 600, 300) << QPoint(10, 740);
        QTest::newRow("over the right edge") << QRect(1800, 50, 300, 200) << QPoint(1620, 50);
        QTest::newRow("title bar above the top") << QRect(300, -22, 400, 300) << QPoint(300, 0);
        QTest::newRow("left of the screen") << QRect(-30, 200, 400, 300) << QPoint(0, 200);
        QTest::newRow("larger than the screen") << QRect(200, 100, 2500, 1200) << QPoint(0, 0);
    }
    void framesOnTheFreeScreen() {
        QFETCH(QRect, frame);
        QFETCH(QPoint, topLeft);
        QCOMPARE(platform::frameOnScreen(frame, QRect(0, 0, 1920, 1040)), topLeft);
    }

    // Once the program keeps its windows on the screen, a window or dialog
    // shown partly below or right of the screen comes up on it; moved
    // there afterwards, it stays where it was put.
    void windowsAreShownOnTheScreen() {
        platform::keepWindowsOnScreen();
        const QRect free = QGuiApplication::primaryScreen()->availableGeometry();
        for (const bool dialog : {false, true}) {
            QWidget fenster(nullptr, dialog ? Qt::Dialog : Qt::Window);
            fenster.resize(200, 100);
            fenster.move(free.right() - 150, free.bottom() - 5);
            fenster.show();
            QVERIFY(QTest::qWaitForWindowExposed(&fenster));
            QCoreApplication::processEvents();
            QVERIFY2(free.contains(fenster.frameGeometry()),
                     qPrintable(QStringLiteral("%1,%2 %3x%4")
                                    .arg(fenster.frameGeometry().x())
                                    .arg(fenster.frameGeometry().y())
                                    .arg(fenster.frameGeometry().width())
                                    .arg(fenster.frameGeometry().height())));
            fenster.move(free.right() - 150, free.top() + 10);
            QCoreApplication::processEvents();
            QCOMPARE(fenster.pos(), QPoint(free.right() - 150, free.top() + 10));
        }
    }

    void twips() {
        QCOMPARE(platform::twipsPerPixelAt(96), 15.0);
        QCOMPARE(platform::twipsPerPixelAt(120), 12.0);
        QCOMPARE(platform::twipsPerPixelAt(144), 10.0);
        QCOMPARE(platform::twipsPerPixelAt(0), 15.0);
        const double perPixel = platform::twipsPerPixelX();
        QVERIFY(perPixel > 0);
        QCOMPARE(platform::twipsToPixelsX(platform::pixelsToTwipsX(640)), 640);
        QCOMPARE(platform::twipsToPixelsY(platform::pixelsToTwipsY(480)), 480);
    }
};

} // namespace

QTEST_MAIN(WindowTest)

#include "tst_window.moc"
