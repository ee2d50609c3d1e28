#pragma once

#include <QImage>
#include <QWidget>

namespace platform {

// The image control that shows the viewer's picture: it stretches its
// picture to its own geometry, whatever that is, and paints only the part
// that is in view. A picture zoomed far beyond the screen therefore costs no
// memory beyond the picture itself: no scaled copy is ever built.
//
// The picture may be held at a lower resolution than the file's (decoded at
// the size it was first shown); the control asks for a sharper copy through
// resolutionWanted() when its geometry grows beyond that resolution.
class ImageControl final : public QWidget {
    Q_OBJECT

public:
    explicit ImageControl(QWidget* parent = nullptr);

    // The picture to stretch; a null image shows nothing (the parent's
    // background shows through).
    void setPicture(const QImage& picture);
    // A new picture together with its file's own size in pixels (see
    // setFullSize).
    void setPicture(const QImage& picture, const QSize& fullSize);
    const QImage& picture() const { return m_picture; }
    void clearPicture();

    // The size of the picture's file in pixels: a picture held at that size
    // cannot get any sharper, so the control asks no more. An invalid size
    // (the default) means unknown: the control asks whenever it is enlarged.
    void setFullSize(const QSize& fullSize);
    QSize fullSize() const { return m_fullSize; }

    // The largest width or height, in pixels, that the control takes; a
    // geometry beyond it is refused by setSizeChecked.
    static int maximumExtent();
    // Sets the size when both sides are within maximumExtent(); returns
    // whether the control now has exactly that size. A refused size leaves
    // the control as it was.
    bool setSizeChecked(const QSize& size);

Q_SIGNALS:
    // Mouse events in the numbering of window/keys.h, position in pixels
    // relative to the control's top left corner.
    void mouseDown(int button, int shift, double x, double y);
    void mouseMove(int button, int shift, double x, double y);
    void mouseUp(int button, int shift, double x, double y);
    // The control is shown larger than its picture's resolution (by more than
    // a fifth): the owner may hand it a sharper copy with setPicture. Sent
    // when the size changes, once per size; setting a picture sends nothing.
    void resolutionWanted(const QSize& shownSize);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void sizeChanged(const QSize& size);
    void askForResolution();

    QImage m_picture;
    QSize m_fullSize;
    QSize m_askedFor; // the shown size resolutionWanted was last sent for
};

} // namespace platform
