// SPDX-License-Identifier: GPL-3.0-or-later
// A home role on the clinic's server: its own person's plan and trainings and
// nothing else, held so by the server whatever SQL it sends, and only over TLS.

#include "host/store/HomeStore.h"
#include "host/store/HostStore.h"

#include "common/TestStores.h"

#include <QAtomicInt>
#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QUrl>
#include <gtest/gtest.h>

#include <memory>

namespace {

// Gives each test a database with two people, has the host print the SQL for a login role tied to
// one of them, and tries what that role can reach through psql and through HomeStore. SetUp()
// fills the database; MakeRole() has to come before AsHome() or a HomeStore, as it creates the
// role and writes the password file both log in with. Outer programs run through Execute(), which
// hands back an Outcome. PostgreSQL roles belong to the whole server, not to one database, so this
// counter and the process id keep their names apart.
QAtomicInt roleCounter;

// The exit code is the program's own, -1 if it did not start or finish in time, and -2 if it
// crashed. A check for "not 0" accepts those two as well, so the tests for a refusal also look at
// the error text.
struct Outcome {
    int exitCode = -1;
    QString out;
    QString err;
};

Outcome Execute(const QString& program, const QStringList& arguments,
                const QProcessEnvironment& env = QProcessEnvironment::systemEnvironment(),
                const QByteArray& input = {}) {
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(program, arguments);
    p.write(input);
    // Closes the program's input once everything is written. psql reads its script up to the end
    // of input and would otherwise wait until the time limit.
    p.closeWriteChannel();
    Outcome run;
    // False both for a program that could not be started and for one still running after 60 s; the
    // outcome then keeps its -1 and empty texts.
    if (!p.waitForFinished(60000)) return run;
    run.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -2;
    run.out = QString::fromUtf8(p.readAllStandardOutput());
    run.err = QString::fromUtf8(p.readAllStandardError());
    return run;
}

// The total tells the records apart: it also sets the second received and the correct answers, so
// 7 gives 08:00:07 and 6 correct. Tests later find a training by it.
TrainingRecord Record(int total, const char* note) {
    TrainingRecord r;
    r.received = QDateTime(QDate(2026, 5, 4), QTime(8, 0).addSecs(total));
    r.total = total;
    r.correct = total - 1;
    r.note = QString::fromUtf8(note);
    return r;
}

class HomeAccessTest : public testing::Test {
protected:
    void SetUp() override {
        // Skips before anything is made. TearDown() runs after a skip too, and so checks that
        // there is something to drop.
        if (!TestStores::HasServer() || qEnvironmentVariableIsEmpty("TIVORN_TEST_PG_ROOTCERT"))
            GTEST_SKIP() << "no PostgreSQL test server (scripts/test)";
        stores_ = std::make_unique<TestStores>(TestStores::Engine::PostgreSQL);
        db_ = stores_->New(QStringLiteral("home"));
        const QUrl url(db_);
        port_ = url.port();
        // The URL's path starts with a slash, which is not part of the database's name.
        database_ = url.path().mid(1);
        // Lower-case letters, digits and underscores, such as home_4711_0: a form the host accepts
        // as a role name.
        role_ = QStringLiteral("home_%1_%2")
                    .arg(QCoreApplication::applicationPid())
                    .arg(roleCounter.fetchAndAddRelaxed(1));
        HostStore store;
        ASSERT_TRUE(store.Open(db_)) << store.Problem().toStdString();
        // The number is the training's total and, times ten, the plan's weekly aim: 5 gives Ola an
        // aim of 50, which later tests expect. The remark and the note are filled in so that there
        // is something the home role must not read.
        for (const auto& [name, note, total] :
             {std::tuple{"Ola", "afazja Broki", 5}, std::tuple{"Jan", "po udarze", 7}}) {
            const auto person =
                store.AddPerson(QString::fromUtf8(name), QString::fromUtf8(note), nullptr);
            ASSERT_TRUE(person);
            TrainingRecord r = Record(total, "notatka terapeuty");
            ASSERT_EQ(store.AddTraining(person->id, r), StoreOutcome::Stored);
            PracticePlan plan;
            plan.weeklyAim = total * 10;
            ASSERT_TRUE(store.SetPlan(person->id, plan));
            ids_[QString::fromUtf8(name)] = person->id;
        }
    }
    void TearDown() override {
        // A role that still holds rights cannot be dropped, so these go first, and in this
        // database, as DROP OWNED works on the connected one. In a test that made no role the
        // first statement fails and psql goes on to the second, which allows for a missing role.
        // The database is still there, since stores_ is destroyed after this.
        if (!role_.isEmpty() && stores_)
            Admin(QStringLiteral("DROP OWNED BY %1; DROP ROLE IF EXISTS %1;").arg(role_));
    }
    // psql as the server's administrator, on its socket.
    Outcome Admin(const QString& sql) const {
        // The SQL goes in as psql's input, so a script of several statements, such as the one the
        // host prints, can be passed on as it is. -X keeps the user's own psql settings out.
        return Execute(QStringLiteral("psql"),
                       {QStringLiteral("-X"), QStringLiteral("-q"), QStringLiteral("-h"),
                        qEnvironmentVariable("TIVORN_TEST_PG_DIR"), QStringLiteral("-p"),
                        QString::number(port_), QStringLiteral("-U"),
                        QStringLiteral("tivorn_admin"), QStringLiteral("-d"), database_},
                       QProcessEnvironment::systemEnvironment(), sql.toUtf8());
    }
    // The role made as the README says: the host prints the SQL, the admin runs it
    // and sets the password; the patient's computer has it in its own password file.
    void MakeRole(const char* person) {
        const Outcome printed =
            Execute(QStringLiteral(TIVORN_HOST_PATH),
                    {QStringLiteral("--data"), db_, QStringLiteral("--add-home-role"), role_,
                     QString::fromUtf8(person)});
        ASSERT_EQ(printed.exitCode, 0) << printed.err.toStdString();
        // The printed SQL must leave the password out; it is set in a separate step below.
        EXPECT_FALSE(printed.out.contains(QStringLiteral("PASSWORD")));
        const Outcome made = Admin(printed.out);
        ASSERT_EQ(made.exitCode, 0) << made.err.toStdString();
        ASSERT_EQ(Admin(QStringLiteral("ALTER ROLE %1 PASSWORD 'dom-haslo';").arg(role_)).exitCode,
                  0);
        QFile pass(home_.filePath(QStringLiteral("pgpass")));
        ASSERT_TRUE(pass.open(QIODevice::WriteOnly));
        // The fields are host, port, database, role and password. The host must be written as in
        // HomeUrl(), since the entry is matched by its text: "localhost" would not match
        // 127.0.0.1.
        pass.write(QStringLiteral("127.0.0.1:%1:%2:%3:dom-haslo\n")
                       .arg(port_)
                       .arg(database_, role_)
                       .toUtf8());
        // On Unix the PostgreSQL client ignores a password file that group or others can read, and
        // the login would fail for want of a password.
        pass.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    }
    // Carries no password, so a login depends on PGPASSFILE pointing to the file MakeRole() wrote.
    QString HomeUrl(const char* sslMode) const {
        return QStringLiteral("postgresql://%1@127.0.0.1:%2/%3?sslmode=%4")
            .arg(role_)
            .arg(port_)
            .arg(database_, QLatin1String(sslMode));
    }
    // Reaches only the psql started with it. A HomeStore runs inside the test's own process, so
    // those tests set the same two variables with qputenv().
    QProcessEnvironment HomeEnv() const {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("PGPASSFILE"), home_.filePath(QStringLiteral("pgpass")));
        env.insert(QStringLiteral("PGSSLROOTCERT"),
                   qEnvironmentVariable("TIVORN_TEST_PG_ROOTCERT"));
        return env;
    }
    // psql as the home role, over TLS with the server's name and certificate checked.
    Outcome AsHome(const QString& sql, const char* sslMode = "verify-full") const {
        // -tA prints bare rows with "|" between the columns, which is why a count of 1 and an id
        // are expected as "1|" and the id.
        return Execute(QStringLiteral("psql"),
                       {QStringLiteral("-X"), QStringLiteral("-tA"), QStringLiteral("-v"),
                        QStringLiteral("ON_ERROR_STOP=1"), QStringLiteral("-c"), sql,
                        HomeUrl(sslMode)},
                       HomeEnv());
    }

