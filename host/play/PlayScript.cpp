// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/play/PlayScript.h"

#include <QFile>
#include <QLocale>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QStringList>
#include <Qt>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Turns a script file into a list of typed steps, or into one message about the first thing wrong
// with it. ReadPlayScript takes in a regular file of limited size and decodes it, ParsePlayScript
// goes through the text line by line, SplitWords cuts a line into words, and ParseStep fills one
// step from them, with ParsePlayKey for key names. The parsing helpers know nothing of the file;
// ParsePlayScript puts path and line in front of their problem texts. The caller's script is
// filled whole or left empty.
struct NamedKey {
    const char* name;
    int qtKey;
    bool keypad;
    // What the key types, as the key event carries it; empty for keys that yield no character.
    const char* text;
};

// Names are in lower case because ParsePlayKey lowers the script's word before comparing; a
// capital here would never match. Aliases are simply further rows.
constexpr NamedKey kNamedKeys[] = {
    {"enter", Qt::Key_Return, false, "\r"},
    {"return", Qt::Key_Return, false, "\r"},
    {"escape", Qt::Key_Escape, false, "\x1b"},
    {"esc", Qt::Key_Escape, false, "\x1b"},
    {"space", Qt::Key_Space, false, " "},
    {"tab", Qt::Key_Tab, false, "\t"},
    {"backspace", Qt::Key_Backspace, false, "\b"},
    {"delete", Qt::Key_Delete, false, ""},
    {"del", Qt::Key_Delete, false, ""},
    {"insert", Qt::Key_Insert, false, ""},
    {"ins", Qt::Key_Insert, false, ""},
    {"pause", Qt::Key_Pause, false, ""},
    {"left", Qt::Key_Left, false, ""},
    {"up", Qt::Key_Up, false, ""},
    {"right", Qt::Key_Right, false, ""},
    {"down", Qt::Key_Down, false, ""},
    {"home", Qt::Key_Home, false, ""},
    {"end", Qt::Key_End, false, ""},
    {"pageup", Qt::Key_PageUp, false, ""},
    {"pagedown", Qt::Key_PageDown, false, ""},
    {"kp*", Qt::Key_Asterisk, true, "*"},
    {"kp+", Qt::Key_Plus, true, "+"},
    {"kp-", Qt::Key_Minus, true, "-"},
    {"kp/", Qt::Key_Slash, true, "/"},
    {"kpenter", Qt::Key_Enter, true, "\r"},
};

// A word of the script as an error message repeats it: long ones cut short.
QString Shown(const QString& word) {
    constexpr int kShownChars = 40;
    // A word of 40 characters is repeated whole; one of 41 is cut to 40 and followed by its full
    // length.
    if (word.size() <= kShownChars) return word;
    return word.left(kShownChars) + QStringLiteral("… (%1 characters)").arg(word.size());
}

// Splits a line into words; a word in double quotes may hold spaces and '#'.
// False for an unterminated quote.
bool SplitWords(const QString& line, QStringList& words) {
    words.clear();
    int i = 0;
    const int n = line.size();
    while (i < n) {
        while (i < n && line[i].isSpace())
            ++i;
        // '#' opens a comment only where a word would begin: in a#b it is part of the word.
        if (i >= n || line[i] == QLatin1Char('#')) break;
        if (line[i] == QLatin1Char('"')) {
            // There is no escape for a quote inside quotes: the next one closes the word.
            const int close = line.indexOf(QLatin1Char('"'), i + 1);
            if (close < 0) return false;
            // Two quotes side by side give an empty word, which counts as an argument. That is why
            // ParseStep tests for empty names after counting.
            words << line.mid(i + 1, close - i - 1);
            i = close + 1;
            continue;
        }
        const int start = i;
        // Runs to the next space, so a quote in the middle of a bare word is an ordinary
        // character.
        while (i < n && !line[i].isSpace())
            ++i;
        words << line.mid(start, i - start);
    }
    return true;
}

// Seconds as the script writes them: a plain decimal number with a point.
bool ReadSeconds(const QString& word, double& seconds) {
    // Stricter than the conversion below: signs, exponents, "1." and ".5" are all refused.
    static const QRegularExpression number(QStringLiteral("^[0-9]+(\\.[0-9]+)?$"));
    if (!number.match(word).hasMatch()) return false;
    bool ok = false;
    // The C locale keeps the point as decimal sign whatever the user's language. A very long row
    // of digits fits the pattern but has no finite value, hence the checks that follow.
    seconds = QLocale::c().toDouble(word, &ok);
    return ok && std::isfinite(seconds);
}

