#pragma once

#include "host/store/HostStore.h"

#include <QString>

#include <thread>

/// HostStore::CheckFile on a thread of its own, begun before the windows are
/// built: the store's integrity check, schema check and test write, and the
/// loading of the SQLite driver, then take no time on the GUI thread.
class StoreCheckAhead {
public:
    explicit StoreCheckAhead(const QString& where);
    /// Waits for the check.
    ~StoreCheckAhead();
    StoreCheckAhead(const StoreCheckAhead&) = delete;
    StoreCheckAhead& operator=(const StoreCheckAhead&) = delete;

    /// What Open still has to check of `where` (waits for the check): nothing
    /// when it is the file checked and the check found it sound.
    HostStore::Checks ChecksLeft(const QString& where);

private:
    void Wait();

    const QString where_;
    bool sound_ = false;
    std::thread thread_;
};
