// SPDX-License-Identifier: GPL-3.0-or-later
// tivorn-host run as a user runs it, unattended, against the real module and
// against stand-in modules that report every call they get.

#include "host/records/PersonName.h"
#include "host/store/HostStore.h"

#include "common/TestMedia.h"
#include "common/TestStores.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QSysInfo>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <functional>

#include <sys/resource.h>

namespace {

// What one run of the host leaves for a test to check. RunHostIn fills it after the process has
// ended, and the tests print err beside a failed check because the host gives its reasons there.
struct HostRun {
    // Stays -1 when the host could not be started or was killed after the time limit; RunHostIn
    // sets -2 when a signal ended it. A program's own exit codes start at 0, so a check for
    // "greater than -1" accepts an orderly failure and rejects a crash or a hang.
    int exitCode = -1;
    QString out;
    QString err;
};

// Starts from the tester's own environment, so PATH and the rest pass through, and then overrides
// three things. The data home decides where the host's default database and journal lie, which is
// why tests look for them under tivorn-host/ in that folder. The offscreen platform needs no
// display and the dummy driver needs no sound device.
QProcessEnvironment HostEnvironment(const QString& dataHome) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_DATA_HOME"), dataHome);
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("SDL_AUDIODRIVER"), QStringLiteral("dummy"));
    return env;
}

// `inChild` runs in the child before the host starts (limits for the write tests).
HostRun RunHostIn(const QProcessEnvironment& env, const QStringList& arguments,
                  const std::function<void()>& inChild = {}) {
    QProcess host;
    host.setProcessEnvironment(env);
    // The modifier runs in the forked child, before the host program replaces it. Resource limits
    // set there are inherited by the host and leave the test process itself unlimited, so the test
    // can still write its own files.
    if (inChild) host.setChildProcessModifier(inChild);
    host.start(QStringLiteral(TIVORN_HOST_PATH), arguments);
    HostRun run;
    // The wait fails after 60 seconds, and also when the program could not be started. After the
    // kill, the second wait lets the ended child be collected. What the host had printed until
    // then is not passed on; err holds the fixed text instead and exitCode stays -1.
    if (!host.waitForFinished(60000)) {
        host.kill();
        host.waitForFinished();
        run.err = QStringLiteral("host did not finish");
        return run;
    }
    // QProcess gives a meaningful exit code for a normal end only, so an end by a signal gets the
    // value -2, which no real exit code can equal.
    run.exitCode = host.exitStatus() == QProcess::NormalExit ? host.exitCode() : -2;
    run.out = QString::fromUtf8(host.readAllStandardOutput());
    run.err = QString::fromUtf8(host.readAllStandardError());
    return run;
}

// Every run keeps its database in a folder of its own, never in the user's.
HostRun RunHost(const QStringList& arguments, const QString& fakeInit = QString(),
                const QString& dataHome = QString()) {
    // This folder is removed when the function returns, after the host has ended. A test that
    // wants to look at the host's default files afterwards, or to carry them over to a second run,
    // has to pass a dataHome of its own or a --data path.
    QTemporaryDir ownData;
    QProcessEnvironment env = HostEnvironment(dataHome.isEmpty() ? ownData.path() : dataHome);
    if (!fakeInit.isEmpty()) env.insert(QStringLiteral("FAKE_MODULE_INIT"), fakeInit);
    return RunHostIn(env, arguments);
}

// Reads a whole file so that a test can compare it before and after a run. A file that cannot be
// opened gives a marker text, so it does not pass for an empty file and shows up in a failure
// message.
QByteArray Bytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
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
    // The host's folder can be written here, so the log lies in it.
    const std::string folder = QFileInfo(QStringLiteral(TIVORN_HOST_PATH)).path().toStdString();
    // The complete output is compared, so one additional line would fail the test. The log path
    // follows the program's place: for a host at /b/tivorn-host the last line is "Log:
    // /b/Log/qel_Tivorn".
    EXPECT_EQ(run.out.toStdString(), "Kind: Czytanie\nTitle: Zembra\nIdentifier: Tivorn\nLog: " +
                                         folder + "/Log/qel_Tivorn\n");
}

// Three ways a module can fail to load: the path does not exist, the file exists but is no module
// (the host program itself is used for that), and the library loads but lacks exports. The error
// text has to name the path, or each of the six exports listed here.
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
        // Both ways of starting are tried, since printing the module's texts and opening the
        // host's window must each refuse the module.
        for (const QString& mode : {QStringLiteral("--info"), QStringLiteral("--quit-after")}) {
            SCOPED_TRACE(std::string(c.name) + " " + mode.toStdString());
            const HostRun run = RunHost({QStringLiteral("--module"), c.module, mode});
            EXPECT_NE(run.exitCode, 0);
            // Together with the check above this asks for an exit code of 1 or more: -1 would be a
            // hang or a failed start, -2 an end by a signal.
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

// Host and module read each other's controls, so only one build's pair can work.
TEST(HostProgram, AModuleOfAnotherBuildIsRefusedBeforeItsPanelIsUsed) {
    const QString module = QStringLiteral(OTHER_BUILD_MODULE_PATH);
    // --start is given on purpose. If the host accepted the module, a training would begin and
    // "screen: up" would appear in the output; its absence below shows that the refusal came
    // first.
    const HostRun run = RunHost({QStringLiteral("--module"), module, QStringLiteral("--start"),
                                 QStringLiteral("--quit-after")});
    EXPECT_EQ(run.exitCode, 2) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains(module + QStringLiteral(" comes from another build")))
        << run.err.toStdString();
    EXPECT_FALSE(run.out.contains(QLatin1String("screen: up"))) << "no training runs";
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
    // The lists are compared whole, so a call too many, a call left out or two calls swapped all
    // fail. The callback has to be set before the exercise form is shown, and FinalizeScriptForms
    // comes last, once. The -6 also shows that a value beginning with a minus sign is taken as the
    // option's value and not as another option.
    EXPECT_EQ(Calls(run.out),
              (QStringList{QStringLiteral("GetScriptInfo"), QStringLiteral("InitializeScriptForms"),
                           QStringLiteral("GetPanelAddress"), QStringLiteral("SetCallbackFunction"),
                           QStringLiteral("ShowExerForm(5, -6)"),
                           QStringLiteral("FinalizeScriptForms")}));

    QFile file(results);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // trimmed() takes off the newline at the end of the file; without it the split would give an
    // empty second element and the count of one line per training would not hold.
    const QList<QByteArray> lines = file.readAll().trimmed().split('\n');
    ASSERT_EQ(lines.size(), 1);
    const QJsonObject record = QJsonDocument::fromJson(lines[0]).object();
    EXPECT_EQ(record["HostParam1"].toInt(), 5);
    EXPECT_EQ(record["HostParam2"].toInt(), -6);
    // The text contains letters outside ASCII, so it shows that the module's properties keep their
    // encoding on the way through the host into the JSON line.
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
    // Although --start was given, the list has no GetPanelAddress, SetCallbackFunction or
    // ShowExerForm: after a failed initialisation the module is not used further.
    // FinalizeScriptForms is still expected, so the host must call it on this path too.
    EXPECT_EQ(Calls(run.out),
              (QStringList{QStringLiteral("GetScriptInfo"), QStringLiteral("InitializeScriptForms"),
                           QStringLiteral("FinalizeScriptForms")}));
}

// Makes the rows of literal arguments in the table below shorter to write. The words are read as
// UTF-8; arguments that are computed or come from a build macro are put into a QStringList
// directly.
QStringList Args(std::initializer_list<const char*> words) {
    QStringList list;
    for (const char* w : words)
        list << QString::fromUtf8(w);
    return list;
}

// An emoji of seven code points: a family of four joined by three joiners.
QString Family() {
    // Each person takes two UTF-16 units and each joiner one, so one family is 11 units but a
    // single picture on the screen. Thirty of them are 30 pictures and 210 code points. The case
    // below expects them to be refused under the limit of 100, so the limit does not count
    // pictures.
    return QString::fromUtf8("\U0001F468\u200D\U0001F469\u200D\U0001F467\u200D\U0001F466");
}

