#pragma once

#include <QWidget>

class QListWidget;
class QListWidgetItem;
class QPushButton;

namespace openwith {
class DateiÖffner;
} // namespace openwith

namespace slideshow {

class VadidizForm;

// The file list of the show. Its list ListBoxNeu is the show list itself:
// the paths of the pictures, each with a check box, and its current entry is
// the picture on display. A double click or Enter shows the picked entry;
// every other key hides the window and goes on to the dispatcher. Its buttons
// open the current picture with the application of its type and delete the
// ticked files (into the desktop's trash, after a question).
class ListBoxForm final : public QWidget {
    Q_OBJECT

public:
    explicit ListBoxForm(VadidizForm& vadidiz, QWidget* parent = nullptr);

    QPushButton* btnÖffneAnwendung = nullptr;
    QPushButton* btnLöschenMarkierte = nullptr;
    // The show list.
    QListWidget* ListBoxNeu = nullptr;

    // Shows the entry now selected (double click or Enter).
    void Pick();
    void btnÖffneAnwendung_Click();
    void btnLöschenMarkierte_Click();

    // Who opens a file with its application; the desktop unless a test puts
    // its own in (nullptr: the desktop again).
    void setDateiÖffner(openwith::DateiÖffner* öffner);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void Form_Load();
    // The file of ListBoxNeu's entry i is gone: the entry leaves the show
    // list and every entry of the same path leaves the container.
    void eintragEntfernen(int i);
    // The row of the entry in ListBoxNeu; -1 when it is no longer there.
    int zeileVon(const QListWidgetItem* eintrag) const;

    VadidizForm& m_vadidiz;
    openwith::DateiÖffner* m_öffner = nullptr;
};

} // namespace slideshow
