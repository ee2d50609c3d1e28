// The key help: every line hands its own key to the dispatcher and hides the
// window, only the F1 line answers any mouse button, the Alt+F4 line ends the
// program itself, keys pressed in the window go on to the dispatcher.

#include "scripteddialogs.h"
#include "settings/module1.h"
#include "taste.h"
#include "viewer/hilfebx.h"
#include "window/twips.h"

#include <QKeyEvent>
#include <QLabel>
#include <QTest>

#include <algorithm>
#include <memory>

using viewer::Hilfebx;

namespace {

// What the window hands over, recorded in the order it happens.
struct Protokoll {
    QList<Taste> tasten;
    int auffrischen = 0;
    int ende = 0;
    QStringList ablauf; // "key", "refresh", "end"
};

// The lines top to bottom with the catalogue row and the key they send; -1:
// the line ends the program.
struct Zeile {
    const char* name;
    int text;
    int keyCode;
    int shift;
};
const QList<Zeile> zeilenVonObenNachUnten = {
    {"Label14", 1065, 83, 2},  {"Label1", 1052, 112, 0},  {"Label2", 1053, 113, 0},
    {"Label3", 1054, 114, 0},  {"Label4", 1055, 115, 0},  {"Label5", 1056, 116, 0},
    {"Label24", 1075, 116, 1}, {"Label7", 1058, 117, 2},  {"Label8", 1059, 118, 0},
    {"Label6", 1057, 119, 0},  {"Label9", 1060, 120, 0},  {"Label11", 1062, 121, 0},
    {"Label12", 1063, 122, 0}, {"Label13", 1064, 123, 0}, {"Label20", 1071, 66, 2},
    {"Label15", 1066, 75, 2},  {"Label17", 1068, 73, 2},  {"Label18", 1069, 90, 2},
    {"Label19", 1070, 79, 2},  {"Label21", 1072, 83, 2},  {"Label22", 1073, 85, 2},
    {"Label23", 1074, 86, 6},  {"Label10", 1061, -1, 0},
};

class HilfebxTest : public QObject {
    Q_OBJECT

    Protokoll m_p;
    std::unique_ptr<QWidget> m_viewer;
    bool m_fenstermodus = false;
    // Set by a test: the dispatcher's reaction to a key (e.g. showing the key
    // help again at the end of a new search).
    std::function<void(int, int)> m_reaktion;

    std::unique_ptr<Hilfebx> hilfe() {
        Hilfebx::Anbindung a;
        a.Form_KeyDown = [this](int& keyCode, int& shift) {
            m_p.tasten << Taste{keyCode, shift};
            m_p.ablauf << QStringLiteral("key");
            if (m_reaktion)
                m_reaktion(keyCode, shift);
        };
        a.viewer = m_viewer.get();
        a.fenstermodus = [this] { return m_fenstermodus; };
        a.programmEnde = [this] {
            ++m_p.ende;
            m_p.ablauf << QStringLiteral("end");
        };
        a.bildAuffrischen = [this] {
            ++m_p.auffrischen;
            m_p.ablauf << QStringLiteral("refresh");
        };
        auto h = std::unique_ptr<Hilfebx>(viewer::neueHilfebx(a));
        h->show();
        return h;
    }

    static QLabel* zeile(Hilfebx& h, const char* name) {
        auto* label = h.findChild<QLabel*>(QLatin1String(name));
        if (!label)
            qFatal("no line %s", name);
        return label;
    }

private Q_SLOTS:
    void init() {
        m_p = {};
        m_reaktion = {};
        m_fenstermodus = false;
        settings::module1().Sprache = 0;
        m_viewer = std::make_unique<QWidget>();
        m_viewer->setGeometry(140, 70, 600, 400);
    }

    void aLeftClickSendsTheLinesKeyAndHides_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("keyCode");
        QTest::addColumn<int>("shift");
        for (const Zeile& z : zeilenVonObenNachUnten)
            QTest::newRow(z.name) << QString::fromLatin1(z.name) << z.keyCode << z.shift;
    }
    void aLeftClickSendsTheLinesKeyAndHides() {
        QFETCH(QString, name);
        QFETCH(int, keyCode);
        QFETCH(int, shift);
        auto h = hilfe();
        QTest::mouseClick(zeile(*h, qPrintable(name)), Qt::LeftButton);
        if (keyCode < 0) {
            // The Alt+F4 line ends the program without the dispatcher.
            QCOMPARE(m_p.ende, 1);
            QVERIFY(m_p.tasten.isEmpty());
            return;
        }
        QCOMPARE(m_p.tasten, (QList<Taste>{{keyCode, shift}}));
        QCOMPARE(m_p.ende, 0);
        QVERIFY(!h->isVisible());
        // Hidden first, then the picture repainted: no trace of the window.
        QCOMPARE(m_p.ablauf, (QStringList{"key", "refresh"}));
    }

