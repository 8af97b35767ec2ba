#pragma once

#include <QDate>
#include <QString>

/// A person who trains with the host.
struct Person {
    qint64 id = 0;
    QString name;
    QString note;       ///< the diagnosis and remarks (rozpoznanie / uwagi)
    QString identifier; ///< the clinic's own (a file number); empty when none, else unique
    QDate birthDate;    ///< invalid when not given
};
