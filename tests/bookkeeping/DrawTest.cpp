// SPDX-License-Identifier: GPL-3.0-or-later
// The draw of a screen's pairs, with the generator seeded so that every run
// draws the same sequence.
#include "bookkeeping/DescriptorEngineFixture.h"
#include "common/EngineProbe.h"
#include "engine/Random.h"

#include <algorithm>
#include <set>
#include <string>

namespace {

class Draw : public DescriptorEngineFixture {
protected:
    /// Thresholds that keep every level, so that refills never end the training.
    static void KeepLevel(CTivorn& engine) {
        engine.settings.PoziomNizszy = 0;
        engine.settings.PoziomWyzszy = 200;
    }
    /// One screen as the window draws it: remember the old one, then draw.
    static bool NextScreen(CTivorn& engine) {
        engine.RememberScreen();
        return engine.PrepareScreen(engine.LevelIndex());
    }
    static int Drawn(const CTivorn& engine) {
        return static_cast<int>(std::count_if(engine.task.pictureNames.begin(),
                                              engine.task.pictureNames.end(),
                                              [](const AnsiString& n) { return !n.IsEmpty(); }));
    }
};

// Ten pairs where words, descriptions and pictures collide in every way a draw can.
constexpr char kCrowded[] = "POZIOM 1\n"
                            "1 mleko kot\n"
                            "2 mleko pies\n"    // description of kot
                            "3 buda kot\n"      // word of kot
                            "4 dach dom /kot\n" // picture of kot
                            "5 las lis\n"
                            "6 nora lis\n"
                            "7 siano koń\n"
                            "8 ser mysz /mysz\n"
                            "9 kłos mysz\n"
                            "10 staw żaba\n";

TEST(RandomSource, SeedRepeatsTheSequenceAndStaysInRange) {
    SeedRandom(42);
    std::vector<int> first;
    for (int i = 0; i < 50; ++i)
        first.push_back(RandomBelow(7));
    SeedRandom(42);
    for (int value : first) {
        EXPECT_EQ(RandomBelow(7), value);
        EXPECT_GE(value, 0);
        EXPECT_LT(value, 7);
    }
    // Nothing to draw from: no failure, always 0.
    EXPECT_EQ(RandomBelow(0), 0);
    EXPECT_EQ(RandomBelow(-3), 0);
}

TEST_F(Draw, AScreenNeverRepeatsAWordDescriptionOrPicture) {
    CTivorn& engine = Engine(kCrowded);
    engine.settings.Poziom = 0;
    KeepLevel(engine);
    for (unsigned seed = 1; seed <= 40; ++seed) {
        SCOPED_TRACE(seed);
        SeedRandom(seed);
        ASSERT_TRUE(NextScreen(engine));
        std::set<std::string> words, descriptions, pictures;
        for (int i = 0; i < Drawn(engine); ++i) {
            const CPara& pair = engine.task.screenPairs[static_cast<std::size_t>(i)];
            EXPECT_TRUE(words.insert(pair.first.ToUtf8()).second);
            EXPECT_TRUE(descriptions.insert(pair.second.ToUtf8()).second);
            EXPECT_TRUE(pictures.insert(engine.task.pictureNames[i].ToUtf8()).second);
            // The picture name is the word unless the pair names its own picture.
            EXPECT_EQ(engine.task.pictureNames[i], pair.third.IsEmpty() ? pair.first : pair.third);
        }
    }
}

TEST_F(Draw, NoWordOfThePreviousScreenIsDrawnAgain) {
    CTivorn& engine = Engine(kCrowded);
    engine.settings.Poziom = 0;
    KeepLevel(engine);
    SeedRandom(3);
    EXPECT_TRUE(engine.RecentWords().empty());
    std::vector<AnsiString> previous;
    for (int screen = 0; screen < 25; ++screen) {
        ASSERT_TRUE(NextScreen(engine));
        EXPECT_EQ(engine.RecentWords().size(), previous.size());
        for (int i = 0; i < Drawn(engine); ++i)
            EXPECT_EQ(std::count(previous.begin(), previous.end(),
                                 engine.task.screenPairs[static_cast<std::size_t>(i)].first),
                      0);
        previous.clear();
        for (const AnsiString& name : engine.task.pictureNames)
            if (!name.IsEmpty()) previous.push_back(name);
    }
}

TEST_F(Draw, PhraseLevelsArePicturedByTheirOwnPictureName) {
    std::string descriptor;
    for (int level = 1; level <= 9; ++level)
        descriptor += "POZIOM " + std::to_string(level) + "\n";
    descriptor += "POZIOM 10\n1 pech czarny kot\n2 sad zielone jabłko\n3 bukiet czerwona róża\n"
                  "4 stadion piłka nożna\n5 jesień zwiędły kwiat\n";
    CTivorn& engine = Engine(descriptor);
    engine.settings.Poziom = 9;
    SeedRandom(11);
    ASSERT_TRUE(NextScreen(engine));
    ASSERT_EQ(Drawn(engine), 4);
    for (std::size_t i = 0; i < 4; ++i) {
        const CPara& pair = engine.task.screenPairs[i];
        EXPECT_EQ(engine.task.pictureNames[i], pair.second + " " + pair.first);
    }
}

TEST_F(Draw, AThreePairLevelRefillsAndReEvaluatesInTurn) {
    CTivorn& engine = Engine("POZIOM 1\n1 mleko kot\n2 buda pies\n3 las lis\n");
    engine.settings.Poziom = 0;
    KeepLevel(engine);
    SeedRandom(5);
    for (int screen = 0; screen < 8; ++screen) {
        SCOPED_TRACE(screen);
        engine.TakeLevelChange();
        ASSERT_TRUE(NextScreen(engine));
        const bool reEvaluated = screen % 2 == 1;
        EXPECT_EQ(engine.LevelChange(), reEvaluated ? 'C' : 0);
        EXPECT_EQ(engine.RecycleCount(), reEvaluated ? 0 : 1);
        EXPECT_LE(Drawn(engine), 3);
        // All three words were pictured on the screen before, so every other
        // screen has nothing it may show.
        EXPECT_EQ(Drawn(engine), screen % 2 == 0 ? 3 : 0);
    }
    EXPECT_EQ(engine.settings.Poziom, 0);
}

TEST_F(Draw, ExhaustionAtTheBottomEndsTheTraining) {
    CTivorn& engine = Engine("POZIOM 1\n1 mleko kot\n2 buda pies\n3 las lis\n");
    engine.settings.Poziom = 0;
    SeedRandom(5);
    ASSERT_TRUE(NextScreen(engine));
    // Second exhaustion: an empty block is 0 % correct, and level 1 cannot go lower.
    EXPECT_FALSE(NextScreen(engine));
    EXPECT_EQ(engine.LevelChange(), 'P');
    EXPECT_EQ(engine.task.exerciseState, StateTrainingEnd);
    EXPECT_EQ(engine.task.countdown, 7);
}

// A level the archive lacks, or one without items, would give screens of empty
// tiles: the training ends at once, and the log says which level it was.
TEST_F(Draw, ALevelWithoutItemsEndsTheTrainingAndIsLogged) {
    const struct {
        const char* name;
        bool sets;
        int level; // Poziom, or Kategoria with sets
        const char* record;
    } cases[] = {
        {"a heading without items", false, 1, "Poziom 2 nie ma wyrazów w archiwum."},
        {"a level after the last heading", false, 11, "Poziom 12 nie ma wyrazów w archiwum."},
        {"a thematic set the archive lacks", true, 3, "Zestaw 3 nie ma wyrazów w archiwum."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CTivorn& engine = Engine("POZIOM 1\n1 mleko kot\nPOZIOM 2\nPOZIOM 3\n1 las lis\n");
        engine.settings.Zestawy = c.sets;
        (c.sets ? engine.settings.Kategoria : engine.settings.Poziom) = c.level;
        KeepLevel(engine);
        SeedRandom(9);
        EXPECT_FALSE(NextScreen(engine));
        EXPECT_EQ(engine.task.exerciseState, StateTrainingEnd);
        EXPECT_EQ(engine.task.countdown, 7);
        EXPECT_EQ(Drawn(engine), 0);
        EXPECT_EQ(engine.TrainingEndNote().ToUtf8(), c.record);
        EXPECT_NE(TodaysLog().find(Utf8ToCp1250(std::string(" > ") + c.record + "\r\n")),
                  std::string::npos)
            << TodaysLog();
        engine.ResetTraining();
        EXPECT_TRUE(engine.TrainingEndNote().IsEmpty());
    }
    EXPECT_EQ(dialogs_.Count(), 0);
}

// A good block moves the level up onto one without items: the same end.
TEST_F(Draw, MovingOntoALevelWithoutItemsEndsTheTraining) {
    CTivorn& engine = Engine("POZIOM 1\n1 mleko kot\nPOZIOM 2\n");
    engine.settings.Poziom = 0;
    SeedRandom(9);
    ASSERT_TRUE(NextScreen(engine));
    CWyniki correct;
    correct.correct = true;
    EngineProbe(engine).AddScreen(correct);
    // Second exhaustion: the level is re-evaluated, 100 % correct goes up.
    EXPECT_FALSE(NextScreen(engine));
    EXPECT_EQ(engine.LevelChange(), 'N');
    EXPECT_EQ(engine.settings.Poziom, 1);
    EXPECT_EQ(engine.task.exerciseState, StateTrainingEnd);
    EXPECT_EQ(engine.TrainingEndNote().ToUtf8(), "Poziom 2 nie ma wyrazów w archiwum.");
}

TEST_F(Draw, UndrawnPositionsKeepTheirOldPairWithoutAPicture) {
    CTivorn& engine = Engine("POZIOM 1\n1 mleko kot\n2 buda pies\n3 las lis\n4 ser mysz\n"
                             "5 staw żaba\n");
    engine.settings.Poziom = 0;
    SeedRandom(2);
    ASSERT_TRUE(NextScreen(engine));
    ASSERT_EQ(Drawn(engine), 4);
    const auto before = engine.task.screenPairs;
    // Four of five words were just pictured: only one pair can follow.
    ASSERT_TRUE(NextScreen(engine));
    ASSERT_EQ(Drawn(engine), 1);
    for (std::size_t i = 1; i < 4; ++i) {
        EXPECT_EQ(engine.task.screenPairs[i], before[i]);
        EXPECT_TRUE(engine.task.pictureNames[i].IsEmpty());
    }
}

} // namespace
