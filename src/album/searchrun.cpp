#include "searchrun.h"

#include "dialogs/dialogs.h"
#include "jet/database.h"
#include "jet/recordset.h"
#include "settings/module1.h"
#include "window/mousepointer.h"

namespace album {
namespace {

const QString kRunCrLf = QStringLiteral("\r\n");

} // namespace

OwnResultList::OwnResultList(jet::Connection& adoCn, const bool& lesemodus)
    : m_cn(adoCn), m_lesemodus(lesemodus) {}

OwnResultList::~OwnResultList() = default;

ResultList OwnResultList::list() {
    return {[this](const QString& sql) {
                // The new set is opened before the old one goes, so a
                // statement that fails leaves the former result usable.
                auto rs = std::make_unique<jet::Recordset>(
                    m_cn.database(), sql,
                    m_lesemodus ? jet::RecordsetType::Snapshot : jet::RecordsetType::Dynaset);
                m_rs = std::move(rs);
            },
            [this] { return m_rs.get(); }};
}

void OwnResultList::close() {
    m_rs.reset();
}

std::optional<jet::JetError> testOpen(jet::Database* daoDb, const QString& sql) {
    if (!jet::isSingleSelect(sql))
        return jet::JetError(jet::Err::NotASingleSelect,
                             QStringLiteral("Only a single SELECT statement can be run as a "
                                            "search."));
    if (!daoDb || !daoDb->isOpen())
        return jet::JetError(jet::Err::ObjectNotSet,
                             QStringLiteral("Object variable or With block variable not set"));
    try {
        jet::Recordset rs(*daoDb, sql);
        rs.close();
    } catch (const jet::JetError& e) {
        return e;
    }
    return std::nullopt;
}

QString testOpenMessage(const QString& sql, const jet::JetError& error) {
    return settings::text(2140) + kRunCrLf + sql + kRunCrLf + settings::text(2141) + kRunCrLf +
           kRunCrLf + QStringLiteral("Errortext=") + error.description() + kRunCrLf +
           QStringLiteral("Errorcode=") + QString::number(error.number()) + kRunCrLf + kRunCrLf +
           settings::text(2142) + kRunCrLf + settings::text(2143) + kRunCrLf + settings::text(2144);
}

QString connectionErrorMessage(long number, const QString& description) {
    return QStringLiteral("Fehler Nr.: ") + QString::number(number) + QLatin1Char('\r') +
           description;
}

int CheckResultEmpty(jet::Recordset* resultSet, bool differenzen, bool datenbankLeer,
                     qint32& recordCount) {
    bool empty = resultSet == nullptr;
    if (!empty) {
        try {
            resultSet->MoveFirst();
        } catch (const jet::JetError&) {
            empty = true;
        }
    }
    if (empty) {
        if (datenbankLeer)
            return 0;
        platform::msgBox(differenzen ? settings::text(2182)
                                     : settings::text(2179) + settings::text(2180) + kRunCrLf +
                                           settings::text(2181));
        return 1;
    }
    try {
        // The first record shows without waiting for the whole result: a
        // result read to its end with its first rows (a small one, or one
        // that had to be sorted) is counted now, a larger one later.
        recordCount = resultSet->allRowsRead() ? qint32(resultSet->rowCount()) : -1;
    } catch (const jet::JetError&) {
        // The record count stays as it was; the result holds records.
    }
    return 0;
}

SearchRun::Outcome SearchRun::run(const QString& sql, qint32& recordCount) {
    platform::setMousePointer(platform::Pointer::Hourglass);
    if (const auto refused = testOpen(m_context.daoDb, sql)) {
        platform::msgBox(testOpenMessage(sql, *refused));
        platform::setMousePointer(platform::Pointer::Default);
        return Outcome::Refused;
    }

    jet::Connection* cn = m_context.adoCn;
    if (cn)
        cn->clearErrors();
    bool bound = false;
    try {
        if (!m_context.resultList.isSet())
            throw jet::JetError(jet::Err::ObjectNotSet,
                                QStringLiteral("Object variable or With block variable not set"));
        m_context.resultList.bind(sql);
        bound = true;
    } catch (const jet::JetError& e) {
        if (cn)
            cn->addError(e);
        else
            platform::msgBox(connectionErrorMessage(e.number(), e.description()));
    }
    if (cn) {
        for (const auto& entry : cn->errors())
            platform::msgBox(connectionErrorMessage(entry.number, entry.description));
    }
    platform::setMousePointer(platform::Pointer::Default);

    // A result set that did not open is an empty result, whatever was bound
    // before it.
    jet::Recordset* result = bound ? m_context.resultList.resultSet() : nullptr;
    if (CheckResultEmpty(result, m_context.differenzen, m_context.datenbankLeer, recordCount) != 0)
        return Outcome::Empty;
    return Outcome::Found;
}

} // namespace album
