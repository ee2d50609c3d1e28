#include "frmdatechoose.h"

#include "album/vadudstate.h"
#include "settings/module1.h"
#include "window/twips.h"

#include <QCalendarWidget>
#include <QCloseEvent>
#include <QVBoxLayout>

namespace album {

frmDateChoose::frmDateChoose(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setObjectName(QStringLiteral("frmDateChoose"));
    DateChoose = new QCalendarWidget(this);
    DateChoose->setObjectName(QStringLiteral("DateChoose"));
    DateChoose->setGridVisible(true);
    DateChoose->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    // Every year is reachable, far before and after the years of an album.
    DateChoose->setDateRange(QDate(100, 1, 1), QDate(9999, 12, 31));
    // Room for the day names of every language.
    DateChoose->setMinimumSize(DateChoose->sizeHint() + QSize(48, 8));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(DateChoose);

    setWindowTitle(settings::text(1035));
    const QDate preset = vadud().GewaehltesDatum.date();
    DateChoose->setSelectedDate(preset.isValid() ? preset : QDate::currentDate());
    setFixedSize(sizeHint());

    connect(DateChoose, &QCalendarWidget::clicked, this, &frmDateChoose::DateChoose_DateClick);
    // The keyboard's way of clicking a day: Enter on the selected day.
    connect(DateChoose, &QCalendarWidget::activated, this, &frmDateChoose::DateChoose_DateClick);
}

void frmDateChoose::zeigen(QWidget* parent) {
    frmDateChoose window(parent);
    window.move(platform::twipsToPixelsX(2000), platform::twipsToPixelsY(2000));
    window.exec();
}

void frmDateChoose::DateChoose_DateClick(const QDate& date) {
    vadud().GewaehltesDatum = QDateTime(date, QTime(0, 0));
    m_dayClicked = true;
    accept();
}

void frmDateChoose::closeEvent(QCloseEvent* event) {
    if (m_dayClicked)
        event->accept();
    else
        event->ignore();
}

void frmDateChoose::reject() {
    // Escape does not leave the window either.
}

} // namespace album
