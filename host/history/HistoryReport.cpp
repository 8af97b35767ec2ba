// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/history/HistoryReport.h"

#include "host/history/HistoryModel.h"
#include "host/records/PersonName.h"
#include "host/records/ResultFormat.h"

#include <QFontMetricsF>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QRawFont>
#include <QSaveFile>
#include <QTextLayout>

#include <cmath>

namespace {

// Everything is laid out in points on A4; fonts are sized in the same units.
constexpr double kPageWidth = 595.0;
constexpr double kPageHeight = 842.0;
constexpr double kMargin = 40.0;
constexpr double kContentWidth = kPageWidth - 2 * kMargin;
constexpr double kChartHeight = 250.0;
constexpr double kHeadHeight = 24.0;
constexpr double kCellPad = 2.5;
constexpr double kFooter = 36.0;
constexpr double kRunningHeader = 22.0;
constexpr double kSignature = 60.0;
// This is 766: table rows end above it, and the footer is drawn in the space below.
constexpr double kBottom = kPageHeight - kMargin - kFooter;
// No column but the note is wider than this: a number that long is nonsense anyway.
constexpr double kMaxColumn = 90.0;
// A note longer than a page is cut at the page's end rather than lost off it.
constexpr double kMaxRow = 500.0;
constexpr int kPdfDpi = 300;

const QColor kShortRow(0xec, 0xec, 0xec);

// The columns in the order printed; the note takes what the others leave.
struct ColumnTitle {
    int column;
    const char* title;
};
const ColumnTitle kColumns[] = {
    {HistoryModel::Date, "Data"},
    {HistoryModel::Duration, "Czas"},
    {HistoryModel::LevelStart, "Poziom"},
    {HistoryModel::Total, "Zadania"},
    {HistoryModel::Correct, "Poprawne"},
    {HistoryModel::CorrectShare, "% popr."},
    {HistoryModel::TimeOuts, "Przekr. czasu"},
    {HistoryModel::Corrections, "Poprawki"},
    {HistoryModel::AverageTime, "Śr. czas [s]"},
    {HistoryModel::Note, "Notatka"},
};

QFont Font(double size, bool bold = false) {
    // An emoji in a name falls back to Symbola's outlines: the colour emoji font's
    // bitmaps do not show in a PDF (a blank where the emoji was).
    QFont font;
    font.setFamilies({QStringLiteral("DejaVu Sans"), QStringLiteral("Symbola")});
    // Pixels here are the layout's units: the painter is scaled to points, so that text measured
    // without a device takes the same room when drawn. Fractions of a size are dropped.
    font.setPixelSize(static_cast<int>(size));
    font.setBold(bold);
    // Latin text unshaped: no "fi" ligature, so text taken from the PDF is the text
    // written (a search for "Zofia" finds it). Scripts that need shaping still get it.
    font.setStyleStrategy(QFont::PreferNoShaping);
    return font;
}

// `text` as the report's fonts can print it: a character that neither DejaVu Sans nor
// Symbola has (a newer emoji) would be a blank in the PDF, so it shows as U+FFFD, as
// a missing character does elsewhere; the joiners and variation selectors of emoji
// sequences, which print nothing themselves, are left out.
QString Printable(const QString& text) {
    // A raw font is the one font: metrics would answer for its fallbacks too.
    static const QRawFont dejavu = QRawFont::fromFont(QFont(QStringLiteral("DejaVu Sans")));
    static const QRawFont symbola = QRawFont::fromFont(QFont(QStringLiteral("Symbola")));
    QString shown;
    shown.reserve(text.size());
    // Code points rather than QChars, so that an emoji made of two surrogates is asked for as one
    // character.
    for (const char32_t c : text.toUcs4()) {
        if (c < 0x2000) {
            shown += QString::fromUcs4(&c, 1);
        } else if (c == 0x200D || c == 0xFE0F || c == 0xFE0E) {
            continue;
        } else if (dejavu.supportsCharacter(c) || symbola.supportsCharacter(c) ||
                   (c >= 0x2066 && c <= 0x2069)) {
            // U+2066 to U+2069 are the invisible direction isolates; they pass even when no font
            // has them, as a U+FFFD in their place would show.
            shown += QString::fromUcs4(&c, 1);
        } else {
            shown += QChar::ReplacementCharacter;
        }
    }
    return shown;
}

const QFont& TableFont() {
    // Made at the first call, not at program start: a QFont needs the application object to exist.
    static const QFont font = Font(8);
    return font;
}

const QFont& HeadFont() {
    static const QFont font = Font(7, true);
    return font;
}

// Long words (a name without spaces, an address in a note) break anywhere rather
// than run off the page.
QTextOption Wrapping(Qt::Alignment alignment) {
    QTextOption option(alignment);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    return option;
}

// Finds the height of the text wrapped to the width, without drawing: QTextLayout breaks the lines
// as Wrapping says and their heights are summed. It starts a new line at U+2028, not at a newline
// character, hence the replacement. An empty text still counts as one line of the font.
double TextHeight(const QFont& font, double width, const QString& text) {
    QString lines = text;
    lines.replace(QLatin1Char('\n'), QChar::LineSeparator);
    QTextLayout layout(lines, font);
    layout.setTextOption(Wrapping(Qt::AlignLeft));
    layout.beginLayout();
    double height = 0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        height += line.height();
    }
    layout.endLayout();
    return std::max(height, QFontMetricsF(font).height());
}

