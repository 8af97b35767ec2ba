// SPDX-License-Identifier: GPL-3.0-or-later
// tivorn-host's unattended interface run as a user runs it: the control-tree
// dump, play scripts and the checks made before a training starts, against a
// stand-in module built like the real one and against the real module.

#include "TreeChild.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QScreen>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

// What one child process leaves behind. The fields are filled once the process has ended; after a
// timeout only `err` is set, and `exitCode` keeps its -1. A crash gives -2. An exit status on
// Linux lies between 0 and 255, so neither value can be mistaken for a code the host returned.
struct HostRun {
    int exitCode = -1;
    QString out;
    QString err;
};

// Starts `host` with `arguments` and blocks until it has ended or 60 s are over. `host` is
// replaced when a test runs a copy in a folder of its own; a non-empty `fakeInit` reaches the
// child as FAKE_MODULE_INIT. The caller judges the result: nothing here fails a test.
HostRun RunHost(const QStringList& arguments,
                const QString& host = QStringLiteral(TIVORN_HOST_PATH),
                const QString& fakeInit = QString()) {
    QProcess process;
    // The inherited environment is the base, so that library paths and the like still reach the
    // child; the values inserted below replace inherited ones of the same name.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // No display is needed. Tests that compare a screenshot with QGuiApplication::primaryScreen()
    // look at this process's own screen, so they hold only while both processes report the same
    // screen size.
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("SDL_AUDIODRIVER"), QStringLiteral("dummy"));
    if (!fakeInit.isEmpty()) env.insert(QStringLiteral("FAKE_MODULE_INIT"), fakeInit);
    process.setProcessEnvironment(env);
    // Each run keeps its people and settings apart from the user's and from other runs.
    QTemporaryDir data;
    QStringList all = arguments;
    // A test that names its own store keeps it; the others get a path in `data`, where no file
    // exists yet. `data` is deleted when this function returns, so the child has to be gone by
    // then, which both ways out see to by waiting for it.
    if (!all.contains(QStringLiteral("--data")))
        all << QStringLiteral("--data") << data.filePath(QStringLiteral("host.sqlite"));
    // The arguments go over as a list without a shell, so spaces, quotes and Polish letters in
    // them arrive unchanged.
    process.start(host, all);
    HostRun run;
    // Also false when the program could not be started, which then gives the same message as a
    // hang. The limit has to stay above what a script may wait for: first.play below allows 30 s
    // and then 5 s, together 35 s.
    if (!process.waitForFinished(60000)) {
        process.kill();
        // Waits until the killed child is really gone, before its temporary folder is removed.
        process.waitForFinished();
        run.err = QStringLiteral("host did not finish");
        return run;
    }
    // -2: a crash, which no input may cause.
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -2;
    // QProcess empties both pipes into its own buffers while it waits, so a child that prints much
    // does not stall on a full pipe, and the whole text is there to read now.
    run.out = QString::fromUtf8(process.readAllStandardOutput());
    run.err = QString::fromUtf8(process.readAllStandardError());
    return run;
}

// Writes the bytes as given and returns the full path. The file is closed when `f` goes out of
// scope, so a process started afterwards reads it whole. It lives as long as `dir`, which
// therefore has to outlast the run that uses it.
QString WriteFile(const QTemporaryDir& dir, const char* name, const QByteArray& text) {
    const QString path = dir.filePath(QString::fromLatin1(name));
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(text);
    return path;
}

// What the stand-in module reported, in order, leaving out the host's own lines.
// A list reports each step of a choice made by keys, so repeats are dropped.
QString Reports(const QString& out) {
    // Each line is compared with the last one kept, not with the last one printed: two equal
    // reports with a host line between them still become one, while A, B, A stays three lines. A
    // test that has to see the same report twice needs another one between them.
    QStringList lines;
    for (const QString& line : out.split(QLatin1Char('\n')))
        if ((line.startsWith(QLatin1String("key: ")) || line.startsWith(QLatin1String("click: ")) ||
             line.startsWith(QLatin1String("set: ")) ||
             line.startsWith(QLatin1String("refused: "))) &&
            (lines.isEmpty() || lines.last() != line))
            lines << line;
    return lines.join(QLatin1Char('\n'));
}

// Both paths come from the build. This module brings up a picture, has settings to change and a
// pace dialog, so the tests of scripts and dumps use it.
const QString kPlayModule = QStringLiteral(PLAY_MODULE_PATH);
// This one shows no task screen. It reports the calls made to it, "ShowExerForm" among them, and
// from these lines the tests tell how far the host got before it refused or went on.
const QString kFakeModule = QStringLiteral(FAKE_MODULE_PATH);

