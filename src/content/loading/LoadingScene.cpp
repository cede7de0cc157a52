#include "content/loading/LoadingScene.h"

#include <algorithm>
#include <cmath>

#include "content/Content.h"
#include "content/GameCatalog.h"
#include "content/SceneSetup.h"
#include "content/cars/CarArt.h"
#include "engine/core/Engine.h"
#include "engine/render/AnimationClip.h"
#include "engine/render/ClipPlayer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSprites.h"
#include "screens/kit/Canvas.h"
#include "screens/kit/Labels.h"
#include "screens/kit/Palette.h"
#include "screens/kit/Panels.h"
#include "screens/loading/OrvFadeLoading.h"
#include "screens/loading/OrvLoadingScreen.h"
#include "screens/localization/LocalizationManager.h"

namespace content {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;
namespace palette = kit::palette;

// The car is drawn this wide, canvas units, whatever its size in metres.
constexpr float kCarWidth = 320;
// Over the next scene's canvases while it fades out.
constexpr int kSplashOrder = 900;
constexpr Vec2 kBarSize{520, 26};

// The progress bar fills towards its end while the start runs; how long that takes is not known
// ahead, so it closes in on the end and never claims to be there.
class LoadingProgress : public engine::Component {
  public:
    engine::Weak<engine::RectTransform> fill;
    void Update() override {
        engine::RectTransform* rect = fill.get();
        if (!rect) return;
        const double t = engine().time().realtimeSinceStartup - startedAt_;
        const float done = 0.15f + 0.8f * static_cast<float>(1 - std::exp(-t / 0.6));
        rect->sizeDelta = {(kBarSize.x - 8) * done, kBarSize.y - 8};
        rect->SetAnchoredPosition({4 + rect->sizeDelta.x / 2, 0});
    }
    void Start() override { startedAt_ = engine().time().realtimeSinceStartup; }

  private:
    double startedAt_ = 0;
};

engine::Image* Shape(GameObject* parent, const std::string& name, Vec2 anchor, Vec2 position,
                     Vec2 size, Color color, float radius) {
    engine::Image* image = kit::MakePanel(parent, name, anchor, position, size, color, radius);
    image->raycastTarget = false;
    return image;
}

// A soft round shape (the sun, a hill's top): one small disc picture stretched to size, far
// cheaper to paint than a rounded panel of that radius.
engine::Image* Disc(GameObject* parent, const std::string& name, Vec2 anchor, Vec2 position,
                    Vec2 size, Color color) {
    auto* image =
        kit::MakeRect(parent, name, anchor, position, size)->AddComponent<engine::Image>();
    image->sprite = engine::UiSprites::Circle(parent->engine(), 48);
    image->color = color;
    image->raycastTarget = false;
    return image;
}

void BuildLandscape(GameObject* splash) {
    auto* sky = splash->AddComponent<engine::Image>();
    sky->sprite = engine::UiSprites::VerticalGradient(splash->engine(), Color::Rgb(255, 170, 90),
                                                      Color::Rgb(120, 190, 245));
    sky->raycastTarget = false;
    Disc(splash, "Sun", {0.78f, 0.72f}, {0, 0}, {150, 150}, Color::Rgb(255, 236, 150));
    // Far hills, near hills, then the ground with its grass edge.
    for (float x : {-420.0f, 60.0f, 520.0f})
        Disc(splash, "FarHill", {0.5f, 0}, {x, 190}, {720, 340}, Color::Rgb(122, 170, 150));
    for (float x : {-250.0f, 330.0f})
        Disc(splash, "NearHill", {0.5f, 0}, {x, 130}, {860, 320}, Color::Rgb(82, 158, 88));
    Shape(splash, "Ground", {0.5f, 0}, {0, 60}, {1500, 120}, Color::Rgb(122, 82, 48), 4);
    Shape(splash, "Grass", {0.5f, 0}, {0, 118}, {1500, 18}, Color::Rgb(93, 187, 58), 8);
}

// The first car of the garage standing on the grass.
void BuildCar(GameObject* splash) {
    const auto& cars = GameCatalog::Get().cars();
    if (cars.empty()) return;
    const CarInfo& car = cars.front();
    engine::Engine& engine = splash->engine();
    const CarPicture body = CarArt::Body(engine, car);
    if (body.size.x <= 0) return;
    const float unitsPerMetre = kCarWidth / body.size.x;
    // The wheels stand on the grass.
    const float lowest = std::min(car.wheels.rear.y, car.wheels.front.y) - car.wheels.radius;
    GameObject* root =
        kit::MakeRect(splash, "Car", {0.5f, 0}, {-420, 127 - lowest * unitsPerMetre}, {10, 10});
    const Vec2 size = body.size * unitsPerMetre;
    auto* bodyImage =
        kit::MakeRect(root, "Body", {0.5f, 0.5f},
                      {(0.5f - body.pivot.x) * size.x, (0.5f - body.pivot.y) * size.y}, size)
            ->AddComponent<engine::Image>();
    bodyImage->sprite = engine::UiSprite::Of(body.texture);
    bodyImage->raycastTarget = false;
    const float diameter = car.wheels.radius * 2 * unitsPerMetre;
    for (Vec2 at : {car.wheels.rear, car.wheels.front}) {
        auto* wheel =
            kit::MakeRect(root, "Wheel", {0.5f, 0.5f}, at * unitsPerMetre, {diameter, diameter})
                ->AddComponent<engine::Image>();
        wheel->sprite = engine::UiSprite::Of(CarArt::Wheel(engine, car));
        wheel->raycastTarget = false;
    }
}

// The car is painted on the splash's second frame: a start that moves on at once (no network
// to wait for) never pays for painting a picture nobody would see.
class SplashCar : public engine::Component {
  public:
    void Update() override {
        if (++frames_ < 2) return;
        if (engine().activeSceneName() == kFirstScene) BuildCar(gameObject());
        SetEnabled(false);
    }