// Draws `text` wrapped in `box`, and returns the height it took.
double DrawWrapped(QPainter& p, const QRectF& box, const QString& text,
                   Qt::Alignment alignment = Qt::AlignLeft) {
    // Uses the painter's current font, so set that first; the box's own height is ignored, and
    // callers pass 0.
    const double height = TextHeight(p.font(), box.width(), text);
    p.drawText(QRectF(box.topLeft(), QSizeF(box.width(), height)), text,
               Wrapping(alignment | Qt::AlignTop));
    return height;
}

QString Day(const QDate& day) {
    return day.toString(QStringLiteral("dd.MM.yyyy"));
}

bool LeftAligned(int column) {
    return column == HistoryModel::Note || column == HistoryModel::Date;
}

} // namespace

// Measure reads the source twice, and each painting reads it again, so the source must give the
// same trainings in the same order whenever it is called. Measure settles column widths, page
// breaks and totals, which the drawing methods then use as they stand. The chart is made once,
// here, and not at all for an empty history.
HistoryReport::HistoryReport(const Heading& heading, Source source, const ChartMaker& chart)
    : heading_(heading), source_(std::move(source)) {
    for (const ColumnTitle& c : kColumns)
        columns_.append({c.column, QString::fromUtf8(c.title)});
    HistoryChartPoints points;
    Measure(points);
    points.Draw();
    if (totals_.trainings > 0 && chart) chart_ = chart(points);
}

HistoryReport::Source HistoryReport::FromList(QList<TrainingRecord> trainings) {
    // Rising by start, as Measure takes the first and last trainings from the order of visiting;
    // the stable sort leaves equal starts as given.
    std::stable_sort(
        trainings.begin(), trainings.end(),
        [](const TrainingRecord& a, const TrainingRecord& b) { return a.startTime < b.startTime; });
    // The list moves into the returned function, which can then be called again for each pass.
    return [trainings = std::move(trainings)](const Visit& visit) {
        for (const TrainingRecord& t : trainings)
            visit(t);
        return true;
    };
}

QStringList HistoryReport::Cells(const TrainingRecord& t) const {
    QStringList cells;
    for (const Column& c : columns_) {
        if (c.column == HistoryModel::LevelStart) {
            const QString from = HistoryModel::Cell(t, HistoryModel::LevelStart);
            const QString to = HistoryModel::Cell(t, HistoryModel::LevelStop);
            // Both levels share one column: 3 and 5 print as "3 → 5", 4 and 4 as "4", and an
            // invalid start leaves the stop alone.
            cells << (from == to || from == NoValue() ? to
                                                      : QStringLiteral("%1 → %2").arg(from, to));
        } else if (c.column == HistoryModel::Note) {
            // The note as written, line breaks kept; Cell would put it on one line.
            cells << Printable(t.note);
        } else {
            cells << HistoryModel::Cell(t, c.column);
        }
    }
    return cells;
}