    // Only the F1 line takes the other mouse buttons; the other lines keep
    // them from reaching the window, so nothing happens.
    void otherButtonsWorkOnlyOnTheF1Line_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("button");
        for (const Zeile& z : zeilenVonObenNachUnten) {
            QTest::addRow("%s right", z.name)
                << QString::fromLatin1(z.name) << int(Qt::RightButton);
            QTest::addRow("%s middle", z.name)
                << QString::fromLatin1(z.name) << int(Qt::MiddleButton);
        }
    }
    void otherButtonsWorkOnlyOnTheF1Line() {
        QFETCH(QString, name);
        QFETCH(int, button);
        auto h = hilfe();
        QTest::mouseClick(zeile(*h, qPrintable(name)), Qt::MouseButton(button));
        QCOMPARE(m_p.ende, 0);
        if (name == QLatin1String("Label1")) {
            QCOMPARE(m_p.tasten, (QList<Taste>{{112, 0}}));
            QVERIFY(!h->isVisible());
        } else {
            QVERIFY(m_p.tasten.isEmpty());
            QVERIFY(h->isVisible());
            QCOMPARE(m_p.auffrischen, 0);
        }
    }

    // The F1 line acts on the release, also when the button went down
    // elsewhere, and sends no modifiers whatever keys are held.
    void theF1LineActsOnReleaseWithoutModifiers() {
        auto h = hilfe();
        QLabel* f1 = zeile(*h, "Label1");
        QTest::mousePress(f1, Qt::RightButton, Qt::ControlModifier);
        QVERIFY(m_p.tasten.isEmpty());
        QTest::mouseRelease(f1, Qt::RightButton, Qt::ControlModifier);
        QCOMPARE(m_p.tasten, (QList<Taste>{{112, 0}}));
    }

    // A left press on one line released outside it is no click.
    void aPressReleasedOutsideTheLineIsNoClick() {
        auto h = hilfe();
        QLabel* f2 = zeile(*h, "Label2");
        QTest::mousePress(f2, Qt::LeftButton);
        QTest::mouseRelease(f2, Qt::LeftButton, {}, QPoint(-5, -5));
        QVERIFY(m_p.tasten.isEmpty());
        QVERIFY(h->isVisible());
    }

    void aClickOnTheEmptyAreaOnlyHides_data() {
        QTest::addColumn<int>("button");
        QTest::newRow("left") << int(Qt::LeftButton);
        QTest::newRow("right") << int(Qt::RightButton);
    }
    void aClickOnTheEmptyAreaOnlyHides() {
        QFETCH(int, button);
        auto h = hilfe();
        // Right of the note, above the first key line: no line there.
        const QPoint leer(h->width() / 2, platform::twipsToPixelsY(575));
        QVERIFY(!h->childAt(leer));
        QTest::mouseClick(h.get(), Qt::MouseButton(button), {}, leer);
        QVERIFY(m_p.tasten.isEmpty());
        QCOMPARE(m_p.ende, 0);
        QVERIFY(!h->isVisible());
        QCOMPARE(m_p.auffrischen, 1);
    }

    void keysGoOnToTheDispatcher_data() {
        QTest::addColumn<int>("qtKey");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<int>("keyCode");
        QTest::addColumn<int>("shift");
        QTest::newRow("F3") << int(Qt::Key_F3) << 0 << 114 << 0;
        QTest::newRow("Ctrl+Alt+V")
            << int(Qt::Key_V) << int(Qt::ControlModifier | Qt::AltModifier) << 86 << 6;
        QTest::newRow("Shift+F5") << int(Qt::Key_F5) << int(Qt::ShiftModifier) << 116 << 1;
        QTest::newRow("Esc") << int(Qt::Key_Escape) << 0 << 27 << 0;
        QTest::newRow("a letter without meaning")
            << int(Qt::Key_Q) << int(Qt::ControlModifier) << 81 << 2;
    }
    void keysGoOnToTheDispatcher() {
        QFETCH(int, qtKey);
        QFETCH(int, modifiers);
        QFETCH(int, keyCode);
        QFETCH(int, shift);
        auto h = hilfe();
        QKeyEvent press(QEvent::KeyPress, qtKey, Qt::KeyboardModifiers(modifiers));
        QCoreApplication::sendEvent(h.get(), &press);
        QCOMPARE(m_p.tasten, (QList<Taste>{{keyCode, shift}}));
        QVERIFY(!h->isVisible());
        QCOMPARE(m_p.ablauf, (QStringList{"key", "refresh"}));
    }

    // The new search ends by showing the key help; the window's own hiding
    // comes after the dispatcher, so it stays hidden, for a click and a key.
    void theNewSearchLeavesTheKeyHelpHidden() {
        auto h = hilfe();
        m_reaktion = [&](int keyCode, int) {
            if (keyCode == 119)
                h->show();
        };
        QTest::mouseClick(zeile(*h, "Label6"), Qt::LeftButton);
        QCOMPARE(m_p.tasten, (QList<Taste>{{119, 0}}));
        QVERIFY(!h->isVisible());
        h->show();
        QTest::keyClick(h.get(), Qt::Key_F8);
        QCOMPARE(m_p.tasten.size(), 2);
        QVERIFY(!h->isVisible());
    }

    // Captions from the catalogue in the language of the run; the doubled
    // "&" shows as one.
    void captionsInTheLanguage_data() {
        QTest::addColumn<int>("sprache");
        QTest::newRow("German") << 0;
        QTest::newRow("English") << 3000;
    }
    void captionsInTheLanguage() {
        QFETCH(int, sprache);
        settings::module1().Sprache = sprache;
        auto h = hilfe();
        QCOMPARE(h->windowTitle(), settings::text(1051));
        for (const Zeile& z : zeilenVonObenNachUnten) {
            QString erwartet = settings::text(z.text);
            erwartet.replace(QStringLiteral("&&"), QStringLiteral("&"));
            QCOMPARE(zeile(*h, z.name)->text(), erwartet);
        }
        QVERIFY(zeile(*h, "Label17")->text().endsWith(QStringLiteral("Drag&Drop")));
        QVERIFY(!h->findChild<QLabel*>(QStringLiteral("Label16")));
    }

    void accessKeyMarks() {
        QCOMPARE(Hilfebx::ohneZugriffstaste("Drag&&Drop"), QString("Drag&Drop"));
        QCOMPARE(Hilfebx::ohneZugriffstaste("&Datei"), QString("Datei"));
        QCOMPARE(Hilfebx::ohneZugriffstaste("a &&& b"), QString("a & b"));
        QCOMPARE(Hilfebx::ohneZugriffstaste("Ende&"), QString("Ende"));
    }

    // The note on top, two lines high; the key lines below it in the order
    // of the table, one line each at equal steps.
    void linesInTheirOrder() {
        auto h = hilfe();
        QList<QLabel*> labels = h->findChildren<QLabel*>();
        QCOMPARE(labels.size(), 23);
        std::sort(labels.begin(), labels.end(),
                  [](QLabel* a, QLabel* b) { return a->y() < b->y(); });
        for (int i = 0; i < 23; ++i)
            QCOMPARE(labels[i]->objectName(), QString::fromLatin1(zeilenVonObenNachUnten[i].name));
        QVERIFY(labels[0]->height() > labels[1]->height());
        QVERIFY(labels[0]->geometry().bottom() < labels[1]->y());
        QCOMPARE(labels[1]->y(), platform::twipsToPixelsY(600));
        QCOMPARE(labels[22]->y(), platform::twipsToPixelsY(600 + 21 * 240));
        for (int i = 1; i < 23; ++i) {
            QCOMPARE(labels[i]->x(), platform::twipsToPixelsX(120));
            QCOMPARE(labels[i]->height(), platform::twipsToPixelsY(255));
        }
        // Everything within the window.
        QVERIFY(h->rect().contains(labels[22]->geometry()));
    }

    void placement_data() {
        QTest::addColumn<bool>("fenstermodus");
        QTest::newRow("window mode: the viewer's top left") << true;
        QTest::newRow("full screen: its own place") << false;
    }
    void placement() {
        QFETCH(bool, fenstermodus);
        m_fenstermodus = fenstermodus;
        m_viewer->show();
        auto h = hilfe();
        const QPoint erwartet =
            fenstermodus ? m_viewer->pos()
                         : QPoint(platform::twipsToPixelsX(2835), platform::twipsToPixelsY(2805));
        QCOMPARE(h->pos(), erwartet);
        QVERIFY(h->windowFlags().testFlag(Qt::Tool));
        QCOMPARE(h->minimumSize(), h->maximumSize());
    }

    // The close box repaints the viewer's picture.
    void closingRepaintsThePicture() {
        auto h = hilfe();
        h->close();
        QCOMPARE(m_p.auffrischen, 1);
        QVERIFY(m_p.tasten.isEmpty());
    }
};

} // namespace

QTEST_MAIN(HilfebxTest)
#include "tst_hilfebx.moc"
