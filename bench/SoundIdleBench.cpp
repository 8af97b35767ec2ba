// Wake-ups of the process's other threads while nothing plays, after one short
// sound through the SDL sink (SDL's dummy driver when there is no device):
// range(0) 1 with the sink's own closing of the idle device, 0 with a device
// kept open the whole time, as before it was closed.
#include "platform/sound/SdlSoundSink.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <cstring>
#include <dirent.h>
#include <fstream>
#include <string>
#include <sys/syscall.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using namespace std::chrono_literals;

/// Context switches of every thread of this process but the calling one.
long long OtherThreadSwitches() {
    const std::string self = std::to_string(syscall(SYS_gettid));
    long long total = 0;
    DIR* dir = opendir("/proc/self/task");
    if (!dir) return -1;
    while (const dirent* entry = readdir(dir)) {
        if (entry->d_name[0] == '.' || self == entry->d_name) continue;
        std::ifstream status(std::string("/proc/self/task/") + entry->d_name + "/status");
        std::string line;
        while (std::getline(status, line)) {
            if (line.rfind("voluntary_ctxt_switches:", 0) == 0 ||
                line.rfind("nonvoluntary_ctxt_switches:", 0) == 0)
                total += std::stoll(line.substr(line.find(':') + 1));
        }
    }
    closedir(dir);
    return total;
}

std::vector<unsigned char> ShortWave() {
    constexpr int kRate = 22050;
    constexpr int kSamples = kRate / 5;
    std::vector<unsigned char> w(44 + kSamples * 2, 0);
    auto put32 = [&](int at, std::uint32_t v) { std::memcpy(&w[at], &v, 4); };
    auto put16 = [&](int at, std::uint16_t v) { std::memcpy(&w[at], &v, 2); };
    std::memcpy(&w[0], "RIFFxxxxWAVEfmt ", 16);
    put32(4, static_cast<std::uint32_t>(w.size() - 8));
    put32(16, 16);
    put16(20, 1);
    put16(22, 1);
    put32(24, kRate);
    put32(28, kRate * 2);
    put16(32, 2);
    put16(34, 16);
    std::memcpy(&w[36], "data", 4);
    put32(40, kSamples * 2);
    return w;
}

void BM_WakeUpsPer10sIdleAfterASound(benchmark::State& state) {
    const bool closing = state.range(0) != 0;
    SdlSoundSink sink(closing ? SdlSoundSink::kCloseDelay : std::chrono::hours(1));
    const auto wav = ShortWave();
    double wakeUps = 0;
    for (auto _ : state) {
        if (!sink.PlayMemory(wav.data(), wav.size(), SND_ASYNC | SND_MEMORY)) {
            state.SkipWithError("the sound did not play");
            return;
        }
        // The sound (200 ms) and the close delay are over before counting starts.
        std::this_thread::sleep_for(SdlSoundSink::kCloseDelay + 1500ms);
        const long long before = OtherThreadSwitches();
        std::this_thread::sleep_for(10s);
        wakeUps = static_cast<double>(OtherThreadSwitches() - before);
    }
    state.counters["wakeups_per_10s"] = wakeUps;
    state.counters["device_open"] = sink.DeviceOpen() ? 1 : 0;
}
BENCHMARK(BM_WakeUpsPer10sIdleAfterASound)
    ->Arg(1)
    ->Arg(0)
    ->Iterations(1)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();

} // namespace