// Depends on the widths Measure has set, and serves both its page breaks and PaintAll, so that
// rows are drawn as tall as they were counted.
double HistoryReport::RowHeight(const QStringList& cells) const {
    static const QFontMetricsF metrics(TableFont());
    double height = metrics.height();
    for (int c = 0; c < columns_.size(); ++c) {
        const double room = columns_[c].width - 2 * kCellPad;
        // Most cells fit on a line: only those that do not are laid out.
        if (!cells[c].contains(QLatin1Char('\n')) && metrics.horizontalAdvance(cells[c]) <= room)
            continue;
        height = std::max(height, TextHeight(TableFont(), room, cells[c]));
    }
    return std::min(height + 2 * kCellPad, kMaxRow);
}

void HistoryReport::Measure(HistoryChartPoints& points) {
    // First pass: the columns sized for their widest cell, the totals and the days.
    const QFontMetricsF cellMetrics(TableFont());
    const QFontMetricsF headMetrics(HeadFont());
    QList<double> widths;
    for (const Column& c : columns_) {
        // A title may take two lines: its longest word is what it needs.
        double title = 0;
        for (const QString& word : c.title.split(QLatin1Char(' ')))
            title = std::max(title, headMetrics.horizontalAdvance(word));
        widths << title;
    }
    double firstStart = 0;
    double lastStart = 0;
    readOk_ = source_([&](const TrainingRecord& t) {
        points.Count(t);
        const QStringList cells = Cells(t);
        for (int c = 0; c < columns_.size(); ++c)
            if (columns_[c].column != HistoryModel::Note)
                widths[c] = std::max(widths[c], cellMetrics.horizontalAdvance(cells[c]));
        Sums& s = totals_;
        // Relies on visiting in start order: the first training sets the first level, and the last
        // one visited leaves its stop level behind.
        if (s.trainings == 0) s.firstLevel = t.levelStart;
        s.lastLevel = t.levelStop;
        ++s.trainings;
        // Trainings without a known share stay out of both sums, so that tasks and correct answers
        // speak of the same trainings.
        if (t.ShareKnown()) {
            s.tasks += t.total;
            s.correct += t.correct;
        }
        // A duration that is not finite, not positive, or a day (86400 s) or longer does not enter
        // the time sum, though the training is still counted.
        if (std::isfinite(t.WorkSeconds()) && t.WorkSeconds() > 0 && t.WorkSeconds() < 86400)
            s.seconds += t.WorkSeconds();
        s.shortOnes += t.ShortOrAborted() ? 1 : 0;
        QDate day;
        QTime time;
        // A start that gives no day leaves the period alone; if no training has one, first_ stays
        // invalid and the quarters are not counted.
        if (DayAndTimeFromDays(t.startTime, day, time)) {
            if (!first_.isValid()) {
                first_ = day;
                firstStart = t.startTime;
            }
            last_ = day;
            lastStart = t.startTime;
        }
    });
    double rest = kContentWidth;
    for (int c = 0; c < columns_.size(); ++c) {
        if (columns_[c].column == HistoryModel::Note) continue;
        // A widest text of 40 points gives a column of 46: 2.5 on either side and 1 to spare.
        columns_[c].width = std::min(widths[c] + 2 * kCellPad + 1, kMaxColumn);
        rest -= columns_[c].width;
    }
    // The note gets what is left of the 515 points, but no less than 60.
    for (Column& c : columns_)
        if (c.column == HistoryModel::Note) c.width = std::max(rest, 60.0);

    // Second pass: the rows' heights into pages, and the shares of the period's first
    // and last quarter.
    const double quarter = (lastStart - firstStart) / 4;
    pageStarts_ = {0};
    // The summary's figures are known only after this pass: a line more is kept for them.
    double top = HeaderHeight() + QFontMetricsF(Font(10)).height() + kHeadHeight;
    int row = 0;
    // The source comes first in the expression, so this pass runs even if the first one failed;
    // readOk_ ends true only when both succeeded.
    readOk_ = source_([&](const TrainingRecord& t) {
                  if (t.ShareKnown() && first_.isValid()) {
                      if (t.startTime <= firstStart + quarter) {
                          totals_.earlyTasks += t.total;
                          totals_.earlyCorrect += t.correct;
                      }
                      if (t.startTime >= lastStart - quarter) {
                          totals_.lateTasks += t.total;
                          totals_.lateCorrect += t.correct;
                      }
                  }
                  const double height = RowHeight(Cells(t));
                  // A page gets at least one row before it is ended, so a tall row cannot leave an
                  // empty page behind. At 750 a row of 20 would reach 770, past 766: it starts the
                  // next page, under the running header and table head, at 86.
                  if (top + height > kBottom && row > pageStarts_.back()) {
                      pageStarts_.append(row);
                      top = kMargin + kRunningHeader + kHeadHeight;
                  }
                  top += height;
                  ++row;
              }) &&
              readOk_;
    rows_ = row;
    // The signature needs 60 points more; without them it gets a page of its own, whose first row
    // is rows_, one past the last, so no training is taken for its start.
    if (top + kSignature > kBottom) {
        pageStarts_.append(rows_);
        signatureOwnPage_ = true;
    }
}

