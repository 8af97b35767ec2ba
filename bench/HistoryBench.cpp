// SPDX-License-Identifier: GPL-3.0-or-later
// A person's history at 100, 1,000, 10,000 and 100,000 stored trainings: the Historia
// page's first showing (the store read, the table and the chart, painted), the
// chart's points read from each record or summed in the store, and
// the end of a training with the page already made (the record stored, its row
// added, the page painted again). The start of the host with such a history is
// timed whole by bench/history.sh, which also makes its stores with
//   HistoryBench --make-store FILE N
// On the platform QT_QPA_PLATFORM names (offscreen when it is not set).
#include "common/BenchStore.h"
#include "common/BenchTraining.h"
#include "common/TestStores.h"
#include "host/history/HistoryChartPoints.h"
#include "host/history/HistoryModel.h"
#include "host/history/HistoryView.h"
#include "host/store/HostStore.h"
#include "platform/files/FileSystem.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEvent>
#include <QTableView>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

// Counts the paints of a widget's children.
class PaintCounter : public QObject {
public:
    int paints = 0;
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) ++paints;
        return QObject::eventFilter(watched, event);
    }
};

struct Fixture {
    QTemporaryDir dir;
    std::unique_ptr<TestStores> stores;
    std::unique_ptr<HostStore> store;
    qint64 person = 0;

    bool Make(TestStores::Engine engine, int count, benchmark::State& state) {
        if (engine == TestStores::Engine::PostgreSQL && !TestStores::HasServer()) {
            state.SkipWithError("no server: bench/history.sh starts one");
            return false;
        }
        stores = std::make_unique<TestStores>(engine);
        const QString path = stores->New(QStringLiteral("history.sqlite"));
        QString error;
        if (!MakeBenchStore(path, count, error)) {
            state.SkipWithError(qPrintable(error));
            return false;
        }
        store = std::make_unique<HostStore>();
        store->SetJournalPath(dir.filePath(QStringLiteral("journal.sqlite")));
        if (!store->Open(path)) {
            state.SkipWithError(qPrintable(store->Problem()));
            return false;
        }
        person = store->LastPerson()->id;
        return true;
    }

    /// The history page in `window` at the host window's size on a 1920 x 1080
    /// screen, reading from the store when it is first shown.
    HistoryView* View(QWidget& window) {
        window.resize(1900, 1000);
        auto* layout = new QVBoxLayout(&window);
        auto* view = new HistoryView(&window);
        layout->addWidget(view);
        // As the host gives it: read from the store as the page shows it.
        Person who;
        who.id = person;
        who.name = QStringLiteral("Łucja Bąk");
        view->SetStore(store.get(), who);
        return view;
    }
};

