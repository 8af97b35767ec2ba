// SPDX-License-Identifier: GPL-3.0-or-later
#include "archive/ArchiveFixture.h"
#include "common/TestMedia.h"

#include "archive/ResDatFile.h"
#include "platform/sound/RecordingSoundSink.h"

#include <sys/stat.h>

namespace {

using Call = RecordingSoundSink::Call;

// Checks how RESDATFILE hands sounds to the player and when it stops them. The fixture writes an
// archive with two real waves and three entries that cannot be played, while scoped_ routes sound
// calls into sink_, which records them in order. Tests open the archive, play by name, index or
// path, then compare return values with the recorded calls. Archives are locals of the test body,
// so a Stop from their destructors still reaches a living sink.
class PlayWaveTest : public ArchiveFixture {
protected:
    PlayWaveTest() {
        ArchiveWriter w;
        w.Add(AnsiString::FromUtf8("_ping_dobrze.wav").Bytes(), first_)
            .Add(AnsiString::FromUtf8("MINĄŁ CZAS.WAV").Bytes(), second_)
            .Add("not-a-wave.wav", "RIFX....")
            .AddRaw("beyond.wav", 0, 100000)
            .AddRaw("negative.wav", 0, -1);
        path_ = Write(w);
    }

    /// Kinds of the calls made since the call numbered `from`.
    std::vector<Call::Kind> Kinds(std::size_t from = 0) const {
        std::vector<Call::Kind> kinds;
        // Passing an earlier Calls().size() as `from` leaves out the calls before it; the result
        // is empty when nothing was added since.
        for (std::size_t i = from; i < sink_.Calls().size(); ++i)
            kinds.push_back(sink_.Calls()[i].kind);
        return kinds;
    }
    std::vector<unsigned char> Bytes(const std::string& s) const { return {s.begin(), s.end()}; }

