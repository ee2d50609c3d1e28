/*
 * Puts an album and its media files on disk and brings up the viewer over them. bild, video and
 * datei each write one file below a folder, making missing subfolders first, and zeilen turns such
 * relative paths into records. ViewerRun works in a fixed order: album file, records, connection,
 * result set, and only then the shown viewer. A failed QVERIFY in a helper leaves just that
 * helper, so the calling code runs on in a test already marked as failed.
 */
#include "form1fixture.h"

#include "album/query.h"
#include "albumdb/albumschema.h"
#include "jet/recordset.h"
#include "viewer/dbgridform.h"
#include "viewer/dbgridformstate.h"
#include "viewer/form1.h"
#include "viewer/vadudprogram.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QScreen>
#include <QTest>

namespace form1fixture {

void bild(const QString& folder, const QString& relativ, const QSize& size, const QColor& farbe,
          const char* format) {
    const QString pfad = QDir(folder).filePath(relativ);
    QDir().mkpath(QFileInfo(pfad).path());
    QImage image(size, QImage::Format_RGB32);
    image.fill(farbe);
    QPainter painter(&image);
    // The top left quarter turns white, 50 x 30 pixels of a 100 x 60 picture, so no two quarters
    // can be swapped unnoticed with it.
    painter.fillRect(QRect(0, 0, size.width() / 2, size.height() / 2), Qt::white);
    painter.end();
    // "BMP8": a palette bitmap, no 24-bit one.
    if (format && QByteArray(format) == "BMP8")
        QVERIFY2(image.convertToFormat(QImage::Format_Indexed8).save(pfad, "BMP"),
                 qPrintable(pfad));
    else
        QVERIFY2(image.save(pfad, format), qPrintable(pfad));
}

void video(const QString& folder, const QString& relativ, const QString& clip) {
    const QString pfad = QDir(folder).filePath(relativ);
    QDir().mkpath(QFileInfo(pfad).path());
    // QFile::copy never overwrites, so a file left under this name has to go first.
    QFile::remove(pfad);
    QVERIFY(QFile::copy(QStringLiteral(VADUD_SOURCE_DIR "/tests/fixtures/video/") + clip, pfad));
}

void datei(const QString& folder, const QString& relativ, const QByteArray& inhalt) {
    const QString pfad = QDir(folder).filePath(relativ);
    QDir().mkpath(QFileInfo(pfad).path());
    QFile f(pfad);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(inhalt);
}

QList<viewerfixture::Zeile> zeilen(const QStringList& relativ) {
    QList<viewerfixture::Zeile> result;
    for (const QString& r : relativ) {
        viewerfixture::Zeile z = viewerfixture::zeile(2004, r, QStringLiteral("Rom"));
        // "a/b.jpg" is stored as "+:\a\b.jpg", with "b.jpg" as its short name.
        z.Dateiname = QString(QStringLiteral("+:\\") +
                              QString(r).replace(QLatin1Char('/'), QLatin1Char('\\')));
        z.DateinameKurz = QFileInfo(r).fileName();
        z.Kommentar = QVariant();
        result << z;
    }
    return result;
}

ViewerRun::ViewerRun(const QString& folder, const QList<viewerfixture::Zeile>& rows,
                     const QString& commandLine) {
    viewerfixture::makeAlbum(folder, 0);
    albumdb::addStandardColumnWidths(albumfiles::albumFile(folder), 0);
    viewerfixture::addRows(folder, 0, rows);
    viewerfixture::resetRun(folder, 0, commandLine);
    // This state outlives a single run; without the reset a second ViewerRun would start with the
    // list window state of the first.
    viewer::listenfensterModul() = {};
    program = std::make_unique<viewer::VadudProgram>();
    viewerfixture::openConnection(program->query, folder);
    program->query.SQL = kNachNamen;
    program->dbGridForm.bindeErgebnismenge(kNachNamen);
    viewer::Form1& f = program->form1;
    f.setGeometry(QGuiApplication::primaryScreen()->geometry());
    f.show();
}

ViewerRun::~ViewerRun() {
    program.reset();
}

viewer::Form1& ViewerRun::form1() {
    return program->form1;
}

void taste(viewer::Form1& form1, int keyCode, int shift) {
    form1.Form_KeyDown(keyCode, shift);
}

QString ViewerRun::aktuell() {
    jet::Recordset* rs = program->dbGridForm.rsDataGrid.get();
    // Before the first or after the last record there is no current one, and the answer is an
    // empty text.
    if (!rs || rs->isBOF() || rs->isEOF())
        return {};
    return rs->value(QStringLiteral("Dateiname")).toString();
}

} // namespace form1fixture
