// The device service: which addresses it opens and what a run without a display writes
// instead, dialogs handed to the game's presenter, quitting, the machine's description.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/device.h"
#include "platform/log.h"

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
