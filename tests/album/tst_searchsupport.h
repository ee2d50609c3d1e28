#pragma once

#include "startupfixture.h"

#include <QString>
#include <QStringList>

#include <memory>

class QComboBox;

namespace album {
class Query;
}

// Small albums for the search tests, and the search form loaded on them.
namespace searchsupport {

// A fresh run state, as each test is a program run of its own.
void resetRunState(const QString& folder, int sprache);
// The search form loaded on the album of folder; no box is expected.
std::unique_ptr<album::Query> loadedForm(const QString& folder, int sprache);

// An album of a few records that tell the searches apart (short names in
// brackets): persons as whole words and inside other names, Null and empty
// columns, two years, colour codes, a place with an "ß", file dates and
// comments. Every record's short name is unique; every file exists.
void makeSearchAlbum(const QString& folder, int sprache);

// The short names of the records a statement finds, opened on the album as
// the search opens it (ADO), in the statement's order.
QStringList found(const QString& folder, const QString& sql);
// The number of records of the album table.
int recordCount(const QString& folder, int sprache);
// A criteria list's entries in order.
QStringList entries(const QComboBox* box);

} // namespace searchsupport
