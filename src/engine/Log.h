// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/text/AnsiString.h"

#include <string>

/// The diagnostic log: one text file a day in <log root>/<name>/ (LogRootFor:
/// <program folder>/Log, or the user's state folder when that cannot be written),
/// named after today's date in the short date format plus ".log". Every record
/// opens, appends to and closes the file; no handle is kept. The log never
/// disturbs an exercise: a folder that cannot be made or a file that cannot be
/// written is said once on standard error (once per folder and process) and
/// the exercise goes on without the records.

/// <log root>/<name>
std::string LogFolder(const AnsiString& name);
/// Today's log file of `name`.
std::string LogFilePath(const AnsiString& name);

/// Creates the log root and then its folder for `name`, one level each (the
/// folders above a log root in the state folder as needed).
/// A folder that cannot be made is said once; nothing else happens.
void CreateLogFolders(const AnsiString& name);

/// Deletes the ".log" files of `name` whose modification time lies more than
/// 92 days before today's midnight; failures are ignored. Only regular files
/// directly in the folder go, never through a link.
void PurgeOldLogs(const AnsiString& name);

/// Appends "<time> > <text>" and a line break to today's file, after turning
/// every "; " into ";" and removing (ignoring case) every occurrence of `name`
/// without its first four characters. Line breaks, also those inside `text`,
/// are written as CR LF; the bytes are code page 1250 as given. Nothing is
/// written when the log folder does not exist. A record is stored whole or not
/// at all: when the file cannot be opened or the disk fills during the write,
/// the file is cut back to its length before the record, so every earlier line
/// stays intact and the next record starts a line of its own; the failure is
/// said once. A symbolic link in the place of the log folder or of today's file
/// is never followed: the log is refused there, and that is said once.
void WriteLog(const AnsiString& name, const AnsiString& text);
