#pragma once

#include <QString>
#include <QStringView>

// The endings of album files: what the record generation takes from a drop
// and what check 3 counts as an album file below the program folder.
namespace maintenance {

// Whether a path ends in one of the 101 album endings (pictures, videos,
// documents and raw formats). The last 3, 4, 5 and 2 characters are compared
// without regard to case and without looking for a dot: "x.jpeg" counts by
// "PEG", "xjpg" by "JPG", "x.fax.g3" by "G3", while "x.html" and "x.mp3" do
// not count.
bool istAlbumDatei(QStringView pfad);

// The notice's list of the allowed endings, the same in both languages, in
// twelve pieces as the refused drop names them.
QString albumEndungenHinweis();

} // namespace maintenance