TEST(HostProgram, OptionsThatNeedNoWindowWorkWithoutADisplay) {
    // The cases share this data folder, so their order matters. The exports that expect "no
    // database at" and the checks that no file was made hold because the case that runs a training
    // stands last in the table.
    QTemporaryDir data;
    QProcessEnvironment env = HostEnvironment(data.path());
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XDG_RUNTIME_DIR"})
        env.remove(QString::fromLatin1(name));
    // In this table 64 goes with arguments that cannot be understood, 4 with an export or report
    // that cannot read its store, and 73 with a database that a normal start cannot use. The names
    // are tried at their limits: a lone space, 101 letters, and an escape character.
    const struct {
        QStringList arguments;
        int exitCode;
        const char* out; // part of stdout
        const char* err; // part of stderr
    } cases[] = {
        {Args({"-h"}), 0, "Usage:", ""},
        {Args({"--help"}), 0, "--export-csv <person>", ""},
        {Args({"--help-all"}), 0, "--quit-after", ""},
        {Args({"--bogus"}), 64, "", "Unknown option 'bogus'"},
        {Args({"--start", "--qiut-after"}), 64, "", "Unknown option 'qiut-after'"},
        {Args({"--close-after", "soon"}), 64, "", "--close-after needs a whole number"},
        {Args({"--export-csv", "Ala"}), 64, "", "--export-csv needs a person and a file"},
        {Args({"stray"}), 64, "", "Unexpected argument 'stray'"},
        {Args({"--person", " "}), 64, "", "--person needs a name"},
        {QStringList{QStringLiteral("--person"), QString(101, QLatin1Char('a'))}, 64, "",
         "--person refused: Nazwa osoby może mieć najwyżej 100 znaków."},
        {QStringList{QStringLiteral("--person"), Family().repeated(30)}, 64, "",
         "--person refused: Nazwa osoby może mieć najwyżej 100 znaków."},
        {Args({"--person", "Ala\x1b[2J"}), 64, "",
         "--person refused: Nazwa osoby nie może zawierać znaków sterujących."},
        {Args({"--report", "Ala", "r.pdf", "--from", "2026-12-01", "--to", "2026-11-01"}), 64, "",
         "--from 2026-12-01 is after --to 2026-11-01"},
        {Args({"--journal", "lsit"}), 64, "", "--journal takes: list, resend [UUID], export FILE"},
        {Args({"--journal", "export"}), 64, "", "--journal takes"},
        {Args({"--journal", "list", "all"}), 64, "", "--journal takes"},
        // Nothing has made the store yet: an export only reads it.
        {Args({"--export-csv", "Nikt", "out.csv"}), 4, "", "no database at "},
        {Args({"--report", "Nikt", "out.pdf"}), 4, "", "no database at "},
        {Args({"--data", "postgresql://u@127.0.0.1:1/x#frag", "--start", "--quit-after"}), 73, "",
         "cannot use the database: --data postgresql://u@127.0.0.1:1/x: an address has no #frag "
         "part"},
        {Args({"--data", "postgresql://u:pw@127.0.0.1:1/x", "--export-csv", "Ala", "out.csv"}), 4,
         "", "a password is never given in the address"},
        {Args({"--data", "/dev/null", "--export-csv", "Ala", "out.csv"}), 4, "",
         "cannot use /dev/null as the database: it is not a regular file"},
        {QStringList{QStringLiteral("--module"), QStringLiteral(TIVORN_MODULE_PATH),
                     QStringLiteral("--info")},
         0, "Kind: Czytanie\nTitle: Zembra\nIdentifier: Tivorn\n", ""},
        {QStringList{QStringLiteral("--module"), QStringLiteral(FAKE_MODULE_PATH),
                     QStringLiteral("--start"), QStringLiteral("--quit-after")},
         0, "call: FinalizeScriptForms", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        const HostRun run = RunHostIn(env, c.arguments);
        EXPECT_EQ(run.exitCode, c.exitCode) << run.err.toStdString();
        EXPECT_TRUE(run.out.contains(QString::fromUtf8(c.out))) << run.out.toStdString();
        EXPECT_TRUE(run.err.contains(QString::fromUtf8(c.err))) << run.err.toStdString();
        // A mistake in the arguments is answered with the usage text on stderr, besides the
        // message that names the mistake.
        if (c.exitCode == 64) {
            EXPECT_TRUE(run.err.contains(QLatin1String("Usage:")));
        }
        // Only what the user needs: no notes of Qt's about its own folders or platform.
        EXPECT_FALSE(run.err.contains(QLatin1String("XDG_RUNTIME_DIR"))) << run.err.toStdString();
        EXPECT_FALSE(run.err.contains(QLatin1String("propagateSizeHints")));
        // An export or report reads a store and must not create an empty one as a side effect.
        // Otherwise the next call would find a database and report an unknown person instead of
        // "no database at".
        if (c.exitCode == 4) {
            EXPECT_FALSE(
                QFile::exists(data.path() + QStringLiteral("/tivorn-host/tivorn-host.sqlite")));
        }
        // Arguments are checked before the journal is opened. A mistyped word such as "--journal
        // lsit" must therefore leave no journal file behind.
        if (c.exitCode == 64) {
            EXPECT_FALSE(
                QFile::exists(data.path() + QStringLiteral("/tivorn-host/journal.sqlite")));
        }
    }
}

TEST(HostProgram, ResultLinesCarryReadableTimes) {
    QTemporaryDir dir;
    const QString results = dir.filePath(QStringLiteral("r.jsonl"));
    QProcessEnvironment env = HostEnvironment(dir.path());
    // At UTC too the offset is written out.
    env.insert(QStringLiteral("TZ"), QStringLiteral("UTC"));
    // TZ fixes what local time means for the host, so the expected offset does not depend on where
    // the test is run.
    const HostRun run =
        RunHostIn(env, {QStringLiteral("--module"), QStringLiteral(FAKE_MODULE_PATH),
                        QStringLiteral("--start"), QStringLiteral("--quit-after"),
                        QStringLiteral("--results"), results});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    QFile file(results);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // A StartTime of 0.0 means midnight at the start of 1899-12-30, the day from which these day
    // counts run. With the time zone set to UTC, the readable form below is therefore that date
    // with the offset +00:00.
    const QJsonObject record = QJsonDocument::fromJson(file.readAll().trimmed()).object();
    // The raw day counts stay for tools; readable forms come beside them.
    EXPECT_DOUBLE_EQ(record["StartTime"].toDouble(), 0.0);
    // Durations are fractions of a day: 61.5 seconds are 61.5 / 86400, about 0.000712. WorkSeconds
    // is the same value turned back into seconds, and that calculation may lose the last digits,
    // hence the comparison with a tolerance in the next check.
    EXPECT_DOUBLE_EQ(record["WorkTime"].toDouble(), 61.5 / 86400.0);
    EXPECT_NEAR(record["WorkSeconds"].toDouble(), 61.5, 1e-9);
    EXPECT_DOUBLE_EQ(record["PauseSeconds"].toDouble(), 0.0);
    // Local time with its offset.
    EXPECT_EQ(record["StartTimeIso"].toString().toStdString(), "1899-12-30T00:00:00.000+00:00");
}

TEST(HostProgram, RecordsAreStoredForTheirPersonAndExported) {
    QTemporaryDir dir;
    const QString db = dir.filePath(QStringLiteral("people.sqlite"));
    const QString results = dir.filePath(QStringLiteral("r.jsonl"));
    // Each call is a separate process on the same database and the same results file. What a later
    // call finds there, such as the last person chosen, must have been written to disk by an
    // earlier one. The text "not stored" is looked for besides the exit code.
    auto train = [&](const QStringList& person) {
        QStringList args{QStringLiteral("--module"),  QStringLiteral(FAKE_MODULE_PATH),
                         QStringLiteral("--start"),   QStringLiteral("--quit-after"),
                         QStringLiteral("--data"),    db,
                         QStringLiteral("--results"), results};
        const HostRun run = RunHost(args + person);
        EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
        EXPECT_FALSE(run.err.contains(QLatin1String("not stored"))) << run.err.toStdString();
    };
    const QStringList zaneta{QStringLiteral("--person"), QStringLiteral("Żaneta Źdźbło")};
    train(zaneta);
    train({QStringLiteral("--person"), QStringLiteral("Jan")});
    train(zaneta);
    train({}); // nobody named: the last person chosen trains
    {
        HostStore store;
        ASSERT_TRUE(store.Open(db)) << store.Problem().toStdString();
        // The four runs may leave two people only: the second run for the same name has to find
        // the existing person instead of adding another.
        ASSERT_EQ(store.People().size(), 2);
        const auto z = store.FindPerson(QStringLiteral("Żaneta Źdźbło"));
        ASSERT_TRUE(z);
        const QList<TrainingRecord> kept = store.Trainings(z->id);
        // Three trainings: the first and third run name her, and the fourth names nobody and goes
        // to the person chosen last, who is her again. Jan has the one from the second run.
        ASSERT_EQ(kept.size(), 3);
        EXPECT_EQ(kept[0].props, QStringLiteral("Tempo=żół"));
        EXPECT_EQ(kept[1].hostParam1, 0);
        EXPECT_NEAR(kept[2].WorkSeconds(), 61.5, 1e-6);
        // The properties the module reports with a training are also kept as the person's
        // settings, so the next training can start from them.
        EXPECT_EQ(store.Settings(z->id), QStringLiteral("Tempo=żół"));
    }
    // For tools: today's form, the record's numbers as they are.
    const QString csv = dir.filePath(QStringLiteral("out.csv"));
    const HostRun exported =
        RunHost({QStringLiteral("--data"), db, QStringLiteral("--csv-format=rfc4180"),
                 QStringLiteral("--export-csv"), QStringLiteral("Jan"), csv});
    ASSERT_EQ(exported.exitCode, 0) << exported.err.toStdString();
    QFile file(csv);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = file.readAll().split('\n');
    ASSERT_EQ(lines.size(), 3); // header, one training, the empty rest after the last CRLF
    EXPECT_TRUE(lines[0].startsWith("Data,Czas trwania,Poziom początkowy")) << lines[0].data();
    // The workstation: the computer's host name until one is set.
    const std::string here = QSysInfo::machineHostName().toStdString();
    // The 61.5 seconds appear rounded as 0:01:02. The carriage return at the end is part of the
    // expected text because the file was split at the line feed alone. This form keeps a point as
    // decimal sign and plain zeros.
    EXPECT_EQ(lines[1].toStdString(),
              "1899-12-30 00:00:00,0:01:02,100,0,0,0,0,0,0,0.00,0.00,nie,,," + here + ",Jan,,\r");
    // By default: for a Polish spreadsheet.
    const QString sheet = dir.filePath(QStringLiteral("arkusz.csv"));
    const HostRun polish = RunHost({QStringLiteral("--data"), db, QStringLiteral("--export-csv"),
                                    QStringLiteral("Jan"), sheet});
    ASSERT_EQ(polish.exitCode, 0) << polish.err.toStdString();
    QFile sheetFile(sheet);
    ASSERT_TRUE(sheetFile.open(QIODevice::ReadOnly));
    const QList<QByteArray> rows = sheetFile.readAll().split('\n');
    ASSERT_EQ(rows.size(), 3);
    // The spreadsheet form begins with the UTF-8 byte order mark. The literal is in two pieces
    // because a hexadecimal escape goes on as long as hexadecimal digits follow, and the D and a
    // of "Data" are such digits.
    EXPECT_TRUE(rows[0].startsWith("\xEF\xBB\xBF"
                                   "Data;Czas trwania;"))
        << rows[0].data();
    // The same training as above in the form for people: semicolons between the cells, a comma as
    // decimal sign, and a dash in both level columns and two further ones. The name stands between
    // the marks U+2068 and U+2069, which isolate its writing direction from the text around it.
    EXPECT_EQ(rows[1].toStdString(), "1899-12-30 00:00:00;0:01:02;—;—;0;0;0;0;0;0,00;—;nie;—;;" +
                                         here + ";\u2068Jan\u2069;;\r");
    // An unknown form is a mistake in the arguments and gives 64, while an unknown person, tried
    // next, gives 4.
    const HostRun wrongForm =
        RunHost({QStringLiteral("--data"), db, QStringLiteral("--csv-format=excel"),
                 QStringLiteral("--export-csv"), QStringLiteral("Jan"), sheet});
    EXPECT_EQ(wrongForm.exitCode, 64);
    const HostRun nobody = RunHost({QStringLiteral("--data"), db, QStringLiteral("--export-csv"),
                                    QStringLiteral("Nikt"), sheet});
    EXPECT_EQ(nobody.exitCode, 4);
    EXPECT_TRUE(nobody.err.contains(QLatin1String("no person named \"Nikt\"")))
        << nobody.err.toStdString();
    // The results file keeps getting every record.
    QFile lineFile(results);
    ASSERT_TRUE(lineFile.open(QIODevice::ReadOnly));
    // One line for each of the four trainings. The exports in between have added nothing to the
    // file.
    EXPECT_EQ(lineFile.readAll().trimmed().split('\n').size(), 4);
}

// The cells of a CSV file, row by row, as a spreadsheet reads them.
QList<QStringList> CsvCells(const QByteArray& bytes, QChar separator) {
    QString text = QString::fromUtf8(bytes);
    // The byte order mark is not part of the first cell. Left in, it would stand before the first
    // heading.
    if (text.startsWith(QChar(0xFEFF))) text.remove(0, 1);
    // Starts with one empty row, so rows.back() is valid from the first character on, and an empty
    // file ends as no rows.
    QList<QStringList> rows{{}};
    QString cell;
    bool quoted = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        // Inside quotes, separators and line ends are ordinary text; a doubled quote stands for
        // one quote and a single one closes the quoting. With ';' as separator, the row "a""b;c";d
        // gives the two cells a"b;c and d. The next character is looked at only after the index
        // has been checked against the length.
        if (quoted) {
            if (c == QLatin1Char('"') && i + 1 < text.size() && text[i + 1] == QLatin1Char('"')) {
                cell += c;
                ++i;
            } else if (c == QLatin1Char('"')) {
                quoted = false;
            } else {
                cell += c;
            }
        } else if (c == QLatin1Char('"')) {
            quoted = true;
        } else if (c == separator) {
            rows.back() << cell;
            cell.clear();
        } else if (c == QLatin1Char('\r') && i + 1 < text.size() &&
                   text[i + 1] == QLatin1Char('\n')) {
            // Outside quotes a row ends at a carriage return followed by a line feed, and the
            // index steps over both. A carriage return by itself falls through to the last branch
            // and stays in the cell, which matters for the note below that begins with one.
            rows.back() << cell;
            cell.clear();
            rows.append(QStringList());
            ++i;
        } else {
            cell += c;
        }
    }
    // The line end after the last record has already opened another row. It is taken away again,
    // so the number of rows is the header plus the records.
    if (rows.back().isEmpty()) rows.removeLast();
    return rows;
}

