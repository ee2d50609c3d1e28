// The version window (title, three version numbers, placement, the system
// information program found through the registry) and the history
// window (the file of the language, a missing file, the text area's size).

#include "configfolder.h"
#include "dialogs/dialogs.h"
#include "registry/registry.h"
#include "scripteddialogs.h"
#include "settings/module1.h"
#include "viewer/aboutform.h"
#include "viewer/frmgeschichte.h"
#include "window/twips.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QTimer>

#include <cerrno>
#include <memory>
#include <sys/prctl.h>
#include <sys/wait.h>

using viewer::AboutForm;
using viewer::frmGeschichteDieserSoftware;

namespace {

const QString sysInfoKey = QStringLiteral("SOFTWARE\\Microsoft\\Shared Tools\\MSINFO");
const QString locationKey = QStringLiteral("SOFTWARE\\Microsoft\\Shared Tools Location");
const QString unavailable = QStringLiteral("System Information Is Unavailable At This Time");

// A program that leaves a mark file when it runs.
QString markingProgram(const QString& path, const QString& mark) {
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return {};
    // The mark's path stands in single quotes, so blanks in it do no harm; a path with a single
    // quote would end the quoting early.
    f.write(("#!/bin/sh\ntouch '" + mark + "'\n").toUtf8());
    // Linux refuses to run a file that is still open for writing, so it is closed before anyone
    // can start it. Closing also writes out the buffered script.
    f.close();
    f.setPermissions(f.permissions() | QFile::ExeOwner | QFile::ExeUser);
    return path;
}

namespace registry = platform::registry;

// A text value of the machine part of the registry.
void setMachineValue(const QString& key, const QString& name, const QString& text) {
    // Tests put several values under one key, so createKey runs again for a key that is already
    // there and has to succeed then too.
    QVERIFY(registry::createKey(registry::Root::LocalMachine, key));
    QVERIFY(registry::setValue(registry::Root::LocalMachine, key, name, registry::textValue(text)));
}

bool writeFile(const QString& path, const QByteArray& content) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    // A short write counts as a failure, just like a file that cannot be opened.
    return f.open(QIODevice::WriteOnly) && f.write(content) == content.size();
}

// Waits until every program the test started has ended. The programs start
// detached, their starter ends at once, and they become children of this
// process, which initTestCase made their reaper.
void startedProgramsEnded() {
    // waitpid blocks until a child ends and gives its number, so the loop goes on to the next.
    // With no child left it returns -1 with errno ECHILD, which ends the loop; an interrupted wait
    // (EINTR) is simply repeated. There is no time limit, so a program that never ends would hold
    // up the test here.
    while (::waitpid(-1, nullptr, 0) > 0 || errno == EINTR) {
    }
}

// Each test gets a temporary folder that serves as the program folder, a configuration of its own,
// and German as the language. Programs, help files and marks are all written below that folder, so
// nothing carries over from one test to the next.
class AboutFormTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<TemporaryConfigFolder> m_config;

