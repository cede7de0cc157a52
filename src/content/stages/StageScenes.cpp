/*
 * Registers a scene per catalog stage and builds its objects when the engine calls the scene's
 * function. BuildStageScene turns the stage data into a StageContext, which then passes through
 * the ground, backdrop and item builders as their shared state. The order counts: the ground
 * profile, camera, culler and pickup range go into the context before the builders that place
 * things with it. The stage loader component is created early but gets its values at the end.
 */
#include "content/stages/StageScenes.h"

#include <cmath>
#include <vector>

#include "content/GameCatalog.h"
#include "content/SceneSetup.h"
#include "content/TerrainGenerator.h"
#include "content/cars/CarTemplates.h"
#include "content/stages/StageArt.h"
#include "content/stages/StageBackdrop.h"
#include "content/stages/StageContext.h"
#include "content/stages/StageCuller.h"
#include "content/stages/StageGravity.h"
#include "content/stages/StageGround.h"
#include "content/stages/StageItems.h"
#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "platform/log.h"
#include "race/OrvStageConfigLoader.h"
#include "race/SmoothFollow2D.h"

namespace content {

using engine::GameObject;
using engine::Vec2;

namespace {

constexpr float kCliffMargin = 50;  // metres of track chunk past each end of the ground

// The result refers to the catalog's own entry, not a copy. The fallback takes the first entry, so
// the catalog must hold at least one stage.
const StageInfo& StageOrFirst(int stageId) {
    const GameCatalog& catalog = GameCatalog::Get();
    if (const StageInfo* stage = catalog.Stage(stageId)) return *stage;
    platform::Log::Debug("Stage: no stage " + std::to_string(stageId) +
                         " in the catalog, building stage 0");
    return catalog.stages().front();
}

// The race camera, placed where it will hold the car at the start, so nothing jumps on the
// first frame.
engine::Camera* BuildCamera(engine::Engine& engine, const StageInfo& stage, Vec2 start) {
    GameObject* object = engine.CreateObject("Main Camera");
    object->tag = "MainCamera";
    auto* camera = object->AddComponent<engine::Camera>();
    camera->orthographicSize = kStageCameraSize;
    camera->backgroundColor = stage.theme.skyBottom;
    if (engine::Renderer* renderer = engine::Renderer::Of(engine)) {
        const Vec2 size = renderer->backend().OutputSize();
        // An output size of zero would give no usable aspect ratio, so the camera then keeps its
        // own default.
        if (size.x > 0 && size.y > 0) camera->fallbackPixelSize = size;
    }
    auto* follow = object->AddComponent<SmoothFollow2D>();
    // follow->position is the place in the view, as a share from 0 to 1, where the target should
    // appear. At 0.5 the camera centres on the start; a y of 0.4 moves it up by 0.1 * 2 * 9 = 1.8
    // m, so the start sits below the middle. The orthographic size must be set before this.
    object->transform().localPosition = {
        start.x + (0.5f - follow->position.x) * 2 * camera->HalfWidth(),
        start.y + (0.5f - follow->position.y) * 2 * camera->orthographicSize, -10};
    return camera;
}

// Lays equal chunks end to end over the ground and its margins; the last may reach past the end.
// They are added without a break, so track chunk i has culler index firstTrackChunk + i and starts
// at trackChunkStart + i * kChunkWidth. Needs the culler in the context.
void AddTrackChunks(StageContext& stage) {
    stage.trackChunkStart = stage.ground.front().x - kCliffMargin;
    const float end = stage.ground.back().x + kCliffMargin;
    stage.firstTrackChunk = stage.culler->chunkCount();
    for (float x = stage.trackChunkStart; x < end; x += StageContext::kChunkWidth) {
        stage.culler->AddChunk(x, x + StageContext::kChunkWidth);
        ++stage.trackChunks;
    }
}

std::vector<const engine::Template*> CarTemplates(engine::Engine& engine) {
    std::vector<const engine::Template*> cars;
    // At least one template is loaded even when the catalog lists no cars. A car's place in the
    // list equals the number in its template name.
    const size_t count = std::max<size_t>(1, GameCatalog::Get().cars().size());
    for (size_t i = 0; i < count; ++i)
        cars.push_back(engine.LoadTemplate(kCarTemplatePrefix + std::to_string(i)));
    return cars;
}

}  // namespace

std::string StageSceneName(int stageId) {
    return "Level" + std::to_string(stageId);
}

void RegisterStageScenes(engine::Engine& engine) {
    // The id is captured by value because the function runs later, when the loop variable is gone.
    for (const StageInfo& stage : GameCatalog::Get().stages())
        engine.RegisterScene(StageSceneName(stage.id),
                             [id = stage.id](engine::Engine& e) { BuildStageScene(e, id); });
}

void BuildStageScene(engine::Engine& engine, int stageId) {
    const StageInfo& info = StageOrFirst(stageId);
    BuildScreenSetup(engine);
    // The stage loader wakes first of the stage's components: the race manager and the car
    // exist before anything else of the race starts.
    GameObject* config = engine.CreateObject("StageConfig");
    auto* loader = config->AddComponent<OrvStageConfigLoader>();
    config->AddComponent<StageGravity>()->gravityScale = info.gravityScale;

    StageContext stage{engine, info, KindOf(info.theme), GenerateTerrain(info.terrain), nullptr};
    stage.profile = std::make_shared<GroundProfile>(stage.ground);
    GameObject* start = engine.CreateObject("PointStart");
    start->transform().localPosition = {0, stage.HeightAt(0) + kStartLift, 0};
    // The camera aims at the body, not the wheels: 0.1 + 1.8 = 1.9 m above the ground at x = 0.
    const Vec2 startAt = start->transform().localPosition.xy() + Vec2(0, kBodyHeight);
    stage.camera = BuildCamera(engine, info, startAt);
    stage.culler = engine.CreateObject("StageCuller")->AddComponent<StageCuller>();
    stage.culler->camera = stage.camera;
    // The coin and can builders add their triggers here, so it must exist before they run.
    stage.pickups = stage.culler->gameObject()->AddComponent<PickupRange>();
    AddTrackChunks(stage);

    BuildTerrain(stage);
    BuildGroundArt(stage);
    BuildBackdrop(stage, stage.camera->transform().position().xy());
    BuildDecor(stage);
    BuildSigns(stage);
    std::vector<float> canXs;
    // Fills canXs, which BuildCoins reads next; swapping the two would let coins land on cans.
    BuildFuelSets(stage, canXs);
    BuildCoins(stage, canXs);
    PlaceFinishGate(stage, info.length);

    // Taken from info rather than from the argument, so after a fallback the loader gets the id of
    // the stage really built.
    loader->stageId = info.id;
    loader->levelLength = info.length;
    loader->winnerAwardedCoins = info.winnerAwardedCoins;
    loader->levelBonus = info.levelBonus;
    loader->pointStart = start;
    loader->cars = CarTemplates(engine);
}

}  // namespace content
