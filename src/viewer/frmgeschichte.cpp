/*
 * Builds a window with a read-only text area, fills it once from a rich-text file chosen by
 * language, and keeps the text fitted to the window. The constructor sets the designed size,
 * creates the text area and then runs the load and the first fitting; later size changes arrive
 * through resizeEvent. Sizes are held in twips and converted to pixels where they are used.
 */
#include "frmgeschichte.h"

#include "richtext/richtext.h"
#include "settings/module1.h"
#include "window/twips.h"

#include <QDir>
#include <QFile>
#include <QTextEdit>

#include <algorithm>

namespace viewer {
namespace {
namespace geschichte {

// In twips, like the other constants here. The designed size is an outer one, so the frame is
// taken off before resize(): 9855 - 90 = 9765 twips, or 651 pixels at 15 twips per pixel.
constexpr int FensterBreite = 9855, FensterHöhe = 4320;
constexpr int RahmenBreite = 90, RahmenHöhe = 210;
constexpr int TextWenigerBreit = 200, TextWenigerHoch = 500;

} // namespace geschichte
} // namespace

frmGeschichteDieserSoftware::frmGeschichteDieserSoftware(Anbindung anbindung, QWidget* parent)
    : QWidget(parent), m_anbindung(std::move(anbindung)) {
    setObjectName(QStringLiteral("frmGeschichteDieserSoftware"));
    setWindowFlag(Qt::Window);
    setWindowTitle(QStringLiteral("Geschichte dieser Software"));
    resize(platform::twipsToPixelsX(geschichte::FensterBreite - geschichte::RahmenBreite),
           platform::twipsToPixelsY(geschichte::FensterHöhe - geschichte::RahmenHöhe));
    // The text area must exist before the two calls below, since both use it without a null check.
    RichTextBox1 = new QTextEdit(this);
    RichTextBox1->setObjectName(QStringLiteral("RichTextBox1"));
    RichTextBox1->setReadOnly(true);
    Form_Load();
    // Qt holds back the resize event of a window not yet shown, so the first fitting is called
    // directly.
    Form_Resize();
}

QString frmGeschichteDieserSoftware::geschichtsDatei(const QString& appPath, int sprache) {
    return QDir(appPath).filePath(
        sprache == 0 ? QStringLiteral("Help/Deutsch/ReadmeGeschichteDieserSoftware.rtf")
                     : QStringLiteral("Help/English/ReadmeHistoryOfThisSoftware.rtf"));
}

void frmGeschichteDieserSoftware::Form_Load() {
    // The callback may be unset, and calling an empty one would throw, so it is tested before the
    // call. Without a viewer, or outside window mode, the designed size stays and no position is
    // set.
    if (m_anbindung.fenstermodus && m_anbindung.fenstermodus() && m_anbindung.viewer) {
        const QRect viewer = m_anbindung.viewer->frameGeometry();
        move(viewer.topLeft());
        // The height stays the designed one; the width is the viewer's outside.
        resize(std::max(1, viewer.width() - platform::twipsToPixelsX(geschichte::RahmenBreite)),
               height());
    }

    const settings::Module1& m = settings::module1();
    const QString datei = geschichtsDatei(m.AppPath, m.Sprache);
    QFile file(datei);
    // The failure text takes the place of the history and names the path looked for, with the
    // platform's separators.
    if (!file.open(QIODevice::ReadOnly)) {
        RichTextBox1->setPlainText(settings::text(1115) + QDir::toNativeSeparators(datei));
        return;
    }
    platform::readRtf(file.readAll(), *RichTextBox1->document());
}

void frmGeschichteDieserSoftware::Form_Resize() {
    // The window's outside, frame and title bar included once the window
    // system has framed it.
    const QSize aussen = frameGeometry().size();
    // At 10 twips per pixel, a window 660 pixels wide outside leaves 660 - 20 = 640 for the text.
    const int breite = aussen.width() - platform::twipsToPixelsX(geschichte::TextWenigerBreit);
    const int hoehe = aussen.height() - platform::twipsToPixelsY(geschichte::TextWenigerHoch);
    // A side that would become negative (a window made too small) keeps its
    // last size.
    RichTextBox1->resize(breite >= 0 ? breite : RichTextBox1->width(),
                         hoehe >= 0 ? hoehe : RichTextBox1->height());
}

void frmGeschichteDieserSoftware::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    Form_Resize();
}

} // namespace viewer
