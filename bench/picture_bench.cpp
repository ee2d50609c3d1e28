// Measures the viewer's picture path on a 24-megapixel JPEG, side by side in
// one run: the full decode against the decode at the size a 1920 x 1080 screen
// shows, the brightness table on that picture, ten zoom doublings painted
// through the image control with the memory they take, and a picture decoded
// ahead against one decoded when it is shown.
//
//   picture_bench [--repetitions R] [--folder DIR]
//
// Without --folder the JPEG is made in a temporary folder and removed
// afterwards; with it, DIR/bench-24mp.jpg is used when present, else made
// there. Painting runs offscreen (QT_QPA_PLATFORM=offscreen unless set).

#include "bench/benchoptions.h"
#include "bench/benchsupport.h"
#include "display/anzeigebild.h"
#include "display/bildvorrat.h"
#include "display/brightness.h"
#include "picture/imagecontrol.h"
#include "picture/picture.h"
#include "window/twips.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QPainter>
#include <QTemporaryDir>
#include <QTextStream>
#include <QThread>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

namespace {

QTextStream out(stdout);

const QSize kPicture(6000, 4000);
const QSize kScreen(1920, 1080);

// The picture the camera would have taken, as a JPEG of quality 92.
void makeJpeg(const QString& path) {
    if (!bench::photoLikePicture(kPicture).save(path, "JPEG", 92))
        qFatal("cannot write %s", qPrintable(path));
}

// Where the viewer fits a picture larger than the screen: a ratio above 1.34
// takes the screen's width, below 1.33 its height, in between the screen.
QSize fitted(const QSize& picture, const QSize& screen) {
    const double r = double(picture.width()) / picture.height();
    if (r > 1.34)
        return {screen.width(), int(std::lround(screen.width() / r))};
    if (r < 1.33)
        return {int(std::lround(screen.height() * r)), screen.height()};
    return screen;
}

QString row(const QString& name, int width = 46) {
    return name.leftJustified(width);
}

} // namespace

