#pragma once

#include <QString>

#include <optional>

// What the dialog ND takes from the user before the album table gets a new
// text column. The typed name and length never become statement text: the
// name is checked and bracketed by the engine, the length is a number.
namespace maintenance::nd {

enum class Name {
    Gut,
    Leer,
    Verboten, // too long, or a character no statement can carry safely
    Standard, // one of the album's standard columns, in either language
};

// The name as a column gets it: the typed text without blanks around it.
QString feldname(const QString& eingabe);
// Checks a name as feldname() gives it. A column that exists already is the
// engine's to refuse: it compares names without case, as Jet does.
Name feldnamePrüfen(const QString& name);

// The length typed: a plain whole number from 1 to 255 (blanks around it
// allowed); anything else, "5e1" and "+50" included, is none.
std::optional<int> feldlänge(const QString& eingabe);

// ALTER TABLE [table] ADD COLUMN [name] TEXT(length); throws jet::JetError
// InvalidName for a name the engine cannot bracket.
QString anweisung(const QString& tabelle, const QString& name, int länge);

} // namespace maintenance::nd
