/*
 * Rebuilds a stored comment in a QTextDocument in one pass over the input. Braces save and restore
 * a group state, control words change it, and characters go through text(), which routes them by
 * the current destination to the text buffer, a font name or the colour table. Characters of equal
 * format gather in the buffer; flush() inserts them as one run and looks up font and colour only
 * then, so the tables must precede the text that uses them. Paragraph ends are counted and
 * inserted late, which lets finish() drop the last one. Plain text bypasses the reader.
 */
#include "codepage/cp1252.h"
#include "richtext/richtext.h"

#include <QColor>
#include <QHash>
#include <QList>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>
#include <cstdint>
#include <optional>

namespace platform {

namespace {

// Deeper groups are counted but share the deepest state, so hostile nesting
// costs no memory; real documents stay far below this.
constexpr int kMaxGroupDepth = 200;
// Control words are at most 32 letters; longer ones are read to their end
// and ignored.
constexpr int kMaxWordLength = 32;
// Characters past this length are dropped, so a table entry that never ends cannot grow the name
// without bound.
constexpr int kMaxFontNameLength = 256;
// Word processors accept sizes up to 1638 points.
constexpr int kMaxHalfPoints = 3276;
// 12 points; \plain, and \fs with zero or a negative size, come back to this.
constexpr int kDefaultHalfPoints = 24;

// Where text() sends characters. It is part of the group state, so the brace that closes a table
// or a skipped group also returns to the destination around it.
enum class Destination { Text, FontTable, ColourTable, Skip };

// Compared as a whole in appendText(): a character whose state differs from the buffered run
// starts a new run.
struct CharState {
    bool bold = false;
    bool italic = false;
    bool underline = false;
    int halfPoints = kDefaultHalfPoints;
    // -1 means no \f was seen; charFormat() then uses the \deff font.
    int font = -1;
    // Index into the colour table; 0 leaves the text in the default colour.
    int colour = 0;
    friend bool operator==(const CharState&, const CharState&) = default;
};

// What an opening brace saves and its closing brace brings back. The tables and the text buffer
// lie outside it and outlive the group.
struct GroupState {
    CharState chars;
    Qt::Alignment alignment = Qt::AlignLeft;
    int skipAfterUnicode = 1;
    Destination destination = Destination::Text;
};

// Destinations that carry no visible text of the comment.
bool isSkippedDestination(QStringView word) {
    static const QStringList skipped = {
        u"stylesheet"_qs,
        u"info"_qs,
        u"pict"_qs,
        u"object"_qs,
        u"header"_qs,
        u"headerl"_qs,
        u"headerr"_qs,
        u"headerf"_qs,
        u"footer"_qs,
        u"footerl"_qs,
        u"footerr"_qs,
        u"footerf"_qs,
        u"footnote"_qs,
        u"annotation"_qs,
        u"fldinst"_qs,
        u"xe"_qs,
        u"tc"_qs,
        u"listtable"_qs,
        u"listoverridetable"_qs,
        u"revtbl"_qs,
        u"rsidtbl"_qs,
        u"generator"_qs,
        u"themedata"_qs,
        u"colorschememapping"_qs,
        u"latentstyles"_qs,
        u"datastore"_qs,
        u"xmlnstbl"_qs,
        u"pgdsctbl"_qs,
        u"userprops"_qs,
        u"nonshppict"_qs,
        u"bkmkstart"_qs,
        u"bkmkend"_qs,
        u"shp"_qs,
        u"filetbl"_qs,
    };
    return skipped.contains(word);
}

class RtfReader {
public:
    RtfReader(QStringView input, QTextDocument& document) : input_(input), cursor_(&document) {}