using bench::median;
using bench::ms;
using bench::resetPeak;
using bench::statusMiB;
using bench::timeMs;

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    int repetitions = 5;
    QString folder;
    bench::Options options(QStringLiteral(
        "Measures the viewer's picture path on a 24-megapixel JPEG: decoding, painting, zoom "
        "steps and the picture decoded ahead."));
    options.addRepetitions(repetitions);
    options.addFolder(QStringLiteral("the JPEG and the painted screens"), folder);
    options.parse(app.arguments());
    QTemporaryDir temporary;
    if (folder.isEmpty())
        folder = temporary.path();
    const QString path = QDir(folder).filePath(QStringLiteral("bench-24mp.jpg"));
    if (!QFileInfo::exists(path)) {
        QElapsedTimer clock;
        clock.start();
        makeJpeg(path);
        out << "Made " << kPicture.width() << " x " << kPicture.height() << " JPEG in "
            << clock.elapsed() << " ms\n";
    }
    out << "Picture: " << QFileInfo(path).size() / 1024 << " KiB, " << repetitions
        << " repetitions, medians in ms\n\n";

    const QSize shown = fitted(kPicture, kScreen);
    const auto fullDecode = [&] {
        if (!platform::loadPicture(path).ok())
            qFatal("full decode failed");
    };
    const auto fittedDecode = [&] {
        if (platform::loadPicture(path, shown).image.size() != shown)
            qFatal("fitted decode failed");
    };

    // Decoding: full against fitted, and for comparison the reader asked for
    // the shown size itself (Qt's handler then picks libjpeg's scale M/8, here
    // 3/8, and scales the rest) and libjpeg's smallest scale, 1/8, which still
    // reads and decodes every coefficient of the file: the least any scaled
    // decode can cost. Taken in turn within each repetition, so that a change
    // in the machine's load falls on all of them alike.
    const auto readerAsked = [&] {
        QImageReader reader(path);
        reader.setScaledSize(shown);
        if (reader.read().size() != shown)
            qFatal("decode by the reader failed");
    };
    const auto eighthDecode = [&] {
        if (platform::loadPicture(path, kPicture / 8).image.isNull())
            qFatal("1/8 decode failed");
    };
    const std::vector<double> decodes =
        bench::timeMsInTurn(repetitions, {fullDecode, fittedDecode, readerAsked, eighthDecode});
    const double full = decodes[0];
    const double fit = decodes[1];
    const double asked = decodes[2];
    const double eighth = decodes[3];
    const auto share = [&](double value) {
        return QString::number(100 * value / full, 'f', 1).rightJustified(9) +
               QStringLiteral(" %\n");
    };
    const QString fitName = QStringLiteral("decode fitted to %1 x %2 (%3 x %4)")
                                .arg(kScreen.width())
                                .arg(kScreen.height())
                                .arg(shown.width())
                                .arg(shown.height());
    out << row(QStringLiteral("decoding")) << "     ms   share of full\n"
        << QString(62, QLatin1Char('-')) << '\n';
    out << row(QStringLiteral("full decode (6000 x 4000)")) << ms(full).rightJustified(7)
        << "      100 %\n";
    out << row(fitName) << ms(fit).rightJustified(7) << share(fit);
    out << row(QStringLiteral("  by 1/2 in libjpeg, the rest scaled smoothly")) << '\n';
    out << row(QStringLiteral("  for comparison: the reader asked for it"))
        << ms(asked).rightJustified(7) << share(asked);
    out << row(QStringLiteral("    (by 3/8 in libjpeg, the rest scaled)")) << '\n';
    out << row(QStringLiteral("  for comparison: decode at 1/8 (750 x 500)"))
        << ms(eighth).rightJustified(7) << share(eighth);

    // The brightness path on the fitted picture: decode, the 24-bit copy, the
    // second (source) picture and the table over every byte.
    const auto table = display::helligkeitsTabelle(120);
    const QImage fittedPicture = platform::loadPicture(path, shown).image;
    const double tableOnly = timeMs(repetitions, [&] {
        QImage dest = fittedPicture.convertToFormat(QImage::Format_BGR888);
        QImage src = dest.copy();
        display::doImagePro(QStringLiteral("Brightness/Contrast"), dest, src, table);
    });
    const double withBrightness = timeMs(repetitions, [&] {
        QImage dest =
            platform::loadPicture(path, shown).image.convertToFormat(QImage::Format_BGR888);
        QImage src = dest.copy();
        display::doImagePro(QStringLiteral("Brightness/Contrast"), dest, src, table);
    });
    out << row(QStringLiteral("fitted decode + brightness table (120)"))
        << ms(withBrightness).rightJustified(7)
        << QString::number(100 * withBrightness / full, 'f', 1).rightJustified(9) << " %\n";
    out << row(QStringLiteral("  of which 24-bit copies + table"))
        << ms(tableOnly).rightJustified(7) << '\n';

    // Painting through the image control into a screen-sized picture, the way
    // the viewer's window shows it.
    QWidget window;
    window.resize(kScreen);
    window.setAutoFillBackground(true);
    QPalette palette;
    palette.setColor(QPalette::Window, Qt::black);
    window.setPalette(palette);
    auto* image = new platform::ImageControl(&window);
    QImage screen(kScreen, QImage::Format_RGB32);
    const auto place = [&](const QSize& size) {
        image->move(kScreen.width() / 2 - size.width() / 2,
                    kScreen.height() / 2 - size.height() / 2);
    };
    const auto paint = [&] { window.render(&screen); };

    image->setPicture(fittedPicture, kPicture);
    image->setSizeChecked(shown);
    place(shown);
    const double paintFitted = timeMs(repetitions, paint);
    QImage bgr = fittedPicture.convertToFormat(QImage::Format_BGR888);
    image->setPicture(bgr);
    const double paintBgr = timeMs(repetitions, paint);
    out << '\n'
        << row(QStringLiteral("painting into a 1920 x 1080 screen")) << "     ms\n"
        << QString(62, QLatin1Char('-')) << '\n';
    out << row(QStringLiteral("fitted picture at its own size"))
        << ms(paintFitted).rightJustified(7) << '\n';
    out << row(QStringLiteral("the same, 24-bit (brightness path)"))
        << ms(paintBgr).rightJustified(7) << '\n';
    screen.save(QDir(folder).filePath(QStringLiteral("step-00.png")));

    // Ten F4 doublings, twice: once with the control's picture as it was
    // decoded for the fitted display, once answering its request for a
    // sharper copy as the viewer does (decoded at the shown size, at most the
    // file's).
    for (const bool answer : {false, true}) {
        image->setPicture(fittedPicture, kPicture);
        image->setSizeChecked(shown);
        place(shown);
        paint();
        QObject context;
        int sharper = 0;
        if (answer)
            QObject::connect(image, &platform::ImageControl::resolutionWanted, &context,
                             [&](const QSize& wanted) {
                                 const QSize size = wanted.boundedTo(kPicture);
                                 image->setPicture(platform::loadPicture(path, size).image);
                                 ++sharper;
                             });
        resetPeak();
        const double rssBefore = statusMiB("VmRSS:");
        out << '\n'
            << (answer ? "F4 doublings, sharper copies handed over when asked"
                       : "F4 doublings with the fitted picture")
            << '\n'
            << "step          control size   picture held    step ms   RSS MiB  peak MiB   a "
               "stretched copy would need\n"
            << QString(110, QLatin1Char('-')) << '\n';
        out << "start "
            << QStringLiteral("%1 x %2").arg(shown.width()).arg(shown.height()).rightJustified(21)
            << QStringLiteral("%1 x %2")
                   .arg(image->picture().width())
                   .arg(image->picture().height())
                   .rightJustified(15)
            << QString(11, QLatin1Char(' '))
            << QString::number(rssBefore, 'f', 0).rightJustified(10) << '\n';
        QSize size = shown;
        for (int step = 1; step <= 10; ++step) {
            const QSize doubled = size * 2;
            QElapsedTimer clock;
            clock.start();
            if (!image->setSizeChecked(doubled))
                qFatal("doubling %d refused", step);
            size = doubled;
            place(size);
            paint();
            const double paintMs = clock.nsecsElapsed() / 1e6;
            const double copyGiB =
                double(size.width()) * size.height() * 4 / (1024.0 * 1024 * 1024);
            out << QString::number(step).leftJustified(6)
                << QStringLiteral("%1 x %2").arg(size.width()).arg(size.height()).rightJustified(21)
                << QStringLiteral("%1 x %2")
                       .arg(image->picture().width())
                       .arg(image->picture().height())
                       .rightJustified(15)
                << ms(paintMs).rightJustified(11)
                << QString::number(statusMiB("VmRSS:"), 'f', 0).rightJustified(10)
                << QString::number(statusMiB("VmHWM:"), 'f', 0).rightJustified(10)
                << QString(copyGiB < 1
                               ? QString::number(copyGiB * 1024, 'f', 0) + QStringLiteral(" MiB")
                               : QString::number(copyGiB, 'f', 1) + QStringLiteral(" GiB"))
                       .rightJustified(15)
                << '\n';
            if (answer && (step == 3 || step == 10))
                screen.save(QDir(folder).filePath(
                    QStringLiteral("step-%1.png").arg(step, 2, 10, QLatin1Char('0'))));
        }
        out << "sharper copies decoded: " << sharper << "; peak growth over the ten steps: "
            << QString::number(statusMiB("VmHWM:") - rssBefore, 'f', 0) << " MiB\n";
    }

    // Stepping to the next picture: decoded ahead while the current one
    // shows, against decoded when it is shown.
    std::vector<double> hits, misses;
    for (int i = 0; i < repetitions + 1; ++i) {
        {
            display::Bildvorrat vorrat;
            vorrat.request(path, shown);
            QThread::msleep(std::max<unsigned long>(200, (unsigned long)(fit * 3)));
            QElapsedTimer clock;
            clock.start();
            if (!vorrat.take(path, shown).ok())
                qFatal("prefetched take failed");
            if (i > 0)
                hits.push_back(clock.nsecsElapsed() / 1e6);
        }
        {
            display::Bildvorrat vorrat;
            QElapsedTimer clock;
            clock.start();
            if (!vorrat.take(path, shown).ok())
                qFatal("take failed");
            if (i > 0)
                misses.push_back(clock.nsecsElapsed() / 1e6);
        }
    }
    out << '\n'
        << row(QStringLiteral("next picture (fitted)")) << "     ms\n"
        << QString(62, QLatin1Char('-')) << '\n';
    out << row(QStringLiteral("decoded ahead (take after the decode)"))
        << QString::number(median(hits), 'f', 3).rightJustified(7) << '\n';
    out << row(QStringLiteral("decoded when shown (take, nothing requested)"))
        << ms(median(misses)).rightJustified(7) << '\n';

    // The shown picture as the viewer and the slide show take it (measured
    // from the header, decoded fitted): a slide against the full decode, and
    // the next slide decoded ahead while the current one shows.
    const double tpp = platform::twipsPerPixelX();
    const double screenW = kScreen.width() * tpp, screenH = kScreen.height() * tpp;
    const double slide = timeMs(repetitions, [&] {
        display::Anzeigebild anzeige;
        if (!anzeige.laden(path, screenW, screenH).ok())
            qFatal("slide failed");
    });
    std::vector<double> nextSlide;
    for (int i = 0; i < repetitions + 1; ++i) {
        display::Anzeigebild anzeige;
        anzeige.vorbereiten(path, screenW, screenH);
        QThread::msleep(std::max<unsigned long>(200, (unsigned long)(fit * 3)));
        QElapsedTimer clock;
        clock.start();
        if (!anzeige.laden(path, screenW, screenH).ok())
            qFatal("prepared slide failed");
        if (i > 0)
            nextSlide.push_back(clock.nsecsElapsed() / 1e6);
    }
    out << '\n'
        << row(QStringLiteral("a slide (viewer::Anzeigebild)")) << "     ms   share of full\n"
        << QString(62, QLatin1Char('-')) << '\n';
    out << row(QStringLiteral("slide fitted to 1920 x 1080, decoded when shown"))
        << ms(slide).rightJustified(7)
        << QString::number(100 * slide / full, 'f', 1).rightJustified(9) << " %\n";
    out << row(QStringLiteral("next slide, decoded ahead"))
        << QString::number(median(nextSlide), 'f', 3).rightJustified(7) << '\n';

    out << "\nGoal: the fitted decode at most 25 % of the full decode ("
        << (fit <= full / 4 ? "met" : "NOT met") << ").\n";
    return 0;
}
