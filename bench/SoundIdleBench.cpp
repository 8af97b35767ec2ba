// SPDX-License-Identifier: GPL-3.0-or-later
// Wake-ups of the process's other threads while nothing plays, after the demo's
// answer ping through the SDL sink (SDL's dummy driver when there is no device):
// range(0) 1 with the sink's own closing of the idle device, 0 with a device
// kept open the whole time, as before it was closed.
#include "archive/ResDatFile.h"
#include "platform/sound/SdlSoundSink.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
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

void BM_WakeUpsPer10sIdleAfterASound(benchmark::State& state) {
    const bool closing = state.range(0) != 0;
    SdlSoundSink sink(closing ? SdlSoundSink::kCloseDelay : std::chrono::hours(1));
    // The demo's answer ping, as a verdict plays it.
    RESDATFILE demo(TIVORN_DEMO_ARCHIVE);
    std::vector<unsigned char> wav;
    if (!demo.ReadEntry(demo.FindEntry("_ping_dobrze.wav"), wav)) {
        state.SkipWithError("no _ping_dobrze.wav in the demo archive");
        return;
    }
    double wakeUps = 0;
    for (auto _ : state) {
        if (!sink.PlayMemory(wav.data(), wav.size(), SND_ASYNC | SND_MEMORY)) {
            state.SkipWithError("the sound did not play");
            return;
        }
        // The ping (well under a second) and the close delay are over before counting starts.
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
