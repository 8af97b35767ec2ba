// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

/// What the command line asks of the host.
struct HostOptions {
    QString modulePath;     ///< the module library to load (empty: the one beside the host)
    bool help = false;      ///< print the usage and exit (--help, -h, -?, --help-all)
    bool info = false;      ///< print the module's description and exit
    QString resultsFile;    ///< append every record received as a JSON line
    QString screenshotDir;  ///< save screenshots of the host and exercise windows
    bool start = false;     ///< start one training at once
    bool quitAfter = false; ///< exit once the started training (or the start-up) is over
    int closeAfterMs = -1;  ///< close the exercise window after this long (-1: never)
    QString dumpFile;       ///< write the exercise window's control tree at the first screen
    QString playScript;     ///< drive the host and the training from this script
    QString person;         ///< train as this person (added when new), without asking
    QString patient;        ///< the patient's own window for this person (--patient)
    QString dataFile;       ///< the database file or postgresql:// address (empty: the user's file)
    QString copyFrom;       ///< --copy-store FROM TO: copy one store into another and exit
    QString copyTo;
    QString homeRole; ///< --add-home-role ROLE PERSON: print the SQL for a home role
    QString homeRolePerson;
    bool journal = false;     ///< --journal: list (or resend, export) the journal's unsent rows
    QStringList journalWords; ///< what follows --journal
    QString exportPerson;     ///< write this person's trainings as CSV and exit
    QString exportFile;       ///< where --export-csv writes
    int hostParam1 = 0;
    int hostParam2 = 0;

    bool csvForTools = false; ///< --csv-format=rfc4180: commas, decimal points, no BOM
    QString reportPerson;     ///< write this person's progress report as PDF and exit
    QString reportFile;       ///< where --report writes
    QDate reportFrom;         ///< the report's first day (invalid: from the first training)
    QDate reportTo;           ///< the report's last day (invalid: up to the last training)

    /// Whether the run needs a window system at all.
    bool NeedsWindow() const {
        return !help && !journal && exportPerson.isEmpty() && reportPerson.isEmpty() &&
               copyFrom.isEmpty() && homeRole.isEmpty();
    }
};

/// Reads the options; `error` gets a message (and false is returned) for unknown
/// options and bad values. Needs no application object.
bool ParseHostOptions(const QStringList& arguments, HostOptions& options, QString& error);

/// The usage text of --help (needs an application object for the program's name).
QString HostUsage();