    std::unique_ptr<TestStores> stores_;
    // Plays the patient's computer: it holds the password file and the journal and is deleted with
    // the test.
    QTemporaryDir home_;
    QString db_;
    QString database_;
    int port_ = 0;
    QString role_;
    QHash<QString, qint64> ids_;
};

TEST_F(HomeAccessTest, AHomeRoleReachesItsOwnPersonAndTheServerRefusesTheRest) {
    MakeRole("Ola");
    const QString ola = QString::number(ids_[QStringLiteral("Ola")]);
    const QString jan = QString::number(ids_[QStringLiteral("Jan")]);
    // The same statement is used for both people and differs in the person's id and the uuid. It
    // is accepted for Ola and refused for Jan, so the columns and values themselves are not the
    // reason for the refusal.
    const QString insert = QStringLiteral(
        "INSERT INTO training (person_id, uuid, received, start_time, work_time, pause_time,"
        " host_param1, host_param2, level_start, level_stop, correct, incorrect, total,"
        " time_exp, pauses, sound_repeats, corrections, score, min_time, max_time, avg_time,"
        " script, props, percent, usr_break) VALUES (%1, '%2', '2026-05-05', 0, 0, 0, 0, 0, 0,"
        " 0, 1, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, '', '', 100, 0) RETURNING person_id");
    // The server holds the role back in two ways. Rows of another person are left out without an
    // error, so a count gives 0; a column or action without a right ends in an error. The cases
    // run in this order and their changes stay: the trainings are counted as 1 before the new one
    // is added.
    const struct {
        const char* name;
        QString sql;
        QString answer; // the first row, or a part of the server's refusal
        bool refused;
    } cases[] = {
        {"its person", QStringLiteral("SELECT name FROM person"), "Ola", false},
        {"its plan", QStringLiteral("SELECT weekly_aim FROM plan"), "50", false},
        {"its trainings", QStringLiteral("SELECT count(*), min(person_id) FROM training"),
         QStringLiteral("1|") + ola, false},
        {"another person by id", QStringLiteral("SELECT count(*) FROM person WHERE id = ") + jan,
         "0", false},
        {"its material, and no one else's",
         QStringLiteral("SELECT string_agg(word, ',' ORDER BY position) FROM material_item"),
         "mama,tata", false},
        {"another person's material",
         QStringLiteral("SELECT count(*) FROM material_item WHERE person_id = ") + jan, "0", false},
        {"material added",
         QStringLiteral("INSERT INTO material_item (person_id, position, level, word) VALUES (") +
             ola + QStringLiteral(", 2, 1, 'pies')"),
         "permission denied", true},
        {"another person's plan",
         QStringLiteral("SELECT count(*) FROM plan WHERE person_id = ") + jan, "0", false},
        {"a new training of its own", insert.arg(ola, QStringLiteral("own-1")), ola, false},
        {"the remark", QStringLiteral("SELECT note FROM person"), "permission denied", true},
        {"every column", QStringLiteral("SELECT * FROM person"), "permission denied", true},
        {"the notes", QStringLiteral("SELECT note FROM training"), "permission denied", true},
        {"another person's training", insert.arg(jan, QStringLiteral("theirs-1")),
         "new row violates row-level security", true},
        {"its plan changed", QStringLiteral("UPDATE plan SET weekly_aim = 1"), "permission denied",
         true},
        {"a training changed", QStringLiteral("UPDATE training SET total = 99"),
         "permission denied", true},
        {"a training removed", QStringLiteral("DELETE FROM training"), "permission denied", true},
        {"its person renamed", QStringLiteral("UPDATE person SET name = 'X'"), "permission denied",
         true},
        {"another mapping", QStringLiteral("INSERT INTO home_role VALUES ('x', ") + jan + ")",
         "permission denied", true},
        {"the schema", QStringLiteral("UPDATE schema_version SET version = 99"),
         "permission denied", true},
    };
    // Run with the therapist's access. Jan's "kot" is there so that "mama,tata" can come out only
    // if the server leaves his row out of a query that names no person.
    TestStores::Query(db_, QStringLiteral("INSERT INTO material_item (person_id, position, level, "
                                          "word) VALUES (%1, 0, 1, 'kot'), (%2, 0, 1, 'mama'), "
                                          "(%2, 1, 1, 'tata')")
                               .arg(jan, ola));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Outcome run = AsHome(c.sql);
        if (c.refused) {
            EXPECT_NE(run.exitCode, 0) << run.out.toStdString();
            // The text shows that the server refused for the expected reason, and not that psql
            // failed to connect or the SQL had a slip.
            EXPECT_TRUE(run.err.contains(c.answer)) << run.err.toStdString();
        } else {
            EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
            // Only the first line is compared, because after an INSERT with RETURNING psql prints
            // the command's tag below the row.
            EXPECT_EQ(run.out.trimmed().section(QLatin1Char('\n'), 0, 0), c.answer);
        }
    }
    // Nothing of another person's changed, and the therapist's role still sees all.
    EXPECT_EQ(TestStores::Query(db_, QStringLiteral("SELECT count(*) FROM training")).toInt(), 3);
    EXPECT_EQ(TestStores::Query(db_, QStringLiteral("SELECT count(*) FROM person")).toInt(), 2);
    // The three are "kot", "mama" and "tata"; the refused "pies" is not among them. The trainings
    // above are the two from SetUp() and Ola's new one.
    EXPECT_EQ(TestStores::Query(db_, QStringLiteral("SELECT count(*) FROM material_item")).toInt(),
              3);

    // Without TLS the server does not let the role in at all.
    const Outcome plain = AsHome(QStringLiteral("SELECT 1"), "disable");
    EXPECT_NE(plain.exitCode, 0);
    // The server's refusal names the connection's encryption, so these words tell it from a wrong
    // password or an unreachable server.
    EXPECT_TRUE(plain.err.contains(QStringLiteral("no encryption"))) << plain.err.toStdString();
}

