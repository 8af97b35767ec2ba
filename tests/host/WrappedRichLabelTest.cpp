// SPDX-License-Identifier: GPL-3.0-or-later
// A wrapped rich-text label keeps the heights it found for its text: they must
// be a plain label's at every width, also after its text or font changed.

#include "host/history/WrappedRichLabel.h"

#include <QFont>
#include <QLabel>
#include <gtest/gtest.h>

namespace {

QString Rows(int count, const QString& value) {
    QString html = QStringLiteral("<b>Wyniki</b><table>");
    for (int i = 0; i < count; ++i)
        html += QStringLiteral("<tr><td>Pole %1:</td><td>%2</td></tr>").arg(i).arg(value);
    return html + QStringLiteral("</table>");
}

TEST(WrappedRichLabel, HeightsAreAPlainLabelsAfterEveryChange) {
    WrappedRichLabel label;
    QLabel plain;
    plain.setTextFormat(Qt::RichText);
    plain.setWordWrap(true);
    const auto expectSame = [&](const char* what) {
        for (const int width : {60, 200, 600, 200, 60}) {
            SCOPED_TRACE(testing::Message() << what << " at " << width);
            EXPECT_EQ(label.heightForWidth(width), plain.heightForWidth(width));
        }
    };
    const QString texts[] = {
        Rows(3, QStringLiteral("krótko")),
        Rows(3, QStringLiteral("znacznie dłuższy opis, który zawija się w wąskim oknie")),
        Rows(12, QStringLiteral("krótko")),
    };
    for (const QString& text : texts) {
        label.setText(text);
        plain.setText(text);
        expectSame("text");
    }
    QFont larger = label.font();
    larger.setPointSize(larger.pointSize() * 2);
    label.setFont(larger);
    plain.setFont(larger);
    expectSame("font");
}

} // namespace