TEST(HostProgram, NotesASpreadsheetWouldRunAreTextInItsFormAndAsStoredForTools) {
    QTemporaryDir dir;
    const QString db = dir.filePath(QStringLiteral("people.sqlite"));
    // A spreadsheet can take a cell for a formula when it begins with =, +, - or @. The table
    // expects an apostrophe before these, and also before a leading tab or carriage return. A plus
    // sign further on in the text changes nothing, and a note that begins with an apostrophe does
    // not get a second one.
    const struct {
        const char* note;
        const char* inSpreadsheet;
    } cases[] = {
        {"=1+1", "'=1+1"},
        {"+cmd|' /C calc'!A0", "'+cmd|' /C calc'!A0"},
        {"-2+3", "'-2+3"},
        {"@SUM(A1)", "'@SUM(A1)"},
        {"\tukryta", "'\tukryta"},
        {"\rpowrót", "'\rpowrót"},
        {"=HYPERLINK(\"http://x\";\"klik\")", "'=HYPERLINK(\"http://x\";\"klik\")"},
        {"zwykła notatka, 2 + 2", "zwykła notatka, 2 + 2"},
        {"'już z apostrofem", "'już z apostrofem"},
    };
    {
        // The block ends the life of this store before the host opens the same database file.
        HostStore store;
        ASSERT_TRUE(store.Open(db));
        const auto person = store.AddPerson(QStringLiteral("=Ala"), QString(), nullptr);
        ASSERT_TRUE(person);
        int day = 1;
        for (const auto& c : cases) {
            TrainingRecord r;
            // Every record gets a day of its own, from 1 March on, so the export has a definite
            // order: case i stands in row i + 1 and carries the date 2026-03-0(i + 1). The nine
            // cases stay within the month.
            r.startTime = DaysFromDateTime(QDateTime(QDate(2026, 3, day++), QTime(10, 0)));
            r.received = QDateTime(QDate(2026, 3, 31), QTime(12, 0));
            r.score = -2.5; // a real negative number stays a number
            ASSERT_EQ(store.AddTraining(person->id, r), StoreOutcome::Stored)
                << store.Problem().toStdString();
            // Notes are kept apart from the record's own fields: the record is stored first and
            // the note is then attached by its id.
            ASSERT_TRUE(store.SetTrainingNote(r.id, QString::fromUtf8(c.note)));
        }
    }
    // Columns count from 0, as in the lines compared in the test above: score 9, note 13,
    // workstation 14, name 15. A column added before them in the export moves these numbers.
    const int scoreColumn = 9;
    const int noteColumn = 13;
    for (const bool tools : {false, true}) {
        SCOPED_TRACE(tools ? "rfc4180" : "spreadsheet");
        // Both rounds write the same path, so the second export also has to replace the file of
        // the first completely; rows left over would break the count below.
        const QString csv = dir.filePath(QStringLiteral("notes.csv"));
        QStringList args{QStringLiteral("--data"), db, QStringLiteral("--export-csv"),
                         QStringLiteral("=Ala"), csv};
        if (tools) args << QStringLiteral("--csv-format=rfc4180");
        const HostRun run = RunHost(args);
        ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
        const QList<QStringList> rows =
            CsvCells(Bytes(csv), tools ? QLatin1Char(',') : QLatin1Char(';'));
        // The header and one row for each case. Notes with a carriage return would make more rows
        // if they were split there.
        ASSERT_EQ(rows.size(), 1 + int(std::size(cases)));
        for (int i = 0; i < int(std::size(cases)); ++i) {
            const QStringList& row = rows[i + 1];
            // A separator or a quote inside a note must not open another cell. The link formula
            // has both a semicolon and quotes for the spreadsheet form, and the plain note has a
            // comma for the form for tools.
            ASSERT_EQ(row.size(), rows[0].size()) << i;
            EXPECT_EQ(row[noteColumn].toStdString(),
                      tools ? cases[i].note : cases[i].inSpreadsheet);
            // Dates and numbers are left as they are.
            EXPECT_EQ(row[0].toStdString(), QStringLiteral("2026-03-%1 10:00:00")
                                                .arg(i + 1, 2, 10, QLatin1Char('0'))
                                                .toStdString());
            // The score is below zero and so begins with a minus sign, like one of the notes, yet
            // it gets no apostrophe: the marking is for text cells, and a number must remain one.
            EXPECT_EQ(row[scoreColumn].toStdString(), tools ? "-2.50" : "-2,50");
            // The name (after the workstation) is a text cell too; for people it is isolated.
            EXPECT_EQ(row[noteColumn + 2].toStdString(), tools ? "=Ala" : "\u2068=Ala\u2069");
        }
    }
}

// The report's text as pdftotext reads it from the PDF.
QString PdfText(const QString& pdf) {
    // The lone "-" sends the text to standard output, and -layout keeps the words of a table row
    // on one line. If the tool is not installed, fails or takes longer than 30 seconds, the marker
    // text comes back, and the checks for expected words then show it as the reason.
    QProcess tool;
    tool.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    if (!tool.waitForFinished(30000) || tool.exitCode() != 0)
        return QStringLiteral("<pdftotext failed>");
    return QString::fromUtf8(tool.readAllStandardOutput());
}

TEST(HostProgram, AReportOfAPersonAndAPeriodAsPdf) {
    QTemporaryDir dir;
    const QString db = dir.filePath(QStringLiteral("people.sqlite"));
    {
        HostStore store;
        ASSERT_TRUE(store.Open(db));
        const auto person = store.AddPerson(QStringLiteral("Żaneta Źdźbło"), QString(), nullptr);
        ASSERT_TRUE(person);
        // The period asked for below is March, so the first and the last training lie just outside
        // it, one day before and one day after. Their notes both contain "poza okresem", which
        // makes a wrong border easy to see in the report's text.
        const struct {
            QDate day;
            int correct, total;
            bool escape;
            const char* note;
        } trainings[] = {
            {QDate(2026, 2, 27), 5, 10, false, "luty: poza okresem"},
            {QDate(2026, 3, 2), 18, 20, false, "Chętnie; myli „kot” i „koc”"},
            {QDate(2026, 3, 9), 1, 2, true, "przerwała po dwóch zadaniach"},
            {QDate(2026, 4, 1), 9, 10, false, "kwiecień: poza okresem"},
        };
        for (const auto& t : trainings) {
            TrainingRecord r;
            r.startTime = DaysFromDateTime(QDateTime(t.day, QTime(10, 15)));
            // Ten minutes as a fraction of a day, the unit of the record's times.
            r.workTime = 600 / 86400.0;
            r.received = QDateTime(t.day, QTime(10, 30));
            r.levelStart = 2;
            r.levelStop = 3;
            r.correct = t.correct;
            r.incorrect = t.total - t.correct;
            r.total = t.total;
            r.avgTime = 6.5;
            // The stored percentage is 99 or 0 and does not match the task counts. The report's
            // "90,00" for 2 March can thus come only from 18 correct tasks of 20, not from this
            // field.
            r.percent = t.total >= 3 ? 99 : 0;
            r.usrBreak = t.escape;
            ASSERT_EQ(store.AddTraining(person->id, r), StoreOutcome::Stored);
            ASSERT_TRUE(store.SetTrainingNote(r.id, QString::fromUtf8(t.note)));
        }
    }
    const QString pdf = dir.filePath(QStringLiteral("raport.pdf"));
    const HostRun run = RunHost({QStringLiteral("--data"), db, QStringLiteral("--report"),
                                 QStringLiteral("Żaneta Źdźbło"), pdf, QStringLiteral("--from"),
                                 QStringLiteral("2026-03-01"), QStringLiteral("--to"),
                                 QStringLiteral("2026-03-31")});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    // The expected totals follow from the two trainings in March: 20 + 2 = 22 tasks, 18 + 1 = 19
    // of them correct, and 19 / 22 is 86.4, printed as 86 %. The one counted as short or
    // interrupted is that of 9 March, with two tasks and broken off.
    const QString text = PdfText(pdf);
    for (const char* expected :
         {"Raport postępów: Żaneta Źdźbło", "Okres: od 01.03.2026 do 31.03.2026", "Wydrukowano: ",
          "Treningi: 2 (krótkie lub przerwane: 1). Zadania: 22, poprawne: 19 (86 %).",
          "Chętnie; myli „kot” i „koc”", "przerwała po dwóch zadaniach", "02.03.2026 10:15",
          "90,00", "Strona 1 z 1"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n"
                                                                << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("poza okresem"))) << text.toStdString();

    // Nobody of that name, a day that is no date, a file that cannot be written.
    EXPECT_EQ(RunHost({QStringLiteral("--data"), db, QStringLiteral("--report"),
                       QStringLiteral("Nikt"), pdf})
                  .exitCode,
              4);
    EXPECT_EQ(RunHost({QStringLiteral("--data"), db, QStringLiteral("--report"),
                       QStringLiteral("Żaneta Źdźbło"), pdf, QStringLiteral("--from"),
                       QStringLiteral("2026-13-01")})
                  .exitCode,
              64);
    EXPECT_EQ(
        RunHost({QStringLiteral("--data"), db, QStringLiteral("--report"),
                 QStringLiteral("Żaneta Źdźbło"), dir.filePath(QStringLiteral("no/such/r.pdf"))})
            .exitCode,
        4);
}

