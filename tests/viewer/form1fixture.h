#pragma once

#include "viewerfixture.h"

#include <QColor>
#include <QSize>
#include <QString>

#include <memory>

#include "openwith/dateinameoeffnen.h"

#include <QStringList>

namespace viewer {
class Form1;
class VadudProgram;
} // namespace viewer

// The main program after a search, without its start-up: an album of the
// given records in a program folder of the test's own, the result set bound
// to the list window and the viewer shown over the whole screen.
namespace form1fixture {

// A picture file of the given size below folder (relative path with "/"),
// in the format of its name, or "BMP8" for a palette bitmap.
void bild(const QString& folder, const QString& relativ, const QSize& size,
          const QColor& farbe = QColor(200, 120, 40), const char* format = nullptr);
// A copy of one of the committed video clips ("clip.avi", ...) below folder.
void video(const QString& folder, const QString& relativ, const QString& clip);
// An empty file of another kind.
void datei(const QString& folder, const QString& relativ, const QByteArray& inhalt = "x");

// Records whose stored names are "+:\" + the relative paths (with "\").
QList<viewerfixture::Zeile> zeilen(const QStringList& relativ);

struct ViewerRun {
    // statement: the result; by default every record in the order of the
    // stored names.
    ViewerRun(const QString& folder, const QList<viewerfixture::Zeile>& rows,
              const QString& commandLine = {});
    ~ViewerRun();
    std::unique_ptr<viewer::VadudProgram> program;
    viewer::Form1& form1();
    // The stored name of the current record.
    QString aktuell();
};

// Takes the files handed to their application instead of starting one.
struct FakeÖffner final : openwith::DateiÖffner {
    QStringList geoeffnet;
    bool oeffnen(const QString& pfad) override {
        geoeffnet << pfad;
        return true;
    }
};

// A key pressed in the viewer.
void taste(viewer::Form1& form1, int keyCode, int shift = 0);

inline const QString kNachNamen = QStringLiteral("SELECT * FROM Vadud ORDER BY Dateiname");

} // namespace form1fixture
