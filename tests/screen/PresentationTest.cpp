// SPDX-License-Identifier: GPL-3.0-or-later
// Setting up a screen: which tiles start filled in every mode, single names,
// where the pictures come from, and the end when nothing is left to draw.
#include "ScreenFixture.h"

#include "common/TestMedia.h"
#include "engine/Random.h"
#include "platform/ui/TImage.h"
#include "platform/ui/TLabel.h"
#include "platform/ui/TPanel.h"
#include "platform/ui/TShape.h"
#include "platform/ui/TTimer.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QFile>
#include <QWindow>

#include <algorithm>
#include <map>

namespace {

// Starts screens from small archives and checks what the form and its engine hold afterwards: tile
// texts, selection, pictures, counters and the end of the training. In these archives a line gives
// the association first and the name last, and the name also selects the picture. Settings and the
// random seed must be in place before StartScreen, which draws the pairs and fills the tiles from
// them. Words reads a tile group back as four strings, which are compared with the engine's task.
// The last test counts paint events, so it also needs a real exposed window and a running event
// loop.
constexpr char kFivePairs[] = "POZIOM 1\n1 mleko kot\n2 buda pies\n3 las lis\n4 ser mysz\n"
                              "5 staw żaba\n";

class Presentation : public ScreenFixture {
protected:
    void SetUp() override {
        WriteArchive(kFivePairs, PicturesFor({"kot", "pies", "lis", "mysz", "żaba"}));
    }
    // Takes its argument by value, so the caller's list keeps its order. Comparing sorted lists
    // shows that a pool holds the right texts however they were shuffled.
    static std::vector<std::string> Sorted(std::vector<std::string> v) {
        std::sort(v.begin(), v.end());
        return v;
    }
    // Gives the texts in the order of the screen's pairs. The arranged associations must match
    // this order exactly, while the pools hold the same texts shuffled.
    std::vector<std::string> ScreenTexts(bool descriptions) {
        std::vector<std::string> texts;
        for (const CPara& p : Form().engine.task.screenPairs)
            texts.push_back((descriptions ? p.second : p.first).ToUtf8());
        return texts;
    }
};

TEST_F(Presentation, FillsTheTilesByModeFromTheTable) {
    const std::vector<std::string> none(4);
    // The first three flags are settings and the last three say which groups must be filled. In
    // the single-name modes namePoolShown is false although the top tile does hold one word; the
    // else branch below checks that.
    const struct {
        const char* name;
        bool single, associations, arranged;
        bool namePoolShown, associationPoolShown, arrangedShown;
    } cases[] = {
        {"words only", false, false, false, true, false, false},
        {"words and associations", false, true, false, true, true, false},
        {"arranged associations", false, true, true, true, false, true},
        {"single names", true, false, false, false, false, false},
        {"single names with associations", true, true, false, false, false, false},
        {"single names, arranged", true, true, true, false, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TTivornMainForm& form = Open();
        Settings().PojedynczeNazwy = c.single;
        Settings().Skojarzenia = c.associations;
        Settings().Ulozone = c.arranged;
        // The same seed for all modes keeps the draws repeatable, so a failure can be reproduced.
        SeedRandom(1);
        form.StartScreen();
        const CCwiczenie& task = form.engine.task;

        EXPECT_EQ(Words(2), none); // name slots start empty in every mode
        std::vector<std::string> shuffled;
        for (const AnsiString& w : task.shuffledWords)
            shuffled.push_back(w.ToUtf8());
        EXPECT_EQ(Sorted(shuffled), Sorted(ScreenTexts(false)));
        if (c.namePoolShown) {
            EXPECT_EQ(Words(3), shuffled);
        } else {
            // Single names: only the first word, in the top tile.
            EXPECT_EQ(Words(3), (std::vector<std::string>{shuffled[0], "", "", ""}));
            EXPECT_EQ(task.namesPresented, 1);
        }
        if (c.associationPoolShown) {
            std::vector<std::string> descriptions;
            for (const AnsiString& d : task.shuffledDescriptions)
                descriptions.push_back(d.ToUtf8());
            EXPECT_EQ(Words(0), descriptions);
            EXPECT_EQ(Sorted(descriptions), Sorted(ScreenTexts(true)));
        } else {
            EXPECT_EQ(Words(0), none);
        }
        EXPECT_EQ(Words(1), c.arrangedShown ? ScreenTexts(true) : none);
        // The selection starts on the top word of the name pool, framed.
        EXPECT_EQ(task.selection, (TileRef{3, 0}));
        EXPECT_EQ(form.currentPanel, form.tilePanel[3][0]);
        EXPECT_EQ(VisibleFrame(), (TileRef{3, 0}));
        EXPECT_EQ(task.namesPresented, c.single ? 1 : 4);
        // Arranged associations count as presented although their pool is empty, because they
        // already stand in their slots. With single names the count stays 0 until the names are
        // finished.
        EXPECT_EQ(task.descriptionsPresented, !c.single && c.associations ? 4 : 0);
        EXPECT_TRUE(form.SDuzaRamka->Visible());
        EXPECT_TRUE(form.TimerSec->Enabled());
    }
}

TEST_F(Presentation, SingleNamesBringOneWordAtATimeOnTak) {
    TTivornMainForm& form = Open();
    Settings().PojedynczeNazwy = true;
    Settings().Skojarzenia = true;
    SeedRandom(4);
    form.StartScreen();
    const CCwiczenie& task = form.engine.task;
    // Each round needs two presses. The first moves the word from the top pool tile to slot n and
    // selects that slot, and the second fetches the next word. In the last round no name is left,
    // so the second press brings the first association instead.
    for (int n = 0; n < 4; ++n) {
        SCOPED_TRACE(n);
        EXPECT_EQ(Words(3)[0], task.shuffledWords[static_cast<std::size_t>(n)].ToUtf8());
        // "TAK" places it beside the first free picture; the next "TAK" asks
        // for the following word.
        form.PTakClick(nullptr);
        EXPECT_EQ(Words(2)[static_cast<std::size_t>(n)],
                  task.shuffledWords[static_cast<std::size_t>(n)].ToUtf8());
        EXPECT_EQ(task.selection, (TileRef{2, n}));
        // No event loop runs in this test, so the timer cannot fire and has to be switched off by
        // hand before the second press.
        form.TimerOpoznienie->SetEnabled(false); // the repeat guard's tick
        form.PTakClick(nullptr);
    }
    // All four names are out: the next "TAK" brings the first description.
    EXPECT_EQ(task.namesPresented, 4);
    EXPECT_EQ(Words(3), std::vector<std::string>(4));
    EXPECT_EQ(Words(0)[0], task.shuffledDescriptions[0].ToUtf8());
    EXPECT_EQ(task.descriptionsPresented, 1);
    EXPECT_EQ(task.selection, (TileRef{0, 0}));
}

TEST_F(Presentation, PicturesComeFromVBeforeFot) {
    // "kot" is stored twice: a 30 pixel wide picture under v:\, 20 under fot\.
    WriteArchive("POZIOM 1\n1 mleko kot\n2 buda pies\n3 las lis\n4 ser mysz\n",
                 {{"fot\\kot.jpg", MakeJpeg(20, 20)},
                  {"v:\\kot.jpg", MakeJpeg(30, 30)},
                  {"fot\\pies.jpg", MakeJpeg(20, 20)},
                  {"fot\\lis.jpg", MakeJpeg(20, 20)}});
    TTivornMainForm& form = Open();
    // The archive has exactly four pairs, so all of them are on the screen whatever the draw, and
    // the seed affects just their order.
    SeedRandom(6);
    form.StartScreen();
    const CCwiczenie& task = form.engine.task;
    for (int i = 0; i < 4; ++i) {
        const std::string name = task.pictureNames[static_cast<std::size_t>(i)].ToUtf8();
        TImage* image = form.pictureImage[i];
        EXPECT_TRUE(image->Visible());
        const int expected = name == "kot" ? 30 : name == "mysz" ? 0 : 20;
        EXPECT_EQ(image->Picture()->Width(), expected) << name;
    }
}

TEST_F(Presentation, ADamagedPictureLeavesTheScreenGoing) {
    // "kot" has bytes that do not decode and the other three have no picture at all. Neither may
    // stop the tiles from being filled or open a dialog.
    WriteArchive("POZIOM 1\n1 mleko kot\n2 buda pies\n3 las lis\n4 ser mysz\n",
                 {{"fot\\kot.jpg", "not a jpeg"}});
    TTivornMainForm& form = Open();
    SeedRandom(6);
    form.StartScreen();
    EXPECT_EQ(Words(3).size(), 4u);
    EXPECT_TRUE(form.tilePanel[3][3]->Visible());
    EXPECT_EQ(dialogs_.Count(), 0);
}

// Eight pairs, so each screen draws the four words the one before did not show.
// A picture that cannot be loaded must not leave the previous screen's in its panel.
TEST_F(Presentation, APictureThatDoesNotLoadLeavesItsPanelEmpty) {
    const std::vector<std::string> words = {"kot", "pies", "lis", "mysz",
                                            "koń", "lew",  "wół", "ser"};
    std::string descriptor = "POZIOM 1\n";
    for (const std::string& w : words)
        descriptor += "1 o_" + w + " " + w + "\n";
    const struct {
        const char* name;
        std::vector<std::string> pictured; // words with a picture in the archive
        bool cutShort;                     // the archive loses its data after the first screen
    } cases[] = {
        {"not in the archive", {"kot", "pies", "lis", "mysz"}, false},
        {"archive cut short on disk", words, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WriteArchive(descriptor, PicturesFor(c.pictured));
        TTivornMainForm& form = Open();
        SeedRandom(3);
        // Three screens are needed because the words alternate: the second screen shows the other
        // four, and the third comes back to the first four, now loading over panels that other
        // words have used.
        for (int screen = 0; screen < 3; ++screen) {
            SCOPED_TRACE(screen);
            form.StartScreen();
            for (int i = 0; i < 4; ++i) {
                const std::string name =
                    form.engine.task.pictureNames[static_cast<std::size_t>(i)].ToUtf8();
                // A picture is expected when the archive was given one and still has its data.
                // After the cut that holds for the first screen alone, so from then on all widths
                // must be 0.
                const bool loads =
                    std::find(c.pictured.begin(), c.pictured.end(), name) != c.pictured.end() &&
                    !(c.cutShort && screen > 0);
                EXPECT_EQ(form.pictureImage[i]->Picture()->Width(), loads ? 40 : 0) << name;
                EXPECT_TRUE(form.pictureImage[i]->Visible());
            }
            // The file shrinks to 64 bytes while the form is open, so the loads of the following
            // screens fail although the archive was complete when the form read it.
            if (c.cutShort && screen == 0)
                ASSERT_TRUE(QFile::resize(QString::fromStdString(Path("qel_Tivorn.dat")), 64));
        }
        // Destroys this case's form before the next round writes a new archive.
        form_.reset();
    }
}

TEST_F(Presentation, NothingLeftToDrawEndsTheTraining) {
    WriteArchive("POZIOM 1\n1 mleko kot\n2 buda pies\n3 las lis\n");
    TTivornMainForm& form = Open();
    SeedRandom(8);
    form.StartScreen();
    // Serves as a marker: a new screen would set the flag back to false, so finding it still true
    // at the end proves that none was started.
    form.userBreak = true;
    // The level's pool runs out the second time: the empty block moves it
    // down, and there is no level below the first.
    form.StartScreen();
    EXPECT_EQ(form.engine.task.exerciseState, StateTrainingEnd);
    EXPECT_EQ(form.engine.task.countdown, 7);
    EXPECT_EQ(form.LInfo->Caption().ToUtf8(), "KONIEC TRENINGU");
    // The message is placed from the window's height, here 512: the top is 512 / 3 = 170, the
    // second line is at 250, and the font size is 512 / 24 = 21.
    EXPECT_EQ(form.LInfo->Top(), 512 / 3);
    EXPECT_EQ(form.LSecInfo->Top(), 512 / 3 + 80);
    EXPECT_EQ(form.LInfo->Font()->Size(), 512 / 24);
    EXPECT_FALSE(form.CenterPanel->Visible());
    EXPECT_FALSE(form.LeftPanel->Visible());
    EXPECT_FALSE(form.RightPanel->Visible());
    EXPECT_TRUE(form.userBreak); // not a new screen
}

TEST_F(Presentation, ANewScreenForgetsTheLastOne) {
    TTivornMainForm& form = Open();
    SeedRandom(10);
    form.StartScreen();
    // From here to the second StartScreen the test dirties the state that a screen leaves behind,
    // so the checks below cannot pass on values that were merely never touched.
    form.SelectTileAt(3, 2);
    form.engine.task.selection = {3, 2};
    form.userBreak = true;
    form.insertToggle = true;
    form.nameSlotCorrect.fill(true);
    form.TimerOpoznienie->SetEnabled(true);
    // A copy, since the next StartScreen overwrites the names in the task. The engine's recent
    // words must then equal these four, in picture order.
    const auto before = form.engine.task.pictureNames;
    form.StartScreen();
    EXPECT_FALSE(form.userBreak);
    EXPECT_FALSE(form.insertToggle);
    EXPECT_FALSE(form.TimerOpoznienie->Enabled());
    EXPECT_EQ(form.nameSlotCorrect, (std::array<bool, 4>{}));
    EXPECT_EQ(form.engine.RecentWords().size(), 4u);
    for (std::size_t i = 0; i < 4; ++i)
        EXPECT_EQ(form.engine.RecentWords()[i], before[i]);
    EXPECT_EQ(VisibleFrame(), (TileRef{3, 0}));
}

} // namespace

namespace {

/// Paint events per widget while it lives.
class PaintCounts : public QObject {
public:
    // A filter on the application object sees the events of all widgets, so none has to be
    // registered by itself.
    PaintCounts() { QCoreApplication::instance()->installEventFilter(this); }
    ~PaintCounts() override { QCoreApplication::instance()->removeEventFilter(this); }
    bool eventFilter(QObject* object, QEvent* event) override {
        if (event->type() == QEvent::Paint) ++counts[object];
        // Returning false passes the event on. With true the widgets would never paint and the
        // count would be of paintings that did not happen.
        return false;
    }
    std::map<QObject*, int> counts;
};

} // namespace

TEST_F(Presentation, ANewScreenIsPaintedOnce) {
    TTivornMainForm& form = Open(1024, 768);
    QElapsedTimer waited;
    waited.start();
    // A window that is not exposed gets no paint events, so the test waits for the window system,
    // for at most five seconds.
    while (!(form.windowHandle() && form.windowHandle()->isExposed()) && waited.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    ASSERT_TRUE(form.windowHandle()->isExposed());
    // An earlier screen is started and its events are processed first, so that the paintings of
    // the first display are over before counting begins.
    form.StartScreen();
    QCoreApplication::processEvents();
    SeedRandom(3);
    PaintCounts paints;
    form.StartScreen();
    // Repaint requests are queued and merged until the event loop runs. A count above 1 therefore
    // means that something painted at once, or ran the loop, in the middle of StartScreen.
    QCoreApplication::processEvents();
    // Looking up a widget that was never painted gives 0, so this also fails when the picture is
    // not redrawn. The loop below sees only widgets that were painted at least once.
    EXPECT_EQ(paints.counts[form.pictureImage[0]], 1);
    for (const auto& [widget, count] : paints.counts)
        EXPECT_EQ(count, 1) << widget->metaObject()->className() << " "
                            << widget->objectName().toStdString();
}