// One page of the PDF as pdftotext reads it, without the isolating marks.
QString PdfPageText(const QString& pdf, int page) {
    // Giving the same number as first and last page limits the output to that page. For a page
    // past the end the tool fails, and the marker that comes back tells the caller there are no
    // more pages. The isolating marks are removed because they would stand between the pieces of
    // text a test looks for.
    QProcess tool;
    tool.start(QStringLiteral("pdftotext"),
               {QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"),
                QString::number(page), pdf, QStringLiteral("-")});
    if (!tool.waitForFinished(30000) || tool.exitCode() != 0)
        return QStringLiteral("<pdftotext failed>");
    return QString::fromUtf8(tool.readAllStandardOutput())
        .remove(QChar(0x2068))
        .remove(QChar(0x2069));
}

// A long name is wrapped in the report, and the breaks come back as spaces or line ends at places
// that depend on the layout. With white space removed from both sides, the name can be compared
// whole.
QString WithoutSpaces(QString text) {
    text.remove(QRegularExpression(QStringLiteral("\\s")));
    return text;
}

TEST(HostProgram, AReportNamesItsPersonOnEveryPageWithTheRealDays) {
    QTemporaryDir dir;
    const QString db = dir.filePath(QStringLiteral("people.sqlite"));
    // A hundred characters, the longest name the host takes, with the letters a
    // ligature would join.
    const QString name =
        QStringLiteral("Zofia Fijałkowska-Wiśniewska Konstantynopolitańczykowianeczka "
                       "Brzęczyszczykiewicz Sfinks Ffi z Wąchy");
    // Guards the literal above. size() counts UTF-16 units, and these letters take one each, so it
    // equals the number of characters here. A shorter name would no longer try the limit.
    ASSERT_EQ(name.size(), 100);
    {
        HostStore store;
        ASSERT_TRUE(store.Open(db));
        // Two people with the same name and the same day of birth, told apart by the identifier
        // alone. The trainings go to the second, so a report on the wrong person would show
        // neither the trainings nor the right number.
        Person same;
        same.name = name;
        same.identifier = QStringLiteral("K/2027/15");
        same.birthDate = QDate(1949, 11, 3);
        ASSERT_TRUE(store.AddPerson(same, nullptr));
        same.identifier = QStringLiteral("K/2027/16");
        const auto person = store.AddPerson(same, nullptr);
        ASSERT_TRUE(person);
        for (int i = 0; i < 90; ++i) {
            TrainingRecord r;
            // The trainings lie 0.2 days apart, the last one 89 * 0.2 = 17.8 days after 2 March
            // 08:00, which is early on 20 March. They were all received on 1 April, so the period
            // printed in the report has to be taken from the start times.
            r.startTime = DaysFromDateTime(QDateTime(QDate(2026, 3, 2), QTime(8, 0))) + i * 0.2;
            r.received = QDateTime(QDate(2026, 4, 1), QTime(8, 0));
            r.workTime = 600 / 86400.0;
            // The levels rise by one every thirty trainings. The first training starts at 2 and
            // the last ends at 3 + 89 / 30 = 5, in whole numbers, and these are the two levels the
            // report's first page has to state.
            r.levelStart = 2 + i / 30;
            r.levelStop = 3 + i / 30;
            r.total = 10;
            r.correct = 5 + i / 20;
            r.percent = 99;
            ASSERT_EQ(store.AddTraining(person->id, r), StoreOutcome::Stored);
            // Every fourth training, beginning with the first, has a note with "fi" in it. If the
            // PDF joined these letters into one sign, the words might not be found again in its
            // text.
            if (i % 4 == 0) store.SetTrainingNote(r.id, QStringLiteral("fiołki, filiżanka"));
        }
    }
    const QString pdf = dir.filePath(QStringLiteral("raport.pdf"));
    // Two people of the name: the identifier says which.
    const HostRun byName =
        RunHost({QStringLiteral("--data"), db, QStringLiteral("--report"), name, pdf});
    // An ambiguous name is refused instead of one of the two being picked.
    EXPECT_EQ(byName.exitCode, 4);
    EXPECT_TRUE(byName.err.contains(QLatin1String("give the identifier")))
        << byName.err.toStdString();
    // In place of the name the option also takes an identifier, and this one belongs to the second
    // person.
    const HostRun run = RunHost({QStringLiteral("--data"), db, QStringLiteral("--report"),
                                 QStringLiteral("K/2027/16"), pdf});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QString first = PdfPageText(pdf, 1);
    for (const char* expected : {"treningi od 02.03.2026 do 20.03.2026", "Identyfikator: K/2027/16",
                                 "Poziom na początku: 2, na końcu: 5.", "fiołki, filiżanka"})
        EXPECT_TRUE(first.contains(QString::fromUtf8(expected))) << expected << "\n"
                                                                 << first.toStdString();
    EXPECT_FALSE(first.contains(QStringLiteral("K/2027/15")));
    EXPECT_TRUE(first.contains(QStringLiteral("Data urodzenia: 03.11.1949")));
    int pages = 0;
    // Reads page after page until the tool reports that there is none. The bound of 20 ends the
    // loop in case the marker does not come, and the count afterwards makes sure that at least
    // three pages were really looked at.
    for (int page = 1; page <= 20; ++page) {
        const QString text = PdfPageText(pdf, page);
        if (text.startsWith(QLatin1String("<pdftotext"))) break;
        pages = page;
        SCOPED_TRACE(page);
        // Whole, wrapped rather than cut, and taken from the PDF as it was written.
        EXPECT_TRUE(WithoutSpaces(text).contains(WithoutSpaces(name))) << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("K/2027/16")));
        EXPECT_TRUE(text.contains(QStringLiteral("Strona %1 z ").arg(page)));
    }
    EXPECT_GE(pages, 3);
}

// An emoji in a name is drawn in outlines (Symbola) or as U+FFFD, never with the
// colour emoji font, whose bitmaps are a blank in a PDF.
TEST(HostProgram, AReportDrawsAnEmojiInANameWithAFontThatShowsInAPdf) {
    QTemporaryDir dir;
    const QString db = dir.filePath(QStringLiteral("people.sqlite"));
    const QString name = QStringLiteral("Ola \U0001F99C\U0001F642 Kos"); // a parrot, a smile
    {
        HostStore store;
        ASSERT_TRUE(store.Open(db));
        ASSERT_TRUE(store.AddPerson(name, QString(), nullptr));
    }
    const QString pdf = dir.filePath(QStringLiteral("r.pdf"));
    const HostRun run =
        RunHost({QStringLiteral("--data"), db, QStringLiteral("--report"), name, pdf});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    // pdffonts lists the fonts used in the PDF, so the choice of font can be checked without
    // looking at the drawn page. The test needs this tool, and Symbola must be installed, since
    // the last check asks for that font by name.
    QProcess fonts;
    fonts.start(QStringLiteral("pdffonts"), {pdf});
    ASSERT_TRUE(fonts.waitForFinished(30000));
    const QString list = QString::fromUtf8(fonts.readAllStandardOutput());
    EXPECT_FALSE(list.contains(QStringLiteral("ColorEmoji"))) << list.toStdString();
    EXPECT_TRUE(list.contains(QStringLiteral("Symbola"))) << list.toStdString();
}

TEST(HostProgram, AStoreThatCannotBeUsedIsSaidAndTheRunGoesOn) {
    QTemporaryDir dir;
    const QString db = dir.filePath(QStringLiteral("damaged.sqlite"));
    {
        QFile f(db);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // A real database begins with these 15 characters and a NUL byte. Here 0x7f stands in the
        // place of the NUL, so the file resembles a database at first sight but SQLite will not
        // take it for one.
        f.write(QByteArray("SQLite format 3") + QByteArray(5000, '\x7f'));
    }
    // Kept for the comparison at the end: the host must not repair, replace or empty a file it
    // could not read, because somebody may still recover its contents.
    const QByteArray bytes = Bytes(db);
    const QString results = dir.filePath(QStringLiteral("r.jsonl"));
    const HostRun run =
        RunHost({QStringLiteral("--module"), QStringLiteral(FAKE_MODULE_PATH),
                 QStringLiteral("--start"), QStringLiteral("--quit-after"),
                 QStringLiteral("--data"), db, QStringLiteral("--results"), results});
    // Kept nowhere but in --results: an exit code of its own.
    EXPECT_EQ(run.exitCode, 75) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains(QLatin1String("results are not stored"))) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains(QLatin1String("result NOT stored"))) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains(QLatin1String("1 record(s) were stored nowhere but in")))
        << run.err.toStdString();
    EXPECT_TRUE(run.err.contains(db));
    QFile lines(results);
    ASSERT_TRUE(lines.open(QIODevice::ReadOnly));
    // The training took place although the store could not be used, and its record is in the
    // results file exactly once.
    EXPECT_EQ(lines.readAll().trimmed().split('\n').size(), 1);
    EXPECT_EQ(Bytes(db), bytes);
}

// A dozen trainings of a person, spread over four weeks, as the store keeps them.
void StoreTrainings(const QString& db, const QString& name, const QString& settings) {
    // Shared by several tests, whose expected numbers rest on these values. The function returns
    // nothing because the ASSERT macros can be used only in functions without a return value.
    HostStore store;
    ASSERT_TRUE(store.Open(db)) << store.Problem().toStdString();
    const auto person = store.AddPerson(name, QStringLiteral("próbne dane"), nullptr);
    ASSERT_TRUE(person);
    if (!settings.isEmpty()) {
        ASSERT_TRUE(store.SetSettings(person->id, settings));
    }
    const QDateTime first(QDate(2026, 11, 2), QTime(10, 15));
    for (int i = 0; i < 12; ++i) {
        TrainingRecord r;
        // Every second day, with one more day after every four trainings. Number 3 falls on 2
        // November plus 6 days, the 8 November that the copy test looks for, and number 11 on 26
        // November.
        r.received = first.addDays(i * 2 + i / 4);
        r.startTime = DaysFromDateTime(r.received);
        r.workTime = (600 + 37 * i) / 86400.0;
        r.levelStart = 1 + i / 2;
        r.levelStop = std::min(12, 1 + (i + 1) / 2 + (i % 3 == 0 ? 1 : 0));
        r.total = 20 + i;
        r.correct = std::min(r.total, 10 + i + (i % 4));
        // Worked out from the other two, so the counts add up in every record. For i = 11 there
        // are 31 tasks, 10 + 11 + 3 = 24 of them correct and 7 incorrect.
        r.incorrect = r.total - r.correct;
        r.corrections = i % 5;
        r.timeExp = i % 3;
        r.score = 40 + 4.5 * i;
        r.avgTime = 14.0 - 0.7 * i + (i % 2);
        // One training of the twelve, number 7, counts as broken off by the user.
        r.usrBreak = i == 7;
        ASSERT_EQ(store.AddTraining(person->id, r), StoreOutcome::Stored);
    }
    // Makes this person the last one chosen. A host started on the store without --person then
    // trains them, which the test of the full disk relies on.
    ASSERT_TRUE(store.MarkChosen(person->id));
}

