/*
 * Checks the RTF reader and writer by loading RTF or plain text into a QTextDocument and comparing
 * what the document then holds. describe() flattens a document into one string, so a test row can
 * state text, paragraphs and formatting together; it leaves fonts out, and family() checks those
 * by position. The reading tests compare that string with a literal, while the writing tests send
 * a document through writeRtf() and back through readRtf() and compare the two documents. The
 * hostile rows compare plain text only. Each test builds its own documents, so none depends on
 * another.
 */
#include "richtext/richtext.h"

#include <QFile>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>

namespace {

// One line per document: blocks joined by "|", each run as
// "[bold,italic,underline,size,colour]text" with only what differs from plain
// 12-point text, and "<c>", "<r>", "<j>" before aligned blocks.
QString describe(const QTextDocument& document) {
    // An empty block still adds an empty string, so "a||b" means three paragraphs with nothing in
    // the middle one. Left alignment gets no mark.
    QStringList blocks;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        QString line;
        const Qt::Alignment alignment = block.blockFormat().alignment();
        if (alignment & Qt::AlignHCenter)
            line += u"<c>"_qs;
        else if (alignment & Qt::AlignJustify)
            line += u"<j>"_qs;
        else if (alignment & Qt::AlignRight)
            line += u"<r>"_qs;
        // A run without attributes gets no bracket at all, so the return to plain text is not
        // visible: bold "b" followed by plain "c" gives "[b]bc".
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat f = it.fragment().charFormat();
            QStringList attributes;
            if (f.fontWeight() > QFont::Medium)
                attributes << u"b"_qs;
            if (f.fontItalic())
                attributes << u"i"_qs;
            if (f.fontUnderline())
                attributes << u"u"_qs;
            // A run without a size of its own reports 0 and takes the document's default font
            // size, so the result depends on that default being 12.
            const double points =
                f.fontPointSize() > 0 ? f.fontPointSize() : document.defaultFont().pointSizeF();
            if (points != 12)
                attributes << QString::number(points) + u"pt"_qs;
            // Asks whether a colour was set, not which one: an explicit black would show as
            // "#000000", while a run that leaves the colour to the default shows nothing.
            if (f.hasProperty(QTextFormat::ForegroundBrush))
                attributes << f.foreground().color().name();
            if (!attributes.isEmpty())
                line += u'[' + attributes.join(u',') + u']';
            line += it.fragment().text();
        }
        blocks << line;
    }
    return blocks.join(u'|');
}

// Returns the first font family of the character at position, or an empty string if it has none. A
// cursor reports the format of the character before it, hence position + 1; at the start of a
// non-empty block it reports the one after it. The cast is needed because QTextCursor takes a
// non-const document; nothing is changed here.
QString family(const QTextDocument& document, int position) {
    QTextCursor cursor(const_cast<QTextDocument*>(&document));
    cursor.setPosition(position + 1);
    return cursor.charFormat().fontFamilies().toStringList().value(0);
}

QByteArray fixture(const char* name) {
    QFile file(QStringLiteral(VADUD_SOURCE_DIR "/tests/platform/richtext/fixtures/") +
               QString::fromLatin1(name));
    // A file that cannot be opened gives an empty array, which readsWordProcessorFiles() turns
    // into a failure before it parses anything.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

} // namespace

// Qt Test runs the private slots as tests, and a slot named like a test with "_data" added
// supplies the rows for it.
class TstRichText : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void readsRtf_data();
    void readsRtf();
    void readsComments_data();
    void readsComments();
    void readsBytesAsCodePage1252();
    void readsFontTable();
    void readsWordProcessorFiles_data();
    void readsWordProcessorFiles();
    void writesWhatItReads_data();
    void writesWhatItReads();
    void writesPortableRtf();
    void survivesHostileInput_data();
    void survivesHostileInput();
};