QString HistoryReport::Totals() const {
    if (totals_.trainings == 0) return QStringLiteral("Brak treningów w tym okresie.");
    return QStringLiteral("Treningi: %1 (krótkie lub przerwane: %2). Zadania: %3, poprawne: %4 "
                          "(%5). Łączny czas ćwiczeń: %6.")
        .arg(totals_.trainings)
        .arg(totals_.shortOnes)
        .arg(totals_.tasks)
        .arg(totals_.correct)
        .arg(PercentText(totals_.correct, totals_.tasks), DurationWords(totals_.seconds));
}

QString HistoryReport::Summary() const {
    if (totals_.trainings == 0) return QString();
    // Records with nothing but a level set, so that Cell formats the levels as in the table, with
    // a dash for an invalid one.
    TrainingRecord first;
    first.levelStart = totals_.firstLevel;
    TrainingRecord last;
    last.levelStop = totals_.lastLevel;
    // Both end days count: the 1st to the 14th is 14 days, two weeks.
    const qint64 days = first_.isValid() ? first_.daysTo(last_) + 1 : 1;
    // A period under a week counts as one: 60 minutes in 3 days reads as 60 a week, not 140.
    const double weeks = std::max(1.0, days / 7.0);
    return QStringLiteral("Poziom na początku: %1, na końcu: %2. Zadania: %3. Poprawne "
                          "odpowiedzi w pierwszej ćwiartce okresu: %4, w ostatniej: %5. Czas "
                          "ćwiczeń na tydzień: %6.")
        .arg(HistoryModel::Cell(first, HistoryModel::LevelStart),
             HistoryModel::Cell(last, HistoryModel::LevelStop))
        .arg(totals_.tasks)
        .arg(PercentText(totals_.earlyCorrect, totals_.earlyTasks),
             PercentText(totals_.lateCorrect, totals_.lateTasks),
             DurationWords(totals_.seconds / weeks));
}

namespace {

// The lines under the heading: who the person is, the period, the clinic.
QStringList Details(const HistoryReport::Heading& h, const QDate& first, const QDate& last,
                    int trainings) {
    QStringList lines;
    QStringList person;
    if (!h.person.identifier.isEmpty())
        person << QStringLiteral("Identyfikator: %1").arg(h.person.identifier);
    if (h.person.birthDate.isValid())
        person << QStringLiteral("Data urodzenia: %1").arg(Day(h.person.birthDate));
    if (!person.isEmpty()) lines << person.join(QStringLiteral(" · "));
    QString period = QStringLiteral("Okres: %1").arg(h.range.Text());
    if (first.isValid())
        period += first == last
                      ? (trainings == 1 ? QStringLiteral(" (trening z dnia %1)")
                                        : QStringLiteral(" (treningi z dnia %1)"))
                            .arg(Day(first))
                      : QStringLiteral(" (treningi od %1 do %2)").arg(Day(first), Day(last));
    lines << period;
    QStringList clinic;
    if (!h.clinic.isEmpty()) clinic << QStringLiteral("Gabinet: %1").arg(h.clinic);
    if (!h.therapist.isEmpty()) clinic << QStringLiteral("Terapeuta: %1").arg(h.therapist);
    if (!clinic.isEmpty()) lines << clinic.join(QStringLiteral(" · "));
    // The quotes make godz. literal; its d and z would otherwise be read as date format codes.
    lines << QStringLiteral("Wydrukowano: %1")
                 .arg(h.printedOn.toString(QStringLiteral("dd.MM.yyyy, 'godz.' HH:mm")));
    return lines;
}

QString HeadingText(const HistoryReport::Heading& h) {
    return QStringLiteral("Raport postępów: %1").arg(Printable(IsolatedName(h.person.name)));
}

} // namespace