// Files of at most this size, as on a disk that is full.
constexpr rlim_t kFileLimit = 256 * 1024;
// Passed to RunHostIn as the step in the child. A write past this limit raises SIGXFSZ, which ends
// a process by default, or fails with "File too large" when the signal is ignored or handled. The
// signal is left as it is here, so the host must take care of it itself to come to an orderly end.
void LimitFileSize() {
    const rlimit limit{kFileLimit, kFileLimit};
    setrlimit(RLIMIT_FSIZE, &limit);
}

TEST(HostProgram, AResultsFileThatCannotTakeTheRecordFailsTheRun) {
    QTemporaryDir dir;
    const QString results = dir.filePath(QStringLiteral("r.jsonl"));
    // Room for a few bytes of the record only: no half line may stay behind.
    const QByteArray earlier = QByteArray(kFileLimit - 20, 'x');
    {
        QFile f(results);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(earlier);
    }
    // The file is already 262144 - 20 = 262124 bytes long. The system can therefore accept the
    // first 20 bytes of the new line before it refuses the rest.
    const HostRun run = RunHostIn(HostEnvironment(dir.path()),
                                  {QStringLiteral("--module"), QStringLiteral(FAKE_MODULE_PATH),
                                   QStringLiteral("--start"), QStringLiteral("--quit-after"),
                                   QStringLiteral("--results"), results},
                                  LimitFileSize);
    EXPECT_EQ(run.exitCode, 74) << run.err.toStdString();
    EXPECT_TRUE(
        run.err.contains(QStringLiteral("cannot write results to %1: File too large").arg(results)))
        << run.err.toStdString();
    EXPECT_TRUE(
        run.err.contains(QStringLiteral("1 record(s) could not be written to %1").arg(results)))
        << run.err.toStdString();
    // The record is still printed on standard output, so it can be taken from there although the
    // file could not receive it.
    EXPECT_TRUE(run.out.contains(QLatin1String("results: {"))) << run.out.toStdString();
    QFile after(results);
    ASSERT_TRUE(after.open(QIODevice::ReadOnly));
    // The file must be as it was, byte for byte: the part of the line that did fit has been taken
    // away again. Compared as a single truth value, so a failure does not print a quarter of a
    // megabyte.
    EXPECT_TRUE(after.readAll() == earlier);
}

TEST(HostProgram, AFileSizeLimitBelowTheStoreIsAWriteErrorNotAnEnd) {
    QTemporaryDir dir;
    const QString db = dir.filePath(QStringLiteral("big.sqlite"));
    StoreTrainings(db, QStringLiteral("Ola"), QString());
    // Not even a journal fits: every write of the store meets the limit.
    constexpr rlim_t kTiny = 1024;
    // The store has to be larger than the limit already, otherwise the first writes could still
    // succeed and the test would show nothing.
    ASSERT_GT(QFileInfo(db).size(), static_cast<qint64>(kTiny));
    const HostRun run =
        RunHostIn(HostEnvironment(dir.path()),
                  {QStringLiteral("--module"), QStringLiteral(FAKE_MODULE_PATH),
                   QStringLiteral("--start"), QStringLiteral("--quit-after"),
                   QStringLiteral("--person"), QStringLiteral("Ola"), QStringLiteral("--data"), db},
                  [] {
                      // The constant can be used here without a capture because its value is known
                      // when the test is built. SIGXFSZ keeps its default action at this point,
                      // and a host ended by it would come back as -2 and fail the first check
                      // below.
                      const rlimit limit{kTiny, kTiny};
                      setrlimit(RLIMIT_FSIZE, &limit);
                  });
    EXPECT_GE(run.exitCode, 0) << "ended by a signal: " << run.err.toStdString();
    // The run goes through to its regular end, including the module's last call, although nothing
    // could be written. The unstored record is then counted in the error output.
    EXPECT_TRUE(run.out.contains(QLatin1String("call: FinalizeScriptForms")))
        << run.out.toStdString();
    EXPECT_TRUE(run.err.contains(QLatin1String("1 training record(s) are NOT stored")))
        << run.err.toStdString();
}

TEST(HostProgram, AStoreOnAFullDiskIsReadSaidAtStartAndItsUnstoredRecordsCounted) {
    QTemporaryDir dir;
    const QString db = dir.filePath(QStringLiteral("full.sqlite"));
    StoreTrainings(db, QStringLiteral("Ola"), QStringLiteral("TivornUDPoziom=5; "));
    const QByteArray bytes = Bytes(db);
    const QString results = dir.filePath(QStringLiteral("r.jsonl"));
    // No file may grow past 4 KiB: the store is larger, a record line is not.
    const HostRun run =
        RunHostIn(HostEnvironment(dir.path()),
                  {QStringLiteral("--module"), QStringLiteral(FAKE_MODULE_PATH),
                   QStringLiteral("--start"), QStringLiteral("--quit-after"),
                   QStringLiteral("--data"), db, QStringLiteral("--results"), results},
                  [] {
                      // An ignored signal stays ignored in the program started afterwards. Writes
                      // past the limit thus fail with an error, much as on a full disk, whatever
                      // the host itself does about the signal.
                      std::signal(SIGXFSZ, SIG_IGN);
                      const rlimit limit{4096, 4096};
                      setrlimit(RLIMIT_FSIZE, &limit);
                  });
    EXPECT_EQ(run.exitCode, 75) << run.err.toStdString();
    // Said at start, before the training, and after it: never "stored".
    const qsizetype atStart = run.err.indexOf(QLatin1String("results are not stored"));
    const qsizetype notStored = run.err.indexOf(QLatin1String("result NOT stored"));
    ASSERT_GE(atStart, 0) << run.err.toStdString();
    EXPECT_GT(notStored, atStart) << run.err.toStdString();
    // "zapisano" is part of the message the host prints when a record went into the journal. Here
    // the record was not kept there either, and the host must not claim it.
    EXPECT_FALSE(run.err.contains(QLatin1String("zapisano"))) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains(db));
    // ... the last person and their history were read, and what is left is counted.
    EXPECT_TRUE(run.err.contains(QLatin1String("1 training record(s) are NOT stored")))
        << run.err.toStdString();
    QFile lines(results);
    ASSERT_TRUE(lines.open(QIODevice::ReadOnly));
    EXPECT_EQ(lines.readAll().trimmed().split('\n').size(), 1);
    // The refused writes have left the store unchanged, with no half-written page in it.
    EXPECT_EQ(Bytes(db), bytes);
}

TEST(HostProgram, ACopySkipsAndNamesWhatTheTargetCannotTakeAndNeverCopiesAStoreIntoItself) {
    QTemporaryDir dir;
    const QString from = dir.filePath(QStringLiteral("one-computer.sqlite"));
    StoreTrainings(from, QStringLiteral("Ola"), QStringLiteral("TivornUDPoziom=5; "));
    {
        HostStore store;
        ASSERT_TRUE(store.Open(from));
        const Person ola = *store.FindPerson(QStringLiteral("Ola"));
        // The fourth training, counted from 0 as number 3, was received on 8 November. A NUL byte
        // in its note makes it a record the copy has to leave out, so 12 - 1 = 11 trainings are
        // expected in the target.
        ASSERT_TRUE(store.SetTrainingNote(store.Trainings(ola.id)[3].id,
                                          QStringLiteral("a") + QChar(0) + QStringLiteral("b")));
        // The store takes this name of 150 letters, but it is above the limit for people's names,
        // so the copy must skip the person and give the limit in its message.
        const auto longName = store.AddPerson(QString(150, QLatin1Char('x')), QString(), nullptr);
        ASSERT_TRUE(longName);
    }
    const QByteArray bytes = Bytes(from);
    // The second spelling leads to the same file through "/./". A plain comparison of the two
    // texts would not notice that, and the store would be copied into itself.
    for (const QString& same : {from, dir.path() + QStringLiteral("/./one-computer.sqlite")}) {
        const HostRun itself = RunHost({QStringLiteral("--copy-store"), from, same});
        EXPECT_EQ(itself.exitCode, 4);
        EXPECT_TRUE(itself.err.contains(QLatin1String("the same store")))
            << itself.err.toStdString();
        EXPECT_EQ(Bytes(from), bytes);
    }
    for (const TestStores::Engine engine :
         {TestStores::Engine::SQLite, TestStores::Engine::PostgreSQL}) {
        SCOPED_TRACE(TestStores::EngineName(engine));
        // Passes over this round alone, so the SQLite round still counts as a test that ran.
        if (engine == TestStores::Engine::PostgreSQL && !TestStores::HasServer()) continue;
        TestStores stores(engine);
        const QString to = stores.New(QStringLiteral("clinic.sqlite"));
        QTemporaryDir home;
        QProcessEnvironment env = HostEnvironment(home.path());
        // libpq reads the password from the file this variable names. The host refuses a password
        // written into the address, so this is the way to give it one.
        if (engine == TestStores::Engine::PostgreSQL)
            env.insert(QStringLiteral("PGPASSFILE"), stores.PassFile());
        const HostRun run = RunHostIn(env, {QStringLiteral("--copy-store"), from, to});
        EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
        // Ola is the one person copied; the one with the long name is left out and named further
        // down. The count of trainings is asked from the target as well, in the last check, and
        // not taken from the message alone.
        EXPECT_TRUE(run.out.contains(QLatin1String("1 people, 1 settings, 0 plans, 11 trainings")))
            << run.out.toStdString();
        EXPECT_TRUE(run.out.contains(QLatin1String("the training of Ola received 2026-11-08")) &&
                    run.out.contains(QLatin1String("a NUL byte")))
            << run.out.toStdString();
        EXPECT_TRUE(run.out.contains(QLatin1String("person \"xxxx")) &&
                    run.out.contains(QString::number(kMaxPersonNameLength)))
            << run.out.toStdString();
        EXPECT_EQ(TestStores::Query(to, QStringLiteral("SELECT count(*) FROM training")).toInt(),
                  11);
    }
}

