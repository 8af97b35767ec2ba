// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "host/history/HistoryChartPoints.h"
#include "host/records/DateRange.h"
#include "host/records/Person.h"
#include "host/records/TrainingRecord.h"

#include <QDateTime>
#include <QImage>
#include <QList>
#include <QString>

#include <functional>

class QPagedPaintDevice;
class QPainter;

/// The printable progress report of one person over a date range, on A4 pages: a
/// header a clinic can file (clinic, therapist, the person's name, identifier and
/// date of birth, the first and last day, when printed), a summary, the progress
/// chart, the table of trainings with their notes and a line to sign; the person
/// is named on every page. The same pages go to a PDF file, a printer or a picture.
///
/// The trainings are not kept: the report goes through them from its source once to
/// measure and once for each painting, so that a history of any length is written in
/// the memory of a page.
class HistoryReport {
public:
    /// Gives every training of the report to `visit`, the earliest start first;
    /// false when they could not all be read.
    using Visit = std::function<void(const TrainingRecord&)>;
    using Source = std::function<bool(const Visit& visit)>;
    /// The chart of the points gathered; a null picture when there is none.
    using ChartMaker = std::function<QImage(const HistoryChartPoints&)>;

    /// What heads the report besides its trainings.
    struct Heading {
        Person person;
        DateRange range;
        QString clinic;
        QString therapist;
        QDateTime printedOn;
    };

    HistoryReport(const Heading& heading, Source source, const ChartMaker& chart = {});
    /// A source over trainings in memory, put in the order of their start.
    static Source FromList(QList<TrainingRecord> trainings);

    int PageCount() const { return static_cast<int>(pageStarts_.size()); }
    /// Writes the PDF; false (with `error`) when the file cannot be written or the
    /// trainings cannot be read.
    bool WritePdf(const QString& path, QString* error = nullptr) const;
    /// Paints every page on a printer or a PDF writer, a new page for each; false
    /// when the trainings could not be read again.
    bool Paint(QPagedPaintDevice& device) const;
    /// One page (0-based) as a picture at `dpi`, white behind it.
    QImage PageImage(int page, int dpi = 96) const;
    /// The totals line of the report.
    QString Totals() const;
    /// The summary above the table: levels, tasks, the share of correct answers at
    /// the start and the end of the period, practice time per week.
    QString Summary() const;

private:
    struct Column {
        int column;
        QString title;
        double width = 0;
    };
    /// What the first pass counts of the trainings, and the second of the period's
    /// first and last quarter.
    struct Sums {
        int trainings = 0;
        int shortOnes = 0;
        qint64 tasks = 0;
        qint64 correct = 0;
        double seconds = 0;
        int firstLevel = 0;
        int lastLevel = 0;
        qint64 earlyTasks = 0, earlyCorrect = 0, lateTasks = 0, lateCorrect = 0;
    };
    void Measure(HistoryChartPoints& points);
    QStringList Cells(const TrainingRecord& t) const;
    double RowHeight(const QStringList& cells) const;
    double HeaderHeight() const;
    double PaintHeader(QPainter& painter) const;
    void PaintRunningHeader(QPainter& painter) const;
    void PaintTableHead(QPainter& painter, double top) const;
    void PaintRow(QPainter& painter, const TrainingRecord& t, double top) const;
    void PaintFooter(QPainter& painter, int page) const;
    void PaintSignature(QPainter& painter, double top) const;
    /// Paints every page, `next` called between pages; false when a read failed.
    bool PaintAll(QPainter& painter, const std::function<void()>& next, int onlyPage) const;

    Heading heading_;
    Source source_;
    QImage chart_;
    QList<Column> columns_;
    Sums totals_;
    QDate first_; ///< the first and the last day of the trainings (invalid for none)
    QDate last_;
    bool readOk_ = true;
    QList<int> pageStarts_; ///< the first row of each page
    int rows_ = 0;
    bool signatureOwnPage_ = false;
};
