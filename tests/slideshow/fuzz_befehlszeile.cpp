// libFuzzer target over the slide show's command line and list file reader:
// any bytes must split and read without crashing or hanging, and what they
// give must hold together.
//
// Fuzz it with tools/fuzz.sh fuzz_befehlszeile; every build runs it once over
// its inputs (fuzz-inputs/) as the test fuzz_befehlszeile.

#include "slideshow/befehlszeile.h"
#include "slideshow/diadatei.h"

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray input(reinterpret_cast<const char*>(data), qsizetype(size));

    // The list file: every item is non-empty, and an empty item or an open
    // quote stops the reading.
    const slideshow::DiaInhalt inhalt = slideshow::diaLesen(input);
    for (const QString& element : inhalt.elemente)
        if (element.isEmpty())
            std::abort();
    if (inhalt.fehler == slideshow::DiaInhalt::Fehler::LeeresElement &&
        inhalt.element != inhalt.elemente.size() + 1)
        std::abort();

    // The command line: the names never hold more characters than the line,
    // and arguments without quotes come back as they went in, blanks and all.
    const QString zeile = slideshow::diaText(input);
    const QStringList namen = slideshow::bildnamenTeilen(zeile);
    qsizetype zeichen = 0;
    for (const QString& name : namen) {
        zeichen += name.size();
        slideshow::bildnamePrüfen(name);
    }
    if (zeichen > zeile.size())
        std::abort();
    slideshow::anführungszeichenEntfernen(zeile);
    slideshow::istListendatei(zeile);

    QStringList arguments = zeile.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (QString& argument : arguments)
        argument.remove(QLatin1Char('"'));
    const QString verbunden = slideshow::befehlszeile(arguments);
    const bool listendatei = arguments.size() == 1 && slideshow::istListendatei(verbunden);
    if (!arguments.isEmpty() && !listendatei && slideshow::bildnamenTeilen(verbunden) != arguments)
        std::abort();
    return 0;
}
