#pragma once

#include "jet/database.h"

#include <QString>

#include <optional>

namespace albumdb {

// The compaction of the album at the end of a program: vadud.mdb is copied
// compacted into Newfotos.mdb in the program folder and the copy takes the
// album's place in one step, only when it is complete. An album that cannot or
// must not be written (read-only mode, a write-protected file or folder, a
// file another program holds) stays exactly as it was, and no Newfotos.mdb is
// left behind. Nothing is reported.
class AlbumCompaction {
public:
    explicit AlbumCompaction(QString appPath);

    QString albumPath() const;  // vadud.mdb
    QString targetPath() const; // Newfotos.mdb

    // Deletes a compaction target an earlier run left behind; a missing file
    // is no error.
    void removeLeftover() const;
    // Compacts the album and puts the copy in its place. readOnlyMode: the
    // program works read-only and writes nothing. atStart: the album as the
    // program found it; when nothing was written to it since and it has no
    // free pages, the copy would be the same file and none is made. True
    // when the album was replaced by its compacted copy.
    bool compact(bool readOnlyMode, const std::optional<jet::WriteMark>& atStart = {}) const;

private:
    QString m_appPath;
};

} // namespace albumdb
