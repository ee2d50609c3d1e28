#pragma once

#include "commands/weitergabe.h"

#include <QImage>
#include <QSize>
#include <QWidget>

#include <functional>

namespace platform {
class ImageControl;
}

namespace display {

// The zoom window: the rectangle drawn with the magnifier, enlarged so that
// its width fills the screen's width. It opens maximised, and any key closes
// it and goes on to the viewer's dispatcher.
class ZoomForm final : public QWidget {
    Q_OBJECT

public:
    // What the window needs of the viewer, taken when it opens.
    struct Anbindung {
        // The viewer's command dispatcher (Form1::Form_KeyDown).
        commands::Tastenziel Form_KeyDown;
        // The picture as the viewer shows it (brightness changed, if set).
        QImage bild;
        // Image1's width and height, in twips.
        double bildBreite = 0;
        double bildHoehe = 0;
        // The drawn rectangle's corners, twips over Image1's top left corner.
        // EndY is not used: the rectangle's height follows from its width.
        long StartX = 0, StartY = 0, EndX = 0, EndY = 0;
        // The screen's size in pixels; an empty size: the primary screen.
        QSize bildschirm;
    };

    explicit ZoomForm(Anbindung anbindung, QWidget* parent = nullptr);

    // What the window takes from a picture control over which the rectangle
    // was drawn: the picture it shows and the control's size; the caller adds
    // the dispatcher.
    static Anbindung ausBild(const platform::ImageControl& image1, long StartX, long StartY,
                             long EndX, long EndY);

    // The load: places the enlarged picture. False when no enlargement can be
    // shown, and the window is not to open: an enlargement wider or higher
    // than the display takes was told to the user; a rectangle without width
    // (the drag never grew it) gives no factor and is dropped silently.
    bool Form_Load();

    // Loads the window and shows it modally until a key or its close box
    // closes it.
    static void zeigen(Anbindung anbindung, QWidget* parent = nullptr);
    // Closes every open zoom window (the automatic advance moves on).
    static void schließenAlle();

    // Screen size in twips and the factor of the last load.
    double bildschirmBreite() const { return m_w; }
    double bildschirmHoehe() const { return m_h; }
    double faktor() const { return m_f; }

    platform::ImageControl* ImageZoom = nullptr;

protected:
    // No control takes the focus, so every key arrives here: the window
    // closes first, then the key goes on to the dispatcher.
    bool event(QEvent* event) override;

private:
    Anbindung m_anbindung;
    double m_w = 0, m_h = 0, m_f = 0;
};

} // namespace display
