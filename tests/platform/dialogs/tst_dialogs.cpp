/*
 * Tests the dialog functions in two ways. Some tests open real Qt dialogs: whenDialogOpens sets a
 * timer before the blocking call, and its callback reads and answers the dialog from within the
 * dialog's own event loop, which lets the call return. The others queue answers in
 * ScriptedDialogs, call the functions and then compare the recorded boxes. The filter conversion
 * is checked without any dialog.
 */
#include "tests.h"

#include "dialogs/dialogs.h"
#include "scripteddialogs.h"

#include <QApplication>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {

// Runs inspect on the first modal dialog that opens.
void whenDialogOpens(std::function<void(QWidget*)> inspect) {
    // Has to be called before the dialog opens, because the opening call blocks until the dialog
    // closes. The timer looks for a modal window every 10 ms. Whatever inspect refers to must live
    // until then.
    auto* timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, inspect] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            // The timer stops before inspect runs, so a later tick cannot inspect a second time.
            // It is still emitting its signal here, hence deleteLater and no direct delete.
            timer->stop();
            timer->deleteLater();
            inspect(modal);
        }
    });
    timer->start();
}

class DialogsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls init before each test and each data row, so every box without a title of its
    // own shows this one.
    void init() { platform::setApplicationTitle("WENDRIK Lumivo"); }

    void qtMessageBoxShowsWhatWasAsked_data() {
        QTest::addColumn<int>("buttons");
        // Counts from 1, while press counts from 0. In the row "yes/no, no preselected, yes" the
        // default 2 is the second button, No, and press 0 clicks the first, Yes.
        QTest::addColumn<int>("defaultButton");
        QTest::addColumn<int>("press"); // index of the button to press
        QTest::addColumn<int>("answer");
        using platform::Answer;
        using platform::Buttons;
        QTest::newRow("ok") << int(Buttons::Ok) << 1 << 0 << int(Answer::Ok);
        QTest::newRow("yes/no, no preselected, yes")
            << int(Buttons::YesNo) << 2 << 0 << int(Answer::Yes);
        QTest::newRow("yes/no, no") << int(Buttons::YesNo) << 1 << 1 << int(Answer::No);
        QTest::newRow("yes/no/cancel, cancel")
            << int(Buttons::YesNoCancel) << 3 << 2 << int(Answer::Cancel);
        QTest::newRow("ok/cancel, cancel")
            << int(Buttons::OkCancel) << 2 << 1 << int(Answer::Cancel);
        QTest::newRow("retry/cancel, retry")
            << int(Buttons::RetryCancel) << 1 << 0 << int(Answer::Retry);
    }
    void qtMessageBoxShowsWhatWasAsked() {
        QFETCH(int, buttons);
        QFETCH(int, defaultButton);
        QFETCH(int, press);
        QFETCH(int, answer);
        QString title, text;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        QStringList buttonTexts;
        QString defaultText;
        whenDialogOpens([&](QWidget* w) {
            auto* box = qobject_cast<QMessageBox*>(w);
            QVERIFY(box);
            title = box->windowTitle();
            text = box->text();
            icon = box->icon();
            QList<QAbstractButton*> list = box->buttons();
            // The list need not follow the order on the screen, so it is sorted by position; both
            // press and defaultButton count from the left.
            std::sort(list.begin(), list.end(), [](auto* a, auto* b) { return a->x() < b->x(); });
            for (auto* b : list)
                buttonTexts << b->text();
            if (box->defaultButton())
                defaultText = box->defaultButton()->text();
            // The click closes the box and lets msgBox return, so everything to be compared is
            // read before it.
            list[press]->click();
        });
        const auto result = platform::msgBox("Zeile 1\r\nZeile 2", platform::Buttons(buttons),
                                             platform::Icon::Critical, QString(), defaultButton);
        QCOMPARE(int(result), answer);
        QCOMPARE(title, QString("WENDRIK Lumivo"));
        // The CR LF in the message reaches the box as a plain line feed.
        QCOMPARE(text, QString("Zeile 1\nZeile 2"));
        QCOMPARE(icon, QMessageBox::Critical);
        QVERIFY(buttonTexts.size() >= 1 && buttonTexts.size() <= 3);
        // The default is turned from counting from 1 into an index: 3 becomes entry 2, the
        // rightmost of three buttons.
        QCOMPARE(defaultText, buttonTexts.value(defaultButton - 1));
    }

    void qtInputBox() {
        whenDialogOpens([](QWidget* w) {
            auto* dialog = qobject_cast<QInputDialog*>(w);
            QVERIFY(dialog);
            QCOMPARE(dialog->windowTitle(), QString("Titel"));
            QCOMPARE(dialog->textValue(), QString("vorgabe"));
            dialog->setTextValue("getippt");
            dialog->accept();
        });
        QCOMPARE(platform::inputBox("Frage", "Titel", "vorgabe"), QString("getippt"));
        // A rejected dialog gives an empty text, not the preset value.
        whenDialogOpens([](QWidget* w) { qobject_cast<QDialog*>(w)->reject(); });
        QCOMPARE(platform::inputBox("Frage", "Titel", "vorgabe"), QString());
    }

    void scriptAnswersAndRecords() {
        ScriptedDialogs script;
        // The answers are used in the order they are queued: No for the box, "2004" for the input,
        // and the empty text for the file dialog, as if no file had been chosen.
        script.answer(platform::Answer::No).type("2004").type("");
        QCOMPARE(platform::msgBox("Weiter?", platform::Buttons::YesNo, platform::Icon::Question,
                                  QString(), 2),
                 platform::Answer::No);
        QCOMPARE(platform::inputBox("Jahr?"), QString("2004"));
        QCOMPARE(platform::openFileDialog(
                     {"Wählen Sie die Dia-Show aus", "Vadidiz(*.dia)|*.dia", {}, {}}),
                 QString());
        // Nothing is left over, so each of the three calls took exactly one answer.
        QCOMPARE(script.pendingAnswers(), 0);
        QCOMPARE(script.shown().size(), 3);
        const auto& box = script.shown()[0];
        QCOMPARE(box.title, QString("WENDRIK Lumivo")); // the program's title
        QCOMPARE(box.text, QString("Weiter?"));
        QCOMPARE(box.buttons, platform::Buttons::YesNo);
        QCOMPARE(box.icon, platform::Icon::Question);
        QCOMPARE(box.defaultButton, 2);
        QCOMPARE(script.shown()[2].title, QString("Wählen Sie die Dia-Show aus"));
    }

    void theYesNoQuestionPreselectsNo() {
        ScriptedDialogs script;
        script.answer(platform::Answer::Yes).answer(platform::Answer::No);
        QVERIFY(platform::askYesNo("Datei löschen?", platform::Icon::Question));
        // A title passed by the caller takes the place of the application's title.
        QVERIFY(!platform::askYesNo("Datei löschen?", platform::Icon::None, "Umtaxo"));
        QCOMPARE(script.shown().size(), 2);
        for (const auto& box : script.shown()) {
            QCOMPARE(box.text, QString("Datei löschen?"));
            QCOMPARE(box.buttons, platform::Buttons::YesNo);
            QCOMPARE(box.defaultButton, 2);
        }
        QCOMPARE(script.shown()[0].icon, platform::Icon::Question);
        QCOMPARE(script.shown()[0].title, QString("WENDRIK Lumivo"));
        QCOMPARE(script.shown()[1].title, QString("Umtaxo"));
    }

    void aYesNoQuestionClosedWithoutAChoiceIsNo() {
        QMessageBox::StandardButton preselected = QMessageBox::NoButton;
        whenDialogOpens([&](QWidget* w) {
            auto* box = qobject_cast<QMessageBox*>(w);
            QVERIFY(box);
            // The preselected button is read while the box is still open; reject then closes it
            // without a button being pressed.
            preselected = box->standardButton(box->defaultButton());
            box->reject();
        });
        QVERIFY(!platform::askYesNo("Datei löschen?"));
        QCOMPARE(preselected, QMessageBox::No);
    }

    void filters() {
        // The pattern is added in brackets even if the description already contains it.
        QCOMPARE(platform::qtFilter("Vadidiz(*.dia)|*.dia"), QString("Vadidiz(*.dia) (*.dia)"));
        // Descriptions and patterns alternate between the bars. Within a pattern the semicolon
        // becomes a blank, and the pairs are joined by two semicolons, as Qt expects.
        QCOMPARE(platform::qtFilter("Bilder|*.jpg;*.bmp|Alle|*.*"),
                 QString("Bilder (*.jpg *.bmp);;Alle (*.*)"));
    }
};

} // namespace

// The class is local to this file, so this function is the way for main to get an object, which
// the caller then owns.
std::unique_ptr<QObject> newDialogsTest() {
    return std::make_unique<DialogsTest>();
}

#include "tst_dialogs.moc"