void TstRichText::readsRtf_data() {
    QTest::addColumn<QString>("rtf");
    QTest::addColumn<QString>("expected");
    // \fs counts half points, so \fs20 is 10 pt. One space after a control word belongs to the
    // word: of the two after \b0 only the second is text. The closing \par must not leave an empty
    // paragraph behind.
    const QString windows =
        uR"({\rtf1\ansi\ansicpg1252\deff0\deflang1031{\fonttbl{\f0\fswiss\fcharset0 Arial;}}
\viewkind4\uc1\pard\f0\fs20 Gr\'fc\'dfe \b fett\b0  normal\par
})"_qs;
    QTest::newRow("Windows rich text control")
        << windows << u"[10pt]Grüße [b,10pt]fett[10pt] normal"_qs;
    QTest::newRow("bare") << u"{\\rtf1 Hallo}"_qs << u"Hallo"_qs;
    QTest::newRow("\\u with fallback") << u"{\\rtf1 a\\u8364?b}"_qs << u"a€b"_qs;
    QTest::newRow("\\uc2 skips two") << u"{\\rtf1\\uc2 a\\u8364\\'80\\'80b}"_qs << u"a€b"_qs;
    QTest::newRow("\\uc0 skips none") << u"{\\rtf1\\uc0 a\\u8364 b}"_qs << u"a€b"_qs;
    QTest::newRow("negative surrogates") << u"{\\rtf1 \\u-10179?\\u-8704?}"_qs << u"😀"_qs;
    // The count of 2 ends with the inner group. If it leaked out, the "y" would be skipped along
    // with the "?".
    QTest::newRow("\\uc ends with its group") << u"{\\rtf1 {\\uc2 x}\\u252?y}"_qs << u"xüy"_qs;
    QTest::newRow("fallback \\'xx skipped") << u"{\\rtf1 \\u252\\'fcz}"_qs << u"üz"_qs;
    QTest::newRow("lone surrogate replaced") << u"{\\rtf1 a\\u-10179?b}"_qs << u"a\uFFFDb"_qs;
    // Entry 0 is the empty one before the first semicolon and stands for the default colour. Index
    // 7 lies beyond the table and must fall back to the default too, so "c" and "d" are both
    // uncoloured.
    QTest::newRow("colour table")
        << u"{\\rtf1{\\colortbl ;\\red255\\green0\\blue0;}a\\cf1 b\\cf0 c\\cf7 d}"_qs
        << u"a[#ff0000]bcd"_qs;
    QTest::newRow("\\plain resets")
        << u"{\\rtf1\\b\\i\\ul\\fs40 x\\plain y}"_qs << u"[b,i,u,20pt]xy"_qs;
    QTest::newRow("group restores") << u"{\\rtf1 a{\\b b}c}"_qs << u"a[b]bc"_qs;
    QTest::newRow("underline off")
        << u"{\\rtf1\\ul a\\ulnone b\\ul c\\ul0 d\\uldb e}"_qs << u"[u]ab[u]cd[u]e"_qs;
    QTest::newRow("underline colour is no underline") << u"{\\rtf1\\ulc0 a}"_qs << u"a"_qs;
    QTest::newRow("\\fs0 is the default") << u"{\\rtf1\\fs30 a\\fs0 b}"_qs << u"[15pt]ab"_qs;
    QTest::newRow("last \\par ends the paragraph") << u"{\\rtf1 a\\par b\\par}"_qs << u"a|b"_qs;
    QTest::newRow("empty paragraph") << u"{\\rtf1 a\\par\\par b}"_qs << u"a||b"_qs;
    // Only the last \par is absorbed by the end of the document, so two of them leave one empty
    // paragraph.
    QTest::newRow("empty last paragraph") << u"{\\rtf1 a\\par\\par}"_qs << u"a|"_qs;
    // The backslash takes the whole CR LF pair as a single paragraph end; counting both characters
    // would give an extra empty paragraph.
    QTest::newRow("backslash line end is \\par") << u"{\\rtf1 a\\\r\nb}"_qs << u"a|b"_qs;
    QTest::newRow("raw line ends are no text") << u"{\\rtf1 a\r\nb}"_qs << u"ab"_qs;
    QTest::newRow("line and tab") << u"{\\rtf1 a\\line b\\tab c}"_qs << u"a\u2028b\tc"_qs;
    QTest::newRow("escaped braces") << u"{\\rtf1 \\{\\}\\\\}"_qs << u"{}\\"_qs;
    QTest::newRow("special characters")
        << u"{\\rtf1 \\~\\endash\\emdash\\bullet\\lquote\\rquote\\ldblquote\\rdblquote}"_qs
        << u"\u00A0–—•‘’“”"_qs;
    QTest::newRow("skipped destinations")
        << u"{\\rtf1{\\*\\unknown junk}{\\stylesheet{\\s0 Normal;}}{\\info{\\title T}}ok}"_qs
        << u"ok"_qs;
    QTest::newRow("alignment") << u"{\\rtf1\\qc mitte\\par\\pard links\\par\\qr rechts}"_qs
                               << u"<c>mitte|links|<r>rechts"_qs;
    // The three bytes after the delimiting space are the brace pair and the backslash. Skipping
    // them leaves a literal "b"; parsed as RTF, the same bytes would close the group or switch to
    // bold.
    QTest::newRow("\\bin data is no text") << u"{\\rtf1 a\\bin3 {}\\b}"_qs << u"ab"_qs;
    QTest::newRow("unknown words ignored") << u"{\\rtf1\\foo12\\bar-3 x}"_qs << u"x"_qs;
}

