/*
 * Builds the home scene and registers the quit dialog's template. The scene is a canvas from
 * BuildScreenSetup with a full-size screen on it, holding a backdrop, a title, the coin and stage
 * labels, and the start and settings buttons. HomeSummary rewrites the two labels from the game
 * data and the catalog when it is enabled and when the coins or the language change. The buttons
 * pass their own objects on to the handlers, which act on the press.
 */
#include "content/HomeScene.h"

#include <string>

#include "base/InputLocks.h"
#include "content/GameCatalog.h"
#include "content/SceneSetup.h"
#include "content/UiKit.h"
#include "content/engagement/RateSystemTemplate.h"
#include "data/OrvGameData.h"
#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSprites.h"
#include "ui/ButtonConvention.h"
#include "ui/HomeScreen.h"
#include "ui/LocalizationManager.h"
#include "ui/QuitconfirmGame.h"
#include "ui/StackManager.h"

namespace content {

namespace {

using engine::Vec2;
namespace palette = kit::palette;

// Keeps the coin and stage labels of the home screen current.
class HomeSummary : public engine::Component {
public:
    // Set by BuildHomeScene after the component is added, so a refresh may come before they are
    // filled. They are weak references and are tested before use, so an absent or destroyed label
    // is skipped.
    engine::Weak<engine::Text> coins;
    engine::Weak<engine::Text> stage;

