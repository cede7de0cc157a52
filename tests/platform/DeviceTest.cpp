// The device service: which addresses it opens and what a run without a display writes
// instead, dialogs handed to the game's presenter, quitting, the machine's description.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "platform/device.h"
#include "platform/log.h"
#include "support/TempDir.h"

namespace {

TEST(Device, OpensWebAndMailAddressesOnly) {
    struct Case {
        const char* address;
        bool opened;
    };
    const Case cases[] = {
        {"https://play.google.com/store/apps/details?id=com.tarvel.hilldash", true},
        {"http://127.0.0.1:8787/page", true},
        {"HTTPS://example.com", true},
        {"mailto:support@example.com?subject=Feedback%20on%20Hill%20Dash&body=", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"https://", false},
        {"https://example.com/a b", false},         // a blank would end the address
        {"https://example.com/\n--option", false},  // so would a line break
        {"mailto:a@b.c\x01", false},
        {"", false},
        {"/usr/bin/xterm", false},
    };
    for (const Case& c : cases) {
        platform::LogCapture log;
        EXPECT_EQ(platform::Device::OpenURL(c.address), c.opened) << c.address;
        EXPECT_EQ(log.Contains(std::string("Device: open ") + c.address), c.opened) << c.address;
    }
}

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
// A desktop without a browser or mail app: xdg-open runs and says "no method available".
TEST(Device, TheDesktopOpenersAnswerIsHeard) {
    testing_support::TempDir dir;
    const char* path = std::getenv("PATH");
    const std::string savedPath = path ? path : "";
    setenv("PATH", dir.path().c_str(), 1);
    const std::string opener = dir / "xdg-open";
    struct Case {
        const char* script;
        bool opened;
    };
    const Case cases[] = {
        {"test \"$1\" = 'mailto:a@b.c?subject=Hi'", true},  // the address as its one argument
        {"echo \"no method available for opening '$1'\" >&2; exit 3", false},
        {"exec /bin/sleep 5", true},  // waiting on the mail app it started
    };
    for (const Case& c : cases) {
        std::ofstream(opener) << "#!/bin/sh\n" << c.script << "\n";
        chmod(opener.c_str(), 0755);
        EXPECT_EQ(platform::Device::OpenWithDesktopOpener("mailto:a@b.c?subject=Hi", 0.5), c.opened)
            << c.script;
    }
    std::filesystem::remove(opener);
    EXPECT_FALSE(platform::Device::OpenWithDesktopOpener("https://example.com", 0.5))
        << "no xdg-open on the PATH";
    setenv("PATH", savedPath.c_str(), 1);
}
#endif

TEST(Device, DialogsAreLoggedAndHandedToTheGame) {
    std::vector<std::pair<std::string, std::string>> shown;
    platform::Device::SetDialogPresenter(
        [&](const std::string& message, const std::string& button) {
            shown.emplace_back(message, button);
        });
    platform::LogCapture log;
    platform::Device::ShowDialog("No internet connection.\nPlease try again.", "OK");
    platform::Device::SetDialogPresenter({});
    // The panel keeps the line break; the log keeps one line.
    EXPECT_TRUE(log.Contains("Device: dialog No internet connection. Please try again."));
    EXPECT_FALSE(log.Contains("\n"));
    EXPECT_EQ(shown, (std::vector<std::pair<std::string, std::string>>{
                         {"No internet connection.\nPlease try again.", "OK"}}));
}

TEST(Device, QuitGoesThroughTheAppAndTheMachineDescribesItself) {
    int quits = 0;
    platform::Device::SetQuitHandler([&] { ++quits; });
    platform::Device::Quit();
    // Taken out again for the same reason as a presenter: it counts in a local variable. With no
    // handler set, the second Quit below only writes to the log, and the test program goes on.
    platform::Device::SetQuitHandler({});
    EXPECT_EQ(quits, 1);
    platform::LogCapture log;
    platform::Device::Quit();
    EXPECT_TRUE(log.Contains("nothing ends this run"));
    EXPECT_FLOAT_EQ(platform::Device::Dpi(), 160) << "no display: the baseline density";
    EXPECT_FALSE(platform::Device::OperatingSystem().empty());
    EXPECT_FALSE(platform::Device::DeviceModel().empty());
}

}  // namespace
