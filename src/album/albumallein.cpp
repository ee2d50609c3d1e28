#include "albumallein.h"

#include "jet/database.h"
#include "jet/error.h"

namespace album {

AlbumAllein::AlbumAllein(const QString& albumDatei)
    : m_db(jet::Workspace::defaultWorkspace().openDatabase(albumDatei, true, false)) {}

AlbumAllein::~AlbumAllein() {
    freigeben();
}

void AlbumAllein::freigeben() {
    if (!m_db)
        return;
    try {
        jet::Workspace::defaultWorkspace().closeDatabase(m_db);
    } catch (const jet::JetError&) {
        // Nothing was written through this connection: a failing close
        // loses nothing, and the release must not throw from a destructor.
    }
    m_db = nullptr;
}

} // namespace album
