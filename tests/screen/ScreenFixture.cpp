// SPDX-License-Identifier: GPL-3.0-or-later
#include "ScreenFixture.h"

#include "common/ArchiveWriter.h"
#include "common/TestMedia.h"
#include "platform/text/Cp1250.h"
#include "platform/ui/TLabel.h"
#include "platform/ui/TPanel.h"
#include "platform/ui/TShape.h"

#include <QFile>

// Puts an archive into the test's program folder, opens the exercise window at a chosen size and
// reads back what its tiles show. The archive has to be in place before Open, which expects
// loadFailed to be clear. Open keeps the window in form_, and Words and VisibleFrame read that
// same form, so they need an earlier call to Open.
void ScreenFixture::WriteArchive(const std::string& descriptorUtf8, const Entries& entries) {
    ArchiveWriter writer;
    writer.Add("qel_Tivorn.txt", Utf8ToCp1250(descriptorUtf8));
    for (const auto& [name, data] : entries)
        writer.Add(Utf8ToCp1250(name), data);
    ASSERT_TRUE(writer.WriteTo(Path("qel_Tivorn.dat")));
}

void ScreenFixture::UseDemoArchive() {
    ASSERT_TRUE(QFile::copy(QStringLiteral(TIVORN_DEMO_ARCHIVE),
                            QString::fromStdString(Path("qel_Tivorn.dat"))));
}

ScreenFixture::Entries ScreenFixture::PicturesFor(const std::vector<std::string>& words) {
    Entries entries;
    for (const std::string& word : words)
        entries.emplace_back("fot\\" + word + ".jpg", MakeJpeg(40, 40));
    return entries;
}

TTivornMainForm& ScreenFixture::Open(int width, int height) {
    form_ = std::make_unique<TTivornMainForm>(nullptr);
    EXPECT_FALSE(form_->loadFailed);
    // Both handlers are cleared before Show, so neither runs its own code while a test has the
    // window open.
    form_->OnShow = nullptr;
    form_->OnClose = nullptr;
    form_->Show();
    form_->SetBounds(0, 0, width, height);
    EXPECT_TRUE(form_->CreateTileFrames());
    form_->FormResize();
    form_->engine.settings.Mysz = true;
    form_->engine.settings.Poziom = 0;
    return *form_;
}

std::vector<std::string> ScreenFixture::Words(int group) const {
    std::vector<std::string> words;
    for (int r = 0; r < 4; ++r)
        words.push_back(form_->tilePanel[group][r]->Visible()
                            ? form_->tileLabel[group][r]->Caption().ToUtf8()
                            : std::string());
    return words;
}

TileRef ScreenFixture::VisibleFrame() const {
    TileRef found{-1, -1};
    for (int g = 0; g < 4; ++g)
        for (int r = 0; r < 4; ++r)
            if (form_->tileFrame[g][r]->Visible()) {
                // A second visible frame ends the search at once. found.group is still -1 until
                // the first hit, so no visible frame gives {-1, -1}.
                if (found.group != -1) return {-2, -2};
                found = {g, r};
            }
    return found;
}
