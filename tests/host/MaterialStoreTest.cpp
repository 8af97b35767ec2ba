// SPDX-License-Identifier: GPL-3.0-or-later
// A person's own material in the store, on both engines, and copied between stores.

#include "common/TestStores.h"
#include "host/store/HostStore.h"
#include "host/store/StoreCopy.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Runs each test once per database engine, with stores_ handing out the paths to open.
class MaterialStore : public testing::TestWithParam<TestStores::Engine> {
protected:
    void SetUp() override {
        // GTEST_SKIP returns from SetUp, so stores_ stays null; gtest then leaves out the test
        // body, which would use it.
        if (GetParam() == TestStores::Engine::PostgreSQL && !TestStores::HasServer())
            GTEST_SKIP() << "no PostgreSQL test server (scripts/test starts one)";
        stores_ = std::make_unique<TestStores>(GetParam());
    }
    std::unique_ptr<TestStores> stores_;
};

// The prefix is left empty, so a test's name ends in its engine's name and has nothing before the
// suite.
INSTANTIATE_TEST_SUITE_P(, MaterialStore,
                         testing::Values(TestStores::Engine::SQLite,
                                         TestStores::Engine::PostgreSQL),
                         [](const auto& info) { return TestStores::EngineName(info.param); });

// Covers what a store could lose: Polish letters, an empty associated word, an item without a
// picture, and a level other than 0.
QList<MaterialItem> Kitchen() {
    // Picture bytes with every value, a zero among them.
    QByteArray picture;
    // 512 bytes run through 0 to 255 twice.
    for (int i = 0; i < 512; ++i)
        picture.append(static_cast<char>(i & 0xFF));
    // The second picture is bytes 0 to 6. It begins with a zero, so a store that treated it as C
    // text would give back nothing.
    return {{0, QStringLiteral("żółw"), QStringLiteral("akwarium"), picture},
            {0, QStringLiteral("mama"), QString(), picture.left(7)},
            {12, QStringLiteral("Burek"), QStringLiteral("buda"), QByteArray()}};
}

// Compares item by item in order. Qt holds a null string equal to an empty one, so a store may
// return either for a missing associated word. A wrong size ends this helper but not the test that
// called it.
void ExpectSame(const QList<MaterialItem>& got, const QList<MaterialItem>& expected) {
    ASSERT_EQ(got.size(), expected.size());
    for (int i = 0; i < got.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(got[i].level, expected[i].level);
        EXPECT_EQ(got[i].word, expected[i].word);
        EXPECT_EQ(got[i].associated, expected[i].associated);
        EXPECT_EQ(got[i].picture, expected[i].picture);
    }
}

TEST_P(MaterialStore, APersonsMaterialComesBackWholeInItsOrderAndApart) {
    const QString path = stores_->New(QStringLiteral("material.sqlite"));
    qint64 ewa = 0, jan = 0;
    {
        // The block closes this store, so what is read afterwards comes from the database and not
        // from the object that wrote it.
        HostStore store;
        ASSERT_TRUE(store.Open(path)) << store.Problem().toStdString();
        ewa = store.AddPerson(QStringLiteral("Ewa"), QString(), nullptr)->id;
        jan = store.AddPerson(QStringLiteral("Jan"), QString(), nullptr)->id;
        ASSERT_TRUE(store.SetMaterial(ewa, Kitchen())) << store.Problem().toStdString();
        // Just the Burek item, so that Jan's material differs from Ewa's and a mix-up would show.
        ASSERT_TRUE(store.SetMaterial(jan, Kitchen().mid(2)));
    }
    HostStore store;
    ASSERT_TRUE(store.Open(path));
    ExpectSame(store.Material(ewa), Kitchen());
    ExpectSame(store.Material(jan), Kitchen().mid(2));

    // Replaced whole: moved, edited, one removed.
    QList<MaterialItem> changed = Kitchen();
    // After the swap mama comes first and gets level 3, żółw follows on level 0, and Burek is
    // dropped. The levels now run downwards, so a store that sorted by level would fail here.
    changed.swapItemsAt(0, 1);
    changed[0].level = 3;
    changed.removeLast();
    ASSERT_TRUE(store.SetMaterial(ewa, changed));
    ExpectSame(store.Material(ewa), changed);
    // An empty list clears Ewa's material and must leave Jan's alone.
    ASSERT_TRUE(store.SetMaterial(ewa, {}));
    EXPECT_TRUE(store.Material(ewa).isEmpty());
    ExpectSame(store.Material(jan), Kitchen().mid(2));
    // A person removed takes their material along.
    ASSERT_TRUE(store.RemovePerson(jan));
    // Counts the whole table, past HostStore: rows left behind by Ewa's replacements would show
    // here as well as Jan's.
    EXPECT_EQ(TestStores::Query(path, QStringLiteral("SELECT count(*) FROM material_item")).toInt(),
              0);
}

TEST_P(MaterialStore, CopyingAStoreCarriesTheMaterialOnceAndKeepsTheTargetsOwn) {
    // The source is SQLite on both runs; the engine under test is the target's.
    TestStores files(TestStores::Engine::SQLite);
    const QString from = files.New(QStringLiteral("home.sqlite"));
    const QString to = stores_->New(QStringLiteral("clinic.sqlite"));
    {
        HostStore source;
        ASSERT_TRUE(source.Open(from));
        const qint64 ewa = source.AddPerson(QStringLiteral("Ewa"), QString(), nullptr)->id;
        const qint64 jan = source.AddPerson(QStringLiteral("Jan"), QString(), nullptr)->id;
        ASSERT_TRUE(source.SetMaterial(ewa, Kitchen()));
        // Jan has two items here and one in the target, so replacing or merging the target's would
        // change what is read at the end.
        ASSERT_TRUE(source.SetMaterial(jan, Kitchen().mid(1)));
        HostStore target;
        ASSERT_TRUE(target.Open(to));
        const qint64 there = target.AddPerson(QStringLiteral("Jan"), QString(), nullptr)->id;
        ASSERT_TRUE(target.SetMaterial(there, Kitchen().mid(2)));
    }
    // Copied twice, since a second run must not add the same items again.
    for (int round = 0; round < 2; ++round) {
        StoreCopy::Counts counts;
        QString error;
        ASSERT_TRUE(StoreCopy::Copy(from, to, counts, error)) << error.toStdString();
    }
    HostStore target;
    ASSERT_TRUE(target.Open(to));
    // Three items, not six, after two copies. Jan keeps the single item the target had: a person
    // already there with material is left as they were.
    ExpectSame(target.Material(target.FindPerson(QStringLiteral("Ewa"))->id), Kitchen());
    ExpectSame(target.Material(target.FindPerson(QStringLiteral("Jan"))->id), Kitchen().mid(2));
}

} // namespace
