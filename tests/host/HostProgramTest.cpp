// tivorn-host run as a user runs it, unattended, against the real module and
// against stand-in modules that report every call they get.

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

struct HostRun {
    int exitCode = -1;
    QString out;
    QString err;
};

HostRun RunHost(const QStringList& arguments, const QString& fakeInit = QString()) {
    QProcess host;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("SDL_AUDIODRIVER"), QStringLiteral("dummy"));
    if (!fakeInit.isEmpty()) env.insert(QStringLiteral("FAKE_MODULE_INIT"), fakeInit);
    host.setProcessEnvironment(env);
    host.start(QStringLiteral(TIVORN_HOST_PATH), arguments);
    HostRun run;
    if (!host.waitForFinished(60000)) {
        host.kill();
        host.waitForFinished();
        run.err = QStringLiteral("host did not finish");
        return run;
    }
    run.exitCode = host.exitStatus() == QProcess::NormalExit ? host.exitCode() : -2;
    run.out = QString::fromUtf8(host.readAllStandardOutput());
    run.err = QString::fromUtf8(host.readAllStandardError());
    return run;
}

QStringList Calls(const QString& out) {
    QStringList calls;
    for (const QString& line : out.split(QLatin1Char('\n')))
        if (line.startsWith(QLatin1String("call: "))) calls << line.mid(6);
    return calls;
}

TEST(HostProgram, InfoPrintsTheModulesTexts) {
    const HostRun run = RunHost(
        {QStringLiteral("--module"), QStringLiteral(TIVORN_MODULE_PATH), QStringLiteral("--info")});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(run.out.toStdString(), "Czytanie\nZembra\nTivorn\n");
}

TEST(HostProgram, ModulesThatCannotBeUsedAreNamed) {
    const struct {
        const char* name;
        QString module;
        QStringList mentioned;
    } cases[] = {
        {"missing file",
         QStringLiteral("/nonexistent/libnothing.so"),
         {QStringLiteral("/nonexistent/libnothing.so")}},
        {"not a library", QStringLiteral(TIVORN_HOST_PATH), {QStringLiteral(TIVORN_HOST_PATH)}},
        {"lacks exports",
         QStringLiteral(PARTIAL_MODULE_PATH),
         {QStringLiteral("InitializeScriptForms"), QStringLiteral("@ShowExerForm$qll"),
          QStringLiteral("GetPanelAddress"), QStringLiteral("SetCallbackFunction"),
          QStringLiteral("GetExerFormAddress"), QStringLiteral("GetPropFormAddress")}},
    };
    for (const auto& c : cases) {
        for (const QString& mode : {QStringLiteral("--info"), QStringLiteral("--quit-after")}) {
            SCOPED_TRACE(std::string(c.name) + " " + mode.toStdString());
            const HostRun run = RunHost({QStringLiteral("--module"), c.module, mode});
            EXPECT_NE(run.exitCode, 0);
            EXPECT_GT(run.exitCode, -1) << "crashed or hung: " << run.err.toStdString();
            for (const QString& text : c.mentioned)
                EXPECT_TRUE(run.err.contains(text))
                    << text.toStdString() << " in " << run.err.toStdString();
        }
    }
    // Present exports are not reported as missing.
    const HostRun partial =
        RunHost({QStringLiteral("--module"), QStringLiteral(PARTIAL_MODULE_PATH),
                 QStringLiteral("--quit-after")});
    EXPECT_FALSE(partial.err.contains(QLatin1String("GetScriptInfo"))) << partial.err.toStdString();
}

TEST(HostProgram, FollowsTheCallingOrderAndRecordsResults) {
    QTemporaryDir dir;
    const QString results = dir.filePath(QStringLiteral("results.jsonl"));
    const QString shots = dir.filePath(QStringLiteral("shots"));
    const HostRun run = RunHost(
        {QStringLiteral("--module"), QStringLiteral(FAKE_MODULE_PATH), QStringLiteral("--start"),
         QStringLiteral("--quit-after"), QStringLiteral("--param1"), QStringLiteral("5"),
         QStringLiteral("--param2"), QStringLiteral("-6"), QStringLiteral("--results"), results,
         QStringLiteral("--screenshot"), shots});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(Calls(run.out),
              (QStringList{QStringLiteral("GetScriptInfo"), QStringLiteral("InitializeScriptForms"),
                           QStringLiteral("GetPanelAddress"), QStringLiteral("SetCallbackFunction"),
                           QStringLiteral("ShowExerForm(5, -6)"),
                           QStringLiteral("FinalizeScriptForms")}));

    QFile file(results);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = file.readAll().trimmed().split('\n');
    ASSERT_EQ(lines.size(), 1);
    const QJsonObject record = QJsonDocument::fromJson(lines[0]).object();
    EXPECT_EQ(record["HostParam1"].toInt(), 5);
    EXPECT_EQ(record["HostParam2"].toInt(), -6);
    EXPECT_EQ(record["Props"].toString().toStdString(), "Tempo=żół");
    EXPECT_DOUBLE_EQ(record["Percent"].toDouble(), 99.0);

    EXPECT_TRUE(QFile::exists(shots + QStringLiteral("/host.png")));
    EXPECT_TRUE(QFile::exists(shots + QStringLiteral("/host-after-1.png")));
}

TEST(HostProgram, UnusableModuleIsFinalisedAndUnloaded) {
    const HostRun run = RunHost({QStringLiteral("--module"), QStringLiteral(FAKE_MODULE_PATH),
                                 QStringLiteral("--start"), QStringLiteral("--quit-after")},
                                QStringLiteral("-1"));
    EXPECT_NE(run.exitCode, 0);
    EXPECT_GT(run.exitCode, -1) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains(QLatin1String("InitializeScriptForms returned -1")))
        << run.err.toStdString();
    EXPECT_EQ(Calls(run.out),
              (QStringList{QStringLiteral("GetScriptInfo"), QStringLiteral("InitializeScriptForms"),
                           QStringLiteral("FinalizeScriptForms")}));
}

} // namespace
