/*
 * Builds an album with its picture and video files on disk, opens the rename program on it and
 * reads the records back. Files and records share the same stored names, which pathOf turns into
 * paths. The read-back goes through the separate sqlite3 program, so records() can be compared
 * with original() without relying on the engine that wrote the rows.
 */
#include "umtaxfixture.h"

#include "renamer/umtax.h"
#include "settings/module1.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QProcess>

namespace umtaxfixture {

QString pathOf(const QString& folder, const QString& storedName) {
    // Drops the first three characters unchecked: "+:\2004\a.jpg" becomes "2004/a.jpg" below
    // folder.
    QString relative = storedName.mid(3);
    relative.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return folder + QLatin1Char('/') + relative;
}

void writePicture(const QString& folder, const QString& storedName, int width, int height) {
    const QString path = pathOf(folder, storedName);
    // Saving an image creates no folders; mkpath also succeeds when the folder is already there,
    // as for b.jpg after a.jpg.
    QDir().mkpath(QFileInfo(path).path());
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    QPainter painter(&image);
    painter.fillRect(QRect(0, 0, width / 2, height / 2), Qt::yellow);
    painter.end();
    image.save(path, "JPG");
}

void writeFile(const QString& folder, const QString& storedName) {
    const QString path = pathOf(folder, storedName);
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write("RIFF....AVI ");
}

void makeRenameAlbum(const QString& folder, bool withEmptyRecord) {
    startupfixture::makeAlbum(folder, 0);
    // original() repeats these four in this order, so a change here needs the same change there.
    startupfixture::addRecords(
        folder, 0,
        {record(2004, QStringLiteral("a.jpg")), record(2004, QStringLiteral("b.jpg")),
         record(2003, QStringLiteral("c.avi")), record(2005, QStringLiteral("d'x.jpg"))});
    if (withEmptyRecord)
        execute(folder, QStringLiteral("INSERT INTO Vadud (Merker, Situation) VALUES (0, 'leer')"));
    writeFile(folder, QStringLiteral("+:\\2003\\c.avi"));
    writePicture(folder, QStringLiteral("+:\\2004\\a.jpg"), 640, 480);
    writePicture(folder, QStringLiteral("+:\\2004\\b.jpg"), 400, 300);
    writePicture(folder, QStringLiteral("+:\\2005\\d'x.jpg"), 200, 100);
}

QStringList sqlite(const QString& folder, const QString& sql) {
    QProcess process;
    process.start(QStringLiteral("sqlite3"), {albumfiles::albumFile(folder), sql});
    // A timeout, a failed start or a bad exit code comes back as one "error: " row, which then
    // shows up in the caller's comparison.
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        return {QStringLiteral("error: ") + QString::fromUtf8(process.readAllStandardError())};
    QStringList rows = QString::fromUtf8(process.readAllStandardOutput())
                           .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    return rows;
}

std::unique_ptr<renamer::Umtax> newWindow(const QString& folder, int sprache) {
    settings::Module1& m = settings::module1();
    // m refers to the shared settings object, so this wipes what an earlier window left; it has to
    // precede the assignments below.
    m = settings::Module1(settings::Program::Umtaxo);
    m.AppPath = folder;
    m.Sprache = sprache;
    m.PublicLanguage = sprache == 0 ? QString() : QStringLiteral("1");
    return std::make_unique<renamer::Umtax>();
}

QStringList records(const QString& folder) {
    return sqlite(folder, "SELECT Dateiname, DateinameKurz FROM Vadud ORDER BY rowid");
}

const QStringList& original() {
    static const QStringList rows = {"+:\\2004\\a.jpg|a.jpg", "+:\\2004\\b.jpg|b.jpg",
                                     "+:\\2003\\c.avi|c.avi", "+:\\2005\\d'x.jpg|d'x.jpg"};
    return rows;
}

} // namespace umtaxfixture
