// The directory of top-level windows: the X server's window tree, with and
// without a window manager's frames, and the registry of titles for
// sessions without an X server.
#include "windowdir/registeredtitles.h"
#include "windowdir/windowdir.h"
#include "windowdir/x11titles.h"

#include "scopedenv.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>

using namespace platform::windowdir;

namespace {

// An X server of the test's own (Xvfb), which tells its display number on
// its standard output once it accepts connections.
class PrivateXServer {
public:
    PrivateXServer() {
        if (QStandardPaths::findExecutable(QStringLiteral("Xvfb")).isEmpty())
            return;
        m_server.start(QStringLiteral("Xvfb"), {QStringLiteral("-displayfd"), QStringLiteral("1"),
                                                QStringLiteral("-nolisten"), QStringLiteral("tcp"),
                                                QStringLiteral("-screen"), QStringLiteral("0"),
                                                QStringLiteral("640x480x24")});
        QByteArray number;
        while (!number.contains('\n') && m_server.waitForReadyRead(60000))
            number += m_server.readAllStandardOutput();
        if (number.contains('\n'))
            m_display = ':' + number.trimmed();
    }
    ~PrivateXServer() {
        if (m_server.state() != QProcess::NotRunning) {
            m_server.terminate();
            m_server.waitForFinished(30000);
        }
    }
    QByteArray display() const { return m_display; }

private:
    QProcess m_server;
    QByteArray m_display;
};

xcb_atom_t atom(xcb_connection_t* c, const char* name) {
    xcb_intern_atom_reply_t* r = xcb_intern_atom_reply(
        c, xcb_intern_atom(c, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr);
    const xcb_atom_t a = r ? r->atom : XCB_NONE;
    std::free(r);
    return a;
}

xcb_window_t window(xcb_connection_t* c, xcb_window_t parent, xcb_screen_t* screen) {
    const xcb_window_t w = xcb_generate_id(c);
    xcb_create_window(c, XCB_COPY_FROM_PARENT, w, parent, 0, 0, 50, 50, 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, 0, nullptr);
    return w;
}

void text(xcb_connection_t* c, xcb_window_t w, xcb_atom_t property, xcb_atom_t type,
          const QByteArray& value) {
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, w, property, type, 8,
                        static_cast<uint32_t>(value.size()), value.constData());
}

} // namespace

class WindowDirTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Windows as programs and a window manager leave them: titles in UTF-8
    // or Latin-1, hidden windows, windows inside a manager's frame, and
    // windows without a title.
    void titlesOfTheXServersTopLevelWindows() {
        PrivateXServer server;
        if (server.display().isEmpty())
            QSKIP("no Xvfb to run an X server of the test's own");
        xcb_connection_t* c = xcb_connect(server.display().constData(), nullptr);
        QVERIFY(!xcb_connection_has_error(c));
        xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
        const xcb_atom_t netWmName = atom(c, "_NET_WM_NAME");
        const xcb_atom_t utf8 = atom(c, "UTF8_STRING");
        const xcb_atom_t wmState = atom(c, "WM_STATE");

        // Without a window manager: a shown window with both names (the
        // UTF-8 one counts), a hidden one with only the old name in Latin-1.
        const xcb_window_t shown = window(c, screen->root, screen);
        text(c, shown, netWmName, utf8, QStringLiteral("Lumivo-/alben/Köln").toUtf8());
        text(c, shown, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, "Lumivo-old");
        xcb_map_window(c, shown);
        const xcb_window_t hidden = window(c, screen->root, screen);
        text(c, hidden, XCB_ATOM_WM_NAME, XCB_ATOM_STRING,
             QStringLiteral("Lumivo-Würzburg").toLatin1());
        // A manager's frame without a title of its own around a program's
        // window (which carries WM_STATE), with a decoration window beside
        // it whose title is not the program's.
        const xcb_window_t frame = window(c, screen->root, screen);
        const xcb_window_t decoration = window(c, frame, screen);
        text(c, decoration, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, "decoration");
        const xcb_window_t inner = window(c, frame, screen);
        const xcb_window_t client = window(c, inner, screen);
        const uint32_t state[2] = {1, 0};
        xcb_change_property(c, XCB_PROP_MODE_REPLACE, client, wmState, wmState, 32, 2, state);
        text(c, client, netWmName, utf8, "Lumivo-/alben/zwei");
        xcb_map_window(c, frame);
        // A window without any title is left out.
        window(c, screen->root, screen);
        // A round trip: the server has done all of the above.
        free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));

        const auto titles = x11TopLevelTitles(server.display());
        QVERIFY(titles.has_value());
        QStringList sorted = *titles;
        sorted.sort();
        QCOMPARE(sorted, (QStringList{QStringLiteral("Lumivo-/alben/Köln"),
                                      QStringLiteral("Lumivo-/alben/zwei"),
                                      QStringLiteral("Lumivo-Würzburg")}));

        // A window that is gone is gone from the directory.
        xcb_destroy_window(c, hidden);
        free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
        QCOMPARE(x11TopLevelTitles(server.display())->size(), 2);
        xcb_disconnect(c);
    }

    void aDisplayThatCannotBeReachedGivesNothing() {
        QVERIFY(!x11TopLevelTitles(QByteArrayLiteral(":32000")).has_value());
    }

    // Each program's entries follow its titles; entries of programs that no
    // longer run count for nothing and are cleared away.
    void theRegistryKeepsTheTitlesOfRunningPrograms() {
        QTemporaryDir dir;
        const QString folder = dir.filePath(QStringLiteral("vadud-windows"));
        TitleRegistry registry(folder);
        QVERIFY(QFileInfo(folder).isDir());
        QCOMPARE(QFileInfo(folder).permissions() &
                     (QFile::ReadOther | QFile::WriteOther | QFile::ReadGroup | QFile::WriteGroup),
                 QFileDevice::Permissions());
        QVERIFY(registry.write(1, QStringLiteral("Lumivo-/a")));
        QVERIFY(registry.write(2, QStringLiteral("Lumivo-/ä b")));
        QVERIFY(registry.write(1, QStringLiteral("Lumivo-/c")));

        // A program that crashed: its process is gone.
        QFile dead(QDir(folder).filePath(QStringLiteral("999999999-1")));
        QVERIFY(dead.open(QIODevice::WriteOnly));
        dead.write("1\nLumivo-/dead");
        dead.close();
        // The process id is in use, but by a program that started at another
        // time than the one registered.
        QFile reused(QDir(folder).filePath(QStringLiteral("1-1")));
        QVERIFY(reused.open(QIODevice::WriteOnly));
        reused.write("0\nLumivo-/reused");
        reused.close();

        QStringList titles = registry.titles();
        titles.sort();
        QCOMPARE(titles, (QStringList{QStringLiteral("Lumivo-/c"), QStringLiteral("Lumivo-/ä b")}));
        QVERIFY(!dead.exists());
        QVERIFY(!reused.exists());

        registry.remove(1);
        QCOMPARE(registry.titles(), QStringList{QStringLiteral("Lumivo-/ä b")});
        // A second registry on the same folder reads the same entries.
        QCOMPARE(TitleRegistry(folder).titles(), QStringList{QStringLiteral("Lumivo-/ä b")});
    }

    // A registered window's entry follows its title and goes with it.
    void aRegisteredWindowFollowsItsTitle() {
        QTemporaryDir dir;
        const QString folder = dir.filePath(QStringLiteral("vadud-windows"));
        auto window = std::make_unique<QWidget>();
        window->setWindowTitle(QStringLiteral("Lumivo-/a"));
        registerTitleIn(window.get(), folder);
        const TitleRegistry registry(folder);
        QCOMPARE(registry.titles(), QStringList{QStringLiteral("Lumivo-/a")});
        window->setWindowTitle(QStringLiteral("DatensatzNr.21"));
        QCOMPARE(registry.titles(), QStringList{QStringLiteral("DatensatzNr.21")});
        window.reset();
        QCOMPARE(registry.titles(), QStringList());
        QCOMPARE(QDir(folder).entryList(QDir::Files), QStringList());
    }

    // One folder per display below the user's run-time folder, which all of
    // the user's sessions share.
    void theSessionFolderLiesInTheRuntimeFolder_data() {
        QTest::addColumn<QByteArray>("wayland");
        QTest::addColumn<QByteArray>("x11");
        QTest::addColumn<QString>("folder");
        const QString base = QStringLiteral("/run/user/1000/vadud-windows/");
        QTest::newRow("Wayland") << QByteArray("wayland-1") << QByteArray(":0")
                                 << base + "wayland-1";
        QTest::newRow("Wayland by path") << QByteArray("/run/user/1000/wayland-2") << QByteArray()
                                         << base + "%2Frun%2Fuser%2F1000%2Fwayland-2";
        QTest::newRow("X display") << QByteArray() << QByteArray(":1") << base + "%3A1";
        QTest::newRow("neither: the window system")
            << QByteArray() << QByteArray() << base + QGuiApplication::platformName();
    }
    void theSessionFolderLiesInTheRuntimeFolder() {
        QFETCH(QByteArray, wayland);
        QFETCH(QByteArray, x11);
        QFETCH(QString, folder);
        const ScopedEnv waylandDisplay("WAYLAND_DISPLAY", wayland);
        const ScopedEnv display("DISPLAY", x11);
        {
            const ScopedEnv runtime("XDG_RUNTIME_DIR", "/run/user/1000");
            QCOMPARE(TitleRegistry::sessionFolder(), folder);
        }
        const ScopedEnv none("XDG_RUNTIME_DIR", QByteArray());
        QCOMPARE(TitleRegistry::sessionFolder(), QString());
        QVERIFY(!TitleRegistry(QString()).write(1, QStringLiteral("x")));
        QVERIFY(TitleRegistry(QString()).titles().isEmpty());
    }

    // A copy of the program on another display of the same user is no
    // second copy for a drag: its titles are not among this display's.
    void aCopyOnAnotherDisplayIsNotSeen() {
        QTemporaryDir runtime;
        const ScopedEnv runtimeDir("XDG_RUNTIME_DIR", runtime.path().toUtf8());
        const ScopedEnv display("DISPLAY", QByteArray());
        QString here;
        QString there;
        {
            const ScopedEnv wayland("WAYLAND_DISPLAY", "wayland-0");
            here = TitleRegistry::sessionFolder();
        }
        {
            const ScopedEnv wayland("WAYLAND_DISPLAY", "wayland-1");
            there = TitleRegistry::sessionFolder();
        }
        QVERIFY(TitleRegistry(there).write(1, QStringLiteral("Lumivo-/dort")));
        QVERIFY(TitleRegistry(here).write(2, QStringLiteral("Lumivo-/hier")));
        QCOMPARE(TitleRegistry(here).titles(), QStringList{QStringLiteral("Lumivo-/hier")});
        QCOMPARE(TitleRegistry(there).titles(), QStringList{QStringLiteral("Lumivo-/dort")});
    }
};

QTEST_MAIN(WindowDirTest)
#include "tst_windowdir.moc"
