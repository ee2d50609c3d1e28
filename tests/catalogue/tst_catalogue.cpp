/*
 * Checks the bilingual text table behind Textkatalog against facts written down here: which ids
 * exist, what chosen rows say, which characters they may hold and which lines the parser refuses.
 * germanIds() spells out the German ids as ranges, and an English row sits 3000 above its German
 * one, so 1023 "Jahr" pairs with 4023 "year". One test also scans the program's own sources for
 * the ids they ask for. The tests share no state and can run in any order.
 */
#include "catalogue/textkatalog.h"

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

namespace {

// Both ends belong to the result: span(1476, 1478) gives 1476, 1477 and 1478.
QList<int> span(int from, int to) {
    QList<int> ids;
    for (int id = from; id <= to; ++id)
        ids << id;
    return ids;
}

// The German ids that exist.
QSet<int> germanIds() {
    // The gaps count too: 2129 and 2130 lie between two ranges, so a row with such an id fails the
    // first test. A new row needs its id here and the totals 768 and 1536 raised. The highest id,
    // 3116, stays clear of the English ids, which begin at 4000.
    QList<int> ids;
    ids << span(1000, 1115) << span(1200, 1220) << span(1300, 1467) << span(1476, 1478)
        << span(1480, 1488) << span(1580, 1584) << span(1600, 1610) << span(1700, 1709)
        << span(2000, 2128) << span(2131, 2164) << span(2167, 2245) << span(2262, 2264)
        << span(2270, 2273) << span(2300, 2317) << span(2400, 2434) << span(2470, 2474)
        << span(2500, 2530) << span(3000, 3018) << span(3020, 3057) << span(3059, 3064)
        << span(3066, 3072) << span(3100, 3116);
    return QSet<int>(ids.begin(), ids.end());
}

// Catalogue ids the code asks for: text(N) calls and Textkatalog::row(N).
QSet<int> idsAskedForByCode() {
    // Finds a literal call such as text(1023), with four digits and no blanks; an id computed at
    // run time does not show up. The \b keeps a longer name that ends in text from matching.
    static const QRegularExpression call(QStringLiteral("\\btext\\((\\d{4})\\)"));
    QSet<int> ids;
    for (const char* folder : {"/src", "/apps"}) {
        QDirIterator it(QStringLiteral(VADUD_SOURCE_DIR) + QLatin1String(folder), {"*.cpp", "*.h"},
                        QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile file(it.next());
            if (!file.open(QIODevice::ReadOnly))
                continue;
            const QString source = QString::fromUtf8(file.readAll());
            for (const auto& m : call.globalMatch(source))
                ids << m.captured(1).toInt();
        }
    }
    return ids;
}

class CatalogueTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void everyGermanRowHasItsEnglishRowAndNothingElse() {
        const QSet<int> german = germanIds();
        QCOMPARE(german.size(), 768);
        QSet<int> expected = german;
        for (int id : german)
            expected << id + Textkatalog::EnglishOffset;
        QSet<int> seen;
        for (const auto& row : Textkatalog::rows()) {
            // A set swallows a repeated id, so a duplicate has to be caught before it goes in.
            QVERIFY2(!seen.contains(row.id), qPrintable(QString("duplicate row %1").arg(row.id)));
            seen << row.id;
        }
        QCOMPARE(seen.size(), 1536);
        QCOMPARE(seen, expected);
    }

    void headingRows() {
        const QList<std::pair<int, QString>> headings = {
            {1000, "Zahlen ab 1000 Label.Caption  Form.Caption SQLStrings"},
            {4000, "English"},
            {1200, QString::fromUtf8("ab hier für Vadidiz")},
            {4200, "from here for vadidiz"},
            {1300, QString::fromUtf8("ab hier für Pruvex")},
            {4300, "from here for pruvex"},
            {1600, "ab hier Umtaxo"},
            {4600, "from here for Umtaxo"},
            {1700, "ab hier Sonavox"},
            {4700, "from here Sonavox"},
            {2000, "Zahlen ab 2000 Msgbox Texte"},
            {5000, "numbers from 2000 Msgbox Texts"},
            {2300, QString::fromUtf8("ab hier für Vadidiz")},
            {5300, "from here for vadidiz"},
            {2400, QString::fromUtf8("ab hier für Umtaxo")},
            {5400, "from here for Umtaxo"},
            {2500, "Zahlen ab 2500 sind Tooltip und Tabellennamen"},
            {5500, "numbers from 5500 areTooltip and table names"},
            {3000, "Zahlen ab 3000 Commandbutton.Caption, Checkbox.Caption, Option.Caption "
                   "Frame.Caption"},
            {6000, "numbers from 6000 Commandbutton.Caption, Checkbox.Caption, Option.Caption "
                   "Frame.Caption"},
            {3100, QString::fromUtf8("ab hier für Vadidiz")},
            {6100, "from here for vadidiz"},
        };
        for (const auto& [id, text] : headings)
            QCOMPARE(Textkatalog::row(id), text);
    }

