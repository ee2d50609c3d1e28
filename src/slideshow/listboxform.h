#pragma once

#include <QWidget>

class QListWidget;

namespace slideshow {

class VadidizForm;

// The file list of the show. Its list ListBoxNeu is the show list itself:
// the paths of the pictures, each with a check box, and its current entry is
// the picture on display. A double click or Enter shows the picked entry;
// every other key hides the window and goes on to the dispatcher.
class ListBoxForm final : public QWidget {
    Q_OBJECT

public:
    explicit ListBoxForm(VadidizForm& vadidiz, QWidget* parent = nullptr);

    // The show list.
    QListWidget* ListBoxNeu = nullptr;

    // Shows the entry now selected (double click or Enter).
    void Pick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void Form_Load();

    VadidizForm& m_vadidiz;
};

} // namespace slideshow
