#include "jet/recordsetstmt.h"
#include "jet/rowreader.h"
#include "jet/sqltranslate.h"

namespace jet {

QStringList readTexts(Database& db, const QString& jetSelect) {
    if (!db.isOpen())
        rs::fail(Err::ObjectNotSet,
                 QStringLiteral("Object variable or With block variable not set."));
    const Translation translation = translate(jetSelect, db.dialect());
    if (translation.kind != StatementKind::Select)
        rs::fail(Err::InvalidOperation, QStringLiteral("Invalid operation."));
    askFailureInjector(jetSelect);
    Statement select(db.handle(), translation.sql);
    QStringList texts;
    while (select.step())
        texts.append(select.text(0));
    return texts;
}

} // namespace jet