TEST(UnattendedRun, DumpAndScreenAtTheFirstScreen) {
    QTemporaryDir dir;
    const QString dump = dir.filePath(QStringLiteral("tree.json"));
    const QString shots = dir.filePath(QStringLiteral("shots"));
    const HostRun run = RunHost({QStringLiteral("--module"), kPlayModule, QStringLiteral("--start"),
                                 QStringLiteral("--quit-after"), QStringLiteral("--dump"), dump,
                                 QStringLiteral("--screenshot"), shots});
    // Stops the test here on failure, with the host's own words: the checks below would otherwise
    // complain about files that were not written.
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();

    QFile file(dump);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QJsonObject tree = QJsonDocument::fromJson(file.readAll()).object();
    EXPECT_EQ(tree[QStringLiteral("class")].toString(), QStringLiteral("TForm"));
    EXPECT_EQ(tree[QStringLiteral("name")].toString(), QStringLiteral("PlayForm"));
    // Taken when the picture came up, not before.
    const QJsonObject picture = TreeChild(tree, "Picture");
    EXPECT_TRUE(picture[QStringLiteral("visible")].toBool());
    EXPECT_EQ(picture[QStringLiteral("class")].toString(), QStringLiteral("TImage"));
    // Compares the whole object, so a further key in the dump's picture entry fails this check
    // too.
    EXPECT_EQ(picture[QStringLiteral("picture")].toObject(),
              (QJsonObject{{QStringLiteral("width"), 30}, {QStringLiteral("height"), 20}}));

    const QJsonObject column = TreeChild(tree, "Column");
    const QJsonObject word = TreeChild(column, "Word");
    EXPECT_EQ(word[QStringLiteral("caption")].toString(), QStringLiteral("kot"));
    // Word lies inside Column, and its place is given within the window. The script test further
    // down relies on it: its `clickat 35 47` lands 5 pixels right of and 5 below this corner at
    // 30, 42.
    EXPECT_EQ(word[QStringLiteral("windowBounds")].toObject()[QStringLiteral("left")].toInt(), 30);
    EXPECT_EQ(word[QStringLiteral("windowBounds")].toObject()[QStringLiteral("top")].toInt(), 42);
    const QJsonObject font = word[QStringLiteral("font")].toObject();
    EXPECT_EQ(font[QStringLiteral("name")].toString(), QStringLiteral("Arial"));
    EXPECT_EQ(font[QStringLiteral("size")].toInt(), 14);
    // Arrays compare in order: bold has to come before italic.
    EXPECT_EQ(font[QStringLiteral("style")].toArray(),
              (QJsonArray{QStringLiteral("bold"), QStringLiteral("italic")}));
    // A hidden control still has to be in the dump. Were it left out, toBool() of the missing
    // value would be false as well; it is TreeChild that fails the test then.
    EXPECT_FALSE(TreeChild(column, "Hidden")[QStringLiteral("visible")].toBool());
    EXPECT_EQ(TreeChild(column, "Frame")[QStringLiteral("pen")]
                  .toObject()[QStringLiteral("width")]
                  .toInt(),
              3);
    // Parts without a place on the screen are listed apart from `children`. The size is asserted
    // before the first one is looked at.
    const QJsonArray components = tree[QStringLiteral("components")].toArray();
    ASSERT_EQ(components.size(), 1);
    EXPECT_EQ(components[0].toObject()[QStringLiteral("name")].toString(),
              QStringLiteral("TimerSec"));
    EXPECT_EQ(components[0].toObject()[QStringLiteral("interval")].toInt(), 300);

    // The picture taken at the first screen has this fixed name; those a script asks for carry the
    // name given in the script.
    const QImage screen(shots + QStringLiteral("/screen.png"));
    ASSERT_FALSE(screen.isNull());
    const QJsonObject bounds = tree[QStringLiteral("windowBounds")].toObject();
    EXPECT_EQ(screen.width(), bounds[QStringLiteral("width")].toInt());
    EXPECT_EQ(screen.height(), bounds[QStringLiteral("height")].toInt());
}

