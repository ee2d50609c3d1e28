#pragma once

#include <QWidget>

namespace platform {
class ImageControl;
}
namespace display {
class LupenRechteck;
struct LupenMaus;
} // namespace display

namespace slideshow {

class VadidizForm;

// The window the slide show shows its pictures in, full screen and without
// caption during a show. A left drag moves the picture (it jumps at the
// release); with the magnifier armed (Ctrl+Z), or right after a pick in the
// file list, a drag draws a 4:3 rectangle whose content the zoom window shows
// enlarged to the screen's width. A right click without a rectangle opens the
// key help. Every key goes to the start window's dispatcher.
class ImageForm final : public QWidget {
    Q_OBJECT

public:
    explicit ImageForm(VadidizForm& vadidiz, QWidget* parent = nullptr);

    // Where the left button went down and where the pointer was last while it
    // was held (after an accepted rectangle, its right and bottom edge), in
    // twips over Image1's top left corner.
    long StartX = 0, StartY = 0, EndX = 0, EndY = 0;
    // The picture's own width divided by the width at which Image1 shows it.
    double PIV = 1;

    // The background around the picture.
    void setHintergrund(const QColor& farbe);
    QColor hintergrund() const;

    // Image1's place and size in twips.
    double image1Left() const;
    double image1Top() const;
    double image1Width() const;
    double image1Height() const;
    void setImage1Twips(double left, double top, double width, double height);

    // Mouse handlers of Image1: button 1 left, 2 right, 4 middle; x, y in
    // pixels over Image1.
    void Image1_MouseDown(int button, int shift, double x, double y);
    void Image1_MouseMove(int button, int shift, double x, double y);
    void Image1_MouseUp(int button, int shift, double x, double y);

    platform::ImageControl* Image1 = nullptr;
    display::LupenRechteck* Shape1 = nullptr;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    display::LupenMaus lupenMaus();
    void HilfeBoxZeigen();
    void zoomFensterZeigen();

    VadidizForm& m_vadidiz;
    long m_rechteckRechts = 0;
};

} // namespace slideshow
