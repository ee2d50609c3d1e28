#pragma once

#include <QApplication>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QWidget>

#include <functional>

// Acts on a modal window of the test's checks as a user would: as soon as a
// modal window of that object name is up, the action runs on it once (it
// clicks a button, types, closes it). Counts how often it acted.
class BeiModal {
public:
    BeiModal(const QString& name, std::function<void(QWidget*)> aktion)
        : m_name(name), m_aktion(std::move(aktion)) {
        m_timer.setInterval(5);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal || modal->objectName() != m_name || modal == m_zuletzt)
                return;
            m_zuletzt = modal;
            ++anzahl;
            m_aktion(modal);
        });
        m_timer.start();
    }
    int anzahl = 0;

private:
    QString m_name;
    std::function<void(QWidget*)> m_aktion;
    QPointer<QWidget> m_zuletzt;
    QTimer m_timer;
};
