// libFuzzer target over the RTF reader and writer: any bytes must read without
// crashing or hanging, and what the writer makes of the result must read again.
//
// Build and run (clang with libFuzzer, e.g. Debian's clang package):
//   CC=clang CXX=clang++ cmake -S . -B build-fuzz -DVADUD_FUZZ=ON
//   cmake --build build-fuzz --target fuzz_rtf
//   mkdir -p fuzz-corpus && cp tests/platform/richtext/fixtures/*.rtf fuzz-corpus/
//   QT_QPA_PLATFORM=offscreen build-fuzz/bin/fuzz_rtf -max_total_time=60 \
//       -max_len=4096 -timeout=5 fuzz-corpus
// A crash or slow input is written as crash-*/timeout-* in the current folder;
// rerun it with build-fuzz/bin/fuzz_rtf <file>.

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
