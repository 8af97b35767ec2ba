// SPDX-License-Identifier: GPL-3.0-or-later
// Saves what a user sees of the first screen with the demo content, so that a
// person can look at it: screenshots/window-1920.png under the build tree.
#include "ScreenFixture.h"

#include "controls/ControlPanel.h"
#include "engine/Random.h"
#include "platform/ui/TImage.h"
#include "platform/ui/TPanel.h"

#include <QDir>
#include <QPixmap>

namespace {

class Look : public ScreenFixture {};

TEST_F(Look, FirstDemoScreenAt1920) {
    UseDemoArchive();
    TTivornMainForm& form = Open(1920, 1080);
    form.controlPanel = new ControlPanel(&form, Path("qel_Tivorn.dat"));
    form.controlPanel->SetParent(&form);
    form.FormResize();
    form.controlPanel->BuildLayout(10, false, true, 40, true, true);
    form.controlPanel->SetInfoText(InfoModule, "Zembra");
    form.controlPanel->SetCaptionColors(0x0000FF);
    form.controlPanel->SetButtonColor(0xFFFFFF);
    form.controlPanel->SetFrameWidth(3);
    Settings().Skojarzenia = true;
    SeedRandom(7);
    form.StartScreen();

    for (TImage* image : form.pictureImage)
        EXPECT_GT(image->Picture()->Width(), 0);
    for (int r = 0; r < 4; ++r) {
        EXPECT_TRUE(form.tilePanel[3][r]->Visible());
        EXPECT_TRUE(form.tilePanel[0][r]->Visible());
    }

    ASSERT_TRUE(QDir().mkpath(QStringLiteral(TIVORN_SCREENSHOT_DIR)));
    const QPixmap shot = form.grab();
    EXPECT_EQ(shot.size(), QSize(1920, 1080));
    EXPECT_TRUE(shot.save(QStringLiteral(TIVORN_SCREENSHOT_DIR "/window-1920.png")));
}

} // namespace