TEST(HostProgram, CopyingAStoreTwiceCopiesNothingTheSecondTime) {
    for (const TestStores::Engine engine :
         {TestStores::Engine::SQLite, TestStores::Engine::PostgreSQL}) {
        SCOPED_TRACE(TestStores::EngineName(engine));
        // The skip ends the test at this point; the SQLite round comes first in the list and has
        // already been through.
        if (engine == TestStores::Engine::PostgreSQL && !TestStores::HasServer()) {
            GTEST_SKIP() << "no PostgreSQL test server (scripts/test starts one)";
        }
        TestStores stores(engine);
        const QString from = stores.New(QStringLiteral("one-computer.sqlite"));
        StoreTrainings(from, QStringLiteral("Ola"), QStringLiteral("TivornUDPoziom=5; "));
        PracticePlan plan;
        plan.weeklyAim = 5;
        plan.unit = PracticePlan::Unit::Trainings;
        plan.settings = QStringLiteral("TivornUDPoziom=3; ");
        plan.ends = QDate(2026, 6, 30);
        {
            HostStore source;
            ASSERT_TRUE(source.Open(from));
            ASSERT_TRUE(source.SetPlan(source.FindPerson(QStringLiteral("Ola"))->id, plan));
        }
        const QString to = stores.New(QStringLiteral("clinic.sqlite"));
        const QString back = stores.Folder() + QStringLiteral("/back.sqlite");
        // The order of the runs matters. The first fills the empty target, the second finds
        // everything there and must add nothing, and the third copies the copy into a new SQLite
        // file. For PostgreSQL the last one leads from the server back to a file.
        const struct {
            QString from, to;
            const char* says;
        } runs[] = {
            {from, to,
             "1 people, 1 settings, 1 plans, 12 trainings; 0 trainings were there already"},
            {from, to,
             "0 people, 0 settings, 0 plans, 0 trainings; 12 trainings were there already"},
            {to, back,
             "1 people, 1 settings, 1 plans, 12 trainings; 0 trainings were there already"},
        };
        for (const auto& r : runs) {
            const HostRun run = RunHost({QStringLiteral("--copy-store"), r.from, r.to});
            EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
            EXPECT_TRUE(run.out.contains(QLatin1String(r.says))) << run.out.toStdString();
        }
        // A source that is not there is said, and not made.
        const QString missing = stores.Folder() + QStringLiteral("/missing.sqlite");
        // Opening a store can create it, so a mistyped source could turn into an empty database
        // and an apparently successful copy. The file must still not exist afterwards.
        const HostRun none = RunHost({QStringLiteral("--copy-store"), missing, to});
        EXPECT_EQ(none.exitCode, 4);
        EXPECT_TRUE(none.err.contains(missing)) << none.err.toStdString();
        EXPECT_FALSE(QFile::exists(missing));

        HostStore source;
        HostStore copy;
        // The comparison is between the original and the end of the chain, so a value lost in
        // either of the two copies is noticed. The ids are looked up in each store separately,
        // since a person need not have the same one in both.
        ASSERT_TRUE(source.Open(from) && copy.Open(back));
        const Person ola = *source.FindPerson(QStringLiteral("Ola"));
        const Person copied = *copy.FindPerson(QStringLiteral("Ola"));
        EXPECT_EQ(copy.Settings(copied.id), QStringLiteral("TivornUDPoziom=5; "));
        const PracticePlan there = copy.Plan(copied.id);
        EXPECT_EQ(there.weeklyAim, plan.weeklyAim);
        EXPECT_EQ(there.unit, plan.unit);
        EXPECT_EQ(there.settings, plan.settings);
        EXPECT_EQ(there.ends, plan.ends);
        // The keys identify the trainings across stores. Sorted, the two lists can be compared
        // whatever order each store returns them in.
        QStringList a = source.TrainingKeys(ola.id);
        QStringList b = copy.TrainingKeys(copied.id);
        a.sort();
        b.sort();
        EXPECT_EQ(a, b);
        EXPECT_EQ(a.size(), 12);
    }
}

TEST(HostProgram, AServerThatRefusesTheLoginIsSaidAndTheRecordReachesItAtTheNextStart) {
    if (!TestStores::HasServer()) GTEST_SKIP() << "no PostgreSQL test server (scripts/test)";
    TestStores stores(TestStores::Engine::PostgreSQL);
    const QString db = stores.New(QStringLiteral("clinic"));
    const QString home = stores.Folder() + QStringLiteral("/home");
    QFile wrong(stores.Folder() + QStringLiteral("/wrong.pgpass"));
    ASSERT_TRUE(wrong.open(QIODevice::WriteOnly));
    // The fields are host, port, database, user and password, and the stars match anything. The
    // entry is therefore used for this user, with a password the server does not accept.
    wrong.write("*:*:*:tivorn:not-the-password\n");
    wrong.close();
    // libpq ignores a password file that others may read. With wider permissions the login would
    // fail for a different reason than the one meant here.
    ASSERT_TRUE(wrong.setPermissions(QFile::ReadOwner | QFile::WriteOwner));
    const QStringList train{QStringLiteral("--module"), QStringLiteral(FAKE_MODULE_PATH),
                            QStringLiteral("--start"),  QStringLiteral("--quit-after"),
                            QStringLiteral("--person"), QStringLiteral("Jan"),
                            QStringLiteral("--data"),   db};
    QProcessEnvironment env = HostEnvironment(home);
    env.insert(QStringLiteral("PGPASSFILE"), wrong.fileName());
    HostRun run = RunHostIn(env, train);
    // The exit code is 0 although the server refused, because the record is kept in the local
    // journal and can still reach its store.
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains(QStringLiteral("odmówił dostępu"))) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains(QLatin1String("result journaled (zapisano lokalnie)")))
        << run.err.toStdString();
    // The password from the file must not find its way into the messages.
    EXPECT_FALSE(run.err.contains(QLatin1String("not-the-password")));
    EXPECT_TRUE(QFile::exists(home + QStringLiteral("/tivorn-host/journal.sqlite")));
    // Nothing reached the server, not even the schema.
    const QString jans = QStringLiteral(
        "SELECT count(*) FROM training t JOIN person p ON p.id = t.person_id WHERE p.name = 'Jan'");
    // Counts the tables instead of the trainings: after a refused login there is no schema yet,
    // and a query on the training table would itself fail.
    EXPECT_EQ(TestStores::Query(db, QStringLiteral("SELECT count(*) FROM information_schema.tables "
                                                   "WHERE table_schema = 'public'"))
                  .toInt(),
              0);

    // With the right password the journal goes first, once, whatever comes after.
    env.insert(QStringLiteral("PGPASSFILE"), stores.PassFile());
    // Neither run has --start, so no new training arises. The first sends the journaled record to
    // the server, and the second must not send it again: the count stays 1 both times.
    for (int i = 0; i < 2; ++i) {
        run = RunHostIn(env, {QStringLiteral("--module"), QStringLiteral(FAKE_MODULE_PATH),
                              QStringLiteral("--quit-after"), QStringLiteral("--data"), db});
        EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
        EXPECT_FALSE(run.err.contains(QLatin1String("not stored"))) << run.err.toStdString();
        EXPECT_EQ(TestStores::Query(db, jans).toInt(), 1);
    }
}

TEST(HostProgram, ARecordIsSaidKeptOnlyWhereItWasCommitted) {
    if (!TestStores::HasServer()) GTEST_SKIP() << "no PostgreSQL test server (scripts/test)";
    TestStores stores(TestStores::Engine::PostgreSQL);
    const QString db = stores.New(QStringLiteral("said"));
    QFile wrong(stores.Folder() + QStringLiteral("/wrong.pgpass"));
    ASSERT_TRUE(wrong.open(QIODevice::WriteOnly));
    wrong.write("*:*:*:tivorn:not-the-password\n");
    wrong.close();
    ASSERT_TRUE(wrong.setPermissions(QFile::ReadOwner | QFile::WriteOwner));
    // The two cases differ only in whether the journal can be written. If it can, the record is
    // kept and the exit code is 0; if not, it is in no store and the code is 75.
    const struct {
        const char* name;
        bool journalIsAFolder;
        int exitCode;
        const char* says;
    } cases[] = {
        {"in the journal", false, 0, "result journaled (zapisano lokalnie)"},
        {"nowhere", true, 75, "result NOT stored"},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A home of its own for each case, since a journal left by the first would stand where the
        // second needs a folder.
        const QString home = stores.Folder() + QStringLiteral("/home%1").arg(n++);
        // Puts a folder with something in it where the journal file belongs. The journal cannot be
        // opened as a database then, and the folder cannot simply be removed as an empty one.
        QDir().mkpath(c.journalIsAFolder ? home + QStringLiteral("/tivorn-host/journal.sqlite/x")
                                         : home);
        const QString results = home + QStringLiteral("/r.jsonl");
        QProcessEnvironment env = HostEnvironment(home);
        env.insert(QStringLiteral("PGPASSFILE"), wrong.fileName());
        const HostRun run =
            RunHostIn(env, {QStringLiteral("--module"), QStringLiteral(FAKE_MODULE_PATH),
                            QStringLiteral("--start"), QStringLiteral("--quit-after"),
                            QStringLiteral("--person"), QStringLiteral("Jan"),
                            QStringLiteral("--data"), db, QStringLiteral("--results"), results});
        EXPECT_EQ(run.exitCode, c.exitCode) << run.err.toStdString();
        EXPECT_TRUE(run.err.contains(QLatin1String(c.says))) << run.err.toStdString();
        // The word for "stored" has to appear exactly when the journal took the record, so both a
        // false claim and a lost message fail.
        EXPECT_EQ(run.err.contains(QLatin1String("zapisano")), !c.journalIsAFolder)
            << run.err.toStdString();
        QFile lines(results);
        ASSERT_TRUE(lines.open(QIODevice::ReadOnly));
        // The results file gets its line in both cases, independent of store and journal.
        EXPECT_EQ(lines.readAll().trimmed().split('\n').size(), 1);
    }
}

