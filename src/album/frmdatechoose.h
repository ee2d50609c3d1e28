#pragma once

#include <QDate>
#include <QDialog>

class QCalendarWidget;

namespace album {

// The date picker: one month view in which the user clicks a day. It takes
// its start date from the run state's GewaehltesDatum and puts the clicked
// day there. It has no close box: only a day click leaves it.
class frmDateChoose final : public QDialog {
    Q_OBJECT

public:
    // Creating the window is its load: caption and the month of the preset.
    explicit frmDateChoose(QWidget* parent = nullptr);

    // The calling protocol after the caller set GewaehltesDatum: the window at
    // 2000 twips from the screen's top left, shown modally until a day is
    // clicked.
    static void zeigen(QWidget* parent = nullptr);

    QCalendarWidget* DateChoose = nullptr;

    // The month view's day click.
    void DateChoose_DateClick(const QDate& date);

protected:
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    bool m_dayClicked = false;
};

} // namespace album
