// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

/// What tivorn-host exits with (the README lists them).
enum HostExitCode {
    kOk = 0,
    kNoModule = 1,
    kNotInitialised = 2,
    kUnattendedFailed = 3,
    kExportFailed = 4,
    kBadArguments = 64,
    kCannotWriteOutput = 73,
    kResultsNotWritten = 74,
    kRecordsNotKept = 75
};