private Q_SLOTS:
    // Orphaned programs are normally handed to the system's init process. As subreaper this
    // process gets them instead; without it startedProgramsEnded would find no children and return
    // before the marks are written.
    void initTestCase() { QVERIFY(::prctl(PR_SET_CHILD_SUBREAPER, 1) == 0); }
    // Language, program folder, version and title are process-wide, and tests here change some of
    // them. They are therefore set again before each test, not just once.
    void init() {
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
        m_config = std::make_unique<TemporaryConfigFolder>();
        settings::module1().Sprache = 0;
        settings::module1().AppPath = m_dir->path();
        QCoreApplication::setApplicationVersion(QString());
        platform::setApplicationTitle(QString());
    }
    // The configuration goes right after the test, while the temporary folder stays until the next
    // init replaces it.
    void cleanup() { m_config.reset(); }

    // Missing parts count as 0, so "3" becomes 3.0.0, and a fourth part is cut off. Only an empty
    // version falls back to 1.0.0.
    void threeVersionNumbers_data() {
        QTest::addColumn<QString>("version");
        QTest::addColumn<QString>("text");
        QTest::newRow("three") << "2.5.7"
                               << "Version 2.5.7";
        QTest::newRow("four: the build number is not shown") << "2.5.7.9"
                                                             << "Version 2.5.7";
        QTest::newRow("one") << "3"
                             << "Version 3.0.0";
        QTest::newRow("none") << ""
                              << "Version 1.0.0";
    }
    void threeVersionNumbers() {
        QFETCH(QString, version);
        QFETCH(QString, text);
        // The text is checked twice: straight from versionsText, and through the label. For the
        // label the application version must be set before the window is built, because the label
        // is read right after construction.
        QCOMPARE(AboutForm::versionsText(version), text);
        QCoreApplication::setApplicationVersion(version);
        AboutForm about({});
        QCOMPARE(about.lblVersion->text(), text);
    }

    void captions_data() {
        QTest::addColumn<int>("sprache");
        QTest::newRow("German") << 0;
        QTest::newRow("English") << 3000;
    }
    // Only the history link is compared with a text of the current language. The title, the
    // buttons and the program name are expected to be the same for 0 and 3000.
    void captions() {
        QFETCH(int, sprache);
        settings::module1().Sprache = sprache;
        AboutForm about({});
        QCOMPARE(about.windowTitle(), QString("Version"));
        QCOMPARE(about.cmdOK->text(), QString("&OK"));
        QCOMPARE(about.cmdSysInfo->text(), QString("&System Info..."));
        QCOMPARE(about.lblGeschichteDieserSoftware->text(), settings::text(1108));
        QCOMPARE(about.lblTitle->text(), QString("WENDRIK Lumivo"));
        QVERIFY(about.lblTitle->font().bold());
        QVERIFY(about.lblVersion->font().bold());
        QVERIFY(about.lblGeschichteDieserSoftware->font().italic());
        // Equal smallest and largest sizes mean that the user cannot resize the window.
        QCOMPARE(about.minimumSize(), about.maximumSize());
    }

    // Heights and widths are rounded to whole twips, then halved dropping the
    // remainder.
    void centring_data() {
        QTest::addColumn<QRectF>("viewer");
        QTest::addColumn<QPoint>("erwartet");
        QTest::newRow("even") << QRectF(1500, 750, 12000, 9000)
                              << QPoint(1500 + 6000 - 2985, 750 + 4500 - 1950);
        // 10001 / 2 gives 5000 and 7001 / 2 gives 3500. Less half the window, 2985 and 1950, the
        // position is (2015, 1550).
        QTest::newRow("odd sizes") << QRectF(0, 0, 10001, 7001) << QPoint(5000 - 2985, 3500 - 1950);
        // 10000.6 becomes 10001 and 7000.4 becomes 7000 before halving, which again leads to 5000
        // and 3500.
        QTest::newRow("rounded first")
            << QRectF(0, 0, 10000.6, 7000.4) << QPoint(5000 - 2985, 3500 - 1950);
        // The result is (-1185, -650): a window larger than the viewer sticks out on the left and
        // at the top, and the position is not held at zero.
        QTest::newRow("smaller than the window")
            << QRectF(300, 300, 3000, 2000) << QPoint(300 + 1500 - 2985, 300 + 1000 - 1950);
    }
    void centring() {
        QFETCH(QRectF, viewer);
        QFETCH(QPoint, erwartet);
        QCOMPARE(AboutForm::zentriert(viewer, QSizeF(5970, 3900)), erwartet);
    }

    void placementInWindowMode() {
        QWidget viewer;
        viewer.setGeometry(100, 50, 800, 600);
        viewer.show();
        QVERIFY(QTest::qWaitForWindowExposed(&viewer));
        AboutForm about({&viewer, [] { return true; }});
        // The frame counts as part of the viewer, so the expected centre is that of the outer
        // rectangle, not of the client area.
        const QRect v = viewer.frameGeometry();
        const auto tw = [](int px, bool x) {
            return long(
                std::lround(x ? platform::pixelsToTwipsX(px) : platform::pixelsToTwipsY(px)));
        };
        // The sum is made in twips and turned into pixels once at the end. Halving in pixels would
        // round at another point and could miss the real position by a pixel.
        const long left = tw(v.left(), true) + tw(v.width(), true) / 2 - 5970 / 2;
        const long top = tw(v.top(), false) + tw(v.height(), false) / 2 - 3900 / 2;
        QCOMPARE(about.pos(),
                 QPoint(platform::twipsToPixelsX(left), platform::twipsToPixelsY(top)));
        // The viewer is the same, so only the mode callback can account for the different place.
        AboutForm vollbild({&viewer, [] { return false; }});
        QVERIFY(vollbild.pos() != about.pos());
    }

    // OK, Enter and Esc close the window.
    void okEnterAndEscClose_data() {
        QTest::addColumn<int>("weg"); // 0 click, 1 Enter, 2 Esc
        QTest::newRow("OK") << 0;
        QTest::newRow("Enter") << 1;
        QTest::newRow("Esc") << 2;
    }
    void okEnterAndEscClose() {
        QFETCH(int, weg);
        AboutForm about({});
        about.show();
        QVERIFY(QTest::qWaitForWindowExposed(&about));
        // The click goes to the button, but the keys go to the window itself, so they must work
        // without the button being addressed.
        if (weg == 0)
            QTest::mouseClick(about.cmdOK, Qt::LeftButton);
        else
            QTest::keyClick(&about, weg == 1 ? Qt::Key_Return : Qt::Key_Escape);
        QVERIFY(!about.isVisible());
    }

    // PATH present: that program starts, and the location is not looked at.
    void sysInfoFromThePathValue() {
        // Both programs can run and each leaves a mark of its own, so a wrong choice shows by
        // which file appears.
        ScriptedDialogs script;
        const QString pathMark = m_dir->filePath("path-ran");
        const QString locationMark = m_dir->filePath("location-ran");
        setMachineValue(sysInfoKey, "PATH", markingProgram(m_dir->filePath("sysinfo"), pathMark));
        QDir(m_dir->path()).mkpath("tools");
        markingProgram(m_dir->filePath("tools/MSINFO32.EXE"), locationMark);
        setMachineValue(locationKey, "MSINFO", m_dir->filePath("tools"));
        AboutForm about({});
        about.show();
        QTest::mouseClick(about.cmdSysInfo, Qt::LeftButton);
        // The check for a missing mark needs this wait. Without it a wrongly started program might
        // write its mark only after the test had looked.
        startedProgramsEnded();
        QVERIFY(QFile::exists(pathMark));
        QVERIFY(!QFile::exists(locationMark));
        QVERIFY(script.shown().isEmpty());
        QVERIFY(about.isVisible());
    }

    // Without PATH, the folder of MSINFO holds the program MSINFO32.EXE.
    void sysInfoFromTheLocationValue() {
        ScriptedDialogs script;
        const QString mark = m_dir->filePath("location-ran");
        QDir(m_dir->path()).mkpath("tools");
        markingProgram(m_dir->filePath("tools/MSINFO32.EXE"), mark);
        // The value's name is written in small letters here and in capitals in the other tests;
        // the window has to find it either way.
        setMachineValue(locationKey, "msinfo", m_dir->filePath("tools"));
        AboutForm about({});
        about.StartSysInfo();
        // The program runs detached and may need a moment, so the mark is polled for instead of
        // being expected at once.
        QTRY_VERIFY(QFile::exists(mark));
        QVERIFY(script.shown().isEmpty());
    }

    // Every way that finds no startable program ends in the same message.
    void sysInfoUnavailable_data() {
        QTest::addColumn<QString>("path");     // "" none; "%1" the temporary folder
        QTest::addColumn<QString>("location"); // the same
        QTest::newRow("nothing") << ""
                                 << "";
        QTest::newRow("MSINFO without MSINFO32.EXE") << ""
                                                     << "%1/tools";
        QTest::newRow("PATH names no program") << "%1/missing"
                                               << "";
        QTest::newRow("PATH names a file that does not run") << "%1/plain.txt"
                                                             << "";
        QTest::newRow("PATH empty") << "%1"
                                    << "";
    }
    void sysInfoUnavailable() {
        QFETCH(QString, path);
        QFETCH(QString, location);
        // The folder exists but stays empty, so the MSINFO row fails for want of the program and
        // not for want of the folder.
        QDir(m_dir->path()).mkpath("tools");
        QVERIFY(writeFile(m_dir->filePath("plain.txt"), "no program"));
        // An empty column writes no value at all. Exactly "%1" writes a PATH whose text is empty,
        // and a longer entry such as "%1/missing" gets the temporary folder put in.
        if (!path.isEmpty())
            setMachineValue(sysInfoKey, "PATH", path == "%1" ? QString() : path.arg(m_dir->path()));
        if (!location.isEmpty())
            setMachineValue(locationKey, "MSINFO", location.arg(m_dir->path()));
        ScriptedDialogs script;
        // The answer has to be ready before the click, because the message appears while the click
        // is still being handled.
        script.answer(platform::Answer::Ok);
        AboutForm about({});
        about.show();
        QTest::mouseClick(about.cmdSysInfo, Qt::LeftButton);
        QCOMPARE(script.texts(), QStringList{unavailable});
        QCOMPARE(script.shown().first().buttons, platform::Buttons::Ok);
        QVERIFY(about.isVisible());
    }

    // The value as the registry holds it: a text, a number in the form the
    // window makes of it, other types leave the text as it was; a missing
    // key or value, another root key and a value too long for the window's
    // buffer read nothing.
    void readingAValue_data() {
        QTest::addColumn<quint32>("root");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("read");
        QTest::addColumn<QString>("text");
        const quint32 machine = AboutForm::HKEY_LOCAL_MACHINE;
        QTest::newRow("text, names in other letter case") << machine << "Path" << true << "/opt/x";
        // 258 is 0x0102, held as the bytes 02 01 00 00. Without the last zero byte 02 01 00
        // remain; read from the end, and written in hex without padding, they give 0, 1, 2 and so
        // "&h012".
        QTest::newRow("number: bytes from the last, the zero byte at its end dropped")
            << machine << "Number" << true << "&h012";
        // The read is reported as a success although the text passed in is not touched.
        QTest::newRow("binary: the text stays") << machine << "Bytes" << true << "old";
        // The closing zero counts too: 1023 characters fill 1024 bytes and still fit, while the
        // 1024 characters of the next row need 1025.
        QTest::newRow("1024 bytes") << machine << "Full" << true << QString(1023, QLatin1Char('x'));
        QTest::newRow("1025 bytes") << machine << "Long" << false << "";
        QTest::newRow("missing value") << machine << "Other" << false << "";
        QTest::newRow("current user") << 0x80000001u << "PATH" << false << "";
    }
    void readingAValue() {
        QFETCH(quint32, root);
        QFETCH(QString, name);
        QFETCH(bool, read);
        QFETCH(QString, text);
        setMachineValue(sysInfoKey, "PATH", "/opt/x");
        setMachineValue(sysInfoKey, "Full", QString(1023, QLatin1Char('x')));
        setMachineValue(sysInfoKey, "Long", QString(1024, QLatin1Char('x')));
        const auto machine = registry::Root::LocalMachine;
        QVERIFY(registry::setValue(machine, sysInfoKey, "Number", registry::dwordValue(258)));
        QVERIFY(registry::setValue(machine, sysInfoKey, "Bytes", {registry::Type::Binary, "ab"}));
        // The starting text tells two outcomes apart: a binary value leaves "old" standing, while
        // a failed read has to empty it.
        QString wert = "old";
        QCOMPARE(
            AboutForm::GetKeyValue(root, "software\\microsoft\\shared tools\\msinfo", name, wert),
            read);
        QCOMPARE(wert, text);
    }

    // The history file of the language; the caption stays German.
    void historyOfTheLanguage_data() {
        QTest::addColumn<int>("sprache");
        QTest::addColumn<QString>("text");
        QTest::newRow("German") << 0 << QString::fromUtf8("Die Geschichte für alle");
        QTest::newRow("English") << 3000 << "The history";
    }
    void historyOfTheLanguage() {
        QFETCH(int, sprache);
        QFETCH(QString, text);
        // Both files are there in every row, so only the language can decide which one is shown.
        // In the German text \'fc is the RTF escape for the letter ü.
        QVERIFY(writeFile(m_dir->filePath("Help/Deutsch/ReadmeGeschichteDieserSoftware.rtf"),
                          "{\\rtf1\\ansi Die Geschichte f\\'fcr alle\\par}"));
        QVERIFY(writeFile(m_dir->filePath("Help/English/ReadmeHistoryOfThisSoftware.rtf"),
                          "{\\rtf1\\ansi The history\\par}"));
        settings::module1().Sprache = sprache;
        ScriptedDialogs script;
        frmGeschichteDieserSoftware g({});
        // The closing \par may leave an empty line at the end, which trimmed removes before
        // comparing.
        QCOMPARE(g.RichTextBox1->toPlainText().trimmed(), text);
        QCOMPARE(g.windowTitle(), QString("Geschichte dieser Software"));
        QVERIFY(g.RichTextBox1->isReadOnly());
        QVERIFY(script.shown().isEmpty());
        QVERIFY(!script.ended());
    }

    // A missing history file is reported in the window; nothing else happens.
    void aMissingHistoryFileIsReportedInTheWindow() {
        // Only the German file exists while the language is English, so falling back to the other
        // language would show up as "German only".
        QVERIFY(writeFile(m_dir->filePath("Help/Deutsch/ReadmeGeschichteDieserSoftware.rtf"),
                          "{\\rtf1 German only}"));
        settings::module1().Sprache = 3000;
        ScriptedDialogs script;
        frmGeschichteDieserSoftware g({});
        const QString shown = g.RichTextBox1->toPlainText();
        QVERIFY2(shown.startsWith(settings::text(1115)), qPrintable(shown));
        QVERIFY(shown.endsWith(QStringLiteral("ReadmeHistoryOfThisSoftware.rtf")));
        QVERIFY(!shown.contains(QStringLiteral("German only")));
        QVERIFY(script.shown().isEmpty());
        QVERIFY(!script.ended());
    }

    // The text area stays 200 twips narrower and 500 twips lower than the
    // window; a window made too small leaves a side as it was.
    void theTextAreaFollowsTheWindow() {
        frmGeschichteDieserSoftware g({});
        g.show();
        QVERIFY(QTest::qWaitForWindowExposed(&g));
        const auto prüfen = [&] {
            const QSize aussen = g.frameGeometry().size();
            QCOMPARE(g.RichTextBox1->width(), aussen.width() - platform::twipsToPixelsX(200));
            QCOMPARE(g.RichTextBox1->height(), aussen.height() - platform::twipsToPixelsY(500));
        };
        prüfen();
        g.resize(900, 520);
        // The window system may carry out a resize later, so the new size is awaited before the
        // text area is measured.
        QTRY_COMPARE(g.size(), QSize(900, 520));
        prüfen();
        // The width shrinks while the height grows, so each side has to follow on its own.
        g.resize(300, 700);
        QTRY_COMPARE(g.size(), QSize(300, 700));
        prüfen();
        const QSize vorher = g.RichTextBox1->size();
        // At 96 dpi the margins are about 13 and 33 pixels, more than the 5 x 5 window offers, so
        // the text area must keep its earlier size. The lower minimum size is what lets the window
        // get this small.
        g.setMinimumSize(1, 1);
        g.resize(5, 5);
        QTRY_COMPARE(g.size(), QSize(5, 5));
        QCOMPARE(g.RichTextBox1->size(), vorher);
    }

    // Window mode: the viewer's top, left and width, the window's own height.
    void historyPlacementInWindowMode() {
        QWidget viewer;
        viewer.setGeometry(80, 40, 700, 500);
        viewer.show();
        QVERIFY(QTest::qWaitForWindowExposed(&viewer));
        // Built without a viewer, this window shows the height that the placed one must keep.
        frmGeschichteDieserSoftware frei({});
        frmGeschichteDieserSoftware g({&viewer, [] { return true; }});
        QCOMPARE(g.pos(), viewer.frameGeometry().topLeft());
        QVERIFY(g.width() <= viewer.frameGeometry().width());
        // The width may fall short of the viewer's by up to 120 twips, 8 pixels at 96 dpi, but may
        // never exceed it.
        QVERIFY(g.width() >= viewer.frameGeometry().width() - platform::twipsToPixelsX(120));
        QCOMPARE(g.height(), frei.height());
    }

    // The link opens the history window modally over the version window.
    void theLinkOpensTheHistoryModally() {
        AboutForm about({});
        about.show();
        QVERIFY(QTest::qWaitForWindowExposed(&about));
        QString modal;
        // The click below does not return until the modal window is closed, so the closing must be
        // arranged beforehand. The timer fires inside the modal window's own event loop, notes its
        // name and closes it.
        QTimer::singleShot(0, this, [&] {
            if (QWidget* w = QApplication::activeModalWidget()) {
                modal = w->objectName();
                w->close();
            }
        });
        // A second try after five seconds keeps the test from hanging if the first timer came too
        // early. It captures no local variables, since it may fire after this function has
        // returned.
        QTimer::singleShot(5000, this, [] {
            if (QWidget* w = QApplication::activeModalWidget())
                w->close();
        });
        QTest::mouseClick(about.lblGeschichteDieserSoftware, Qt::LeftButton);
        QCOMPARE(modal, QString("frmGeschichteDieserSoftware"));
        QVERIFY(about.isVisible());
    }
};

} // namespace

QTEST_MAIN(AboutFormTest)
#include "tst_aboutform.moc"
