#include "content/LoadingScene.h"

#include "data/OrvGameData.h"
#include "engine/core/Engine.h"
#include "platform/log.h"
#include "base/OrvGameSystem.h"

namespace content {

namespace {
// Brings the long-lived services and the player's data up, then goes on to the home scene.
// The game-server pull joins this sequence when the online services exist.
class LoadingScreen : public engine::Component {
public:
    void Start() override {
        OrvGameSystem::Instance();
        OrvGameData::Instance();
        platform::Log::Debug("Loading: started");
        engine().LoadScene("Home");
    }
};
}  // namespace

void BuildLoadingScene(engine::Engine& engine) {
    engine.CreateObject("LoadingScreen")->AddComponent<LoadingScreen>();
}

}  // namespace content
