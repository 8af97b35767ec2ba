// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>

/// The --results file: every record appended as one line. Each append opens the
/// file, writes the line straight through and closes it, checking every step, so
/// a full disk or a file-size limit is known at once; a line that could not be
/// written whole is taken back out of a regular file, leaving no half line.
class ResultsFile {
public:
    explicit ResultsFile(QString path = QString()) : path_(std::move(path)) {}

    bool IsSet() const { return !path_.isEmpty(); }
    const QString& Path() const { return path_; }
    /// Appends `line` and a line end; false, with Problem() saying why, when it
    /// is not in the file.
    bool Append(const QByteArray& line);
    /// Why the last failed append failed: "cannot write results to FILE: reason".
    const QString& Problem() const { return problem_; }
    /// The reason alone, as the system gives it.
    const QString& Reason() const { return reason_; }
    /// How many appends failed.
    int Failures() const { return failures_; }

private:
    bool Fail(const QString& problem);

    QString path_;
    QString problem_;
    QString reason_;
    int failures_ = 0;
};
