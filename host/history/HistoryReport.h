#pragma once

#include "host/records/DateRange.h"
#include "host/records/TrainingRecord.h"

#include <QDateTime>
#include <QImage>
#include <QList>
#include <QString>

class QPagedPaintDevice;
class QPainter;

/// The printable progress report of one person over a date range: a header
/// (person, range, when printed), the progress chart, totals and the table of
/// trainings with their notes, on A4 pages. The same pages go to a PDF file, a
/// printer or a picture.
class HistoryReport {
public:
    HistoryReport(const QString& person, const DateRange& range,
                  const QList<TrainingRecord>& trainings, const QImage& chart,
                  const QDateTime& printedOn);

    int PageCount() const { return static_cast<int>(pages_.size()); }
    /// Writes the PDF; false (with `error`) when the file cannot be written.
    bool WritePdf(const QString& path, QString* error = nullptr) const;
    /// Paints every page on a printer or a PDF writer, a new page for each.
    void Paint(QPagedPaintDevice& device) const;
    /// One page (0-based) as a picture at `dpi`, white behind it.
    QImage PageImage(int page, int dpi = 96) const;
    /// The totals line of the report.
    QString Totals() const;

private:
    struct Row {
        QStringList cells;
        double height;
        bool faint;
    };
    void Layout();
    void PaintPage(QPainter& painter, int page) const;
    double PaintHeader(QPainter& painter) const;
    void PaintTableHead(QPainter& painter, double top) const;

    QString person_;
    DateRange range_;
    QList<TrainingRecord> trainings_;
    QImage chart_;
    QDateTime printedOn_;
    QList<Row> rows_;
    QList<QList<int>> pages_; ///< the rows on each page
};
