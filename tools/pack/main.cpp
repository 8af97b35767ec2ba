#include "pack/BuildCommand.h"
#include "pack/CheckCommand.h"
#include "pack/ListCommand.h"

#include <QCoreApplication>
#include <cstring>
#include <iostream>

namespace {

int Usage() {
    std::cerr << "usage: tivorn-pack build DIR ARCHIVE\n"
                 "       tivorn-pack list ARCHIVE\n"
                 "       tivorn-pack check ARCHIVE\n";
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    // Pictures are decoded into images, never shown: no screen is needed.
    QCoreApplication app(argc, argv);

    const std::string command = argc > 1 ? argv[1] : "";
    if (command == "build" && argc == 4)
        return BuildCommand(argv[2], argv[3]).Run(std::cout, std::cerr);
    if (command == "list" && argc == 3) return ListCommand(argv[2]).Run(std::cout, std::cerr);
    if (command == "check" && argc == 3) return CheckCommand(argv[2]).Run(std::cout, std::cerr);
    return Usage();
}
