// Re-sorting a grid's statement by a column header.

#include "grid/kopfsortierung.h"
#include "jet/error.h"
#include "jet/sqltranslate.h"

#include <QTest>

// Checks what a header click makes of a statement, comparing exact strings. The old outer sort
// clause gives way to a bracketed one, and its direction depends on the old clause alone: after
// DESC the new one ascends, otherwise it descends, whichever column either of them names.
class KopfsortierungTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void resortedStatement_data() {
        QTest::addColumn<QString>("statement");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("expected");
        const QString where = QStringLiteral("Select * from Vadud  where Jahr >= 0 ");
        // Only the old clause from ORDER BY on is cut. The new one brings its own leading blank,
        // so with the blank ending the where text two stand before it.
        QTest::newRow("search's statement sorts descending")
            << where + "ORDER BY Jahr,Dateiname ASC"
            << "Ort" << where + " ORDER BY [Ort] DESC;";
        // The blank before the old clause stays each time.
        QTest::newRow("descending sorts ascending") << where + " ORDER BY [Ort] DESC;"
                                                    << "Jahr" << where + "  ORDER BY [Jahr];";
        QTest::newRow("ascending again descending") << where + " ORDER BY [Jahr];"
                                                    << "Jahr" << where + "  ORDER BY [Jahr] DESC;";
        // Ascending is written without a keyword, so the lower-case desc has to be recognised for
        // the result to end in [Land] alone.
        QTest::newRow("keywords in any case") << "select * from Vadud order by Jahr desc"
                                              << "Land"
                                              << "select * from Vadud  ORDER BY [Land];";
        QTest::newRow("name with blanks in brackets")
            << where + "ORDER BY Jahr"
            << "Mit Blank" << where + " ORDER BY [Mit Blank] DESC;";
        // Taking the desc inside the quotes for a direction would give an ascending [Ort].
        QTest::newRow("DESC in a search value is no direction")
            << "Select * from Vadud  where Situation Like '*desc*' ORDER BY Jahr ASC"
            << "Ort"
            << "Select * from Vadud  where Situation Like '*desc*'  ORDER BY [Ort] DESC;";
        // Cutting at the first ORDER BY would end the statement inside the quoted value and lose
        // the rest of the condition.
        QTest::newRow("ORDER BY in a search value is no sort clause")
            << "Select * from Vadud  where Ort = \"Order By Desc\" ORDER BY Jahr"
            << "Ort"
            << "Select * from Vadud  where Ort = \"Order By Desc\"  ORDER BY [Ort] DESC;";
        QTest::newRow("DESC in a bracketed name is no direction")
            << "Select * from Vadud  where [Desc Feld] = 'x' ORDER BY Jahr"
            << "Jahr"
            << "Select * from Vadud  where [Desc Feld] = 'x'  ORDER BY [Jahr] DESC;";
        // A column named with the letters "desc" alternates like any other.
        QTest::newRow("sorted by a desc column, descending")
            << "Select * From Vadud  ORDER BY [Description] DESC;"
            << "Description"
            << "Select * From Vadud   ORDER BY [Description];";
        QTest::newRow("sorted by a desc column, ascending")
            << "Select * From Vadud  ORDER BY [Description];"
            << "Description"
            << "Select * From Vadud   ORDER BY [Description] DESC;";
        // The inner clause comes first and has the same keywords, so only its place inside the
        // parentheses tells it from the outer one, which is replaced.
        QTest::newRow("a sort clause of a subquery stays")
            << "Select * from Vadud where Jahr In (Select Top 1 Jahr From Vadud Order By Jahr) "
               "ORDER BY Ort"
            << "Land"
            << "Select * from Vadud where Jahr In (Select Top 1 Jahr From Vadud Order By Jahr)  "
               "ORDER BY [Land] DESC;";
        // The closing semicolon is dropped before the clause is appended, as it would otherwise
        // end the statement ahead of the sorting.
        QTest::newRow("no sort clause: appended")
            << "Select * from Vadud where Jahr >= 0;"
            << "Ort"
            << "Select * from Vadud where Jahr >= 0  ORDER BY [Ort] DESC;";
        // The quote never closes, so ORDER BY and DESC count although they follow it: the clause
        // is replaced and the direction turns to ascending.
        QTest::newRow("unreadable statement: plain text search")
            << "Select * from Vadud where Ort = 'offen ORDER BY Jahr DESC"
            << "Ort"
            << "Select * from Vadud where Ort = 'offen  ORDER BY [Ort];";
    }
    void resortedStatement() {
        QFETCH(QString, statement);
        QFETCH(QString, column);
        QFETCH(QString, expected);
        QCOMPARE(platform::umsortierteAnweisung(statement, column), expected);
    }

    // A name that cannot stand in brackets is refused by the engine's
    // quoting: the statement never gets a bracket closed early.
    void aNameThatBreaksBracketsIsRefused_data() {
        QTest::addColumn<QString>("column");
        // Put in brackets unchecked, this would read [a] DESC, [b], which is two sort columns
        // instead of one name.
        QTest::newRow("closing bracket") << "a] DESC, [b";
        QTest::newRow("opening bracket") << "[x";
        QTest::newRow("empty") << "";
    }
    void aNameThatBreaksBracketsIsRefused() {
        QFETCH(QString, column);
        try {
            platform::umsortierteAnweisung(QStringLiteral("Select * From Vadud ORDER BY Jahr"),
                                           column);
            // QFAIL returns from the test, so a statement that comes back without an exception
            // counts as a failure.
            QFAIL("no refusal");
        } catch (const jet::JetError& e) {
            QCOMPARE(e.number(), jet::Err::InvalidName);
        }
    }
};

QTEST_GUILESS_MAIN(KopfsortierungTest)
#include "tst_kopfsortierung.moc"
