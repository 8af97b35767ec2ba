// SPDX-License-Identifier: GPL-3.0-or-later
// The module as a host sees it: loaded with dlopen from the built library and
// driven only through its eight exports. The module's program folder is this
// test's own output folder (it holds nothing else), so each test writes or
// removes the archive there.

#include "common/ArchiveWriter.h"
#include "common/HostObjects.h"
#include "host/module/ModuleLibrary.h"
#include "platform/files/FileSystem.h"
#include "platform/time/Clock.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Forms.h"
#include "platform/ui/TPanel.h"
#include "screen/TTivornMainForm.h"
#include "settings/TTivornPanelForm.h"

#include <QApplication>
#include <QProcess>
#include <QSet>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

#include <dlfcn.h>

#include <array>
#include <cstring>
#include <vector>

namespace {

// Loads the built module, plays the host's part through its export table and checks what a host
// can observe: return codes, form addresses, delivered records, dialogs and a real unload. The
// fixture loads the library and clears the archive and the records for each test, so content is
// missing unless the test writes an archive. Initialise creates the forms that the showing and
// address calls rely on, and finalising has to come before the library is unloaded. Showing blocks
// in a modal loop, so a timer armed beforehand closes the window. Records reach the tests through
// one shared vector.
const std::string kArchive = ProgramFolder() + "/qel_Tivorn.dat";
// One numbered heading followed by two items; this is the descriptor the tests use where
// initialising is to return 0.
const std::string kValidDescriptor = "POZIOM 1\r\nA kot\r\nA pies\r\n";

// At namespace scope because the callback is a plain function pointer with no context argument.
// SetUp empties it, so records do not carry over from one test to the next.
std::vector<TRN_RESULTS> received;

void Collect(TRN_RESULTS& results) {
    // Stores a copy, so the numeric fields can be checked after the module's call has returned and
    // even after its forms are gone.
    received.push_back(results);
}

// The application owns the two forms and, as their owner, the settings panel's controls.
int FormCount(const TComponent& application) {
    int forms = 0;
    // Owned components that are not forms fail the cast and are skipped, so the result can be
    // lower than ComponentCount().
    for (int i = 0; i < application.ComponentCount(); ++i)
        if (dynamic_cast<TForm*>(application.Components(i)) != nullptr) ++forms;
    return forms;
}

// Closes the exercise window once it is up, from inside its modal loop.
void CloseExerciseWindowWhenShown() {
    // Arm this before calling showExerForm, which does not return while the window is up. One call
    // serves one showing, since the timer removes itself after closing a window.
    auto* poll = new QTimer(qApp);
    QObject::connect(poll, &QTimer::timeout, poll, [poll] {
        // Takes the first visible top-level widget, whichever it is, so a test using this must
        // have no other window showing.
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (w->isVisible()) {
                // Deletion is deferred because this code runs inside the timer's own signal.
                // Stopping before close() keeps a further tick from closing something else.
                poll->deleteLater();
                poll->stop();
                w->close();
                return;
            }
        }
    });
    poll->start(5);
}

class ModuleLifecycle : public testing::Test {
protected:
    void SetUp() override {
        DeleteFile(kArchive);
        received.clear();
        QString error;
        // A fatal failure here skips the test body, but googletest still runs TearDown, which is
        // why TearDown asks whether the library is loaded.
        ASSERT_TRUE(module_.Load(&error)) << error.toStdString();
    }
    void TearDown() override {
        // The forms' code lives in the library, so they must be destroyed while it is still
        // mapped. Tests that have already finalised simply do so a second time.
        if (module_.IsLoaded()) exports().finalizeScriptForms();
        module_.Unload();
        DeleteFile(kArchive);
    }

    const ModuleExports& exports() const { return module_.Exports(); }
    static void WriteArchive(const std::string& descriptor) {
        // ASSERT_TRUE leaves just this helper: the calling test is marked failed but carries on.
        ASSERT_TRUE(ArchiveWriter().Add("qel_Tivorn.txt", descriptor).WriteTo(kArchive));
    }
    // Returns the module's own code: 0 for usable content, -1 for unusable content. The forms
    // exist in both cases.
    int Initialise() { return exports().initializeScriptForms(&host_.application, &host_.screen); }
    void ExpectNoForms() const {
        EXPECT_EQ(exports().getExerFormAddress(), nullptr);
        EXPECT_EQ(exports().getPropFormAddress(), nullptr);
        EXPECT_EQ(exports().getPanelAddress(), nullptr);
    }

