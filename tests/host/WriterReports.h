#pragma once

// What the store writer child (StoreWriter.cpp, run with a path) says: one
// "stored ID N" line after each commit.

#include <QByteArray>
#include <QList>
#include <QProcess>
#include <gtest/gtest.h>

struct WriterReports {
    QList<qint64> ids; // the row ids committed, in order
    QByteArray pending;

    // Reads the writer's lines until `count` commits are reported.
    void ReadUntil(QProcess& writer, qsizetype count) {
        while (ids.size() < count) {
            ASSERT_TRUE(writer.waitForReadyRead(30000))
                << writer.readAllStandardError().toStdString();
            pending += writer.readAllStandardOutput();
            while (pending.contains('\n')) {
                const qsizetype end = pending.indexOf('\n');
                const QList<QByteArray> words = pending.left(end).split(' ');
                pending.remove(0, end + 1);
                ASSERT_EQ(words.size(), 3);
                ids << words[1].toLongLong();
            }
        }
    }
};
