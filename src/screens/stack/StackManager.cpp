/*
 * Keeps the open screens as weak references, the last live entry being the top. Spawning a screen
 * instantiates a template, names it and may push it. The back key passes the input gate and is
 * then decided by the top screen's name, so those names are part of the logic. Restarting and
 * going home both pass through ScheduleLoad, which raises a flag that makes Update ignore the back
 * key while the delayed load is pending.
 */
#include "screens/stack/StackManager.h"

#include <algorithm>

#include "base/ICarDrive.h"
#include "base/InputLocks.h"
#include "base/OrvGameSystem.h"
#include "base/PauseState.h"
#include "data/OrvGameData.h"
#include "data/SaturatingAdd.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/RectTransform.h"
#include "platform/log.h"
#include "screens/stack/ExtentionMethods.h"
#include "screens/stack/GameController.h"
#include "screens/stack/InputManager.h"

namespace {
const std::string kScreens = "Prefabs/UIScreens/";

// Screens the back key cannot leave; it does not even close the gate on them.
bool IgnoresBackKey(const engine::GameObject* top) {
    return top && (top->name == "GameOver" || top->name == "RateSystem");
}
bool IsRaceOrPause(const engine::GameObject* top) {
    return top && (top->name == "GameManager" || top->name == "Paused");
}
}  // namespace

void StackManager::OnEnable() {
    if (firstEnableDone_) return;
    firstEnableDone_ = true;
    engine::Time::SetTargetFrameRate(60);
}

void StackManager::Update() {
    engine::Input* input = engine::Input::Of(engine());
    if (!input) return;
    // The pause key or button pauses a race and resumes it, as the back key does there.
    const bool pause =
        input->GetActionDown(engine::InputAction::Pause) && IsRaceOrPause(PeekWindow());
    if (!input->GetKeyDown(engine::Key::Escape) && !pause) return;
    // The scene is about to be replaced: a screen opened now would freeze the leaving race
    // (or the restart) behind it.
    if (sceneLoadPending_) return;
    // Asking the gate would close it for 0.25 s; on these screens the key must change nothing.
    if (IgnoresBackKey(PeekWindow())) return;
    // A press the gate refuses is dropped, not kept for a later frame.
    if (InputManager::Instance()->canInput(input_locks::kTap, true)) OnBackButtonPressed();
}

engine::GameObject* StackManager::Spawn(const std::string& path, engine::GameObject* parent) {
    const engine::Template* source = engine().LoadTemplate(path);
    // Each spawn method passes this null on before pushing anything, so a wrong name costs a log
    // line and leaves the stack as it was.
    if (!source) {
        platform::Log::Debug("StackManager: no screen template at " + path);
        return nullptr;
    }
    return engine().Instantiate(*source, parent);
}

engine::GameObject* StackManager::SpawnUIScreen(const std::string& name, bool doAddToStack) {
    engine::GameObject* canvas = GameController::Instance()->UICanvas.get();
    engine::GameObject* screen = Spawn(kScreens + name, canvas);
    if (!screen) return nullptr;
    // The back-key rules compare this name and Names() reports it, so it must be the plain
    // template name.
    screen->name = name;
    screen->transform().localPosition = {0, 0, 0};
    screen->transform().localScale = {1, 1, 1};
    if (auto* rect = screen->GetComponent<engine::RectTransform>()) rect->sizeDelta = {0, 0};
    // The result is not needed: a screen without a popup animation is simply activated below.
    ExtentionMethods::OnWindowLoad(screen);
    screen->SetActive(true);
    if (doAddToStack) WindowStack.emplace_back(screen);
    return screen;
}

engine::GameObject* StackManager::SpwanRateSystem() {
    engine::GameObject* popup = Spawn(kScreens + "RateSystem", nullptr);
    if (!popup) return nullptr;
    popup->name = "RateSystem";
    popup->transform().localPosition = {0, 0, 0};
    popup->transform().localScale = {1, 1, 1};
    ExtentionMethods::OnWindowLoad(popup);
    popup->SetActive(true);
    WindowStack.emplace_back(popup);
    return popup;
}

engine::GameObject* StackManager::SpawnPrefab(const std::string& name, bool doAddToStack) {
    engine::GameObject* object = Spawn("Prefabs/GamePlay/" + name, nullptr);
    // The object keeps the name it was instantiated with, unlike the spawned screens.
    if (object && doAddToStack) WindowStack.emplace_back(object);
    return object;
}

engine::GameObject* StackManager::SpawnPrefabFromResources(const std::string& path) {
    engine::GameObject* object = Spawn(path, nullptr);
    if (!object) return nullptr;
    const std::string clone = "(Clone)";
    // Searching again after each erase removes repeated markers too: "Car(Clone)(Clone)" becomes
    // "Car".
    for (size_t at; (at = object->name.find(clone)) != std::string::npos;)
        object->name.erase(at, clone.size());
    return object;
}

