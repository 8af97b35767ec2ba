// SPDX-License-Identifier: GPL-3.0-or-later
#include "archive/PackFixture.h"
#include "common/TestMedia.h"

#include "pack/CheckCommand.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <map>
#include <sstream>

namespace {

// Checks the report of the check command on archives that differ from a complete one in a single
// point. CompleteEntries supplies the sound set, each case changes or adds entries, and
// WriteArchive packs them without build's checks, so that faults reach the archive. The first test
// calls CheckCommand directly and compares lines of its text. The second runs the program and
// holds its JSON and its strict exit code against the text report. Line numbers in the expected
// messages follow from the descriptor's layout of one heading and four items per level.
std::string WithoutLevel2(const std::string& text) {
    // The cut runs from one heading up to the next and takes the items of level 2 along.
    const std::size_t from = text.find("POZIOM 2\n");
    const std::size_t to = text.find("POZIOM 3\n");
    return text.substr(0, from) + text.substr(to);
}

class PackCheckTest : public PackFixture {
protected:
    // Entries go in by the order of their names and the extra ones after them. For the names that
    // clash this order matters: in the map, FOT\W1X0.JPG would sort before fot\w1x0.jpg, and the
    // report would name the other one as the double.
    std::string WriteArchive(const std::map<std::string, std::string>& entries,
                             const std::vector<std::pair<std::string, std::string>>& extra = {}) {
        ArchiveWriter w;
        for (const auto& [name, data] : entries)
            w.Add(name, data);
        for (const auto& [name, data] : extra)
            w.Add(name, data);
        // Counting up gives each archive of a test its own file, so no case can read the one
        // before it.
        return Write(w, "case" + std::to_string(++written_) + ".dat");
    }

private:
    int written_ = 0;
};

TEST_F(PackCheckTest, EveryProblemIsReportedWithItsPlace) {
    const std::string descriptor = CompleteEntries().at("qel_Tivorn.txt");
    // Every call starts from a fresh complete set, so the change of one case does not reach
    // another.
    auto with = [](auto change) {
        std::map<std::string, std::string> entries = CompleteEntries();
        change(entries);
        return entries;
    };
    // One byte is taken from the end, which leaves the header as it was. The header asks for 8
    // rows of 24 bytes, 192 in all, and 191 are there.
    const std::string shortBitmap = [] {
        std::string b = MakeBitmap(8, 8);
        b.pop_back();
        return b;
    }();
    // The last 100 bytes are cut, so the header and the size are still readable and the fault
    // shows up just in the pixel data. For libjpeg this is a mere warning, after which it fills in
    // the rest, so check must treat such warnings as a failure to decode.
    const std::string cutJpeg = [] {
        const std::string whole = MakeJpeg(40, 40);
        return whole.substr(0, whole.size() - 100);
    }();
    const struct {
        const char* label;
        int code; // 1 for problems; warnings alone pass
        std::map<std::string, std::string> entries;
        std::vector<std::pair<std::string, std::string>> extra;
        std::vector<std::string> expected; // lines of the report
    } cases[] = {
        {"complete",
         0,
         CompleteEntries(),
         {},
         {"POZIOM 1: 4 items", "ZESTAWY 22: 4 items", "complete: 176 entries"}},
        {"a comment before the first heading",
         1,
         with([&](auto& e) { e["qel_Tivorn.txt"] = "# komentarz\n" + descriptor; }),
         {},
         {"problem: qel_Tivorn.txt line 1: the descriptor has no comments; the module takes "
          "this line for an item"}},
        {"a comment under a heading: an item with a picture of its own",
         1,
         with([&](auto& e) {
             e["qel_Tivorn.txt"] = "POZIOM 1\n# komentarz\n" + descriptor.substr(9);
         }),
         {},
         {"problem: qel_Tivorn.txt line 2: the descriptor has no comments",
          "warning: qel_Tivorn.txt line 2 (POZIOM 1, item 1): no picture fot\\komentarz.jpg"}},
        {"a heading gap",
         1,
         with([&](auto& e) { e["qel_Tivorn.txt"] = WithoutLevel2(descriptor); }),
         {},
         {"problem: qel_Tivorn.txt line 6: heading 3 skips level 2", "POZIOM 3: 0 items",
          "warning: POZIOM 3: 0 items; a screen needs 4",
          "warning: qel_Tivorn.txt: 21 levels; the exercise has 22"}},
        {"no descriptor",
         1,
         with([](auto& e) { e.erase("qel_Tivorn.txt"); }),
         {},
         {"problem: qel_Tivorn.txt: missing; the exercise loads its content from it"}},
        {"a missing picture",
         0,
         with([](auto& e) { e.erase("fot\\w5x2.jpg"); }),
         {},
         {"warning: qel_Tivorn.txt line 24 (POZIOM 5, item 3): no picture fot\\w5x2.jpg (nor "
          "v:\\w5x2.jpg)",
          "usable: 175 entries, 1 warning(s)"}},
        {"a missing sound",
         0,
         with([](auto& e) { e.erase(AnsiString::FromUtf8("minął czas.wav").Bytes()); }),
         {},
         {"warning: minął czas.wav: missing; the exercise plays it"}},
        {"names that clash ignoring case",
         1,
         CompleteEntries(),
         {{"FOT\\W1X0.JPG", MakeJpeg(6, 6)}},
         {"problem: FOT\\W1X0.JPG: same name as fot\\w1x0.jpg when case is ignored"}},
        {"a bitmap shorter than its header says",
         1,
         CompleteEntries(),
         {{"std\\short.bmp", shortBitmap}},
         {"problem: std\\short.bmp: not decodable: Bitmap image is not valid: the pixel data "
          "has 191 bytes; the header requires 192"}},
        {"a picture cut inside its data",
         1,
         CompleteEntries(),
         {{"fot\\cut.jpg", cutJpeg}},
         {"problem: fot\\cut.jpg: not decodable: JPEG error: Corrupt JPEG data: premature end "
          "of data segment"}},
        {"a sound that does not play",
         1,
         CompleteEntries(),
         {{"cisza.wav", std::string("RIFF\x04\0\0\0WAVE", 12)}},
         {"problem: cisza.wav: not playable"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        std::ostringstream out, err;
        const int code = CheckCommand(WriteArchive(c.entries, c.extra)).Run(out, err);
        EXPECT_EQ(code, c.code);
        // With a newline in front, the first line can be searched for like the others, and a match
        // has to begin at the start of a line. The expected texts may stop before the end of
        // theirs.
        const std::string report = "\n" + out.str();
        for (const std::string& line : c.expected)
            EXPECT_NE(report.find("\n" + line), std::string::npos) << line << "\n" << report;
        // Problems belong to the report on the output stream, so the error stream stays empty even
        // when the code is 1.
        EXPECT_EQ(err.str(), "");
    }
}

TEST_F(PackCheckTest, JsonCarriesTheSameReport) {
    std::map<std::string, std::string> entries = CompleteEntries();
    // One missing picture gives exactly one warning and no problem, the case in which usable and
    // complete differ and in which strict changes the exit code.
    entries.erase("fot\\w5x2.jpg");
    const std::string archive = WriteArchive(entries);
    const PackRun text = Pack({"check", Q(archive)});
    const PackRun json = Pack({"check", "--json", Q(archive)});
    const PackRun strict = Pack({"check", "--json", "--strict", Q(archive)});
    EXPECT_EQ(text.exitCode, 0);
    EXPECT_EQ(json.exitCode, 0);
    EXPECT_EQ(strict.exitCode, 1);
    // Strict changes the exit code but not a byte of the report.
    EXPECT_EQ(strict.out, json.out);

    QJsonParseError error{};
    const QJsonObject root =
        QJsonDocument::fromJson(QByteArray::fromStdString(json.out), &error).object();
    ASSERT_EQ(error.error, QJsonParseError::NoError) << json.out;
    EXPECT_EQ(root["archive"].toString().toStdString(), archive);
    // The 176 entries of the complete set less the erased picture.
    EXPECT_EQ(root["entries"].toInt(), 175);
    // The default is the opposite of the value expected, here and in the next line, so a missing
    // key fails the test.
    EXPECT_TRUE(root["usable"].toBool(false));
    EXPECT_FALSE(root["complete"].toBool(true));
    const QJsonArray levels = root["levels"].toArray();
    ASSERT_EQ(levels.size(), 22);
    // The array counts from 0, so index 12 is level 13, the first with the heading ZESTAWY in
    // place of POZIOM.
    EXPECT_EQ(levels[12].toObject()["heading"].toString(), "ZESTAWY 13");
    // Level 5 keeps its 4 items, because an item without its picture is still counted.
    EXPECT_EQ(levels[4].toObject()["items"].toInt(), 4);
    EXPECT_TRUE(root["problems"].toArray().isEmpty());
    const QJsonArray warnings = root["warnings"].toArray();
    ASSERT_EQ(warnings.size(), 1);
    const QJsonObject warning = warnings[0].toObject();
    // Puts the two JSON fields together the way the text report writes them. The same line is then
    // looked for in the text output, which ties both forms to one wording.
    const std::string line = "warning: " + warning["place"].toString().toStdString() + ": " +
                             warning["warning"].toString().toStdString() + "\n";
    EXPECT_EQ(line,
              "warning: qel_Tivorn.txt line 24 (POZIOM 5, item 3): no picture fot\\w5x2.jpg (nor "
              "v:\\w5x2.jpg)\n");
    EXPECT_NE(text.out.find(line), std::string::npos) << text.out;
}

} // namespace
