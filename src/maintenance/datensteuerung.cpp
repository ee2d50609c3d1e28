/*
 * Shows a bar of four buttons around a caption and steps a shared recordset through its records.
 * The buttons' clicks end in move(), which changes the current record of the recordset itself, so
 * whoever shares it sees the same position, and then emits moved(). setRecordset(), Refresh() and
 * close() emit recordsetChanged() when the records behind the bar are replaced, queried again or
 * gone. Without a recordset the buttons do nothing.
 */
#include "maintenance/datensteuerung.h"

#include "jet/error.h"
#include "jet/recordset.h"
#include "window/named.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QStyle>
#include <QToolButton>

#include <utility>

namespace maintenance {

Datensteuerung::Datensteuerung(QWidget* parent) : QWidget(parent) {
    using platform::named;
    auto knopf = [this](const char* name, QStyle::StandardPixmap bild) {
        auto* button = named(new QToolButton(this), name);
        button->setIcon(style()->standardIcon(bild));
        button->setAutoRaise(false);
        // A click leaves the keyboard focus where it was.
        button->setFocusPolicy(Qt::NoFocus);
        return button;
    };
    btnErster = knopf("btnErster", QStyle::SP_MediaSkipBackward);
    btnVorheriger = knopf("btnVorheriger", QStyle::SP_MediaSeekBackward);
    btnNächster = knopf("btnNächster", QStyle::SP_MediaSeekForward);
    btnLetzter = knopf("btnLetzter", QStyle::SP_MediaSkipForward);
    m_caption = named(new QLabel(this), "Caption");
    m_caption->setAlignment(Qt::AlignCenter);
    m_caption->setFrameShape(QFrame::Panel);
    m_caption->setFrameShadow(QFrame::Sunken);

    auto* zeile = new QHBoxLayout(this);
    zeile->setContentsMargins(0, 0, 0, 0);
    zeile->setSpacing(0);
    zeile->addWidget(btnErster);
    zeile->addWidget(btnVorheriger);
    // The stretch of 1 gives the caption the spare width.
    zeile->addWidget(m_caption, 1);
    zeile->addWidget(btnNächster);
    zeile->addWidget(btnLetzter);

    connect(btnErster, &QToolButton::clicked, this, &Datensteuerung::MoveFirst);
    connect(btnVorheriger, &QToolButton::clicked, this, &Datensteuerung::MovePrevious);
    connect(btnNächster, &QToolButton::clicked, this, &Datensteuerung::MoveNext);
    connect(btnLetzter, &QToolButton::clicked, this, &Datensteuerung::MoveLast);
}

Datensteuerung::~Datensteuerung() = default;

void Datensteuerung::setCaption(const QString& caption) {
    m_caption->setText(caption);
}

QString Datensteuerung::Caption() const {
    return m_caption->text();
}

void Datensteuerung::setRecordset(std::shared_ptr<jet::Recordset> recordset) {
    // The former recordset stays alive until the grids have let go of it.
    std::shared_ptr<jet::Recordset> former = std::exchange(m_rs, std::move(recordset));
    // Makes the next Refresh() skip its query, since this recordset has just been announced.
    m_frisch = true;
    Q_EMIT recordsetChanged();
}

void Datensteuerung::Refresh() {
    if (!m_rs)
        return;
    // Only the first Refresh() after setRecordset() ends here, without a signal; the second one
    // queries again.
    if (m_frisch) {
        m_frisch = false;
        return;
    }
    m_rs->Requery();
    Q_EMIT recordsetChanged();
}

void Datensteuerung::close() {
    if (!m_rs)
        return;
    // m_rs is empty before the signal goes out, so receivers find no recordset, while the local
    // pointer keeps the old one alive until they return. A second close() emits nothing.
    std::shared_ptr<jet::Recordset> former = std::move(m_rs);
    m_frisch = false;
    Q_EMIT recordsetChanged();
}

void Datensteuerung::move(void (*step)(jet::Recordset&)) {
    if (!m_rs || !m_rs->isOpen())
        return;
    try {
        // MoveNext on the last record reaches EOF, and MoveLast below brings it back; moved() is
        // still emitted then.
        step(*m_rs);
        // The bar never leaves the grid without a current record.
        if (m_rs->isEOF())
            m_rs->MoveLast();
        if (m_rs->isBOF())
            m_rs->MoveFirst();
    } catch (const jet::JetError&) {
        return; // no record to move to
    }
    Q_EMIT moved();
}

void Datensteuerung::MoveFirst() {
    move([](jet::Recordset& rs) { rs.MoveFirst(); });
}

void Datensteuerung::MovePrevious() {
    move([](jet::Recordset& rs) { rs.MovePrevious(); });
}

void Datensteuerung::MoveNext() {
    move([](jet::Recordset& rs) { rs.MoveNext(); });
}

void Datensteuerung::MoveLast() {
    move([](jet::Recordset& rs) { rs.MoveLast(); });
}

} // namespace maintenance