    // pos_ moves past the character before the handler runs, so each handler starts at what
    // follows it. No handler moves pos_ back, which keeps the pass linear.
    void run() {
        while (pos_ < input_.size()) {
            const QChar c = input_[pos_++];
            if (c == u'{')
                openGroup();
            else if (c == u'}')
                closeGroup();
            else if (c == u'\\')
                readControl();
            else if (c.unicode() >= 0x20)
                text(c);
            // Line ends, NULs and other controls in the stream are no content.
        }
        finish();
    }

private:
    void openGroup() {
        pendingSkip_ = 0;
        if (groups_.size() < kMaxGroupDepth)
            groups_.append(state_);
        else
            ++overflowDepth_;
    }

    void closeGroup() {
        pendingSkip_ = 0;
        if (overflowDepth_ > 0) {
            --overflowDepth_;
            return;
        }
        // Stores an entry that ends at its brace without a ";". This must come before the restore,
        // which may change the destination.
        if (state_.destination == Destination::FontTable)
            commitFont();
        // Too many closing braces: keep reading with the outermost state.
        if (!groups_.isEmpty())
            state_ = groups_.takeLast();
    }

    // Reads one control after its backslash: a symbol, or letters with an optional number. A
    // backslash at the very end of the input is dropped.
    void readControl() {
        if (pos_ >= input_.size())
            return;
        const QChar c = input_[pos_];
        if (!isAsciiLetter(c)) {
            ++pos_;
            controlSymbol(c);
            return;
        }
        const qsizetype start = pos_;
        while (pos_ < input_.size() && isAsciiLetter(input_[pos_]))
            ++pos_;
        const QStringView word =
            input_.mid(start, std::min<qsizetype>(pos_ - start, kMaxWordLength));
        const bool tooLong = pos_ - start > kMaxWordLength;
        std::optional<int> parameter = readParameter();
        // One space belongs to the control word as its delimiter; a second one is text, so "\b  x"
        // gives " x".
        if (pos_ < input_.size() && input_[pos_] == u' ')
            ++pos_;
        // Comes before the fallback check, because the raw bytes have to be jumped over even when
        // the word itself is being skipped; they could contain braces. A negative length counts as
        // 0 and one that is too large stops at the end of the input.
        if (word == u"bin") {
            // Binary data never counts as text, whatever state we are in.
            const qsizetype length =
                std::clamp<qsizetype>(parameter.value_or(0), 0, input_.size() - pos_);
            pos_ += length;
            return;
        }
        // A whole control word, number included, counts as one fallback character.
        if (pendingSkip_ > 0) {
            --pendingSkip_;
            return;
        }
        if (!tooLong)
            controlWord(word, parameter);
    }

    // Digits are read to their end, however many, and saturate.
    std::optional<int> readParameter() {
        bool negative = false;
        // A minus sign is taken only if a digit follows; in "\b-x" it stays in the input as text.
        if (pos_ < input_.size() && input_[pos_] == u'-' && pos_ + 1 < input_.size() &&
            isAsciiDigit(input_[pos_ + 1])) {
            negative = true;
            ++pos_;
        }
        if (pos_ >= input_.size() || !isAsciiDigit(input_[pos_]))
            return std::nullopt;
        // 64 bits hold ten times INT32_MAX plus a digit, so the step before the cap cannot
        // overflow: 99999999999 ends as 2147483647.
        std::int64_t value = 0;
        while (pos_ < input_.size() && isAsciiDigit(input_[pos_])) {
            value = std::min<std::int64_t>(value * 10 + (input_[pos_].unicode() - u'0'), INT32_MAX);
            ++pos_;
        }
        return int(negative ? -value : value);
    }

    void controlSymbol(QChar c) {
        switch (c.unicode()) {
        case u'\'':
            hexEscape();
            return;
        case u'*':
            // Skips the group unless a \fonttbl or \colortbl after it sets the destination again.
            state_.destination = Destination::Skip;
            return;
        case u'\r':
        case u'\n':
            // A backslash before a line end means \par. With CR LF the CR makes the paragraph and
            // run() then ignores the LF, so the pair gives one.
            if (!skipOne())
                paragraph();
            return;
        case u'~':
            text(QChar(0x00A0));
            return;
        case u'-':
            text(QChar(0x00AD));
            return;
        case u'_':
            text(QChar(0x2011));
            return;
        case u'\\':
        case u'{':
        case u'}':
            text(c);
            return;
        default:
            // An unknown symbol shows nothing but still uses up one fallback character.
            skipOne();
        }
    }

