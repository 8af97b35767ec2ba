// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "host/store/HostStore.h"

#include <QString>

#include <atomic>
#include <thread>

/// HostStore::CheckFile on a thread of its own, begun before the windows are
/// built: the store's integrity check, schema check and test write, and the
/// loading of the SQLite driver, then take no time on the GUI thread.
class StoreCheckAhead {
public:
    /// Files from this size on are not waited for at opening: their integrity
    /// check reads the whole file, which takes longer than the windows.
    static constexpr qint64 kOpenAheadFrom = 8 * 1024 * 1024;

    explicit StoreCheckAhead(const QString& where);
    /// Waits for the check.
    ~StoreCheckAhead();
    StoreCheckAhead(const StoreCheckAhead&) = delete;
    StoreCheckAhead& operator=(const StoreCheckAhead&) = delete;

    /// What Open still has to check of `where`: nothing when it is the file
    /// checked and the check found it sound; IntegrityAhead while the check of
    /// a large file still runs (Sound gives its verdict then); else everything.
    /// Waits for the check of a smaller file.
    HostStore::Checks ChecksLeft(const QString& where);
    /// Whether the check has ended.
    bool Done() const { return done_; }
    /// Whether the check found the file sound (waits for it).
    bool Sound();

private:
    void Wait();

    const QString where_;
    bool sound_ = false;
    std::atomic<bool> done_{false};
    std::thread thread_;
};
