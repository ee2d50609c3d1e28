// How a window passes a key on to its program's dispatcher: the key's code
// and modifier state as the dispatchers number them, a key without a code
// passed on all the same, the code the dispatcher leaves, no dispatcher.
#include "commands/weitergabe.h"

#include <QKeyEvent>
#include <QTest>

class WeitergabeTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void keysReachTheDispatcherWithTheirCodes_data() {
        QTest::addColumn<int>("qtKey");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<int>("keyCode");
        QTest::addColumn<int>("shift");
        QTest::newRow("F3") << int(Qt::Key_F3) << 0 << 114 << 0;
        QTest::newRow("Ctrl+Alt+V")
            << int(Qt::Key_V) << int(Qt::ControlModifier | Qt::AltModifier) << 86 << 6;
        QTest::newRow("Shift+F5") << int(Qt::Key_F5) << int(Qt::ShiftModifier) << 116 << 1;
        QTest::newRow("a key without a code")
            << int(Qt::Key_unknown) << int(Qt::ControlModifier) << 0 << 2;
    }
    void keysReachTheDispatcherWithTheirCodes() {
        QFETCH(int, qtKey);
        QFETCH(int, modifiers);
        QFETCH(int, keyCode);
        QFETCH(int, shift);
        const QKeyEvent press(QEvent::KeyPress, qtKey, Qt::KeyboardModifiers(modifiers));
        QList<QPair<int, int>> erhalten;
        const int übrig =
            commands::weitergeben(press, [&](int& k, int& s) { erhalten << qMakePair(k, s); });
        QCOMPARE(erhalten, (QList<QPair<int, int>>{{keyCode, shift}}));
        QCOMPARE(übrig, keyCode);
    }

    // The dispatcher's consuming the key shows in what comes back; without a
    // dispatcher the key stays as it was.
    void theCodeTheDispatcherLeaves() {
        const QKeyEvent f8(QEvent::KeyPress, Qt::Key_F8, Qt::NoModifier);
        QCOMPARE(commands::weitergeben(f8, [](int& k, int&) { k = 0; }), 0);
        QCOMPARE(commands::weitergeben(f8, commands::Tastenziel{}), 119);
        int k = 119, s = 2;
        commands::weitergeben(commands::Tastenziel{}, k, s);
        QCOMPARE(k, 119);
        QCOMPARE(s, 2);
    }

    // A window's own dispatcher as a target.
    void aWindowsDispatcher() {
        struct Fenster {
            QList<int> tasten;
            void Form_KeyDown(int& keyCode, int& shift) {
                tasten << keyCode << shift;
                keyCode = 0;
            }
        } fenster;
        const commands::Tastenziel ziel = commands::verteilerVon(fenster);
        int k = 37, s = 1;
        ziel(k, s);
        QCOMPARE(fenster.tasten, (QList<int>{37, 1}));
        QCOMPARE(k, 0);
    }
};

QTEST_MAIN(WeitergabeTest)
#include "tst_weitergabe.moc"
