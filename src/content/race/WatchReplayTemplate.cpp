#include "content/race/WatchReplayTemplate.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/FocusScope.h"
#include "engine/ui/Image.h"
#include "race/WatchReplayScreen.h"
#include "screens/kit/Buttons.h"
#include "screens/kit/Canvas.h"
#include "screens/kit/Labels.h"
#include "screens/kit/Panels.h"

namespace content {

namespace {

using engine::Color;
using engine::GameObject;

constexpr Color kWatchTag = Color::Rgb(14, 20, 38, 200);

// Over a run being watched: a touch catcher that leaves the race in view, a tag under the
// distance bar, and a close button where the race has its pause button.
void BuildWatchReplayScreen(GameObject& root) {
    kit::Stretch(&root);
    auto* catcher = root.AddComponent<engine::Image>();
    catcher->color = Color{0, 0, 0, 0};
    auto* screen = root.AddComponent<WatchReplayScreen>();
    engine::Image* tag =
        kit::MakePanel(&root, "WatchTag", {0.5f, 1}, {0, -146}, {420, 56}, kWatchTag, 28);
    tag->raycastTarget = false;
    kit::Localize(kit::MakeOutlinedLabel(tag->gameObject(), "lblWatching", "", 30, {0.5f, 0.5f},
                                         {0, 0}, {396, 50}),
                  "txt-watching-replay");
    engine::Button* close = kit::MakeCloseButton(&root, "BtnCloseReplay", {1, 1}, {-58, -52}, 76);
    kit::Bind(close, screen, &WatchReplayScreen::OnCloseButtonPressed);
    engine::FocusScope::Add(&root, {close});
}

}  // namespace

void RegisterWatchReplayTemplate(engine::Engine& engine) {
    engine.RegisterTemplate("Prefabs/UIScreens/WatchReplay", BuildWatchReplayScreen);
}

}  // namespace content
