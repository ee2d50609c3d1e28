#include "albumcontext.h"

namespace album {

QString AlbumContext::albumFile() const {
    return programFolder + QStringLiteral("/vadud.mdb");
}

QString AlbumContext::exportFile() const {
    return exportDatenbankPfad(programFolder);
}

} // namespace album
