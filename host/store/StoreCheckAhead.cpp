#include "host/store/StoreCheckAhead.h"

StoreCheckAhead::StoreCheckAhead(const QString& where)
    : where_(where), thread_([this] { sound_ = HostStore::CheckFile(where_); }) {}

StoreCheckAhead::~StoreCheckAhead() {
    Wait();
}

void StoreCheckAhead::Wait() {
    if (thread_.joinable()) thread_.join();
}

HostStore::Checks StoreCheckAhead::ChecksLeft(const QString& where) {
    Wait();
    return sound_ && where == where_ ? HostStore::Checks::DoneAhead : HostStore::Checks::All;
}
