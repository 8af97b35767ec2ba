// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/store/TrainingJson.h"

#include <QJsonDocument>
#include <QJsonObject>

// Each name here must match the one Read() asks for, letter for letter: a name changed on one side
// only reads back as zero or empty, with no error. The row id is not written, since the store
// gives it when the record is inserted.
QByteArray TrainingJson::Write(const TrainingRecord& r) {
    const QJsonObject o{
        {QStringLiteral("key"), r.key},
        {QStringLiteral("received"), r.received.toString(Qt::ISODateWithMs)},
        {QStringLiteral("startTime"), r.startTime},
        {QStringLiteral("workTime"), r.workTime},
        {QStringLiteral("pauseTime"), r.pauseTime},
        {QStringLiteral("hostParam1"), r.hostParam1},
        {QStringLiteral("hostParam2"), r.hostParam2},
        {QStringLiteral("levelStart"), r.levelStart},
        {QStringLiteral("levelStop"), r.levelStop},
        {QStringLiteral("correct"), r.correct},
        {QStringLiteral("incorrect"), r.incorrect},
        {QStringLiteral("total"), r.total},
        {QStringLiteral("timeExp"), r.timeExp},
        {QStringLiteral("pauses"), r.pauses},
        {QStringLiteral("soundRepeats"), r.soundRepeats},
        {QStringLiteral("corrections"), r.corrections},
        {QStringLiteral("score"), r.score},
        {QStringLiteral("minTime"), r.minTime},
        {QStringLiteral("maxTime"), r.maxTime},
        {QStringLiteral("avgTime"), r.avgTime},
        {QStringLiteral("script"), r.script},
        {QStringLiteral("props"), r.props},
        {QStringLiteral("percent"), r.percent},
        {QStringLiteral("usrBreak"), r.usrBreak},
        {QStringLiteral("note"), r.note},
        {QStringLiteral("workstation"), r.workstation},
    };
    // Compact leaves out line breaks and indentation, so a record is one line of text.
    return QJsonDocument(o).toJson(QJsonDocument::Compact);
}

// Never fails: text that is not a JSON object parses to an empty one, and the record comes back
// with an empty key, an invalid date and zeros. A caller that must notice this can look at the
// key.
TrainingRecord TrainingJson::Read(const QByteArray& json) {
    const QJsonObject o = QJsonDocument::fromJson(json).object();
    // The three helpers give 0, 0 and an empty text for a name that is absent or holds another
    // type.
    auto n = [&](const char* name) { return o.value(QLatin1String(name)).toDouble(); };
    // Qt's toInt() also gives 0 for a number with a fraction, 3.5 for example, so fields that may
    // have one go through n().
    auto i = [&](const char* name) { return o.value(QLatin1String(name)).toInt(); };
    auto t = [&](const char* name) { return o.value(QLatin1String(name)).toString(); };
    TrainingRecord r;
    r.key = t("key");
    // Must use the format of Write(); with plain ISODate there, the milliseconds would be lost.
    r.received = QDateTime::fromString(t("received"), Qt::ISODateWithMs);
    r.startTime = n("startTime");
    r.workTime = n("workTime");
    r.pauseTime = n("pauseTime");
    r.hostParam1 = i("hostParam1");
    r.hostParam2 = i("hostParam2");
    r.levelStart = i("levelStart");
    r.levelStop = i("levelStop");
    r.correct = i("correct");
    r.incorrect = i("incorrect");
    r.total = i("total");
    r.timeExp = i("timeExp");
    r.pauses = i("pauses");
    r.soundRepeats = i("soundRepeats");
    r.corrections = i("corrections");
    r.score = n("score");
    r.minTime = n("minTime");
    r.maxTime = n("maxTime");
    r.avgTime = n("avgTime");
    r.script = t("script");
    r.props = t("props");
    r.percent = n("percent");
    r.usrBreak = o.value(QLatin1String("usrBreak")).toBool();
    r.note = t("note");
    r.workstation = t("workstation");
    return r;
}
