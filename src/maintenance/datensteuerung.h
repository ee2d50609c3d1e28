#pragma once

#include <QString>
#include <QWidget>

#include <memory>

class QLabel;
class QToolButton;

namespace jet {
class Recordset;
}

namespace maintenance {

// The data control of the maintenance window: a bar that moves through the
// recordset the grid shows (first, previous, next, last record) and carries
// that recordset. Code opens a recordset and hands it over; the control keeps
// it alive while it shows it, as the window's own variable may move on to
// another recordset meanwhile.
class Datensteuerung final : public QWidget {
    Q_OBJECT

public:
    explicit Datensteuerung(QWidget* parent = nullptr);
    ~Datensteuerung() override;

    // The album file the grid shows, named in its caption.
    QString DatabaseName;

    void setCaption(const QString& caption);
    QString Caption() const;

    // The recordset the grid shows from now on; bound grids take it at once.
    void setRecordset(std::shared_ptr<jet::Recordset> recordset);
    const std::shared_ptr<jet::Recordset>& Recordset() const { return m_rs; }

    // Reads the recordset again, so that the grid shows what changed in the
    // album since; right after setRecordset there is nothing to read again.
    void Refresh();

    // Lets go of the recordset (before its database closes).
    void close();

    // The moves of the bar's buttons. At the first or last record a move
    // further stays there.
    void MoveFirst();
    void MovePrevious();
    void MoveNext();
    void MoveLast();

    QToolButton* btnErster = nullptr;
    QToolButton* btnVorheriger = nullptr;
    QToolButton* btnNächster = nullptr;
    QToolButton* btnLetzter = nullptr;

Q_SIGNALS:
    // Another recordset, or the same read again: bound grids bind anew.
    void recordsetChanged();
    // The current record moved.
    void moved();

private:
    void move(void (*step)(jet::Recordset&));

    std::shared_ptr<jet::Recordset> m_rs;
    bool m_frisch = false; // handed over and not yet read again
    QLabel* m_caption = nullptr;
};

} // namespace maintenance
