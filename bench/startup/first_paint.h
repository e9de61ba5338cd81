#pragma once

#include <QApplication>
#include <QEvent>
#include <QObject>
#include <QWidget>

#include <cstdio>
#include <cstdlib>
#include <ctime>

#include <unistd.h>

// For a start-up benchmark's child: at the first paint of the given window, prints the
// milliseconds since the moment the parent put in QUONSTREL_BENCH_START_NS (CLOCK_MONOTONIC,
// taken just before it started this process) and ends the process at once.
class FirstPaintExit : public QObject {
public:
    explicit FirstPaintExit(QWidget* window) : m_window(window) {
        QApplication::instance()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && watched->isWidgetType() &&
            static_cast<QWidget*>(watched)->window() == m_window) {
            timespec now{};
            clock_gettime(CLOCK_MONOTONIC, &now);
            const char* start = std::getenv("QUONSTREL_BENCH_START_NS");
            const long long startNs = start ? std::atoll(start) : 0;
            const long long nowNs = now.tv_sec * 1000000000LL + now.tv_nsec;
            std::printf("%.3f\n", static_cast<double>(nowNs - startNs) / 1e6);
            std::fflush(stdout);
            _exit(0);
        }
        return false;
    }

private:
    QWidget* m_window;
};
