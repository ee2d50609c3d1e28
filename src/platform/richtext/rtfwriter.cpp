/*
 * Writes a QTextDocument as RTF text. The body is built first, block by block and fragment by
 * fragment, and the fonts and colours it meets are collected and numbered on the way; only then
 * are header and tables put in front of it. Character formatting is written as differences from
 * the last fragment, so fragments must be written in document order, starting from the state that
 * the header sets.
 */
#include "codepage/cp1252.h"
#include "richtext/richtext.h"

#include <QColor>
#include <QList>
#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextDocument>
#include <QTextFragment>

#include <cmath>

namespace platform {

namespace {

// The formatting a reader has at the current point of the output. The initial values must match
// the \plain\f0\fs24 that run() writes before the body.
struct WrittenChars {
    bool bold = false;
    bool italic = false;
    bool underline = false;
    int halfPoints = 24;
    int font = 0;
    int colour = 0;
};

class RtfWriter {
public:
    explicit RtfWriter(const QTextDocument& document) : document_(document) {
        // Entry 0 is the document's default font, which \deff0 names and which fontIndex() returns
        // for text without a family.
        fonts_.append(document.defaultFont().family());
    }

    QString run() {
        // Tables first: the body refers to them by number.
        QString body;
        bool first = true;
        for (QTextBlock block = document_.begin(); block.isValid(); block = block.next()) {
            if (!first)
                body += u"\r\n"_qs;
            first = false;
            writeBlock(block, body);
        }
        QString out = u"{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1\r\n{\\fonttbl"_qs;
        for (int i = 0; i < fonts_.size(); ++i) {
            out += u"{\\f"_qs + QString::number(i) + u"\\fnil\\fcharset0 "_qs;
            appendText(QString(fonts_[i]).remove(u';'), out); // ";" ends the name
            out += u";}"_qs;
        }
        // The lone ";" is entry 0, the default colour. The collected colours therefore start at 1,
        // as colourIndex() numbers them.
        out += u"}\r\n{\\colortbl ;"_qs;
        for (const QColor& c : colours_)
            out += u"\\red"_qs + QString::number(c.red()) + u"\\green"_qs +
                   QString::number(c.green()) + u"\\blue"_qs + QString::number(c.blue()) + u';';
        out += u"}\r\n\\pard\\plain\\f0\\fs24 "_qs;
        out += body;
        out += u"\r\n}"_qs;
        return out;
    }

private:
    void writeBlock(const QTextBlock& block, QString& out) {
        // \pard resets paragraph properties only. Character formatting carries over into the next
        // paragraph, and so does written_.
        out += u"\\pard"_qs;
        // The mask drops vertical flags. Left alignment needs no word, since \pard already gives
        // it.
        const Qt::Alignment alignment = block.blockFormat().alignment() & Qt::AlignHorizontal_Mask;
        if (alignment & Qt::AlignHCenter)
            out += u"\\qc"_qs;
        else if (alignment & Qt::AlignJustify)
            out += u"\\qj"_qs;
        else if (alignment & Qt::AlignRight)
            out += u"\\qr"_qs;
        // Ends the control word; without it, text starting with a letter would be read as part of
        // the word.
        out += u' ';
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.isValid())
                continue;
            writeChars(fragment.charFormat(), out);
            appendText(fragment.text(), out);
        }
        // Every paragraph ends with \par, as word processors write it.
        out += u"\\par"_qs;
    }

