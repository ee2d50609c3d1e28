/*
 * Builds small album databases and opens the list window on them for the viewer tests. Rows are
 * made in memory as records, written in the table's column order within one transaction, and read
 * back through snapshots. An album has to exist in the folder before rows are added or a window is
 * opened on it. The run state is global, and opening a connection takes the language from it, so
 * the state is reset first.
 */
#include "viewerfixture.h"

#include "album/query.h"
#include "album/vadudstate.h"
#include "albumdb/albumschema.h"
#include "jet/database.h"
#include "jet/recordset.h"
#include "settings/module1.h"
#include "viewer/dbgridform.h"
#include "viewer/dbgridformstate.h"

#include <QDir>

namespace viewerfixture {

using albumfiles::albumFile;
using albumfiles::jetLiteral;

// The year is used twice: as the Jahr value and as the folder in the stored name. 2004 with
// "b.jpg" gives "+:\2004\b.jpg"; a Null year stays Null in Jahr, but the name becomes
// "+:\x\z.jpg".
Zeile zeile(const QVariant& jahr, const QString& name, const QString& ort) {
    Zeile z;
    z.Jahr = jahr;
    z.Situation = QStringLiteral("Urlaub");
    z.Ort = ort;
    z.Land = QStringLiteral("Italien");
    z.Personen = QStringLiteral("Ina Tom");
    const QString folder = jahr.isNull() ? QStringLiteral("x") : jahr.toString();
    z.Dateiname = QStringLiteral("+:\\%1\\%2").arg(folder, name);
    z.SWF = QStringLiteral("F");
    z.Kommentar = QStringLiteral("{\\rtf1 Zeile eins\\par Zeile zwei}");
    z.DateinameKurz = name;
    z.DDatum = QStringLiteral("2004-03-05");
    z.BreitePixel = 800;
    z.HoehePixel = 600;
    return z;
}

// The user columns are added after the table exists, so they follow the fixed columns in the order
// given. addRows relies on that order when it places the extra values.
void makeAlbum(const QString& folder, int sprache, const QStringList& userColumns) {
    QDir().mkpath(folder);
    albumdb::createAlbumDatabase(albumFile(folder), sprache);
    const albumdb::AlbumNames n(sprache);
    for (const QString& column : userColumns) {
        // The brackets let a column name contain a blank, as in "Mit Blank".
        execute(
            folder,
            QStringLiteral("ALTER TABLE [%1] ADD COLUMN [%2] TEXT(50);").arg(n.table(), column));
    }
}

void addRows(const QString& folder, int sprache, const QList<Zeile>& rows) {
    const albumdb::AlbumNames n(sprache);
    auto db = jet::Database::open(albumFile(folder));
    // The INSERT names no columns, so it needs one value for each column of the table. Taking the
    // count from the table itself covers whatever user columns this album has.
    const int columns = db->tableDef(n.table()).fields.size();
    db->beginTrans();
    for (const Zeile& z : rows) {
        // These thirteen values must keep the table's column order, since only their position
        // assigns them. The date goes in as a literal between # signs, such as #2004-03-05#.
        QStringList values = {jetLiteral(z.Merker),
                              jetLiteral(z.Jahr),
                              jetLiteral(z.Situation),
                              jetLiteral(z.Ort),
                              jetLiteral(z.Land),
                              jetLiteral(z.Personen),
                              jetLiteral(z.Dateiname),
                              jetLiteral(z.SWF),
                              jetLiteral(z.Kommentar),
                              jetLiteral(z.DateinameKurz),
                              z.DDatum.isNull()
                                  ? QStringLiteral("Null")
                                  : QLatin1Char('#') + z.DDatum.toString() + QLatin1Char('#'),
                              jetLiteral(z.BreitePixel),
                              jetLiteral(z.HoehePixel)};
        // Column 13 takes extra[0], column 14 extra[1] and so on. A record with fewer extras gets
        // Null in the rest, and extras beyond the last column are ignored.
        for (int i = 13; i < columns; ++i)
            values << jetLiteral(i - 13 < z.extra.size() ? z.extra[i - 13] : QVariant());
        db->execute(QStringLiteral("INSERT INTO [%1] VALUES (%2)")
                        .arg(n.table(), values.join(QLatin1String(", "))));
    }
    db->commitTrans();
    db->close();
}

QVariantList values(const QString& folder, const QString& jetSql) {
    auto db = jet::Database::open(albumFile(folder));
    QVariantList result;
    {
        // The inner block destroys the recordset before the database under it is closed. A
        // statement without rows gives an empty list.
        jet::Recordset rs(*db, jetSql, jet::RecordsetType::Snapshot);
        for (; !rs.isEOF(); rs.MoveNext())
            result << rs.value(0);
    }
    db->close();
    return result;
}

void makeStandardAlbum(const QString& folder, int sprache) {
    makeAlbum(folder, sprache, {QStringLiteral("Anlass"), QStringLiteral("Mit Blank")});
    Zeile b = zeile(2004, QStringLiteral("b.jpg"), QStringLiteral("Rom"));
    // The extras match the column list above by position: "Reise" lands in Anlass and "eins" in
    // "Mit Blank". The other four records leave both columns Null.
    b.extra = {QStringLiteral("Reise"), QStringLiteral("eins")};
    Zeile avi = zeile(2003, QStringLiteral("a.avi"), QStringLiteral("Köln"));
    avi.SWF = QStringLiteral("FV");
    Zeile c = zeile(2005, QStringLiteral("c.JPG"), QStringLiteral("Davos"));
    c.Merker = -1;
    Zeile a = zeile(2004, QStringLiteral("a.jpg"), QStringLiteral("Bonn"));
    a.BreitePixel = QVariant(); // a Null never counts as changed
    Zeile ohneJahr = zeile(QVariant(), QStringLiteral("z.jpg"), QStringLiteral("Aachen"));
    // The rows go in unsorted (2004, 2003, 2005, 2004, Null), so a sorted result comes from the
    // statement's ORDER BY and not from the insertion order.
    addRows(folder, sprache, {b, avi, c, a, ohneJahr});
}

void resetRun(const QString& folder, int sprache, const QString& commandLine, bool lesemodus) {
    // The whole state is replaced first; doing it later would wipe the command line and read-only
    // mode set below. In module1 only the two fields named here change.
    album::vadud() = album::VadudState{};
    album::vadud().CommandLine = commandLine;
    album::vadud().Lesemodus = lesemodus;
    settings::module1().AppPath = folder;
    settings::module1().Sprache = sprache;
}

void openConnection(album::Query& query, const QString& folder, bool readOnly) {
    QString connection = QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=") +
                         QDir::toNativeSeparators(albumFile(folder)) + QLatin1Char(';');
    if (readOnly)
        connection += QStringLiteral("Mode=Read;");
    query.adoCn.open(connection);
    // The language comes from module1, so resetRun must have run for the same album before this.
    query.setAlbum({folder, settings::module1().Sprache, nullptr});
}

ListRun::ListRun(const QString& folder, const QString& statement, int sprache,
                 const QString& commandLine, bool lesemodus) {
    // The order matters: global state first, then the connection that reads it, then the form
    // built on the query, and last the statement bound to the form. The read-only flag goes both
    // into the run state and into the connection string.
    resetRun(folder, sprache, commandLine, lesemodus);
    viewer::listenfensterModul() = {};
    query = std::make_unique<album::Query>();
    openConnection(*query, folder, lesemodus);
    form = std::make_unique<viewer::DbGridForm>(*query);
    query->SQL = statement;
    form->bindeErgebnismenge(statement);
}

ListRun::~ListRun() {
    // The form was built on *query, so it goes first.
    form.reset();
    query.reset();
}

} // namespace viewerfixture
