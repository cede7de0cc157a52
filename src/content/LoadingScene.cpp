#include "content/LoadingScene.h"

#include "engine/core/Engine.h"
#include "platform/log.h"

namespace content {

namespace {
class LoadingScreen : public engine::Component {
public:
    void Start() override { platform::Log::Debug("Loading: started"); }
};
}  // namespace

void BuildLoadingScene(engine::Engine& engine) {
    engine.CreateObject("LoadingScreen")->AddComponent<LoadingScreen>();
}

}  // namespace content