    void writeChars(const QTextCharFormat& format, QString& out) {
        WrittenChars wanted;
        // Weights above Medium, DemiBold included, are written as bold, because RTF knows only on
        // and off.
        wanted.bold = format.fontWeight() > QFont::Medium;
        wanted.italic = format.fontItalic();
        wanted.underline = format.fontUnderline();
        // A fragment without a point size takes that of the default font. If that has none either,
        // as with a font sized in pixels, 24 half-points stand in.
        const double points = format.fontPointSize() > 0 ? format.fontPointSize()
                                                         : document_.defaultFont().pointSizeF();
        // Rounded to whole half-points: 8.25 points are 16.5, written as \fs17.
        wanted.halfPoints = points > 0 ? std::clamp(int(std::lround(points * 2)), 1, 3276) : 24;
        wanted.font = fontIndex(format);
        wanted.colour = colourIndex(format);

        QString words;
        if (wanted.bold != written_.bold)
            words += wanted.bold ? u"\\b"_qs : u"\\b0"_qs;
        if (wanted.italic != written_.italic)
            words += wanted.italic ? u"\\i"_qs : u"\\i0"_qs;
        if (wanted.underline != written_.underline)
            words += wanted.underline ? u"\\ul"_qs : u"\\ulnone"_qs;
        if (wanted.halfPoints != written_.halfPoints)
            words += u"\\fs"_qs + QString::number(wanted.halfPoints);
        if (wanted.font != written_.font)
            words += u"\\f"_qs + QString::number(wanted.font);
        if (wanted.colour != written_.colour)
            words += u"\\cf"_qs + QString::number(wanted.colour);
        // One space ends the whole chain, as in "\b0\fs20 ". With no words written there must be
        // no space, as it would show up as text.
        if (!words.isEmpty())
            out += words + u' ';
        written_ = wanted;
    }

    // Gives the font's number in the table and adds the family at its first use. Only the first
    // family of a list is written. Numbers never change afterwards, because the body already
    // contains them.
    int fontIndex(const QTextCharFormat& format) {
        QString family;
        const QStringList families = format.fontFamilies().toStringList();
        if (!families.isEmpty())
            family = families.first();
        else if (format.hasProperty(QTextFormat::FontFamily))
            family = format.stringProperty(QTextFormat::FontFamily);
        if (family.isEmpty())
            return 0;
        qsizetype index = fonts_.indexOf(family);
        if (index < 0) {
            fonts_.append(family);
            index = fonts_.size() - 1;
        }
        return int(index);
    }

    int colourIndex(const QTextCharFormat& format) {
        if (!format.hasProperty(QTextFormat::ForegroundBrush) ||
            format.foreground().style() == Qt::NoBrush)
            return 0;
        // Converted to RGB so that one colour given in different colour models is found again, and
        // because the table holds red, green and blue.
        const QColor colour = format.foreground().color().toRgb();
        qsizetype index = colours_.indexOf(colour);
        if (index < 0) {
            colours_.append(colour);
            index = colours_.size() - 1;
        }
        // Shifted by one past the default entry: the first colour collected is \cf1.
        return int(index) + 1;
    }

    static void appendText(QStringView text, QString& out) {
        for (const QChar c : text) {
            const char16_t u = c.unicode();
            if (u == u'\\' || u == u'{' || u == u'}') {
                out += u'\\';
                out += c;
            } else if (u == u'\t') {
                // The space after the word is its delimiter and is not shown.
                out += u"\\tab "_qs;
            } else if (u == QChar::LineSeparator) {
                out += u"\\line "_qs;
            } else if (u < 0x20 || u == QChar::ObjectReplacementCharacter) {
                // Controls and embedded objects have no text to write.
            } else if (u < 0x80) {
                out += c;
            } else if (const int byte = cp1252::fromUnicode(c); byte >= 0) {
                out += u"\\'"_qs + QString::number(byte, 16).rightJustified(2, u'0');
            } else {
                // Readers that know no \u show the fallback "?".
                out += u"\\u"_qs + QString::number(qint16(u)) + u'?';
            }
        }
    }

    // Only a reference; the document must outlive the writer.
    const QTextDocument& document_;
    QStringList fonts_;
    QList<QColor> colours_;
    WrittenChars written_;
};

} // namespace

QString writeRtf(const QTextDocument& document) {
    return RtfWriter(document).run();
}

} // namespace platform
