#include "pack/BuildCommand.h"
#include "pack/CheckCommand.h"
#include "pack/ExtractCommand.h"
#include "pack/Help.h"
#include "pack/ListCommand.h"

#include <QCoreApplication>
#include <csignal>
#include <iostream>
#include <string>
#include <vector>

namespace {

int UsageError(const std::string& why) {
    std::cerr << "tivorn-pack: " << why << '\n' << Help::Usage();
    return 2;
}

/// Takes `flag` out of `args` when present.
bool TakeFlag(std::vector<std::string>& args, const char* flag) {
    for (auto it = args.begin(); it != args.end(); ++it)
        if (*it == flag) {
            args.erase(it);
            return true;
        }
    return false;
}

} // namespace

int main(int argc, char** argv) {
    // A write beyond the file size limit must fail as an error we clean up
    // after, not kill the process with the temporary file left behind.
    std::signal(SIGXFSZ, SIG_IGN);
    // Pictures are decoded into images, never shown: no screen is needed.
    QCoreApplication app(argc, argv);

    std::vector<std::string> args(argv + 1, argv + argc);
    const std::string command = args.empty() ? "" : args.front();
    if (!args.empty()) args.erase(args.begin());

    if (command == "--help" || command == "-h" || (command == "help" && args.empty())) {
        std::cout << Help::Overview();
        return 0;
    }
    if (command == "help") {
        const std::string text = args.size() == 1 ? Help::ForCommand(args[0]) : "";
        if (text.empty()) return UsageError("no command \"" + args[0] + "\"");
        std::cout << text;
        return 0;
    }
    const bool json = command == "check" && TakeFlag(args, "--json");
    const bool force = command == "extract" && TakeFlag(args, "--force");
    for (const std::string& a : args)
        if (a.size() > 1 && a[0] == '-') return UsageError("unknown option " + a);
    if (command == "build" && args.size() == 2)
        return BuildCommand(args[0], args[1]).Run(std::cout, std::cerr);
    if (command == "list" && args.size() == 1)
        return ListCommand(args[0]).Run(std::cout, std::cerr);
    if (command == "check" && args.size() == 1)
        return CheckCommand(args[0], json).Run(std::cout, std::cerr);
    if (command == "extract" && args.size() == 2)
        return ExtractCommand(args[0], args[1], force).Run(std::cout, std::cerr);
    if (command.empty()) return UsageError("no command given");
    if (Help::ForCommand(command).empty()) return UsageError("no command \"" + command + "\"");
    return UsageError("wrong arguments for " + command);
}