TEST_F(HomeAccessTest, TheHostOnAHomeRoleGetsItsPersonAndNoOneElse) {
    MakeRole("Ola");
    // The clinic's identifiers: the patient's window may be opened by one.
    for (const auto& [name, identifier] : {std::pair{"Ola", "K-17"}, std::pair{"Jan", "K-18"}})
        TestStores::Query(db_,
                          QStringLiteral("UPDATE person SET identifier = '%1' WHERE name = '%2'")
                              .arg(QLatin1String(identifier), QLatin1String(name)));
    qputenv("PGSSLROOTCERT", qgetenv("TIVORN_TEST_PG_ROOTCERT"));
    // Kept to be put back below: TestStores::Query() connects from this process too, and needs the
    // therapist's password file again.
    const QByteArray therapist = qgetenv("PGPASSFILE");
    qputenv("PGPASSFILE", QFile::encodeName(home_.filePath(QStringLiteral("pgpass"))));
    {
        HomeStore byIdentifier;
        ASSERT_TRUE(byIdentifier.Open(HomeUrl("verify-full"), QStringLiteral("K-17")))
            << byIdentifier.Problem().toStdString();
        EXPECT_EQ(byIdentifier.Name(), QStringLiteral("Ola"));
        HomeStore otherByIdentifier;
        // K-18 is in the database, but it is Jan's, and his row is hidden from this role.
        EXPECT_FALSE(otherByIdentifier.Open(HomeUrl("verify-full"), QStringLiteral("K-18")));

        HomeStore other;
        EXPECT_FALSE(other.Open(HomeUrl("verify-full"), QStringLiteral("Jan")));
        // The message says that there is no such person, although Jan exists: for this role a
        // hidden row and a missing one look the same.
        EXPECT_TRUE(other.Problem().contains(QStringLiteral("nie ma osoby")))
            << other.Problem().toStdString();

        HomeStore store;
        store.SetJournalPath(home_.filePath(QStringLiteral("journal.sqlite")));
        ASSERT_TRUE(store.Open(HomeUrl("verify-full"), QStringLiteral("Ola")))
            << store.Problem().toStdString();
        // Ola's total of 5 from SetUp(), times ten.
        EXPECT_EQ(store.Plan().weeklyAim, 50);
        ASSERT_EQ(store.Trainings().size(), 1);
        // SetUp() stored this training with a note. The role has no right to that column, so the
        // store has to read the training without it and leave the note empty.
        EXPECT_TRUE(store.Trainings()[0].note.isEmpty());
        TrainingRecord r = Record(9, "");
        r.workstation = QStringLiteral("dom-oli");
        EXPECT_EQ(store.AddTraining(r), StoreOutcome::Stored) << store.Problem().toStdString();
        EXPECT_EQ(store.Trainings().size(), 2);
    }
    // Comes after the block, so the home stores are already destroyed when the password file
    // changes.
    qputenv("PGPASSFILE", therapist);
    // Reads the row with the therapist's access: the training was stored under Ola and with the
    // workstation given, though AddTraining() was passed no person.
    EXPECT_EQ(TestStores::Query(db_, QStringLiteral("SELECT p.name || ' ' || t.workstation FROM "
                                                    "training t JOIN person p ON p.id = "
                                                    "t.person_id WHERE t.total = 9"))
                  .toString(),
              QStringLiteral("Ola dom-oli"));
}