// Must add up the same texts, fonts and gaps as PaintHeader draws: the first page's break is set
// by this height, and PaintAll uses it in place of drawing. A change in one belongs in the other.
double HistoryReport::HeaderHeight() const {
    double y = kMargin + TextHeight(Font(16, true), kContentWidth, HeadingText(heading_)) + 6;
    for (const QString& line : Details(heading_, first_, last_, totals_.trainings))
        y += TextHeight(Font(10), kContentWidth, line) + 1;
    y += 6;
    if (totals_.trainings > 0) y += TextHeight(Font(10), kContentWidth, Summary()) + 6;
    y += kChartHeight + 6;
    y += TextHeight(Font(10), kContentWidth, Totals()) + 10;
    return y;
}

double HistoryReport::PaintHeader(QPainter& p) const {
    double y = kMargin;
    p.setFont(Font(16, true));
    y += DrawWrapped(p, QRectF(kMargin, y, kContentWidth, 0), HeadingText(heading_)) + 6;
    p.setFont(Font(10));
    for (const QString& line : Details(heading_, first_, last_, totals_.trainings))
        y += DrawWrapped(p, QRectF(kMargin, y, kContentWidth, 0), line) + 1;
    y += 6;
    if (totals_.trainings > 0)
        y += DrawWrapped(p, QRectF(kMargin, y, kContentWidth, 0), Summary()) + 6;
    const QRectF chartBox(kMargin, y, kContentWidth, kChartHeight);
    if (totals_.trainings == 0) {
        p.drawText(chartBox, Qt::AlignCenter, QStringLiteral("Brak treningów w tym okresie."));
    } else if (chart_.isNull()) {
        p.drawText(chartBox, Qt::AlignCenter, QStringLiteral("Wykres postępów jest niedostępny."));
    } else {
        // Scaled to fit without distortion, from the top left corner; the full 250 points are
        // taken below in any case, as HeaderHeight counts them.
        const QSizeF fitted = QSizeF(chart_.size()).scaled(chartBox.size(), Qt::KeepAspectRatio);
        p.drawImage(QRectF(chartBox.topLeft(), fitted), chart_);
    }
    y += kChartHeight + 6;
    y += DrawWrapped(p, QRectF(kMargin, y, kContentWidth, 0), Totals()) + 10;
    return y;
}

void HistoryReport::PaintRunningHeader(QPainter& p) const {
    p.setFont(Font(9));
    // The page's number is in the footer, with the whole name.
    QString text = HeadingText(heading_);
    if (!heading_.person.identifier.isEmpty())
        text += QStringLiteral(" · %1").arg(heading_.person.identifier);
    // One line, cut in the middle if too long, so that the report's title and the identifier at
    // the end stay readable.
    p.drawText(QRectF(kMargin, kMargin, kContentWidth, kRunningHeader - 6),
               Qt::AlignLeft | Qt::AlignVCenter,
               QFontMetricsF(p.font()).elidedText(text, Qt::ElideMiddle, kContentWidth));
    p.setPen(QColor(0xc0, 0xc0, 0xc0));
    p.drawLine(QPointF(kMargin, kMargin + kRunningHeader - 4),
               QPointF(kMargin + kContentWidth, kMargin + kRunningHeader - 4));
    // Texts drawn next take the pen's colour, so it goes back to black.
    p.setPen(Qt::black);
}

