// SPDX-License-Identifier: GPL-3.0-or-later
#include "pack/Help.h"

#include "controls/BarBitmaps.h"
#include "engine/TivornNames.h"
#include "pack/EntryName.h"

namespace {

// Holds the tool's help as fixed blocks of text, one per command plus the usage lines and the exit
// codes, and joins them into the full help, the help of one command, or the short reminder. The
// check text is the one block finished at run time, with names read from TivornNames and
// BarBitmaps. Nothing is printed here: each public function returns a new string, and the caller
// chooses the stream.
const char kUsage[] = "usage: tivorn-pack build [--fit PIXELS] DIR ARCHIVE\n"
                      "       tivorn-pack check [--json] [--strict] ARCHIVE\n"
                      "       tivorn-pack new DIR [ARCHIVE]\n"
                      "       tivorn-pack list ARCHIVE\n"
                      "       tivorn-pack extract [--force] ARCHIVE DIR\n"
                      "       tivorn-pack help [COMMAND]\n";

// The limits and type codes are typed in as text, so a change in the code that applies them does
// not reach this block and must be repeated here. The first line also repeats the command's line
// in kUsage; new arguments belong in both.
const char kBuild[] =
    "tivorn-pack build [--fit PIXELS] DIR ARCHIVE\n"
    "  Packs every file below DIR into the archive ARCHIVE. Each file becomes an\n"
    "  entry named by its path below DIR, with '\\' between folders and the name\n"
    "  in code page 1250 (fot/kot.jpg becomes fot\\kot.jpg); the type comes from\n"
    "  the extension (.txt 1, .jpg/.jpeg 2, .wav 3, .bmp 4, others 255).\n"
    "  Before anything is written it gives the verdict check gives (see check):\n"
    "  problems stop it, warnings are printed and the archive is written. It adds:\n"
    "  no two names differ only in letter case; every name fits code page 1250;\n"
    "  the directory fits in the first 262144 bytes and the archive in 2 GiB (by\n"
    "  the files' sizes, before reading).\n"
    "  A UTF-8 descriptor (a byte-order mark, or valid UTF-8 with a letter of\n"
    "  more than one byte) is stored converted to code page 1250; a character\n"
    "  the code page lacks is a problem named by its line and column.\n"
    "  --fit PIXELS stores each JPEG whose longer side is over PIXELS, or whose\n"
    "  EXIF orientation turns it, re-encoded upright at that size, its aspect\n"
    "  kept (for example --fit 1024 for photographs).\n"
    "  Left out, each with a note: .dat files (archives, an earlier build too),\n"
    "  symbolic links that lead out of DIR, into a loop or nowhere, and\n"
    "  anything that is not a regular file. ARCHIVE may not lie inside DIR.\n"
    "  The archive is written to a new file beside ARCHIVE and renamed over it\n"
    "  at the end: ARCHIVE changes only when the whole archive is written.\n";

// Not complete by itself: "listed below" points at the sounds and bitmaps that NeededFiles() adds,
// so this block is to be shown through Check().
const char kCheck[] =
    "tivorn-pack check [--json] [--strict] ARCHIVE\n"
    "  Reads the archive as the exercise does and reports every finding with\n"
    "  its place.\n"
    "  Problems (the exercise cannot use the archive; exit 1): descriptor lines\n"
    "  that break the format (line number and cause: headings POZIOM or ZESTAWY\n"
    "  with numbers 1 to 22 in order without gaps, no item line before the first\n"
    "  heading, tokens of at most 25 and lines of at most 9998 characters, code\n"
    "  page 1250 text, no \"#\" comment lines: the format has no comments),\n"
    "  entries whose names clash when case is ignored, pictures and sounds that\n"
    "  do not decode (with the decoder's reason, also bitmaps whose pixel data\n"
    "  is shorter than their header says).\n"
    "  Warnings (the exercise runs without it; exit 0, with --strict 1): fewer\n"
    "  than 22 levels, levels with fewer than 4 items, levels where fewer than 4\n"
    "  items can share a screen (a screen's items differ in word, associated\n"
    "  word and picture, with associations off too: \"1 kot\" items have equal,\n"
    "  empty, associated words), each item whose picture fot\\NAME.jpg (or\n"
    "  v:\\NAME.jpg) is missing, missing sounds and bitmaps (listed below),\n"
    "  JPEGs over 2000 pixels on their longer side.\n"
    "  Prints one line per level (\"POZIOM 3: 4 items\"), then \"problem: PLACE:\n"
    "  CAUSE\" and \"warning: PLACE: CAUSE\" lines, then \"complete: N entries\",\n"
    "  \"usable: N entries, M warning(s)\" or \"N problem(s), M warning(s)\". With\n"
    "  --json the same report is one JSON object with archive, entries, usable,\n"
    "  complete, levels [{heading, items}], problems [{place, problem}] and\n"
    "  warnings [{place, warning}].\n";

// The columns must stay in the order ListCommand::Run writes them. NAME comes last because it may
// hold blanks itself: a reader splits at the first four blanks and takes the rest whole. The
// doubled backslashes print as one; a single one before n would break the line instead of showing
// the escape.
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

// The default archive is only described here. NewCommand's constructor has no default for it, so
// the caller has to supply the path when ARCHIVE is left out.
const char kNew[] = "tivorn-pack new DIR [ARCHIVE]\n"
                    "  Writes a starter folder for content of one's own: qel_Tivorn.txt (UTF-8)\n"
                    "  with two levels of four items, a picture per item in fot/, the sounds and\n"
                    "  the std/ bitmaps, all taken from the demo archive ARCHIVE (by default\n"
                    "  qel_Tivorn.dat in the program folder). DIR must be new or empty (an\n"
                    "  empty name is refused); when a file cannot be written, what was written\n"
                    "  is removed again.\n";

// Shared by the full help and each command's help, so the wording has to hold for all commands.
// The numbers are those the Run methods return; ListCommand, for one, uses only 0 and 2.
const char kExitCodes[] = "Exit codes:\n"
                          "  0  done; for check: no problem found (warnings may be printed;\n"
                          "     with --strict none either)\n"
                          "  1  problems found (each is printed with its place); for build,\n"
                          "     extract and new nothing was written\n"
                          "  2  usage error, or a file that cannot be read or written, or\n"
                          "     that is not an archive (the message names the file and the\n"
                          "     reason)\n";

/// The files the exercise loads besides the descriptor and the pictures.
std::string NeededFiles() {
    std::string text = "  Sounds the exercise plays:\n";
    for (const char* sound : TivornNames::kSounds)
        text += std::string("    ") + sound + "\n";
    text += "  Bitmaps the control bar and its clock load:\n";
    // Three blanks, because each name brings its own blank in front: names start in column five,
    // level with the sounds above.
    std::string line = "   ";
    for (const AnsiString& name : BarBitmaps::All()) {
        const std::string shown = EntryName::Printable(name);
        // Wraps before a line would pass 78 bytes. With names of 10 bytes, six bring the line to 3
        // + 6 * 11 = 69; a seventh would make 80, so it starts the next line. Bytes are counted,
        // not characters, so a name with letters outside ASCII wraps a little early.
        if (line.size() + 1 + shown.size() > 78) {
            text += line + "\n";
            line = "   ";
        }
        line += " " + shown;
    }
    // The loop stores a line only when the next name does not fit, so the last line is still
    // pending and is added here.
    return text + line + "\n";
}

// A function rather than a constant, so that the names come from the tables at each call and
// follow them when they change.
std::string Check() {
    return kCheck + NeededFiles();
}

} // namespace

