#pragma once

#include <QWidget>

namespace platform {
class ImageControl;
}
namespace display {
class LupenRechteck;
} // namespace display

namespace slideshow {

// A trial picture window that the program carries but never opens: it shows
// the picture "test.jpg" of the program folder fitted to the screen, with its
// own zoom keys (F1 halves, F4 doubles, F3 fits again, Shift and an arrow key
// move the picture), F5 to open the picture with its application, and a
// rectangle magnifier (Ctrl+Z arms it, Ctrl+O disarms it) whose rectangle
// TestZoomForm shows enlarged.
class TestX final : public QWidget {
    Q_OBJECT

public:
    explicit TestX(QWidget* parent = nullptr);

    // Twips over Image1's top left corner, read by TestZoomForm.
    long StartX = 0, StartY = 0, EndX = 0, EndY = 0;

    platform::ImageControl* Image1 = nullptr;
    display::LupenRechteck* Shape1 = nullptr;

    void Image1_MouseDown(int button, int shift, double x, double y);
    void Image1_MouseMove(int button, int shift, double x, double y);
    void Image1_MouseUp(int button, int shift, double x, double y);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void Form_Load();
    // Fitted when larger than the screen, else at its own size; centred.
    void anzeigen();
    void Form_KeyDown(int& keyCode, int shift);
    // Shift with an arrow key moves the picture.
    void verschieben(int keyCode);
    // F1 halves, F4 doubles, F3 shows the picture anew, F5 opens it with its
    // application; F1 and F4 consume their key.
    void größeOderAnzeige(int& keyCode);
    void image1Setzen(double left, double top, double width, double height);

    QString m_bildPfad;
    double m_bildschirmBreite = 0, m_bildschirmHoehe = 0;
    double m_seitenverhältnis = 0;
    bool m_lupeScharf = false;
    long m_rechteckRechts = 0;
};

// The zoom window of TestX: the drawn rectangle enlarged, to the screen's
// width for a picture narrower than the screen, else to the picture's shown
// width. It has no keys; its close box closes it.
class TestZoomForm final : public QWidget {
    Q_OBJECT

public:
    explicit TestZoomForm(const TestX& testX, QWidget* parent = nullptr);

    platform::ImageControl* ImageZoom = nullptr;

private:
    void Form_Load(const TestX& testX);
};

// An empty trial window without any behaviour, never opened.
class TestForm final : public QWidget {
    Q_OBJECT

public:
    explicit TestForm(QWidget* parent = nullptr);
};

} // namespace slideshow