void HistoryReport::PaintTableHead(QPainter& p, double top) const {
    p.setFont(HeadFont());
    p.fillRect(QRectF(kMargin, top, kContentWidth, kHeadHeight), QColor(0xd8, 0xd8, 0xd8));
    double x = kMargin;
    for (const Column& c : columns_) {
        p.drawText(QRectF(x + kCellPad, top, c.width - 2 * kCellPad, kHeadHeight),
                   Qt::AlignVCenter | Qt::TextWordWrap |
                       (LeftAligned(c.column) ? Qt::AlignLeft : Qt::AlignRight),
                   c.title);
        x += c.width;
    }
}

void HistoryReport::PaintRow(QPainter& p, const TrainingRecord& t, double top) const {
    const QStringList cells = Cells(t);
    const double height = RowHeight(cells);
    // Short or ended trainings on a grey ground, as the chart marks them apart; the
    // text stays black, so their notes read as well as the others.
    if (t.ShortOrAborted()) p.fillRect(QRectF(kMargin, top, kContentWidth, height), kShortRow);
    p.setFont(TableFont());
    double x = kMargin;
    for (int c = 0; c < cells.size(); ++c) {
        const double w = columns_[c].width;
        p.save();
        // A row cut at 500 points must not let its text run on over the rows below; save and
        // restore keep the clip to this cell.
        p.setClipRect(QRectF(x, top, w, height));
        QString text = cells[c];
        text.replace(QLatin1Char('\n'), QChar::LineSeparator);
        p.drawText(QRectF(x + kCellPad, top + kCellPad, w - 2 * kCellPad, height - 2 * kCellPad),
                   text,
                   Wrapping((LeftAligned(columns_[c].column) ? Qt::AlignLeft : Qt::AlignRight) |
                            Qt::AlignTop));
        p.restore();
        x += w;
    }
    p.setPen(QColor(0xc0, 0xc0, 0xc0));
    p.drawLine(QPointF(kMargin, top + height), QPointF(kMargin + kContentWidth, top + height));
    p.setPen(Qt::black);
}

void HistoryReport::PaintFooter(QPainter& p, int page) const {
    p.setPen(Qt::black);
    p.setFont(Font(8));
    const double y = kBottom + 3;
    p.drawText(QRectF(kMargin, y, kContentWidth, 11), Qt::AlignLeft,
               QStringLiteral("Szare tło: treningi krótkie lub przerwane klawiszem Esc."));
    // The whole name on every page, wrapped rather than cut; the identifier, which must
    // not break, beside the page's number.
    const QString who = Printable(IsolatedName(heading_.person.name));
    QString pageText = QStringLiteral("Strona %1 z %2").arg(page + 1).arg(PageCount());
    if (!heading_.person.identifier.isEmpty())
        pageText = QStringLiteral("%1 · %2").arg(heading_.person.identifier, pageText);
    // The name wraps short of the page number, with 20 points between, so that they do not
    // overlap.
    const double pageWidth = QFontMetricsF(p.font()).horizontalAdvance(pageText) + 20;
    DrawWrapped(p, QRectF(kMargin, y + 11, kContentWidth - pageWidth, 0), who);
    p.drawText(QRectF(kMargin, y + 11, kContentWidth, 11), Qt::AlignRight, pageText);
}

void HistoryReport::PaintSignature(QPainter& p, double top) const {
    p.setFont(Font(9));
    // The line lies 30 points down and the label ends at 46, inside the 60 that Measure keeps
    // free.
    const double y = top + 30;
    const double x = kMargin + kContentWidth - 220;
    p.drawLine(QPointF(x, y), QPointF(kMargin + kContentWidth, y));
    QString who = QStringLiteral("Data i podpis terapeuty");
    if (!heading_.therapist.isEmpty()) who += QStringLiteral(": %1").arg(heading_.therapist);
    p.drawText(QRectF(x, y + 2, 220, 14), Qt::AlignLeft, who);
}