    const std::string first_ = MakeWave(400, 0x10);
    const std::string second_ = MakeWave(200, 0x20);
    std::string path_;
    // Must stay declared before scoped_, which holds on to it: members are destroyed in reverse
    // order, so scoped_ goes first.
    RecordingSoundSink sink_;
    ScopedSoundSink scoped_{sink_};
};

TEST_F(PlayWaveTest, SecondSoundStopsTheFirstBeforeItsBufferIsReused) {
    RESDATFILE archive(path_);
    EXPECT_NE(archive.PlayWave("_ping_dobrze.wav", SND_ASYNC), 0);
    EXPECT_NE(archive.PlayWave(AnsiString::FromUtf8("minął czas.wav"), SND_ASYNC), 0);
    // A Stop comes before the first sound too, when nothing is playing yet, so the two Memory
    // calls sit at indexes 1 and 3.
    ASSERT_EQ(Kinds(), (std::vector{Call::Stop, Call::Memory, Call::Stop, Call::Memory}));
    EXPECT_EQ(sink_.Calls()[1].bytes, Bytes(first_));
    EXPECT_EQ(sink_.Calls()[1].flags, SND_ASYNC | SND_MEMORY);
    EXPECT_EQ(sink_.Calls()[3].bytes, Bytes(second_));
    EXPECT_EQ(sink_.PlayingBytes(), Bytes(second_));
}

TEST_F(PlayWaveTest, MissingOrUnusableSoundLeavesThePlayingOneAlone) {
    RESDATFILE archive(path_);
    ASSERT_NE(archive.PlayWave("_ping_dobrze.wav", SND_ASYNC), 0);
    const std::size_t before = sink_.Calls().size();
    // An unknown name gives -1, while a name that is found but whose data lies outside the file
    // gives 0.
    const struct {
        const char* name;
        int result;
    } cases[] = {{"brak.wav", -1}, {"beyond.wav", 0}, {"negative.wav", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(archive.PlayWave(c.name, SND_ASYNC), c.result);
        // Not even a Stop may be recorded: the entry has to be checked before the current sound is
        // interrupted.
        EXPECT_EQ(sink_.Calls().size(), before);
        EXPECT_EQ(sink_.PlayingBytes(), Bytes(first_));
    }
    EXPECT_EQ(archive.PlayWaveAt(-1, SND_ASYNC), 0);
    EXPECT_EQ(archive.PlayWaveAt(archive.Count(), SND_ASYNC), 0);
    EXPECT_EQ(sink_.Calls().size(), before);
}

TEST_F(PlayWaveTest, TruncatedSoundIsNotUsable) {
    ArchiveWriter w;
    w.Add("cut.wav", MakeWave(100)).TruncateBy(10);
    RESDATFILE archive(Write(w, "cut.dat"));
    EXPECT_EQ(archive.PlayWave("cut.wav", SND_ASYNC), 0);
    EXPECT_FALSE(sink_.Playing());
}

TEST_F(PlayWaveTest, ResultIsThePlatformsAnswer) {
    RESDATFILE archive(path_);
    EXPECT_EQ(archive.PlayWave("not-a-wave.wav", SND_ASYNC), 0);
    // The entry's bytes lie within the file, so they do reach the sink; the 0 is the sink's
    // refusal of the content, after the earlier sound was stopped.
    EXPECT_EQ(Kinds(), (std::vector{Call::Stop, Call::Memory}));
    EXPECT_EQ(archive.PlayWaveAt(archive.FindEntry("_ping_dobrze.wav"), SND_ASYNC), 1);
}

TEST_F(PlayWaveTest, FromFilePlaysThePathAndMapsFailureToMinusOne) {
    RESDATFILE archive(path_);
    EXPECT_EQ(archive.PlayWave("/nowhere/ping.wav", SND_ASYNC, true), -1);
    // Playing from a path records no Stop, and the flags arrive without SND_MEMORY.
    ASSERT_EQ(Kinds(), (std::vector{Call::File}));
    EXPECT_EQ(sink_.Calls()[0].path, "/nowhere/ping.wav");
    EXPECT_EQ(sink_.Calls()[0].flags, SND_ASYNC);

    // A pipe is never handed to the player, which would wait for a writer.
    const std::string pipe = Path("pipe.wav");
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    EXPECT_EQ(archive.PlayWave(AnsiString(pipe), SND_ASYNC, true), -1);
    EXPECT_EQ(archive.PlayWave(AnsiString(Path("")), SND_ASYNC, true), -1);
    // The one call is still that of the missing path: the pipe and the folder were turned away
    // before the sink.
    EXPECT_EQ(sink_.Calls().size(), 1u);
}

TEST_F(PlayWaveTest, DestroyingTheArchiveStopsOnlyItsOwnSound) {
    auto a = std::make_unique<RESDATFILE>(path_);
    auto b = std::make_unique<RESDATFILE>(path_);
    ASSERT_NE(a->PlayWave("_ping_dobrze.wav", SND_ASYNC), 0);
    std::size_t before = sink_.Calls().size();
    b.reset();
    EXPECT_EQ(sink_.Calls().size(), before);
    a.reset();
    EXPECT_EQ(Kinds(before), (std::vector{Call::Stop}));
    EXPECT_FALSE(sink_.Playing());

    // Once another archive plays, the first one's buffer is no longer in use.
    a = std::make_unique<RESDATFILE>(path_);
    b = std::make_unique<RESDATFILE>(path_);
    ASSERT_NE(a->PlayWave("_ping_dobrze.wav", SND_ASYNC), 0);
    ASSERT_NE(b->PlayWave(AnsiString::FromUtf8("minął czas.wav"), SND_ASYNC), 0);
    before = sink_.Calls().size();
    a.reset();
    // Playing through b took the sound over from a, so a Stop from a's destructor would now
    // silence b.
    EXPECT_EQ(sink_.Calls().size(), before);
    EXPECT_EQ(sink_.PlayingBytes(), Bytes(second_));
}

} // namespace