// The real exercise window, maximized on the offscreen screen, at its first screen.
TEST(UnattendedRun, RealExerciseWindowAtItsFirstScreen) {
    QTemporaryDir dir;
    const QString dump = dir.filePath(QStringLiteral("tree.json"));
    const QString shots = dir.filePath(QStringLiteral("shots"));
    // GOTOWE has up to 30 s to appear, Escape then ends the training, and the closing text has 5
    // s. The quotes keep a caption with a space in it as one word. The dump still describes the
    // first screen, not the closing one.
    const QString script = WriteFile(dir, "first.play",
                                     "waitfor GOTOWE 30\n"
                                     "key Escape\n"
                                     "waitfor \"KONIEC TRENINGU\" 5\n");
    const HostRun run = RunHost({QStringLiteral("--module"), QStringLiteral(TIVORN_MODULE_PATH),
                                 QStringLiteral("--start"), QStringLiteral("--quit-after"),
                                 QStringLiteral("--play"), script, QStringLiteral("--dump"), dump,
                                 QStringLiteral("--screenshot"), shots});
    // With a script, 0 also says that each of its steps could be done.
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    QFile file(dump);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QJsonObject tree = QJsonDocument::fromJson(file.readAll()).object();
    EXPECT_EQ(tree[QStringLiteral("class")].toString(), QStringLiteral("TTivornMainForm"));
    // Maximized: the window is the screen's size, as the screenshot shows.
    const QImage screen(shots + QStringLiteral("/screen.png"));
    ASSERT_FALSE(screen.isNull());
    const QJsonObject bounds = tree[QStringLiteral("windowBounds")].toObject();
    // The dump's numbers and the saved picture are made separately, so their agreement shows that
    // both describe the same window.
    EXPECT_EQ(
        QSize(bounds[QStringLiteral("width")].toInt(), bounds[QStringLiteral("height")].toInt()),
        screen.size());
    EXPECT_EQ(screen.size(), QGuiApplication::primaryScreen()->size());

    // Pictures on screen, and both timers among the components.
    int pictures = 0;
    // A std::function, because the lambda has to call itself by name. `shown` is passed by value
    // down the tree: a control counts as shown only if it and everything it lies in are visible,
    // and a hidden branch does not affect its siblings.
    std::function<void(const QJsonObject&, bool)> walk = [&](const QJsonObject& o, bool shown) {
        shown = shown && o[QStringLiteral("visible")].toBool();
        // An image control without a picture has no width in the dump, which reads as 0, so it is
        // not counted.
        if (shown && o[QStringLiteral("class")].toString() == QLatin1String("TImage") &&
            o[QStringLiteral("picture")].toObject()[QStringLiteral("width")].toInt() > 0)
            ++pictures;
        for (const QJsonValue& c : o[QStringLiteral("children")].toArray())
            walk(c.toObject(), shown);
    };
    // Starts with true, so that the form's own visible flag decides for the root.
    walk(tree, true);
    EXPECT_GE(pictures, 1);
    QStringList timers;
    for (const QJsonValue& c : tree[QStringLiteral("components")].toArray())
        if (c.toObject()[QStringLiteral("class")].toString() == QLatin1String("TTimer"))
            timers << c.toObject()[QStringLiteral("name")].toString();
    EXPECT_TRUE(timers.contains(QStringLiteral("TimerSec"))) << timers.join(' ').toStdString();
}

// A value typed into the settings and not yet checked is checked when the script
// starts the training; refused, it keeps the training from starting, and the run
// ends naming the entry instead of waiting.
TEST(UnattendedRun, AnEntryTheSettingsRefuseKeepsTheTrainingFromStarting) {
    QTemporaryDir dir;
    const QString results = dir.filePath(QStringLiteral("results.jsonl"));
    // The field is clicked for the focus, End puts the cursor behind its text, and the 3 turns the
    // 1 it holds into 13, which is out of range. Nothing leaves the field before `start`, so that
    // step is the first to have the entry checked.
    const QString script = WriteFile(dir, "typed.play",
                                     "click TivornEPoziom\n"
                                     "key End\n"
                                     "key 3\n"
                                     "start\n"
                                     "waitfor GOTOWE 30\n");
    const HostRun run = RunHost({QStringLiteral("--module"), QStringLiteral(TIVORN_MODULE_PATH),
                                 QStringLiteral("--quit-after"), QStringLiteral("--play"), script,
                                 QStringLiteral("--results"), results});
    // 3 is the code of a run in which a step could not be done.
    EXPECT_EQ(run.exitCode, 3) << run.err.toStdString();
    // In an unattended run the text of a dialog is written to stderr, where the test can read it.
    EXPECT_TRUE(run.err.contains(QStringLiteral("dialog: Wartość poza zakresem: 13.")))
        << run.err.toStdString();
    // Script errors read path, line, reason. Lines count from 1, so the fourth is `start`. The
    // `waitfor` behind it would have held the run for up to 30 s.
    EXPECT_TRUE(run.err.contains(
        script + QStringLiteral(":4: the training did not start (TivornEPoziom held \"13\")")))
        << run.err.toStdString();
    QFile records(results);
    // A file that exists but is empty is accepted too: what counts is that no record was written.
    EXPECT_TRUE(!records.exists() || records.size() == 0) << "no training, no record";
}

