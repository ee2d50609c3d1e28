/*
 * Builds both paths from programFolder at each call, without checking the files.
 */
#include "albumcontext.h"

namespace albumdb {

QString AlbumContext::albumFile() const {
    return programFolder + QStringLiteral("/vadud.mdb");
}

QString AlbumContext::exportFile() const {
    return exportDatenbankPfad(programFolder);
}

} // namespace albumdb
