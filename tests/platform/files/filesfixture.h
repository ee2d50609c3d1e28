#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// Small user files for the tests of the file layer.
namespace filesfixture {

// Writes a file, making its folders; fails the running test when it cannot.
void writeFile(const QString& path, const QByteArray& content = "\xff\xd8\xff\xe0");
// The file's content, "<missing>" when it cannot be read.
QByteArray readAll(const QString& path);
// Every entry of a folder in name order, hidden ones included: a left-over
// temporary file shows here.
QStringList entries(const QString& folder);

} // namespace filesfixture
