#include "content/stages/StageGround.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "content/stages/StageArt.h"
#include "content/stages/StageContext.h"
#include "engine/core/Engine.h"
#include "engine/physics/ChainCollider2D.h"
#include "engine/render/PolygonRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/StripRenderer.h"

namespace content {

using engine::GameObject;
using engine::Vec2;

namespace {

constexpr size_t kPiecePoints = 50;  // surface points per drawn piece (100 m at 2 m a point)
constexpr float kGroundDepth =
    26;  // metres of earth under the lowest point of a piece and its neighbours
constexpr float kCliffRun = 40;  // metres of cliff top drawn past each end wall
constexpr float kEdgeThickness = 1.2f;
constexpr float kEdgeRepeat = 3.8f;  // metres of track per repeat of the edge texture
constexpr float kTile = 7;           // metres per repeat of the ground texture

struct Piece {
    std::vector<Vec2> surface;
    float lowest = 0;
};

// The drawn surface: the terrain line, with a cliff top past each end at the walls' height.
std::vector<Vec2> DrawnSurface(const std::vector<Vec2>& ground) {
    const Vec2 first = ground.front(), last = ground.back();
    std::vector<Vec2> surface{{first.x - kCliffRun, first.y + kEndWallHeight},
                              {first.x - 0.3f, first.y + kEndWallHeight}};
    surface.insert(surface.end(), ground.begin(), ground.end());
    surface.push_back({last.x + 0.3f, last.y + kEndWallHeight});
    surface.push_back({last.x + kCliffRun, last.y + kEndWallHeight});
    return surface;
}

std::vector<Piece> CutPieces(const std::vector<Vec2>& surface) {
    std::vector<Piece> pieces;
    for (size_t start = 0; start + 1 < surface.size(); start += kPiecePoints) {
        const size_t end = std::min(start + kPiecePoints + 1, surface.size());
        Piece piece;
        piece.surface.assign(surface.begin() + static_cast<ptrdiff_t>(start),
                             surface.begin() + static_cast<ptrdiff_t>(end));
        piece.lowest = piece.surface.front().y;
        for (Vec2 p : piece.surface) piece.lowest = std::min(piece.lowest, p.y);
        pieces.push_back(std::move(piece));
    }
    return pieces;
}

// The earth under one piece: its surface, then straight down to a flat bottom.
void AddEarth(StageContext& stage, GameObject* object, const Piece& piece, float bottom) {
    std::vector<Vec2> outline = piece.surface;
    outline.push_back({piece.surface.back().x, bottom});
    outline.push_back({piece.surface.front().x, bottom});
    auto* earth = object->AddComponent<engine::PolygonRenderer>();
    earth->SetPoints(std::move(outline));
    earth->texture = StageArt::Ground(stage.engine, stage.stage.theme, stage.kind);
    earth->textureTile = {kTile, kTile};
    earth->sortingOrder = kGroundLayer;
    stage.Cull(piece.surface.front().x, piece.surface.back().x, earth);
}

// The edge band along a line (its texture carries the shade it throws on the earth).
void AddEdge(StageContext& stage, GameObject* object, const std::vector<Vec2>& line,
             float textureStart) {
    auto* edge = object->AddComponent<engine::StripRenderer>();
    edge->SetPoints(line);
    edge->texture = StageArt::Edge(stage.engine, stage.stage.theme, stage.kind);
    edge->thickness = kEdgeThickness;
    edge->align = StageArt::kEdgeLine;
    edge->textureLength = kEdgeRepeat;
    edge->textureStart = textureStart;
    edge->sortingOrder = kEdgeLayer;
    stage.Cull(line.front().x - 1, line.back().x + 1, edge);
}

// Stones in the earth of a piece, at depths where the edge band leaves them whole.
void AddStones(StageContext& stage, GameObject* object, const Piece& piece, uint32_t seed) {
    uint32_t state = seed * 2654435761u + 17;
    const auto next = [&state] {
        state = state * 1664525u + 1013904223u;
        return static_cast<float>(state >> 8) / static_cast<float>(1u << 24);
    };
    const float x0 = piece.surface.front().x, x1 = piece.surface.back().x;
    const int count = static_cast<int>((x1 - x0) / 20);
    for (int i = 0; i < count; ++i) {
        const float x = x0 + (x1 - x0) * next();
        const float size = 0.8f + 1.4f * next() * next();
        const float depth = 2.4f + 13 * next();
        GameObject* stone = stage.engine.CreateObject("Stone", object);
        stone->transform().localPosition = {x, stage.HeightAt(x) - depth, 0};
        auto* sprite = stone->AddComponent<engine::SpriteRenderer>();
        sprite->sprite.texture =
            StageArt::Stone(stage.engine, stage.stage.theme, static_cast<int>(next() * 3));
        sprite->sprite.size = {size * 1.33f, size};
        sprite->flipX = next() < 0.5f;
        sprite->sortingOrder = kStoneLayer;
        stage.Cull(x - size, x + size, sprite);
    }
}

float LineLength(const std::vector<Vec2>& line) {
    float length = 0;
    for (size_t i = 1; i < line.size(); ++i) length += (line[i] - line[i - 1]).Length();
    return length;
}

}  // namespace

GameObject* BuildTerrain(StageContext& stage) {
    GameObject* ground = stage.engine.CreateObject("Ground");
    ground->tag = "Ground";
    const Vec2 first = stage.ground.front(), last = stage.ground.back();
    auto* chain = ground->AddComponent<engine::ChainCollider2D>();
    chain->points.reserve(stage.ground.size() + 2);
    chain->points.push_back({first.x, first.y + kEndWallHeight});
    chain->points.insert(chain->points.end(), stage.ground.begin(), stage.ground.end());
    chain->points.push_back({last.x, last.y + kEndWallHeight});
    chain->friction = stage.stage.friction;
    return ground;
}

void BuildGroundArt(StageContext& stage) {
    GameObject* art = stage.engine.CreateObject("GroundArt");
    const std::vector<Vec2> surface = DrawnSurface(stage.ground);
    const std::vector<Piece> pieces = CutPieces(surface);
    float travelled = 0;
    for (size_t i = 0; i < pieces.size(); ++i) {
        float lowest = pieces[i].lowest;
        if (i > 0) lowest = std::min(lowest, pieces[i - 1].lowest);
        if (i + 1 < pieces.size()) lowest = std::min(lowest, pieces[i + 1].lowest);
        GameObject* piece = stage.engine.CreateObject("GroundPiece", art);
        AddEarth(stage, piece, pieces[i], lowest - kGroundDepth);
        AddStones(stage, piece, pieces[i], static_cast<uint32_t>(i) + stage.stage.terrain.seed);
        // The edge runs along the track and the cliff tops, never down a cliff face.
        std::vector<Vec2> line;
        for (size_t k = 0; k < pieces[i].surface.size(); ++k) {
            const Vec2 p = pieces[i].surface[k];
            if (!line.empty() && std::fabs(p.x - line.back().x) < 0.5f) {
                if (line.size() > 1) AddEdge(stage, piece, line, std::fmod(travelled, kEdgeRepeat));
                travelled += LineLength(line);
                line.clear();
            }
            line.push_back(p);
        }
        if (line.size() > 1) AddEdge(stage, piece, line, std::fmod(travelled, kEdgeRepeat));
        travelled += LineLength(line);
    }
}

}  // namespace content