void StackManager::PushWindow(engine::GameObject* window) {
    if (!window) return;
    // Entries whose object is gone yield null and so cannot match the window, which is not null
    // here.
    const bool present = std::any_of(WindowStack.begin(), WindowStack.end(),
                                     [window](const auto& w) { return w.get() == window; });
    if (!present) WindowStack.emplace_back(window);
}

// Trims the tail only: [A, gone, gone] becomes [A], while [A, gone, B] stays as it is until B is
// popped.
void StackManager::Compact() {
    // A screen destroyed behind the stack's back must not shadow the one under it.
    while (!WindowStack.empty() && !WindowStack.back()) WindowStack.pop_back();
}

engine::GameObject* StackManager::PopWindow() {
    Compact();
    if (WindowStack.empty()) return nullptr;
    // Compact has left a live entry at the back, so a non-empty stack gives a non-null result.
    engine::GameObject* top = WindowStack.back().get();
    WindowStack.pop_back();
    return top;
}

engine::GameObject* StackManager::PeekWindow() const {
    // Being const, this steps over dead entries where PopWindow removes them.
    for (auto it = WindowStack.rbegin(); it != WindowStack.rend(); ++it)
        if (engine::GameObject* o = it->get()) return o;
    return nullptr;
}

void StackManager::CloseTop(engine::GameObject* top) {
    // The pop below relies on top's entry still being alive: if it were already dead, Compact
    // would drop it and the pop would then take the screen beneath as well.
    if (!ExtentionMethods::OnWindowRemove(top)) engine().Destroy(top);
    PopWindow();
}

void StackManager::OnBackButtonPressed() {
    if (engine::GameObject* top = PeekWindow()) {
        const std::string& name = top->name;
        // Home and a running race are not closed by the back key: a screen opens over them, and
        // the early return skips both CloseTop and the closing of the gate at the end.
        if (name == "HomeScreen") {
            SpawnUIScreen("Quit-Confirm-Game", true);
            return;
        }
        if (name == "GameManager") {
            SpawnUIScreen("Paused", true);
            return;
        }
        // For "Rescue" the key has already closed the gate in Update before it is ignored here.
        // The other two names are tested again because OnCloseButtonPressed arrives without
        // passing Update's test.
        if (name == "Rescue" || IgnoresBackKey(top)) return;
        if (name == "Paused") {
            // Normal speed returns whichever state the pause screen reports, before the car
            // resumes or the way home is scheduled.
            engine::Time::SetTimeScale(1);
            const auto* pause = top->GetComponent<IPauseScreen>();
            // A pause screen without the interface counts as a resume. A state that is neither
            // RESUME nor EXIT just restores the time scale and closes the screen.
            const PauseState state = pause ? pause->state() : PauseState::RESUME;
            if (state == PauseState::RESUME) {
                engine::GameObject* player = engine().FindWithTag("Player");
                if (auto* car = player ? player->GetComponent<ICarDrive>() : nullptr)
                    car->ResuameCar();
            } else if (state == PauseState::EXIT) {
                ScheduleLoad(&StackManager::LoadHome, 0.19f);
            }
        }
        CloseTop(top);
    }
    // Restarts the wait from this moment, replacing the one begun by canInput; it is also reached
    // when the stack is empty.
    InputManager::Instance()->DisableTouchForDelay(input_locks::kTap);
}

void StackManager::OnCloseButtonPressed() {
    OnBackButtonPressed();
}

void StackManager::RestartGamePlay() {
    // The caller is the top screen; if that one is gone already, the restart is void.
    engine::GameObject* top = WindowStack.empty() ? nullptr : WindowStack.back().get();
    if (!top) return;
    // Only these two screens are taken down first; under a top screen of another name the reload
    // is scheduled all the same.
    if ((top->name == "GameOver" || top->name == "Paused") &&
        !ExtentionMethods::OnWindowRemove(top))
        engine().Destroy(top);
    ScheduleLoad(&StackManager::LoadGamePlay, 0.3f);
}

void StackManager::ScheduleLoad(void (StackManager::*load)(), float seconds) {
    // Raised with the request rather than with the load, so it covers the whole delay, such as the
    // 0.3 s of a restart. Only Update reads it; a direct call of OnBackButtonPressed is not held
    // up.
    sceneLoadPending_ = true;
    Invoke(load, seconds);
}

void StackManager::LoadGamePlay() {
    OrvGameData* data = OrvGameData::Instance();
    data->GamePlayCounter(SaturatingAdd(data->GamePlayCounter(), 1));
    // Loading by the active scene's name keeps a restart in the scene it was asked from.
    engine().LoadScene(engine().activeSceneName());
    OrvGameSystem::Instance()->ClearNonUsingAsset();
}

void StackManager::LoadHome() {
    engine().LoadScene("Home");
}

std::vector<std::string> StackManager::Names() const {
    std::vector<std::string> names;
    // Entries whose screen is gone are left out, so the list can be shorter than WindowStack.
    for (const auto& w : WindowStack)
        if (w) names.push_back(w->name);
    return names;
}