TEST(HostProgram, LibpqsShortSchemeIsTheServer) {
    if (!TestStores::HasServer()) GTEST_SKIP() << "no PostgreSQL test server (scripts/test)";
    TestStores stores(TestStores::Engine::PostgreSQL);
    const QString db = stores.New(QStringLiteral("short"));
    QTemporaryDir folder;
    // Started directly and not through RunHostIn, because this test needs to choose the working
    // folder.
    QProcess host;
    host.setWorkingDirectory(folder.path());
    QProcessEnvironment env = HostEnvironment(folder.path());
    env.insert(QStringLiteral("PGPASSFILE"), stores.PassFile());
    host.setProcessEnvironment(env);
    const QString shortScheme =
        QStringLiteral("postgres://") + db.mid(db.indexOf(QLatin1String("://")) + 3);
    host.start(QStringLiteral(TIVORN_HOST_PATH),
               {QStringLiteral("--module"), QStringLiteral(FAKE_MODULE_PATH),
                QStringLiteral("--start"), QStringLiteral("--quit-after"), QStringLiteral("--data"),
                shortScheme});
    ASSERT_TRUE(host.waitForFinished(60000));
    EXPECT_EQ(host.exitCode(), 0) << host.readAllStandardError().toStdString();
    EXPECT_EQ(TestStores::Query(db, QStringLiteral("SELECT count(*) FROM training")).toInt(), 1);
    // Nothing made in the working folder under the address's name.
    EXPECT_FALSE(QFile::exists(folder.filePath(QStringLiteral("postgres:"))));
}

TEST(HostProgram, TheJournalListsExportsAndResendsWhatDidNotReachItsStore) {
    if (!TestStores::HasServer()) GTEST_SKIP() << "no PostgreSQL test server (scripts/test)";
    TestStores stores(TestStores::Engine::PostgreSQL);
    const QString db = stores.New(QStringLiteral("listed"));
    const QString home = stores.Folder() + QStringLiteral("/home");
    const QString journal = home + QStringLiteral("/tivorn-host/journal.sqlite");
    {
        // One row the server refuses (a NUL byte), one for a server nobody runs.
        HostStore store;
        // The same path the host works out from the data home used below, so the program finds the
        // rows written here. Both stores share the one journal.
        store.SetJournalPath(journal);
        ASSERT_TRUE(store.Open(db));
        const auto jan = store.AddPerson(QStringLiteral("Jan"), QString(), nullptr);
        TrainingRecord r;
        // PostgreSQL cannot hold a NUL byte in a text, so the server turns this row down for its
        // content, and sending it again cannot help.
        r.props = QStringLiteral("a") + QChar(0);
        ASSERT_EQ(store.AddTraining(jan->id, r), StoreOutcome::Journaled);
        HostStore nobody;
        nobody.SetJournalPath(journal);
        // No server is expected at port 1, so opening fails and the result is not checked. The
        // store can still add a person and take a training, which goes into the journal as
        // waiting.
        nobody.Open(QStringLiteral("postgresql://tivorn@127.0.0.1:1/none"));
        const auto ola = nobody.AddPerson(QStringLiteral("Ola"), QString(), nullptr);
        TrainingRecord other;
        ASSERT_EQ(nobody.AddTraining(ola->id, other), StoreOutcome::Journaled);
    }
    const QProcessEnvironment env = HostEnvironment(home);
    // Without a further word the option lists the journal. The two rows show its two states:
    // refused by a server that was reached, and waiting for one that was not.
    HostRun run = RunHostIn(env, {QStringLiteral("--journal")});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_TRUE(run.out.contains(QLatin1String("2 row(s) not sent"))) << run.out.toStdString();
    EXPECT_TRUE(run.out.contains(QStringLiteral("refused training")) &&
                run.out.contains(QStringLiteral("Serwer nie przyjął")))
        << run.out.toStdString();
    EXPECT_TRUE(run.out.contains(QLatin1String("waiting training")) &&
                run.out.contains(QLatin1String("127.0.0.1:1/none")))
        << run.out.toStdString();

    const QString exported = stores.Folder() + QStringLiteral("/rows.jsonl");
    run = RunHostIn(env, {QStringLiteral("--journal"), QStringLiteral("export"), exported});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    QFile lines(exported);
    ASSERT_TRUE(lines.open(QIODevice::ReadOnly));
    const QList<QByteArray> rows = lines.readAll().trimmed().split('\n');
    ASSERT_EQ(rows.size(), 2);
    // The rows come out in the order they went in, so the second one is Ola's.
    EXPECT_EQ(QJsonDocument::fromJson(rows[1]).object().value(QStringLiteral("person")).toString(),
              QStringLiteral("Ola"));

    // Sent again: the server refuses it again, and says so; nothing is lost.
    run = RunHostIn(env, {QStringLiteral("--journal"), QStringLiteral("resend")});
    // Only the refused row is marked to be sent again, as the count of 1 shows. The server refuses
    // it once more, and the exit code 4 says that rows are left over. Both rows remain in the
    // journal.
    EXPECT_EQ(run.exitCode, 4) << run.err.toStdString();
    EXPECT_TRUE(run.out.contains(QLatin1String("1 refused row(s) to be sent again")))
        << run.out.toStdString();
    run = RunHostIn(env, {QStringLiteral("--journal")});
    EXPECT_TRUE(run.out.contains(QLatin1String("2 row(s) not sent"))) << run.out.toStdString();
    EXPECT_EQ(TestStores::Query(db, QStringLiteral("SELECT count(*) FROM training")).toInt(), 0);
}

TEST(HostProgram, ScreenshotsShowThePanelTheFormAndTheHistory) {
    QTemporaryDir dir;
    const QString db = dir.filePath(QStringLiteral("h.sqlite"));
    StoreTrainings(db, QStringLiteral("Łucja Żmuda"), QString());
    const QString shots = dir.filePath(QStringLiteral("shots"));
    // Without --start, so these are the pictures taken with no training run, with the real
    // module's own panel and form.
    const HostRun run = RunHost({QStringLiteral("--module"), QStringLiteral(TIVORN_MODULE_PATH),
                                 QStringLiteral("--quit-after"), QStringLiteral("--data"), db,
                                 QStringLiteral("--screenshot"), shots});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const struct {
        const char* file;
        QSize least;
    } pictures[] = {
        {"host.png", QSize(608, 312)},          {"settings.png", QSize(608, 312)},
        {"settings-form.png", QSize(608, 312)}, {"history.png", QSize(400, 300)},
        {"person.png", QSize(300, 150)},        {"overview.png", QSize(400, 300)},
    };
    // Smallest sizes are checked, not exact ones, except for the settings panel, whose size is
    // compared exactly after the loop. A picture that could not be read is reported once and its
    // size is then passed over.
    for (const auto& p : pictures) {
        SCOPED_TRACE(p.file);
        const QImage image(shots + QLatin1Char('/') + QString::fromLatin1(p.file));
        EXPECT_FALSE(image.isNull());
        if (image.isNull()) continue;
        EXPECT_GE(image.width(), p.least.width());
        EXPECT_GE(image.height(), p.least.height());
    }
    EXPECT_EQ(QImage(shots + QStringLiteral("/settings.png")).size(), QSize(608, 312));
}

TEST(HostProgram, ScreenshotsAfterATrainingShowItsSummaryItsSheetAndTheReport) {
    QTemporaryDir dir;
    const QString shots = dir.filePath(QStringLiteral("shots"));
    const HostRun run = RunHost({QStringLiteral("--module"), QStringLiteral(FAKE_MODULE_PATH),
                                 QStringLiteral("--start"), QStringLiteral("--quit-after"),
                                 QStringLiteral("--data"), dir.filePath(QStringLiteral("h.sqlite")),
                                 QStringLiteral("--screenshot"), shots});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    // For these two windows a smallest size is enough. The report page below is exact: A4 is 210
    // by 297 mm, which at 96 dots for 25.4 mm gives 793.7 by 1122.5, cut down to 793 by 1122.
    for (const char* file : {"results.png", "training.png"}) {
        const QImage image(shots + QLatin1Char('/') + QString::fromLatin1(file));
        EXPECT_GE(image.width(), 400) << file;
        EXPECT_GE(image.height(), 150) << file;
    }
    // The report's first page: A4 at 96 dots per inch.
    EXPECT_EQ(QImage(shots + QStringLiteral("/report-1.png")).size(), QSize(793, 1122));
    // The sample note of the screenshot is not stored.
    HostStore store;
    ASSERT_TRUE(store.Open(dir.filePath(QStringLiteral("h.sqlite"))));
    // No person was named and the store was new, yet the training belongs to somebody: the host
    // has chosen a person for it, who is found here as the last one.
    const auto guest = store.LastPerson();
    ASSERT_TRUE(guest);
    // Two empty dates set no border on either side, so all trainings of the person are returned.
    const QList<TrainingRecord> kept = store.TrainingsBetween(guest->id, {}, {});
    ASSERT_EQ(kept.size(), 1);
    EXPECT_EQ(kept[0].note, QString());
}

TEST(HostProgram, APersonsSettingsGoIntoThePanelByNameAndComeBackAtClose) {
    QTemporaryDir dir;
    const QString db = dir.filePath(QStringLiteral("s.sqlite"));
    // The settings are a list of name=value pairs. Two of them fit the panel, TivornNieMa names no
    // control in it, and abc is not a number for its field. A bad entry must not keep the others
    // from being used.
    StoreTrainings(db, QStringLiteral("Ola"),
                   QStringLiteral("TivornCkSkojarzenia=0; TivornNieMa=1; TivornUDPoziom=5; "
                                  "TivornUDPoziomWyzszy=abc; "));
    const HostRun run = RunHost({QStringLiteral("--module"), QStringLiteral(TIVORN_MODULE_PATH),
                                 QStringLiteral("--quit-after"), QStringLiteral("--data"), db,
                                 QStringLiteral("--person"), QStringLiteral("Ola")});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    // What does not fit is said and skipped ...
    EXPECT_TRUE(run.err.contains(QLatin1String("setting skipped: TivornNieMa=1")))
        << run.err.toStdString();
    EXPECT_TRUE(run.err.contains(QLatin1String("setting skipped: TivornUDPoziomWyzszy=abc")))
        << run.err.toStdString();
    // ... the rest reached the panel, and the panel's state was kept when the host closed.
    HostStore store;
    ASSERT_TRUE(store.Open(db));
    // What is stored now is the whole state of the panel, not the text given at the start. It
    // begins with a control the old text did not name, holds TivornEPoziom=5, which follows from
    // TivornUDPoziom=5, and has 80 where abc was skipped. The unknown name is gone.
    const QString kept = store.Settings(store.FindPerson(QStringLiteral("Ola"))->id);
    EXPECT_TRUE(kept.contains(QLatin1String("TivornCkSkojarzenia=0; "))) << kept.toStdString();
    EXPECT_TRUE(kept.contains(QLatin1String("TivornUDPoziom=5; "))) << kept.toStdString();
    EXPECT_TRUE(kept.contains(QLatin1String("TivornEPoziom=5; "))) << kept.toStdString();
    EXPECT_TRUE(kept.contains(QLatin1String("TivornUDPoziomWyzszy=80; "))) << kept.toStdString();
    EXPECT_FALSE(kept.contains(QLatin1String("TivornNieMa"))) << kept.toStdString();
    EXPECT_TRUE(kept.startsWith(QLatin1String("TivornCBInfoPanel="))) << kept.toStdString();
}

