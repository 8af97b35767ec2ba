// SPDX-License-Identifier: GPL-3.0-or-later
// Preloaded into a Qt program (LD_PRELOAD) to time its start: when the first
// paint of a window of class TIVORN_PROBE_CLASS has been handled, writes the
// milliseconds since TIVORN_PROBE_T0 (wall clock, ms since the epoch) and the
// resident set high-water mark so far to TIVORN_PROBE_OUT; with
// TIVORN_PROBE_EXIT=1 the program then ends at once.
#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <unistd.h>

namespace {

double NowMs() {
    timespec ts{};
    clock_gettime(CLOCK_REALTIME, &ts);
    return static_cast<double>(ts.tv_sec) * 1e3 + static_cast<double>(ts.tv_nsec) / 1e6;
}

long HighWaterKb() {
    std::FILE* f = std::fopen("/proc/self/status", "r");
    if (!f) return -1;
    char line[256];
    long kb = -1;
    while (std::fgets(line, sizeof line, f))
        if (std::strncmp(line, "VmHWM:", 6) == 0) kb = std::atol(line + 6);
    std::fclose(f);
    return kb;
}

class Probe final : public QObject {
public:
    explicit Probe(const char* windowClass) : QObject(qApp), windowClass_(windowClass) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (done_ || event->type() != QEvent::Paint) return false;
        auto* widget = qobject_cast<QWidget*>(watched);
        if (!widget || !widget->window()->inherits(windowClass_)) return false;
        done_ = true;
        // After the paint has been handled and flushed, not before it.
        QTimer::singleShot(0, this, &Probe::Report);
        return false;
    }

private:
    void Report() {
        const char* t0 = std::getenv("TIVORN_PROBE_T0");
        const double elapsed = t0 ? NowMs() - std::atof(t0) : -1;
        if (const char* out = std::getenv("TIVORN_PROBE_OUT")) {
            if (std::FILE* f = std::fopen(out, "w")) {
                std::fprintf(f, "first_paint_ms %.1f\nhwm_kb %ld\n", elapsed, HighWaterKb());
                std::fclose(f);
            }
        }
        const char* quit = std::getenv("TIVORN_PROBE_EXIT");
        if (quit && std::strcmp(quit, "1") == 0) _exit(0);
    }

    const char* windowClass_;
    bool done_ = false;
};

void InstallProbe() {
    const char* windowClass = std::getenv("TIVORN_PROBE_CLASS");
    qApp->installEventFilter(new Probe(windowClass ? windowClass : "QWidget"));
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(InstallProbe)
