#include "namedchild.h"

#include <QAction>
#include <QDialog>
#include <QGroupBox>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QWidget>

Q_DECLARE_METATYPE(Controls)

// A window whose controls share names with one another: a dialog the window
// owns, a frame below it and a popup menu all hold controls named as the
// window's own. Each control notes where it lies in the property "wo".
// The dialog's are made first: a search through all children meets them
// before the frame's.
class NamedChildTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void theChoiceDecidesWhichControlIsFound_data();
    void theChoiceDecidesWhichControlIsFound();

private:
    struct Fenster {
        QWidget window;
        Fenster() {
            auto* dialog = new QDialog(&window);
            knopf(dialog, "imDialogUndRahmen", "Dialog");
            knopf(dialog, "imDialogUndFenster", "Dialog");
            knopf(dialog, "nurImDialog", "Dialog");
            auto* rahmen = new QGroupBox(&window);
            knopf(rahmen, "imDialogUndRahmen", "Rahmen");
            knopf(rahmen, "imRahmenUndFenster", "Rahmen");
            knopf(&window, "imDialogUndFenster", "Fenster");
            knopf(&window, "imRahmenUndFenster", "Fenster");
            auto* menu = new QMenu(&window);
            auto* aktion = menu->addAction(QStringLiteral("x"));
            aktion->setObjectName(QStringLiteral("imMenü"));
            aktion->setProperty("wo", QStringLiteral("Menü"));
        }
        static void knopf(QWidget* parent, const char* name, const char* wo) {
            auto* b = new QPushButton(parent);
            b->setObjectName(QString::fromUtf8(name));
            b->setProperty("wo", QString::fromUtf8(wo));
        }
    };
};

void NamedChildTest::theChoiceDecidesWhichControlIsFound_data() {
    QTest::addColumn<Controls>("which");
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<QString>("wo");
    QTest::newRow("any: the dialog's too")
        << Controls::Any << QByteArray("nurImDialog") << "Dialog";
    QTest::newRow("direct: the window's own, not the frame's")
        << Controls::Direct << QByteArray("imRahmenUndFenster") << "Fenster";
    QTest::newRow("direct: the window's own, not the dialog's")
        << Controls::Direct << QByteArray("imDialogUndFenster") << "Fenster";
    QTest::newRow("in the window: the frame's, not the dialog's")
        << Controls::InWindow << QByteArray("imDialogUndRahmen") << "Rahmen";
    QTest::newRow("in the window: a popup menu belongs to it")
        << Controls::InWindow << QByteArray("imMenü") << "Menü";
}

void NamedChildTest::theChoiceDecidesWhichControlIsFound() {
    QFETCH(Controls, which);
    QFETCH(QByteArray, name);
    QFETCH(QString, wo);
    Fenster f;
    const QObject* found =
        name == "imMenü"
            ? static_cast<QObject*>(namedChild<QAction>(f.window, name.constData(), which, "test"))
            : namedChild<QPushButton>(f.window, name.constData(), which, "test");
    QCOMPARE(found->property("wo").toString(), wo);
}

QTEST_MAIN(NamedChildTest)
#include "tst_namedchild.moc"