    ScopedDialogAnswerer dialogs_;
    HostObjects host_;
    // Declared last and so destroyed first, before the host objects whose addresses the module was
    // given.
    ModuleLibrary module_{TIVORN_MODULE_PATH};
};

TEST_F(ModuleLifecycle, NoFormsBeforeInitialisingOrAfterFinalising) {
    ExpectNoForms();
    // Without forms showing is refused with -1, while setting a callback is accepted with 0.
    EXPECT_EQ(exports().showExerForm(1, 2), -1);
    EXPECT_EQ(exports().setCallbackFunction(&Collect), 0);

    WriteArchive(kValidDescriptor);
    ASSERT_EQ(Initialise(), 0);
    EXPECT_NE(exports().getExerFormAddress(), nullptr);
    exports().finalizeScriptForms();
    ExpectNoForms();
    EXPECT_EQ(exports().showExerForm(1, 2), -1);
    // A second finalise in a row must do no harm; TearDown depends on this too.
    exports().finalizeScriptForms();
    ExpectNoForms();

    // The callback was set during both refused showings, so an empty vector proves that a refusal
    // delivers no record.
    EXPECT_TRUE(received.empty());
    EXPECT_EQ(dialogs_.Count(), 0);
    EXPECT_EQ(host_.application.ComponentCount(), 0);
}

TEST_F(ModuleLifecycle, ScriptInfoIsTheFixedImage) {
    // A null target must be tolerated; a crash here would end the test run.
    exports().getScriptInfo(nullptr);

    // Eight guard bytes follow the record. The 0xAA filling makes an untouched byte differ from a
    // written zero.
    std::array<unsigned char, sizeof(SCRIPT_INIT) + 8> buffer;
    buffer.fill(0xAA);
    exports().getScriptInfo(reinterpret_cast<SCRIPT_INIT*>(buffer.data()));

    // Starts as zeros, so the unused tail of each text must be zeroed by the module: after the 8
    // letters at offset 0, bytes 8 to 49 are expected to be 0.
    std::array<unsigned char, sizeof(SCRIPT_INIT) + 8> wanted{};
    std::memcpy(wanted.data() + 0, "Czytanie", 8);
    std::memcpy(wanted.data() + 50, "Zembra", 6);
    std::memcpy(wanted.data() + 130, "Tivorn", 6);
    std::fill(wanted.begin() + 160, wanted.end(), 0xAA); // nothing written past the record
    for (std::size_t i = 0; i < buffer.size(); ++i)
        EXPECT_EQ(buffer[i], wanted[i]) << "byte " << i;
}

// Whatever is wrong with the content, the forms exist afterwards, nothing is
// shown, and finalising destroys both.
TEST_F(ModuleLifecycle, InitialisingReportsUnusableContent) {
    // In the second case a valid heading and item follow the stray line, yet the whole descriptor
    // is rejected.
    const struct {
        const char* name;
        bool archive;
        std::string descriptor;
        int result;
    } cases[] = {
        {"no archive", false, "", -1},
        {"item before any heading", true, "kot\r\nPOZIOM 1\r\nA kot\r\n", -1},
        {"heading without number", true, "POZIOM\r\nA kot\r\n", -1},
        {"valid", true, kValidDescriptor, 0},
    };
    // All cases run in one loaded library, so each also shows that a finalised module can be
    // initialised again with different content.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DeleteFile(kArchive);
        if (c.archive) WriteArchive(c.descriptor);
        EXPECT_EQ(Initialise(), c.result);
        EXPECT_NE(exports().getExerFormAddress(), nullptr);
        EXPECT_NE(exports().getPropFormAddress(), nullptr);
        EXPECT_NE(exports().getPanelAddress(), nullptr);
        // Three addresses are set but two forms are counted, because the panel is a control and
        // not a form.
        EXPECT_EQ(FormCount(host_.application), 2);
        exports().finalizeScriptForms();
        ExpectNoForms();
        EXPECT_EQ(host_.application.ComponentCount(), 0);
    }
    EXPECT_EQ(dialogs_.Count(), 0);
}

TEST_F(ModuleLifecycle, ArchiveWithoutDescriptorIsUnusable) {
    // The archive itself is well formed but has no qel_Tivorn.txt entry, which must give the same
    // -1 as a missing archive.
    ASSERT_TRUE(ArchiveWriter().Add("v:\\kot.jpg", "not a picture").WriteTo(kArchive));
    EXPECT_EQ(Initialise(), -1);
    EXPECT_NE(exports().getExerFormAddress(), nullptr);
}

