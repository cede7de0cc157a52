#include "content/race/GameOverTemplate.h"

#include <string>

#include "ads/OrvCoinVideoReward.h"
#include "content/race/HudArt.h"
#include "content/race/ResultPanel.h"
#include "content/race/RunRankLine.h"
#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/FocusScope.h"
#include "race/GameOver.h"
#include "screens/kit/Buttons.h"
#include "screens/kit/Palette.h"
#include "screens/kit/Popup.h"
#include "screens/kit/RisingNote.h"

namespace content {

namespace {

using engine::Color;
using engine::GameObject;
namespace palette = kit::palette;

constexpr Color kTitleRed = Color::Rgb(196, 52, 44);

void BuildGameOverScreen(GameObject& root) {
    engine::Engine& engine = root.engine();
    GameObject* panel = kit::MakePopup(root, {860, 560});
    auto* screen = root.AddComponent<GameOver>();
    kit::MakePopupTitle(panel, "txt-game-over", kTitleRed, 420);
    screen->txtRunEnd = MakeRunEndLine(panel);
    screen->txtScore = MakeResultRow(panel, "RowScore", "txt-distance", hud::TargetFlag(engine),
                                     kResultRowY[0], "txtScore", kResultRowsX, kResultRowsWidth);
    MakeRunResults(panel, screen);
    MakeRunRankLine(panel, {kResultRowsX, kRunRankY}, kResultRowsWidth);
    engine::FocusScope::Add(&root, {MakeResultButtons(panel, screen)});
    // Coins for a video, above the result buttons, while a rewarded video is ready.
    engine::Button* video = kit::MakeButton(panel, "BtnVideoCoins", "txt-video-coins", {0.5f, 0},
                                            {0, 166}, {400, 64}, palette::kGold);
    auto* videoReward = panel->AddComponent<OrvCoinVideoReward>();
    videoReward->btVideoPack = video->gameObject();
    kit::Bind(video, videoReward, &OrvCoinVideoReward::OnPlayVideo);
    // The clock stands still here: the note of the coins paid rises on real time.
    videoReward->noteReward = kit::MakeRisingNote(panel, "NoteVideoCoins", {0.5f, 0}, {0, 166},
                                                  {400, 60}, 40, palette::kGold);
    videoReward->noteReward->ignoreTimeScale = true;
    videoReward->noteReward->rise = 70;
    // The lost screen's close button: the stack keeps "GameOver" open whatever it is asked.
    kit::Bind(kit::MakeCloseButton(panel, "BtnClose", {1, 1}, {-40, -40}, 60), screen,
              &GameOver::OnHomeButtonPressed);
}

}  // namespace

void RegisterGameOverTemplate(engine::Engine& engine) {
    engine.RegisterTemplate("Prefabs/UIScreens/GameOver", BuildGameOverScreen);
}

}  // namespace content
