#pragma once

#include "commands/vieweranbindung.h"

#include <QWidget>

#include <functional>

class QTextEdit;

namespace viewer {

// The history window: the history of the software, read from a rich-text
// file below the program folder in the current language. A file that is
// missing or cannot be read is reported in the window itself.
class frmGeschichteDieserSoftware final : public QWidget {
    Q_OBJECT

public:
    // In window mode the history window takes the viewer's top, left and
    // width.
    using Anbindung = commands::ViewerPlatz;

    // Creating the window is its load: placement and the history file.
    explicit frmGeschichteDieserSoftware(Anbindung anbindung, QWidget* parent = nullptr);

    // The history file of a language (Sprache 0 German, else English) below
    // the program folder.
    static QString geschichtsDatei(const QString& appPath, int sprache);

    QTextEdit* RichTextBox1 = nullptr;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void Form_Load();
    // The text area keeps 200 twips less width and 500 twips less height than
    // the window has outside.
    void Form_Resize();

    Anbindung m_anbindung;
};

} // namespace viewer
