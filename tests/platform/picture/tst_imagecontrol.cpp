#include "picture/imagecontrol.h"
#include "window/keys.h"

#include <QApplication>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>

using platform::ImageControl;

namespace {

const QColor red(220, 20, 20), green(20, 200, 40), blue(30, 40, 230), yellow(240, 230, 10);

// A picture of w x h pixels in four coloured quadrants (w and h even).
QImage quadrants(int w, int h) {
    QImage image(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const bool right = x >= w / 2, bottom = y >= h / 2;
            image.setPixelColor(x, y, bottom ? (right ? yellow : blue) : (right ? green : red));
        }
    return image;
}

// One column of the picture per colour, alternating black and white, with a
// grey column at `marked`: where a column lands on the screen shows exactly.
QImage columns(int w, int h, int marked) {
    QImage image(w, h, QImage::Format_RGB32);
    for (int x = 0; x < w; ++x) {
        const QColor c = x == marked ? QColor(128, 128, 128) : (x % 2 ? Qt::white : Qt::black);
        for (int y = 0; y < h; ++y)
            image.setPixelColor(x, y, c);
    }
    return image;
}

QColor at(const QImage& image, int x, int y) {
    return image.pixelColor(x, y);
}

} // namespace

class TestImageControl : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The picture is stretched to the control's size, whatever the factor:
    // smooth at a fitted size, Qt's own scaling when zoomed a little, blocks
    // with exact edges when zoomed far, and a distorted stretch.
    void paintsThePictureStretched_data() {
        QTest::addColumn<QSize>("picture");
        QTest::addColumn<QSize>("control");
        QTest::addColumn<bool>("sharpEdges"); // nearest picture pixel, no filtering
        QTest::newRow("2x2 in 200x200") << QSize(2, 2) << QSize(200, 200) << true;
        QTest::newRow("2x2 in 300x100") << QSize(2, 2) << QSize(300, 100) << true;
        QTest::newRow("4x4 in 40x40, factor 10") << QSize(4, 4) << QSize(40, 40) << true;
        QTest::newRow("400x400 in 200x200, fitted") << QSize(400, 400) << QSize(200, 200) << false;
        QTest::newRow("100x60 at its own size") << QSize(100, 60) << QSize(100, 60) << true;
        QTest::newRow("100x100 in 150x150") << QSize(100, 100) << QSize(150, 150) << false;
    }
    void paintsThePictureStretched() {
        QFETCH(QSize, picture);
        QFETCH(QSize, control);
        QFETCH(bool, sharpEdges);
        ImageControl image;
        image.setPicture(quadrants(picture.width(), picture.height()));
        QVERIFY(image.setSizeChecked(control));
        const QImage shown = image.grab().toImage();
        QCOMPARE(shown.size(), control);
        const int w = control.width(), h = control.height();
        // The middle of each quadrant, and its corners at the control's edges.
        const struct {
            int x, y;
            QColor colour;
        } probes[] = {{w / 4, h / 4, red},
                      {3 * w / 4, h / 4, green},
                      {w / 4, 3 * h / 4, blue},
                      {3 * w / 4, 3 * h / 4, yellow},
                      {0, 0, red},
                      {w - 1, 0, green},
                      {0, h - 1, blue},
                      {w - 1, h - 1, yellow}};
        for (const auto& p : probes)
            QCOMPARE(at(shown, p.x, p.y), p.colour);
        if (sharpEdges) {
            // The boundary between the halves lies exactly in the middle.
            QCOMPARE(at(shown, w / 2 - 1, h / 4), red);
            QCOMPARE(at(shown, w / 2, h / 4), green);
            QCOMPARE(at(shown, w / 4, h / 2 - 1), red);
            QCOMPARE(at(shown, w / 4, h / 2), blue);
        }
    }

    // A control far wider than the screen inside a small window: only the part
    // in view is painted, at the right place. A stretched copy of the picture
    // at the control's size would need tens of gigabytes and could not even be
    // made, so the right colours prove that none is.
    void paintsThePartInViewOfAHugeControl_data() {
        QTest::addColumn<int>("pictureWidth");
        QTest::addColumn<int>("controlWidth");
        QTest::addColumn<int>("marked"); // the picture column placed in view
        QTest::newRow("blocks, factor 50000") << 2 << 100000 << 1;
        QTest::newRow("blocks, factor 25") << 4000 << 100000 << 2001;
        QTest::newRow("scaled, factor 10") << 10000 << 100000 << 5001;
        QTest::newRow("blocks, at the largest extent")
            << 1000 << ImageControl::maximumExtent() << 777;
    }
    void paintsThePartInViewOfAHugeControl() {
        QFETCH(int, pictureWidth);
        QFETCH(int, controlWidth);
        QFETCH(int, marked);
        QWidget window;
        window.resize(300, 200);
        window.setAutoFillBackground(true);
        QPalette palette;
        palette.setColor(QPalette::Window, Qt::magenta);
        window.setPalette(palette);
        auto* image = new ImageControl(&window);
        image->setPicture(columns(pictureWidth, 4, marked));
        QVERIFY(image->setSizeChecked(QSize(controlWidth, controlWidth)));
        const double scale = double(controlWidth) / pictureWidth;
        // The marked column starts at x = 100 of the window.
        const qint64 columnLeft = std::llround(marked * scale);
        const qint64 columnRight = std::llround((marked + 1) * scale);
        image->move(int(100 - columnLeft), -controlWidth / 2);
        const QImage shown = window.grab().toImage();
        QCOMPARE(shown.size(), QSize(300, 200));
        const QColor grey(128, 128, 128);
        const QColor before = (marked - 1) % 2 ? Qt::white : Qt::black;
        const QColor after = (marked + 1) % 2 ? Qt::white : Qt::black;
        const int lastGrey = int(qMin<qint64>(299, 100 + columnRight - columnLeft - 1));
        for (int y : {0, 100, 199}) {
            QCOMPARE(at(shown, 99, y), before);
            QCOMPARE(at(shown, 100, y), grey);
            QCOMPARE(at(shown, lastGrey, y), grey);
            if (lastGrey < 299)
                QCOMPARE(at(shown, lastGrey + 1, y), after);
        }
    }

    void refusesSizesBeyondTheLargestExtent_data() {
        QTest::addColumn<QSize>("wanted");
        QTest::addColumn<bool>("taken");
        const int max = ImageControl::maximumExtent();
        QTest::newRow("ordinary") << QSize(640, 480) << true;
        QTest::newRow("empty") << QSize(0, 0) << true;
        QTest::newRow("largest extent on both sides") << QSize(max, max) << true;
        QTest::newRow("one pixel too wide") << QSize(max + 1, 10) << false;
        QTest::newRow("one pixel too high") << QSize(10, max + 1) << false;
        QTest::newRow("negative") << QSize(-1, 10) << false;
    }
    void refusesSizesBeyondTheLargestExtent() {
        QFETCH(QSize, wanted);
        QFETCH(bool, taken);
        ImageControl image;
        image.setPicture(quadrants(2, 2));
        QVERIFY(image.setSizeChecked(QSize(320, 200)));
        QCOMPARE(image.setSizeChecked(wanted), taken);
        QCOMPARE(image.size(), taken ? wanted : QSize(320, 200));
    }

    // The widget's own limit is the one that refuses: Qt clamps a widget to
    // QWIDGETSIZE_MAX, so a larger limit would let the control silently take
    // another size than asked for.
    void theLargestExtentIsTheWidgetsOwnLimit() {
        QWidget probe;
        probe.resize(ImageControl::maximumExtent() + 1000, 10);
        QCOMPARE(probe.width(), ImageControl::maximumExtent());
    }

    // Doubling a fitted picture as the zoom does: ten steps are taken, the
    // first refused one leaves the control as it was.
    void doublingStopsAtTheLimitAndLeavesTheSize() {
        ImageControl image;
        image.setPicture(quadrants(2, 2));
        QSize size(1920, 1280);
        QVERIFY(image.setSizeChecked(size));
        int steps = 0;
        while (image.setSizeChecked(size * 2)) {
            size *= 2;
            ++steps;
            QCOMPARE(image.size(), size);
        }
        QVERIFY2(steps >= 10, qPrintable(QString::number(steps)));
        QCOMPARE(image.size(), size);
        QVERIFY(size.width() * 2 > ImageControl::maximumExtent());
    }

    // Every mouse event of the control becomes its signal with the button and
    // shift state numbered as the handlers expect and the position in pixels.
    void mouseEventsBecomeSignals_data() {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("button");  // Qt::MouseButton
        QTest::addColumn<int>("buttons"); // Qt::MouseButtons held
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QPointF>("position");
        QTest::addColumn<int>("expectedButton");
        QTest::addColumn<int>("expectedShift");
        const int press = QEvent::MouseButtonPress, move = QEvent::MouseMove,
                  release = QEvent::MouseButtonRelease;
        QTest::newRow("left down") << press << int(Qt::LeftButton) << int(Qt::LeftButton)
                                   << int(Qt::NoModifier) << QPointF(30, 40) << 1 << 0;
        QTest::newRow("right down with shift")
            << press << int(Qt::RightButton) << int(Qt::RightButton) << int(Qt::ShiftModifier)
            << QPointF(5.5, 7.25) << 2 << 1;
        QTest::newRow("move holding left and right, ctrl+alt")
            << move << int(Qt::NoButton) << int(Qt::LeftButton | Qt::RightButton)
            << int(Qt::ControlModifier | Qt::AltModifier) << QPointF(150, 60) << 3 << 6;
        QTest::newRow("move without a button") << move << int(Qt::NoButton) << int(Qt::NoButton)
                                               << int(Qt::NoModifier) << QPointF(1, 2) << 0 << 0;
        QTest::newRow("left up") << release << int(Qt::LeftButton) << int(Qt::NoButton)
                                 << int(Qt::NoModifier) << QPointF(199, 99) << 1 << 0;
        QTest::newRow("right up while left held, ctrl")
            << release << int(Qt::RightButton) << int(Qt::LeftButton) << int(Qt::ControlModifier)
            << QPointF(12, 13) << 2 << 2;
    }
    void mouseEventsBecomeSignals() {
        QFETCH(int, type);
        QFETCH(int, button);
        QFETCH(int, buttons);
        QFETCH(int, modifiers);
        QFETCH(QPointF, position);
        QFETCH(int, expectedButton);
        QFETCH(int, expectedShift);
        ImageControl image;
        image.resize(200, 100);
        QSignalSpy down(&image, &ImageControl::mouseDown);
        QSignalSpy moved(&image, &ImageControl::mouseMove);
        QSignalSpy up(&image, &ImageControl::mouseUp);
        QMouseEvent event(QEvent::Type(type), position, image.mapToGlobal(position),
                          Qt::MouseButton(button), Qt::MouseButtons(buttons),
                          Qt::KeyboardModifiers(modifiers));
        QApplication::sendEvent(&image, &event);
        QSignalSpy* fired = type == QEvent::MouseButtonPress ? &down
                            : type == QEvent::MouseMove      ? &moved
                                                             : &up;
        QCOMPARE(down.count() + moved.count() + up.count(), 1);
        QCOMPARE(fired->count(), 1);
        const QList<QVariant> args = fired->takeFirst();
        QCOMPARE(args.at(0).toInt(), expectedButton);
        QCOMPARE(args.at(1).toInt(), expectedShift);
        QCOMPARE(args.at(2).toDouble(), position.x());
        QCOMPARE(args.at(3).toDouble(), position.y());
    }

    // The pointer read-out needs moves without a button held.
    void reportsMovesWithoutAButton() {
        ImageControl image;
        QVERIFY(image.hasMouseTracking());
    }

    // Enlarged beyond its picture's resolution by more than a fifth, the
    // control asks once per size for a sharper copy, until it holds the file's
    // full size.
    void asksForASharperPictureWhenEnlarged() {
        ImageControl image;
        image.resize(100, 50);
        QSignalSpy wanted(&image, &ImageControl::resolutionWanted);
        image.setPicture(quadrants(100, 50), QSize(400, 200));
        QVERIFY(image.setSizeChecked(QSize(120, 60))); // exactly a fifth more
        QCOMPARE(wanted.count(), 0);
        QVERIFY(image.setSizeChecked(QSize(100, 61)));
        QCOMPARE(wanted.count(), 1);
        QCOMPARE(wanted.takeFirst().at(0).toSize(), QSize(100, 61));
        // Handing over a copy that is still not sharp enough does not ask again
        // for the same size, nor does showing the control.
        image.setPicture(quadrants(100, 50));
        image.show();
        QVERIFY(QTest::qWaitForWindowExposed(&image));
        QCOMPARE(wanted.count(), 0);
        // A further size asks again; a size change while visible asks too.
        image.resize(242, 121);
        QCOMPARE(wanted.count(), 1);
        QCOMPARE(wanted.takeFirst().at(0).toSize(), QSize(242, 121));
        // Back to a size asked for before is a new size change.
        QVERIFY(image.setSizeChecked(QSize(300, 150)));
        QVERIFY(image.setSizeChecked(QSize(242, 121)));
        QCOMPARE(wanted.count(), 2);
        wanted.clear();
        // At the file's full size there is nothing sharper to ask for.
        image.setPicture(quadrants(400, 200));
        QVERIFY(image.setSizeChecked(QSize(4000, 2000)));
        QCOMPARE(wanted.count(), 0);
        // Without a known full size the control asks whenever enlarged.
        image.setFullSize(QSize());
        QVERIFY(image.setSizeChecked(QSize(8000, 4000)));
        QCOMPARE(wanted.count(), 1);
        // No picture, no question.
        image.clearPicture();
        QVERIFY(image.setSizeChecked(QSize(9000, 4000)));
        QCOMPARE(wanted.count(), 1);
    }

    // A control hidden while it is sized (the zoom hides it for the step) asks
    // at the step, not a second time when shown.
    void asksAtTheStepWhileHidden() {
        QWidget window;
        window.resize(400, 300);
        auto* image = new ImageControl(&window);
        image->setPicture(quadrants(40, 30), QSize(4000, 3000));
        QVERIFY(image->setSizeChecked(QSize(40, 30)));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QSignalSpy wanted(image, &ImageControl::resolutionWanted);
        image->hide();
        QVERIFY(image->setSizeChecked(QSize(80, 60)));
        QCOMPARE(wanted.count(), 1);
        image->show();
        QCoreApplication::processEvents();
        QCOMPARE(wanted.count(), 1);
    }

    // The display puts the next picture into the control while it still has
    // the zoomed size of the one before, and sizes it after, hidden: the
    // question comes with the size it is shown at, not with the picture.
    void aNewPictureIsJudgedAtItsOwnSize() {
        QWidget window;
        window.resize(400, 300);
        auto* image = new ImageControl(&window);
        image->setPicture(quadrants(400, 200), QSize(400, 200));
        QVERIFY(image->setSizeChecked(QSize(3200, 1600))); // zoomed, at full size
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QSignalSpy wanted(image, &ImageControl::resolutionWanted);
        image->hide();
        image->setPicture(quadrants(200, 100), QSize(2000, 1000));
        QCOMPARE(wanted.count(), 0);
        image->setGeometry(0, 0, 200, 100); // fitted
        image->show();
        QCoreApplication::processEvents();
        QCOMPARE(wanted.count(), 0);
        // Sized larger while hidden, it asks when shown.
        image->hide();
        image->setGeometry(0, 0, 400, 200);
        QCOMPARE(wanted.count(), 0);
        image->show();
        QCoreApplication::processEvents();
        QCOMPARE(wanted.count(), 1);
        QCOMPARE(wanted.takeFirst().at(0).toSize(), QSize(400, 200));
    }

    // An opaque picture needs nothing painted beneath it; a null or
    // transparent one lets the window's background show through.
    void nullPictureLetsTheBackgroundShow() {
        QWidget window;
        window.resize(100, 100);
        window.setAutoFillBackground(true);
        QPalette palette;
        palette.setColor(QPalette::Window, Qt::black);
        window.setPalette(palette);
        auto* image = new ImageControl(&window);
        image->setGeometry(10, 10, 50, 50);
        image->setPicture(quadrants(2, 2));
        QCOMPARE(at(window.grab().toImage(), 20, 20), red);
        image->clearPicture();
        QCOMPARE(at(window.grab().toImage(), 20, 20), QColor(Qt::black));
        QImage transparent(2, 2, QImage::Format_ARGB32_Premultiplied);
        transparent.fill(Qt::transparent);
        transparent.setPixelColor(1, 1, blue);
        image->setPicture(transparent);
        const QImage shown = window.grab().toImage();
        QCOMPARE(at(shown, 20, 20), QColor(Qt::black));
        QCOMPARE(at(shown, 50, 50), blue);
    }
};

QTEST_MAIN(TestImageControl)
#include "tst_imagecontrol.moc"