void TstRichText::readsRtf() {
    QFETCH(QString, rtf);
    QFETCH(QString, expected);
    QTextDocument document;
    platform::readRtf(QStringView(rtf), document);
    QCOMPARE(describe(document), expected);
}

void TstRichText::readsComments_data() {
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("expected");
    // CR LF, a lone CR and a lone LF each end one line. Unlike a last \par in RTF, a trailing line
    // end in plain text does open an empty last paragraph.
    QTest::newRow("plain lines") << u"Hallo\r\nWelt\rEnde\n"_qs << u"Hallo|Welt|Ende|"_qs;
    QTest::newRow("RTF") << u"{\\rtf1 {\\b x}}"_qs << u"[b]x"_qs;
    // RTF is recognised only at the very first character, so a leading space makes the whole
    // string plain text, braces included.
    QTest::newRow("RTF not at the start") << u" {\\rtf1 x}"_qs << u" {\\rtf1 x}"_qs;
    QTest::newRow("braces in plain text") << u"Preis {5 €}\\"_qs << u"Preis {5 €}\\"_qs;
    QTest::newRow("empty") << QString() << QString();
}

void TstRichText::readsComments() {
    QFETCH(QString, stored);
    QFETCH(QString, expected);
    QTextDocument document;
    // Plain text may carry no size of its own, and describe() would then print the default font's
    // size on each run unless that is 12.
    document.setDefaultFont([] {
        QFont f;
        f.setPointSize(12);
        return f;
    }());
    platform::readComment(stored, document);
    QCOMPARE(describe(document), expected);
}

void TstRichText::readsBytesAsCodePage1252() {
    QTextDocument document;
    // Raw bytes and \'xx escapes must decode alike: E4 is ä, 80 is € and 9C is œ. 81 has no
    // character in the code page and comes through as U+0081.
    platform::readRtf(QByteArray("{\\rtf1 \xE4\x80\\'9c\\'81}"), document);
    QCOMPARE(document.toPlainText(), u"ä€œ\u0081"_qs);
}

void TstRichText::readsFontTable() {
    QTextDocument document;
    // "a" comes before any \f and so takes the \deff font. The nested \panose group must not leak
    // into the name, the last entry has no closing semicolon, and the undefined \f9 gives no
    // family instead of keeping the previous one.
    platform::readRtf(
        u"{\\rtf1\\deff1{\\fonttbl{\\f0\\froman Times New Roman;}{\\f1\\fswiss Arial;}"
        "{\\f2{\\*\\panose 02}Courier New}}a\\f0 b\\f2 c\\f9 d}"_qs,
        document);
    QCOMPARE(document.toPlainText(), u"abcd"_qs);
    QCOMPARE(family(document, 0), u"Arial"_qs);
    QCOMPARE(family(document, 1), u"Times New Roman"_qs);
    QCOMPARE(family(document, 2), u"Courier New"_qs);
    QCOMPARE(family(document, 3), QString());
}

void TstRichText::readsWordProcessorFiles_data() {
    QTest::addColumn<QByteArray>("rtf");
    // "[]" in these strings marks where a run goes back to plain text. describe() prints nothing
    // there, so the test strips the marks before comparing.
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QString>("firstFamily");
    // Made once by LibreOffice Writer from HTML.
    QTest::newRow("umlauts, styles, sizes, colours")
        << fixture("kommentar.rtf")
        << u"Grüße aus Köln: [b]fett[], [i]kursiv[], [u]unterstrichen[] – 10 €.|"
           "[18pt]Groß[] [#ff0000]rot[] [b,#0000ff]blau fett[] ß"_qs
        << u"DejaVu Serif"_qs;
    QTest::newRow("line break, characters beyond code page 1252")
        << fixture("sonderzeichen.rtf") << u"Zeile eins\u2028Zeile zwei: Ω → 😀|[i,u]Ende"_qs
        << u"DejaVu Serif"_qs;
}

void TstRichText::readsWordProcessorFiles() {
    QFETCH(QByteArray, rtf);
    QFETCH(QString, expected);
    QFETCH(QString, firstFamily);
    QVERIFY(!rtf.isEmpty());
    QTextDocument document;
    platform::readRtf(rtf, document);
    // Runs that differ only in their font show as "[]": strip those markers.
    QString described = describe(document);
    QString wanted = expected;
    QCOMPARE(described.remove(u"[]"_qs), wanted.remove(u"[]"_qs));
    QCOMPARE(family(document, 0), firstFamily);
}

