// F8 and Alt+F4 of the viewer: a new search from the viewer, and the end of
// the program by way of the search form's exit procedure.
#include "album/query.h"
#include "album/vadudstate.h"
#include "display/wertxform.h"
#include "display/xypos.h"
#include "exchange/importform.h"
#include "grid/datagrid.h"
#include "picture/imagecontrol.h"
#include "settings/module1.h"
#include "viewer/dbgridform.h"
#include "viewer/form1.h"
#include "viewer/hilfebx.h"
#include "window/mousepointer.h"

#include <QTimer>

namespace viewer {

void Form1::NeueSuche(int& keyCode) {
    album::VadudState& state = album::vadud();
    state.SQLTextGeaendert = false;
    m_query.OKGewählt = false;
    platform::setMousePointer(platform::Pointer::Default);
    VideoStoppen();
    keyCode = 0;
    // The advance pauses while the search form shows; its flag stays, so the
    // first picture of the new result starts the timer again.
    Timer1->stop();
    Image1->hide();
    Image1->clearPicture();
    m_query.prepareNewSearch();
    mitNebenfensternVerbergen();

    if (!searchLoop(true))
        return; // the search form ended the program

    show();
    const QString album = m_query.album().albumFile();
    if (m_listenfenster) {
        m_listenfenster->DBGridNeu->setCaption(settings::text(1002) + album);
        m_listenfenster->setWindowTitle(settings::text(1003));
    }
    if (!m_query.AbbrechenGewählt)
        ErsterDatensatz();
    BildAnzeigen();
    Hilfebox();
    if (m_listenfenster)
        m_listenfenster->anzahlZählen();
}

void Form1::mitNebenfensternVerbergen() {
    hide();
    if (m_listenfenster)
        m_listenfenster->hide();
    wertxForm()->hide();
    xyPos()->hide();
    if (m_importForm)
        m_importForm->hide();
}

void Form1::ProgrammEnde() {
    // The list window and the comment window only hide; the search form's
    // unload is the exit procedure, which ends the program.
    if (m_programmEnde)
        m_programmEnde();
}

} // namespace viewer