    void hexEscape() {
        int value = 0;
        int digits = 0;
        while (digits < 2 && pos_ < input_.size()) {
            const int digit = hexValue(input_[pos_]);
            if (digit < 0)
                break;
            value = value * 16 + digit;
            ++digits;
            ++pos_;
        }
        if (digits > 0)
            text(cp1252::toUnicode(static_cast<unsigned char>(value)));
    }

    void controlWord(QStringView word, std::optional<int> parameter) {
        // A missing number reads as 1, so \b switches bold on and \b0 switches it off.
        const int n = parameter.value_or(1);
        CharState& chars = state_.chars;
        if (word == u"fonttbl")
            state_.destination = Destination::FontTable;
        else if (word == u"colortbl")
            state_.destination = Destination::ColourTable;
        else if (isSkippedDestination(word))
            state_.destination = Destination::Skip;
        else if (word == u"deff")
            defaultFont_ = n;
        else if (word == u"f") {
            // In the font table \f opens an entry, elsewhere it selects a font. The entry before
            // is committed first, in case no ";" ended it.
            if (state_.destination == Destination::FontTable) {
                commitFont();
                tableFont_ = n;
            } else {
                chars.font = n;
            }
        } else if (word == u"red" || word == u"green" || word == u"blue")
            colourComponent(word, n);
        else if (word == u"uc")
            state_.skipAfterUnicode = std::clamp(n, 0, 10);
        else if (word == u"u" && parameter && *parameter >= -32768 && *parameter <= 65535)
            unicode(n);
        else if (word == u"par" || word == u"row")
            paragraph();
        else if (word == u"line")
            text(QChar::LineSeparator);
        else if (word == u"tab" || word == u"cell")
            text(u'\t');
        else if (word == u"pard")
            state_.alignment = Qt::AlignLeft;
        else if (word == u"plain")
            chars = CharState{};
        else if (word == u"b")
            chars.bold = n != 0;
        else if (word == u"i")
            chars.italic = n != 0;
        else if (word == u"ulnone")
            chars.underline = false;
        else if (word.startsWith(u"ul") && !word.startsWith(u"ulc"))
            chars.underline = n != 0;
        else if (word == u"fs")
            chars.halfPoints = n > 0 ? std::min(n, kMaxHalfPoints) : kDefaultHalfPoints;
        else if (word == u"cf")
            chars.colour = std::max(n, 0);
        else if (word == u"ql")
            state_.alignment = Qt::AlignLeft;
        else if (word == u"qr")
            state_.alignment = Qt::AlignRight;
        else if (word == u"qc")
            state_.alignment = Qt::AlignHCenter;
        else if (word == u"qj")
            state_.alignment = Qt::AlignJustify;
        else if (word == u"emdash")
            text(QChar(0x2014));
        else if (word == u"endash")
            text(QChar(0x2013));
        else if (word == u"bullet")
            text(QChar(0x2022));
        else if (word == u"lquote")
            text(QChar(0x2018));
        else if (word == u"rquote")
            text(QChar(0x2019));
        else if (word == u"ldblquote")
            text(QChar(0x201C));
        else if (word == u"rdblquote")
            text(QChar(0x201D));
        // Every other control word changes nothing we show.
    }

    void unicode(int n) {
        // RTF writes code units above 32767 as negative numbers.
        text(QChar(char16_t(static_cast<unsigned>(n) & 0xFFFF)), /*escaped=*/true);
        pendingSkip_ = state_.skipAfterUnicode;
    }

    // Swallows one character of a \uN fallback; true if it did.
    bool skipOne() {
        if (pendingSkip_ == 0)
            return false;
        --pendingSkip_;
        return true;
    }

