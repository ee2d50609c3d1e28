#include "slideshowfixture.h"

#include "settings/module1.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTest>

namespace slideshowfixture {

void bild(const QString& pfad, const QSize& groesse, const QColor& farbe) {
    QDir().mkpath(QFileInfo(pfad).absolutePath());
    QImage image(groesse, QImage::Format_RGB32);
    image.fill(farbe);
    QVERIFY2(image.save(pfad), qPrintable(pfad));
}

void datei(const QString& pfad, const QByteArray& inhalt) {
    QDir().mkpath(QFileInfo(pfad).absolutePath());
    QFile f(pfad);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(inhalt);
}

void programm(const QString& ordner) {
    settings::Module1& m = settings::module1();
    m.program = settings::Program::Vadidiz;
    m.AppPath = ordner;
    m.Sprache = 0;
}

} // namespace slideshowfixture
