/*
 * Lays out, draws and hit-tests a tree of user-interface objects. WalkNode does the shared work:
 * it goes down from the canvas's object, parents before children, handing each node the matrix,
 * rectangle, alpha, touch blocking and clip built up so far. DrawOverlay and Raycast are both
 * visitors of that walk, so what is drawn and what can be hit follow the same order and clipping.
 * Enabling the canvas registers it with the renderer and the user-interface module; disabling or
 * destroying it undoes that.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/FontLibrary.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextCache.h"
#include "engine/ui/UiModule.h"
#include "engine/ui/UiPainter.h"

namespace engine {

namespace {

// Boxes the four transformed corners, so a turned rectangle gets its upright bounds. Minimum and
// maximum are taken after the y flip, and edges round outward: x from 10.4 to 20.2 gives left 10
// and width 11.
PixelRect ScreenBounds(const Canvas& canvas, const Affine2& world, const Rect& r) {
    const Vec2 corners[4] = {world.Apply(r.min()), world.Apply({r.xMin(), r.yMax()}),
                             world.Apply(r.max()), world.Apply({r.xMax(), r.yMin()})};
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (Vec2 c : corners) {
        const Vec2 s = canvas.WorldToScreen(c);
        x0 = std::min(x0, s.x);
        y0 = std::min(y0, s.y);
        x1 = std::max(x1, s.x);
        y1 = std::max(y1, s.y);
    }
    const int left = static_cast<int>(std::floor(x0));
    const int top = static_cast<int>(std::floor(y0));
    return {left, top, static_cast<int>(std::ceil(x1)) - left,
            static_cast<int>(std::ceil(y1)) - top};
}

PixelRect Intersect(const PixelRect& a, const PixelRect& b) {
    const int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const int x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    // Rectangles that do not meet give a zero size instead of a negative one: spans 0..10 and
    // 20..30 give x 20, width 0, in which Inside finds no point.
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

// The right and bottom edges are outside, so a point on the border of two adjoining rectangles
// belongs to one of them.
bool Inside(const PixelRect& r, Vec2 p) {
    return p.x >= static_cast<float>(r.x) && p.x < static_cast<float>(r.x + r.w) &&
           p.y >= static_cast<float>(r.y) && p.y < static_cast<float>(r.y + r.h);
}

Affine2 LocalMatrix(const Transform& t) {
    return Affine2::Trs(t.localPosition.xy(), t.localRotation, {t.localScale.x, t.localScale.y});
}

}  // namespace

Canvas::Canvas() = default;
// Defined here, where TextCache and FontLibrary are complete types; the header only declares them,
// and unique_ptr needs the full type to delete.
Canvas::~Canvas() = default;

// Disabled canvases above do not count, so switching an outer canvas off can make a nested one the
// root.
bool Canvas::isRootCanvas() const {
    for (GameObject* p = gameObject()->parent(); p; p = p->parent())
        if (Canvas* c = p->GetComponent<Canvas>(); c && c->enabled()) return false;
    return true;
}

Canvas* Canvas::rootCanvas() const {
    Canvas* root = GetComponent<Canvas>();  // this canvas, reached through its object
    // Goes on to the top instead of stopping at the first match, so the outermost enabled canvas
    // wins.
    for (GameObject* p = gameObject()->parent(); p; p = p->parent())
        if (Canvas* c = p->GetComponent<Canvas>(); c && c->enabled()) root = c;
    return root;
}

Vec2 Canvas::screenSize() const {
    // A canvas laid out while its scene is still being built has not woken yet.
    if (Renderer* renderer = renderer_ ? renderer_ : Renderer::Of(engine())) {
        const Vec2 s = renderer->backend().OutputSize();
        // An output without area falls through to the default size, which keeps zero out of the
        // layout's divisions.
        if (s.x > 0 && s.y > 0) return s;
    }
    return kDefaultScreen;
}

float Canvas::scaleFactor() const {
    // Looked for again only when the hierarchy has changed (every layout asks).
    const size_t version = engine().structureVersion();
    // scalerFound_ means the search was made, not that it succeeded: a missing scaler is
    // remembered as null. The scaler's enabled flag is read on each call, so toggling it needs no
    // new search.
    if (!scalerFound_ || scalerVersion_ != version) {
        scaler_ = GetComponent<CanvasScaler>();
        scalerVersion_ = version;
        scalerFound_ = true;
    }
    const CanvasScaler* scaler = scaler_;
    return scaler && scaler->enabled() ? scaler->ScaleFactorFor(screenSize()) : 1.0f;
}

Vec2 Canvas::size() const {
    return screenSize() / scaleFactor();
}

Rect Canvas::canvasRect() const {
    const Vec2 s = size();
    // A 1280x720 screen at scale factor 2 is 640x360 units, so the rectangle starts at (-320,
    // -180).
    return {-s.x / 2, -s.y / 2, s.x, s.y};
}

void Canvas::ApplyScreen() const {
    if (!isRootCanvas()) return;
    const Vec2 screen = screenSize();
    const float s = scaleFactor();
    Transform& t = transform();
    t.localRotation = 0;
    if (!gameObject()->parent()) {
        t.localPosition = {screen.x / 2, screen.y / 2, t.localPosition.z};
        t.localScale = {s, s, 1};
        return;
    }
    const Vec2 parentScale = gameObject()->parent()->transform().lossyScale();
    // Divides out the parent's scale so the canvas ends up at s in the world: with s 2 under a
    // parent scaled by 4, the local scale is 0.5. A zero parent scale cannot be divided out, so s
    // is used as it is.
    t.localScale = {parentScale.x != 0 ? s / parentScale.x : s,
                    parentScale.y != 0 ? s / parentScale.y : s, 1};
    t.SetPosition({screen.x / 2, screen.y / 2, t.position().z});
}

Vec2 Canvas::WorldToScreen(Vec2 world) const {
    return {world.x, screenSize().y - world.y};
}

Vec2 Canvas::ScreenToWorld(Vec2 screen) const {
    return {screen.x, screenSize().y - screen.y};
}

int Canvas::order() const {
    if (drawsSeparately()) return sortingOrder;
    return rootCanvas()->sortingOrder;
}

FontLibrary& Canvas::fonts() {
    if (UiModule* ui = UiModule::Of(engine())) return ui->fonts();
    if (!ownFonts_) ownFonts_ = std::make_unique<FontLibrary>();
    return *ownFonts_;
}

void Canvas::WalkNode(GameObject* object, const WalkState& parent, bool first,
                      const std::function<void(const UiNode&, const WalkState&)>& visit) {
    // Checking the object's own flag is enough below the start, because an inactive parent ends
    // the walk before its children.
    if (!object->activeSelf()) return;
    // A nested canvas with overrideSorting draws itself, so entering it here would draw its
    // elements twice. The starting canvas is exempt, or it would skip itself.
    if (!first)
        if (Canvas* c = object->GetComponent<Canvas>(); c && c->enabled() && c->overrideSorting)
            return;
    WalkState s = parent;
    const RectTransform* rt = object->GetComponent<RectTransform>();
    if (first) {
        s.rect = rt ? rt->Sync() : Rect{};
        // The start has no parent state, so its full world matrix is taken; further down, matrices
        // are multiplied along the walk.
        s.world = object->transform().LocalToWorld();
    } else {
        s.rect = rt ? rt->SyncInParent(parent.rect) : Rect{};
        s.world = parent.world * LocalMatrix(object->transform());
    }
    if (const CanvasGroup* g = object->GetComponent<CanvasGroup>(); g && g->enabled()) {
        // Two nested groups at 0.5 give 0.25; with ignoreParentGroups the inner one starts afresh
        // at 0.5.
        s.alpha = g->ignoreParentGroups ? g->alpha() : s.alpha * g->alpha();
        s.blocksRaycasts = g->blocksRaycasts && (g->ignoreParentGroups || s.blocksRaycasts);
    }
    if (const RectMask2D* m = object->GetComponent<RectMask2D>(); m && m->enabled()) {
        const PixelRect bounds = ScreenBounds(*this, s.world, s.rect);
        // Set before the visit, so a mask clips its own object's graphics as well as its children.
        // Nested masks can only narrow the clip.
        s.clip = s.clip ? Intersect(*s.clip, bounds) : bounds;
    }
    visit(UiNode{object, s.rect, s.world, s.alpha, this}, s);
    for (GameObject* child : object->children()) WalkNode(child, s, false, visit);
}

void Canvas::Walk(const std::function<void(const UiNode&)>& visit) {
    WalkNode(gameObject(), {}, true, [&](const UiNode& node, const WalkState&) { visit(node); });
}

void Canvas::Raycast(Vec2 screen, std::vector<Graphic*>& hits) {
    const Vec2 world = ScreenToWorld(screen);
    WalkNode(gameObject(), {}, true, [&](const UiNode& node, const WalkState& s) {
        // Skips this node but not its children, since a group below with ignoreParentGroups can
        // take touches again. Alpha is not tested: a fully faded graphic can still be hit.
        if (!s.blocksRaycasts || (s.clip && !Inside(*s.clip, screen))) return;
        int inside = -1;  // worked out once, for the first graphic that asks
        for (const auto& c : node.object->components()) {
            auto* g = dynamic_cast<Graphic*>(c.get());
            if (!g || !g->enabled() || !g->raycastTarget) continue;
            if (inside < 0) {
                const float det = node.world.a * node.world.d - node.world.b * node.world.c;
                // The point is taken back into the node's own space, so turned and scaled elements
                // are tested exactly. A zero determinant (a scale of 0, say) has no inverse and
                // counts as a miss.
                inside = det != 0 && node.rect.Contains(node.world.Inverse().Apply(world)) ? 1 : 0;
            }
            if (inside == 1) hits.push_back(g);
        }
    });
}

bool Canvas::Visible() const {
    return isActiveAndEnabled() && drawsSeparately();
}

void Canvas::DrawOverlay(RenderBackend& backend) {
    if (!textCache_) textCache_ = std::make_unique<TextCache>();
    // A font that arrived since the texts were set (the CJK font of a browser) sets them again.
    if (fonts().generation() != textGeneration_) {
        textCache_->Clear(backend);
        textGeneration_ = fonts().generation();
    }
    {
        // The enclosing block ends the painter's life before the cache's EndFrame runs.
        UiPainter painter(backend, screenSize().y);
        WalkNode(gameObject(), {}, true, [&](const UiNode& node, const WalkState& s) {
            for (const auto& c : node.object->components()) {
                auto* g = dynamic_cast<Graphic*>(c.get());
                if (!g || !g->enabled()) continue;
                // Set for each graphic, also when empty, so the clip of an earlier masked element
                // does not carry over.
                painter.SetClip(s.clip);
                g->Populate(painter, node);
            }
        });
    }
    textCache_->EndFrame(backend);
}

void Canvas::Awake() {
    RectTransform::Of(gameObject());
    renderer_ = Renderer::Of(engine());
}

void Canvas::OnEnable() {
    Register();
}

void Canvas::OnDisable() {
    Unregister();
}

void Canvas::OnDestroy() {
    Unregister();
    // The cache is emptied while the backend is at hand, as its destructor is not given one.
    if (textCache_ && renderer_) textCache_->Clear(renderer_->backend());
    textCache_.reset();
}

void Canvas::Register() {
    // The flag makes repeated calls harmless: OnDestroy may follow an OnDisable that has already
    // unregistered.
    if (registered_) return;
    registered_ = true;
    if (!renderer_) renderer_ = Renderer::Of(engine());
    if (renderer_) renderer_->Register(static_cast<OverlayDrawable*>(this));
    if (UiModule* ui = UiModule::Of(engine())) ui->AddCanvas(this);
}

void Canvas::Unregister() {
    if (!registered_) return;
    registered_ = false;
    if (renderer_) renderer_->Unregister(static_cast<OverlayDrawable*>(this));
    if (UiModule* ui = UiModule::Of(engine())) ui->RemoveCanvas(this);
}

}  // namespace engine