    void rowsAreSingleLinesOfWindowsLatin1() {
        static const QRegularExpression allowed(QString::fromUtf8("^[\\x20-\\x7eäöüÄÖÜß]*$"));
        int longest = 0;
        for (const auto& row : Textkatalog::rows()) {
            QVERIFY2(allowed.match(row.text).hasMatch(),
                     qPrintable(QString("row %1: %2").arg(row.id).arg(row.text)));
            // An English row may hold an umlaut or ß only where it equals its German row.
            if (row.id >= 4000)
                QVERIFY2(!QRegularExpression("[äöüÄÖÜß]").match(row.text).hasMatch() ||
                             Textkatalog::row(row.id - 3000) == row.text,
                         qPrintable(QString("English row %1 has German letters").arg(row.id)));
            longest = std::max(longest, int(row.text.size()));
        }
        // The exact length of the longest row; a longer text fails here until the number is
        // raised.
        QCOMPARE(longest, 316);
    }

    void fourteenRowsAreTheSameInBothLanguages() {
        const QSet<int> same = {1001, 1016, 1036, 1037, 1041, 1049, 1050,
                                1201, 1322, 1363, 1404, 3001, 3002, 3101};
        for (int id : germanIds()) {
            const bool equal = Textkatalog::row(id) == Textkatalog::row(id + 3000);
            // Works both ways: a listed row whose texts differ fails, and so does an unlisted row
            // whose texts are equal.
            QVERIFY2(equal == same.contains(id),
                     qPrintable(QString("row %1: '%2' / '%3'")
                                    .arg(id)
                                    .arg(Textkatalog::row(id), Textkatalog::row(id + 3000))));
        }
    }

    void namesOfTheSystem() {
        // Blanks count in these comparisons: 2197 ends in one in German, its English row 5197 does
        // not.
        const QList<std::tuple<int, QString, QString>> names = {
            {1001, "Lumivo-", "Lumivo-"},
            {1023, "Jahr", "year"},
            {1028, "Dateiname", "filename"},
            {1029, "SWF", "BWC"},
            {1107, "HoehePixel", "HightPixel"},
            {1366, "pruef.log", "check.log"},
            {1437, "F", "C"},
            {1440, "SV", "BV"},
            {2197, "Kommafehler in Datei ", "Comma error in file"},
            {2523, "Temp_Haken", "Temp_Hook"},
            {2525, "SpaltenBreite", "ColumnWidth"},
            {2529, "Vadud", "EVadud"},
        };
        for (const auto& [id, german, english] : names) {
            QCOMPARE(Textkatalog::row(id), german);
            QCOMPARE(Textkatalog::row(id + 3000), english);
        }
        // Blanks at the ends are part of a row.
        QCOMPARE(Textkatalog::row(2035), QString("Die Datei  "));
        QCOMPARE(Textkatalog::row(2027), QString("Datensatz Nummer: "));
        QVERIFY(Textkatalog::row(2025).startsWith(' '));
    }

    void everyIdTheCodeAsksForExists() {
        const QSet<int> asked = idsAskedForByCode();
        // A wrong source folder would yield no ids, and the loop below would then pass without
        // checking anything.
        QVERIFY(!asked.isEmpty());
        const QSet<int> german = germanIds();
        for (int id : asked) {
            // Code asks by the German id, so text(4023) would fail here although row 4023 exists.
            QVERIFY2(german.contains(id),
                     qPrintable(QString("code asks for missing row %1").arg(id)));
            QVERIFY(Textkatalog::contains(id) && Textkatalog::contains(id + 3000));
        }
    }

    void parserRefusesBrokenLines() {
        QStringList errors;
        const auto rows = Textkatalog::parse("# note\n1001\tq\tLumivo-\n"
                                             "1002\tx\tbad flag\n"
                                             "abc\tq\tno id\n"
                                             "1003\tw\t  blanks kept  \n",
                                             &errors);
        // 1001 and 1003 become rows. The flag x and the id abc each cost their line and add an
        // error, while the # line yields neither row nor error. The count is checked first because
        // rows[1] is read next.
        QCOMPARE(rows.size(), 2);
        QCOMPARE(rows[1].text, QString("  blanks kept  "));
        QVERIFY(rows[1].written);
        QCOMPARE(errors.size(), 2);
        QStringList none;
        Textkatalog::parse(QByteArray(), &none);
        QVERIFY(none.isEmpty());
    }
};

} // namespace

QTEST_GUILESS_MAIN(CatalogueTest)
#include "tst_catalogue.moc"