    // Fallback characters are swallowed here before the destination is looked at, so they reach
    // neither the text nor a font name.
    void text(QChar c, bool escaped = false) {
        if (!escaped && skipOne())
            return;
        switch (state_.destination) {
        case Destination::Text:
            appendText(c);
            break;
        case Destination::FontTable:
            if (c == u';')
                commitFont();
            else if (fontName_.size() < kMaxFontNameLength)
                fontName_.append(c);
            break;
        case Destination::ColourTable:
            if (c == u';') {
                // A ";" with no component before it adds an empty entry, which keeps the
                // numbering: in ";\red255;" index 0 is the default colour and index 1 is red.
                colours_.append(colourSeen_ ? std::optional<QColor>(colour_) : std::nullopt);
                // Back to black, so that the next entry inherits no component from this one.
                colour_ = QColor(0, 0, 0);
                colourSeen_ = false;
            }
            break;
        case Destination::Skip:
            break;
        }
    }

    void colourComponent(QStringView word, int n) {
        if (state_.destination != Destination::ColourTable)
            return;
        const int v = std::clamp(n, 0, 255);
        if (word == u"red")
            colour_.setRed(v);
        else if (word == u"green")
            colour_.setGreen(v);
        else
            colour_.setBlue(v);
        colourSeen_ = true;
    }

    // Runs at a ";", at the next \f and at a closing brace, so one entry may reach it twice. The
    // first call clears name and number, and the second then stores nothing. A repeated number
    // replaces the earlier name.
    void commitFont() {
        const QString name = fontName_.trimmed();
        if (tableFont_ >= 0 && !name.isEmpty() && fonts_.size() < 10000)
            fonts_.insert(tableFont_, name);
        fontName_.clear();
        tableFont_ = -1;
    }

    void appendText(QChar c) {
        // Escaped controls are no text either, but for the tab.
        if (c.unicode() < 0x20 && c != u'\t')
            return;
        // The format is compared when a character arrives, not when a control word is read, so
        // switching bold on and off between two characters does not split the run.
        if (!buffer_.isEmpty() &&
            (bufferChars_ != state_.chars || bufferAlignment_ != state_.alignment))
            flush();
        if (buffer_.isEmpty()) {
            bufferChars_ = state_.chars;
            bufferAlignment_ = state_.alignment;
        }
        buffer_.append(c);
    }

    // Only counts the paragraph end. The buffer is flushed first because its text belongs to the
    // paragraph that ends here.
    void paragraph() {
        if (state_.destination != Destination::Text)
            return;
        flush();
        ++pendingParagraphs_;
        blockFormatSet_ = false;
        pendingAlignment_ = state_.alignment;
    }

    // Inserts the counted paragraphs except for the last `keep`. They take the alignment in force
    // at the latest \par; a paragraph that receives text gets its own in flush().
    void startPendingParagraphs(int keep) {
        QTextBlockFormat format;
        format.setAlignment(pendingAlignment_);
        for (; pendingParagraphs_ > keep; --pendingParagraphs_)
            cursor_.insertBlock(format);
    }

    void flush() {
        // Returns before touching the pending paragraphs, so a \par with no text after it is still
        // pending when finish() runs.
        if (buffer_.isEmpty())
            return;
        startPendingParagraphs(0);
        // The first run of a paragraph decides its alignment; later runs leave it alone.
        if (!blockFormatSet_) {
            QTextBlockFormat block;
            block.setAlignment(bufferAlignment_);
            cursor_.setBlockFormat(block);
            blockFormatSet_ = true;
        }
        cursor_.insertText(withoutLoneSurrogates(buffer_), charFormat(bufferChars_));
        buffer_.clear();
    }

    QTextCharFormat charFormat(const CharState& chars) const {
        QTextCharFormat format;
        format.setFontWeight(chars.bold ? QFont::Bold : QFont::Normal);
        format.setFontItalic(chars.italic);
        format.setFontUnderline(chars.underline);
        // Half-points to points: 21 gives 10.5.
        format.setFontPointSize(chars.halfPoints / 2.0);
        const int font = chars.font >= 0 ? chars.font : defaultFont_;
        // A number missing from the table sets no family, which leaves the document's default
        // font.
        if (const auto name = fonts_.constFind(font); name != fonts_.constEnd())
            format.setFontFamilies(QStringList{*name});
        // Index 0, an index past the table and an empty entry all set no colour.
        if (chars.colour > 0 && chars.colour < colours_.size() && colours_[chars.colour])
            format.setForeground(*colours_[chars.colour]);
        return format;
    }