// The leading std::string makes every + a string append; two character arrays cannot be added.
// Each block ends in a line break, so the extra one between them gives an empty line.
std::string Help::Overview() {
    return std::string(
               "tivorn-pack: builds, checks, lists and extracts the exercise's resource archive\n"
               "(qel_Tivorn.dat), and starts a folder of content of one's own.\n\n") +
           kUsage + "\n" + kBuild + "\n" + Check() + "\n" + kList + "\n" + kExtract + "\n" + kNew +
           "\n" +
           "tivorn-pack help [COMMAND], --help, -h\n  Prints this help, or one command's.\n\n" +
           kExitCodes;
}

// Matches the name exactly, letter case included: "Build" finds nothing. "help" finds nothing
// either, as its paragraph exists only in Overview(). The Check() branch makes the whole choice a
// std::string, and its list is built only when that branch is taken.
std::string Help::ForCommand(const std::string& command) {
    const std::string text = command == "build"     ? kBuild
                             : command == "check"   ? Check()
                             : command == "list"    ? kList
                             : command == "extract" ? kExtract
                             : command == "new"     ? kNew
                                                    : "";
    // The exit codes follow only a text that was found. Added without this test, they would make
    // the answer for an unknown command non-empty, and the caller could no longer tell it apart.
    return text.empty() ? text : text + "\n" + kExitCodes;
}

std::string Help::Usage() {
    return std::string(kUsage) + "tivorn-pack --help tells more.\n";
}