bool ReadPixel(const QString& word, int& value) {
    // At most six digits, so the largest value is 999999 and toInt cannot overflow. No sign is
    // allowed; whether the point lies in the window is checked when the step is played.
    static const QRegularExpression number(QStringLiteral("^[0-9]{1,6}$"));
    if (!number.match(word).hasMatch()) return false;
    value = word.toInt();
    return true;
}

QString ShotName(const QString& command, const QString& name) {
    // Without dots and slashes in the name, a shot stays directly in the screenshot folder, and
    // the ".png" that the player adds is its one extension.
    static const QRegularExpression valid(QStringLiteral("^[A-Za-z0-9_-]{1,64}$"));
    if (valid.match(name).hasMatch()) return QString();
    return QStringLiteral("%1 needs a file name of letters, digits, '-' and '_', not \"%2\"")
        .arg(command, Shown(name));
}

// Why a line is wrong, or an empty text when it is a good step.
QString ParseStep(const QStringList& words, PlayStep& step) {
    // Index of the command word: 0 without a delay, 1 after one. The caller skips lines without
    // words, so words[0] exists.
    int first = 0;
    double delay = 0.0;
    if (ReadSeconds(words[0], delay)) {
        if (delay > kMaxPlaySeconds)
            return QStringLiteral("delay %1 is longer than %2 seconds")
                .arg(Shown(words[0]))
                .arg(kMaxPlaySeconds);
        step.delay = delay;
        first = 1;
        // Without this check words[first] below would read past the end of the list.
        if (words.size() == 1) return QStringLiteral("a command must follow the delay");
    } else if (!words[0].isEmpty() && (words[0][0] == QLatin1Char('-') || words[0][0].isDigit())) {
        // No command begins with a digit or a minus, so "2s" or "-1" is reported as a bad delay
        // and not as an unknown command.
        return QStringLiteral("\"%1\" is not a delay in seconds").arg(Shown(words[0]));
    }
    const QString command = words[first].toLower();
    const QStringList args = words.mid(first + 1);
    // Each command calls this before it reads args, so the indexes used after it exist. Equal
    // limits give the message for an exact count.
    auto argCount = [&](int least, int most) -> QString {
        if (args.size() >= least && args.size() <= most) return QString();
        if (least == most)
            return QStringLiteral("%1 takes %2 argument(s), not %3")
                .arg(command)
                .arg(least)
                .arg(args.size());
        return QStringLiteral("%1 takes %2 to %3 arguments, not %4")
            .arg(command)
            .arg(least)
            .arg(most)
            .arg(args.size());
    };
    QString problem;
    if (command == QLatin1String("wait")) {
        if (!(problem = argCount(1, 1)).isEmpty()) return problem;
        double seconds = 0.0;
        if (!ReadSeconds(args[0], seconds) || seconds > kMaxPlaySeconds)
            return QStringLiteral("wait needs seconds from 0 to %1, not \"%2\"")
                .arg(kMaxPlaySeconds)
                .arg(Shown(args[0]));
        step.kind = PlayStep::Wait;
        // Waiting is nothing but delay: "0.5 wait 2" becomes a step with a delay of 2.5 seconds
        // that then does nothing.
        step.delay += seconds;
    } else if (command == QLatin1String("key")) {
        if (!(problem = argCount(1, 1)).isEmpty()) return problem;
        if (!ParsePlayKey(args[0], step.key))
            return QStringLiteral("unknown key \"%1\"").arg(Shown(args[0]));
        step.kind = PlayStep::Key;
    } else if (command == QLatin1String("click")) {
        if (!(problem = argCount(1, 2)).isEmpty()) return problem;
        if (args[0].isEmpty()) return QStringLiteral("click needs a control's name or caption");
        if (args.size() == 2) {
            if (args[1].toLower() != QLatin1String("right"))
                return QStringLiteral("click takes \"right\" after the control, not \"%1\"")
                    .arg(Shown(args[1]));
            step.right = true;
        }
        step.kind = PlayStep::Click;
        step.target = args[0];
    } else if (command == QLatin1String("clickat")) {
        if (!(problem = argCount(2, 3)).isEmpty()) return problem;
        if (!ReadPixel(args[0], step.x) || !ReadPixel(args[1], step.y))
            return QStringLiteral("clickat needs two pixel positions, not \"%1 %2\"")
                .arg(Shown(args[0]), Shown(args[1]));
        if (args.size() == 3) {
            if (args[2].toLower() != QLatin1String("right"))
                return QStringLiteral("clickat takes \"right\" after the point, not \"%1\"")
                    .arg(Shown(args[2]));
            step.right = true;
        }
        step.kind = PlayStep::ClickAt;
    } else if (command == QLatin1String("set")) {
        if (!(problem = argCount(2, 2)).isEmpty()) return problem;
        if (args[0].isEmpty()) return QStringLiteral("set needs a control's name");
        step.kind = PlayStep::Set;
        step.target = args[0];
        step.value = args[1];
    } else if (command == QLatin1String("waitfor")) {
        if (!(problem = argCount(1, 2)).isEmpty()) return problem;
        if (args[0].isEmpty()) return QStringLiteral("waitfor needs a caption or a name");
        // Set first, as the default for a line without a second argument; ReadSeconds overwrites
        // it otherwise. Zero passes ReadSeconds, so it is refused separately.
        step.timeout = kDefaultWaitForSeconds;
        if (args.size() == 2 && (!ReadSeconds(args[1], step.timeout) || step.timeout <= 0.0 ||
                                 step.timeout > kMaxPlaySeconds))
            return QStringLiteral("waitfor needs a timeout above 0 and up to %1 seconds, not "
                                  "\"%2\"")
                .arg(kMaxPlaySeconds)
                .arg(Shown(args[1]));
        step.kind = PlayStep::WaitFor;
        step.target = args[0];
    } else if (command == QLatin1String("shot")) {
        if (!(problem = argCount(1, 1)).isEmpty()) return problem;
        if (!(problem = ShotName(command, args[0])).isEmpty()) return problem;
        step.kind = PlayStep::Shot;
        // For shot the target is the file name. For shotwhen the target is the control to wait for
        // and the file name goes into value.
        step.target = args[0];
    } else if (command == QLatin1String("shotwhen")) {
        if (!(problem = argCount(2, 2)).isEmpty()) return problem;
        if (args[0].isEmpty()) return QStringLiteral("shotwhen needs a caption or a name");
        if (!(problem = ShotName(command, args[1])).isEmpty()) return problem;
        step.kind = PlayStep::ShotWhen;
        step.target = args[0];
        step.value = args[1];
    } else if (command == QLatin1String("answer")) {
        if (!(problem = argCount(2, 2)).isEmpty()) return problem;
        if (args[0].toLower() != QLatin1String("pace"))
            return QStringLiteral("answer takes the pace dialog (\"answer pace szybkie\"), not "
                                  "\"%1\"")
                .arg(Shown(args[0]));
        // The pace is the position in the list counted from 1, so a match at index 2 gives 3. That
        // leaves 0 to mean that no choice matched.
        for (int i = 0; i < 3; ++i)
            if (args[1].compare(QString::fromUtf8(kPaceChoices[i]), Qt::CaseInsensitive) == 0)
                step.pace = i + 1;
        if (step.pace == 0)
            return QStringLiteral("answer pace takes wolne, normalne or szybkie, not \"%1\"")
                .arg(Shown(args[1]));
        step.kind = PlayStep::Answer;
    } else if (command == QLatin1String("start")) {
        if (!(problem = argCount(0, 0)).isEmpty()) return problem;
        step.kind = PlayStep::Start;
    } else {
        return QStringLiteral("unknown command \"%1\"").arg(Shown(words[first]));
    }
    return QString();
}

