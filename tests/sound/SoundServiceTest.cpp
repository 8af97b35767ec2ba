// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/sound/RecordingSoundSink.h"
#include "platform/sound/SdlSoundSink.h"

#include <chrono>
#include <cstdint>
#include <cstring>
#include <gtest/gtest.h>
#include <thread>
#include <vector>

namespace {

// A short 16-bit mono PCM WAV image.
std::vector<unsigned char> Wave(int samples, int rate = 22050) {
    // The header takes 44 bytes and each sample two, so Wave(100) is 244 bytes long and its RIFF
    // size field holds 236, the length without the first eight bytes.
    std::vector<unsigned char> w(44 + samples * 2, 0);
    auto put32 = [&](int at, std::uint32_t v) { std::memcpy(&w[at], &v, 4); };
    auto put16 = [&](int at, std::uint16_t v) { std::memcpy(&w[at], &v, 2); };
    std::memcpy(&w[0], "RIFF", 4);
    put32(4, static_cast<std::uint32_t>(w.size() - 8));
    std::memcpy(&w[8], "WAVEfmt ", 8);
    put32(16, 16);
    put16(20, 1);
    put16(22, 1);
    put32(24, rate);
    // Bytes per second: one channel of two bytes, so 22050 Hz gives 44100.
    put32(28, rate * 2);
    put16(32, 2);
    put16(34, 16);
    std::memcpy(&w[36], "data", 4);
    put32(40, samples * 2);
    // A ramp from 0 to 19600 that restarts every 50 samples, which is a 441 Hz tone at the default
    // rate.
    for (int i = 0; i < samples; ++i)
        put16(44 + i * 2, static_cast<std::uint16_t>((i % 50) * 400));
    return w;
}

} // namespace

TEST(SoundService, PlaySoundRoutesToTheInstalledSink) {
    RecordingSoundSink sink;
    ScopedSoundSink scoped(sink);
    const auto wav = Wave(100);
    EXPECT_NE(PlaySoundA(wav.data(), wav.size(), SND_ASYNC | SND_MEMORY), 0);
    EXPECT_TRUE(sink.Playing());
    // A null sound is the request to stop; the sink logs it as a Stop call, not as a Memory call.
    EXPECT_NE(PlaySoundA(nullptr, 0, 0), 0);
    EXPECT_FALSE(sink.Playing());
    EXPECT_EQ(sndPlaySoundA("/x/y.wav", SND_ASYNC), 0);
    // The file request returned 0 but is still recorded, hence three calls.
    ASSERT_EQ(sink.Calls().size(), 3u);
    EXPECT_EQ(sink.Calls()[0].kind, RecordingSoundSink::Call::Memory);
    EXPECT_EQ(sink.Calls()[0].flags, SND_ASYNC | SND_MEMORY);
    EXPECT_EQ(sink.Calls()[0].bytes, wav);
    EXPECT_EQ(sink.Calls()[1].kind, RecordingSoundSink::Call::Stop);
    EXPECT_EQ(sink.Calls()[2].path, "/x/y.wav");
}

TEST(SdlSoundSink, PlaysWaveImagesOnTheDummyDriverAndRefusesOtherBytes) {
    SdlSoundSink sink;
    std::vector<unsigned char> wav = Wave(2205);
    EXPECT_EQ(sink.PlayMemory(wav.data(), wav.size(), SND_ASYNC | SND_MEMORY), 1);
    // The image is queued at once: the caller may reuse its memory after a stop.
    sink.Stop();
    std::fill(wav.begin(), wav.end(), 0);
    // The RIFF and WAVE tags are right, but no fmt or data chunk follows, so matching tags alone
    // must not be enough.
    const char junk[] = "RIFF....WAVEjunk";
    EXPECT_EQ(sink.PlayMemory(junk, sizeof junk, SND_ASYNC | SND_MEMORY), 0);
    EXPECT_EQ(sink.PlayMemory(nullptr, 0, SND_ASYNC), 0);
    EXPECT_EQ(sink.PlayFile("/no/such/file.wav", SND_ASYNC), 0);
}

TEST(SdlSoundSink, ChunkSizesBeyondTheImagePlayWhatItHolds) {
    SdlSoundSink sink;
    // Damaged size fields (RIFF, fmt, data): the sound plays the samples the
    // image holds; a fmt chunk that swallows the rest leaves no samples.
    for (const int field : {4, 16, 40}) {
        std::vector<unsigned char> wav = Wave(2205);
        // The top bit is set, so the value far exceeds the 4454-byte image and would turn negative
        // in a signed 32-bit size.
        const std::uint32_t huge = 0xB6000000u;
        std::memcpy(&wav[field], &huge, 4);
        const int played = sink.PlayMemory(wav.data(), wav.size(), SND_ASYNC | SND_MEMORY);
        EXPECT_EQ(played, field == 16 ? 0 : 1) << field;
    }
    sink.Stop();
}

