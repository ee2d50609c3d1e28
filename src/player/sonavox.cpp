#include "player/sonavox.h"

#include "dialogs/dialogs.h"
#include "media/audioplayer.h"
#include "player/titelliste.h"
#include "settings/module1.h"
#include "window/named.h"
#include "window/twips.h"

#include <QCloseEvent>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QMimeData>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QRandomGenerator>

#include <algorithm>

namespace player {

namespace {

using platform::named;
using platform::twipsRect;

// The line break of the player's messages: line feed, then carriage return.
const QString Zeilenwechsel = QStringLiteral("\n\r");

const QColor Hintergrund(0x00, 0x80, 0x00);

// The window's client area and the player strip's margins, in twips.
constexpr int FormBreite = 9345, FormHöhe = 7440;
constexpr int Rand = 105;

// The play list: a drag offers what the window says (the title's path as
// text), and only as a copy, so that no drop can take the entry out of the
// list.
class TitelListe final : public QListWidget {
public:
    explicit TitelListe(std::function<QMimeData*()> zugDaten, QWidget* parent)
        : QListWidget(parent), m_zugDaten(std::move(zugDaten)) {
        setSelectionMode(QAbstractItemView::SingleSelection);
        setDragEnabled(true);
        setDragDropMode(QAbstractItemView::DragOnly);
        setDefaultDropAction(Qt::CopyAction);
    }

protected:
    QStringList mimeTypes() const override { return {QStringLiteral("text/plain")}; }
    QMimeData* mimeData(const QList<QListWidgetItem*>&) const override { return m_zugDaten(); }
    Qt::DropActions supportedDropActions() const override { return Qt::CopyAction; }

private:
    std::function<QMimeData*()> m_zugDaten;
};

// A label as the form shows it: its own grey background over the green.
QLabel* beschriftung(QWidget* parent, const char* name) {
    auto* label = named(new QLabel(parent), name);
    label->setAutoFillBackground(true);
    return label;
}

} // namespace

Sonavox::Sonavox(Zufall zufall, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                          Qt::WindowCloseButtonHint),
      m_zufall(std::move(zufall)) {
    setObjectName(QStringLiteral("Sonavox"));
    if (!m_zufall)
        m_zufall = [] { return QRandomGenerator::global()->generateDouble(); };
    steuerelementeAnlegen();
    Form_Load();
}

Sonavox::~Sonavox() = default;

void Sonavox::steuerelementeAnlegen() {
    setWindowTitle(QStringLiteral("Wav/Mid/MP3/Wma Player"));
    resize(platform::twipsToPixelsX(FormBreite), platform::twipsToPixelsY(FormHöhe));

    FrameSortierung = named(new QGroupBox(this), "FrameSortierung");
    FrameSortierung->setAutoFillBackground(true);
    FrameSortierung->setGeometry(twipsRect(Rand, 120, 9135, 900));
    OptZufällig = named(new QRadioButton(FrameSortierung), "OptZufällig");
    OptZufällig->setGeometry(twipsRect(240, 180, 8760, 285));
    OptZufällig->setChecked(true);
    OptSortiert = named(new QRadioButton(FrameSortierung), "OptSortiert");
    OptSortiert->setGeometry(twipsRect(240, 510, 8760, 285));

    Label1 = beschriftung(this, "Label1");
    Label1->setGeometry(twipsRect(Rand, 1140, 9135, 255));
    Label2 = beschriftung(this, "Label2");
    Label2->setGeometry(twipsRect(Rand, 1440, 9135, 255));
    Label4 = beschriftung(this, "Label4");
    Label4->setGeometry(twipsRect(Rand, 1740, 9135, 255));

    lstSoundRandom = named(new TitelListe([this] { return zugDaten(); }, this), "lstSoundRandom");
    lstSoundRandom->setGeometry(twipsRect(Rand, 2100, 9135, 3180));

    btnNächsterTitel = named(new QPushButton(this), "btnNächsterTitel");
    btnNächsterTitel->setGeometry(twipsRect(Rand, 5460, 3615, 435));

    lstSound = named(new QListWidget(this), "lstSound");
    lstSound->hide();

    MediaPlayer1 = named(new platform::AudioPlayer(this), "MediaPlayer1");
    MediaPlayer1->setGeometry(twipsRect(Rand, 6540, 9135, 780));

    // Only a user's choice rebuilds the order; the random option is set
    // before these connections, as the window opens with it.
    connect(OptZufällig, &QRadioButton::toggled, this, [this](bool an) {
        if (an)
            ReihenfolgeAufbauen();
    });
    connect(OptSortiert, &QRadioButton::toggled, this, [this](bool an) {
        if (an)
            ReihenfolgeAufbauen();
    });
    connect(btnNächsterTitel, &QPushButton::clicked, this, &Sonavox::btnNächsterTitel_Click);
    connect(MediaPlayer1, &platform::AudioPlayer::endOfStream, this,
            &Sonavox::MediaPlayer1_EndOfStream);
    connect(MediaPlayer1, &platform::AudioPlayer::loadFailed, this,
            &Sonavox::MediaPlayer1_LoadFailed);
}

void Sonavox::Form_Load() {
    show();
    QString ordner = settings::module1().AppPath;
    if (ordner.endsWith(QLatin1Char('/')) || ordner.endsWith(QLatin1Char('\\')))
        ordner.chop(1);
    m_ordner = ordner + QLatin1Char('/');

    OptZufällig->setText(settings::text(1701));
    OptSortiert->setText(settings::text(1702));
    Label1->setText(settings::text(1703));
    Label2->setText(settings::text(1704));
    Label4->setText(settings::text(1705));
    btnNächsterTitel->setText(settings::text(1706));

    TitelEinlesen();
    if (lstSound->count() > 0) {
        ReihenfolgeAufbauen();
        lstSoundRandom->setCurrentRow(0);
        Abspielen();
    }
}

void Sonavox::TitelEinlesen() {
    QStringList titel = titelImOrdner(m_ordner);
    alphabetischSortieren(titel);
    lstSound->addItems(titel);
}

void Sonavox::ReihenfolgeAufbauen() {
    lstSound->clear();
    lstSoundRandom->clear();
    TitelEinlesen();
    QStringList titel;
    for (int i = 0; i < lstSound->count(); ++i)
        titel << lstSound->item(i)->text();
    if (OptZufällig->isChecked()) {
        lstSound->clear();
        lstSoundRandom->addItems(zufälligeReihenfolge(titel, m_zufall));
    } else {
        if (titel.isEmpty())
            return;
        lstSoundRandom->addItems(titel);
    }
    btnNächsterTitel_Click();
}

void Sonavox::btnNächsterTitel_Click() {
    MediaPlayer1->stop();
    m_ohneKlang = 0;
    TitelWeiterschalten();
    Abspielen();
}

void Sonavox::TitelWeiterschalten() {
    const int i = lstSoundRandom->currentRow();
    if (i + 1 < lstSoundRandom->count())
        lstSoundRandom->setCurrentRow(i + 1);
    else
        ErsterTitel();
}

void Sonavox::ErsterTitel() {
    if (lstSoundRandom->count() > 0)
        lstSoundRandom->setCurrentRow(0);
}

void Sonavox::Abspielen() {
    const QListWidgetItem* eintrag = lstSoundRandom->currentItem();
    if (lstSoundRandom->count() == 0 || !eintrag)
        return;
    m_geöffneterTitel = eintrag->text();
    setWindowTitle(m_geöffneterTitel);
    MediaPlayer1->open(pfadVon(m_geöffneterTitel));
}

void Sonavox::MediaPlayer1_EndOfStream(bool gespielt) {
    m_ohneKlang = gespielt ? 0 : m_ohneKlang + 1;
    // Files that open but hold no sound end at once; played round and round
    // they would keep the player busy for nothing. One round of them is
    // enough to know.
    if (m_ohneKlang >= lstSoundRandom->count()) {
        m_ohneKlang = 0;
        MediaPlayer1->stop();
        platform::msgBox(settings::text(1709), platform::Buttons::Ok, platform::Icon::Information);
        return;
    }
    TitelWeiterschalten();
    Abspielen();
}

void Sonavox::MediaPlayer1_LoadFailed() {
    m_ohneKlang = 0;
    LadefehlerMelden();
}

void Sonavox::LadefehlerMelden() {
    platform::msgBox(settings::text(1707) + Zeilenwechsel + m_geöffneterTitel + Zeilenwechsel +
                         settings::text(2301) + Zeilenwechsel + settings::text(1708),
                     platform::Buttons::Ok, platform::Icon::Information);
}

QString Sonavox::pfadVon(const QString& titel) const {
    return QDir::toNativeSeparators(m_ordner + titel);
}

QMimeData* Sonavox::zugDaten() const {
    const QListWidgetItem* eintrag = lstSoundRandom->currentItem();
    if (!eintrag)
        return nullptr;
    const QString pfad = pfadVon(eintrag->text());
    // Text alone: a file link would let a file manager copy the sound file
    // where the user only meant to drop its name.
    auto* daten = new QMimeData;
    daten->setText(pfad);
    return daten;
}

void Sonavox::paintEvent(QPaintEvent*) {
    QPainter(this).fillRect(rect(), Hintergrund);
}

void Sonavox::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The strip keeps the margin it has on the left on the right as well;
    // the frame around the window is the window manager's and not counted.
    const int breite = width() - platform::twipsToPixelsX(2 * Rand);
    MediaPlayer1->resize(std::max(0, breite), MediaPlayer1->height());
}

void Sonavox::closeEvent(QCloseEvent* event) {
    MediaPlayer1->stop();
    QWidget::closeEvent(event);
}

} // namespace player