// Reads to the end of the file: 0, or the errno value. More than `limit` bytes
// (a file that grew meanwhile) is EFBIG.
int ReadAtMost(int fd, qint64 limit, QByteArray& bytes) {
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        // A signal arrived before any data was read; the read is simply repeated.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return errno;
        if (n == 0) return 0;
        bytes.append(buffer, n);
        // Checked after each block, so the bytes held exceed the limit by one buffer at most.
        if (bytes.size() > limit) return EFBIG;
    }
}

} // namespace

// Tries single letters and digits, then keypad digits, function keys and the table, all without
// regard to case. `key` is left untouched when nothing matches.
bool ParsePlayKey(const QString& name, PlayKey& key) {
    const QString lower = name.toLower();
    if (lower.size() == 1) {
        const QChar c = lower[0];
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z')) {
            // Letters are counted from Key_A: "c" gives Key_A + 2, which is Key_C. The text is the
            // lowered letter, so "C" in a script also types "c".
            key = {Qt::Key_A + (c.unicode() - 'a'), false, QString(c)};
            return true;
        }
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) {
            key = {Qt::Key_0 + (c.unicode() - '0'), false, QString(c)};
            return true;
        }
    }
    static const QRegularExpression keypadDigit(QStringLiteral("^kp([0-9])$"));
    if (const auto m = keypadDigit.match(lower); m.hasMatch()) {
        // "kp7" shares Key_7 and the text "7" with the plain digit; the keypad flag alone tells
        // them apart.
        key = {Qt::Key_0 + m.captured(1).toInt(), true, m.captured(1)};
        return true;
    }
    static const QRegularExpression function(QStringLiteral("^f([1-9]|1[0-2])$"));
    if (const auto m = function.match(lower); m.hasMatch()) {
        // The pattern admits 1 to 12, and "f12" gives Key_F1 + 11. "f0" and "f13" fall through and
        // end as unknown keys.
        key = {Qt::Key_F1 + m.captured(1).toInt() - 1, false, QString()};
        return true;
    }
    for (const NamedKey& k : kNamedKeys) {
        if (lower == QLatin1String(k.name)) {
            key = {k.qtKey, k.keypad, QString::fromLatin1(k.text)};
            return true;
        }
    }
    return false;
}

