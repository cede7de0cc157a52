#include "content/Content.h"

#include "content/HomeScene.h"
#include "content/LoadingScene.h"
#include "content/sandbox/SandboxScene.h"
#include "engine/core/Engine.h"

namespace content {

void RegisterContent(engine::Engine& engine) {
    engine.RegisterScene(kFirstScene, BuildLoadingScene);
    engine.RegisterScene(kSandboxScene, BuildSandboxScene);
    engine.RegisterScene("Home", BuildHomeScene);
    RegisterHomeTemplates(engine);
}

}  // namespace content