// The patient's computer starts while the clinic's server cannot be reached:
// the plan and the week as read last, trainings kept and sent once it is back.
TEST_F(HomeAccessTest, AHomeComputerAwayFromTheServerKeepsItsTrainingsUntilItIsBack) {
    MakeRole("Ola");
    qputenv("PGSSLROOTCERT", qgetenv("TIVORN_TEST_PG_ROOTCERT"));
    const QByteArray therapist = qgetenv("PGPASSFILE");
    qputenv("PGPASSFILE", QFile::encodeName(home_.filePath(QStringLiteral("pgpass"))));
    // Every store below uses this one file. It carries the person, the plan and the waiting
    // trainings from one start to the next.
    const QString outbox = home_.filePath(QStringLiteral("journal.sqlite"));
    {
        // Has to open once while the server still lets the role in: this is where the plan and the
        // person read back later come from.
        HomeStore first;
        first.SetJournalPath(outbox);
        ASSERT_TRUE(first.Open(HomeUrl("verify-full"), QStringLiteral("Ola")))
            << first.Problem().toStdString();
    }
    // The server lets the role in no more, as one that is away for the week.
    ASSERT_EQ(Admin(QStringLiteral("ALTER ROLE %1 NOLOGIN;").arg(role_)).exitCode, 0);
    // The same address as before. Only the role's right to log in has changed, so the server
    // answers but turns it away.
    const QString away = HomeUrl("verify-full");
    for (int day = 0; day < 7; ++day) { // a training a day for a week
        SCOPED_TRACE(day);
        // A new store each day, as if the program were started anew, so whatever it shows from
        // earlier days must come from the journal.
        HomeStore store;
        store.SetJournalPath(outbox);
        ASSERT_TRUE(store.Open(away, QStringLiteral("Ola"))) << store.Problem().toStdString();
        EXPECT_TRUE(store.Away());
        EXPECT_EQ(store.Plan().weeklyAim, 50);
        // Totals 20 to 26, so that the seven trainings differ from each other and from the 5 of
        // SetUp().
        TrainingRecord r = Record(20 + day, "");
        r.workstation = QStringLiteral("dom-oli");
        EXPECT_EQ(store.AddTraining(r), StoreOutcome::Journaled);
        // Those kept; the one read last is older than the five weeks kept of it.
        EXPECT_EQ(store.Trainings().size(), 1 + day);
    }
    ASSERT_EQ(Admin(QStringLiteral("ALTER ROLE %1 LOGIN;").arg(role_)).exitCode, 0);
    {
        HomeStore back;
        back.SetJournalPath(outbox);
        ASSERT_TRUE(back.Open(HomeUrl("verify-full"), QStringLiteral("Ola")))
            << back.Problem().toStdString();
        // Opening the store is enough to send what was kept: nothing is waiting although no other
        // call was made. The 8 trainings are the seven kept ones and the one from SetUp().
        EXPECT_EQ(back.Pending(), 0);
        EXPECT_EQ(back.Trainings().size(), 8);
    }
    qputenv("PGPASSFILE", therapist);
    // Counted by workstation, which leaves out the training from SetUp(). Exactly 7 means that
    // none was lost and none was sent twice.
    EXPECT_EQ(TestStores::Query(db_, QStringLiteral("SELECT count(*) FROM training WHERE "
                                                    "workstation = 'dom-oli'"))
                  .toInt(),
              7);
    // A person never read on this computer is not made up while the server is away.
    ASSERT_EQ(Admin(QStringLiteral("ALTER ROLE %1 NOLOGIN;").arg(role_)).exitCode, 0);
    // The journal knows Ola but has never held Jan, so opening has to fail instead of showing an
    // empty person.
    HomeStore stranger;
    stranger.SetJournalPath(outbox);
    EXPECT_FALSE(stranger.Open(away, QStringLiteral("Jan")));
}

