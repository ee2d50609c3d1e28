#pragma once

#include <QWidget>

class QLabel;
class QTimer;

namespace slideshow {

class VadidizForm;

// The slide show's key help: one line per command key, kept above the other
// windows. A line carries its command out by handing its key to the
// dispatcher. 100 ms after it opens the window gives the keyboard back to
// the picture window, so that the user goes on pressing keys there while the
// help stays in view. Any key pressed in it only closes it.
class HilfeBoxForm final : public QWidget {
    Q_OBJECT

public:
    explicit HilfeBoxForm(VadidizForm& vadidiz, QWidget* parent = nullptr);

    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Label4 = nullptr;
    QLabel* Label5 = nullptr;
    QLabel* Label6 = nullptr;
    QLabel* Label7 = nullptr;
    QLabel* Label8 = nullptr;
    QLabel* Label9 = nullptr;
    QLabel* Label10 = nullptr;
    QLabel* Label11 = nullptr;
    QLabel* LabelStrgZ = nullptr;
    QLabel* LabelStrgO = nullptr;
    QLabel* lblAltF4 = nullptr;
    QTimer* Timer100msek = nullptr;

    // Places the window on top without taking the keyboard and starts the
    // timer that hands the keyboard back.
    void zeigen();
    void Timer100msek_Timer();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void Form_Load();
    void zeileAusfuehren(int keyCode, int shift);
    void HilfeBoxSchliessen();

    VadidizForm& m_vadidiz;
    int m_keyCode = 0; // the key a line hands on, by reference
};

} // namespace slideshow
