// The host window's person commands ask before they change anything, and the
// history exports write what the table and the chart show.

#include "host/HostWindow.h"
#include "host/HistoryModel.h"
#include "host/HistoryView.h"

#include "DialogAnswers.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

QAction* MenuAction(HostWindow& window, const QString& text) {
    for (QAction* a : window.findChild<QMenuBar*>()->findChildren<QAction*>())
        if (a->text() == text) return a;
    ADD_FAILURE() << "no menu command " << text.toStdString();
    return nullptr;
}

TEST(HostWindow, RemovingOrRenamingAPersonIsConfirmedFirst) {
    HostWindow window;
    window.SetPeople(
        {{1, QStringLiteral("Anna"), QString()}, {2, QStringLiteral("Jan"), QString()}}, 2);
    window.show();
    QSignalSpy removed(&window, &HostWindow::personRemoveRequested);
    QSignalSpy updated(&window, &HostWindow::personUpdateRequested);
    QAction* remove = MenuAction(window, QStringLiteral("&Usuń osobę…"));
    QAction* rename = MenuAction(window, QStringLiteral("&Zmień nazwę lub uwagi…"));
    ASSERT_TRUE(remove && rename);

    AnswerDialogs({{QStringLiteral("&Anuluj"), {}}});
    remove->trigger();
    EXPECT_EQ(removed.count(), 0);
    AnswerDialogs({{QStringLiteral("&Usuń"), {}}});
    remove->trigger();
    ASSERT_EQ(removed.count(), 1);
    EXPECT_EQ(removed[0][0].toLongLong(), 2);

    // Renaming: the new name, then the confirmation.
    const QStringList typed{QStringLiteral("Jan Kos"), QStringLiteral("uwaga")};
    AnswerDialogs({{QStringLiteral("OK"), typed}, {QStringLiteral("&Anuluj"), {}}});
    rename->trigger();
    EXPECT_EQ(updated.count(), 0);
    AnswerDialogs({{QStringLiteral("OK"), typed}, {QStringLiteral("&Zmień"), {}}});
    rename->trigger();
    ASSERT_EQ(updated.count(), 1);
    EXPECT_EQ(updated[0][1].toString(), QStringLiteral("Jan Kos"));
    EXPECT_EQ(updated[0][2].toString(), QStringLiteral("uwaga"));

    // With nobody chosen there is nothing to remove or rename.
    window.SetPeople({}, 0);
    EXPECT_FALSE(remove->isEnabled());
    EXPECT_FALSE(rename->isEnabled());
}

TEST(HistoryView, ExportsTheTableAsCsvAndTheChartAsPng) {
    QList<TrainingRecord> trainings;
    for (int i = 0; i < 12; ++i) {
        TrainingRecord t;
        t.startTime = DaysFromDateTime(QDateTime(QDate(2026, 5, 1 + 2 * i), QTime(9, 30)));
        t.levelStop = 1 + i / 2;
        t.total = 20;
        t.correct = 8 + i;
        t.avgTime = 12.5 - 0.5 * i;
        trainings << t;
    }
    HistoryView view;
    view.SetTrainings(trainings, QStringLiteral("Ewa Łuczak"));
    QTemporaryDir dir;
    const QString csv = dir.filePath(QStringLiteral("t.csv"));
    const QString png = dir.filePath(QStringLiteral("c.png"));
    ASSERT_TRUE(view.ExportTable(csv));
    QFile file(csv);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), HistoryCsv(trainings));
    ASSERT_TRUE(view.ExportChart(png));
    const QImage image(png);
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.size(), QSize(1000, 560));
    // Not a blank picture: the chart's lines and labels are on it.
    QSet<QRgb> colours;
    for (int y = 0; y < image.height(); y += 7)
        for (int x = 0; x < image.width(); x += 7)
            colours.insert(image.pixel(x, y));
    EXPECT_GT(colours.size(), 20);
    // A file that cannot be written is said so.
    EXPECT_FALSE(view.ExportTable(dir.filePath(QStringLiteral("missing/folder/t.csv"))));
    EXPECT_FALSE(view.ExportChart(dir.filePath(QStringLiteral("missing/folder/c.png"))));
}

} // namespace