// Goes through the trainings once and paints the pages in turn, or just onlyPage when it is not
// negative. The other pages are then walked without painting, as a page's rows are found by
// counting and their places by adding up heights. Breaks come from pageStarts_ and are not worked
// out again, so they stay where Measure put them.
bool HistoryReport::PaintAll(QPainter& p, const std::function<void()>& next, int onlyPage) const {
    int page = 0;
    int row = 0;
    double top = 0;
    auto begin = [&] {
        const bool shown = onlyPage < 0 || onlyPage == page;
        if (page == 0) {
            top = shown ? PaintHeader(p) : HeaderHeight();
        } else {
            if (shown) PaintRunningHeader(p);
            top = kMargin + kRunningHeader;
        }
        // No rows left means a page for the signature alone, or an empty report: no table head.
        if (row < rows_) {
            if (shown) PaintTableHead(p, top);
            top += kHeadHeight;
        }
    };
    auto end = [&] {
        if (onlyPage < 0 || onlyPage == page) PaintFooter(p, page);
    };
    begin();
    const bool read = source_([&](const TrainingRecord& t) {
        if (page + 1 < PageCount() && row == pageStarts_[page + 1]) {
            // The footer of the full page is painted before the device turns to the next one, as
            // nothing can be added to a page once left.
            end();
            ++page;
            if (onlyPage < 0) next();
            begin();
        }
        if (onlyPage < 0 || onlyPage == page) PaintRow(p, t, top);
        top += RowHeight(Cells(t));
        ++row;
    });
    // No training starts the signature's page, so the loop above does not turn to it.
    if (signatureOwnPage_ && page + 1 < PageCount()) {
        end();
        ++page;
        if (onlyPage < 0) next();
        begin();
    }
    if (onlyPage < 0 || onlyPage == page) PaintSignature(p, top);
    end();
    return read;
}

bool HistoryReport::Paint(QPagedPaintDevice& device) const {
    // Set before the painter starts, so that the first page has this size too; the margins are 0
    // because the layout keeps its own 40 points.
    device.setPageSize(QPageSize(QPageSize::A4));
    device.setPageMargins(QMarginsF(0, 0, 0, 0));
    QPainter p(&device);
    // Points on the page whatever the device's resolution.
    const double scale = device.width() / kPageWidth;
    // At 300 dpi an A4 page is about 2480 dots wide, which makes the scale about 4.17.
    p.scale(scale, scale);
    p.setRenderHint(QPainter::Antialiasing);
    return PaintAll(
        p, [&] { device.newPage(); }, -1);
}

bool HistoryReport::WritePdf(const QString& path, QString* error) const {
    // QSaveFile writes to a temporary file and puts it in place at commit, so a failure on the way
    // leaves an earlier file at the path untouched.
    QSaveFile file(path);
    auto fail = [&](const QString& why) {
        // Both texts go in by one arg call, so that a %2 in the path is not taken for a place to
        // fill.
        if (error) *error = QStringLiteral("Nie można zapisać pliku %1: %2.").arg(path, why);
        return false;
    };
    // Totals and page breaks from a failed reading cannot be relied on, so no file is even opened.
    if (!readOk_) return fail(QStringLiteral("nie udało się odczytać treningów"));
    if (!file.open(QIODevice::WriteOnly)) return fail(file.errorString());
    bool read = true;
    {
        QPdfWriter writer(&file);
        writer.setResolution(kPdfDpi);
        writer.setTitle(HeadingText(heading_));
        writer.setCreator(QStringLiteral("Tivorn"));
        read = Paint(writer);
    }
    // The source is read anew for painting and can fail here though it was read before: the
    // half-made file is dropped.
    if (!read) {
        file.cancelWriting();
        return fail(QStringLiteral("nie udało się odczytać treningów"));
    }
    if (!file.commit()) return fail(file.errorString());
    return true;
}

QImage HistoryReport::PageImage(int page, int dpi) const {
    // A point is 1/72 inch: at 144 dpi the scale is 2 and the image 1190 by 1684.
    const double scale = dpi / 72.0;
    QImage image(static_cast<int>(kPageWidth * scale), static_cast<int>(kPageHeight * scale),
                 QImage::Format_RGB32);
    image.fill(Qt::white);
    // A page out of range gives a blank white sheet.
    if (page < 0 || page >= PageCount()) return image;
    QPainter p(&image);
    p.scale(scale, scale);
    p.setRenderHint(QPainter::Antialiasing);
    PaintAll(p, {}, page);
    return image;
}