TEST_F(ModuleLifecycle, PanelIsTheSettingsFormsPanel) {
    WriteArchive(kValidDescriptor);
    ASSERT_EQ(Initialise(), 0);
    TPanel* panel = exports().getPanelAddress();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->ClassName(), "TPanel");
    EXPECT_EQ(panel->Name(), "Panel_Tivorn");
    // The cast converts the form's address to its TComponent base, so that both sides compare
    // pointers of the same type.
    EXPECT_EQ(panel->Owner(), static_cast<TComponent*>(exports().getPropFormAddress()));

    // A host embeds it in a window of its own; finalising still frees it.
    QWidget hostFrame;
    // QPointer turns null when the widget is destroyed, so the check below never touches freed
    // memory.
    QPointer<QWidget> embedded = static_cast<QWidget*>(panel);
    // The Qt parent is now the host's frame while the owner is still the settings form. Finalising
    // must go by the owner, and it runs before hostFrame is destroyed.
    embedded->setParent(&hostFrame);
    exports().finalizeScriptForms();
    EXPECT_TRUE(embedded.isNull());
}

TEST_F(ModuleLifecycle, EachTrainingDeliversItsOwnHostValues) {
    WriteArchive(kValidDescriptor);
    ASSERT_EQ(Initialise(), 0);
    ASSERT_EQ(exports().setCallbackFunction(&Collect), 0);

    // The second pair holds a negative number and the largest int32_t, so a narrowed or unsigned
    // copy would show.
    const std::array<std::array<int32_t, 2>, 2> hostValues = {{{11, 22}, {-5, 2147483647}}};
    for (const auto& values : hostValues) {
        CloseExerciseWindowWhenShown();
        EXPECT_EQ(exports().showExerForm(values[0], values[1]), 0);
    }
    // Fatal, because the loop and the comparison after it index into the vector.
    ASSERT_EQ(received.size(), 2u);
    for (std::size_t i = 0; i < received.size(); ++i) {
        SCOPED_TRACE(i);
        const TRN_RESULTS& r = received[i];
        EXPECT_EQ(r.HostParam1, hostValues[i][0]);
        EXPECT_EQ(r.HostParam2, hostValues[i][1]);
        // Closed before any task: the reset values, with the time still measured.
        EXPECT_EQ(r.Total, 0);
        EXPECT_EQ(r.LevelStart, 100);
        EXPECT_EQ(r.MinTime, 60.0f);
        EXPECT_EQ(r.MaxTime, 0.0f);
        EXPECT_EQ(r.Score, 0.0f);
        EXPECT_EQ(r.Percent, 0.0);
        EXPECT_EQ(r.UsrBreak, 0);
        EXPECT_GE(r.WorkTime, 0.0);
        EXPECT_LT(r.WorkTime, 1.0);
        // StartTime carries a TDateTime value, so this loose bound just tells a real date from a
        // reset zero.
        EXPECT_GT(r.StartTime, 40000.0);
    }
    // Equality is allowed, as two short trainings may read the same clock value.
    EXPECT_GE(received[1].StartTime, received[0].StartTime);
    EXPECT_EQ(dialogs_.Count(), 0);
}

TEST_F(ModuleLifecycle, TheHostsClockReachesTheModule) {
    WriteArchive(kValidDescriptor);
    const TDateTime start = EncodeDate(2026, 12, 22) + EncodeTime(10, 0, 0, 0);
    VirtualClock clock(start);
    {
        // The substitute clock is in force from initialising to finalising, so the start and the
        // end of the training are both read from it.
        ScopedClock scoped(clock);
        ASSERT_EQ(Initialise(), 0);
        exports().setCallbackFunction(&Collect);
        CloseExerciseWindowWhenShown();
        EXPECT_EQ(exports().showExerForm(1, 2), 0);
        exports().finalizeScriptForms();
    }
    ASSERT_EQ(received.size(), 1u);
    EXPECT_DOUBLE_EQ(received[0].StartTime, start.Val);
    // The window is closed by a real timer some milliseconds after it appears, so exactly zero
    // means the duration came from the virtual clock, which nobody advanced.
    EXPECT_DOUBLE_EQ(received[0].WorkTime, 0.0);
}

