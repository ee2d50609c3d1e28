#pragma once

#include <QColor>
#include <QSize>
#include <QString>
#include <QStringList>

// Helpers of the slide show's tests: pictures and list files on disk.
namespace slideshowfixture {

// A picture of the given size at path (folders made), in the format of its
// ending, filled with one colour.
void bild(const QString& pfad, const QSize& groesse, const QColor& farbe = QColor(200, 120, 40));

// A file with exactly these bytes (folders made).
void datei(const QString& pfad, const QByteArray& inhalt);

// Sets the program folder and the German language for a test.
void programm(const QString& ordner);

} // namespace slideshowfixture