// Shows `window` and lets it lay out and paint.
void ShowAndPaint(QWidget& window) {
    window.show();
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

// The page shown in the order kept from before: newest first, or by `column`
// (falling) as a therapist may have left it.
void HistoryFirstShowing(benchmark::State& state, TestStores::Engine engine, int column) {
    Fixture f;
    if (!f.Make(engine, static_cast<int>(state.range(0)), state)) return;
    int paints = 0;
    std::vector<double> table;
    // The order is kept (in this benchmark's own settings): it is put back after.
    auto keepOrder = [](int by) {
        HistoryView setUp;
        setUp.ChartProblem(); // its table made, with nothing in it
        setUp.findChild<QTableView*>()->sortByColumn(by, Qt::DescendingOrder);
    };
    keepOrder(column);
    for (auto _ : state) {
        QWidget window;
        HistoryView* view = f.View(window);
        PaintCounter counter;
        window.installEventFilter(&counter);
        for (QWidget* child : window.findChildren<QWidget*>())
            child->installEventFilter(&counter);
        QElapsedTimer clock;
        clock.start();
        ShowAndPaint(window);
        table.push_back(static_cast<double>(clock.nsecsElapsed()) / 1e6);
        // The whole wait: until the chart read aside is painted too.
        view->WaitForChart();
        QCoreApplication::processEvents();
        if (view->Count() != state.range(0)) state.SkipWithError("history incomplete");
        paints += counter.paints;
        state.PauseTiming();
        window.close();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    state.counters["paints"] = benchmark::Counter(paints, benchmark::Counter::kAvgIterations);
    std::sort(table.begin(), table.end());
    state.counters["table_ms"] = table.empty() ? 0.0 : table[table.size() / 2];
    keepOrder(HistoryModel::Date);
}

// The store's write (its commit waits for the disk) and the view's part (the
// row and the chart's point added, the page painted) are also counted apart.
void TrainingEnd(benchmark::State& state, TestStores::Engine engine) {
    Fixture f;
    if (!f.Make(engine, static_cast<int>(state.range(0)), state)) return;
    QWidget window;
    HistoryView* view = f.View(window);
    ShowAndPaint(window);
    // The page was seen whole before the training.
    view->WaitForChart();
    QCoreApplication::processEvents();
    const double today = DaysFromDateTime(QDateTime::currentDateTime());
    std::vector<double> stored;
    std::vector<double> shown;
    for (auto _ : state) {
        // As after a training: the window is away while the record comes.
        state.PauseTiming();
        window.hide();
        QCoreApplication::processEvents();
        state.ResumeTiming();
        QElapsedTimer clock;
        clock.start();
        TrainingRecord r = BenchTraining(QDateTime::currentDateTime(), today);
        if (f.store->AddTraining(f.person, r) != StoreOutcome::Stored)
            state.SkipWithError("not stored");
        const qint64 afterStore = clock.nsecsElapsed();
        view->AddTraining(r);
        ShowAndPaint(window);
        stored.push_back(static_cast<double>(afterStore) / 1e6);
        shown.push_back(static_cast<double>(clock.nsecsElapsed() - afterStore) / 1e6);
    }
    const auto median = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v.empty() ? 0.0 : v[v.size() / 2];
    };
    state.counters["rows"] = static_cast<double>(view->Count());
    state.counters["store_ms"] = median(stored);
    state.counters["view_ms"] = median(shown);
}

// The chart's points of the whole history: counted from each record read, and
// summed by day in the store.
void ChartPoints(benchmark::State& state, bool summed) {
    Fixture f;
    if (!f.Make(TestStores::Engine::SQLite, static_cast<int>(state.range(0)), state)) return;
    for (auto _ : state) {
        bool read = true;
        HistoryChartPoints points;
        if (summed) {
            points = HistoryChartPoints::Read(*f.store, f.person, {}, read);
        } else {
            read = f.store->ForEachTraining(
                f.person, {}, [&points](const TrainingRecord& t) { points.Count(t); });
            points.Draw();
        }
        if (!read || points.points.isEmpty()) state.SkipWithError("not read");
        benchmark::DoNotOptimize(points.points.size());
    }
}

BENCHMARK_CAPTURE(ChartPoints, EachRecord, false)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ChartPoints, SummedInStore, true)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond);
constexpr auto kFile = TestStores::Engine::SQLite;
constexpr auto kServer = TestStores::Engine::PostgreSQL;
BENCHMARK_CAPTURE(HistoryFirstShowing, SQLite, kFile, HistoryModel::Date)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(HistoryFirstShowing, PostgreSQL, kServer, HistoryModel::Date)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(HistoryFirstShowing, SQLiteByScore, kFile, HistoryModel::Score)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(HistoryFirstShowing, PostgreSQLByScore, kServer, HistoryModel::Score)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(TrainingEnd, SQLite, kFile)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(TrainingEnd, PostgreSQL, kServer)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond);

// The history page of the store's last person shown once, its chart drawn: what
// bench/history.sh takes the peak memory of.
int ShowOnce(const QString& path) {
    QTemporaryDir dir;
    HostStore store;
    store.SetJournalPath(dir.filePath(QStringLiteral("journal.sqlite")));
    if (!store.Open(path) || !store.LastPerson()) {
        std::fprintf(stderr, "HistoryBench: %s\n", qPrintable(store.Problem()));
        return 1;
    }
    QWidget window;
    window.resize(1900, 1000);
    auto* layout = new QVBoxLayout(&window);
    auto* view = new HistoryView(&window);
    layout->addWidget(view);
    view->SetStore(&store, *store.LastPerson());
    ShowAndPaint(window);
    view->WaitForChart();
    QCoreApplication::processEvents();
    std::printf("%d trainings shown\n", view->Count());
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc == 4 && QByteArray(argv[1]) == "--make-store") {
        QString error;
        if (MakeBenchStore(QString::fromLocal8Bit(argv[2]), std::atoi(argv[3]), error)) return 0;
        std::fprintf(stderr, "HistoryBench: %s\n", qPrintable(error));
        return 1;
    }
    // The chart library lies beside the host.
    const ScopedProgramFolder programFolder(TIVORN_BIN_DIR);
    if (argc == 3 && QByteArray(argv[1]) == "--show")
        return ShowOnce(QString::fromLocal8Bit(argv[2]));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
