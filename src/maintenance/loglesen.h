#pragma once

#include <QString>
#include <QWidget>

class QPlainTextEdit;
class QPushButton;

namespace openwith {
class DateiÖffner;
} // namespace openwith

namespace maintenance {

class Form1;

// The check log viewer: the log of the last check run, read-only, with the
// follow-ups of the check that wrote it (check 1: delete records whose file
// is missing; check 2: move files into their year folder; check 3: delete
// the surplus files, or take them into the album). A file name marked in the
// log opens with the desktop's application for its type on a right click.
//
// The main window loads it anew for every showing and shows it modally; it
// keeps no state of its own. Each follow-up's handler lives in a source file
// of its own (loglesenpruefen<N>.cpp).
class LogLesen final : public QWidget {
    Q_OBJECT

public:
    explicit LogLesen(Form1& form1, QWidget* parent = nullptr);
    ~LogLesen() override;

    // Captions, place, the buttons of the last check, the log's text. False
    // when the log cannot be read: the message was shown, and the window is
    // not to be shown.
    bool Form_Load();
    void Form_Resize();

    void btnAbbrechen_Click();
    void btnPrüfen1ÜberflüssigeLöschen_Click(); // loglesenpruefen1.cpp
    void btnPrüfen2Dateienverschieben_Click();  // loglesenpruefen2.cpp
    void btnÜberflüssigeLöschen_Click();        // loglesenpruefen3.cpp
    void btnGefundeneAufnehmen_Click();         // loglesenpruefen3.cpp
    // A right click on a marked file name opens that file (x, y in twips).
    void RichTextBox1_MouseDown(int button, int shift, double x, double y);

    // Who opens a marked file; the desktop unless a test puts its own.
    void setDateiÖffner(openwith::DateiÖffner* öffner);

    // The path of a marked text: "+:\" stands for the program folder; a full
    // path stays as it is.
    static QString markierterPfad(const QString& markiert, const QString& appPath);

    Form1& form1;

    QPlainTextEdit* RichTextBox1 = nullptr;
    QPushButton* btnPrüfen1ÜberflüssigeLöschen = nullptr;
    QPushButton* btnPrüfen2Dateienverschieben = nullptr;
    QPushButton* btnÜberflüssigeLöschen = nullptr;
    QPushButton* btnGefundeneAufnehmen = nullptr;
    QPushButton* btnAbbrechen = nullptr;

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Texte();
    // Only the follow-ups of the check that wrote the log are shown.
    void folgeKnöpfeZeigen();
    // A follow-up not built yet; the check's own file replaces it.
    void nochNichtGebaut(const char* handler);

    openwith::DateiÖffner* m_öffner = nullptr;
};

} // namespace maintenance
