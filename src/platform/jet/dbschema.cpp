#include "database.h"
#include "dbimpl.h"

#include <QHash>

namespace jet {

namespace {

// Words stand in upper case, because the lookup is exact and the declared type is upper-cased
// before it.
struct TypeWord {
    const char* word;
    int type;
};

// The declared types the engine's DDL writes, with the other names Jet and
// SQLite accept for the same types.
constexpr TypeWord kTypeWords[] = {
    {"BIT", FieldType::Boolean},
    {"YESNO", FieldType::Boolean},
    {"BOOLEAN", FieldType::Boolean},
    {"LOGICAL", FieldType::Boolean},
    {"BYTE", FieldType::Byte},
    {"TINYINT", FieldType::Byte},
    {"SHORT", FieldType::Integer},
    {"SMALLINT", FieldType::Integer},
    {"INTEGER2", FieldType::Integer},
    {"LONG", FieldType::Long},
    {"INTEGER", FieldType::Long},
    {"INT", FieldType::Long},
    {"INTEGER4", FieldType::Long},
    {"COUNTER", FieldType::Long},
    {"AUTOINCREMENT", FieldType::Long},
    {"CURRENCY", FieldType::Currency},
    {"MONEY", FieldType::Currency},
    {"SINGLE", FieldType::Single},
    {"REAL", FieldType::Single},
    {"FLOAT4", FieldType::Single},
    {"DOUBLE", FieldType::Double},
    {"FLOAT", FieldType::Double},
    {"FLOAT8", FieldType::Double},
    {"NUMBER", FieldType::Double},
    {"NUMERIC", FieldType::Double},
    {"DATETIME", FieldType::Date},
    {"DATE", FieldType::Date},
    {"TIME", FieldType::Date},
    {"TIMESTAMP", FieldType::Date},
    {"TEXT", FieldType::Text},
    {"VARCHAR", FieldType::Text},
    {"CHAR", FieldType::Text},
    {"STRING", FieldType::Text},
    {"ALPHANUMERIC", FieldType::Text},
    {"NVARCHAR", FieldType::Text},
    {"NCHAR", FieldType::Text},
    {"CHARACTER", FieldType::Text},
    {"LONGBINARY", FieldType::LongBinary},
    {"OLEOBJECT", FieldType::LongBinary},
    {"BLOB", FieldType::LongBinary},
    {"BINARY", FieldType::LongBinary},
    {"GENERAL", FieldType::LongBinary},
    {"IMAGE", FieldType::LongBinary},
    {"MEMO", FieldType::Memo},
    {"LONGTEXT", FieldType::Memo},
    {"LONGCHAR", FieldType::Memo},
    {"NOTE", FieldType::Memo},
    {"NTEXT", FieldType::Memo},
    {"GUID", FieldType::Guid},
    {"UNIQUEIDENTIFIER", FieldType::Guid},
};

// Takes one upper-case word. The exact table comes first, then a search for parts of the word,
// where the order matters: BIGINT is not listed but holds INT and becomes Long, TINYTEXT becomes
// Memo, and DECIMAL matches nothing and ends as Double.
int typeOfWord(const QString& word) {
    // Built on the first call and shared by later ones.
    static const QHash<QString, int> types = [] {
        QHash<QString, int> map;
        for (const TypeWord& t : kTypeWords)
            map.insert(QString::fromLatin1(t.word), t.type);
        return map;
    }();
    const auto it = types.constFind(word);
    if (it != types.constEnd())
        return *it;
    // Other names by SQLite's affinity rules.
    if (word.contains(QLatin1String("INT")))
        return FieldType::Long;
    if (word.contains(QLatin1String("CHAR")) || word.contains(QLatin1String("CLOB")) ||
        word.contains(QLatin1String("TEXT")))
        return FieldType::Memo;
    if (word.contains(QLatin1String("BLOB")))
        return FieldType::LongBinary;
    // Needs its own test, since an empty word would otherwise fall through to Double.
    if (word.isEmpty())
        return FieldType::Memo; // no declared type: any value
    return FieldType::Double;
}

} // namespace

// Gives the position of the first field with that name, without regard to case, or -1 when there
// is none.
int fieldIndex(const QList<FieldDef>& fields, const QString& name) {
    for (qsizetype i = 0; i < fields.size(); ++i) {
        if (fields[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return int(i);
    }
    return -1;
}

// Splits a declared type into its word and its size. For "varchar(50)" the upper-cased text has
// its parenthesis at 7, the word is VARCHAR, which means Text, and the characters between 7 and 10
// give size 50.
FieldDef fieldDefFromDeclaredType(const QString& name, const QString& declaredType) {
    FieldDef field;
    field.name = name;
    const QString declared = declaredType.trimmed().toUpper();
    const qsizetype open = declared.indexOf(u'(');
    // "DOUBLE PRECISION", "CHARACTER VARYING(20)": the first word decides.
    QString word = (open < 0 ? declared : declared.left(open)).trimmed();
    if (const qsizetype blank = word.indexOf(u' '); blank >= 0)
        word = word.left(blank);
    field.type = typeOfWord(word);
    if (field.type == FieldType::Text) {
        // The size when none is declared; it also stays when the parentheses hold zero, a negative
        // number or something that is not one whole number, as in TEXT(10,2).
        field.size = 255;
        if (open >= 0) {
            bool ok = false;
            const qsizetype close = declared.indexOf(u')', open);
            const int size = declared.mid(open + 1, close - open - 1).trimmed().toInt(&ok);
            if (ok && size > 0)
                field.size = size;
        }
    }
    return field;
}

namespace {

// Views are not listed, so hasTable and tableDef do not find them either.
QStringList tableNames(sqlite3* db) {
    QStringList names;
    // The connection's like() is Jet's, so SQLite's own tables are left out here.
    Statement tables(
        db, QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY rowid"));
    while (tables.step()) {
        const QString name = tables.text(0);
        if (!name.startsWith(QLatin1String("sqlite_"), Qt::CaseInsensitive))
            names.append(name);
    }
    return names;
}

// The table's name as stored, found without regard to case (umlauts too).
QString storedName(sqlite3* db, const QString& name) {
    for (const QString& table : tableNames(db))
        if (QString::compare(table, name, Qt::CaseInsensitive) == 0)
            return table;
    // An empty result means no such table; hasTable and tableDef test for it.
    return {};
}

TableDef readTableDef(sqlite3* db, const QString& table) {
    TableDef def;
    def.name = table;
    Statement columns(
        db, QStringLiteral("SELECT name, type FROM pragma_table_info(?1) ORDER BY cid"), {table});
    while (columns.step())
        def.fields.append(fieldDefFromDeclaredType(columns.text(0), columns.text(1)));
    return def;
}

} // namespace

// Neither the table nor its columns are checked here. The case-folded key lets recordIdentity find
// the entry under another spelling, and a second call for the same table replaces the first.
void Database::setRecordIdentity(const QString& table, const QStringList& columns) {
    d->identities.insert(table.toCaseFolded(), columns);
}

QStringList Database::recordIdentity(const QString& table) const {
    d->ensureOpen();
    if (const auto declared = d->identities.constFind(table.toCaseFolded());
        declared != d->identities.constEnd())
        return *declared;
    // pk is 0 outside the primary key and otherwise the column's place in it, counted from 1. For
    // columns a, b, c with PRIMARY KEY (c, a) the rows come as b, c, a, and key becomes c, a.
    // Without a primary key each pk is 0, so cid alone orders the full list that is returned
    // instead.
    QStringList key, all;
    Statement columns(d->db(),
                      QStringLiteral("SELECT name, pk FROM pragma_table_info(?1) ORDER BY "
                                     "pk, cid"),
                      {storedName(d->db(), table)});
    while (columns.step()) {
        all << columns.text(0);
        if (columns.integer(1) > 0)
            key << columns.text(0);
    }
    return key.isEmpty() ? all : key;
}

bool Database::hasTable(const QString& name) const {
    d->ensureOpen();
    return !storedName(d->db(), name).isEmpty();
}

QList<TableDef> Database::tableDefs() const {
    d->ensureOpen();
    QList<TableDef> defs;
    for (const QString& table : tableNames(d->db()))
        defs.append(readTableDef(d->db(), table));
    return defs;
}

// The result carries the stored spelling of the name, which createMissingIndexes and
// refreshStatistics put into their SQL. An unknown table throws, so callers need no test for an
// empty definition.
TableDef Database::tableDef(const QString& name) const {
    d->ensureOpen();
    const QString table = storedName(d->db(), name);
    if (table.isEmpty())
        throw JetError(Err::ItemNotFound,
                       QStringLiteral("Item not found in this collection. (table '%1')").arg(name));
    return readTableDef(d->db(), table);
}

} // namespace jet
