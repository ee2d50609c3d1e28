/*
 * Stores the recordset and its statement before signalling, so receivers read the new pair; an
 * unreadable statement stays empty.
 */
#include "datagriddatacontrol.h"

#include "jet/error.h"
#include "jet/recordset.h"

namespace platform {

void AdoDataControl::setRecordset(jet::Recordset* recordset) {
    m_rs = recordset;
    m_source.clear();
    if (m_rs) {
        try {
            m_source = m_rs->source();
        } catch (const jet::JetError&) {
        }
    }
    Q_EMIT recordsetChanged();
}

} // namespace platform
