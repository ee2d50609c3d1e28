#include "dialogs/dialogs.h"
#include "settings/module1.h"
#include "settings/startup.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {

// Shows a box through the dialog service with Qt's own boxes, as the
// programs do, and returns the captions of its buttons (without the
// mnemonic's "&") in the order OK, Yes, No, Cancel; the box is closed by Esc.
QStringList buttonsOfBox(platform::Buttons buttons) {
    QStringList captions;
    QTimer::singleShot(0, [&captions] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
        for (auto standard :
             {QMessageBox::Ok, QMessageBox::Yes, QMessageBox::No, QMessageBox::Cancel}) {
            if (QAbstractButton* button = box->button(standard))
                captions << button->text().remove(QLatin1Char('&'));
        }
        QTest::keyClick(box, Qt::Key_Escape);
    });
    platform::msgBox(QStringLiteral("Weiter?"), buttons);
    return captions;
}

class ProgramLanguageTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Each case starts as a program does.
    void init() { settings::module1() = settings::Module1(); }

    // Every program settles its language once at start (most through
    // startProgram): a German album's boxes say Ja and Nein.
    void boxesSpeakTheAlbumsLanguage_data() {
        QTest::addColumn<QByteArray>("ini"); // "-": no file
        QTest::addColumn<QStringList>("yesNo");
        QTest::addColumn<QStringList>("okCancel");
        QTest::addColumn<QStringList>("yesNoCancel");
        const QStringList deYesNo{"Ja", "Nein"}, deOkCancel{"OK", "Abbrechen"},
            deAll{"Ja", "Nein", "Abbrechen"};
        QTest::newRow("German") << QByteArray("[Global]\r\nLanguage=0\r\n") << deYesNo << deOkCancel
                                << deAll;
        QTest::newRow("English") << QByteArray("[Global]\r\nLanguage=1\r\n")
                                 << QStringList{"Yes", "No"} << QStringList{"OK", "Cancel"}
                                 << QStringList{"Yes", "No", "Cancel"};
        QTest::newRow("no vadud.ini") << QByteArray("-") << deYesNo << deOkCancel << deAll;
    }
    void boxesSpeakTheAlbumsLanguage() {
        QFETCH(QByteArray, ini);
        QFETCH(QStringList, yesNo);
        QFETCH(QStringList, okCancel);
        QFETCH(QStringList, yesNoCancel);
        QTemporaryDir album;
        if (ini != "-") {
            QFile f(album.filePath(QStringLiteral("vadud.ini")));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(ini);
        }
        const QByteArray program = album.filePath(QStringLiteral("pruvex")).toLocal8Bit();
        settings::startProgram(settings::Program::Pruvex, program.constData());
        QCOMPARE(buttonsOfBox(platform::Buttons::YesNo), yesNo);
        QCOMPARE(buttonsOfBox(platform::Buttons::OkCancel), okCancel);
        QCOMPARE(buttonsOfBox(platform::Buttons::YesNoCancel), yesNoCancel);
    }

    // Vadud and Pruvex settle the language in their own start-up; Vadud lets
    // the album decide, and Qt's texts follow the album.
    void theAlbumDecidesForVadud() {
        settings::Module1& m = settings::module1();
        m.program = settings::Program::Vadud;
        m.PublicLanguage = QStringLiteral("0");
        m.settleLanguage([&m] { m.Sprache = 3000; });
        QCOMPARE(buttonsOfBox(platform::Buttons::YesNo), (QStringList{"Yes", "No"}));
        m.settleLanguage([&m] { m.Sprache = 0; });
        QCOMPARE(buttonsOfBox(platform::Buttons::YesNo), (QStringList{"Ja", "Nein"}));
    }
};

} // namespace

QTEST_MAIN(ProgramLanguageTest)
#include "tst_programlanguage.moc"