    // Subscribes and then refreshes at once, which picks up whatever changed while the component
    // was disabled.
    void OnEnable() override {
        OrvGameData::onCoinChange.Add(this, &HomeSummary::Refresh);
        LocalizationManager::OnLanguageChangedEvent.Add(this, &HomeSummary::OnLanguageChanged);
        Refresh();
    }
    // Mirrors OnEnable: each Add needs its Remove, or the events would go on calling a disabled
    // component.
    void OnDisable() override {
        OrvGameData::onCoinChange.Remove(this, &HomeSummary::Refresh);
        LocalizationManager::OnLanguageChangedEvent.Remove(this, &HomeSummary::OnLanguageChanged);
    }
    // The event passes a string that is not needed here, because Refresh asks the localization
    // manager for the text itself.
    void OnLanguageChanged(std::string) { Refresh(); }
    void Refresh() {
        OrvGameData* data = OrvGameData::Instance();
        if (coins) coins->text = std::to_string(data->Coin());
        // Null when the selected stage is not in the catalog, and the label is then blank.
        // Otherwise the id picks the text tag, so stage 2 shows the text for "txt-stage-2".
        const StageInfo* info = GameCatalog::Get().Stage(data->stageSelect());
        if (stage)
            stage->text = info ? LocalizationManager::Instance()->GetLocalizedTextForTag(
                                     "txt-stage-" + std::to_string(info->id))
                               : "";
    }
};

// The sky is an image on the screen object itself, while hills, ground and grass are child panels.
// The colours equal the StageTheme defaults but are written out here, so editing the stage data
// does not change this backdrop.
void BuildBackground(engine::GameObject* screen) {
    auto* sky = screen->AddComponent<engine::Image>();
    sky->sprite = engine::UiSprites::VerticalGradient(screen->engine(), engine::Color::Rgb(63, 143, 224),
                                                      engine::Color::Rgb(191, 230, 255));
    auto* hills = kit::MakePanel(screen, "Hills", {0.5f, 0}, {0, 60}, {1500, 260}, engine::Color::Rgb(94, 168, 111), 120);
    // Decoration only: it must not take pointer hits, and the same goes for the other strips.
    hills->raycastTarget = false;
    auto* ground = kit::MakePanel(screen, "Ground", {0.5f, 0}, {0, 0}, {1500, 120}, engine::Color::Rgb(122, 82, 48), 4);
    ground->raycastTarget = false;
    auto* grass = kit::MakePanel(screen, "Grass", {0.5f, 0}, {0, 62}, {1500, 18}, engine::Color::Rgb(93, 187, 58), 8);
    grass->raycastTarget = false;
}

}  // namespace

void BuildHomeScene(engine::Engine& engine) {
    engine::GameObject* canvas = BuildScreenSetup(engine);
    engine::GameObject* screen = engine.CreateObject("HomeScreen", canvas);
    kit::Stretch(screen);
    BuildBackground(screen);
    auto* home = screen->AddComponent<HomeScreen>();
    kit::Localize(kit::MakeLabel(screen, "Title", "HILL DASH", 96, {0.5f, 1}, {0, -130}, {900, 120},
                                 engine::TextAnchor::MiddleCenter, palette::kGold),
                  "txtTitle");

    auto* coinPanel = kit::MakePanel(screen, "CoinPanel", {0, 1}, {150, -50}, {240, 64}, palette::kPanel, 30);
    auto* coinIcon = kit::MakePanel(coinPanel->gameObject(), "CoinIcon", {0, 0.5f}, {34, 0}, {44, 44}, palette::kGold, 22);
    coinIcon->raycastTarget = false;
    // Added before its labels exist; they are assigned in the next two lines.
    auto* summary = screen->AddComponent<HomeSummary>();
    summary->coins = kit::MakeLabel(coinPanel->gameObject(), "lblCoin", "0", 30, {0.5f, 0.5f}, {24, 0}, {160, 56});
    summary->stage = kit::MakeLabel(screen, "lblStage", "", 40, {0.5f, 0.5f}, {0, 40}, {700, 60});

    engine::Button* start = kit::MakeButton(screen, "BtnStart", "txt-start", {0.5f, 0.5f}, {0, -90}, {320, 110},
                                            palette::kGreen);
    engine::GameObject* startObject = start->gameObject();
    start->onClick.AddListener(home, [home, startObject] { home->OnPlayButton(startObject); });
    PlaceRateSystem(engine);

    engine::Button* settings = kit::MakeButton(screen, "BtnSettings", "txt-settings", {1, 1},
                                               {-150, -50}, {240, 70}, palette::kBlue);
    engine::GameObject* settingsObject = settings->gameObject();
    // The screen is not spawned directly: PressButton gets the spawn as a callback, together with
    // the tap lock and the short bounce. The home component is named as the listener's owner
    // although the lambda does not use it.
    settings->onClick.AddListener(home, [settingsObject] {
        PressButton(settingsObject, input_locks::kTap, ButtonBounce::Short,
                    [] { StackManager::Instance()->SpawnUIScreen("Settings", true); });
    });
}

// The lambda fills the root it is given each time the template is built, so it captures nothing
// and finds what it needs from that root.
void RegisterHomeTemplates(engine::Engine& engine) {
    engine.RegisterTemplate("Prefabs/UIScreens/Quit-Confirm-Game", [](engine::GameObject& root) {
        kit::Stretch(&root);
        kit::MakeBackdrop(&root);
        auto* quit = root.AddComponent<QuitconfirmGame>();
        engine::Image* panel = kit::MakePanel(&root, "Panel", {0.5f, 0.5f}, {0, 0}, {560, 300}, palette::kPanel, 28);
        engine::GameObject* p = panel->gameObject();
        kit::Localize(kit::MakeLabel(p, "lblMessage", "", 44, {0.5f, 1}, {0, -80}, {500, 80}), "txt-quit-confirm");
        engine::Button* stay = kit::MakeButton(p, "BtnStay", "txt-stay", {0.5f, 0}, {-125, 75}, {200, 80}, palette::kGreen);
        engine::Button* leave = kit::MakeButton(p, "BtnQuit", "txt-quit", {0.5f, 0}, {125, 75}, {200, 80}, palette::kRed);
        // Each button hands over its own object, so the two handlers know which one was pressed.
        engine::GameObject* stayObject = stay->gameObject();
        engine::GameObject* leaveObject = leave->gameObject();
        stay->onClick.AddListener(quit, [quit, stayObject] { quit->OnStayButtonPressed(stayObject); });
        leave->onClick.AddListener(quit, [quit, leaveObject] { quit->OnQuitButtonPressed(leaveObject); });
    });
}

}  // namespace content
