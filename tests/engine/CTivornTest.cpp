// SPDX-License-Identifier: GPL-3.0-or-later
#include "LogFolderFixture.h"

#include "engine/CTivorn.h"

namespace {

// Runs the engine object against a temporary program folder: constructing it prepares the log
// folder and opens the archive, LoadContent fills the levels, and CheckResources logs the pictures
// the archive lacks. The empty SetUp keeps the base fixture from making the folders, so a test
// sees what the constructor does by itself.
class CTivornTest : public LogFolderFixture {
protected:
    // The fixture made the log folders; the engine must make them itself.
    void SetUp() override {}
};

TEST_F(CTivornTest, ConstructionPreparesTheLogAndOpensTheArchiveBesideTheProgram) {
    ASSERT_TRUE(CreateDir(Folder() + "/Log"));
    ASSERT_TRUE(CreateDir(Folder() + "/Log/qel_Tivorn"));
    const std::string old = Folder() + "/Log/qel_Tivorn/01.01.2025.log";
    ASSERT_TRUE(AppendToFile(old, "x"));
    ASSERT_TRUE(SetFileModified(old, Date().Val - 100));
    // The archive has to be on disk before the engine is constructed, because the constructor
    // opens it. It holds no picture for "kot", which gives the last log record its one line.
    WriteArchive(ArchiveWriter().Add("qel_tivorn.txt", "POZIOM 1\nA kot\n", 1));

    CTivorn engine;
    EXPECT_FALSE(FileExists(old));
    EXPECT_EQ(engine.archive.Status(), 0);
    EXPECT_EQ(engine.archive.FileName(), ArchivePath());
    // Construction opens the archive but reads no levels; they appear with LoadContent.
    EXPECT_EQ(engine.levels.Count(), 0);
    EXPECT_EQ(engine.LoadContent(), 1);
    EXPECT_EQ(engine.levels.GetPair(0, 0).first, AnsiString("kot"));
    engine.CheckResources();
    EXPECT_EQ(LogBytes(), Record("Rozpoczęcie ładowania zasobów.") +
                              Record("Ładowanie zasobów zakończone pomyślnie.") +
                              Record("Lista brakujących zasobów:\nPoziom: 1\t1:\tfot\\kot.jpg"));
}

TEST_F(CTivornTest, CreatesMissingLogFolders) {
    ASSERT_FALSE(DirectoryExists(Folder() + "/Log"));
    CTivorn engine;
    EXPECT_TRUE(DirectoryExists(Folder() + "/Log/qel_Tivorn"));
}

TEST_F(CTivornTest, MissingArchiveFailsTheLoad) {
    CTivorn engine;
    EXPECT_EQ(engine.archive.Status(), -1);
    EXPECT_EQ(engine.LoadContent(), 0);
    // The failure stands alone, without the record that announces the start of loading, because
    // there was no descriptor to begin with.
    EXPECT_EQ(LogBytes(), Record("Wystąpił błąd przy ładowaniu zasobów."));
}

} // namespace
