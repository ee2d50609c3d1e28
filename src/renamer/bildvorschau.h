#pragma once

#include <QSizeF>
#include <QString>

namespace renamer {

// The preview box of the change-or-delete dialog, in twips: a 4:3 box.
inline constexpr double kVorschauBreite = 4000, kVorschauHöhe = 3000;

// The size in twips at which a picture of the given size in twips is shown
// in the preview box. A picture that fits is shown at its own size. A larger
// one is fitted: a width-to-height ratio from 1.33 to 1.34 counts as 4:3 and
// fills the box; a narrower one takes the box's height, a wider one its
// width, keeping the ratio.
QSizeF vorschauGröße(const QSizeF& bild);

// Whether the dialog shows a preview of a stored name: by its last three
// letters, one of the picture kinds the loader reads.
bool hatVorschau(const QString& name);

} // namespace renamer
