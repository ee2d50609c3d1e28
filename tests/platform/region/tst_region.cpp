/*
 * Checks how dates are shown and read in the user's regional form and how Qt's own texts change
 * with the language. The date functions take no locale argument: they follow QLocale's default,
 * which the tests set first, in one case from the result of displayLocale. That default belongs to
 * the whole process, so it is put back after a test. The translations are also state of the
 * process, and their test ends on English.
 */
#include "region/region.h"

#include <QCoreApplication>
#include <QTest>

namespace {

class RegionTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Runs after a data row as well, so no row inherits the locale of the one before.
    void cleanup() { QLocale::setDefault(QLocale::c()); }

    void displayLocale_data() {
        QTest::addColumn<QLocale>("system");
        QTest::addColumn<QLocale::Language>("language");
        QTest::addColumn<QString>("shown"); // 8 February 2001
        // The C locale stands for a system without a regional form, so here the program's language
        // decides.
        QTest::newRow("C, German") << QLocale::c() << QLocale::German << "08.02.2001";
        QTest::newRow("C, English") << QLocale::c() << QLocale::English << "2/8/2001";
        // The system's own form wins over the program's language.
        QTest::newRow("German system, English")
            << QLocale(QLocale::German, QLocale::Germany) << QLocale::English << "08.02.2001";
        QTest::newRow("Swiss German system, German")
            << QLocale(QLocale::German, QLocale::Switzerland) << QLocale::German << "08.02.2001";
        QTest::newRow("British system, German")
            << QLocale(QLocale::English, QLocale::UnitedKingdom) << QLocale::German << "08/02/2001";
        QTest::newRow("US system, German")
            << QLocale(QLocale::English, QLocale::UnitedStates) << QLocale::German << "2/8/2001";
    }
    // Day and month are different single digits, so the order and the leading zeros both show:
    // 08/02/2001 is British, 2/8/2001 American.
    void displayLocale() {
        QFETCH(QLocale, system);
        QFETCH(QLocale::Language, language);
        QFETCH(QString, shown);
        QLocale::setDefault(platform::displayLocale(system, language));
        QCOMPARE(platform::shortDateText(QDate(2001, 2, 8)), shown);
    }

    void shortDates_data() {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("written"); // 1 March 2004
        QTest::addColumn<QStringList>("refused");
        // Reading is strict: the form of another region, a year of two digits, missing zeros and a
        // day that does not exist are refused, not guessed at.
        QTest::newRow("German") << QLocale(QLocale::German, QLocale::Germany) << "dd.MM.yyyy"
                                << "01.03.2004"
                                << QStringList{"3/1/2004", "01.03.04", "1.3.04",    "2004-03-01",
                                               "Beliebig", "",         "31.02.2004"};
        QTest::newRow("US English")
            << QLocale(QLocale::English, QLocale::UnitedStates) << "M/d/yyyy"
            << "3/1/2004" << QStringList{"01.03.2004", "3/1/04", "2004-03-01", "any", "2/30/2004"};
    }
    void shortDates() {
        QFETCH(QLocale, locale);
        QFETCH(QString, format);
        QFETCH(QString, written);
        QFETCH(QStringList, refused);
        QLocale::setDefault(locale);
        QCOMPARE(platform::shortDateFormat(), format);
        const QDate date(2004, 3, 1);
        QCOMPARE(platform::shortDateText(date), written);
        QCOMPARE(platform::readShortDate(written), std::optional<QDate>(date));
        // A year before 1930 keeps its century.
        const QDate old(1925, 12, 24);
        // The year is written in full, so 24.12.1925 cannot come back as 2025.
        QCOMPARE(platform::readShortDate(platform::shortDateText(old)), std::optional<QDate>(old));
        for (const QString& text : refused)
            QVERIFY2(!platform::readShortDate(text), qPrintable(text));
    }

    // Midnight stands for a date without a time. Any other time is shown down to the seconds.
    void pointInTimeShowsItsTimeUnlessMidnight() {
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        QCOMPARE(platform::shortDateText(QDateTime(QDate(2001, 2, 8), QTime(0, 0))),
                 QStringLiteral("08.02.2001"));
        QCOMPARE(platform::shortDateText(QDateTime(QDate(2001, 2, 8), QTime(14, 5, 9))),
                 QStringLiteral("08.02.2001 14:05:09"));
    }

    // Qt's own texts follow the language; switching back drops the
    // translation again.
    void qtTextsFollowTheLanguage() {
        // A function rather than a string, because the translation has to be looked up anew after
        // a switch.
        const auto yes = [] { return QCoreApplication::translate("QPlatformTheme", "&Yes"); };
        QVERIFY(platform::useLanguage(QLocale::German));
        QCOMPARE(yes(), QStringLiteral("&Ja"));
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"),
                 QStringLiteral("Abbrechen"));
        QVERIFY(platform::useLanguage(QLocale::English));
        QCOMPARE(yes(), QStringLiteral("&Yes"));
        QVERIFY(platform::useLanguage(QLocale::German));
        // If the second call installed the translation again, the switch to English would remove
        // one copy and "&Ja" would remain.
        QVERIFY(platform::useLanguage(QLocale::German)); // once, not twice
        QCOMPARE(yes(), QStringLiteral("&Ja"));
        QVERIFY(platform::useLanguage(QLocale::English));
        QCOMPARE(yes(), QStringLiteral("&Yes"));
    }
};

} // namespace

// The core application object is enough for translations.
QTEST_GUILESS_MAIN(RegionTest)
#include "tst_region.moc"
