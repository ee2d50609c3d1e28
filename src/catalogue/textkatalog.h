#pragma once

#include <QList>
#include <QString>

// The numbered text table that every program carries: German rows 1000-3116,
// the English row of id N at N + 3000. Rows are looked up by number at run
// time; the table is compiled into each program.
namespace Textkatalog {

constexpr int EnglishOffset = 3000;

struct Row {
    int id = 0;
    bool written = false; // wording written by the project, to be reviewed
    QString text;
};

// The text of row id; an id that does not exist is a programming error: it
// asserts in debug builds and gives "" otherwise.
QString row(int id);
bool contains(int id);
// Every row in file order.
const QList<Row>& rows();

// Parses the table's file format: "id<TAB>q|w<TAB>text" per line, "#" lines
// are comments. Lines that do not parse are returned in errors.
QList<Row> parse(const QByteArray& utf8, QStringList* errors = nullptr);

} // namespace Textkatalog
