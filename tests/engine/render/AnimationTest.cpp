/*
 * Checks that keyframed clips and the state machine on top of them change transforms, sprite
 * colours and active flags at the right frames. A simulated clock gives every frame the same
 * length, so expected values can be computed from frame counts. A clip names its targets relative
 * to the player's object: the banner itself, or its child by name. Every test runs with and
 * without a renderer, since animation must not depend on drawing.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/render/AnimatorStateMachine.h"
#include "engine/render/ClipPlayer.h"
#include "engine/render/NullRenderBackend.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"

using namespace engine;

namespace {

// 50 frames per second: one frame is 0.02 s.
class AnimationTest : public ::testing::TestWithParam<bool> {
  protected:
    AnimationTest() : engine(std::make_unique<SimulatedClock>(50)) {
        // The test parameter decides whether a renderer exists; it is added before any object or
        // component is created.
        if (GetParam()) engine.AddModule<Renderer>(std::make_unique<NullRenderBackend>());
        banner = engine.CreateObject("Banner");
        label = engine.CreateObject("Label", banner);
        sprite = label->AddComponent<SpriteRenderer>();
    }
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) engine.Frame();
    }
    // Grows from nothing to full size in 0.2 s while the label fades in; hidden at the start.
    static AnimationClip PopIn() {
        AnimationClip clip("lblBonus_In");
        // Keys without a name act on the player's own object, those with "Label" on the child of
        // that name.
        clip.Scale(0, {0, 0, 1}).Scale(0.2f, {1, 1, 1});
        clip.Alpha(0, 0, "Label").Alpha(0.1f, 1, "Label");
        // A flag cannot be interpolated: it switches when its key is reached, at 0.04 s.
        clip.Active(0, false, "Label").Active(0.04f, true, "Label");
        return clip;
    }

    Engine engine;
    GameObject* banner = nullptr;
    GameObject* label = nullptr;
    SpriteRenderer* sprite = nullptr;
};

TEST_P(AnimationTest, ClipInterpolatesKeysAndReportsItsEndOnce) {
    auto* player = banner->AddComponent<ClipPlayer>();
    player->AddClip(PopIn());
    std::vector<std::string> ended;
    player->onClipEnd = [&](const std::string& name) { ended.push_back(name); };

    ASSERT_TRUE(player->Play("lblBonus_In"));
    EXPECT_EQ(banner->transform().localScale, Vec3(0, 0, 1));  // first pose at once
    EXPECT_FALSE(label->activeSelf());
    Run(3);  // 0.06 s
    // After 0.06 s the scale is 0.06 / 0.2 = 0.3 and the alpha 0.06 / 0.1 = 0.6; each track
    // interpolates between its own keys.
    EXPECT_NEAR(banner->transform().localScale.x, 0.3f, 1e-4);
    EXPECT_NEAR(sprite->color.a, 0.6f, 1e-4);
    EXPECT_TRUE(label->activeSelf());
    EXPECT_TRUE(player->IsPlaying("lblBonus_In"));
    Run(7);  // 0.2 s: the end
    EXPECT_EQ(banner->transform().localScale, Vec3(1, 1, 1));
    EXPECT_EQ(ended, (std::vector<std::string>{"lblBonus_In"}));
    EXPECT_FALSE(player->isPlaying());
    Run(5);
    // The end is reported once, not again on later frames while the last pose stays.
    EXPECT_EQ(ended.size(), 1u);
    // An unknown clip name is refused with false.
    EXPECT_FALSE(player->Play("missing"));
}

TEST_P(AnimationTest, LoopsNeverEndAndUnscaledClipsPlayWhilePaused) {
    auto* player = banner->AddComponent<ClipPlayer>();
    AnimationClip pulse("fuellow");
    pulse.loop = true;
    pulse.Scale(0, {1, 1, 1}).Scale(0.1f, {2, 2, 1}).Scale(0.2f, {1, 1, 1});
    player->AddClip(pulse);
    bool ended = false;
    player->onClipEnd = [&](const std::string&) { ended = true; };
    player->Play("fuellow");
    Run(12);  // 0.24 s: 0.04 s into the second round
    EXPECT_FALSE(ended);
    // 0.24 s is 0.04 s into the second round of 0.2 s, and the scale rises by 1 in 0.1 s: 1 + 0.4
    // = 1.4.
    EXPECT_NEAR(banner->transform().localScale.x, 1.4f, 1e-3);

    engine.SetTimeScale(0);
    Run(2);
    EXPECT_NEAR(banner->transform().localScale.x, 1.4f, 1e-3);  // game time stands still
    player->useUnscaledTime = true;
    Run(2);
    // Two frames of real time move the clip from 0.04 to 0.08 s, so it reaches 1.8 although the
    // time scale is still 0.
    EXPECT_NEAR(banner->transform().localScale.x, 1.8f, 1e-3);
    player->Stop();
    Run(2);
    // Stop leaves the last pose in place instead of returning to the first.
    EXPECT_NEAR(banner->transform().localScale.x, 1.8f, 1e-3);
}

TEST_P(AnimationTest, DeactivatingThePlayerStopsItsClip) {
    auto* player = banner->AddComponent<ClipPlayer>();
    player->AddClip(PopIn());
    player->Play("lblBonus_In");
    Run(2);
    banner->SetActive(false);
    Run(10);
    EXPECT_FALSE(player->isPlaying());
    // Two frames make 0.04 s, and 0.04 / 0.2 = 0.2: the clip stops where it was, without being
    // finished or reset.
    EXPECT_NEAR(banner->transform().localScale.x, 0.2f, 1e-4);
}

TEST_P(AnimationTest, TriggersMoveTheStateMachine) {
    auto* machine = banner->AddComponent<AnimatorStateMachine>();
    AnimationClip closed, open, closing;
    closed.Scale(0, {0, 0, 1});
    open.Scale(0, {0, 0, 1}).Scale(0.1f, {1, 1, 1});
    closing.Scale(0, {1, 1, 1}).Scale(0.1f, {0, 0, 1});
    machine->AddState("Closed", closed);
    machine->AddState("Opened", open);
    machine->AddState("Closing", closing);
    machine->AddTransition("Closed", "Opened", "Open");
    machine->AddTransition("", "Closing", "Close");
    machine->AddExitTransition("Closing", "Closed");
    std::vector<std::string> entered;
    // Set before the first frame, because the starting state is entered there and reported as
    // well.
    machine->onStateEnter = [&](const std::string& s) { entered.push_back(s); };

    Run(1);
    EXPECT_EQ(machine->currentState(), "Closed");
    machine->SetTrigger("Open");
    EXPECT_EQ(machine->currentState(), "Closed");  // transitions wait for the animation step
    Run(1);
    EXPECT_EQ(machine->currentState(), "Opened");
    // The transition that uses a trigger also clears it.
    EXPECT_FALSE(machine->IsTriggerSet("Open"));
    Run(5);
    EXPECT_EQ(banner->transform().localScale, Vec3(1, 1, 1));

    machine->SetTrigger("Open");  // no transition from "Opened" uses it: it stays set
    Run(2);
    EXPECT_TRUE(machine->IsTriggerSet("Open"));
    // Left set, the trigger would be waiting when the machine is back in "Closed" and could open
    // it again at once.
    machine->ResetTrigger("Open");
    machine->SetTrigger("Close");
    Run(1);
    EXPECT_EQ(machine->currentState(), "Closing");
    // The clip's 0.1 s take five frames, and one more leaves room for the exit.
    Run(6);  // the closing clip ends and leaves through its exit transition
    EXPECT_EQ(machine->currentState(), "Closed");
    EXPECT_FALSE(machine->IsTriggerSet("Open"));
    EXPECT_EQ(entered, (std::vector<std::string>{"Closed", "Opened", "Closing", "Closed"}));
}

INSTANTIATE_TEST_SUITE_P(WithAndWithoutRenderer, AnimationTest, ::testing::Bool());

}  // namespace