    static QString withoutLoneSurrogates(QString s) {
        for (qsizetype i = 0; i < s.size(); ++i) {
            if (s[i].isHighSurrogate() && i + 1 < s.size() && s[i + 1].isLowSurrogate())
                ++i;
            else if (s[i].isSurrogate())
                s[i] = QChar::ReplacementCharacter;
        }
        return s;
    }

    void finish() {
        // Flushing comes first: it uses up the paragraphs before the last text. For "a\par\par"
        // two remain, one is inserted, and the result is "a" and an empty paragraph.
        flush();
        // The last \par ends the last paragraph rather than opening a new one.
        startPendingParagraphs(1);
    }

    static bool isAsciiLetter(QChar c) {
        return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
    }
    static bool isAsciiDigit(QChar c) { return c >= u'0' && c <= u'9'; }
    static int hexValue(QChar c) {
        if (isAsciiDigit(c))
            return c.unicode() - u'0';
        if (c >= u'a' && c <= u'f')
            return c.unicode() - u'a' + 10;
        if (c >= u'A' && c <= u'F')
            return c.unicode() - u'A' + 10;
        return -1;
    }

    // A view only; the caller's string must outlive the reader.
    QStringView input_;
    qsizetype pos_ = 0;
    QTextCursor cursor_;
    GroupState state_;
    QList<GroupState> groups_;
    int overflowDepth_ = 0;
    int pendingSkip_ = 0;
    int defaultFont_ = 0;
    QHash<int, QString> fonts_;
    int tableFont_ = -1;
    QString fontName_;
    QList<std::optional<QColor>> colours_;
    QColor colour_{0, 0, 0};
    bool colourSeen_ = false;
    QString buffer_;
    CharState bufferChars_;
    Qt::Alignment bufferAlignment_ = Qt::AlignLeft;
    // Paragraph ends read but not yet inserted into the document.
    int pendingParagraphs_ = 0;
    Qt::Alignment pendingAlignment_ = Qt::AlignLeft;
    bool blockFormatSet_ = false;
};

} // namespace

// The match is exact: a leading space or another letter case makes the text plain.
bool looksLikeRtf(QStringView stored) {
    return stored.startsWith(u"{\\rtf");
}

void readRtf(QStringView rtf, QTextDocument& into) {
    into.clear();
    // One edit block without undo: the cursor then lays out nothing while
    // inserting, which keeps long paragraphs of many runs linear.
    const bool undo = into.isUndoRedoEnabled();
    into.setUndoRedoEnabled(false);
    {
        QTextCursor editing(&into);
        editing.beginEditBlock();
        RtfReader(rtf, into).run();
        editing.endEditBlock();
    }
    // Gives the caller's undo setting back; the load itself leaves no undo step.
    into.setUndoRedoEnabled(undo);
}

void readRtf(const QByteArray& rtf, QTextDocument& into) {
    // Each byte becomes exactly one character, so \bin lengths, which count bytes, still fit the
    // decoded string.
    QString decoded(rtf.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < rtf.size(); ++i)
        decoded[i] = cp1252::toUnicode(static_cast<unsigned char>(rtf[i]));
    readRtf(QStringView(decoded), into);
}

void readComment(const QString& stored, QTextDocument& into) {
    if (looksLikeRtf(stored)) {
        readRtf(QStringView(stored), into);
        return;
    }
    QString text = stored;
    // CR LF is replaced first; otherwise each pair would turn into two line breaks.
    text.replace(u"\r\n"_qs, u"\n"_qs).replace(u'\r', u'\n');
    into.setPlainText(text);
}

} // namespace platform
