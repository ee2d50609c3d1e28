/*
 * Parses the compiled-in table text once, on first use, into rows in file order plus an index from
 * row number to list position. rows(), contains() and row() all read that one static table, which
 * is not changed afterwards. parse() keeps no state of its own and works on whatever text it is
 * given.
 */
#include "textkatalog.h"

#include <QHash>
#include <QStringList>

#include <cassert>

extern const char* const vadudCatalogueData;

namespace Textkatalog {
namespace {

struct Table {
    QList<Row> rows;
    QHash<int, qsizetype> index;
};

const Table& table() {
    static const Table loaded = [] {
        Table t;
        t.rows = parse(QByteArray(vadudCatalogueData));
        // A later row with the same id takes over the index entry, while both rows stay in the
        // list.
        t.index.reserve(t.rows.size());
        for (qsizetype i = 0; i < t.rows.size(); ++i)
            t.index.insert(t.rows[i].id, i);
        return t;
    }();
    return loaded;
}

} // namespace

QList<Row> parse(const QByteArray& utf8, QStringList* errors) {
    QList<Row> result;
    const QString text = QString::fromUtf8(utf8);
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (qsizetype n = 0; n < lines.size(); ++n) {
        const QString& line = lines[n];
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        // With the fields 1000, q and Text joined by tabs, tab1 is 4 and tab2 is 6: the flag is
        // "q" and the text starts at 7. Further tabs belong to the text. A missing first tab
        // leaves ok false, a missing second one an empty flag, so either line is rejected.
        const qsizetype tab1 = line.indexOf(QLatin1Char('\t'));
        const qsizetype tab2 = tab1 < 0 ? -1 : line.indexOf(QLatin1Char('\t'), tab1 + 1);
        bool ok = false;
        const int id = tab1 < 0 ? 0 : line.left(tab1).toInt(&ok);
        const QString flag = tab2 < 0 ? QString() : line.mid(tab1 + 1, tab2 - tab1 - 1);
        if (!ok || (flag != QLatin1String("q") && flag != QLatin1String("w"))) {
            if (errors)
                *errors << QStringLiteral("line %1: %2").arg(n + 1).arg(line);
            continue;
        }
        result.append(Row{id, flag == QLatin1String("w"), line.mid(tab2 + 1)});
    }
    return result;
}

const QList<Row>& rows() {
    return table().rows;
}

bool contains(int id) {
    return table().index.contains(id);
}

QString row(int id) {
    const auto& t = table();
    const auto it = t.index.constFind(id);
    assert(it != t.index.constEnd() && "text catalogue row missing");
    return it == t.index.constEnd() ? QString() : t.rows[*it].text;
}

} // namespace Textkatalog
