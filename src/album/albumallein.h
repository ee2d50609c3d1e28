#pragma once

#include <QString>

namespace jet {
class Database;
}

namespace album {

// An album file held open alone while this object lives, so that no other
// program of the suite opens it meanwhile. Opened in the engine's default
// workspace; closed again by freigeben() or at the latest by the destructor.
class AlbumAllein {
public:
    // Throws jet::JetError when the file cannot be held alone: another
    // program has it open, or it cannot be opened at all.
    explicit AlbumAllein(const QString& albumDatei);
    ~AlbumAllein();
    AlbumAllein(const AlbumAllein&) = delete;
    AlbumAllein& operator=(const AlbumAllein&) = delete;

    void freigeben();

private:
    jet::Database* m_db = nullptr; // owned by the default workspace
};

} // namespace album