void TstRichText::writesWhatItReads_data() {
    QTest::addColumn<QByteArray>("rtf");
    QTest::newRow("word processor") << fixture("kommentar.rtf");
    QTest::newRow("word processor, \\u") << fixture("sonderzeichen.rtf");
    // \fs17 is 8.5 pt, so the half point has to survive the writer. The doubled \par at the end
    // keeps an empty last paragraph in the round trip.
    QTest::newRow("alignment, fonts, empty paragraphs")
        << QByteArray("{\\rtf1{\\fonttbl{\\f0 Arial;}{\\f1 Courier New;}}\\qc\\f1 a\\par\\par"
                      "\\pard\\qj\\f0\\fs17 b\\line\\{\\\\\\}\\tab c\\par\\par}");
    QTest::newRow("empty") << QByteArray("{\\rtf1}");
}

void TstRichText::writesWhatItReads() {
    QFETCH(QByteArray, rtf);
    QTextDocument document;
    platform::readRtf(rtf, document);
    const QString written = platform::writeRtf(document);
    QTextDocument again;
    platform::readRtf(QStringView(written), again);
    QCOMPARE(describe(again), describe(document));
    // characterCount() includes the final paragraph separator, so the loop stops one short;
    // family() looks one position further and would otherwise leave the document.
    for (int i = 0; i < document.characterCount() - 1; ++i)
        QCOMPARE(family(again, i), family(document, i));
    // Writing the reread document must give identical text, which catches drift that describe()
    // and family() do not show.
    QCOMPARE(platform::writeRtf(again), written);
}

void TstRichText::writesPortableRtf() {
    QTextDocument document;
    QTextCursor cursor(&document);
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    cursor.insertText(u"Grüße "_qs, bold);
    QTextCharFormat fancy;
    fancy.setFontItalic(true);
    fancy.setFontUnderline(true);
    fancy.setFontPointSize(18);
    fancy.setForeground(QColor(200, 10, 20));
    cursor.insertText(u"€ ✓ 😀"_qs, fancy);
    QTextBlockFormat centred;
    centred.setAlignment(Qt::AlignHCenter);
    // The explicit empty character format keeps the italic, underline and colour of the previous
    // run out of the new block.
    cursor.insertBlock(centred, QTextCharFormat());
    QTextCharFormat courier;
    courier.setFontFamilies({u"Courier New"_qs});
    cursor.insertText(u"{x}\\y\tz\u2028Ω"_qs, courier);
    cursor.insertBlock(QTextBlockFormat(), QTextCharFormat());

    const QString rtf = platform::writeRtf(document);
    QVERIFY2(rtf.startsWith(u"{\\rtf1\\ansi\\ansicpg1252\\deff0"_qs), qPrintable(rtf));
    // The output must be pure ASCII, so that its meaning does not depend on how the string is
    // later encoded.
    for (const QChar c : rtf)
        QVERIFY2(c.unicode() < 0x80, qPrintable(rtf));
    for (const QString& piece : {u"Gr\\'fc\\'dfe"_qs, u"\\'80"_qs, u"\\u10003?"_qs,
                                 u"\\u-10179?\\u-8704?"_qs, u"\\{x\\}\\\\y\\tab z\\line \\u937?"_qs,
                                 u"\\red200\\green10\\blue20;"_qs, u"Courier New;"_qs, u"\\qc"_qs})
        QVERIFY2(rtf.contains(piece), qPrintable(piece + u" not in "_qs + rtf));
    // Escaped braces are text, so they are subtracted before the group braces are checked for
    // balance.
    QCOMPARE(rtf.count(u'{') - rtf.count(u"\\{"_qs), rtf.count(u'}') - rtf.count(u"\\}"_qs));

    QTextDocument again;
    platform::readRtf(QStringView(rtf), again);
    QCOMPARE(describe(again), describe(document));
    QCOMPARE(family(again, again.toPlainText().indexOf(u'{')), u"Courier New"_qs);
}

