#include "host/history/HistoryReport.h"

#include "host/history/HistoryModel.h"
#include "host/records/ResultFormat.h"

#include <QFontMetricsF>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>

#include <cmath>

namespace {

// Everything is laid out in points on A4; fonts are sized in the same units.
constexpr double kPageWidth = 595.0;
constexpr double kPageHeight = 842.0;
constexpr double kMargin = 40.0;
constexpr double kContentWidth = kPageWidth - 2 * kMargin;
constexpr double kChartHeight = 270.0;
constexpr double kHeadHeight = 24.0;
constexpr double kCellPad = 2.0;
constexpr double kFooter = 20.0;
constexpr int kPdfDpi = 300;

struct ReportColumn {
    int column;
    const char* title;
    double width;
};

// The note takes what the others leave.
const ReportColumn kColumns[] = {
    {HistoryModel::Date, "Data", 78},
    {HistoryModel::Duration, "Czas", 38},
    {HistoryModel::LevelStart, "Poziom", 34},
    {HistoryModel::Total, "Zadania", 36},
    {HistoryModel::Correct, "Poprawne", 46},
    {HistoryModel::CorrectShare, "% popr.", 32},
    {HistoryModel::TimeOuts, "Przekr. czasu", 34},
    {HistoryModel::Corrections, "Poprawki", 40},
    {HistoryModel::AverageTime, "Śr. czas [s]", 34},
    {HistoryModel::Note, "Notatka", 0},
};

double Width(const ReportColumn& c) {
    if (c.width > 0) return c.width;
    double rest = kContentWidth;
    for (const ReportColumn& other : kColumns)
        rest -= other.width;
    return rest;
}

QFont Font(double size, bool bold = false) {
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(static_cast<int>(size));
    font.setBold(bold);
    return font;
}

QString CellText(const TrainingRecord& t, int column) {
    if (column == HistoryModel::LevelStart) {
        const QString from = HistoryModel::Cell(t, HistoryModel::LevelStart);
        const QString to = HistoryModel::Cell(t, HistoryModel::LevelStop);
        return from == to || from == NoValue() ? to : QStringLiteral("%1 → %2").arg(from, to);
    }
    if (column == HistoryModel::Note) return t.note;
    return HistoryModel::Cell(t, column);
}

const QFont& TableFont() {
    static const QFont font = Font(8);
    return font;
}

} // namespace

HistoryReport::HistoryReport(const QString& person, const DateRange& range,
                             const QList<TrainingRecord>& trainings, const QImage& chart,
                             const QDateTime& printedOn)
    : person_(person), range_(range), trainings_(trainings), chart_(chart), printedOn_(printedOn) {
    std::stable_sort(
        trainings_.begin(), trainings_.end(),
        [](const TrainingRecord& a, const TrainingRecord& b) { return a.startTime < b.startTime; });
    Layout();
}

QString HistoryReport::Totals() const {
    if (trainings_.isEmpty()) return QStringLiteral("Brak treningów w tym okresie.");
    qint64 tasks = 0;
    qint64 correct = 0;
    double seconds = 0;
    int shortOnes = 0;
    for (const TrainingRecord& t : trainings_) {
        if (t.ShareKnown()) {
            tasks += t.total;
            correct += t.correct;
        }
        if (std::isfinite(t.WorkSeconds()) && t.WorkSeconds() > 0 && t.WorkSeconds() < 86400)
            seconds += t.WorkSeconds();
        shortOnes += t.ShortOrAborted() ? 1 : 0;
    }
    return QStringLiteral("Treningi: %1 (krótkie lub przerwane: %2). Zadania: %3, poprawne: %4 "
                          "(%5). Łączny czas ćwiczeń: %6.")
        .arg(trainings_.size())
        .arg(shortOnes)
        .arg(tasks)
        .arg(correct)
        .arg(PercentText(correct, tasks), DurationWords(seconds));
}

void HistoryReport::Layout() {
    const QFontMetricsF metrics(TableFont());
    rows_.clear();
    for (const TrainingRecord& t : trainings_) {
        Row row{{}, 0, t.ShortOrAborted()};
        double height = metrics.height();
        for (const ReportColumn& c : kColumns) {
            const QString text = CellText(t, c.column);
            row.cells << text;
            const QRectF need = metrics.boundingRect(QRectF(0, 0, Width(c) - 2 * kCellPad, 1e6),
                                                     Qt::TextWordWrap, text);
            height = std::max(height, need.height());
        }
        // A note longer than a page is cut at the page's end rather than lost off it.
        row.height = std::min(height + 2 * kCellPad, 500.0);
        rows_.append(row);
    }
    pages_.clear();
    // The first page holds the header, the chart and the totals above the table.
    const double firstTop = kMargin + 70 + kChartHeight + 40;
    double top = firstTop + kHeadHeight;
    QList<int> page;
    for (int i = 0; i < rows_.size(); ++i) {
        if (top + rows_[i].height > kPageHeight - kMargin - kFooter && !page.isEmpty()) {
            pages_.append(page);
            page.clear();
            top = kMargin + kHeadHeight;
        }
        page.append(i);
        top += rows_[i].height;
    }
    pages_.append(page);
}

