#pragma once

#include "commands/weitergabe.h"
#include "jet/recordset.h"
#include "window/keypreview.h"

#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class QCheckBox;
class QPushButton;
class QTextEdit;

namespace viewer {

// The comment window: a small window on top of the viewer that shows the
// comment of the record the viewer shows, while the viewer keeps the keys.
// Started with "/WRITE", it also lets the user edit the comment and save it
// as RTF. It is made once and lives for the whole run; closing only hides it
// and switches the comment display off. It shows no messages.
//
// A save goes into the record whose comment the window shows, wherever the
// result set stands at the click, and the result set returns to where it
// stood. A save that fails (the album refuses the write) keeps the edited
// text and leaves editing on and the save button in view, so that nothing is
// lost and nothing looks saved; the window still reports nothing. In a
// read-only album the save button does nothing.
class KommentarForm final : public QWidget {
    Q_OBJECT

public:
    // What the window needs of the viewer.
    struct Viewer {
        commands::Tastenziel Form_KeyDown;
        // Gives the keyboard back to the viewer window; a failure is ignored.
        std::function<void()> aktiviereViewer;
        // The current result set, null when there is none.
        std::function<jet::Recordset*()> ergebnismenge;
    };

    // Creating the window is its load step; it stays hidden until a comment
    // is shown. kommentarFensterEinblenden: the viewer's flag that comments
    // are wanted, which the close box clears.
    KommentarForm(bool& kommentarFensterEinblenden, Viewer viewer, QWidget* parent = nullptr);
    ~KommentarForm() override;

    // The comment display step after a record is shown: when comments are
    // wanted and the current record of ergebnis has a comment (neither Null
    // nor empty), shows it. True when it did.
    bool KommentarAnzeigen(jet::Recordset* ergebnis);
    // Shows a stored comment (RTF or plain text) of the record at
    // shownRecord without taking the keyboard, then lets the viewer take it
    // back.
    void zeigeKommentar(const QString& stored, jet::Bookmark shownRecord);
    // The record whose comment is shown; none before the first showing.
    std::optional<jet::Bookmark> angezeigterDatensatz() const { return m_angezeigt; }

    // The RTF text of RichTextBox1.
    QString rtfText() const;
    // The RTF text when the user last switched editing on.
    QString AlterKommentar;

    void Form_Resize();
    void Form_KeyDown(int& keyCode, int& shift);
    void Form_MouseUp();
    void Check1_Click();
    void btnKommentarSpeichern_Click();

    // Controls.
    QCheckBox* Check1 = nullptr;
    QPushButton* btnKommentarSpeichern = nullptr;
    QTextEdit* RichTextBox1 = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Form_Load();
    static bool schreibmodus();
    // Writes rtf as the comment of the shown record through the result set
    // and returns the set to where it stood. False when nothing was written.
    bool schreibeKommentar(const QString& rtf);

    bool& m_einblenden;
    Viewer m_viewer;
    std::optional<jet::Bookmark> m_angezeigt;
    platform::KeyPreview m_keyPreview;
};

} // namespace viewer