void TstRichText::survivesHostileInput_data() {
    QTest::addColumn<QByteArray>("rtf");
    QTest::addColumn<QString>("contains");
    const int many = 200000;
    QTest::newRow("unclosed groups") << QByteArray("{\\rtf1{{{{ text") << u"text"_qs;
    // Surplus closing braces must not end the reading: the "b" after them still counts as text.
    QTest::newRow("too many closing") << QByteArray("{\\rtf1 a}}}}}b}") << u"ab"_qs;
    QTest::newRow("truncated \\'") << QByteArray("{\\rtf1 a\\'") << u"a"_qs;
    QTest::newRow("truncated \\'x") << QByteArray("{\\rtf1 a\\'f") << u"a"_qs;
    QTest::newRow("truncated \\u") << QByteArray("{\\rtf1 a\\u") << u"a"_qs;
    QTest::newRow("truncated \\u-") << QByteArray("{\\rtf1 a\\u-") << u"a"_qs;
    QTest::newRow("truncated backslash") << QByteArray("{\\rtf1 a\\") << u"a"_qs;
    QTest::newRow("truncated font table") << QByteArray("{\\rtf1{\\fonttbl{\\f0 Ari") << QString();
    // Only the "a" before the overflowing numbers is required; what the later words make of their
    // values is left open.
    QTest::newRow("huge numbers")
        << QByteArray("{\\rtf1\\fs99999999999999999999 a\\u99999999999 b\\uc99999999999 "
                      "\\u1 cd\\f-99999999999999 e\\cf99999999999 f\\bin99999999999 x}")
        << u"a"_qs;
    QTest::newRow("negative size") << QByteArray("{\\rtf1\\fs-5 a}") << u"a"_qs;
    QTest::newRow("\\bin at the end") << QByteArray("{\\rtf1 a\\bin") << u"a"_qs;
    // 200000 levels here, and a million in the next row, would exhaust the call stack of a reader
    // that recursed once per group.
    QTest::newRow("deep nesting") << QByteArray(many, '{') + "tief" + QByteArray(many, '}')
                                  << u"tief"_qs;
    QTest::newRow("deep nesting, unclosed") << QByteArray(many * 5, '{') + "x" << u"x"_qs;
    QTest::newRow("deep nesting of states")
        << QByteArray("{\\rtf1") + QByteArray("{\\b\\i\\fs30").repeated(many) + "y" << u"y"_qs;
    QTest::newRow("long control word") << "\\" + QByteArray(many * 5, 'a') + " ok" << u"ok"_qs;
    QTest::newRow("long number") << "\\fs" + QByteArray(many * 5, '9') + " ok" << u"ok"_qs;
    // The length of 15 is given because a plain C string would end at the first NUL. NULs must
    // vanish from the text, also after a backslash.
    QTest::newRow("NUL bytes") << QByteArray("{\\rtf1 a\0b\0\\\0c}", 15) << u"abc"_qs;
    QTest::newRow("many paragraphs")
        << "{\\rtf1 " + QByteArray("\\par ").repeated(many) + "z}" << u"z"_qs;
    QTest::newRow("many format changes")
        << "{\\rtf1 " + QByteArray("\\b a\\b0 b").repeated(many) + "}" << u"abab"_qs;
    // An empty expectation is contained in any text, so this row checks only that the input is
    // survived and round-trips.
    QTest::newRow("many fonts") << "{\\rtf1{\\fonttbl" + QByteArray("{\\f1 x").repeated(many) + "}"
                                << QString();
    QTest::newRow("long font name")
        << "{\\rtf1{\\fonttbl{\\f0 " + QByteArray(many * 5, 'n') + ";}}q}" << u"q"_qs;
    QTest::newRow("many colours") << "{\\rtf1{\\colortbl" + QByteArray("\\red1;").repeated(many) +
                                         "}\\cf99999 c}"
                                  << u"c"_qs;
    QTest::newRow("many fallback skips")
        << "{\\rtf1\\uc10 " + QByteArray("\\u65 ").repeated(many) + "}" << u"AAA"_qs;
    QTest::newRow("only braces") << QByteArray("}{}{}{{}}}}{{").repeated(many / 10) << QString();
}

void TstRichText::survivesHostileInput() {
    QFETCH(QByteArray, rtf);
    QFETCH(QString, contains);
    QTextDocument document;
    platform::readRtf(rtf, document);
    const QString written = platform::writeRtf(document);
    QTextDocument again;
    platform::readRtf(QStringView(written), again);
    // Only the start of the text goes into the failure message, since some rows produce hundreds
    // of thousands of characters.
    QVERIFY2(document.toPlainText().contains(contains),
             qPrintable(document.toPlainText().left(80)));
    QCOMPARE(again.toPlainText(), document.toPlainText());
}

// Supplies main() with the application object that QTextDocument needs for its fonts. The moc
// include below is required because the Q_OBJECT class is defined in a source file.
QTEST_MAIN(TstRichText)
#include "tst_richtext.moc"
