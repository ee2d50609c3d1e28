// Measures the comment reader and writer on hostile RTF of about a megabyte
// each, side by side in one run with a plain comment of the same size: the
// reader's work grows with its input, whatever the input holds, so no input
// costs much more per byte than plain text.
//
//   rtf_bench [--repetitions R]

#include "benchoptions.h"
#include "richtext/richtext.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QTextDocument>
#include <QTextStream>

#include <algorithm>
#include <vector>

namespace {

struct Eingabe {
    const char* name;
    QByteArray rtf;
};

std::vector<Eingabe> eingaben() {
    const int many = 200000;
    return {
        {"plain comment (baseline)",
         "{\\rtf1\\ansi " + QByteArray("Urlaub am See ").repeated(many / 2) + "}"},
        {"deep nesting", QByteArray(many * 2, '{') + "tief" + QByteArray(many * 2, '}')},
        {"deep nesting of states",
         "{\\rtf1" + QByteArray("{\\b\\i\\fs30").repeated(many / 2) + "y"},
        {"many format changes", "{\\rtf1 " + QByteArray("\\b a\\b0 b").repeated(many / 2) + "}"},
        {"  the same, half as many",
         "{\\rtf1 " + QByteArray("\\b a\\b0 b").repeated(many / 4) + "}"},
        {"many fallback skips", "{\\rtf1\\uc10 " + QByteArray("\\u65 ").repeated(many) + "}"},
        {"many colours",
         "{\\rtf1{\\colortbl" + QByteArray("\\red1;").repeated(many) + "}\\cf99999 c}"},
        {"long control word", "\\" + QByteArray(many * 5, 'a') + " ok"},
        {"only braces", QByteArray("}{}{}{{}}}}{{").repeated(many / 12)},
    };
}

// Reading, writing and reading again, as the comment window does it.
double millisekunden(const QByteArray& rtf) {
    QElapsedTimer timer;
    timer.start();
    QTextDocument document;
    platform::readRtf(rtf, document);
    const QString written = platform::writeRtf(document);
    QTextDocument again;
    platform::readRtf(QStringView(written), again);
    return timer.nsecsElapsed() / 1e6;
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv); // QTextDocument needs fonts
    int repetitions = 5;
    bench::Options options(
        QStringLiteral("The comment reader and writer on hostile RTF against a plain comment."));
    options.addRepetitions(repetitions);
    options.parse(app.arguments());

    QTextStream out(stdout);
    const std::vector<Eingabe> liste = eingaben();
    double basis = 0;
    out << "input                          KiB   ms (median)   ms per MiB   x baseline\n";
    for (const Eingabe& e : liste) {
        millisekunden(e.rtf); // warms the caches, not counted
        std::vector<double> zeiten;
        for (int r = 0; r < repetitions; ++r)
            zeiten.push_back(millisekunden(e.rtf));
        std::sort(zeiten.begin(), zeiten.end());
        const double median = zeiten[zeiten.size() / 2];
        const double proMiB = median / (e.rtf.size() / 1048576.0);
        if (basis == 0)
            basis = proMiB;
        out << QString::fromLatin1(e.name).leftJustified(28)
            << QString::number(e.rtf.size() / 1024).rightJustified(6)
            << QString::number(median, 'f', 1).rightJustified(14)
            << QString::number(proMiB, 'f', 1).rightJustified(13)
            << QString::number(proMiB / basis, 'f', 2).rightJustified(13) << '\n';
    }
    return 0;
}
