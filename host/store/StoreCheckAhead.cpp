// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/store/StoreCheckAhead.h"

#include <QFileInfo>

// Checks a store file on a thread started at construction and passes the verdict to whoever opens
// the store. `sound_` needs no lock because it is read after the join, while `done_` is atomic and
// can be polled earlier.
StoreCheckAhead::StoreCheckAhead(const QString& where)
    : where_(where), thread_([this] {
          sound_ = HostStore::CheckFile(where_);
          done_ = true;
      }) {}

StoreCheckAhead::~StoreCheckAhead() {
    Wait();
}

void StoreCheckAhead::Wait() {
    // The test lets Wait be called repeatedly, as Sound and the destructor do; joining twice would
    // throw.
    if (thread_.joinable()) thread_.join();
}

bool StoreCheckAhead::Sound() {
    Wait();
    return sound_;
}

HostStore::Checks StoreCheckAhead::ChecksLeft(const QString& where) {
    if (where != where_) return HostStore::Checks::All;
    if (!done_ && QFileInfo(where).size() >= kOpenAheadFrom)
        return HostStore::Checks::IntegrityAhead;
    return Sound() ? HostStore::Checks::DoneAhead : HostStore::Checks::All;
}