// Without a script or --close-after, the run waits for the first screen, then ends.
TEST(UnattendedRun, ScreenshotsWaitForTheFirstScreen) {
    QTemporaryDir dir;
    const QString shots = dir.filePath(QStringLiteral("shots"));
    // With neither a script nor a time to close, the first screen alone decides when this run
    // ends. The size checked below is that of the whole screen, which the maximized window fills.
    const HostRun run = RunHost({QStringLiteral("--module"), QStringLiteral(TIVORN_MODULE_PATH),
                                 QStringLiteral("--start"), QStringLiteral("--quit-after"),
                                 QStringLiteral("--screenshot"), shots});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(QImage(shots + QStringLiteral("/screen.png")).size(),
              QGuiApplication::primaryScreen()->size());
    // The record is reported as well, so the run closed its training in the regular way and did
    // not just drop it.
    EXPECT_TRUE(run.out.contains(QLatin1String("results: "))) << run.out.toStdString();
}

TEST(UnattendedRun, DumpWithoutAScreenFails) {
    QTemporaryDir dir;
    const QString dump = dir.filePath(QStringLiteral("tree.json"));
    const HostRun run = RunHost({QStringLiteral("--module"), kFakeModule, QStringLiteral("--start"),
                                 QStringLiteral("--quit-after"), QStringLiteral("--dump"), dump});
    EXPECT_EQ(run.exitCode, 3) << run.err.toStdString();
    EXPECT_TRUE(
        run.err.contains(QStringLiteral("no task screen was shown; %1 was not written").arg(dump)))
        << run.err.toStdString();
    // Not even an empty file may be left, so checking beforehand that the path can be written must
    // not leave one behind.
    EXPECT_FALSE(QFile::exists(dump));
}

TEST(UnattendedRun, PlayReachesTheSettingsAndTheTraining) {
    QTemporaryDir dir;
    const QString shots = dir.filePath(QStringLiteral("shots"));
    // The second `on` must leave the box ticked; a mere toggle would add another report. The
    // quotes keep the blanks around 12, which the panel removes. `shotwhen` only arms a picture
    // and lets the script go on, so it stands before the `waitfor` that lets Picture come up. Key
    // names are taken in either case, as KP+ and kp0 show.
    const QString script = WriteFile(dir, "all.play",
                                     "# settings first, as a person would\n"
                                     "set PlayCkMysz on\n"
                                     "set PlayCkMysz on\n"
                                     "set PlayRBAnaliza on\n"
                                     "set PlayEWiek \" 12 \"  # trimmed by the panel\n"
                                     "set PlayCBTempo szybkie\n"
                                     "start\n"
                                     "shotwhen Picture first\n"
                                     "waitfor Picture 10\n"
                                     "0.1 key Down\n"
                                     "key KP+\n"
                                     "key kp0\n"
                                     "key a\n"
                                     "key Pause\n"
                                     "click GOTOWE\n"
                                     "click Word right\n"
                                     "clickat 35 47\n"
                                     "shot running\n"
                                     "key Escape\n");
    const HostRun run =
        RunHost({QStringLiteral("--module"), kPlayModule, QStringLiteral("--quit-after"),
                 QStringLiteral("--play"), script, QStringLiteral("--screenshot"), shots});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    // The tempo list goes from its first item, 0, past 1 to szybkie, 2, and reports both steps.
    // The key numbers are Windows virtual-key codes in script order: Down 40, keypad plus 107,
    // keypad zero 96, A 65, Pause 19, Escape 27. GOTOWE is a caption: the click finds the control
    // by it, while the report gives its name, Slot.
    EXPECT_EQ(Reports(run.out).toStdString(), "set: PlayCkMysz=1\n"
                                              "set: PlayEWiek=12\n"
                                              "set: PlayCBTempo=1\n"
                                              "set: PlayCBTempo=2\n"
                                              "key: 40\n"
                                              "key: 107\n"
                                              "key: 96\n"
                                              "key: 65\n"
                                              "key: 19\n"
                                              "click: Slot\n"
                                              "click: Word\n"
                                              "key: 27")
        << run.err.toStdString();
    const QImage running(shots + QStringLiteral("/running.png"));
    EXPECT_EQ(running.size(), QSize(400, 300));
    EXPECT_EQ(QImage(shots + QStringLiteral("/first.png")).size(), QSize(400, 300));
}

