// SPDX-License-Identifier: GPL-3.0-or-later
#include "pack/BuildCommand.h"
#include "pack/CheckCommand.h"
#include "pack/ExtractCommand.h"
#include "pack/Help.h"
#include "pack/ListCommand.h"
#include "pack/NewCommand.h"

#include "engine/TivornNames.h"
#include "platform/files/InstallLayout.h"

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

/// Takes `flag` and the number after it out of `args`: 0 when absent, -1 when
/// the number is missing or not a positive integer.
int TakeNumber(std::vector<std::string>& args, const char* flag) {
    for (auto it = args.begin(); it != args.end(); ++it)
        if (*it == flag) {
            int value = -1;
            if (it + 1 != args.end()) {
                const std::string& text = *(it + 1);
                std::size_t used = 0;
                try {
                    value = std::stoi(text, &used);
                } catch (const std::exception&) {
                    value = -1;
                }
                if (used != text.size() || value <= 0) value = -1;
                args.erase(it, it + 2);
            } else {
                args.erase(it);
            }
            return value;
        }
    return 0;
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
    const bool strict = command == "check" && TakeFlag(args, "--strict");
    const bool force = command == "extract" && TakeFlag(args, "--force");
    const int fit = command == "build" ? TakeNumber(args, "--fit") : 0;
    if (fit < 0) return UsageError("--fit needs a number of pixels");
    for (const std::string& a : args)
        if (a.size() > 1 && a[0] == '-') return UsageError("unknown option " + a);
    if (command == "build" && args.size() == 2)
        return BuildCommand(args[0], args[1], fit).Run(std::cout, std::cerr);
    if (command == "list" && args.size() == 1)
        return ListCommand(args[0]).Run(std::cout, std::cerr);
    if (command == "check" && args.size() == 1)
        return CheckCommand(args[0], json, strict).Run(std::cout, std::cerr);
    if (command == "new" && (args.size() == 1 || args.size() == 2)) {
        // The demo archive in the program folder: beside the packer in a build
        // tree, in the installed program folder otherwise.
        const std::string demo = args.size() == 2
                                     ? args[1]
                                     : (HostProgramFolder(QCoreApplication::applicationDirPath()) +
                                        "/" + TivornNames::kArchive)
                                           .toStdString();
        return NewCommand(args[0], demo).Run(std::cout, std::cerr);
    }
    if (command == "extract" && args.size() == 2)
        return ExtractCommand(args[0], args[1], force).Run(std::cout, std::cerr);
    if (command.empty()) return UsageError("no command given");
    if (Help::ForCommand(command).empty()) return UsageError("no command \"" + command + "\"");
    return UsageError("wrong arguments for " + command);
}
