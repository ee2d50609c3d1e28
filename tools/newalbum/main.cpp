// Creates the delivered, empty album database vadud.mdb in a folder.
//
//   vadud-newalbum [--english] <folder>

#include "albumdb/albumschema.h"
#include "catalogue/textkatalog.h"
#include "jet/error.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTextStream>

// Exit status is 2 for a wrong command line, 1 when the folder, the existing file or a JetError
// stops the run, and 0 on success.
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    // Removing the option here lets it stand before or after the folder, and leaves only the
    // folder for the size check below.
    const bool english = args.removeAll(QStringLiteral("--english")) > 0;
    QTextStream err(stderr);
    // A mistyped option such as "--englsh" gets the usage text instead of being taken as a folder
    // name.
    if (args.size() != 1 || args[0].startsWith(QLatin1Char('-'))) {
        err << "usage: vadud-newalbum [--english] <folder>\n";
        return 2;
    }
    const QDir folder(args[0]);
    if (!folder.exists()) {
        err << "no such folder: " << args[0] << '\n';
        return 1;
    }
    const QString path = folder.filePath(QStringLiteral("vadud.mdb"));
    if (QFileInfo::exists(path)) {
        err << "refusing to overwrite " << path << '\n';
        return 1;
    }
    try {
        albumdb::createAlbumDatabase(path, english ? Textkatalog::EnglishOffset : 0);
        // Needs the file made by the call above, and takes the same text offset so both use one
        // language.
        albumdb::addStandardColumnWidths(path, english ? Textkatalog::EnglishOffset : 0);
    } catch (const jet::JetError& e) {
        err << "cannot create " << path << ": " << e.description() << " (" << e.number() << ")\n";
        return 1;
    }
    QTextStream(stdout) << path << '\n';
    return 0;
}