TEST_F(HomeAccessTest, OnlyAPlainRoleNameIsTakenAndOnlyAPersonThere) {
    // A role name the host does not take ends with 64, a person it does not find with 4. The last
    // case uses a well-formed role name, so that only the person can be the reason.
    const struct {
        const char* name;
        QString role;
        const char* person;
        int exitCode;
    } cases[] = {
        {"a quote in the name", QStringLiteral("x'; DROP TABLE person; --"), "Ola", 64},
        {"upper case", QStringLiteral("Dom"), "Ola", 64},
        {"the group itself", QStringLiteral("tivorn_home"), "Ola", 64},
        {"no such person", role_, "Nikt", 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Outcome run =
            Execute(QStringLiteral(TIVORN_HOST_PATH),
                    {QStringLiteral("--data"), db_, QStringLiteral("--add-home-role"), c.role,
                     QString::fromUtf8(c.person)});
        EXPECT_EQ(run.exitCode, c.exitCode) << run.err.toStdString();
        // Nothing may be printed on a refusal, since the output is meant to be run as SQL by the
        // administrator.
        EXPECT_TRUE(run.out.isEmpty()) << run.out.toStdString();
    }
    EXPECT_EQ(TestStores::Query(db_, QStringLiteral("SELECT count(*) FROM person")).toInt(), 2);
}

} // namespace
