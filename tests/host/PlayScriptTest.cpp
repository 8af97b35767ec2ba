// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/play/PlayScript.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <Qt>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

// Play scripts are tested from the smallest piece up: ParsePlayKey reads one key name,
// ParsePlayScript turns a whole text into steps, and ReadPlayScript adds the checks on the file
// behind a path. Each returns false on bad input, and the two script readers also fill in an error
// that names the script. The messages are compared word for word or by their telling part, so a
// change of wording in the parser has to be made here too.
TEST(PlayScript, KeyNames) {
    const struct {
        const char* name;
        int qtKey;
        // Keypad keys share the Qt code of the main keys and differ by this flag: 7 and KP7 would
        // both be Key_7. Enter is the exception, as the main key is Key_Return and the keypad's is
        // Key_Enter.
        bool keypad;
    } cases[] = {
        {"Down", Qt::Key_Down, false},     {"down", Qt::Key_Down, false},
        {"a", Qt::Key_A, false},           {"G", Qt::Key_G, false},
        {"7", Qt::Key_7, false},           {"Enter", Qt::Key_Return, false},
        {"Esc", Qt::Key_Escape, false},    {"Pause", Qt::Key_Pause, false},
        {"Insert", Qt::Key_Insert, false}, {"KP0", Qt::Key_0, true},
        {"kp9", Qt::Key_9, true},          {"KP*", Qt::Key_Asterisk, true},
        {"KP+", Qt::Key_Plus, true},       {"KPEnter", Qt::Key_Enter, true},
        {"F12", Qt::Key_F12, false},       {"Tab", Qt::Key_Tab, false},
        {"Return", Qt::Key_Return, false}, {"Del", Qt::Key_Delete, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PlayKey key;
        EXPECT_TRUE(ParsePlayKey(QString::fromLatin1(c.name), key));
        EXPECT_EQ(key.qtKey, c.qtKey);
        EXPECT_EQ(key.keypad, c.keypad);
    }
    // These sit just outside what is accepted: a keypad prefix with no key or two digits, function
    // keys on either side of the range, two letters, and a key with a modifier.
    for (const char* bad : {"", "KP", "KP10", "F13", "F0", "Strzałka", "ab", "Ctrl+A"}) {
        PlayKey key;
        EXPECT_FALSE(ParsePlayKey(QString::fromUtf8(bad), key)) << bad;
    }
}

TEST(PlayScript, StepsWithDelaysAndArguments) {
    // The text also mixes in what a hand-written file may hold: a comment after a quoted argument,
    // a Windows line ending after start, blanks before a delay, and command words in capitals.
    const QString text = QStringLiteral("# a training by keys\n"
                                        "\n"
                                        "set CkSkojarzenia on\n"
                                        "0.5 set CBSzybkosc \"szybkie\"   # the pace\n"
                                        "start\r\n"
                                        "2.0 key Down\n"
                                        "  0.3 click GOTOWE\n"
                                        "click \"PROSZĘ POPRAWIĆ\" right\n"
                                        "clickat 120 45\n"
                                        "wait 5\n"
                                        "1 wait 2.25\n"
                                        "waitfor DOBRZE\n"
                                        "waitfor \"MINĄŁ CZAS\" 90\n"
                                        "shot verdict-detection_1\n"
                                        "shotwhen \"Następne zadania będą łatwiejsze.\" level\n"
                                        "answer pace Szybkie\n"
                                        "answer PACE wolne\n");
    PlayScript script;
    QString error;
    ASSERT_TRUE(ParsePlayScript(text, QStringLiteral("s.play"), script, error))
        << error.toStdString();
    // Seventeen lines give fifteen steps, since the comment and the blank line make none.
    ASSERT_EQ(script.steps.size(), 15u);
    const auto& s = script.steps;
    EXPECT_EQ(s[0].kind, PlayStep::Set);
    EXPECT_EQ(s[0].line, 3);
    EXPECT_EQ(s[0].target, QStringLiteral("CkSkojarzenia"));
    EXPECT_EQ(s[0].value, QStringLiteral("on"));
    EXPECT_DOUBLE_EQ(s[1].delay, 0.5);
    EXPECT_EQ(s[1].value, QStringLiteral("szybkie"));
    EXPECT_EQ(s[2].kind, PlayStep::Start);
    EXPECT_EQ(s[3].kind, PlayStep::Key);
    EXPECT_DOUBLE_EQ(s[3].delay, 2.0);
    EXPECT_EQ(s[3].key.qtKey, Qt::Key_Down);
    EXPECT_EQ(s[4].kind, PlayStep::Click);
    EXPECT_FALSE(s[4].right);
    EXPECT_EQ(s[5].target, QStringLiteral("PROSZĘ POPRAWIĆ"));
    EXPECT_TRUE(s[5].right);
    EXPECT_EQ(s[6].kind, PlayStep::ClickAt);
    EXPECT_EQ(s[6].x, 120);
    EXPECT_EQ(s[6].y, 45);
    EXPECT_EQ(s[7].kind, PlayStep::Wait);
    EXPECT_DOUBLE_EQ(s[7].delay, 5.0);
    // The delay in front and the wait's own seconds are added up: 1 + 2.25 = 3.25.
    EXPECT_DOUBLE_EQ(s[8].delay, 3.25);
    EXPECT_EQ(s[9].kind, PlayStep::WaitFor);
    // No timeout is written on this line, so the default applies; the next step gives its own 90
    // seconds.
    EXPECT_DOUBLE_EQ(s[9].timeout, kDefaultWaitForSeconds);
    EXPECT_EQ(s[10].target, QStringLiteral("MINĄŁ CZAS"));
    EXPECT_DOUBLE_EQ(s[10].timeout, 90.0);
    EXPECT_EQ(s[11].kind, PlayStep::Shot);
    EXPECT_EQ(s[11].target, QStringLiteral("verdict-detection_1"));
    EXPECT_EQ(s[12].kind, PlayStep::ShotWhen);
    EXPECT_EQ(s[12].target, QStringLiteral("Następne zadania będą łatwiejsze."));
    EXPECT_EQ(s[12].value, QStringLiteral("level"));
    EXPECT_EQ(s[13].kind, PlayStep::Answer);
    // The pace is kept as a number, with wolne as 1 and szybkie as 3, and is read without regard
    // to capitals.
    EXPECT_EQ(s[13].pace, 3);
    EXPECT_EQ(s[14].pace, 1);
}

TEST(PlayScript, BadLinesNameTheLineAndTheProblem) {
    // Numbers are plain decimals with a point: a comma, a minus sign or an exponent such as 1e3 is
    // refused. A first word like -1 or 1,5 is reported as a bad delay and not as an unknown
    // command.
    const struct {
        const char* line;
        const char* problem;
    } cases[] = {
        {"jump 3", "unknown command \"jump\""},
        {"key", "key takes 1 argument(s), not 0"},
        {"key Down Up", "key takes 1 argument(s), not 2"},
        {"key Strzałka", "unknown key \"Strzałka\""},
        {"-1 key Down", "\"-1\" is not a delay in seconds"},
        {"1,5 key Down", "\"1,5\" is not a delay in seconds"},
        {"2.0", "a command must follow the delay"},
        {"100000 key A", "delay 100000 is longer than 86400 seconds"},
        {"wait", "wait takes 1 argument(s), not 0"},
        {"wait soon", "wait needs seconds from 0 to 86400, not \"soon\""},
        {"wait 1e3", "wait needs seconds from 0 to 86400, not \"1e3\""},
        {"click", "click takes 1 to 2 arguments, not 0"},
        {"click \"\"", "click needs a control's name or caption"},
        {"click GOTOWE twice", "click takes \"right\" after the control, not \"twice\""},
        {"click \"GOTOWE", "a quote is not closed"},
        {"clickat 10", "clickat takes 2 to 3 arguments, not 1"},
        {"clickat -3 10", "clickat needs two pixel positions, not \"-3 10\""},
        {"set CkMysz", "set takes 2 argument(s), not 1"},
        {"waitfor DOBRZE 0", "waitfor needs a timeout above 0 and up to 86400 seconds, not \"0\""},
        {"shot ../x", "shot needs a file name of letters, digits, '-' and '_', not \"../x\""},
        {"shot", "shot takes 1 argument(s), not 0"},
        {"shotwhen DOBRZE", "shotwhen takes 2 argument(s), not 1"},
        {"shotwhen DOBRZE a.png", "shotwhen needs a file name of letters, digits, '-' and '_', not "
                                  "\"a.png\""},
        {"start now", "start takes 0 argument(s), not 1"},
        {"answer pace", "answer takes 2 argument(s), not 1"},
        {"answer tempo szybkie",
         "answer takes the pace dialog (\"answer pace szybkie\"), not \"tempo\""},
        {"answer pace prędkie", "answer pace takes wolne, normalne or szybkie, not \"prędkie\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        PlayScript script;
        QString error;
        const QString text =
            QStringLiteral("# first\nkey Down\n%1\nkey Up\n").arg(QString::fromUtf8(c.line));
        EXPECT_FALSE(ParsePlayScript(text, QStringLiteral("dir/s.play"), script, error));
        EXPECT_EQ(error.toStdString(), std::string("dir/s.play:3: ") + c.problem);
        EXPECT_TRUE(script.steps.empty());
    }
}

// A message repeats at most a few dozen characters of a word, and no line is read
// past its bound.
TEST(PlayScript, LongWordsAreCutInMessagesAndLongLinesRefused) {
    // Long enough to be cut, yet within the line limit. The message then shows the first 40
    // characters and the full count of 900.
    const QString token(900, QLatin1Char('x'));
    // In the last case the word alone fills the limit, and "click", a blank and two quotes add 8
    // characters, which is why the message counts 8 more than allowed.
    const struct {
        QString line;
        QString problem;
    } cases[] = {
        {token, QStringLiteral("unknown command \"%1… (900 characters)\"")
                    .arg(QString(40, QLatin1Char('x')))},
        {QStringLiteral("key ") + token,
         QStringLiteral("unknown key \"%1… (900 characters)\"").arg(QString(40, QLatin1Char('x')))},
        {QStringLiteral("click \"%1\"").arg(QString(kMaxPlayLineChars, QLatin1Char('y'))),
         QStringLiteral("the line holds %1 characters; a line holds at most %2")
             .arg(kMaxPlayLineChars + 8)
             .arg(kMaxPlayLineChars)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line.left(20).toStdString());
        PlayScript script;
        QString error;
        EXPECT_FALSE(ParsePlayScript(QStringLiteral("key A\n") + c.line + QStringLiteral("\n"),
                                     QStringLiteral("s.play"), script, error));
        EXPECT_EQ(error, QStringLiteral("s.play:2: ") + c.problem);
    }
    // The longest line allowed is read.
    PlayScript script;
    QString error;
    // "waitfor", a blank and two quotes take 10 characters, so the word is 10 short of the limit
    // and the line meets it exactly.
    const QString longest =
        QStringLiteral("waitfor \"%1\"").arg(QString(kMaxPlayLineChars - 10, QLatin1Char('z')));
    ASSERT_EQ(longest.size(), kMaxPlayLineChars);
    EXPECT_TRUE(ParsePlayScript(longest, QStringLiteral("s.play"), script, error))
        << error.toStdString();
}

TEST(PlayScript, FilesThatCannotBeScripts) {
    QTemporaryDir dir;
    const QString missing = dir.filePath(QStringLiteral("missing.play"));
    const QString folder = dir.filePath(QStringLiteral("folder.play"));
    QDir().mkpath(folder);
    const QString binary = dir.filePath(QStringLiteral("binary.play"));
    {
        QFile f(binary);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The length is given because the bytes include a zero, at which a plain C string would
        // end. The first line is a valid step, so only the bytes after it can cause the refusal.
        f.write(QByteArray("key A\n\xff\xfe\x00\x01", 10));
    }
    const QString good = dir.filePath(QStringLiteral("good.play"));
    {
        // The inner block closes the file, which writes out what is buffered before the script is
        // read.
        QFile f(good);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("key A\nwaitfor \"MINĄŁ CZAS\"\n");
    }
    // Neither ends: the pipe has no writer, the device no end.
    const QString pipe = dir.filePath(QStringLiteral("pipe.play"));
    // Opening a pipe without a writer for reading would normally block, so it has to be refused by
    // its type before any read.
    ASSERT_EQ(mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    const QString huge = dir.filePath(QStringLiteral("huge.play"));
    {
        QFile f(huge);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("key A\n");
        // Extends the file to one byte over the limit without writing that much data. Its start is
        // a valid step, so the size has to be checked.
        ASSERT_TRUE(f.resize(kMaxPlayScriptBytes + 1));
    }
    // The device reports no size, so the limit on bytes alone would not stop it; its type has to.
    const struct {
        QString path;
        const char* says;
    } cases[] = {
        {missing, "cannot read play script"},
        {folder, "is a folder, not a file"},
        {binary, "is not UTF-8 text"},
        {pipe, "is not a regular file"},
        {QStringLiteral("/dev/zero"), "is not a regular file"},
        {huge, "is larger than 1048576 bytes, the most a script holds"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        PlayScript script;
        QString error;
        EXPECT_FALSE(ReadPlayScript(c.path, script, error));
        // The message must name the path as well as the reason, as there is no line number to
        // point to.
        EXPECT_TRUE(error.contains(c.path)) << error.toStdString();
        EXPECT_TRUE(error.contains(QLatin1String(c.says))) << error.toStdString();
    }
    PlayScript script;
    QString error;
    // The same reader accepts an ordinary file, so the refusals above are not simply its answer to
    // everything.
    ASSERT_TRUE(ReadPlayScript(good, script, error)) << error.toStdString();
    ASSERT_EQ(script.steps.size(), 2u);
    EXPECT_EQ(script.steps[1].target, QStringLiteral("MINĄŁ CZAS"));
    EXPECT_EQ(script.path, good);
}

} // namespace
