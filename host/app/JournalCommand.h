// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

/// tivorn-host --journal [resend [UUID] | export FILE]: what the local journal
/// holds that has not reached its store, listed on stdout; rows the server
/// refused put back and sent again to the store each names; or every unsent row
/// written out as JSON lines. Needs no display.
class JournalCommand {
public:
    /// `arguments`: the words after --journal. False with `error` when the
    /// journal cannot be read or the file cannot be written.
    static bool Run(const QStringList& arguments, QString& error);
};
