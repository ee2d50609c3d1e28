#pragma once

#include <QColor>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>

class QListWidget;
namespace slideshow {
class VadidizForm;
}

// Helpers of the slide show's tests: pictures and list files on disk.
namespace slideshowfixture {

// A picture of the given size at path (folders made), in the format of its
// ending, filled with one colour.
void bild(const QString& pfad, const QSize& groesse, const QColor& farbe = QColor(200, 120, 40));

// Pictures of the given size below the program folder (names relative to
// it); their full paths in the same order.
class Programmordner;
QStringList bilder(const Programmordner& ordner, const QStringList& namen,
                   const QSize& groesse = {40, 30});

// A running show of these pictures (made as bilder makes them), the first on
// display.
std::unique_ptr<slideshow::VadidizForm> show(const Programmordner& ordner, const QStringList& namen,
                                             const QSize& groesse = {40, 30});

// The texts of a list's entries in their order.
QStringList einträge(const QListWidget* liste);

// A file with exactly these bytes (folders made).
void datei(const QString& pfad, const QByteArray& inhalt);

// A program folder of its own for each test function, the language German.
class Programmordner {
public:
    void anlegen();
    void entfernen();
    // A path below the folder; "" for the folder itself.
    QString pfad(const QString& relativ) const;

private:
    std::unique_ptr<QTemporaryDir> m_dir;
};

} // namespace slideshowfixture
