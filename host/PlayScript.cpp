/*
 * Turns the text of a play script into a list of timed steps, at most one per line. ReadPlayScript
 * loads and decodes the file, ParsePlayScript walks its lines, SplitWords cuts a line into words,
 * and ParseStep makes a PlayStep of them, with ParsePlayKey reading key names. The first bad line
 * ends the parse with a message holding path, line number and reason. The caller's script is
 * emptied at the start and filled only when the whole text is good.
 */
#include "host/PlayScript.h"

#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QStringList>
#include <Qt>

#include <cmath>

namespace {

// A key known by name: its Qt code, whether it sits on the keypad, and the text it types, which is
// empty for keys that type nothing.
struct NamedKey {
    const char* name;
    int qtKey;
    bool keypad;
    const char* text;
};

// Names must be lower case here, because ParsePlayKey lowers its input before comparing. Several
// names may share a key, as "enter" and "return" do, while "kpenter" has a code of its own.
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

// Splits a line into words; a word in double quotes may hold spaces and '#'.
// False for an unterminated quote.
bool SplitWords(const QString& line, QStringList& words) {
    words.clear();
    int i = 0;
    const int n = line.size();
    while (i < n) {
        while (i < n && line[i].isSpace())
            ++i;
        // A '#' opens a comment only where a word would begin: click a#b gives the words "click"
        // and "a#b", but click a #b gives "click" and "a".
        if (i >= n || line[i] == QLatin1Char('#')) break;
        if (line[i] == QLatin1Char('"')) {
            const int close = line.indexOf(QLatin1Char('"'), i + 1);
            if (close < 0) return false;
            // The quotes are dropped and the word may be empty, which is how set can be given an
            // empty value. There is no escape for a quote inside a quoted word.
            words << line.mid(i + 1, close - i - 1);
            // Scanning goes on right behind the closing quote, so "a"b without a space makes two
            // words.
            i = close + 1;
            continue;
        }
        const int start = i;
        while (i < n && !line[i].isSpace())
            ++i;
        words << line.mid(start, i - start);
    }
    return true;
}

// Seconds as the script writes them: a plain decimal number with a point.
bool ReadSeconds(const QString& word, double& seconds) {
    static const QRegularExpression number(QStringLiteral("^[0-9]+(\\.[0-9]+)?$"));
    if (!number.match(word).hasMatch()) return false;
    bool ok = false;
    // The C locale reads the point as the decimal sign whatever the system's language is.
    seconds = QLocale::c().toDouble(word, &ok);
    return ok && std::isfinite(seconds);
}

bool ReadPixel(const QString& word, int& value) {
    // Six digits at most, so toInt cannot overflow; the largest position is 999999.
    static const QRegularExpression number(QStringLiteral("^[0-9]{1,6}$"));
    if (!number.match(word).hasMatch()) return false;
    value = word.toInt();
    return true;
}

QString ShotName(const QString& command, const QString& name) {
    // Neither '/' nor '.' is allowed, so a name can carry no folder and no extension.
    static const QRegularExpression valid(QStringLiteral("^[A-Za-z0-9_-]{1,64}$"));
    if (valid.match(name).hasMatch()) return QString();
    return QStringLiteral("%1 needs a file name of letters, digits, '-' and '_', not \"%2\"")
        .arg(command, name);
}

// Why a line is wrong, or an empty text when it is a good step.
QString ParseStep(const QStringList& words, PlayStep& step) {
    // Index of the command word: 0, or 1 when a delay stands before it. The caller passes at least
    // one word, so words[0] exists.
    int first = 0;
    double delay = 0.0;
    if (ReadSeconds(words[0], delay)) {
        if (delay > kMaxPlaySeconds)
            return QStringLiteral("delay %1 is longer than %2 seconds")
                .arg(words[0])
                .arg(kMaxPlaySeconds);
        step.delay = delay;
        first = 1;
        // Also guards words[first] below, which would otherwise read past the end of the list.
        if (words.size() == 1) return QStringLiteral("a command must follow the delay");
    } else if (!words[0].isEmpty() && (words[0][0] == QLatin1Char('-') || words[0][0].isDigit())) {
        // A first word that starts like a number is taken for a mistyped delay, so "1,5 key a" is
        // reported as a bad delay and not as an unknown command.
        return QStringLiteral("\"%1\" is not a delay in seconds").arg(words[0]);
    }
    const QString command = words[first].toLower();
    const QStringList args = words.mid(first + 1);
    // Each command calls this before it touches args, which keeps the indexes below within the
    // list. An empty answer means the count fits.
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
                .arg(args[0]);
        step.kind = PlayStep::Wait;
        // Added to a leading delay, not put in its place: "2 wait 3" gives a step with a delay of
        // 5 seconds. Each of the two numbers is held to kMaxPlaySeconds by itself, not their sum.
        step.delay += seconds;
    } else if (command == QLatin1String("key")) {
        if (!(problem = argCount(1, 1)).isEmpty()) return problem;
        if (!ParsePlayKey(args[0], step.key))
            return QStringLiteral("unknown key \"%1\"").arg(args[0]);
        step.kind = PlayStep::Key;
    } else if (command == QLatin1String("click")) {
        if (!(problem = argCount(1, 2)).isEmpty()) return problem;
        if (args[0].isEmpty()) return QStringLiteral("click needs a control's name or caption");
        if (args.size() == 2) {
            if (args[1].toLower() != QLatin1String("right"))
                return QStringLiteral("click takes \"right\" after the control, not \"%1\"")
                    .arg(args[1]);
            step.right = true;
        }
        step.kind = PlayStep::Click;
        step.target = args[0];
    } else if (command == QLatin1String("clickat")) {
        if (!(problem = argCount(2, 3)).isEmpty()) return problem;
        if (!ReadPixel(args[0], step.x) || !ReadPixel(args[1], step.y))
            return QStringLiteral("clickat needs two pixel positions, not \"%1 %2\"")
                .arg(args[0], args[1]);
        if (args.size() == 3) {
            if (args[2].toLower() != QLatin1String("right"))
                return QStringLiteral("clickat takes \"right\" after the point, not \"%1\"")
                    .arg(args[2]);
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
        // The default stands unless a second argument is given, which ReadSeconds then writes over
        // it. A timeout of 0 is refused here, although wait accepts 0.
        step.timeout = kDefaultWaitForSeconds;
        if (args.size() == 2 && (!ReadSeconds(args[1], step.timeout) || step.timeout <= 0.0 ||
                                 step.timeout > kMaxPlaySeconds))
            return QStringLiteral("waitfor needs a timeout above 0 and up to %1 seconds, not "
                                  "\"%2\"")
                .arg(kMaxPlaySeconds)
                .arg(args[1]);
        step.kind = PlayStep::WaitFor;
        step.target = args[0];
    } else if (command == QLatin1String("shot")) {
        if (!(problem = argCount(1, 1)).isEmpty()) return problem;
        if (!(problem = ShotName(command, args[0])).isEmpty()) return problem;
        step.kind = PlayStep::Shot;
        step.target = args[0];
    } else if (command == QLatin1String("shotwhen")) {
        if (!(problem = argCount(2, 2)).isEmpty()) return problem;
        if (args[0].isEmpty()) return QStringLiteral("shotwhen needs a caption or a name");
        if (!(problem = ShotName(command, args[1])).isEmpty()) return problem;
        step.kind = PlayStep::ShotWhen;
        step.target = args[0];
        step.value = args[1];
    } else if (command == QLatin1String("start")) {
        if (!(problem = argCount(0, 0)).isEmpty()) return problem;
        step.kind = PlayStep::Start;
    } else {
        return QStringLiteral("unknown command \"%1\"").arg(words[first]);
    }
    return QString();
}

} // namespace

