#pragma once

#include <QDialog>

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace maintenance {

class Form1;

// The question check 1 asks at every start: compute the picture sizes of
// the files dated since the last computation, of all files, or of none. The
// answer goes into Form1's blnMitBH and blnNurNeue; closing the dialog by
// its close box leaves both as the last run set them. Enter chooses new
// files only.
class PixelAusrechnen final : public QDialog {
    Q_OBJECT

public:
    explicit PixelAusrechnen(Form1& form1, QWidget* parent = nullptr);

    // Captions, the explanation, and the day of the last computation that
    // check 1 read from the album as it started.
    void Form_Load();

    void btnNurNeueAusrechnen_Click();
    void btnAlleAusrechnen_Click();
    void btnNichtKontrollieren_Click();

    QPushButton* btnNichtKontrollieren = nullptr;
    QPlainTextEdit* txtMsg = nullptr;
    QPushButton* btnNurNeueAusrechnen = nullptr;
    QPushButton* btnAlleAusrechnen = nullptr;
    QLabel* lblDatum = nullptr;
    QLabel* Label1 = nullptr;

protected:
    void showEvent(QShowEvent* event) override;

private:
    // Places the controls for the texts they hold.
    void anordnen();
    void wählen(bool mitBH, bool nurNeue);

    Form1& m_form1;
};

} // namespace maintenance