TEST_F(ModuleLifecycle, NullCallbackDeliversNothing) {
    WriteArchive(kValidDescriptor);
    ASSERT_EQ(Initialise(), 0);
    // A working callback is set first, so the test proves that null replaces it and is not
    // ignored.
    exports().setCallbackFunction(&Collect);
    exports().setCallbackFunction(nullptr);
    CloseExerciseWindowWhenShown();
    EXPECT_EQ(exports().showExerForm(1, 2), 0);
    EXPECT_TRUE(received.empty());
}

// A failure while showing (here: the window is already visible, so it cannot
// become modal) is shown as a plain message, the window is closed and -1 returned.
TEST_F(ModuleLifecycle, ShowingFailureIsReportedAndClosesTheWindow) {
    WriteArchive(kValidDescriptor);
    ASSERT_EQ(Initialise(), 0);
    QWidget* window = exports().getExerFormAddress();
    window->show();
    ASSERT_TRUE(window->isVisible());

    EXPECT_EQ(exports().showExerForm(1, 2), -1);
    // Must be fatal: the next two checks read element 0.
    ASSERT_EQ(dialogs_.Count(), 1);
    EXPECT_EQ(dialogs_.Requests()[0].kind, DialogRequest::Message);
    EXPECT_FALSE(dialogs_.Texts()[0].IsEmpty());
    EXPECT_FALSE(window->isVisible());
}

// A host may show the window of an unusable module anyway: it closes at once.
TEST_F(ModuleLifecycle, UnusableWindowClosesAsSoonAsShown) {
    ASSERT_EQ(Initialise(), -1);
    exports().setCallbackFunction(&Collect);
    // No closing timer is armed here. If the window failed to close itself, this call would stay
    // in its modal loop.
    EXPECT_EQ(exports().showExerForm(3, 4), 0);
    QWidget* window = exports().getExerFormAddress();
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(window->isVisible());
    // Closing is closing: the record goes out as after any training.
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].HostParam1, 3);
    EXPECT_EQ(received[0].HostParam2, 4);
    EXPECT_EQ(dialogs_.Count(), 0);
}

TEST_F(ModuleLifecycle, InitialisingTwiceReplacesTheForms) {
    WriteArchive(kValidDescriptor);
    ASSERT_EQ(Initialise(), 0);
    // The total covers owned components of any type, so leftovers that FormCount would miss are
    // noticed too.
    const int components = host_.application.ComponentCount();
    ASSERT_EQ(Initialise(), 0);
    EXPECT_EQ(FormCount(host_.application), 2);
    EXPECT_EQ(host_.application.ComponentCount(), components);
    exports().finalizeScriptForms();
    EXPECT_EQ(host_.application.ComponentCount(), 0);
}

TEST_F(ModuleLifecycle, UnloadingReallyUnloadsAndReloadingWorks) {
    WriteArchive(kValidDescriptor);
    ASSERT_EQ(Initialise(), 0);
    exports().finalizeScriptForms();
    module_.Unload();
    // A library pinned in memory would never run its unload step before exit.
    EXPECT_EQ(dlopen(TIVORN_MODULE_PATH, RTLD_NOW | RTLD_NOLOAD), nullptr);

    QString error;
    ASSERT_TRUE(module_.Load(&error)) << error.toStdString();
    EXPECT_EQ(Initialise(), 0);
}

// Inspects the library file with nm and does not load it, so the fixture is not needed.
TEST(ModuleSymbols, OnlyTheEightExportsAreVisible) {
    QProcess nm;
    nm.start(QStringLiteral("nm"), {QStringLiteral("-D"), QStringLiteral("--defined-only"),
                                    QStringLiteral(TIVORN_MODULE_PATH)});
    if (!nm.waitForFinished() || nm.exitCode() != 0) GTEST_SKIP() << "nm is not available";
    QSet<QString> exported;
    for (const QByteArray& line : nm.readAllStandardOutput().split('\n')) {
        // A defined symbol is printed as address, type and name; lines without exactly three parts
        // are passed over.
        const QList<QByteArray> parts = line.simplified().split(' ');
        if (parts.size() == 3) exported << QString::fromLatin1(parts[2]);
    }
    QSet<QString> wanted;
    for (const ExportName& e : kExportNames)
        wanted << QString::fromLatin1(e.plain);
    // Comparing whole sets catches a missing export as well as a stray one, and the message lists
    // what was found.
    EXPECT_EQ(exported, wanted) << QStringList(exported.values()).join(' ').toStdString();
}

} // namespace
