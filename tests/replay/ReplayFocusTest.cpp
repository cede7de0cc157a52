// A replay checked in a window plays on when the window goes to the background: the game of
// `hilldash --replay FILE` in this process (its modules, the real stage and the player), with
// the window losing the focus, minimised and hidden while the run plays.
#include <gtest/gtest.h>

#include "app/Modules.h"
#include "app/Options.h"
#include "app/ReplayRun.h"
#include "app/Runner.h"
#include "content/Content.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "platform/log.h"
#include "platform/services.h"
#include "replay/ReplayPlayer.h"
#include "replay/ReplaySetup.h"
#include "replay/ReplayStore.h"
#include "support/RunGame.h"
#include "support/TempDir.h"

namespace {

TEST(ReplayFocusTest, APlaybackDoesNotPauseWhenTheWindowGoesAway) {
    testing_support::TempDir dir;
    const std::string data = dir / "d";
    auto race = testing_support::RunGame("--headless --bot --scene Level0 --until 20 --data-dir '" +
                                         data + "'");
    ASSERT_EQ(race.exitCode, 0) << race.output;
    std::string why;
    const auto run = replay::ReadReplayFile(replay::LastRunPath(data), &why);
    ASSERT_TRUE(run) << why;

    platform::LogCapture log;
    app::ScratchFolder scratch;
    platform::Services services(scratch.path(), true);
    engine::Engine engine(std::make_unique<engine::SimulatedClock>(60));
    content::RegisterContent(engine);
    app::Options options;
    options.headless = true;  // a window's events, without drawing a frame
    options.replay = "last.replay";
    app::Runner runner(engine, {}, {});
    app::InstallModules(engine, options, runner.hooks());
    replay::SeedProgress(run->setup);
    auto* player = engine.AddModule<replay::ReplayPlayer>(*run);
    engine.LoadSceneNow(replay::StageScene(run->setup.stage));

    using Type = engine::WindowEvent::Type;
    const Type away[] = {Type::FocusLost, Type::Minimized, Type::Hidden};
    const double limit = app::PlaybackLimitSeconds(*run);
    for (int frame = 0; !player->outcome() && engine.time().realtimeSinceStartup < limit; ++frame) {
        if (frame % 120 == 60)
            engine::Input::Of(engine)->InjectWindowEvent({away[frame % 3], 0, 0});
        engine.Frame();
    }
    EXPECT_TRUE(player->Reproduced());
    EXPECT_FALSE(log.Contains("Race: paused"));
}

}  // namespace