bool ParsePlayScript(const QString& text, const QString& path, PlayScript& script, QString& error) {
    script = PlayScript{};
    // Steps gather in a local script and are moved out after the last line, so an error halfway
    // leaves the caller an empty script and not its first half.
    PlayScript parsed;
    parsed.path = path;
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (int i = 0; i < lines.size(); ++i) {
        QString line = lines[i];
        // Files with CRLF line ends keep the carriage return after the split at '\n'.
        if (line.endsWith(QLatin1Char('\r'))) line.chop(1);
        QStringList words;
        QString problem;
        PlayStep step;
        // Counted from 1 over all lines, blank ones and comments included, so messages match what
        // an editor shows.
        step.line = i + 1;
        // Tested before splitting, so an overlong line costs no further work.
        if (line.size() > kMaxPlayLineChars)
            problem = QStringLiteral("the line holds %1 characters; a line holds at most %2")
                          .arg(line.size())
                          .arg(kMaxPlayLineChars);
        else if (!SplitWords(line, words))
            problem = QStringLiteral("a quote is not closed");
        else if (words.isEmpty())
            continue;
        else
            problem = ParseStep(words, step);
        if (!problem.isEmpty()) {
            error = QStringLiteral("%1:%2: %3").arg(path).arg(i + 1).arg(problem);
            return false;
        }
        parsed.steps.push_back(step);
    }
    script = std::move(parsed);
    return true;
}

bool ReadPlayScript(const QString& path, PlayScript& script, QString& error) {
    script = PlayScript{};
    auto cannotRead = [&](int code) {
        error = QStringLiteral("cannot read play script %1: %2")
                    .arg(path, QString::fromLocal8Bit(std::strerror(code)));
        return false;
    };
    auto refuse = [&](const QString& problem) {
        error = QStringLiteral("play script %1 %2").arg(path, problem);
        return false;
    };
    // Not blocking: a pipe without a writer must not hold the open.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return cannotRead(errno);
    struct stat info {};
    QByteArray bytes;
    // Asks about the opened descriptor and not the path, so the answer holds for the very file
    // that is read even if the path is replaced meanwhile. The error goes into `code` because
    // close may change errno.
    int code = ::fstat(fd, &info) == 0 ? 0 : errno;
    // Folders, pipes and devices are left unread and sorted out below, after the descriptor is
    // closed.
    if (code == 0 && S_ISREG(info.st_mode) && info.st_size <= kMaxPlayScriptBytes)
        code = ReadAtMost(fd, kMaxPlayScriptBytes, bytes);
    ::close(fd);
    if (code == 0 && S_ISDIR(info.st_mode))
        return refuse(QStringLiteral("is a folder, not a file"));
    if (code == 0 && !S_ISREG(info.st_mode))
        return refuse(QStringLiteral("is not a regular file; a pipe or a device is not read"));
    // Covers a file too large from the start, which was not read, and one that grew past the limit
    // while being read. `info` starts zeroed, so a failed fstat goes on to cannotRead.
    if (code == EFBIG || info.st_size > kMaxPlayScriptBytes)
        return refuse(QStringLiteral("is larger than %1 bytes, the most a script holds")
                          .arg(kMaxPlayScriptBytes));
    if (code != 0) return cannotRead(code);
    QStringDecoder decode(QStringDecoder::Utf8);
    // Converting to QString is what runs the decoder, so hasError has to be asked after this line.
    const QString text = decode(bytes);
    // A zero byte is valid UTF-8 and gives no decoding error, so it is looked for separately.
    if (decode.hasError() || bytes.contains('\0'))
        return refuse(QStringLiteral("is not UTF-8 text"));
    return ParsePlayScript(text, path, script, error);
}
