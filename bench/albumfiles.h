#pragma once

// The files of a generated album: every record's file, and files that have
// no record yet, made once as hard links so that 100,000 files cost no disk
// space.

#include <QSize>
#include <QString>
#include <QStringList>

#include <functional>

namespace gridbench {

// The size of the picture the files of a year folder link to, by the year
// folder's name.
using MasterSize = std::function<QSize(const QString& year)>;
// 640 x 480 for every year folder.
QSize vgaSize(const QString& year);

// The paths of every record's file in the album vadud.mdb in folder, in the
// order of their stored names.
QStringList albumFiles(const QString& folder);

// Every file that is not there yet made as a hard link to a JPEG of its year
// folder's own (a file system allows only so many links to one file), kept
// in folder/.masters, out of the way of a walk over the album; prints how
// many it made.
void linkFiles(const QString& folder, const QStringList& files, const MasterSize& size = vgaSize);

// The album vadud.mdb in folder with the given number of records, and the
// file of every record: generated, or made, where missing. Returns the
// files' paths as albumFiles does.
QStringList albumWithFiles(const QString& folder, int records, const MasterSize& size = vgaSize);

} // namespace gridbench
