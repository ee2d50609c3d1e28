/*
 * Builds an album database for the search tests, loads the search form on it and reads results
 * back. The run state and the settings are shared by the whole process, so they are reset before a
 * form is built; otherwise one test would see what another left behind. The album is filled in two
 * passes: the records go in first, then UPDATE statements keyed on the short file name add dates
 * and a comment. The reading helpers open the album file afresh and close it again, so they see
 * what is stored and not what the form shows.
 */
#include "tst_searchsupport.h"

#include "album/query.h"
#include "album/vadudstate.h"
#include "albumdb/albumschema.h"
#include "jet/database.h"
#include "jet/recordset.h"
#include "settings/module1.h"

#include <QComboBox>

namespace searchsupport {

using startupfixture::record;

void resetRunState(const QString& folder, int sprache) {
    // Assigning a newly made value puts the members back to their initial values, so a member
    // added later is reset as well.
    album::vadud() = album::VadudState{};
    settings::module1().AppPath = folder;
    settings::module1().Sprache = sprache;
}

std::unique_ptr<album::Query> loadedForm(const QString& folder, int sprache) {
    resetRunState(folder, sprache);
    auto form = std::make_unique<album::Query>();
    form->Form_Load();
    return form;
}

void makeSearchAlbum(const QString& folder, int sprache) {
    startupfixture::makeAlbum(folder, sprache);
    // Any sprache other than 0 selects the English colour codes, so 3000 gives "C" and "BW" where
    // 0 gives "F" and "SW".
    const QString f = sprache ? QStringLiteral("C") : QStringLiteral("F");
    const QString sw = sprache ? QStringLiteral("BW") : QStringLiteral("SW");
    QList<startupfixture::Record> records{
        record(2004, QStringLiteral("ina.jpg"), QStringLiteral("Geburtstag"), QStringLiteral("Rom"),
               QStringLiteral("Italien"), QStringLiteral("Ina"), f),
        record(2004, QStringLiteral("inatom.jpg"), QStringLiteral("Geburtstag Oma"),
               QStringLiteral("Paris"), QStringLiteral("Frankreich"), QStringLiteral("Ina Tom"), f),
        record(2004, QStringLiteral("tomina.jpg"), QStringLiteral("Urlaub"), QStringLiteral("Rom"),
               QStringLiteral("Italien"), QStringLiteral("Tom Ina"), sw),
        record(2004, QStringLiteral("marina.jpg"), QStringLiteral("Urlaub"), QStringLiteral("Roma"),
               QStringLiteral("Italien"), QStringLiteral("Marina"), f),
        record(1995, QStringLiteral("eva.jpg"), QStringLiteral("Strand"),
               QStringLiteral("Hauptstraße"), QStringLiteral("Deutschland"),
               QStringLiteral("Tom Ina Eva"), f),
        record(1995, QStringLiteral("leer.jpg"), QString(), QStringLiteral("Köln"),
               QStringLiteral("Deutschland"), QString(), f),
    };
    // A situation and persons that are Null, not empty.
    records << record(1990, QStringLiteral("null.jpg"), QStringLiteral("x"), QStringLiteral("Bonn"),
                      QStringLiteral("Deutschland"), QStringLiteral("x"), sw);
    // An invalid QVariant stands for Null here, whereas the QString() in the record above is an
    // empty text; searches can treat the two differently.
    records.last().Situation = QVariant();
    records.last().Personen = QVariant();
    // Filed under a year its stored name does not hold.
    records << record(2001, QStringLiteral("falsch.jpg"), QStringLiteral("Urlaub"),
                      QStringLiteral("Wien"), QStringLiteral("Österreich"), QStringLiteral("Eva"),
                      f);
    // The record's year stays 2001 while the path says 2002, so a search by year and one by path
    // disagree on it.
    records.last().Dateiname = QStringLiteral("+:\\2002\\falsch.jpg");
    // The records must be in the table before the updates below, which find their row by short
    // name.
    startupfixture::addRecords(folder, sprache, records);
    // The start-up looks for the first record's file.
    for (const auto& r : records)
        startupfixture::createFile(folder, r.Dateiname.toString());

    const albumdb::AlbumNames n(sprache);
    const QString table = n.table();
    const QString date = n.standardColumns().value(10);
    const QString comment = n.comment();
    const QString shortName = n.shortFileName();
    // The value goes into the SQL as it stands, so the caller supplies the delimiters: # around a
    // date, with the month first, and escaped quotes around a text.
    auto set = [&](const QString& name, const QString& column, const QString& value) {
        startupfixture::execute(folder, QStringLiteral("UPDATE %1 SET %2 = %3 WHERE %4 = \"%5\"")
                                            .arg(table, column, value, shortName, name));
    };
    set(QStringLiteral("ina.jpg"), date, QStringLiteral("#2/29/2004#"));
    set(QStringLiteral("inatom.jpg"), date, QStringLiteral("#3/1/2004#"));
    set(QStringLiteral("tomina.jpg"), date, QStringLiteral("#3/31/2004#"));
    set(QStringLiteral("marina.jpg"), date, QStringLiteral("#4/1/2004#"));
    set(QStringLiteral("eva.jpg"), comment, QStringLiteral("\"Am Strand von Rimini\""));
}

QStringList entries(const QComboBox* box) {
    QStringList list;
    for (int i = 0; i < box->count(); ++i)
        list << box->itemText(i);
    return list;
}

QStringList found(const QString& folder, const QString& sql) {
    jet::Connection cn;
    cn.open(QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=") + folder +
            QStringLiteral("/vadud.mdb"));
    QStringList names;
    {
        // The inner block destroys the recordset before the connection it reads from is closed.
        jet::Recordset rs(cn.database(), sql, jet::RecordsetType::Dynaset);
        // A SELECT * returns the album's columns, where index 9 is the short file name. A
        // statement with nine columns or fewer is read from its first column, so it has to put the
        // short name there.
        const int column = rs.fieldCount() > 9 ? 9 : 0;
        while (!rs.isEOF()) {
            names << rs.value(column).toString();
            rs.MoveNext();
        }
    }
    cn.close();
    return names;
}

int recordCount(const QString& folder, int sprache) {
    auto db = jet::Database::open(folder + QStringLiteral("/vadud.mdb"));
    int count = 0;
    {
        jet::Recordset rs(*db,
                          QStringLiteral("SELECT * FROM ") + albumdb::AlbumNames(sprache).table(),
                          jet::RecordsetType::Snapshot);
        if (!rs.isEOF()) {
            // A DAO recordset counts only the records visited so far, so the count is right only
            // after moving to the last one. An empty set has no last record and keeps the 0.
            rs.MoveLast();
            count = int(rs.RecordCount());
        }
    }
    db->close();
    return count;
}

} // namespace searchsupport
