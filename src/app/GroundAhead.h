// What the driving bot sees of the road ahead: the ground's height at every whole metre,
// looked up once each in the physics world (the ground never moves), and from it the flight a
// car would make if it went on at its speed: where the ground falls away faster than a thrown
// car drops, the car leaves it, and the higher it flies above the ground the harder it lands.
#pragma once

#include <cstddef>
#include <vector>

namespace engine {
class PhysicsWorld;
}

namespace app {

class GroundAhead {
  public:
    /// Forgets every sampled height (a new race, another stage).
    void Reset();

    /// The ground's height at x, metres (linear between whole metres); false when no ground
    /// lies under x.
    bool HeightAt(engine::PhysicsWorld& world, float x, float& height);

    /// Whether a car at x, rolling forward at speed metres a second along the ground, would fly
    /// higher than height metres above the ground off a crest within reach metres. Its speed
    /// changes with the ground's height as a coasting car's does.
    bool FliesHigherThan(engine::PhysicsWorld& world, float x, float speed, float reach,
                         float height);

  private:
    // The heights of count whole metres from metre from on, each looked up the first time.
    const float* Heights(engine::PhysicsWorld& world, int from, int count);
    // The highest the car flies off metre h[i] at speed; h holds count metres.
    static float FlightFrom(const float* h, int i, int count, float speed, float gravity,
                            float enough);

    // Heights from metre first_ on: NaN until sampled, -inf where no ground is under it.
    std::vector<float> heights_;
    int first_ = 0;
    // heights_[filledFrom_, filledTo_) are all looked up.
    std::size_t filledFrom_ = 0;
    std::size_t filledTo_ = 0;
};

}  // namespace app
