// The start window: its controls, its load, the three sources of a show
// (command line, list file, files dropped on it) and the way back to them.
#include "slideshow/vadidizform.h"

#include "commands/weitergabe.h"
#include "dialogs/dialogs.h"
#include "dialogs/program.h"
#include "display/anzeigebild.h"
#include "display/xypos.h"
#include "files/displayname.h"
#include "files/dropdateien.h"
#include "settings/hilfedatei.h"
#include "settings/module1.h"
#include "slideshow/befehlszeile.h"
#include "slideshow/diadatei.h"
#include "slideshow/imageform.h"
#include "slideshow/listboxform.h"
#include "slideshow/wertxform.h"
#include "window/keys.h"
#include "window/mousepointer.h"
#include "window/named.h"
#include "window/schrift.h"
#include "window/twips.h"

#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QFile>
#include <QGroupBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTimer>

namespace slideshow {

namespace {

// Outer size and borders in twips; the constructor subtracts the borders because setFixedSize sets
// the inner area. That leaves 5775 by 5400, or 385 by 360 pixels at 15 twips per pixel.
constexpr int FensterBreite = 5865, FensterHöhe = 5790;
constexpr int RahmenBreite = 90, RahmenHöhe = 390;

const QColor kGrau(0xC0, 0xC0, 0xC0);

// List1 keeps itself sorted as a Windows list box does: alphabetically,
// case ignored; equal names stay in the order they came.
void sortiertEinfügen(QListWidget* liste, const QString& name) {
    // Walks past every name that sorts before or equal to the new one. Putting "b.jpg" into
    // "a.jpg", "B.jpg", "c.jpg" stops at index 2, after "B.jpg". The walk relies on the list being
    // sorted already, so names must enter List1 only through here.
    int i = 0;
    while (i < liste->count() &&
           QString::compare(liste->item(i)->text(), name, Qt::CaseInsensitive) <= 0)
        ++i;
    liste->insertItem(i, name);
}

// Case counts here, unlike in the sorting: "A.jpg" and "a.jpg" are two different files and may
// stand side by side.
bool enthältGenau(const QListWidget* liste, const QString& name) {
    for (int i = 0; i < liste->count(); ++i)
        if (liste->item(i)->text() == name)
            return true;
    return false;
}

} // namespace

// The key commands are bound in the initialiser list, before createControls has made any control,
// so befehlsHandler may only build its handlers and must not touch the controls yet. The
// constructor loads nothing; the show begins with Form_Load.
VadidizForm::VadidizForm(QWidget* parent)
    : QWidget(parent), m_befehle(tastentabelle(), befehlsHandler()) {
    setObjectName(QStringLiteral("VadidizForm"));
    setWindowTitle(QStringLiteral("WENDRIK Vadidiz"));
    // A fixed single border without maximise and minimise buttons.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setAutoFillBackground(true);
    QPalette grau = palette();
    grau.setColor(QPalette::Window, kGrau);
    setPalette(grau);
    setFixedSize(platform::twipsToPixelsX(FensterBreite - RahmenBreite),
                 platform::twipsToPixelsY(FensterHöhe - RahmenHöhe));
    // Has to exist before xyPos() or a display runs, since both use it without a check.
    m_anzeige = std::make_unique<display::Anzeigebild>();
    createControls();
}

// Defined here and not in the header because unique_ptr needs the complete types of the windows it
// deletes, and this file includes them.
VadidizForm::~VadidizForm() = default;

// Builds the controls without most of their captions, which beschriftungenSetzen fills in later.
// The positions are twips inside the window's inner area.
void VadidizForm::createControls() {
    using platform::named;
    Frame1 = named(new QGroupBox(this), "Frame1");
    Frame1->hide();
    // More than a button: its checked state decides in container() which list is in use, and
    // BilderlisteLesen sets it from code even while the frame is hidden.
    optVorhanden =
        named(new QRadioButton(
                  QString::fromUtf8("Ich möchte eine vorhandene Vadidiz-Datei (name.dia) benutzen"),
                  Frame1),
              "optVorhanden");

    lblDateinamen = named(new QLabel(this), "lblDateinamen");
    lblDateinamen->setFrameShape(QFrame::Box);
    lblDateinamen->setGeometry(platform::twipsRect(120, 120, 3975, 285));
    lblDateinamen->hide();

    List1 = named(new QListWidget(this), "List1");
    List1->setGeometry(platform::twipsRect(120, 480, 3975, 4545));
    List1->setAcceptDrops(true);
    List1->viewport()->setAcceptDrops(true);
    // An item view receives drag and drop at its viewport, not at the list widget itself, so the
    // filter has to sit there.
    List1->viewport()->installEventFilter(this);
    List1->hide();
    List1Unsorted = named(new QListWidget(this), "List1Unsorted");
    List1Unsorted->setGeometry(platform::twipsRect(120, 2640, 3975, 2400));
    List1Unsorted->setAcceptDrops(false);

    // All buttons share one column and one size and differ only in name and top edge. The column
    // ends at 4215 + 1455 = 5670 twips, within the inner width of 5775.
    const auto knopf = [this](const char* name, int top) {
        auto* b = named(new QPushButton(this), name);
        b->setGeometry(platform::twipsRect(4215, top, 1455, 375));
        return b;
    };
    cmdStartAfterDragDrop = knopf("cmdStartAfterDragDrop", 480);
    cmdStartAfterDragDrop->hide();
    cmdKeinNeustart = knopf("cmdKeinNeustart", 960);
    cmdKeinNeustart->hide();
    cmdHilfe = knopf("cmdHilfe", 4185);
    cmdBeenden = knopf("cmdBeenden", 4650);
    connect(cmdStartAfterDragDrop, &QPushButton::clicked, this,
            &VadidizForm::cmdStartAfterDragDrop_Click);
    connect(cmdKeinNeustart, &QPushButton::clicked, this, &VadidizForm::cmdKeinNeustart_Click);
    connect(cmdHilfe, &QPushButton::clicked, this, &VadidizForm::cmdHilfe_Click);
    connect(cmdBeenden, &QPushButton::clicked, this, &VadidizForm::cmdBeenden_Click);

    // Created with an interval of three seconds but not started. It must exist before wertxForm()
    // is first called, because that window receives the pointer.
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(3000);
    connect(Timer1, &QTimer::timeout, this, &VadidizForm::Timer1_Timer);
}

// The show's other windows belong to the picture window: a window manager
// keeps them above it while it fills the screen.
ImageForm* VadidizForm::imageForm() {
    if (!m_imageForm)
        m_imageForm = std::make_unique<ImageForm>(*this);
    return m_imageForm.get();
}

// Asking for the list window also creates the picture window, its parent. Code that only wants to
// know the number of slides or the current one tests m_listBoxForm instead, so that a mere
// question opens nothing.
ListBoxForm* VadidizForm::listBoxForm() {
    if (!m_listBoxForm)
        m_listBoxForm = std::make_unique<ListBoxForm>(*this, imageForm());
    return m_listBoxForm.get();
}

// Keys pressed in the position window go to the same distributor as those of the start window, so
// the show's commands work there too.
display::XYPos* VadidizForm::xyPos() {
    if (!m_xyPos) {
        display::XYPos::Anbindung a;
        a.Form_KeyDown = commands::verteilerVon(*this);
        a.titelText = 1219;
        a.bildgrößeText = 1220;
        m_xyPos = std::make_unique<display::XYPos>(std::move(a), imageForm());
        // A window first opened in the middle of a show catches up on the size of the picture
        // already showing. Before the first picture the size is invalid and nothing is passed on.
        if (m_anzeige->groesse().isValid())
            m_xyPos->zeigeBildgröße(m_anzeige->groesse());
    }
    return m_xyPos.get();
}

// The settings dialog knows nothing of this class and works through these callbacks. Setting the
// brightness only stores the value; it becomes visible when BildAnzeigen applies it. The
// background, by contrast, changes at once. The callbacks hold this, so the dialog must not
// outlive the form that owns it.
WertxForm* VadidizForm::wertxForm() {
    if (!m_wertxForm) {
        WertxForm::Anbindung a;
        a.Form_KeyDown = commands::verteilerVon(*this);
        a.Timer1 = Timer1;
        a.setHelligkeit = [this](int h) { zustand.Helligkeit = h; };
        a.setHintergrund = [this](const QColor& c) { imageForm()->setHintergrund(c); };
        a.BildAnzeigen = [this] { BildAnzeigen(); };
        a.setAutomatik = [this](bool an) { zustand.F6TimerGestartet = an; };
        m_wertxForm = std::make_unique<WertxForm>(std::move(a), imageForm());
    }
    return m_wertxForm.get();
}

// The one place that chooses the source list: List1 is kept sorted, List1Unsorted keeps the order
// of the list file. Changing optVorhanden therefore switches the list for drops, for the start of
// a show and for clearing alike.
QListWidget* VadidizForm::container() const {
    return optVorhanden->isChecked() ? List1Unsorted : List1;
}

// The state is set first because the paths below depend on it: messages use Zeilenwechsel, the
// extension hint uses HinweisZeigen. Without arguments the drop window opens; otherwise the show
// starts directly from the command line.
void VadidizForm::Form_Load(const QStringList& arguments) {
    Zeilenwechsel = QStringLiteral("\n\r");
    HinweisZeigen = true;
    MauszeigerSichtbar = true;
    // The neutral brightness: BildAnzeigen switches to its special pointer only for values other
    // than 80.
    zustand.Helligkeit = 80;
    beschriftungenSetzen();
    if (const QScreen* s = QGuiApplication::primaryScreen())
        move(s->availableGeometry().center() - rect().center());

    // Arguments come split; as one Windows-style line the names read as they
    // always have, blanks in a name included.
    const QString zeile = befehlszeile(arguments);
    if (zeile.isEmpty()) {
        show();
        List1->clear();
        List1Unsorted->clear();
        listBoxForm()->ListBoxNeu->clear();
        dropFensterZeigen();
        return;
    }
    befehlszeileZeigen(zeile);
}

void VadidizForm::beschriftungenSetzen() {
    lblDateinamen->setText(settings::text(1202));
    cmdStartAfterDragDrop->setText(settings::text(3101));
    cmdKeinNeustart->setText(settings::text(3102));
    cmdHilfe->setText(settings::text(1039));
    cmdBeenden->setText(settings::text(1040));
    // "Container leeren" is wider than its button in the usual font: the
    // four buttons share one font in which every caption fits.
    const QFont knopfSchrift = platform::schriftFürControls(
        font(), {cmdStartAfterDragDrop, cmdKeinNeustart, cmdHilfe, cmdBeenden});
    for (QPushButton* knopf : {cmdStartAfterDragDrop, cmdKeinNeustart, cmdHilfe, cmdBeenden})
        knopf->setFont(knopfSchrift);
}

// Hides the controls before reading, so that only the bare window stands behind any message. If
// reading fails, the program has already been told to end and no show may start.
void VadidizForm::befehlszeileZeigen(const QString& zeile) {
    show();
    imageForm()->setHintergrund(Qt::black);
    for (QWidget* w : {static_cast<QWidget*>(Frame1), static_cast<QWidget*>(List1),
                       static_cast<QWidget*>(List1Unsorted), static_cast<QWidget*>(cmdHilfe),
                       static_cast<QWidget*>(cmdBeenden)})
        w->hide();
    // From here on Befehlszeile holds either the name of a list file or a line of picture names;
    // BilderlisteLesen tells the two apart.
    Befehlszeile = anführungszeichenEntfernen(zeile);
    imageForm()->setWindowTitle(QString());
    if (!BilderlisteLesen())
        return;
    showStarten();
}

void VadidizForm::dropFensterZeigen() {
    Frame1->hide();
    for (QWidget* w :
         {static_cast<QWidget*>(lblDateinamen), static_cast<QWidget*>(cmdHilfe),
          static_cast<QWidget*>(cmdBeenden), static_cast<QWidget*>(cmdStartAfterDragDrop),
          static_cast<QWidget*>(List1Unsorted), static_cast<QWidget*>(List1)})
        w->show();
}

// The order matters: the show list must be filled before a first entry can be chosen, and
// BildAnzeigen shows whichever entry is current, or an empty picture if there is none.
void VadidizForm::showStarten() {
    AnzeigelisteFüllen();
    ErstesBild();
    BildAnzeigen();
}

// Reads Befehlszeile as picture names or as a list file. False is returned only after the user has
// been told and platform::End has been called, so callers simply stop.
bool VadidizForm::BilderlisteLesen() {
    if (!istListendatei(Befehlszeile)) {
        // Names that are not accepted are passed over without ending the reading; only a List1
        // with nothing in it at the end is an error.
        for (const QString& name : bildnamenTeilen(Befehlszeile))
            BildnameAufnehmen(name);
        if (List1->count() == 0) {
            platform::msgBox(settings::text(2309));
            platform::End();
            return false;
        }
        return true;
    }

    QFile datei(Befehlszeile);
    if (!datei.open(QIODevice::ReadOnly)) {
        platform::msgBox(settings::text(2310) + Zeilenwechsel +
                             platform::files::displayName(Befehlszeile) + Zeilenwechsel +
                             settings::text(2311),
                         platform::Buttons::Ok, platform::Icon::Critical);
        platform::End();
        return false;
    }
    // Must come before the first item is added: container() then names List1Unsorted, and the
    // slides keep the order of the file.
    optVorhanden->setChecked(true);
    ZeilenNummer = 0;
    // Read whole, within a bound: no list of pictures comes near it.
    const QByteArray bytes = datei.read(maxDiaBytes + 1);
    datei.close();
    const DiaInhalt inhalt = diaLesen(bytes);
    // Items found before an error are taken in first. This also advances ZeilenNummer, which the
    // report of an empty item depends on.
    for (const QString& element : inhalt.elemente)
        ListenEintragAufnehmen(element);
    auto formatFehler = [&](const QString& meldung) {
        platform::msgBox(meldung, platform::Buttons::Ok, platform::Icon::Critical);
        platform::End();
        return false;
    };
    switch (inhalt.fehler) {
    case DiaInhalt::Fehler::Keiner:
        break;
    case DiaInhalt::Fehler::ZuGross:
        // No items were taken from it; it is named for what it is.
        return formatFehler(settings::text(2316) + Zeilenwechsel +
                            platform::files::displayName(Befehlszeile));
    case DiaInhalt::Fehler::LeeresElement:
        // The empty item goes the usual way, which counts and reports it. After three good items
        // ZeilenNummer is 3, so the message names 4.
        return ListenEintragAufnehmen(QString());
    case DiaInhalt::Fehler::OffenesZeichen:
        // The item cannot be told from the rest of the file: the line where
        // its quote opened is named instead.
        return formatFehler(settings::text(2307) + platform::files::displayName(Befehlszeile) +
                            Zeilenwechsel + settings::text(2315) + QString::number(inhalt.zeile));
    case DiaInhalt::Fehler::ZuLang:
        // Its start and end, to find it by, and its line.
        return formatFehler(settings::text(2307) + platform::files::displayName(Befehlszeile) +
                            Zeilenwechsel + platform::files::displayName(inhalt.zuLang) +
                            Zeilenwechsel + settings::text(2317) + QString::number(inhalt.zeile));
    }
    // A file can be free of errors and still hold no item at all.
    if (container()->count() == 0) {
        platform::msgBox(settings::text(2312) + platform::files::displayName(Befehlszeile),
                         platform::Buttons::Ok, platform::Icon::Critical);
        platform::End();
        return false;
    }
    return true;
}

// Goes to List1 whatever container() says, because names typed on a line are sorted. A wrong
// extension brings a hint but does not stop the names that follow.
void VadidizForm::BildnameAufnehmen(const QString& name) {
    switch (bildnamePrüfen(name)) {
    case Aufnahme::Aufnehmen:
        sortiertEinfügen(List1, name);
        break;
    case Aufnahme::Überspringen:
        break;
    case Aufnahme::FalscheEndung:
        EndungsHinweis();
        break;
    }
}

// Shown once until Form_Load sets the flag again: ten unsuitable files dropped together bring one
// message, not ten.
void VadidizForm::EndungsHinweis() {
    if (!HinweisZeigen)
        return;
    platform::msgBox(settings::text(2304) + endungsListe() + Zeilenwechsel + settings::text(2305) +
                     Zeilenwechsel + settings::text(2306) + Zeilenwechsel + settings::text(2094));
    HinweisZeigen = false;
}

// Counts before testing, so numbering starts at 1 and a refused item has its own number. Only
// emptiness is tested here; whether the file exists or can be shown comes out when it is
// displayed.
bool VadidizForm::ListenEintragAufnehmen(const QString& element) {
    ++ZeilenNummer;
    if (element.isEmpty()) {
        ListenFehlerMelden(element);
        return false;
    }
    container()->addItem(element);
    return true;
}

// The number given counts items, whereas the errors found by diaLesen itself name a line of the
// file.
void VadidizForm::ListenFehlerMelden(const QString& element) {
    platform::msgBox(settings::text(2307) + platform::files::displayName(Befehlszeile) +
                         Zeilenwechsel + platform::files::displayName(element) + Zeilenwechsel +
                         settings::text(2308) + QString::number(ZeilenNummer),
                     platform::Buttons::Ok, platform::Icon::Critical);
    platform::End();
}

// The show works on a copy, so entries removed from ListBoxNeu stay in the source list. Each new
// item is appended and owned by the list given to its constructor, and clear() deletes the
// previous ones. Every slide starts unchecked.
void VadidizForm::AnzeigelisteFüllen() {
    QListWidget* liste = listBoxForm()->ListBoxNeu;
    liste->clear();
    const QListWidget* quelle = container();
    for (int i = 0; i < quelle->count(); ++i) {
        auto* eintrag = new QListWidgetItem(quelle->item(i)->text(), liste);
        eintrag->setFlags(eintrag->flags() | Qt::ItemIsUserCheckable);
        eintrag->setCheckState(Qt::Unchecked);
    }
}

void VadidizForm::List1_OLEDragDrop(const QStringList& dateien) {
    platform::setMousePointer(platform::Pointer::Hourglass);
    for (const QString& datei : dateien) {
        // A file already listed is passed over silently, before its extension is looked at, so
        // dropping the same files twice changes nothing.
        if (enthältGenau(container(), datei))
            continue;
        if (!hatBildEndung(datei)) {
            EndungsHinweis();
            continue;
        }
        if (container() == List1)
            sortiertEinfügen(List1, datei);
        else
            List1Unsorted->addItem(datei);
    }
    platform::setMousePointer(platform::Pointer::Default);
}

// Answers drags over List1 itself and returns true, which keeps the list widget from applying its
// own drop rules to them. Other events of the viewport pass through untouched.
bool VadidizForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == List1->viewport()) {
        switch (event->type()) {
        case QEvent::DragEnter:
        case QEvent::DragMove: {
            // Whatever is dragged, the copy effect is offered.
            auto* drag = static_cast<QDragMoveEvent*>(event);
            drag->setDropAction(Qt::CopyAction);
            drag->accept();
            return true;
        }
        case QEvent::Drop: {
            auto* drop = static_cast<QDropEvent*>(event);
            const QStringList dateien = platform::files::lokaleDateien(drop->mimeData());
            // A drop without local files, such as dragged text, is swallowed here without being
            // accepted, although the drag before it was.
            if (!dateien.isEmpty()) {
                drop->setDropAction(Qt::CopyAction);
                drop->accept();
                List1_OLEDragDrop(dateien);
            }
            return true;
        }
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// Starts the show from whichever list container() names; an empty one only brings a hint and
// leaves the window as it was. The controls hidden here come back through NeueVadidiz, except
// cmdKeinNeustart.
void VadidizForm::cmdStartAfterDragDrop_Click() {
    if (container()->count() == 0) {
        platform::msgBox(settings::text(2303));
        return;
    }
    for (QWidget* w : {static_cast<QWidget*>(lblDateinamen), static_cast<QWidget*>(List1Unsorted),
                       static_cast<QWidget*>(List1), static_cast<QWidget*>(cmdStartAfterDragDrop),
                       static_cast<QWidget*>(cmdHilfe), static_cast<QWidget*>(cmdBeenden),
                       static_cast<QWidget*>(cmdKeinNeustart)})
        w->hide();
    imageForm()->setWindowTitle(QString());
    AnzeigelisteFüllen();
    ErstesBild();
    imageForm()->setHintergrund(Qt::black);
    BildAnzeigen();
}

// Empties both the source list and the show list, so the same files can be dropped again without
// counting as duplicates.
void VadidizForm::cmdKeinNeustart_Click() {
    container()->clear();
    listBoxForm()->ListBoxNeu->clear();
    cmdKeinNeustart->hide();
}

void VadidizForm::hilfeDatei() {
    const settings::Module1& m = settings::module1();
    settings::hilfeDateiZeigen(
        settings::hilfeDatei(m.AppPath, m.Sprache, QStringLiteral("vadidiz.HLP")));
}

void VadidizForm::cmdHilfe_Click() {
    hilfeDatei();
}

void VadidizForm::cmdBeenden_Click() {
    platform::End();
}

// Closing the start window ends the whole program, even with other windows open. During a show
// BildAnzeigen merely hides it, which sends no close event.
void VadidizForm::closeEvent(QCloseEvent* event) {
    event->accept();
    platform::End();
}

void VadidizForm::keyPressEvent(QKeyEvent* event) {
    if (!platform::keyDown(event, commands::verteilerVon(*this)))
        QWidget::keyPressEvent(event);
}

// Leads back from a show to a new one: to the drop window, or to a file dialog if the last show
// came from a list file. False means that reading failed and the program is ending; a cancelled
// dialog still returns true.
bool VadidizForm::NeueVadidiz() {
    if (!optVorhanden->isChecked()) {
        dropFensterZeigen();
        return true;
    }
    Frame1->hide();
    platform::FileRequest anfrage;
    anfrage.title = QString::fromUtf8("Wählen Sie die Dia-Show aus");
    anfrage.filter = QStringLiteral("Vadidiz(*.dia)|*.dia");
    anfrage.mustExist = true;
    Befehlszeile = platform::openFileDialog(anfrage);
    List1Unsorted->hide();
    // A cancelled dialog gives an empty name. Only help and end are then offered, and the lists
    // keep their contents, as clearing comes further down.
    if (Befehlszeile.isEmpty()) {
        lblDateinamen->hide();
        cmdKeinNeustart->hide();
        cmdStartAfterDragDrop->hide();
        cmdHilfe->show();
        cmdBeenden->show();
        return true;
    }
    for (QWidget* w :
         {static_cast<QWidget*>(lblDateinamen), static_cast<QWidget*>(cmdStartAfterDragDrop),
          static_cast<QWidget*>(cmdHilfe), static_cast<QWidget*>(cmdBeenden),
          static_cast<QWidget*>(cmdKeinNeustart)})
        w->hide();
    // The new show is prepared as at the start of a show: the picture window
    // full screen, without caption, black.
    ImageForm* bildfenster = imageForm();
    bildfenster->setWindowTitle(QString());
    bildfenster->setHintergrund(Qt::black);
    // Reading only appends, so without this the new slides would follow those of the previous
    // show.
    List1Unsorted->clear();
    listBoxForm()->ListBoxNeu->clear();
    if (!BilderlisteLesen())
        return false;
    if (container()->count() == 0) {
        // A typed name that is no list file was read as picture names into
        // the other list: no show to start, only help and end are offered.
        cmdHilfe->show();
        cmdBeenden->show();
        return true;
    }
    showStarten();
    return true;
}

} // namespace slideshow
