// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "host/history/HistoryCsv.h"
#include "host/history/HistoryModel.h"
#include "host/history/HistoryReport.h"
#include "host/records/DateRange.h"
#include "host/records/TrainingRecord.h"
#include "host/store/TrainingDaySum.h"

#include <QImage>
#include <QThreadPool>
#include <QWidget>

#include <functional>

struct HistoryChartPoints;
class HostStore;
class ProgressChart;
class QComboBox;
class QDateEdit;
class QLabel;
class QSplitter;
class QStackedWidget;
class QTableView;
class QVBoxLayout;

/// One person's history over a chosen period (the last 7, 30 or 90 days, days of
/// one's own, or all): a sortable table of the trainings, newest first, above the
/// progress chart (the order, columns and widths chosen are kept); the same
/// period goes into the exports and the printed report. Double-clicking a
/// training opens its sheet, where its note is written.
class HistoryView : public QWidget {
    Q_OBJECT
public:
    explicit HistoryView(QWidget* parent = nullptr);
    ~HistoryView() override;

    /// Reads every training of a person, when the view first needs them.
    using TrainingsSource = std::function<QList<TrainingRecord>()>;

    /// Every training of the person; the view shows those in its period.
    void SetTrainings(const QList<TrainingRecord>& trainings, const QString& personName);
    /// The person's trainings come from `source`, read when the view is shown or
    /// asked for them (at once when it is shown now): a training needs none of them.
    void SetSource(TrainingsSource source, const QString& personName);
    /// As above, the person's identifier and date of birth going into the exports too.
    void SetSource(TrainingsSource source, const Person& person);
    /// The person's trainings as `store` holds them, read when the view is shown
    /// (at once when it is shown now) and then a page at a time as the table
    /// shows them; the chart's points and the counts summed there. While the
    /// store cannot be read so (a server away), what it last gave.
    void SetStore(HostStore* store, const Person& person);
    /// Why the store could not give the whole history (empty when it could): said
    /// in place of "no trainings yet", and beside the trainings shown.
    void SetReadProblem(const QString& problem);
    /// Whether the trainings have been read (or given).
    bool Loaded() const { return !load_; }
    /// A training just received: one row more, nothing read again. Nothing happens
    /// before the trainings are read, since the source then has it.
    void AddTraining(const TrainingRecord& training);
    /// How many trainings are shown: those of the period.
    int Count() const;
    const QString& PersonName() const { return person_.name; }
    /// The period shown; `days` 7, 30 or 90, 0 for all, as of `today`.
    void SetPeriod(int days, const QDate& today = QDate::currentDate());
    /// A period of one's own, from and to (inclusive): *Okres* "od … do …".
    void SetRange(const DateRange& range);
    DateRange Range() const { return range_; }

    /// Waits until the chart shows what is being read for it (exports, the
    /// report and screenshots need it drawn).
    void WaitForChart() const;
    /// Writes the chart as PNG; false when the file cannot be written or there is no chart.
    bool ExportChart(const QString& path) const;
    /// Why there is no chart (its library did not load), empty when there is one.
    const QString& ChartProblem() const;
    /// Writes the period's trainings as CSV, the earliest first.
    bool ExportTable(const QString& path, CsvFormat format = CsvFormat::Spreadsheet) const;
    /// The printable report of what is shown.
    HistoryReport Report() const;
    /// The report headed `heading` of the trainings from `source`, its chart from the
    /// chart library if it loads; the clinic's names are the ones kept.
    static HistoryReport ReportOf(HistoryReport::Heading heading, HistoryReport::Source source);
    /// `fileName` in the user's documents folder, where save dialogs start.
    static QString DocumentPath(const QString& fileName);
    /// The name a file of `kind` ("Raport") of the person is offered under, as
    /// Raport_Anna_Nowak_2027-01-04.pdf: no characters that a memory stick or a
    /// Windows share refuses.
    static QString FileName(const QString& kind, const QString& person, const QString& extension,
                            const QDate& day = QDate::currentDate());

    /// Asks where to write the report and writes it.
    void AskReport();
    /// Asks for a printer and prints the report.
    void AskPrint();
    /// Opens the sheet of the training in table row `row` (as sorted).
    void OpenTraining(int row);
    /// The sheet being shown, while one is (for screenshots).
    QWidget* OpenSheet() const { return sheet_; }

signals:
    /// A note was written in a training's sheet.
    void noteEdited(qint64 trainingId, const QString& note);
    /// A report was written to `path`.
    void saved(const QString& path);

protected:
    void showEvent(QShowEvent* event) override;

private:
    /// The table and the chart are made when first seen or exported: they cost
    /// memory (the chart library, fonts, views) that a training does not need.
    /// Null when the chart library does not load.
    ProgressChart* Chart() const;
    /// Reads the trainings from the source when not done yet.
    void Load() const;
    /// The rows (and the chart, unless told not) for what is read and the period.
    void Refresh(bool chart = true);
    /// The chart of the trainings shown; from a store, its sums read on another
    /// thread while the page is shown, the chart saying it is loading meanwhile.
    void DrawChart();
    /// The chart's points of reading `reading` have come (null: none that the
    /// sums could draw).
    void TakeChartPoints(int reading, HistoryChartPoints* points);

    /// The caption and the page for what the model holds.
    void ShowCounts();
    /// Whether the person has any training, in the period or not.
    bool HasAny() const;
    /// The trainings shown, the earliest start first, one at a time.
    HistoryReport::Source Shown() const;
    void ChooseColumns();

    QVBoxLayout* layout_;
    QLabel* caption_;
    QComboBox* period_;
    QDateEdit* from_;
    QDateEdit* to_;
    HistoryModel* model_;
    mutable QStackedWidget* pages_ = nullptr;
    mutable QLabel* empty_ = nullptr;
    mutable QTableView* table_ = nullptr;
    mutable ProgressChart* chart_ = nullptr;
    /// Trainings added while the page was hidden, put on the chart when it is
    /// next shown or asked for: the end of a training does not wait for them.
    mutable QList<TrainingRecord> unplotted_;
    mutable QString chartProblem_;
    mutable QList<TrainingRecord> all_;
    /// Reads what SetSource or SetStore gave, when first needed.
    mutable std::function<void()> load_;
    /// Where the trainings are read page by page; null: all_ holds them.
    HostStore* store_ = nullptr;
    Person person_;
    QString readProblem_;
    /// Where the chart's sums are read; the newest reading's number, and whether
    /// it has not come yet.
    mutable QThreadPool chartReader_;
    int chartReading_ = 0;
    bool chartPending_ = false;
    DateRange range_;
    QWidget* sheet_ = nullptr;
};
