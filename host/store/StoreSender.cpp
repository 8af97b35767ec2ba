// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/store/StoreSender.h"

#include "host/store/JournalSending.h"

#include <QAtomicInt>
#include <QDateTime>
#include <QSqlDriver>
#include <QSqlQuery>

#include <atomic>
#include <mutex>

#include <libpq-fe.h>
#include <sys/socket.h>

namespace {

// Numbers the connection names: Qt keeps SQL connections in one table per process, and adding a
// second under a used name would replace the first.
QAtomicInt senderCounter;

// Watched this often for a call that waits too long.
constexpr int kWatchMs = 250;

const QString kNotAnswering = QStringLiteral("Serwer nie odpowiada — zapisano lokalnie.");

} // namespace

// What the two threads share: the socket of the call under way, to cut it.
struct StoreSender::Shared {
    // Guards socket, since and cut, which change together; the two flags after them are atomic and
    // are used without it.
    std::mutex mutex;
    int socket = -1;
    qint64 since = 0; ///< when the call began (ms), 0 when none is under way
    // Stays true from CutAfter() until the next Begin(), so End() can tell a cut from an ordinary
    // failure.
    bool cut = false;
    std::atomic<bool> asked{false};
    std::atomic<bool> reconnect{false};

    void Begin(int fd) {
        const std::lock_guard lock(mutex);
        socket = fd;
        since = QDateTime::currentMSecsSinceEpoch();
        cut = false;
    }
    /// Whether the call was cut.
    bool End() {
        // Forgets the descriptor before Send() closes the connection, so a late CutAfter() cannot
        // shut down a number the system has meanwhile given to something else.
        const std::lock_guard lock(mutex);
        socket = -1;
        since = 0;
        return cut;
    }
    /// Cuts the call once it has waited `timeoutMs`; whether it was cut.
    bool CutAfter(int timeoutMs) {
        const std::lock_guard lock(mutex);
        // With a limit of 30000 and a call begun at 1000, a tick at 30900 sees 29900 and leaves
        // it; one at 31150 sees 30150 and cuts. A limit of 0 cuts whatever is under way.
        if (since == 0 || QDateTime::currentMSecsSinceEpoch() - since < timeoutMs) return false;
        // libpq's poll() on it returns at once; the worker sees a closed connection.
        if (socket >= 0) shutdown(socket, SHUT_RDWR);
        socket = -1;
        // Zero makes the next tick return false, so one waiting call is reported once; Busy()
        // turns false even before the worker has returned.
        since = 0;
        cut = true;
        return true;
    }
    bool Busy() {
        const std::lock_guard lock(mutex);
        return since != 0;
    }
};

// Lives on the sender's thread: its own connection and its own journal.
class StoreSender::Worker : public QObject {
public:
    Worker(StoreSender* owner, const StoreLocation& location, const QString& password,
           const QString& journalPath, std::shared_ptr<Shared> shared)
        : owner_(owner), location_(location), password_(password), journalPath_(journalPath),
          shared_(std::move(shared)), dialect_(StoreDialect::For(location.engine)),
          errors_(location, dialect_),
          connection_(
              QStringLiteral("tivorn-host-sender-%1").arg(senderCounter.fetchAndAddRelaxed(1))) {}

    ~Worker() override {
        journal_.reset();
        if (db_.isValid()) db_.close();
        // Qt wants no QSqlDatabase copy left when a connection is removed, so the member is
        // emptied first.
        db_ = QSqlDatabase();
        if (QSqlDatabase::contains(connection_)) QSqlDatabase::removeDatabase(connection_);
    }

    void SetPassword(const QString& password) { password_ = password; }

