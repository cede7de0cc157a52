// What lies along a stage's track: coins in small arcs over the bumps, the three sets of fuel
// cans (for cars 0, 3 and 5) under the stage's ItemSpawner, distance signs every 100 m, the
// scenery of the stage's kind, and the finish gate at the stage's length. One Place function
// per kind of object, so giving every coin or can a behaviour is one line there.
#pragma once

#include <vector>

#include "engine/core/Math.h"

namespace engine {
class GameObject;
}

class ItemSpawner;

namespace content {

struct StageContext;

/// A coin centred at at: sprite, trigger circle, tag "Coin", named "Coin".
engine::GameObject* PlaceCoin(StageContext& stage, engine::GameObject* parent, engine::Vec2 at);
/// A fuel can centred at at: sprite, trigger box, tag "Fuel", named "Fuel".
engine::GameObject* PlaceFuelCan(StageContext& stage, engine::GameObject* parent, engine::Vec2 at);
/// The finish gate "FinishGate" standing on the ground at x: posts, banner, a 3D trigger box
/// across the track, and its hidden panel art, the child "FinishPanel".
engine::GameObject* PlaceFinishGate(StageContext& stage, float x);
/// A distance sign reading metres, standing behind the track at that distance.
engine::GameObject* PlaceSign(StageContext& stage, engine::GameObject* parent, int metres);
/// A piece of scenery of the stage's kind standing behind the track at x, height metres tall.
engine::GameObject* PlaceDecor(StageContext& stage, engine::GameObject* parent, float x,
                               int variant, float height);

/// The three can sets under a new "ItemSpawner"; fills canXs with every can's x.
ItemSpawner* BuildFuelSets(StageContext& stage, std::vector<float>& canXs);
/// Coin groups every coinSpacing metres, kept clear of the cans at canXs.
void BuildCoins(StageContext& stage, const std::vector<float>& canXs);
/// Signs every 100 m before the finish.
void BuildSigns(StageContext& stage);
/// Scenery along the track from the stage's decor.
void BuildDecor(StageContext& stage);

/// Where the can sets of car 0, 3 and 5 lie on a stage: distances from the start, in order.
std::vector<float> FuelCanPositions(const std::vector<float>& spacing, float length, float density,
                                    float shift);

}  // namespace content
