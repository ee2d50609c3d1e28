/*
 * Turns the bytes of a list file into its items. diaText decodes them, Leser walks the text one
 * item and one separator at a time, and diaLesen collects the items until the text ends or the
 * first error stops it. The result then holds the error with its place, and the items read before
 * it stay in the list.
 */
#include "slideshow/diadatei.h"

#include "codepage/cp1252.h"
#include "files/displayname.h"

#include <QStringDecoder>

namespace slideshow {

namespace {

bool istZeilenende(QChar c) {
    return c == QLatin1Char('\r') || c == QLatin1Char('\n');
}

// Walks the text item by item, as the list file's reader takes it.
class Leser {
public:
    explicit Leser(const QString& text) : m_text(text) {}

    bool amEnde() const { return m_pos >= m_text.size(); }

    // The next item; false when a quote is not closed.
    bool nächstes(QString& element) {
        element.clear();
        // Blanks before an item are dropped, but those after an unquoted one stay part of it.
        while (!amEnde() && m_text.at(m_pos) == QLatin1Char(' '))
            ++m_pos;
        m_elementZeile = m_zeile;
        if (!amEnde() && m_text.at(m_pos) == QLatin1Char('"')) {
            const int offen = m_zeile;
            // The search runs across commas and line ends, so a quoted item may hold both; if it
            // fails, the line of the opening quote is reported.
            const qsizetype zu = m_text.indexOf(QLatin1Char('"'), m_pos + 1);
            if (zu < 0) {
                m_offeneZeile = offen;
                return false;
            }
            element = m_text.mid(m_pos + 1, zu - m_pos - 1);
            // Line feeds inside the quotes are counted too, or the line numbers of later errors
            // would be too low.
            m_zeile += int(element.count(QLatin1Char('\n')));
            m_pos = zu + 1;
            // Whatever stands between the closing quote and the separator
            // is not part of the item.
            while (!amEnde() && m_text.at(m_pos) != QLatin1Char(',') &&
                   !istZeilenende(m_text.at(m_pos)))
                ++m_pos;
        } else {
            const qsizetype anfang = m_pos;
            while (!amEnde() && m_text.at(m_pos) != QLatin1Char(',') &&
                   !istZeilenende(m_text.at(m_pos)))
                ++m_pos;
            element = m_text.mid(anfang, m_pos - anfang);
        }
        // Taking exactly one separator makes "a,,b" yield an empty second item, while a single
        // comma or line end at the end of the text adds none.
        trennerÜberspringen();
        return true;
    }

    int offeneZeile() const { return m_offeneZeile; }
    // The line the last item began on.
    int elementZeile() const { return m_elementZeile; }

private:
    // One comma, or one line end (CR LF, LF or CR).
    void trennerÜberspringen() {
        if (amEnde())
            return;
        const QChar c = m_text.at(m_pos);
        if (c == QLatin1Char(',')) {
            ++m_pos;
            return;
        }
        ++m_pos;
        ++m_zeile;
        // CR LF has to go as a pair: an LF left behind would read as an empty item and count the
        // line twice.
        if (c == QLatin1Char('\r') && !amEnde() && m_text.at(m_pos) == QLatin1Char('\n'))
            ++m_pos;
    }

    // Only a reference, so the text must outlive the reader; diaLesen holds it in a local
    // variable.
    const QString& m_text;
    qsizetype m_pos = 0;
    int m_zeile = 1;
    int m_offeneZeile = 0;
    int m_elementZeile = 1;
};

} // namespace

QString diaText(const QByteArray& bytes) {
    // Stateless makes a sequence cut off at the end count as an error instead of waiting for more
    // bytes.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    if (!utf8.hasError()) {
        // A byte order mark left in place would become part of the first item and hide its opening
        // quote.
        if (text.startsWith(QChar(0xFEFF)))
            text.remove(0, 1);
        return text;
    }
    // One invalid sequence discards the whole UTF-8 result, and each byte then becomes one
    // character: E4 gives ä.
    text.clear();
    text.reserve(bytes.size());
    for (const char byte : bytes)
        text += platform::cp1252::toUnicode(static_cast<unsigned char>(byte));
    return text;
}

DiaInhalt diaLesen(const QByteArray& bytes) {
    DiaInhalt inhalt;
    // Checked before decoding, so an oversized file costs no conversion; exactly maxDiaBytes still
    // passes.
    if (bytes.size() > maxDiaBytes) {
        inhalt.fehler = DiaInhalt::Fehler::ZuGross;
        return inhalt;
    }
    const QString text = diaText(bytes);
    Leser leser(text);
    while (!leser.amEnde()) {
        QString element;
        if (!leser.nächstes(element)) {
            inhalt.fehler = DiaInhalt::Fehler::OffenesZeichen;
            inhalt.zeile = leser.offeneZeile();
            return inhalt;
        }
        if (element.isEmpty()) {
            inhalt.fehler = DiaInhalt::Fehler::LeeresElement;
            // Counted from 1: after three good items the empty one is number 4.
            inhalt.element = int(inhalt.elemente.size()) + 1;
            return inhalt;
        }
        if (platform::files::longerThanAnyPath(element)) {
            inhalt.fehler = DiaInhalt::Fehler::ZuLang;
            inhalt.zeile = leser.elementZeile();
            inhalt.zuLang = element;
            return inhalt;
        }
        inhalt.elemente << element;
    }
    return inhalt;
}

} // namespace slideshow
