// The game's clocks as components read them: game time that follows the time scale, real
// time that does not, and the fixed physics step. Values belong to the current Engine.
#pragma once

namespace engine {

/// How far before a moment a clock reading still counts as reaching it: frame times are sums of
/// steps, and a wait that ends "at" a frame must not miss it by a rounding error. Absolute times
/// are doubles, which hold this for some thousand years of play.
inline constexpr double kTimeSlack = 1e-6;

/// Frame timing of the current engine (set once per frame by the engine).
struct TimeState {
    double time = 0;                  ///< game seconds since start (stops at time scale 0)
    double unscaledTime = 0;          ///< real seconds since start, as of this frame
    double realtimeSinceStartup = 0;  ///< real seconds since start, as of this frame
    double levelLoadTime = 0;         ///< game time at which the current scene was loaded
    float deltaTime = 0;              ///< game seconds of this frame (0 at time scale 0)
    float unscaledDeltaTime = 0;      ///< real seconds of this frame
    float timeScale = 1;              ///< multiplier from real to game time; 0 freezes the race
    float fixedDeltaTime = 0.02f;     ///< game seconds of one physics step
    long fixedSteps = 0;              ///< physics steps run so far (the one running counts
                                      ///< from its physics on)
    double fixedTime = 0;             ///< game seconds of those steps: the clock of the race's
                                      ///< rules, the same at every frame rate
    int targetFrameRate = 60;         ///< frames per second the real clock aims for
    long frameCount = 0;              ///< frames run so far
};

/// Static access to the current engine's time, in the style the game code reads it.
class Time {
  public:
    /// Game seconds of this frame.
    static float deltaTime();
    /// Real seconds of this frame.
    static float unscaledDeltaTime();
    /// Game seconds since start (double: a float no longer holds a millisecond after hours).
    static double time();
    /// Real seconds since start.
    static double realtimeSinceStartup();
    /// Game seconds since the current scene was loaded.
    static double timeSinceLevelLoad();
    /// The time scale (1 normal, 0 frozen).
    static float timeScale();
    /// Sets the time scale; negative values count as 0.
    static void SetTimeScale(float scale);
    /// Game seconds of one physics step (0.02).
    static float fixedDeltaTime();
    /// Game seconds of the physics steps run so far; within a step's FixedUpdate, the time of
    /// the state it reads (the previous step's), from its physics on, this step's.
    static double fixedTime();
    /// Frames per second the real clock aims for.
    static int targetFrameRate();
    /// Sets the frame rate the real clock aims for.
    static void SetTargetFrameRate(int fps);
    /// Frames run so far.
    static long frameCount();
};

}  // namespace engine
