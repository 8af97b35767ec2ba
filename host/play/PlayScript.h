// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <vector>

/// A key as a play script names it: the Qt key and whether it is on the keypad.
struct PlayKey {
    int qtKey = 0;
    bool keypad = false;
    /// The text the key types ("a" for A, "*" for KP*), empty for keys that type none.
    QString text;
};

/// The key a name stands for (case-insensitive): A-Z, 0-9, F1-F12, Enter (or Return),
/// Escape (Esc), Space, Tab, Backspace, Delete (Del), Insert (Ins), Pause, Left, Up,
/// Right, Down, Home, End, PageUp, PageDown, KP0-KP9, KP*, KP+, KP-, KP/, KPEnter.
/// False for any other name.
bool ParsePlayKey(const QString& name, PlayKey& key);

/// One line of a play script: an optional delay, then one action.
struct PlayStep {
    enum Kind {
        Wait,     ///< only the delay
        Key,      ///< press and release `key`
        Click,    ///< click the control named or captioned `target` (`right`: right button)
        ClickAt,  ///< click the point (`x`, `y`) of the window
        Set,      ///< set the settings control `target` to `value`, as a person would
        WaitFor,  ///< wait until a control captioned or named `target` is shown
        Shot,     ///< save the window as `target`.png
        ShotWhen, ///< from now on, save `value`.png the first time `target` is shown
        Start,    ///< start a training from the host window
        Answer,   ///< answer the next pace dialog with `pace`
    };
    int line = 0;       ///< line number in the script, from 1
    double delay = 0.0; ///< seconds to wait before the action
    Kind kind = Wait;
    PlayKey key;
    QString target;
    QString value;
    bool right = false;
    int x = 0;
    int y = 0;
    double timeout = 0.0; ///< WaitFor: seconds before giving up
    int pace = 0;         ///< Answer: 1 to 3, as the dialog's choices count
};

/// The pace dialog's choices, in the script's words: pace 1, 2 and 3.
inline constexpr const char* kPaceChoices[] = {"wolne", "normalne", "szybkie"};

/// A parsed play script.
struct PlayScript {
    QString path;
    std::vector<PlayStep> steps;
};

/// Longest delay, wait or timeout a script may ask for, in seconds.
inline constexpr double kMaxPlaySeconds = 86400.0;
/// Timeout of `waitfor` when the script names none, in seconds.
inline constexpr double kDefaultWaitForSeconds = 30.0;
/// Largest script file, in bytes, and longest line, in characters.
inline constexpr qint64 kMaxPlayScriptBytes = 1024 * 1024;
inline constexpr int kMaxPlayLineChars = 1000;

/// Parses the text of a script (see the README for the format). On the first bad
/// line returns false with "PATH:LINE: problem" in `error`, words of the line cut
/// short in it; `script` is then empty.
bool ParsePlayScript(const QString& text, const QString& path, PlayScript& script, QString& error);

/// Reads and parses the script file `path` (UTF-8). False with a message naming the
/// file when it cannot be read, is not a regular file (a pipe or a device would
/// never end), is larger than kMaxPlayScriptBytes, is not UTF-8 text, or has a
/// bad line.
bool ReadPlayScript(const QString& path, PlayScript& script, QString& error);
