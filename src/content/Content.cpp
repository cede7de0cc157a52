#include "content/Content.h"

#include "content/LoadingScene.h"
#include "engine/core/Engine.h"

namespace content {

void RegisterContent(engine::Engine& engine) {
    engine.RegisterScene(kFirstScene, BuildLoadingScene);
}

}  // namespace content
