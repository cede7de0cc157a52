// The stack of open screens. Screens are spawned by name from the templates under
// "Prefabs/UIScreens/" and placed under the scene's canvas; the back key always acts on the
// top screen; the stack also restarts a race and returns to the home scene.
#pragma once

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Singleton.h"

class StackManager : public engine::Singleton<StackManager> {
  public:
    /// Open screens, bottom first; the last one is in front.
    std::vector<engine::Weak<engine::GameObject>> WindowStack;

    /// Spawns the screen template name under the canvas, named exactly name; pushes it when
    /// doAddToStack. Null when there is no such template.
    engine::GameObject* SpawnUIScreen(const std::string& name, bool doAddToStack);
    /// Spawns the rating popup (its template carries its own canvas) and pushes it.
    engine::GameObject* SpwanRateSystem();
    /// Spawns "Prefabs/GamePlay/" + name; pushes it when doAddToStack.
    engine::GameObject* SpawnPrefab(const std::string& name, bool doAddToStack);
    /// Spawns the template at path, named without "(Clone)"; never pushed.
    engine::GameObject* SpawnPrefabFromResources(const std::string& path);
    /// Pushes window unless the stack holds it already.
    void PushWindow(engine::GameObject* window);
    /// Removes and returns the top screen, or null when the stack is empty.
    engine::GameObject* PopWindow();
    /// The top screen, or null when the stack is empty (or the top one is gone).
    engine::GameObject* PeekWindow() const;
    /// The back-key rule for the top screen.
    void OnBackButtonPressed();
    /// The same as the back key; close buttons call it.
    void OnCloseButtonPressed();
    /// Closes the lost or pause screen and reloads the race 0.3 s later.
    void RestartGamePlay();
    /// Counts one more game and reloads the active scene.
    void LoadGamePlay();
    /// Loads the scene "Home".
    void LoadHome();
    /// Names of the open screens, bottom first (for the runner's state file).
    std::vector<std::string> Names() const;

    void OnEnable() override;
    void Update() override;

  private:
    engine::GameObject* Spawn(const std::string& path, engine::GameObject* parent);
    void CloseTop(engine::GameObject* top);
    void ScheduleLoad(void (StackManager::*load)(), float seconds);
    void Compact();
    bool firstEnableDone_ = false;
    bool sceneLoadPending_ = false;  // a restart or the way home is scheduled; the back key waits
};