// Each script goes wrong at one step, and the run has to end with the failure code and say which
// line it was and why.
TEST(UnattendedRun, PlayStepsThatCannotBeDoneEndTheRun) {
    const struct {
        const char* name;
        // Bytes rather than text, since the scripts are UTF-8 and one holds a Polish letter.
        QByteArray script;
        int line;
        // Where a control refused a value, the text quotes what it holds now: PlayEWiek keeps its
        // 5 when given "abc".
        const char* says;
    } cases[] = {
        {"no such control", "start\nwaitfor Picture 10\nclick Nope\nwait 30\n", 3,
         "no control named or captioned \"Nope\" is shown"},
        {"hidden control", "start\nwaitfor Picture 10\nclick ukryty\n", 3,
         "no control named or captioned \"ukryty\" is shown"},
        {"never shown", "start\nwaitfor \"DOBRZE\" 0.3\n", 2,
         "\"DOBRZE\" was not shown within 0.3 s"},
        {"refused entry", "set PlayEWiek abc\n", 1,
         "PlayEWiek holds \"5\": the panel did not take \"abc\""},
        {"no such item", "set PlayCBTempo prędkie\n", 1,
         "PlayCBTempo has no item \"prędkie\" (items: wolne, normalne, szybkie)"},
        {"radio off", "set PlayRBAnaliza off\n", 1, "PlayRBAnaliza is a radio button"},
        {"settings during training", "start\nwaitfor Picture 10\nset PlayCkMysz on\n", 3,
         "settings cannot be changed while a training runs"},
        {"second start", "start\nwaitfor Picture 10\nstart\n", 3, "a training is running already"},
        {"outside the window", "start\nwaitfor Picture 10\nclickat 900 20\n", 3,
         "point 900, 20 lies outside the 400 x 300 window"},
        {"never shown for a shot", "start\nshotwhen DOBRZE verdict\nwaitfor Picture 10\n", 2,
         "\"DOBRZE\" was never shown, so verdict.png was not saved"},
        {"an answer no dialog took",
         "start\nwaitfor Picture 10\nanswer pace normalne\nkey Escape\nwait 0.2\n", 3,
         "no pace dialog came to take this answer"},
    };
    // A folder and a process for each case, so nothing one script changed reaches the next.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const QString script = WriteFile(dir, "bad.play", c.script);
        const HostRun run =
            RunHost({QStringLiteral("--module"), kPlayModule, QStringLiteral("--quit-after"),
                     QStringLiteral("--play"), script});
        EXPECT_EQ(run.exitCode, 3) << run.err.toStdString();
        // The whole start of the message is compared, path and line included, so the right reason
        // given for the wrong step fails.
        const QString expected =
            QStringLiteral("%1:%2: %3").arg(script).arg(c.line).arg(QString::fromUtf8(c.says));
        EXPECT_TRUE(run.err.contains(expected)) << run.err.toStdString();
    }
}

// The dialog the exercise builds itself is answered from the script; without an
// answer, as its OK button does, with the pace it opened with.
TEST(UnattendedRun, ThePaceDialogIsAnsweredByTheScript) {
    QTemporaryDir dir;
    // KP* opens the dialog, and an `answer` has to stand before the key whose dialog it is for.
    // The first KP* has none and keeps normalne, 2; the second takes szybkie, 3; the third Wolne,
    // 1, found despite its capital. These paces count from 1, while the settings list of the same
    // words counts from 0.
    const QString script = WriteFile(dir, "pace.play",
                                     "start\n"
                                     "waitfor Picture 10\n"
                                     "key KP*\n"
                                     "answer pace szybkie\n"
                                     "key KP*\n"
                                     "answer pace Wolne\n"
                                     "key KP*\n"
                                     "key Escape\n");
    const HostRun run = RunHost({QStringLiteral("--module"), kPlayModule,
                                 QStringLiteral("--quit-after"), QStringLiteral("--play"), script});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    QStringList paces;
    // Repeats are kept here, unlike in Reports: a dialog that was answered twice has to show.
    for (const QString& line : run.out.split(QLatin1Char('\n')))
        if (line.startsWith(QLatin1String("pace: "))) paces << line;
    EXPECT_EQ(paces.join(QLatin1Char(' ')).toStdString(), "pace: 2 pace: 3 pace: 1");
    // The dialog's title and the answer it got are logged, so a run can be followed afterwards
    // from stderr.
    EXPECT_TRUE(run.err.contains(QStringLiteral("dialog: Określ tempo zadania: szybkie")))
        << run.err.toStdString();
}

// The start waits for the next turn of the event loop: a script that ends with it
// is not over before its training.
TEST(UnattendedRun, AScriptThatEndsWithStartLetsItsTrainingRun) {
    QTemporaryDir dir;
    const QString script = WriteFile(dir, "start.play", "set PlayCkMysz on\nstart\n");
    // Nothing in the script ends the training, so --close-after does, after 1500 ms. That leaves
    // the picture, due at 300 ms, ample time to come up first.
    const HostRun run = RunHost({QStringLiteral("--module"), kPlayModule,
                                 QStringLiteral("--quit-after"), QStringLiteral("--close-after"),
                                 QStringLiteral("1500"), QStringLiteral("--play"), script});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    // The setting made before `start` has to have reached the module, though both steps follow
    // each other directly.
    EXPECT_TRUE(run.out.contains(QLatin1String("set: PlayCkMysz=1"))) << run.out.toStdString();
    // The picture comes 300 ms into the training, the record when it is closed.
    EXPECT_TRUE(run.out.contains(QLatin1String("screen: up"))) << run.out.toStdString();
    // The brace shows that a record was printed and not just the label.
    EXPECT_TRUE(run.out.contains(QLatin1String("results: {"))) << run.out.toStdString();
}

