// A drag source for the end-to-end tests: a small window that offers the
// files named on its command line as a file manager does when a left-button
// drag starts in it (text/uri-list: file:// URLs, percent-encoded, CR LF
// after every line), over XDND to whatever window the drag ends on.
//
//   ziehquelle FILE...
//   ziehquelle --text TEXT     plain text instead, as a word processor drags
//                              a selection (text/plain, no file list)
//
// It tells on stdout, one line each, what a script driving the drag with
// xdotool must wait for, so that no step relies on time:
//   fenster <id>       the window is shown (its X window id)
//   gezogen            the drag has begun; the pointer may go to the target
//   status <action>    the window under the pointer answered: copy, move,
//                      link, or ignore when it refuses the drop
//   fallen <action>    the button was released; the drop went out with this
//                      action (ignore: nothing was dropped)
//   anfrage <format>   the target asked for the files in this format (a
//                      selection request, answered by Qt's drag code)
//   beendet <0|1>      the target has handled the drop (XdndFinished;
//                      1: accepted), so its drop handler has returned
#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QByteArray>
#include <QDrag>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QMimeData>
#include <QMouseEvent>
#include <QPoint>
#include <QStringList>
#include <QUrl>
#include <QVBoxLayout>
#include <QWidget>

#include <xcb/xcb.h>

#include <cstdio>
#include <cstdlib>

namespace {

void melden(const QByteArray& zeile) {
    std::fputs(zeile.constData(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

QByteArray aktion(Qt::DropAction a) {
    switch (a) {
    case Qt::CopyAction:
        return "copy";
    case Qt::MoveAction:
        return "move";
    case Qt::LinkAction:
        return "link";
    default:
        return "ignore";
    }
}

// What a file manager puts on the clipboard of a drag: one URL a line, each
// line ended by CR LF, blanks and umlauts percent-encoded (UTF-8).
QByteArray uriListe(const QStringList& dateien) {
    QByteArray liste;
    for (const QString& datei : dateien)
        liste += QUrl::fromLocalFile(QFileInfo(datei).absoluteFilePath()).toEncoded() + "\r\n";
    return liste;
}

// Qt's drag code takes the target's requests for the data and its
// XdndFinished without telling anyone; the script needs the latter to know
// that the target's drop handler is done, and the former shows that the
// target read this drag's files.
class EndeFilter final : public QAbstractNativeEventFilter {
public:
    explicit EndeFilter(xcb_connection_t* verbindung) : m_verbindung(verbindung) {
        const char name[] = "XdndFinished";
        xcb_intern_atom_reply_t* antwort = xcb_intern_atom_reply(
            verbindung, xcb_intern_atom(verbindung, 0, sizeof name - 1, name), nullptr);
        if (antwort) {
            m_finished = antwort->atom;
            std::free(antwort);
        }
    }

    bool nativeEventFilter(const QByteArray& typ, void* nachricht, qintptr*) override {
        if (typ != "xcb_generic_event_t" || m_finished == XCB_ATOM_NONE)
            return false;
        const auto* ereignis = static_cast<const xcb_generic_event_t*>(nachricht);
        if ((ereignis->response_type & 0x7f) == XCB_SELECTION_REQUEST) {
            const auto* anfrage = static_cast<const xcb_selection_request_event_t*>(nachricht);
            melden("anfrage " + atomName(anfrage->target));
            return false;
        }
        if ((ereignis->response_type & 0x7f) != XCB_CLIENT_MESSAGE)
            return false;
        const auto* botschaft = static_cast<const xcb_client_message_event_t*>(nachricht);
        if (botschaft->type == m_finished)
            melden(QByteArray("beendet ") + ((botschaft->data.data32[1] & 1) ? "1" : "0"));
        return false;
    }

private:
    QByteArray atomName(xcb_atom_t atom) const {
        QByteArray name;
        xcb_get_atom_name_reply_t* antwort =
            xcb_get_atom_name_reply(m_verbindung, xcb_get_atom_name(m_verbindung, atom), nullptr);
        if (antwort) {
            name =
                QByteArray(xcb_get_atom_name_name(antwort), xcb_get_atom_name_name_length(antwort));
            std::free(antwort);
        }
        return name;
    }

    xcb_connection_t* m_verbindung;
    xcb_atom_t m_finished = XCB_ATOM_NONE;
};

class Ziehquelle final : public QWidget {
public:
    // Files, or the text to offer when dateien is empty.
    Ziehquelle(QStringList dateien, QString text)
        : m_dateien(std::move(dateien)), m_text(std::move(text)) {
        setWindowTitle(QStringLiteral("Ziehquelle"));
        auto* anzeige =
            new QLabel(m_dateien.isEmpty() ? m_text : m_dateien.join(QLatin1Char('\n')), this);
        anzeige->setAttribute(Qt::WA_TransparentForMouseEvents);
        anzeige->setWordWrap(true);
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(anzeige);
        resize(300, 200);
    }

protected:
    void mousePressEvent(QMouseEvent* e) override {
        if (e->button() == Qt::LeftButton)
            m_start = e->position().toPoint();
    }

    void mouseMoveEvent(QMouseEvent* e) override {
        if (!(e->buttons() & Qt::LeftButton) ||
            (e->position().toPoint() - m_start).manhattanLength() <
                QApplication::startDragDistance())
            return;
        auto* daten = new QMimeData;
        if (m_dateien.isEmpty())
            daten->setText(m_text);
        else
            daten->setData(QStringLiteral("text/uri-list"), uriListe(m_dateien));
        auto* zug = new QDrag(this);
        zug->setMimeData(daten);
        connect(zug, &QDrag::actionChanged, this,
                [](Qt::DropAction a) { melden("status " + aktion(a)); });
        melden("gezogen");
        const Qt::DropAction ergebnis =
            zug->exec(Qt::CopyAction | Qt::MoveAction | Qt::LinkAction, Qt::CopyAction);
        melden("fallen " + aktion(ergebnis));
    }

private:
    QStringList m_dateien;
    QString m_text;
    QPoint m_start;
};

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QStringList dateien = app.arguments().mid(1);
    QString text;
    if (dateien.size() == 2 && dateien[0] == QLatin1String("--text")) {
        text = dateien[1];
        dateien.clear();
    }
    if (dateien.isEmpty() && text.isEmpty()) {
        std::fputs("usage: ziehquelle FILE... | ziehquelle --text TEXT\n", stderr);
        return 2;
    }
    auto* x11 = app.nativeInterface<QNativeInterface::QX11Application>();
    if (!x11) {
        std::fputs("ziehquelle: needs an X server (QT_QPA_PLATFORM=xcb)\n", stderr);
        return 2;
    }
    EndeFilter ende(x11->connection());
    app.installNativeEventFilter(&ende);

    Ziehquelle fenster(dateien, text);
    fenster.show();
    melden("fenster " + QByteArray::number(qulonglong(fenster.winId())));
    return app.exec();
}