double HistoryReport::PaintHeader(QPainter& p) const {
    double y = kMargin;
    p.setFont(Font(16, true));
    p.drawText(QRectF(kMargin, y, kContentWidth, 22), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("Raport postępów: %1").arg(person_));
    y += 26;
    p.setFont(Font(10));
    p.drawText(QRectF(kMargin, y, kContentWidth, 14), Qt::AlignLeft,
               QStringLiteral("Okres: %1").arg(range_.Text()));
    y += 15;
    p.drawText(QRectF(kMargin, y, kContentWidth, 14), Qt::AlignLeft,
               QStringLiteral("Wydrukowano: %1")
                   .arg(printedOn_.toString(QStringLiteral("dd.MM.yyyy, 'godz.' HH:mm"))));
    y = kMargin + 70;
    const QRectF chartBox(kMargin, y, kContentWidth, kChartHeight);
    if (trainings_.isEmpty()) {
        p.drawText(chartBox, Qt::AlignCenter, QStringLiteral("Brak treningów w tym okresie."));
    } else if (chart_.isNull()) {
        p.drawText(chartBox, Qt::AlignCenter, QStringLiteral("Wykres postępów jest niedostępny."));
    } else {
        const QSizeF fitted = QSizeF(chart_.size()).scaled(chartBox.size(), Qt::KeepAspectRatio);
        p.drawImage(QRectF(chartBox.topLeft(), fitted), chart_);
    }
    y += kChartHeight + 6;
    p.setFont(Font(10));
    p.drawText(QRectF(kMargin, y, kContentWidth, 32), Qt::TextWordWrap, Totals());
    return kMargin + 70 + kChartHeight + 40;
}

void HistoryReport::PaintTableHead(QPainter& p, double top) const {
    p.setFont(Font(7, true));
    double x = kMargin;
    p.fillRect(QRectF(kMargin, top, kContentWidth, kHeadHeight), QColor(0xe8, 0xe8, 0xe8));
    for (const ReportColumn& c : kColumns) {
        p.drawText(QRectF(x + kCellPad, top, Width(c) - 2 * kCellPad, kHeadHeight),
                   Qt::AlignVCenter | Qt::TextWordWrap, QString::fromUtf8(c.title));
        x += Width(c);
    }
}

void HistoryReport::PaintPage(QPainter& p, int page) const {
    p.setPen(Qt::black);
    double top = page == 0 ? PaintHeader(p) : kMargin;
    if (!rows_.isEmpty()) {
        PaintTableHead(p, top);
        top += kHeadHeight;
        p.setFont(TableFont());
        for (int index : pages_[page]) {
            const Row& row = rows_[index];
            // Short or ended trainings in grey, as the chart marks them apart.
            p.setPen(row.faint ? QColor(0x70, 0x70, 0x70) : QColor(Qt::black));
            double x = kMargin;
            for (int c = 0; c < row.cells.size(); ++c) {
                const double w = Width(kColumns[c]);
                const bool left = kColumns[c].column == HistoryModel::Note ||
                                  kColumns[c].column == HistoryModel::Date;
                p.drawText(QRectF(x + kCellPad, top + kCellPad, w - 2 * kCellPad,
                                  row.height - 2 * kCellPad),
                           (left ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignTop |
                               Qt::TextWordWrap,
                           row.cells[c]);
                x += w;
            }
            top += row.height;
            p.setPen(QColor(0xc0, 0xc0, 0xc0));
            p.drawLine(QPointF(kMargin, top), QPointF(kMargin + kContentWidth, top));
        }
    }
    p.setPen(Qt::black);
    p.setFont(Font(8));
    const QRectF footer(kMargin, kPageHeight - kMargin - 10, kContentWidth, 12);
    p.drawText(footer, Qt::AlignLeft,
               QStringLiteral("Szare wiersze: treningi krótkie lub przerwane klawiszem Esc."));
    p.drawText(footer, Qt::AlignRight,
               QStringLiteral("Strona %1 z %2").arg(page + 1).arg(PageCount()));
}

void HistoryReport::Paint(QPagedPaintDevice& device) const {
    device.setPageSize(QPageSize(QPageSize::A4));
    device.setPageMargins(QMarginsF(0, 0, 0, 0));
    QPainter p(&device);
    // Points on the page whatever the device's resolution.
    const double scale = device.width() / kPageWidth;
    p.scale(scale, scale);
    p.setRenderHint(QPainter::Antialiasing);
    for (int page = 0; page < PageCount(); ++page) {
        if (page > 0) device.newPage();
        PaintPage(p, page);
    }
}

bool HistoryReport::WritePdf(const QString& path, QString* error) const {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        if (error)
            *error =
                QStringLiteral("Nie można zapisać pliku %1: %2.").arg(path, file.errorString());
        return false;
    }
    {
        QPdfWriter writer(&file);
        writer.setResolution(kPdfDpi);
        writer.setTitle(QStringLiteral("Raport postępów: %1").arg(person_));
        writer.setCreator(QStringLiteral("Tivorn"));
        Paint(writer);
    }
    if (!file.commit()) {
        if (error)
            *error =
                QStringLiteral("Nie można zapisać pliku %1: %2.").arg(path, file.errorString());
        return false;
    }
    return true;
}

QImage HistoryReport::PageImage(int page, int dpi) const {
    const double scale = dpi / 72.0;
    QImage image(static_cast<int>(kPageWidth * scale), static_cast<int>(kPageHeight * scale),
                 QImage::Format_RGB32);
    image.fill(Qt::white);
    if (page < 0 || page >= PageCount()) return image;
    QPainter p(&image);
    p.scale(scale, scale);
    p.setRenderHint(QPainter::Antialiasing);
    PaintPage(p, page);
    return image;
}