TEST(UnattendedRun, BadScriptsAreRefusedBeforeTheModuleLoads) {
    QTemporaryDir dir;
    // The first line is valid and the second is not. The script is read to its end before any of
    // it is run, so the good step must have no effect either.
    const QString bad = WriteFile(dir, "bad.play", "key Down\n2.0 press Up\n");
    HostRun run = RunHost({QStringLiteral("--module"), kFakeModule, QStringLiteral("--quit-after"),
                           QStringLiteral("--play"), bad});
    // 64 is the code for a command line or a script the host does not accept.
    EXPECT_EQ(run.exitCode, 64);
    EXPECT_TRUE(run.err.contains(bad + QStringLiteral(":2: unknown command \"press\"")))
        << run.err.toStdString();
    EXPECT_FALSE(run.out.contains(QLatin1String("call: "))) << run.out.toStdString();

    // A folder can be named like a file but not read as one; it gets a message of its own.
    run = RunHost({QStringLiteral("--module"), kFakeModule, QStringLiteral("--quit-after"),
                   QStringLiteral("--play"), dir.path()});
    EXPECT_EQ(run.exitCode, 64);
    EXPECT_TRUE(run.err.contains(dir.path() + QStringLiteral(" is a folder")))
        << run.err.toStdString();

    // Without --quit-after a person answers the dialogs, not the script.
    const QString answer = WriteFile(dir, "answer.play", "start\nanswer pace szybkie\n");
    run = RunHost({QStringLiteral("--module"), kFakeModule, QStringLiteral("--play"), answer});
    EXPECT_EQ(run.exitCode, 64);
    EXPECT_TRUE(run.err.contains(answer + QStringLiteral(":2: answer needs --quit-after")))
        << run.err.toStdString();
    EXPECT_FALSE(run.out.contains(QLatin1String("call: "))) << run.out.toStdString();

    // Neither would end: a pipe nobody writes, a device without an end.
    const QString pipe = dir.filePath(QStringLiteral("pipe.play"));
    // Opening a pipe for reading waits until someone opens it for writing, so the host has to look
    // at the kind of file before it opens it. Asserted, because without the pipe the case would
    // only test a missing file.
    ASSERT_EQ(mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    for (const QString& endless : {pipe, QStringLiteral("/dev/zero")}) {
        SCOPED_TRACE(endless.toStdString());
        run = RunHost({QStringLiteral("--module"), kFakeModule, QStringLiteral("--quit-after"),
                       QStringLiteral("--play"), endless});
        // A host that did start to read would hang until RunHost kills it, and the code would be
        // -1.
        EXPECT_EQ(run.exitCode, 64);
        EXPECT_TRUE(run.err.contains(endless + QStringLiteral(" is not a regular file")))
            << run.err.toStdString();
    }
}

// The script is over as soon as the picture is there, while the training from --start is still
// open. The run has to close it by itself and count as successful, since no step failed.
TEST(UnattendedRun, AScriptThatLeavesTheTrainingRunningStillEnds) {
    QTemporaryDir dir;
    const QString script = WriteFile(dir, "open.play", "waitfor Picture 10\n");
    const HostRun run = RunHost({QStringLiteral("--module"), kPlayModule, QStringLiteral("--start"),
                                 QStringLiteral("--quit-after"), QStringLiteral("--close-after"),
                                 QStringLiteral("1500"), QStringLiteral("--play"), script});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
}

// Options that cannot be honoured are refused at the start, so that nobody finishes a training and
// then finds its record or pictures have nowhere to go.
TEST(UnattendedRun, OptionsRefusedBeforeTheTraining) {
    QTemporaryDir dir;
    // These are the obstacles the cases below point at: a folder, a plain file, a pipe and a link
    // whose target is not there.
    QDir().mkpath(dir.filePath(QStringLiteral("folder")));
    WriteFile(dir, "file.txt", "x");
    const QString pipe = dir.filePath(QStringLiteral("pipe"));
    ASSERT_EQ(mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    const QString nowhere = dir.filePath(QStringLiteral("nowhere.sqlite"));
    // The first argument is the target and the second the link. `gone` is not created, so the link
    // leads nowhere; a plain check for existence would take it for a free name.
    ASSERT_TRUE(QFile::link(dir.filePath(QStringLiteral("gone")), nowhere));
    const struct {
        const char* name;
        QStringList arguments;
        // 64 when the value itself makes no sense, 73 when a path cannot be used for what it was
        // given for.
        int exitCode;
        // The texts contain paths known only at run time, hence QString. For the missing folders
        // only the beginning is given, up to the path.
        QString says;
    } cases[] = {
        {"negative close-after",
         {QStringLiteral("--close-after"), QStringLiteral("-5")},
         64,
         QStringLiteral("--close-after needs 0 or more milliseconds, not -5")},
        {"results into a folder",
         {QStringLiteral("--results"), dir.filePath(QStringLiteral("folder"))},
         73,
         QStringLiteral("cannot write results to %1: it is a folder")
             .arg(dir.filePath(QStringLiteral("folder")))},
        {"results in a missing folder",
         {QStringLiteral("--results"), dir.filePath(QStringLiteral("none/r.jsonl"))},
         73,
         QStringLiteral("cannot write results to %1")
             .arg(dir.filePath(QStringLiteral("none/r.jsonl")))},
        {"dump into a folder",
         {QStringLiteral("--dump"), dir.filePath(QStringLiteral("folder"))},
         73,
         QStringLiteral("cannot write the control tree to %1: it is a folder")
             .arg(dir.filePath(QStringLiteral("folder")))},
        {"dump in a missing folder",
         {QStringLiteral("--dump"), dir.filePath(QStringLiteral("none/tree.json"))},
         73,
         QStringLiteral("cannot write the control tree to %1")
             .arg(dir.filePath(QStringLiteral("none/tree.json")))},
        // SQLite must never see these: it would wait on the pipe, or put its journal
        // beside the device.
        {"database on a device",
         {QStringLiteral("--data"), QStringLiteral("/dev/null")},
         73,
         QStringLiteral("cannot use /dev/null as the database: it is not a regular file")},
        {"database on a pipe",
         {QStringLiteral("--data"), pipe},
         73,
         QStringLiteral("cannot use %1 as the database: it is not a regular file").arg(pipe)},
        {"database in a folder",
         {QStringLiteral("--data"), dir.filePath(QStringLiteral("folder"))},
         73,
         QStringLiteral("cannot use %1 as the database: it is a folder")
             .arg(dir.filePath(QStringLiteral("folder")))},
        {"database through a link to nothing",
         {QStringLiteral("--data"), nowhere},
         73,
         QStringLiteral("cannot use %1 as the database: it is a symbolic link to nothing")
             .arg(nowhere)},
        {"screenshots into a file",
         {QStringLiteral("--screenshot"), dir.filePath(QStringLiteral("file.txt"))},
         73,
         QStringLiteral("cannot save screenshots in %1: it is a file, not a folder")
             .arg(dir.filePath(QStringLiteral("file.txt")))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The case's options are added to a command that is complete without them, so the refusal
        // can only be about them. Cases with --data bring their own store, and RunHost then adds
        // none.
        const HostRun run =
            RunHost(QStringList{QStringLiteral("--module"), kFakeModule, QStringLiteral("--start"),
                                QStringLiteral("--quit-after")} +
                    c.arguments);
        EXPECT_EQ(run.exitCode, c.exitCode) << run.err.toStdString();
        EXPECT_TRUE(run.err.contains(c.says)) << run.err.toStdString();
        // The exercise window must not have been asked for. This says less than the check for
        // "call: " above: the module may already have been loaded and called by then.
        EXPECT_FALSE(run.out.contains(QLatin1String("ShowExerForm"))) << run.out.toStdString();
    }
}

// The host's store of people and settings, damaged: said with its file, and the
// training still runs.
TEST(UnattendedRun, DamagedStoreIsNamedAndTheTrainingRuns) {
    QTemporaryDir dir;
    // A SQLite 3 file begins with these 15 characters and a zero byte, 16 in all. The zero is
    // appended on its own because the constructor stops at the end of the C string.
    QByteArray junk("SQLite format 3");
    junk.append('\0');
    // Fills the rest of the header and more with a value that makes no valid database: bytes 16
    // and 17 should hold the page size, a power of two, but read 0x5a5a, which is 23130.
    junk.append(QByteArray(4096, '\x5a'));
    const QString store = WriteFile(dir, "store.sqlite", junk);
    const HostRun run = RunHost({QStringLiteral("--module"), kFakeModule, QStringLiteral("--start"),
                                 QStringLiteral("--quit-after"), QStringLiteral("--data"), store});
    // The record is kept nowhere: that has an exit code of its own.
    EXPECT_EQ(run.exitCode, 75) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains(store)) << run.err.toStdString();
    // Losing the store must not cost the person the training: the module is still asked to show
    // the exercise.
    EXPECT_TRUE(run.out.contains(QLatin1String("ShowExerForm"))) << run.out.toStdString();
}

// A library that is cut short still begins like a good one. Loading it can touch mapped pages
// behind the end of the file, which ends a process with SIGBUS; RunHost would return that as -2,
// so the expected 1 also proves there was no crash.
TEST(UnattendedRun, BrokenModuleFilesAreNamedWithoutACrash) {
    QTemporaryDir dir;
    QFile real(QStringLiteral(TIVORN_MODULE_PATH));
    ASSERT_TRUE(real.open(QIODevice::ReadOnly));
    const QByteArray library = real.readAll();
    // Two lengths, so that the cut falls at different places in the library; the header at the
    // very beginning is kept in both.
    const QString half = WriteFile(dir, "half.so", library.left(library.size() / 2));
    const QString tenth = WriteFile(dir, "tenth.so", library.left(library.size() / 10));
    const struct {
        QString module;
        const char* says;
    } cases[] = {
        {dir.path(), "it is a folder, not a library"},
        {half, "the library is cut short"},
        {tenth, "the library is cut short"},
    };
    for (const auto& c : cases) {
        // Asking for information and running both load the module, and each has to give the same
        // message and code.
        for (const QString& mode : {QStringLiteral("--info"), QStringLiteral("--quit-after")}) {
            SCOPED_TRACE(c.module.toStdString() + " " + mode.toStdString());
            const HostRun run = RunHost({QStringLiteral("--module"), c.module, mode});
            EXPECT_EQ(run.exitCode, 1) << run.err.toStdString();
            // Both values are filled in at once, so a percent sign in the path cannot be taken for
            // the place of the second.
            EXPECT_TRUE(run.err.contains(QStringLiteral("Cannot load module %1: %2")
                                             .arg(c.module, QString::fromLatin1(c.says))))
                << run.err.toStdString();
        }
    }
}

TEST(UnattendedRun, FailedInitialisationNamesTheLogFolder) {
    // The last argument sets FAKE_MODULE_INIT to -1 for this child alone; the other tests with
    // this module leave it unset by RunHost. The host program has to be named too, as it comes
    // before it in the list.
    const HostRun run = RunHost({QStringLiteral("--module"), kFakeModule, QStringLiteral("--start"),
                                 QStringLiteral("--quit-after")},
                                QStringLiteral(TIVORN_HOST_PATH), QStringLiteral("-1"));
    EXPECT_EQ(run.exitCode, 2) << run.err.toStdString();
    // The log and the data file are looked for beside the host program, not in the working folder
    // or beside the module.
    const QString folder = QFileInfo(QStringLiteral(TIVORN_HOST_PATH)).absolutePath();
    EXPECT_TRUE(run.err.contains(folder + QStringLiteral("/Log/qel_Fake")))
        << run.err.toStdString();
    // Besides the place of the log, the likely cause is named: the archive that is not there.
    EXPECT_TRUE(run.err.contains(folder + QStringLiteral("/qel_Fake.dat: there is no such file")))
        << run.err.toStdString();
}

// The real module beside a copy of the host, with an archive that cannot be read.
TEST(UnattendedRun, ArchivesThatCannotBeReadAreNamed) {
    const struct {
        const char* name;
        // Says what is put in the archive's place: a folder if true, otherwise a file of no bytes.
        bool folder;
        const char* says;
    } cases[] = {
        {"a folder", true, "it is a folder, not an archive"},
        {"empty", false, "it is empty"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        // A copy in a folder of its own, because the host looks for the archive beside itself; the
        // build folder stays untouched. QFile::copy keeps the permissions, so the copy can be run.
        const QString host = dir.filePath(QStringLiteral("tivorn-host"));
        EXPECT_TRUE(QFile::copy(QStringLiteral(TIVORN_HOST_PATH), host));
        // The name matters: no --module is passed below, so the host has to find the library
        // beside itself.
        EXPECT_TRUE(QFile::copy(QStringLiteral(TIVORN_MODULE_PATH),
                                dir.filePath(QStringLiteral("libtivorn.so"))));
        const QString archive = dir.filePath(QStringLiteral("qel_Tivorn.dat"));
        if (c.folder)
            QDir().mkpath(archive);
        else
            WriteFile(dir, "qel_Tivorn.dat", QByteArray());
        // The copy is started, not the built host, and so the paths in its messages are those of
        // `dir`.
        const HostRun run =
            RunHost({QStringLiteral("--start"), QStringLiteral("--quit-after")}, host);
        EXPECT_EQ(run.exitCode, 2) << run.err.toStdString();
        // The reason follows the archive's full path, so that a person with several installations
        // knows which one is meant.
        EXPECT_TRUE(run.err.contains(archive + QStringLiteral(": ") + QLatin1String(c.says)))
            << run.err.toStdString();
        // The log folder moves with the program as well: it is named in the copy's folder.
        EXPECT_TRUE(run.err.contains(dir.filePath(QStringLiteral("Log/qel_Tivorn"))))
            << run.err.toStdString();
    }
}

} // namespace