TEST(SdlSoundSink, RatesNoSoundIsRecordedAtAreRefused) {
    SdlSoundSink sink;
    // Both ends of the accepted range, 4000 and 384000 Hz, are paired with the nearest refused
    // rate outside it.
    const struct {
        int rate;
        int played;
    } cases[] = {{1, 0}, {3999, 0}, {4000, 1}, {8000, 1}, {384000, 1}, {384001, 0}, {22050, 1}};
    for (const auto& c : cases) {
        const auto wav = Wave(64, c.rate);
        EXPECT_EQ(sink.PlayMemory(wav.data(), wav.size(), SND_ASYNC | SND_MEMORY), c.played)
            << c.rate;
    }
}

TEST(SdlSoundSink, SynchronousPlayReturnsAfterTheSound) {
    SdlSoundSink sink;
    const auto wav = Wave(441); // 20 ms
    // Without SND_ASYNC the call is synchronous.
    EXPECT_EQ(sink.PlayMemory(wav.data(), wav.size(), SND_MEMORY), 1);
}

// The sink's time, moved by the test: when the device closes depends on that time
// and on the device having played its queue, never on how fast the machine runs.
struct VirtualTime {
    SdlSoundSink::Clock::time_point now{};
    SdlSoundSink::Now Reader() {
        return [this] { return now; };
    }
};

// The device's own event: its queue played out.
void WaitUntilPlayed(const SdlSoundSink& sink) {
    while (sink.Playing())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

TEST(SdlSoundSink, TheDeviceClosesWhenNothingPlaysAndOpensForTheNextSound) {
    // An open device wakes SDL's audio thread every buffer, sound or not.
    using namespace std::chrono_literals;
    VirtualTime time;
    SdlSoundSink sink(50ms, time.Reader());
    const auto wav = Wave(441); // 20 ms
    const auto openAfter = [&](std::chrono::milliseconds later) {
        time.now += later;
        sink.CloseIfDue();
        return sink.DeviceOpen();
    };
    ASSERT_EQ(sink.PlayMemory(wav.data(), wav.size(), SND_ASYNC | SND_MEMORY), 1);
    EXPECT_TRUE(sink.DeviceOpen());
    WaitUntilPlayed(sink);
    EXPECT_TRUE(openAfter(69ms)); // the sound's 20 ms and the delay
    EXPECT_FALSE(openAfter(1ms));
    // Stopped at once: closed after the delay as well, and a new sound opens it again.
    ASSERT_EQ(sink.PlayMemory(wav.data(), wav.size(), SND_ASYNC | SND_MEMORY), 1);
    sink.Stop();
    EXPECT_TRUE(openAfter(49ms));
    EXPECT_FALSE(openAfter(1ms));
    EXPECT_EQ(sink.PlayMemory(wav.data(), wav.size(), SND_MEMORY), 1);
    WaitUntilPlayed(sink);
    EXPECT_TRUE(openAfter(69ms));
    EXPECT_FALSE(openAfter(1ms));
}

TEST(SdlSoundSink, ALongSoundKeepsItsDeviceUntilItEnds) {
    using namespace std::chrono_literals;
    VirtualTime time;
    SdlSoundSink sink(50ms, time.Reader());
    const auto wav = Wave(8820); // 400 ms
    ASSERT_EQ(sink.PlayMemory(wav.data(), wav.size(), SND_ASYNC | SND_MEMORY), 1);
    for (const auto later : {200ms, 249ms}) {
        time.now += later;
        sink.CloseIfDue();
        EXPECT_TRUE(sink.DeviceOpen()) << later.count();
    }
    // Due now; closed once the device has played it all.
    time.now += 1ms;
    WaitUntilPlayed(sink);
    sink.CloseIfDue();
    EXPECT_FALSE(sink.DeviceOpen());
}

TEST(SdlSoundSink, OnTheSteadyClockItsOwnThreadClosesTheDevice) {
    using namespace std::chrono_literals;
    SdlSoundSink sink(10ms);
    const auto wav = Wave(441);
    ASSERT_EQ(sink.PlayMemory(wav.data(), wav.size(), SND_ASYNC | SND_MEMORY), 1);
    // However long that takes: a device never closed ends the test by the suite's timeout.
    while (sink.DeviceOpen())
        std::this_thread::sleep_for(1ms);
    EXPECT_EQ(sink.PlayMemory(wav.data(), wav.size(), SND_ASYNC | SND_MEMORY), 1);
    EXPECT_TRUE(sink.DeviceOpen());
}
