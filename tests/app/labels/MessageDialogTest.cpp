// The one-button dialog as the game draws it: over everything, taking the touches behind it,
// closed by its button, and never holding up the frame loop.
#include "ScreenWalk.h"
#include "engine/ui/Canvas.h"
#include "platform/device.h"

using testing_support::ScreenWalk;

namespace {

TEST_F(ScreenWalk, TheDialogSitsOverEverythingUntilItsButtonClosesIt) {
    engine.LoadSceneNow("Home");
    Frames(30);
    platform::Device::ShowDialog("No internet connection.", "OK");
    Frames(2);
    engine::GameObject* dialog = engine.Find("MessageDialog");
    ASSERT_TRUE(dialog);
    const int order = dialog->GetComponent<engine::Canvas>()->sortingOrder;
    for (engine::Canvas* canvas : engine.FindObjectsOfType<engine::Canvas>())
        if (canvas->gameObject() != dialog) {
            EXPECT_LT(canvas->sortingOrder, order);
        }

    const auto stack = [] { return StackManager::Instance()->Names(); };
    ASSERT_TRUE(runner.hooks().tap("BtnSettings"));
    Frames(30);
    EXPECT_EQ(stack(), std::vector<std::string>{"HomeScreen"}) << "the button behind got nothing";
    ASSERT_TRUE(engine.Find("MessageDialog")) << "still up";
    ASSERT_TRUE(runner.hooks().tap("BtnDialogOk"));
    Frames(2);
    EXPECT_FALSE(engine.Find("MessageDialog"));
    ASSERT_TRUE(runner.hooks().tap("BtnSettings"));
    Frames(30);
    EXPECT_EQ(stack(), (std::vector<std::string>{"HomeScreen", "Settings"}))
        << "touches reach the home screen again";
}

}  // namespace
