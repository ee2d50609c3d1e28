// The checks of the search criteria, each with its message and its box, and
// the short date form of the further filters.

#include "album/criterialists.h"
#include "album/searchcriteria.h"
#include "album/searchdates.h"
#include "catalogue/textkatalog.h"
#include "settings/module1.h"

#include <QCollator>
#include <QLocale>
#include <QTest>

#include <algorithm>

using album::CriterionBox;
using album::Refusal;
using album::SearchCriteria;
using album::YearCriterion;

// Feeds typed search criteria to the album's checking functions and compares the box and the
// message of each refusal, or the value that was accepted. The inputs come from data tables, and
// the expected messages are looked up in the text catalogue by language offset plus number. The
// language is a shared setting that some checks read for themselves, so tests set it before the
// call and cleanup() puts it back to German. Further tests cover the sorted criteria lists, upper
// case, dates for statements and the count of filled person boxes. The declaration here lets
// CriterionBox travel through those data tables.
Q_DECLARE_METATYPE(CriterionBox)

namespace {

// Builds a message of several lines as the checks do, with a carriage return and line feed between
// the rows. The offset picks the language: number 2117 is row 2117 in German and row 5117 in
// English.
QString lines(int sprache, std::initializer_list<int> ids) {
    QStringList texts;
    for (int id : ids)
        texts << Textkatalog::row(sprache + id);
    return texts.join(QStringLiteral("\r\n"));
}

} // namespace

class SearchCriteriaTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls this after every test function and every data row. Without it the language set
    // by one row would reach the next, and separatorCheck(), which sets none, would meet English
    // messages.
    void cleanup() {
        settings::module1().Sprache = 0;
        QLocale::setDefault(QLocale::c());
    }

    void termCheck_data() {
        QTest::addColumn<int>("sprache");
        QTest::addColumn<QString>("term");
        QTest::addColumn<bool>("refused");
        for (int sprache : {0, 3000}) {
            const QByteArray l = sprache ? "English " : "German ";
            // What counts as a date depends on the language: two dots are refused in German only,
            // two slashes in English only.
            QTest::addRow("%s%s", l.constData(), "dotted date")
                << sprache << "12.05.2004" << (sprache == 0);
            QTest::addRow("%s%s", l.constData(), "slashed date")
                << sprache << "12/05/2004" << (sprache != 0);
            QTest::addRow("%s%s", l.constData(), "hours and minutes")
                << sprache << "10:30" << false;
            // Two colons are refused in both languages, while the single colon of "10:30" passes,
            // just as a single dot or slash does.
            QTest::addRow("%s%s", l.constData(), "with seconds") << sprache << "10:30:15" << true;
            QTest::addRow("%s%s", l.constData(), "one dot") << sprache << "St. Peter" << false;
            QTest::addRow("%s%s", l.constData(), "one slash") << sprache << "a/b" << false;
            QTest::addRow("%s%s", l.constData(), "plain") << sprache << "Strand" << false;
            QTest::addRow("%s%s", l.constData(), "empty") << sprache << "" << false;
        }
    }
    void termCheck() {
        QFETCH(int, sprache);
        QFETCH(QString, term);
        QFETCH(bool, refused);
        settings::module1().Sprache = sprache;
        const auto result = album::checkTerm(term, sprache);
        // An empty result means that the term may be searched. The result may be read only after
        // this check.
        QCOMPARE(result.has_value(), refused);
        if (refused) {
            QCOMPARE(result->box, CriterionBox::TBegriff);
            QCOMPARE(result->message, lines(sprache, {2117, 2118, 2119, 2120}));
        }
    }

    void termList() {
        const QStringList entries{QStringLiteral("Apfel"), QStringLiteral("Birne")};
        // Case makes no new term, but an umlaut does: "apfel" is already in the list, "Äpfel" is
        // not.
        QVERIFY(!album::termIsNew(entries, QStringLiteral("apfel")));
        QVERIFY(!album::termIsNew(entries, QStringLiteral("BIRNE")));
        QVERIFY(album::termIsNew(entries, QStringLiteral("Äpfel")));
        // Empty text is a term like any other here. It is new until the list holds an empty entry.
        QVERIFY(album::termIsNew(entries, QString()));
        QVERIFY(!album::termIsNew({QString()}, QString()));
        // The new term takes its sorted place, umlauts beside their base letter.
        QCOMPARE(album::withTerm(entries, QStringLiteral("ärger")),
                 QStringList({"Apfel", "ärger", "Birne"}));
        QCOMPARE(album::withTerm(entries, QStringLiteral("Zebra")).last(), QString("Zebra"));
        QCOMPARE(album::withTerm(entries, QString()).first(), QString());
    }

    // A criteria box lists "*" first, then its entries as the German
    // collator orders them without case: umlauts beside their base letter,
    // entries equal but for case in the order they came. A long list takes
    // the same order as the collator's comparison of text with text.
    void criteriaEntriesInTheCollatorsOrder() {
        const QStringList values{"Zürich",  "*",   "Öl",     "bar", "Apfel", "Oma",
                                 "äpfel",   "Bär", "apfel",  "Bar", "Ähre",  "Straße",
                                 "Strasse", "öl",  "Zurich", "ß",   "Söhne", "Sohn"};
        const QStringList sorted = album::sortedCriteriaEntries(values);
        // The star is among the values already and must be moved to the front, not doubled, so the
        // number of entries stays the same.
        QCOMPARE(sorted.size(), values.size());
        QCOMPARE(sorted.first(), QStringLiteral("*"));
        // True when a stands nearer to the front than b. indexOf compares exactly, so "Bar" and
        // "bar" are told apart.
        const auto before = [&sorted](const char* a, const char* b) {
            return sorted.indexOf(QString::fromUtf8(a)) < sorted.indexOf(QString::fromUtf8(b));
        };
        // Ähre comes first because h precedes p. "Apfel" and "apfel" are equal without case and
        // keep their input order, and the umlaut only decides between words that are otherwise
        // equal, so "äpfel" comes last.
        QVERIFY(before("Ähre", "Apfel") && before("Apfel", "apfel") && before("apfel", "äpfel"));
        QVERIFY(before("bar", "Bar") && before("Bar", "Bär") && before("Bär", "Oma"));
        QVERIFY(before("Öl", "öl") && before("öl", "Oma") && before("Sohn", "Söhne"));
        QVERIFY(before("Zurich", "Zürich"));

        QStringList many;
        // Since 7 and 18 have no common factor, the index runs through all 18 values, and with the
        // 13 endings this gives 234 different texts, each of them coming up at least twelve times.
        // Spellings that differ only in case meet in a scattered order, which puts the stable
        // sorting to the test.
        for (int i = 0; i < 3000; ++i)
            many << values.at((i * 7) % values.size()) + QString::number(i % 13);
        QCollator collator{QLocale(QLocale::German, QLocale::Germany)};
        collator.setCaseSensitivity(Qt::CaseInsensitive);
        QStringList expected = many;
        expected.removeAll(QStringLiteral("*"));
        // The sort has to be stable, because entries that the collator calls equal must stay in
        // the order they came.
        std::stable_sort(expected.begin(), expected.end(), [&](const QString& a, const QString& b) {
            return collator.compare(a, b) < 0;
        });
        // Each entry has a number behind it, so no bare star is among them. The star in front is
        // an addition, and the result has 3001 entries.
        expected.prepend(QStringLiteral("*"));
        QCOMPARE(album::sortedCriteriaEntries(many), expected);
    }

    // The album hands its values over in the order of its own collation,
    // which mostly is the collator's: such a list stays as it came (entries
    // equal but for case too), while one in any other order is sorted, also
    // when only its last entry or only its punctuation is out of place.
    void criteriaEntriesTakeTheCollatorsOrderFromAnyInput_data() {
        QTest::addColumn<QStringList>("values");
        QTest::addColumn<QStringList>("expected");
        // The star is there even when the album has no values at all.
        QTest::newRow("empty") << QStringList{} << QStringList{"*"};
        QTest::newRow("only a star") << QStringList{"*"} << QStringList{"*"};
        QTest::newRow("in order, case pairs as they came")
            << QStringList{"apfel", "Apfel", "Bar", "bar", "Bär", "Eva", "Ölberg"}
            << QStringList{"*", "apfel", "Apfel", "Bar", "bar", "Bär", "Eva", "Ölberg"};
        QTest::newRow("star among them")
            << QStringList{"Anna", "*", "Berta"} << QStringList{"*", "Anna", "Berta"};
        // Only the final entry breaks the order, so a test for a sorted list that stopped early
        // would leave "Anton" at the end.
        QTest::newRow("last one out of place")
            << QStringList{"Anna", "Berta", "Carl", "Dora", "Anton"}
            << QStringList{"*", "Anna", "Anton", "Berta", "Carl", "Dora"};
        QTest::newRow("first one out of place")
            << QStringList{"Zora", "anna", "Anna", "Berta"}
            << QStringList{"*", "anna", "Anna", "Berta", "Zora"};
        // Sorting moves "Anna" to the front but must not turn "Eva" and "eva" round.
        QTest::newRow("case pair kept beside a sort")
            << QStringList{"Eva", "eva", "Anna"} << QStringList{"*", "Anna", "Eva", "eva"};
        // This input is in ascending code point order, Z before Ä before Ö before ä, and would
        // look sorted to a plain comparison of characters.
        QTest::newRow("code points, not the collator")
            << QStringList{"Zoe", "Ähre", "Öl", "ähnlich"}
            << QStringList{"*", "ähnlich", "Ähre", "Öl", "Zoe"};
    }

    void criteriaEntriesTakeTheCollatorsOrderFromAnyInput() {
        QFETCH(QStringList, values);
        QFETCH(QStringList, expected);
        QCOMPARE(album::sortedCriteriaEntries(values), expected);
    }

    void emptyCheck_data() {
        QTest::addColumn<QStringList>("texts"); // situation, place, country, persons
        QTest::addColumn<CriterionBox>("box");
        QTest::addColumn<int>("message");
        QTest::newRow("all filled") << QStringList{"*", "*", "*", "*"} << CriterionBox::None << 0;
        // Only text of length zero counts as empty; a box holding blanks passes.
        QTest::newRow("blanks are not empty")
            << QStringList{" ", "  ", " ", " "} << CriterionBox::None << 0;
        QTest::newRow("situation")
            << QStringList{"", "*", "*", "*"} << CriterionBox::TSituation << 2121;
        QTest::newRow("place") << QStringList{"*", "", "*", "*"} << CriterionBox::TOrt << 2122;
        QTest::newRow("country") << QStringList{"*", "*", "", "*"} << CriterionBox::TLand << 2123;
        QTest::newRow("persons") << QStringList{"*", "*", "*", ""} << CriterionBox::TPersonen
                                 << 2124;
        // Three boxes are empty, and the refusal names the place, the first of them in the order
        // situation, place, country, persons.
        QTest::newRow("first in order wins")
            << QStringList{"*", "", "", ""} << CriterionBox::TOrt << 2122;
    }
    void emptyCheck() {
        QFETCH(QStringList, texts);
        QFETCH(CriterionBox, box);
        QFETCH(int, message);
        for (int sprache : {0, 3000}) {
            // checkEmpty() gets only the criteria and no language, so the setting decides in which
            // language its message comes.
            settings::module1().Sprache = sprache;
            SearchCriteria c;
            c.Situation = texts[0];
            c.Ort = texts[1];
            c.Land = texts[2];
            c.Personen = texts[3];
            const auto result = album::checkEmpty(c);
            // Message number 0 in the data stands for "not refused".
            QCOMPARE(result.has_value(), message != 0);
            if (result) {
                QCOMPARE(result->box, box);
                QCOMPARE(result->message, Textkatalog::row(sprache + message));
            }
        }
    }

    void separatorCheck_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<CriterionBox>("box");
        QTest::addColumn<int>("message");
        // These four boxes follow one rule: %%% and &&& may each be used, but not both in one
        // text.
        for (const char* field : {"Situation", "Ort", "Land", "Begriff"}) {
            const CriterionBox box = QByteArray(field) == "Situation" ? CriterionBox::TSituation
                                     : QByteArray(field) == "Ort"     ? CriterionBox::TOrt
                                     : QByteArray(field) == "Land"    ? CriterionBox::TLand
                                                                      : CriterionBox::TBegriff;
            const QByteArray f(field);
            QTest::addRow("%s%s", f.constData(), " alone")
                << field << "%%%" << CriterionBox::None << 0;
            QTest::addRow("%s%s", f.constData(), " any of two")
                << field << "a%%%b" << CriterionBox::None << 0;
            QTest::addRow("%s%s", f.constData(), " every of two")
                << field << "a&&&b" << CriterionBox::None << 0;
            QTest::addRow("%s%s", f.constData(), " both") << field << "a%%%b&&&c" << box << 2125;
            // Two signs in a row are no separator, so this text holds neither of them.
            QTest::addRow("%s%s", f.constData(), " two percent signs")
                << field << "a%%b&&c" << CriterionBox::None << 0;
        }
        // The persons box takes no separator at all, not even one standing alone, and has a
        // message of its own for it. A single % as wildcard stays allowed.
        QTest::newRow("persons any") << "Personen"
                                     << "Ina%%%Tom" << CriterionBox::TPersonen << 2126;
        QTest::newRow("persons every") << "Personen"
                                       << "Ina&&&Tom" << CriterionBox::TPersonen << 2126;
        QTest::newRow("persons alone") << "Personen"
                                       << "&&&" << CriterionBox::TPersonen << 2126;
        QTest::newRow("persons wildcard") << "Personen"
                                          << "In%" << CriterionBox::None << 0;
    }
    void separatorCheck() {
        QFETCH(QString, field);
        QFETCH(QString, text);
        QFETCH(CriterionBox, box);
        QFETCH(int, message);
        SearchCriteria c;
        // The term is checked whether or not it is searched.
        c.SucheJedesFeld = false;
        if (field == QLatin1String("Situation"))
            c.Situation = text;
        else if (field == QLatin1String("Ort"))
            c.Ort = text;
        else if (field == QLatin1String("Land"))
            c.Land = text;
        else if (field == QLatin1String("Personen"))
            c.Personen = text;
        else
            c.Begriff = text;
        const auto result = album::checkSeparators(c);
        QCOMPARE(result.has_value(), message != 0);
        if (result) {
            QCOMPARE(result->box, box);
            // No offset is added, because cleanup() leaves the language at German for this test.
            QCOMPARE(result->message, Textkatalog::row(message));
        }
    }

    void yearCheck_data() {
        QTest::addColumn<int>("sprache");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("parsed"); // "any", "op year", "from-to" or the message id
        QTest::newRow("single") << 0 << "2004"
                                << "= 2004";
        QTest::newRow("above") << 0 << ">1999"
                               << "> 1999";
        QTest::newRow("below") << 0 << "<1999"
                               << "< 1999";
        QTest::newRow("range") << 0 << "1990-1998"
                               << "1990-1998";
        QTest::newRow("star") << 0 << "*"
                              << "any";
        QTest::newRow("beliebig") << 0 << "beliebig"
                                  << "any";
        QTest::newRow("Beliebig") << 0 << "Beliebig"
                                  << "any";
        QTest::newRow("BELIEBIG") << 0 << "BELIEBIG"
                                  << "any";
        QTest::newRow("English any") << 3000 << "any"
                                     << "any";
        QTest::newRow("English ANY") << 3000 << "ANY"
                                     << "any";
        // The word for any year is known only in the album's own language, though in any mix of
        // capitals.
        QTest::newRow("German word in English") << 3000 << "Beliebig"
                                                << "2127";
        QTest::newRow("English word in German") << 0 << "any"
                                                << "2127";
        QTest::newRow("at least") << 0 << ">=1999"
                                  << "2127";
        QTest::newRow("five digits") << 0 << "19990"
                                     << "2127";
        QTest::newRow("three digits") << 0 << "199"
                                      << "2127";
        QTest::newRow("empty") << 0 << ""
                               << "2127";
        QTest::newRow("letters") << 0 << "20a4"
                                 << "2127";
        // A number in exponent form has the right length and would pass a general conversion to a
        // number, but it is not a year.
        QTest::newRow("exponent") << 0 << "1e03"
                                  << "2127";
        QTest::newRow("quote") << 0 << "20\"4"
                               << "2127";
        QTest::newRow("statement") << 0 << "0 Or"
                                   << "2127";
        QTest::newRow("bound of letters") << 0 << ">abcd"
                                          << "2127";
        // Text of range form that fails gets the second message, 2128. The upper bound has to be
        // greater than the lower one, so equal bounds are refused as well.
        QTest::newRow("descending range") << 0 << "1998-1990"
                                          << "2128";
        QTest::newRow("equal bounds") << 0 << "1998-1998"
                                      << "2128";
        QTest::newRow("long range") << 0 << "1990-19989"
                                    << "2128";
        QTest::newRow("range of letters") << 0 << "abcd-efgh"
                                          << "2128";
        // The dash stands in fourth place instead of behind four characters, so this is not taken
        // as a range and gets the general message 2127.
        QTest::newRow("dash at four") << 0 << "199-2000"
                                      << "2127";
        // A leading blank is let through in place of a digit and kept as typed. The expected text
        // therefore has two blanks, one from the joining below and one from the input.
        QTest::newRow("leading blank") << 0 << " 204"
                                       << "=  204";
        QTest::newRow("blank in range bound") << 0 << " 999-1000"
                                              << " 999-1000";
    }
    void yearCheck() {
        QFETCH(int, sprache);
        QFETCH(QString, typed);
        QFETCH(QString, parsed);
        settings::module1().Sprache = sprache;
        const auto result = album::checkYear(typed, sprache);
        // The result holds either a refusal or a criterion. For a refusal the expected text is the
        // message number, and the language offset is added to it.
        if (const auto* refused = std::get_if<Refusal>(&result)) {
            QCOMPARE(refused->box, CriterionBox::TJahr);
            QCOMPARE(refused->message, Textkatalog::row(sprache + parsed.toInt()));
            return;
        }
        const YearCriterion& y = std::get<YearCriterion>(result);
        // The criterion is written back in the notation of the data table, so that its kind,
        // operator and years are all compared in one text.
        QString shown;
        switch (y.kind) {
        case YearCriterion::Kind::Any:
            shown = QStringLiteral("any");
            break;
        case YearCriterion::Kind::Compare:
            shown = y.op + QLatin1Char(' ') + y.year;
            break;
        case YearCriterion::Kind::Range:
            shown = y.from + QLatin1Char('-') + y.to;
            break;
        }
        QCOMPARE(shown, parsed);
    }

    void upperCaseKeepsEveryLetter_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("upper");
        // The usual conversion to capitals turns ß into SS. Here it has to stay ß, so the text
        // keeps its length and its letters.
        QTest::newRow("sharp s") << "straße"
                                 << "STRAßE";
        QTest::newRow("umlauts") << "köln äöü"
                                 << "KÖLN ÄÖÜ";
        QTest::newRow("signs") << "a\"b'[c]%_;"
                               << "A\"B'[C]%_;";
    }
    void upperCaseKeepsEveryLetter() {
        QFETCH(QString, text);
        QFETCH(QString, upper);
        QCOMPARE(album::upperCased(text), upper);
        // Only the blanks at the end go; those in front and in the middle stay.
        QCOMPARE(album::rightTrimmed(QStringLiteral("  a b  ")), QStringLiteral("  a b"));
    }

    void statementDates() {
        // The month comes first and nothing is padded with zeros, whatever the locale: 1 March is
        // 3/1. The second date has a day above 12 and so shows the order beyond doubt.
        QCOMPARE(album::statementDate(QDate(2004, 3, 1)), QStringLiteral("3/1/2004"));
        QCOMPARE(album::statementDate(QDate(2004, 12, 31)), QStringLiteral("12/31/2004"));
    }

    // The person boxes as "x" (filled) and "." (empty), first box first.
    void personCount_data() {
        QTest::addColumn<QString>("boxes");
        QTest::addColumn<int>("anzahl");
        QTest::addColumn<int>("refusal");
        using R = album::PersonCount::Refusal;
        // The pattern of boxes doubles as the name of the data row, so a failure shows at once
        // which boxes were filled.
        const auto row = [](const char* boxes, int anzahl, R refusal) {
            QTest::newRow(boxes) << QString::fromLatin1(boxes) << anzahl << int(refusal);
        };
        row("xx...", 2, R::None);
        row("xxx..", 3, R::None);
        row("xxxx.", 4, R::None);
        row("xxxxx", 5, R::None);
        // The first two boxes must both be filled.
        row("x....", 2, R::FirstTwo);
        row(".x...", 2, R::FirstTwo);
        row("..xxx", 2, R::FirstTwo);
        // A gap above the last filled box; the number is where the check stopped.
        row("xx.x.", 4, R::Gap);
        row("xx.xx", 4, R::Gap);
        // Box 3 is empty and the next filled one is box 5, so the number is 5. For "xx.xx" it is
        // 4, because the first filled box behind the gap ends the check.
        row("xx..x", 5, R::Gap);
        row("xxx.x", 5, R::Gap);
    }
    void personCount() {
        QFETCH(QString, boxes);
        QFETCH(int, anzahl);
        QFETCH(int, refusal);
        // There are always five boxes, so each pattern in the data must have five characters.
        std::array<bool, 5> filled{};
        for (int i = 0; i < 5; ++i)
            filled[i] = boxes[i] == QLatin1Char('x');
        const album::PersonCount count = album::countPersons(filled);
        // The number is compared for refusals too: 2 when one of the first two boxes is empty,
        // otherwise the place of the box behind the gap.
        QCOMPARE(count.AnzahlPersonen, anzahl);
        QCOMPARE(int(count.refusal), refusal);
    }
};

// No window is needed for these checks, so the test runs with a core application only and without
// a display.
QTEST_GUILESS_MAIN(SearchCriteriaTest)
#include "tst_searchcriteria.moc"