    void Send() {
        // Cleared before the journal is read: a write that comes during the sending queues another
        // one instead of being taken for part of this one.
        shared_->asked = false;
        if (shared_->reconnect.exchange(false) && db_.isValid()) db_.close();
        Report report;
        if (!journal_) {
            journal_ = std::make_unique<StoreJournal>();
            QString problem;
            journal_->Open(journalPath_, &problem);
        }
        // A connection left from before may have been closed by the server meanwhile:
        // one try on a new one.
        for (int attempt = 0; attempt < 2; ++attempt) {
            const bool fresh = !db_.isValid() || !db_.isOpen();
            if (fresh && !Connect(report)) break;
            // Connecting is over by now, so the watch times only the sending, and the read guard
            // still lets the store read while Connect() runs.
            shared_->Begin(Socket());
            const JournalSending::Report sent =
                JournalSending(db_, *journal_, errors_, location_.Binding()).SendWaiting();
            const bool cut = shared_->End();
            report.sent += sent.sent;
            report.changedElsewhere += sent.changedElsewhere;
            report.refusals += sent.refusals;
            if (!sent.stopped) {
                report.answers = true;
                report.problem.clear();
                break;
            }
            db_.close();
            report.answers = false;
            report.notAnswering = cut;
            report.problem = cut ? kNotAnswering : errors_.Sentence(sent.error);
            report.details = errors_.Details(sent.error);
            // Only a failure on a connection kept from an earlier sending reaches the second
            // round, which then opens a new one. After a failure on a new connection, or after a
            // cut that already cost the full wait, another try would only wait again.
            if (cut || fresh) break;
        }
        // The report goes by value to the owner's thread, where link_ and the store are touched
        // without a lock.
        QMetaObject::invokeMethod(
            owner_, [owner = owner_, report] { owner->OnReport(report); }, Qt::QueuedConnection);
    }

private:
    bool Connect(Report& report) {
        // Added once, and here rather than in the constructor, because a Qt SQL connection belongs
        // to the thread that made it. Later calls only set the parameters again, which picks up a
        // password given by SetPassword().
        if (!db_.isValid()) db_ = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), connection_);
        db_.setHostName(location_.host);
        db_.setPort(location_.port);
        db_.setDatabaseName(location_.database);
        db_.setUserName(location_.user);
        db_.setPassword(password_);
        db_.setConnectOptions(HostStore::ConnectOptions(location_));
        QSqlError error;
        QString refusal;
        if (db_.open()) {
            QSqlQuery q(db_);
            const StoreSchema::Prepared prepared =
                StoreSchema::Prepare(q, dialect_, location_.text, false);
            if (prepared.ok) return true;
            error = prepared.error;
            refusal = prepared.refusal;
            // A connection whose schema did not pass is closed again, so the next Send() takes it
            // for a fresh one and checks the schema anew.
            db_.close();
        } else {
            error = db_.lastError();
        }
        report.answers = false;
        report.loginRefused = dialect_.IsRefusedLogin(error);
        report.problem = refusal.isEmpty() ? errors_.Sentence(error) : refusal;
        report.details = refusal.isEmpty() ? errors_.Details(error) : QString();
        return false;
    }

    // Gives -1 when the driver's handle is of neither type; CutAfter() then skips the shutdown.
    int Socket() const {
        const QVariant handle = db_.driver()->handle();
        // Qt names the type by libpq's struct ("pg_conn*"), older Qt by its typedef.
        if (!handle.isValid() || (qstrcmp(handle.typeName(), "pg_conn*") != 0 &&
                                  qstrcmp(handle.typeName(), "PGconn*") != 0))
            return -1;
        return PQsocket(*static_cast<PGconn* const*>(handle.constData()));
    }

    StoreSender* owner_;
    StoreLocation location_;
    QString password_;
    QString journalPath_;
    std::shared_ptr<Shared> shared_;
    const StoreDialect& dialect_;
    // Built from dialect_, so it must stay declared after it: members are initialised in the order
    // of their declaration.
    StoreErrors errors_;
    QString connection_;
    QSqlDatabase db_;
    std::unique_ptr<StoreJournal> journal_;
};

StoreSender::StoreSender(HostStore& store, int answerTimeoutMs, QObject* parent)
    : QObject(parent), store_(store), answerTimeoutMs_(answerTimeoutMs),
      shared_(std::make_shared<Shared>()) {
    thread_.setObjectName(QStringLiteral("store sender"));
    // Made without a parent, because Qt does not move an object that has one to another thread;
    // the destructor therefore deletes it by hand.
    worker_ = new Worker(this, store.Location(), store.Password(), store.JournalPath(), shared_);
    worker_->moveToThread(&thread_);
    thread_.start();
    store_.SendElsewhere([this] { Send(); });
    store_.SetReadGuard([this] { return !Busy(); });
    connect(&watch_, &QTimer::timeout, this, &StoreSender::Watch);
    watch_.start(kWatchMs);
}

StoreSender::~StoreSender() {
    // Both callbacks hold `this`, so the store lets go of them before anything is taken down.
    store_.SendElsewhere({});
    store_.SetReadGuard({});
    watch_.stop();
    // A call that still waits is cut now: the thread ends at once (or after a
    // connection attempt, which libpq's connect_timeout bounds).
    shared_->CutAfter(0);
    // Deleted on its own thread, where its connection lives, and behind the calls already queued
    // there; blocking keeps this object alive until they are done.
    QMetaObject::invokeMethod(
        worker_, [worker = worker_] { delete worker; }, Qt::BlockingQueuedConnection);
    thread_.quit();
    thread_.wait();
}

bool StoreSender::Busy() const {
    return shared_->Busy();
}

void StoreSender::Send() {
    // Three writes before the worker begins queue one call: the first finds false and posts, the
    // other two find true and return.
    if (shared_->asked.exchange(true)) return;
    QMetaObject::invokeMethod(
        worker_, [worker = worker_] { worker->Send(); }, Qt::QueuedConnection);
}

void StoreSender::Reconnect() {
    const QString password = store_.Password();
    shared_->reconnect = true;
    QMetaObject::invokeMethod(
        worker_, [worker = worker_, password] { worker->SetPassword(password); },
        Qt::QueuedConnection);
    // Makes Send() post a call even if one is queued already, so that one surely comes after the
    // new password.
    shared_->asked = false;
    Send();
}

void StoreSender::Watch() {
    if (!shared_->CutAfter(answerTimeoutMs_)) return;
    // Said now, while the worker finds out: every record is in the journal already.
    link_ = Link::NotAnswering;
    store_.SetServerState(false, kNotAnswering, store_.Location().text, false);
    emit changed();
}

void StoreSender::OnReport(const Report& report) {
    // The first true flag wins, so a refused login is told apart from a server that is merely
    // away.
    link_ = report.answers        ? Link::Connected
            : report.loginRefused ? Link::LoginRefused
            : report.notAnswering ? Link::NotAnswering
                                  : Link::Away;
    store_.SetServerState(report.answers, report.problem, report.details, report.loginRefused);
    store_.AddSendingReport(report.changedElsewhere, report.refusals);
    emit changed();
}
