// ostrelo-bench-start FILE: starts as the program starts (app/main.cpp), on FILE, and reports on
// its standard output when the main window's first paint, with both lists filled, has reached
// the window system; then quits. The benchmark runs it as a process of its own and times it
// from before it is started.
//
// It prints one line: the steady clock in nanoseconds at the start of main, after the
// application, after the program's look, after the main window was built (both lists filled),
// and when the first paint had reached the window system; then the stock and sales page counts
// and the peak resident memory in kB.
#include <sys/resource.h>

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <chrono>
#include <cstdio>

#include "MainWindow.h"
#include "ProgramLook.h"

namespace {

long long Now() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Waits for the main window's first paint; once it has been painted and flushed, makes sure
// the window system has it, then reports.
class FirstPaintReport : public QObject {
public:
    FirstPaintReport(MainWindow& window, const long long (&marks)[4])
        : window_(window), marks_(marks) {}

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint && !painted_) {
            painted_ = true;
            // Runs when the paint and its flush, which this event is part of, are done.
            QTimer::singleShot(0, this, [this] { report(); });
        }
        return false;
    }

private:
    void report() {
        QGuiApplication::sync();
        const long long painted = Now();
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        std::printf("%lld %lld %lld %lld %lld %d %d %ld\n", marks_[0], marks_[1], marks_[2],
                    marks_[3], painted, window_.StockPageCount(), window_.SalesPageCount(),
                    usage.ru_maxrss);
        std::fflush(stdout);
        QCoreApplication::exit(0);
    }

    MainWindow& window_;
    const long long (&marks_)[4];
    bool painted_ = false;
};

}  // namespace

int main(int argc, char** argv) {
    long long marks[4] = {Now(), 0, 0, 0};
    if (argc != 2) {
        std::fprintf(stderr, "usage: ostrelo-bench-start FILE\n");
        return 2;
    }
    const QString path = QString::fromLocal8Bit(argv[1]);
    QApplication app(argc, argv);
    marks[1] = Now();
    SetUpProgramLook(app);
    marks[2] = Now();
    MainWindow window(path);
    marks[3] = Now();
    FirstPaintReport report(window, marks);
    window.installEventFilter(&report);
    window.show();
    return app.exec();
}
