#pragma once

#include <QString>
#include <QStringList>

/// What the command line asks of the host.
struct HostOptions {
    QString modulePath;     ///< the module library to load
    bool info = false;      ///< print the module's description and exit
    QString resultsFile;    ///< append every record received as a JSON line
    QString screenshotDir;  ///< save screenshots of the host and exercise windows
    bool start = false;     ///< start one training at once
    bool quitAfter = false; ///< exit once the started training (or the start-up) is over
    int closeAfterMs = -1;  ///< close the exercise window after this long (-1: never)
    int hostParam1 = 0;
    int hostParam2 = 0;
};

/// Reads the options; `error` gets a message (and false is returned) for bad
/// values. Without --module the module beside the executable is used.
bool ParseHostOptions(const QStringList& arguments, HostOptions& options, QString& error);
