// libFuzzer target over the RTF reader and writer: any bytes must read without
// crashing or hanging, and what the writer makes of the result must read again.
//
// Fuzz it with tools/fuzz.sh fuzz_rtf; every build runs it once over the
// fixtures as the test fuzz_rtf.

#include "richtext/richtext.h"

#include <QByteArray>
#include <QGuiApplication>
#include <QTextDocument>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    // QTextDocument needs fonts, hence an application; offscreen needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray input(reinterpret_cast<const char*>(data), qsizetype(size));
    QTextDocument document;
    platform::readRtf(input, document);
    const QString written = platform::writeRtf(document);
    QTextDocument again;
    platform::readRtf(QStringView(written), again);
    // The writer's output is its own fixed point once read.
    if (platform::writeRtf(again) != written)
        std::abort();
    if (again.toPlainText() != document.toPlainText())
        std::abort();
    return 0;
}
