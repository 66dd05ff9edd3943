// tovrik.exe with the test engine and the plug-in stand-ins, each test in a process of its own.

#include "test_engine/test_engine.h"
#include "tovrik_process.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

namespace {

using Lines = std::vector<std::string>;

RECT WindowRect(HWND window)
{
    RECT frame{};
    ::GetWindowRect(window, &frame);
    return frame;
}

// Left and top are 0 in client coordinates, so right and bottom are the width and height.
RECT ClientRect(HWND window)
{
    RECT frame{};
    ::GetClientRect(window, &frame);
    return frame;
}

// The index of the first line equal to `line` (or the log's size).
size_t IndexOf(const Lines &log, const std::string &line)
{
    // A line that is absent gives log.size(), which is why tests check an index against the size
    // before using it.
    return std::find(log.begin(), log.end(), line) - log.begin();
}

TEST(Tovrik, StartsTheEngineWithItsProjectAndRegistersTheThirteenPluginsInOrder)
{
    TovrikProcess tovrik(Settings{}, L"alpha \"two words\"");
    HWND window = tovrik.WaitUntilShown();
    ASSERT_NE(window, nullptr) << tovrik.Output();

    const Lines created = tovrik.Lines("create ");
    ASSERT_EQ(created.size(), 1u);
    const RECT client = ClientRect(window);
    // The host is expected to ask for a view of exactly the window's client size. The quoted "two
    // words" arrives as one argument, which the engine joins to the first with "|".
    EXPECT_EQ(created[0], "create " + std::to_string(client.right) + "x" + std::to_string(client.bottom) +
                              " assets=data\\assets icu=data\\icudtl.dat app=data\\app.so entry= args=alpha|two words");

    // In the order in which the host must register them.
    const char *plugins[] = {"DeepLinksPlugin",     "AudioPlayerPlugin", "ConnectivityPlugin", "FileDropPlugin",
                             "FileSaverPlugin",     "FileDialogsPlugin", "FirebaseCorePlugin", "ClipboardPlugin",
                             "PermissionsPlugin",   "SyncExtensionPlugin", "SharePlugin",      "SqlitePlugin",
                             "UrlLauncherPlugin"};
    Lines expected;
    for (const char *plugin : plugins) {
        expected.push_back(std::string("registrar ") + plugin);
        expected.push_back(std::string("register ") + plugin + " with " + plugin);
    }
    // The prefix "regist" takes in both the "registrar" and the "register" lines in log order, so
    // this also checks that each plug-in is registered with its own registrar before the next one
    // is asked for.
    EXPECT_EQ(tovrik.Lines("regist"), expected);
}

TEST(Tovrik, IsHiddenUntilTheFirstFrameThenShownAtItsScaledRectangleAndClosingExitsZero)
{
    const struct {
        const char *dpi;
        // The frame is 1280 x 720 at (10, 10) for 96 DPI. At 120 DPI the scale is 1.25: 10 becomes
        // 12.5, cut to 12, and the size becomes 1600 x 900, so right is 12 + 1600 = 1612 and
        // bottom 12 + 900 = 912.
        RECT frame;
    } monitors[] = {{"96", {10, 10, 1290, 730}}, {"120", {12, 12, 1612, 912}}};
    for (const auto &monitor : monitors) {
        SCOPED_TRACE(monitor.dpi);
        TovrikProcess tovrik(Settings{{"ORDOVA_TEST_ENGINE_DPI", monitor.dpi}});
        HWND window = tovrik.WaitUntilShown();
        ASSERT_NE(window, nullptr) << tovrik.Output();
        const Lines log = tovrik.Log();
        // The engine draws after the host has set the callback and asked for a redraw.
        EXPECT_LT(IndexOf(log, "next frame callback"), IndexOf(log, "frame visible=0"));
        EXPECT_LT(IndexOf(log, "redraw"), IndexOf(log, "frame visible=0"));
        // Only the first frame has to find the window hidden. Creation and the redraw each post a
        // frame, so a later one may find it shown.
        EXPECT_EQ(tovrik.Lines("frame visible=").front(), "frame visible=0");
        // The window is hidden when the frame starts and visible once the callback has run, so it
        // is the callback that shows it.
        EXPECT_EQ(tovrik.Lines("frame callback ran").front(), "frame callback ran visible=1");
        EXPECT_TRUE(::IsWindowVisible(window));
        EXPECT_EQ(Describe(WindowRect(window)), Describe(monitor.frame));
        HWND content = ::GetWindow(window, GW_CHILD);
        // The view's window fills the whole client area.
        EXPECT_EQ(Describe(ClientRect(content)), Describe(ClientRect(window)));

        ::PostMessageW(window, WM_CLOSE, 0, 0);
        // Waiting for the end first makes the log complete before the "destroy" lines are counted.
        EXPECT_EQ(tovrik.WaitForExit(), 0u);
        EXPECT_EQ(tovrik.Lines("destroy").size(), 1u);
    }
}

TEST(Tovrik, ExitsZeroWhenTheEngineClosesTheWindow)
{
    TovrikProcess tovrik(Settings{{"ORDOVA_TEST_ENGINE_CLOSE_AFTER_FIRST_FRAME", "1"}});
    // The test does not ask for the window, which may be gone before it could be found.
    EXPECT_EQ(tovrik.WaitForExit(), 0u);
    EXPECT_EQ(tovrik.Lines("frame callback ran").size(), 1u);
}

TEST(Tovrik, OffersEveryMessageToTheEngineBeforeHandlingIt)
{
    // The engine answers WM_SIZE with SIZE_MAXSHOW only.
    TovrikProcess tovrik(Settings{{"ORDOVA_TEST_ENGINE_ANSWER", "0x0005:3"}});
    HWND window = tovrik.WaitUntilShown();
    ASSERT_NE(window, nullptr) << tovrik.Output();
    HWND content = ::GetWindow(window, GW_CHILD);
    ASSERT_NE(content, nullptr);
    ::SetWindowPos(content, nullptr, 0, 0, 100, 50, SWP_NOZORDER | SWP_NOACTIVATE);

    ::SendMessageW(window, WM_SIZE, SIZE_MAXSHOW, 0);
    // The engine answered this WM_SIZE, so the host left the content at the size set above.
    EXPECT_EQ(Describe(ClientRect(content)), Describe({0, 0, 100, 50}));
    ::SendMessageW(window, WM_SIZE, SIZE_RESTORED, 0);
    // This one is passed on, and the host fits the content to its real client area although the
    // message carries a size of 0.
    EXPECT_EQ(Describe(ClientRect(content)), Describe(ClientRect(window)));

    ::SendMessageW(window, WM_FONTCHANGE, 0, 0);
    // Only a change of the languages and regional formats reaches the application's locale.
    ::SendMessageW(window, WM_SETTINGCHANGE, 0, reinterpret_cast<LPARAM>(L"ImmersiveColorSet"));
    ::SendMessageW(window, WM_SETTINGCHANGE, 0, reinterpret_cast<LPARAM>(L"intl"));
    ::SendMessageW(content, ORDOVA_TEST_ENGINE_SEND_DPI_CHANGED, MAKEWPARAM(30, 40), MAKELPARAM(1530, 840));
    // SendMessageW returns only after the engine's nested WM_DPICHANGED has been handled, so the
    // new rectangle can be read at once.
    EXPECT_EQ(Describe(WindowRect(window)), Describe({30, 40, 1530, 840}));

    // The messages above were sent, not posted, so their lines are already in the log.
    const Lines log = tovrik.Log();
    EXPECT_LT(IndexOf(log, "message 0x0005 wparam=3 answered"), log.size());
    EXPECT_LT(IndexOf(log, "message 0x0005 wparam=0 passed"), log.size());
    // 0x001D is WM_FONTCHANGE. Its effect must be on the very next line, which shows that the
    // offer to the engine came first.
    const size_t fontChange = IndexOf(log, "message 0x001D wparam=0 passed");
    ASSERT_LT(fontChange + 1, log.size());
    EXPECT_EQ(log[fontChange + 1], "reload fonts");
    // 0x02E0 is WM_DPICHANGED, and 7864440 is 120 * 65536 + 120, the DPI in both words.
    EXPECT_LT(IndexOf(log, "message 0x02E0 wparam=7864440 passed"), log.size());
    const Lines settingChanges = tovrik.Lines("message 0x001A");
    // Both setting changes are offered to the engine, but only "intl" leads to a locale update.
    EXPECT_EQ(settingChanges.size(), 2u);
    EXPECT_EQ(tovrik.Lines("update locales").size(), 1u);
    const size_t localeChange = IndexOf(log, "update locales");
    ASSERT_LT(localeChange, log.size());
    EXPECT_EQ(log[localeChange - 1], "message 0x001A wparam=0 passed");
    // Both changes log the same text and IndexOf finds the first, so an index below localeChange -
    // 1 means that the "ImmersiveColorSet" line came earlier and brought no update of its own.
    EXPECT_LT(IndexOf(log, "message 0x001A wparam=0 passed"), localeChange - 1);
}

TEST(Tovrik, WithoutAnEngineOrItsViewExitsOneWithItsLineAndShowsNothing)
{
    const struct {
        Settings settings;
        const char *line;
    } cases[] = {
        {{{"ORDOVA_TEST_ENGINE_NO_VIEW", "1"}}, "tovrik: cannot start Ordova: the engine has no view\n"},
        {{{"ORDOVA_TEST_ENGINE_NO_ENGINE", "data\\app.so cannot be loaded"}},
         "tovrik: cannot start Ordova: the engine cannot start the application: data\\app.so cannot be loaded\n"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.line);
        TovrikProcess tovrik(c.settings);
        // Keeps a program that could not be started apart from one that does not end, since
        // WaitForExit gives STILL_ACTIVE for both.
        ASSERT_TRUE(tovrik.Started());
        EXPECT_EQ(tovrik.WaitForExit(), 1u);
        std::string output = tovrik.Output();
        // The output file is read as raw bytes, so carriage returns are dropped before the whole
        // text is compared. Anything printed beyond the one line fails the test.
        output.erase(std::remove(output.begin(), output.end(), '\r'), output.end());
        EXPECT_EQ(output, c.line);
        // Neither a frame nor a plug-in registration may happen on the way out.
        EXPECT_TRUE(tovrik.Lines("frame").empty());
        EXPECT_TRUE(tovrik.Lines("regist").empty());
        EXPECT_EQ(tovrik.Lines("destroy").size(), 1u) << "the controller is released";
    }
}

// The resources of tovrik.exe, read as data.
class TovrikResources : public testing::Test {
protected:
    void SetUp() override
    {
        // Loaded as data, the program's code does not run and the libraries it needs are not
        // loaded.
        module_ = ::LoadLibraryExW((ProgramFolder() + L"\\tovrik.exe").c_str(), nullptr,
                                   LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
        ASSERT_NE(module_, nullptr);
    }
    void TearDown() override { ::FreeLibrary(module_); }

    // Gives an empty string when the resource is absent. The bytes are copied, so the result does
    // not depend on the module staying loaded.
    std::string Resource(LPCWSTR type, LPCWSTR name) const
    {
        HRSRC found = ::FindResourceW(module_, name, type);
        if (found == nullptr)
            return {};
        const auto *data = static_cast<const char *>(::LockResource(::LoadResource(module_, found)));
        return std::string(data, ::SizeofResource(module_, found));
    }

    HMODULE module_ = nullptr;
};

TEST_F(TovrikResources, CarryTheManifestAndTheOneIcon)
{
    // Windows looks for an executable's own manifest under the id 1.
    const std::string manifest = Resource(RT_MANIFEST, MAKEINTRESOURCEW(1));
    EXPECT_NE(manifest.find("level=\"asInvoker\""), std::string::npos);
    EXPECT_NE(manifest.find(">PerMonitorV2</dpiAwareness>"), std::string::npos);
    EXPECT_NE(manifest.find("{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}"), std::string::npos); // Windows 10

#pragma pack(push, 2)
    // Packed to 2 bytes to match the stored layout, where an entry takes 14 bytes. Default
    // alignment would pad it to 16 and put the group's entries at offset 8 instead of 6.
    struct IconGroupEntry {
        BYTE width, height, colours, reserved;
        WORD planes, bitsPerPixel;
        DWORD size;
        WORD id;
    };
    struct IconGroup {
        WORD reserved, type, count;
        IconGroupEntry entries[1];
    };
#pragma pack(pop)
    const std::string group = Resource(RT_GROUP_ICON, MAKEINTRESOURCEW(101));
    // 6 bytes of header and one entry of 14 make 20, so a second icon size would fail here. The
    // check also has to pass before the copy below reads that many bytes.
    ASSERT_EQ(group.size(), sizeof(IconGroup));
    IconGroup icon;
    std::memcpy(&icon, group.data(), sizeof(icon));
    EXPECT_EQ(icon.count, 1);
    EXPECT_EQ(icon.entries[0].width, 48);
    EXPECT_EQ(icon.entries[0].height, 48);
    EXPECT_EQ(icon.entries[0].bitsPerPixel, 32);
    EXPECT_EQ(Resource(RT_GROUP_ICON, MAKEINTRESOURCEW(1)), "") << "one icon only";
}

} // namespace