// Tries single characters first, then keypad digits, function keys and the name table, all without
// regard to case. The key is written only when a form matches, so a false result leaves it as it
// was.
bool ParsePlayKey(const QString& name, PlayKey& key) {
    const QString lower = name.toLower();
    if (lower.size() == 1) {
        const QChar c = lower[0];
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z')) {
            // Qt numbers the letter keys in sequence, so "c" gives Key_A + 2, which is Key_C. The
            // text is lower case even when the script says "C".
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
        // "kp7" gets the same Qt code as "7"; only the keypad flag tells the two apart.
        key = {Qt::Key_0 + m.captured(1).toInt(), true, m.captured(1)};
        return true;
    }
    static const QRegularExpression function(QStringLiteral("^f([1-9]|1[0-2])$"));
    if (const auto m = function.match(lower); m.hasMatch()) {
        // The pattern admits f1 to f12, and "f12" gives Key_F1 + 12 - 1, which is Key_F12.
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
    // Steps gather in a local script, so a bad line further down cannot leave the caller with half
    // a script.
    PlayScript parsed;
    parsed.path = path;
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (int i = 0; i < lines.size(); ++i) {
        QString line = lines[i];
        // Lines are split at '\n' alone, so a file with Windows line ends still has a '\r' here.
        if (line.endsWith(QLatin1Char('\r'))) line.chop(1);
        QStringList words;
        QString problem;
        PlayStep step;
        // Blank and comment lines are counted too, so the number agrees with what a text editor
        // shows.
        step.line = i + 1;
        if (!SplitWords(line, words))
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
    const QFileInfo info(path);
    if (info.isDir()) {
        error = QStringLiteral("play script %1 is a folder, not a file").arg(path);
        return false;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        error = QStringLiteral("cannot read play script %1: %2").arg(path, file.errorString());
        return false;
    }
    const QByteArray bytes = file.readAll();
    // readAll returns what it got even when reading broke off, so only the file's error state
    // reveals a partial read.
    if (file.error() != QFileDevice::NoError) {
        error = QStringLiteral("cannot read play script %1: %2").arg(path, file.errorString());
        return false;
    }
    QStringDecoder decode(QStringDecoder::Utf8);
    const QString text = decode(bytes);
    // A zero byte is valid UTF-8 and passes the decoder, so it needs a test of its own.
    if (decode.hasError() || bytes.contains('\0')) {
        error = QStringLiteral("play script %1 is not UTF-8 text").arg(path);
        return false;
    }
    return ParsePlayScript(text, path, script, error);
}
