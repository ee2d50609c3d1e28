// Makes a demo album in a folder: vadud.mdb with its side file $vadud.mdb, a
// few dozen generated pictures in year folders and a few short sound files in
// Musik/, so the programs can be tried without an album of one's own.
//
//   vadud-demoalbum [--english] <folder>
//   vadud-demoalbum --sounds <folder>    only the sound files, those missing
//                                        (for a demo album made without them)

#include "albumdb/albumschema.h"
#include "catalogue/textkatalog.h"
#include "jet/database.h"
#include "klaenge.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTextStream>

namespace {

// The texts are UTF-8 bytes and go through QString::fromUtf8 wherever they are used; read as
// Latin-1 the umlauts would break. personen is one text for the whole picture, its names separated
// by spaces only.
struct Motif {
    const char* situation;
    const char* ort;
    const char* land;
    const char* personen;
};

const Motif kMotifs[] = {
    {"Geburtstag", "München", "Deutschland", "Anna Müller"},
    {"Urlaub am See", "Füssen", "Deutschland", "Anna Müller Jörg Bauer"},
    {"Wanderung", "Innsbruck", "Österreich", "Jörg Bauer"},
    {"Weihnachten", "Köln", "Deutschland", "Oma Käthe Anna Müller"},
    {"Hochzeit", "Lübeck", "Deutschland", "Ina Weiß Martina Groß"},
    {"Skifahren", "Davos", "Schweiz", "Jörg Bauer Ina Weiß"},
    {"Stadtbummel", "Florenz", "Italien", "Martina Groß"},
    {"Gartenfest", "Würzburg", "Deutschland", "Oma Käthe"},
};

// Makes a quoted SQL text, doubling the quotes inside so that they do not end it early: a"b
// becomes "a""b".
QString literal(const QString& text) {
    QString quoted = text;
    quoted.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

// Paints a gradient over the whole image, which a new QImage leaves uninitialised, and writes
// situation, place and year on it. The hue moves by 47 degrees a picture, so neighbours differ:
// index 8 starts at 376 % 360 = 16 and ends at 76.
QImage picture(int index, int year, const Motif& motif) {
    QImage image(800, 600, QImage::Format_RGB32);
    QPainter p(&image);
    QLinearGradient sky(0, 0, 0, 600);
    sky.setColorAt(0, QColor::fromHsv((index * 47) % 360, 120, 230));
    sky.setColorAt(1, QColor::fromHsv((index * 47 + 60) % 360, 180, 90));
    p.fillRect(image.rect(), sky);
    p.setPen(Qt::white);
    QFont font = p.font();
    font.setPixelSize(44);
    p.setFont(font);
    p.drawText(image.rect().adjusted(20, 20, -20, -20), Qt::AlignCenter | Qt::TextWordWrap,
               QString::fromUtf8(motif.situation) + QLatin1Char('\n') +
                   QString::fromUtf8(motif.ort) + QLatin1String(", ") + QString::number(year));
    return image;
}

} // namespace

// Exit code 2 means wrong arguments and 1 a failure, each with a message on stderr. On success the
// path made is printed on stdout.
int main(int argc, char** argv) {
    // Drawing text needs a QGuiApplication, and the offscreen platform lets that start without a
    // display. The variable is read when the application object is made, so it must be set before;
    // a platform chosen by the user is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    const bool english = args.removeAll(QStringLiteral("--english")) > 0;
    const bool soundsOnly = args.removeAll(QStringLiteral("--sounds")) > 0;
    QTextStream err(stderr);
    // The known options have been taken out wherever they stood, so exactly one argument may be
    // left. One that starts with "-" is an unknown option and must not become a folder name.
    if (args.size() != 1 || args[0].startsWith(QLatin1Char('-')) || (english && soundsOnly)) {
        err << "usage: vadud-demoalbum [--english] <folder>\n"
               "       vadud-demoalbum --sounds <folder>\n";
        return 2;
    }
    const QDir folder(args[0]);
    const QString sounds = folder.filePath(QString::fromLatin1(demoalbum::kKlangOrdner));
    // Comes before the check for an existing album, because this mode is meant for a folder that
    // already has one. It does not touch the database or the pictures.
    if (soundsOnly) {
        const QString fehler = demoalbum::klängeSchreiben(sounds);
        if (!fehler.isEmpty()) {
            err << fehler << '\n';
            return 1;
        }
        QTextStream(stdout) << sounds << '\n';
        return 0;
    }
    if (!QDir().mkpath(folder.path())) {
        err << "cannot make folder " << args[0] << '\n';
        return 1;
    }
    const QString path = folder.filePath(QStringLiteral("vadud.mdb"));
    // Checked before anything is written below the folder, so an album that is already there keeps
    // its database and pictures.
    if (QFileInfo::exists(path)) {
        err << "refusing to overwrite " << path << '\n';
        return 1;
    }
    const int sprache = english ? Textkatalog::EnglishOffset : 0;
    const albumdb::AlbumNames names(sprache);
    try {
        albumdb::createAlbumDatabase(path, sprache);
        albumdb::addStandardColumnWidths(path, sprache);
        auto db = jet::Database::open(path);
        db->beginTrans();
        const QStringList columns = names.standardColumns();
        const QString colour = Textkatalog::row(sprache + 1437);
        const QString blackWhite = Textkatalog::row(sprache + 1438);
        int index = 0;
        for (int year = 2001; year <= 2005; ++year) {
            folder.mkpath(QString::number(year));
            for (int n = 0; n < 8; ++n, ++index) {
                // 3 and 8 have no common factor, so the eight pictures of a year get eight
                // different motifs. The year shifts the start: for 2001 and index 0 it is 2001 % 8
                // = 1, the second entry.
                const Motif& motif = kMotifs[(index * 3 + year) % std::size(kMotifs)];
                const QString shortName =
                    QStringLiteral("IMG_%1.jpg").arg(index + 1, 4, 10, QLatin1Char('0'));
                const QString file =
                    folder.filePath(QString::number(year) + QLatin1Char('/') + shortName);
                QImage image = picture(index, year, motif);
                // Every fifth picture is grey: index 4, 9, 14 and so on. The record's colour text
                // below uses the same test, and the two must stay alike for the record to match
                // the file.
                if (index % 5 == 4)
                    image = image.convertToFormat(QImage::Format_Grayscale8);
                if (!image.save(file, "JPG", 85)) {
                    err << "cannot write " << file << '\n';
                    return 1;
                }
                // The day stays within 1 to 28, so the date is valid in every month. Index 39
                // gives month 1 + 39 % 12 = 4 and day 1 + 273 % 28 = 22.
                const QDate day(year, 1 + (index % 12), 1 + (index * 7) % 28);
                // Values are matched to the standard columns by position alone, so the order here
                // must follow standardColumns(). Texts go through literal(), numbers stand bare
                // and the date is enclosed in "#". 800 and 600 repeat the size used in picture().
                const QStringList values = {
                    QStringLiteral("0"),
                    QString::number(year),
                    literal(QString::fromUtf8(motif.situation)),
                    literal(QString::fromUtf8(motif.ort)),
                    literal(QString::fromUtf8(motif.land)),
                    literal(QString::fromUtf8(motif.personen)),
                    literal(QStringLiteral("+:\\%1\\%2").arg(year).arg(shortName)),
                    literal(index % 5 == 4 ? blackWhite : colour),
                    literal(QStringLiteral("Bild %1 von %2").arg(index + 1).arg(year)),
                    literal(shortName),
                    day.toString(QStringLiteral("#M/d/yyyy#")),
                    QStringLiteral("800"),
                    QStringLiteral("600")};
                QStringList bracketed;
                for (const QString& c : columns)
                    bracketed << QLatin1Char('[') + c + QLatin1Char(']');
                db->execute(QStringLiteral("INSERT INTO [%1] (%2) VALUES (%3)")
                                .arg(names.table(), bracketed.join(QLatin1Char(',')),
                                     values.join(QLatin1Char(','))));
            }
        }
        // The rows are committed and the database closed before it is compacted into the side
        // file, so that the copy holds all of them.
        db->commitTrans();
        db->close();
        jet::compactDatabase(path, albumdb::exportDatenbankPfad(folder.path()));
    } catch (const jet::JetError& e) {
        err << "cannot make the demo album: " << e.description() << " (" << e.number() << ")\n";
        return 1;
    }
    if (const QString fehler = demoalbum::klängeSchreiben(sounds); !fehler.isEmpty()) {
        err << fehler << '\n';
        return 1;
    }
    QTextStream(stdout) << path << '\n';
    return 0;
}