  private:
    int frames_ = 0;
};

void BuildProgress(GameObject* splash) {
    GameObject* bar =
        Shape(splash, "ProgressBar", {0.5f, 0}, {0, 210}, kBarSize, Color::Rgb(20, 28, 52, 220), 13)
            ->gameObject();
    GameObject* fill =
        Shape(bar, "Fill", {0, 0.5f}, {4, 0}, {0, kBarSize.y - 8}, palette::kGold, 9)->gameObject();
    auto* progress = splash->AddComponent<LoadingProgress>();
    progress->fill = fill->GetComponent<engine::RectTransform>();
    kit::Localize(kit::MakeLabel(splash, "lblLoading", "", 30, {0.5f, 0}, {0, 256}, {520, 44}),
                  "txt-loading");
}

// The splash's own canvas is the overlay that fades out over "Home": kept across the load, over
// everything, fading out in half a second of real time.
OrvFadeLoading* MakeFadeOverlay(GameObject* canvas) {
    canvas->AddComponent<engine::CanvasGroup>()->blocksRaycasts = false;
    auto* clips = canvas->AddComponent<engine::ClipPlayer>();
    clips->useUnscaledTime = true;
    engine::AnimationClip out(OrvFadeLoading::kFadeOut);
    out.Alpha(0, 1).Alpha(0.1f, 1).Alpha(0.5f, 0);
    clips->AddClip(std::move(out));
    auto* fade = canvas->AddComponent<OrvFadeLoading>();
    fade->anim = clips;
    return fade;
}

}  // namespace

void BuildLoadingScene(engine::Engine& engine) {
    engine.CreateObject("LocalizationManager")->AddComponent<LocalizationManager>()->LanguageList =
        OfferedLanguages();
    GameObject* splash = kit::MakeCanvas(engine, "Splash", kSplashOrder);
    OrvFadeLoading* fade = MakeFadeOverlay(splash);
    BuildLandscape(splash);
    kit::Localize(kit::MakeLabel(splash, "Title", "", 110, {0.5f, 1}, {0, -170}, {1000, 150},
                                 engine::TextAnchor::MiddleCenter, palette::kGold),
                  "txtTitle");
    splash->AddComponent<SplashCar>();
    BuildProgress(splash);
    engine.CreateObject("LoadingScreen")->AddComponent<OrvLoadingScreen>()->fadeLoading = fade;
}

}  // namespace content