// The patient's window through the program: a play script trains in it, the
// training goes to the person with this computer's name, and the screenshots
// show the window before and after; an unknown person opens nothing.
TEST(HostProgram, APlayScriptTrainsInThePatientsWindow) {
    QTemporaryDir dir;
    const QString db = dir.filePath(QStringLiteral("home.sqlite"));
    StoreTrainings(db, QStringLiteral("Ola"), QString());
    {
        HostStore store;
        ASSERT_TRUE(store.Open(db));
        PracticePlan plan;
        // An aim of 30 trainings a week stands in the plan; the person's window is opened with a
        // plan in place.
        plan.weeklyAim = 30;
        ASSERT_TRUE(store.SetPlan(store.FindPerson(QStringLiteral("Ola"))->id, plan));
    }
    const QString script = dir.filePath(QStringLiteral("p.play"));
    QFile file(script);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // No --start is given, so the script itself begins the training. It then waits for the text
    // GOTOWE and ends the training with Escape. Without the wait, the key could arrive before
    // there is a training to end.
    file.write("start\nwaitfor GOTOWE 40\n0.5 key Escape\n");
    // Closing writes the buffered text to disk; the host reads the file in another process.
    file.close();
    const QString shots = dir.filePath(QStringLiteral("shots"));
    const HostRun run = RunHost(
        {QStringLiteral("--module"), QStringLiteral(TIVORN_MODULE_PATH), QStringLiteral("--data"),
         db, QStringLiteral("--patient"), QStringLiteral("Ola"), QStringLiteral("--quit-after"),
         QStringLiteral("--play"), script, QStringLiteral("--screenshot"), shots});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    for (const char* picture : {"patient.png", "patient-after.png"})
        EXPECT_FALSE(QImage(shots + QLatin1Char('/') + QLatin1String(picture)).isNull()) << picture;
    EXPECT_FALSE(QFile::exists(shots + QStringLiteral("/host.png"))) << "no therapist's window";
    HostStore store;
    ASSERT_TRUE(store.Open(db));
    const QList<TrainingRecord> kept = store.Trainings(store.FindPerson(QStringLiteral("Ola"))->id);
    // The 12 trainings from StoreTrainings and the one from the script. The new one is the last,
    // and its workstation is this computer's host name.
    ASSERT_EQ(kept.size(), 13);
    EXPECT_EQ(kept.last().workstation, QSysInfo::machineHostName());

    const HostRun nobody = RunHost({QStringLiteral("--module"), QStringLiteral(TIVORN_MODULE_PATH),
                                    QStringLiteral("--data"), db, QStringLiteral("--patient"),
                                    QStringLiteral("Nikt"), QStringLiteral("--quit-after")});
    // The person's window does not add an unknown name to the store, and the last check counts the
    // people to prove it.
    EXPECT_EQ(nobody.exitCode, 2);
    EXPECT_TRUE(nobody.err.contains(QStringLiteral("nie ma osoby „Nikt”")))
        << nobody.err.toStdString();
    EXPECT_EQ(store.People().size(), 1) << "nobody added";
}

} // namespace

namespace {

// A picture of 64 by 48, a size that serves as a mark: the test below recognises a person's own
// pictures in the dump by it. Change it here and in ownPicture together. The bytes are copied out
// of the string, which ends with the function.
QByteArray GreenJpeg() {
    const std::string jpeg = MakeJpeg(64, 48);
    return QByteArray(jpeg.data(), static_cast<qsizetype>(jpeg.size()));
}

// What a dumped control tree shows: its captions, and the sizes of its pictures.
void Shown(const QJsonObject& o, QStringList& captions, QList<QSize>& pictures) {
    // A control that is not visible hides everything inside it, so its children are not visited
    // either, even if they are marked visible themselves.
    if (!o[QStringLiteral("visible")].toBool()) return;
    if (const QString caption = o[QStringLiteral("caption")].toString(); !caption.isEmpty())
        captions << caption;
    // A control without a picture gives an empty object here, whose width reads as 0, and is
    // passed over.
    const QJsonObject picture = o[QStringLiteral("picture")].toObject();
    if (picture[QStringLiteral("width")].toInt() > 0)
        pictures << QSize(picture[QStringLiteral("width")].toInt(),
                          picture[QStringLiteral("height")].toInt());
    for (const QJsonValue& c : o[QStringLiteral("children")].toArray())
        Shown(c.toObject(), captions, pictures);
}

// The first screen of a training, by the real module: a person with material of
// their own sees its words, a person without the default ones, and both records
// have the same fields.
TEST(HostProgram, APersonsOwnMaterialIsWhatTheirFirstScreenShows) {
    QTemporaryDir dir;
    const QString db = dir.filePath(QStringLiteral("people.sqlite"));
    // Words for the person's own material. The test counts captions equal to these, so none of
    // them may appear among the module's default words.
    const QStringList own{QStringLiteral("mama"), QStringLiteral("tata"), QStringLiteral("Burek"),
                          QStringLiteral("żółw")};
    {
        HostStore store;
        ASSERT_TRUE(store.Open(db)) << store.Problem().toStdString();
        const auto ola = store.AddPerson(QStringLiteral("Ola"), QString(), nullptr);
        ASSERT_TRUE(ola);
        QList<MaterialItem> items;
        for (const QString& word : own)
            items.append({0, word, QString(), GreenJpeg()});
        ASSERT_TRUE(store.SetMaterial(ola->id, items));
    }
    QFile script(dir.filePath(QStringLiteral("first.play")));
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    // For the therapist's window, where --start begins the training, so the script has no start
    // line. The text with a space in it is quoted. The script for the person's own window, written
    // further down, begins with start instead.
    script.write("waitfor GOTOWE 30\nkey Escape\nwaitfor \"KONIEC TRENINGU\" 5\n");
    script.close();
    QProcessEnvironment env = HostEnvironment(dir.path());
    // Keeps the archives built from people's material inside the test's folder, where the last
    // check counts them.
    env.insert(QStringLiteral("XDG_CACHE_HOME"), dir.filePath(QStringLiteral("cache")));
    struct Training {
        QStringList captions;
        QList<QSize> pictures;
        QStringList fields;
    };
    QFile atHome(dir.filePath(QStringLiteral("home.play")));
    ASSERT_TRUE(atHome.open(QIODevice::WriteOnly));
    atHome.write("start\nwaitfor GOTOWE 30\nkey Escape\n");
    atHome.close();
    // In the therapist's window, or (`patient`) in the person's own at home.
    auto train = [&](const QString& person, bool patient = false) {
        const QString dump = dir.filePath(person + QStringLiteral(".json"));
        // Ola trains three times under the same file name. Without the removal, a run that wrote
        // no dump would be judged by the one before it.
        QFile::remove(dump);
        const QStringList who =
            patient ? QStringList{QStringLiteral("--patient"), person}
                    : QStringList{QStringLiteral("--person"), person, QStringLiteral("--start")};
        const HostRun run = RunHostIn(
            env, QStringList{QStringLiteral("--module"), QStringLiteral(TIVORN_MODULE_PATH),
                             QStringLiteral("--data"), db} +
                     who +
                     QStringList{QStringLiteral("--quit-after"), QStringLiteral("--play"),
                                 patient ? atHome.fileName() : script.fileName(),
                                 QStringLiteral("--dump"), dump});
        EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
        Training t;
        QFile tree(dump);
        // If there is no dump, the lists stay empty, and the checks on captions and pictures after
        // the call fail.
        if (tree.open(QIODevice::ReadOnly))
            Shown(QJsonDocument::fromJson(tree.readAll()).object(), t.captions, t.pictures);
        // The record is taken from the line the host prints on standard output. The multiline
        // option lets ^ and $ match at each line and not only at the ends of the whole text.
        const QRegularExpression line(QStringLiteral("^results: (.*)$"),
                                      QRegularExpression::MultilineOption);
        // keys() returns the names in sorted order, so the lists of two trainings can be compared
        // directly. Without a matching line the list is empty, which the next check catches.
        t.fields =
            QJsonDocument::fromJson(line.match(run.out).captured(1).toUtf8()).object().keys();
        EXPECT_FALSE(t.fields.isEmpty()) << run.out.toStdString();
        return t;
    };
    // The words come onto the screen one by one: those shown by then are hers.
    auto ownShown = [&](const Training& t) {
        int n = 0;
        for (const QString& word : own)
            n += t.captions.count(word);
        return n;
    };
    const QSize ownPicture(64, 48);
    const Training ola = train(QStringLiteral("Ola"));
    EXPECT_GE(ownShown(ola), 1) << ola.captions.join(QLatin1Char('|')).toStdString();
    // Asked first, because with no pictures at all the comparison of the two counts would be 0 ==
    // 0 and prove nothing.
    ASSERT_FALSE(ola.pictures.isEmpty());
    // Every picture shown has the size of her own, so none of the default pictures is mixed in.
    EXPECT_EQ(ola.pictures.count(ownPicture), ola.pictures.size());
    const Training jan = train(QStringLiteral("Jan"));
    EXPECT_EQ(ownShown(jan), 0) << jan.captions.join(QLatin1Char('|')).toStdString();
    ASSERT_FALSE(jan.pictures.isEmpty());
    // Jan has no material, so neither her words nor her pictures may appear, although both people
    // are in the same store and use the same cache.
    EXPECT_EQ(jan.pictures.count(ownPicture), 0);
    EXPECT_EQ(ola.fields, jan.fields);
    // Her material again, from the archive already built.
    const Training again = train(QStringLiteral("Ola"));
    EXPECT_GE(ownShown(again), 1) << again.captions.join(QLatin1Char('|')).toStdString();
    const Training home = train(QStringLiteral("Ola"), true);
    EXPECT_GE(ownShown(home), 1) << home.captions.join(QLatin1Char('|')).toStdString();
    ASSERT_FALSE(home.pictures.isEmpty());
    EXPECT_EQ(home.pictures.count(ownPicture), home.pictures.size());
    EXPECT_EQ(home.fields, jan.fields);
    // Ola's three trainings have one folder between them, since her material did not change, and
    // Jan's has made none. A second folder would mean that the archive was built anew.
    EXPECT_EQ(QDir(dir.filePath(QStringLiteral("cache/tivorn-host/material")))
                  .entryList(QDir::Dirs | QDir::NoDotAndDotDot)
                  .size(),
              1);
}

} // namespace
