#pragma once

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <utility>

// Acts on the next modal dialog from inside its own event loop, once, as soon as it is shown:
// a timer looks for it until then. The action is expected to close it.
class WhenModal {
public:
    explicit WhenModal(std::function<void(QWidget& dialog)> act) : m_act(std::move(act)) {
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            QWidget* dialog = QApplication::activeModalWidget();
            if (dialog != nullptr && dialog->isVisible()) {
                m_timer.stop();
                m_acted = true;
                m_act(*dialog);
            }
        });
        m_timer.start(5);
    }
    WhenModal(const WhenModal&) = delete;
    WhenModal& operator=(const WhenModal&) = delete;

    bool acted() const { return m_acted; }

private:
    std::function<void(QWidget&)> m_act;
    QTimer m_timer;
    bool m_acted = false;
};
