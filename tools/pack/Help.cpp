#include "pack/Help.h"

namespace {

const char kUsage[] = "usage: tivorn-pack build DIR ARCHIVE\n"
                      "       tivorn-pack check [--json] ARCHIVE\n"
                      "       tivorn-pack list ARCHIVE\n"
                      "       tivorn-pack extract [--force] ARCHIVE DIR\n"
                      "       tivorn-pack help [COMMAND]\n";

const char kBuild[] =
    "tivorn-pack build DIR ARCHIVE\n"
    "  Packs every file below DIR into the archive ARCHIVE. Each file becomes an\n"
    "  entry named by its path below DIR, with '\\' between folders and the name\n"
    "  in code page 1250 (fot/kot.jpg becomes fot\\kot.jpg); the type comes from\n"
    "  the extension (.txt 1, .jpg/.jpeg 2, .wav 3, .bmp 4, others 255).\n"
    "  Before anything is written it checks: DIR holds qel_Tivorn.txt and that\n"
    "  descriptor passes the syntax check (see check); no two names differ only\n"
    "  in letter case; every name fits code page 1250; every JPEG and BMP\n"
    "  decodes and every WAV plays; the directory fits in the first 262144\n"
    "  bytes and the archive in 2 GiB (by the files' sizes, before reading).\n"
    "  Left out, each with a note: .dat files (archives, an earlier build too),\n"
    "  symbolic links that lead out of DIR, into a loop or nowhere, and\n"
    "  anything that is not a regular file. ARCHIVE may not lie inside DIR.\n"
    "  The archive is written to a new file beside ARCHIVE and renamed over it\n"
    "  at the end: ARCHIVE changes only when the whole archive is written.\n";

const char kCheck[] = "tivorn-pack check [--json] ARCHIVE\n"
                      "  Reads the archive as the exercise does and reports every problem with\n"
                      "  its place: descriptor lines that break the format (line number and\n"
                      "  cause: headings POZIOM or ZESTAWY with numbers 1 to 22 in order without\n"
                      "  gaps, no item line before the first heading, tokens of at most 25 and\n"
                      "  lines of at most 9998 characters, code page 1250 text, no \"#\" comment\n"
                      "  lines: the format has no comments), levels with fewer than 4 items,\n"
                      "  fewer than 22 levels, each item whose picture fot\\NAME.jpg (or\n"
                      "  v:\\NAME.jpg) is missing, the exercise's sounds that are missing,\n"
                      "  entries whose names clash when case is ignored, pictures and sounds\n"
                      "  that do not decode (with the decoder's reason, also bitmaps whose\n"
                      "  pixel data is shorter than their header says).\n"
                      "  Prints one line per level (\"POZIOM 3: 4 items\"), then one line\n"
                      "  \"problem: PLACE: CAUSE\" per problem, then \"complete: N entries\" or\n"
                      "  \"N problem(s)\". With --json the same report is one JSON object with\n"
                      "  archive, entries, complete, levels [{heading, items}] and problems\n"
                      "  [{place, problem}].\n";

const char kList[] = "tivorn-pack list ARCHIVE\n"
                     "  Prints the directory as the exercise reads it, one line per entry in\n"
                     "  lookup order (names compared ignoring case), five columns separated by\n"
                     "  one blank, the name taking the rest of the line:\n"
                     "    INDEX   the entry's index, from 0\n"
                     "    TYPE    type code: 1 text, 2 JPEG, 3 WAV, 4 BMP, 255 not stated\n"
                     "    SIZE    data size in bytes\n"
                     "    OFFSET  position of the data from the start of the file\n"
                     "    NAME    the name as stored, in UTF-8; control characters are shown\n"
                     "            as \\n, \\r, \\t or \\xNN, so every entry takes one line\n"
                     "  A file that is not an archive (a count that cannot be, a directory\n"
                     "  that runs past the file, names that are not text) is refused.\n";

const char kExtract[] =
    "tivorn-pack extract [--force] ARCHIVE DIR\n"
    "  Writes every entry back as a file below DIR (made if missing) under its\n"
    "  stored name, folders from the '\\' parts, so that build DIR gives the\n"
    "  same archive byte for byte. Refused, and then nothing is written: names\n"
    "  that would leave DIR (\"..\" parts, a leading '\\'), names that cannot be\n"
    "  the same file name again, entries whose data lies outside the archive,\n"
    "  and files that exist already; --force replaces existing files.\n"
    "  Symbolic links below DIR are never followed.\n";

const char kExitCodes[] = "Exit codes:\n"
                          "  0  done; for check: no problem found\n"
                          "  1  problems found (each is printed with its place); for build and\n"
                          "     extract nothing was written\n"
                          "  2  usage error, or a file that cannot be read or written, or\n"
                          "     that is not an archive (the message names the file and the\n"
                          "     reason)\n";

} // namespace

std::string Help::Overview() {
    return std::string("tivorn-pack: builds, checks, lists and extracts the exercise's resource\n"
                       "archive (qel_Tivorn.dat).\n\n") +
           kUsage + "\n" + kBuild + "\n" + kCheck + "\n" + kList + "\n" + kExtract + "\n" +
           "tivorn-pack help [COMMAND], --help, -h\n  Prints this help, or one command's.\n\n" +
           kExitCodes;
}

std::string Help::ForCommand(const std::string& command) {
    const char* text = command == "build"     ? kBuild
                       : command == "check"   ? kCheck
                       : command == "list"    ? kList
                       : command == "extract" ? kExtract
                                              : nullptr;
    return text ? std::string(text) + "\n" + kExitCodes : std::string();
}

std::string Help::Usage() {
    return std::string(kUsage) + "tivorn-pack --help tells more.\n";
}
