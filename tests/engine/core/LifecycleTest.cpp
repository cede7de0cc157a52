/*
 * Drives an Engine frame by frame and checks which lifecycle calls components receive and in what
 * order. Recorder components append "name.Call" strings to one journal that the whole file shares,
 * and tests clear it between phases so that a comparison covers just the calls made since. The
 * fixture's clock makes the calls of a frame a fixed list. Later tests turn to weak handles, finds
 * and object counts to follow destruction and scene loads, and the last one checks transforms
 * without the fixture.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"

using namespace engine;

namespace {

// Shared by all recorders, so calls on different objects land in one sequence and their relative
// order can be compared. It outlives each test's engine, which is why SetUp empties it.
std::vector<std::string> journal;

// Writes every lifecycle call into the journal as "name.Call".
class Recorder : public Component {
  public:
    std::string tagName;
    explicit Recorder(std::string t = "R") : tagName(std::move(t)) {}
    void Awake() override { Log("Awake"); }
    void OnEnable() override { Log("OnEnable"); }
    void Start() override { Log("Start"); }
    void FixedUpdate() override { Log("FixedUpdate"); }
    void Update() override { Log("Update"); }
    void LateUpdate() override { Log("LateUpdate"); }
    void OnDisable() override { Log("OnDisable"); }
    void OnDestroy() override { Log("OnDestroy"); }

  private:
    void Log(const char* what) { journal.push_back(tagName + "." + what); }
};

// Spawns a Recorder on a new object during its first Update.
class Spawner : public Component {
  public:
    // Limits the spawning to one child. Without it the second frame would add another, and its
    // Awake would turn up among the calls that test expects of the first.
    bool spawned = false;
    void Update() override {
        if (spawned) return;
        spawned = true;
        engine().CreateObject("child")->AddComponent<Recorder>("C");
    }
};

class LifecycleTest : public ::testing::Test {
  protected:
    void SetUp() override { journal.clear(); }
    // At 50 frames a second a frame lasts 0.02 s, the length of one physics step. At another rate
    // a frame could hold no FixedUpdate or two, and the expected journals would not match.
    Engine engine{std::make_unique<SimulatedClock>(50)};  // one physics step per frame
};

TEST_F(LifecycleTest, FirstFrameRunsTheWholeOrder) {
    engine.CreateObject("a")->AddComponent<Recorder>("A");
    // Awake and OnEnable come from inside AddComponent, before any frame has run; Start waits for
    // the first frame.
    EXPECT_EQ(journal, (std::vector<std::string>{"A.Awake", "A.OnEnable"}));
    engine.Frame();
    EXPECT_EQ(journal, (std::vector<std::string>{"A.Awake", "A.OnEnable", "A.Start",
                                                 "A.FixedUpdate", "A.Update", "A.LateUpdate"}));
}

TEST_F(LifecycleTest, ObjectCreatedDuringUpdateStartsNextFrame) {
    engine.CreateObject("spawner")->AddComponent<Spawner>();
    engine.Frame();
    // The child wakes at once, inside the spawner's Update, but gets nothing more from the running
    // frame, not even the LateUpdate that is still to come.
    EXPECT_EQ(journal, (std::vector<std::string>{"C.Awake", "C.OnEnable"}));
    journal.clear();
    engine.Frame();
    EXPECT_EQ(journal,
              (std::vector<std::string>{"C.Start", "C.FixedUpdate", "C.Update", "C.LateUpdate"}));
}

TEST_F(LifecycleTest, DisabledComponentWakesButNeverUpdates) {
    GameObject* o = engine.CreateObject("a");
    // The build holds back waking, so the component can be disabled before it would be enabled.
    // Outside a build AddComponent would already have logged A.OnEnable.
    engine.BeginBuild();
    auto* r = o->AddComponent<Recorder>("A");
    r->SetEnabled(false);
    engine.EndBuild();
    engine.Frame();
    EXPECT_EQ(journal, (std::vector<std::string>{"A.Awake"}));
    journal.clear();
    // Start was withheld while the component was disabled. Enabling it brings OnEnable first and
    // then the overdue Start, but no second Awake.
    r->SetEnabled(true);
    engine.Frame();
    EXPECT_EQ(journal.front(), "A.OnEnable");
    EXPECT_EQ(journal[1], "A.Start");
}

TEST_F(LifecycleTest, DeactivatedParentHoldsBackChildrenUntilActivated) {
    GameObject* parent = engine.CreateObject("parent");
    // The parent goes inactive before the child exists, so AddComponent below adds to an inactive
    // hierarchy and does not even call Awake.
    parent->SetActive(false);
    GameObject* child = engine.CreateObject("child", parent);
    child->AddComponent<Recorder>("C");
    engine.Frame();
    EXPECT_TRUE(journal.empty());
    parent->SetActive(true);
    EXPECT_EQ(journal, (std::vector<std::string>{"C.Awake", "C.OnEnable"}));
    journal.clear();
    // The recorder has not been through a frame since it woke, so OnDisable comes without a Start
    // before it.
    parent->SetActive(false);
    EXPECT_EQ(journal, (std::vector<std::string>{"C.OnDisable"}));
    journal.clear();
    engine.Frame();
    EXPECT_TRUE(journal.empty()) << "an inactive hierarchy gets no Start or Update";
}

TEST_F(LifecycleTest, BuildDefersWakeUntilTheWholeTemplateExists) {
    engine.RegisterTemplate("Prefabs/Thing", [](GameObject& root) {
        root.AddComponent<Recorder>("A");
        // A marker between the two parts. If parts woke as they were added, A.Awake would stand
        // before it in the journal; instead both wake after the builder returns, parent first.
        journal.push_back("built-first-part");
        root.engine().CreateObject("part", &root)->AddComponent<Recorder>("B");
    });
    const Template* t = engine.LoadTemplate("Prefabs/Thing");
    ASSERT_NE(t, nullptr);
    GameObject* clone = engine.Instantiate(*t);
    // The clone is named after the last part of the template's path, with "(Clone)" added.
    EXPECT_EQ(clone->name, "Thing(Clone)");
    EXPECT_EQ(journal, (std::vector<std::string>{"built-first-part", "A.Awake", "A.OnEnable",
                                                 "B.Awake", "B.OnEnable"}));
    EXPECT_EQ(engine.LoadTemplate("Prefabs/Missing"), nullptr);
}

TEST_F(LifecycleTest, DestroyIsDeferredAndHandlesGoMissing) {
    GameObject* a = engine.CreateObject("a");
    a->AddComponent<Recorder>("A");
    GameObject* child = engine.CreateObject("child", a);
    // Weak handles turn false once their object is gone, so the test can ask about the child
    // without touching freed memory.
    Weak<GameObject> handle(child);
    engine.Frame();
    journal.clear();

    // Destroying from inside an Update: the other object still finishes this frame's loop safely.
    class Killer : public Component {
      public:
        // Weak, because this Update also runs in the frame after the victim is gone, when a plain
        // pointer would dangle.
        Weak<GameObject> victim;
        void Update() override {
            if (victim) engine().Destroy(victim.get());
        }
    };
    engine.CreateObject("killer")->AddComponent<Killer>()->victim = a;
    engine.Frame();
    EXPECT_FALSE(handle) << "the child goes with its parent at the end of the frame";
    EXPECT_NE(std::find(journal.begin(), journal.end(), "A.OnDisable"), journal.end());
    // OnDestroy is the very last entry: the victim gets OnDisable first, and no call follows its
    // destruction.
    EXPECT_EQ(journal.back(), "A.OnDestroy");
    journal.clear();
    engine.Frame();
    EXPECT_TRUE(journal.empty());
}

TEST_F(LifecycleTest, AComponentThatStartsLateIsSteppedInCreationOrder) {
    // Waiting inactive (a pickup far down the track), a component is not visited at all; once
    // it starts it takes its place among the others by when it was made.
    GameObject* early = engine.CreateObject("early");
    // Made first but inactive, so "L" runs a whole frame before "E" has even woken.
    early->SetActive(false);
    early->AddComponent<Recorder>("E");
    engine.CreateObject("late")->AddComponent<Recorder>("L");
    engine.Frame();
    early->SetActive(true);
    // Drops the Awake and OnEnable that activation has just logged, so the list below holds one
    // frame only.
    journal.clear();
    engine.Frame();
    // L has no Start here, having had it a frame earlier. In each phase E comes before L because
    // it was created first, although it started later.
    EXPECT_EQ(journal,
              (std::vector<std::string>{"E.Start", "E.FixedUpdate", "L.FixedUpdate", "E.Update",
                                        "L.Update", "E.LateUpdate", "L.LateUpdate"}));
}

TEST_F(LifecycleTest, ManyDestroysKeepTheCountsAndTheFindsRight) {
    // Destroyed objects leave their slots empty until many are: counts and finds skip them.
    std::vector<GameObject*> coins;
    for (int i = 0; i < 700; ++i) {
        GameObject* coin = engine.CreateObject("coin" + std::to_string(i));
        coin->tag = "Coin";
        coin->AddComponent<Recorder>("C");
        coins.push_back(coin);
    }
    engine.CreateObject("keeper")->AddComponent<Recorder>("K");
    engine.Frame();
    for (int round = 0; round < 7; ++round) {
        // Round 0 destroys coins 0 to 99, round 1 coins 100 to 199, and so on until round 6 takes
        // the last hundred.
        for (int i = round * 100; i < round * 100 + 100; ++i) engine.Destroy(coins[i]);
        engine.Frame();
        // The extra one is the keeper, which has no tag. After round 0 there are 601 objects and
        // 600 coins, after round 6 one object and no coins.
        EXPECT_EQ(engine.ObjectCount(), 700u - 100 * (round + 1) + 1) << "round " << round;
        EXPECT_EQ(engine.FindGameObjectsWithTag("Coin").size(), 600u - 100 * round);
    }
    EXPECT_EQ(engine.Find("coin650"), nullptr);
    ASSERT_NE(engine.Find("keeper"), nullptr);
    EXPECT_EQ(engine.FindObjectsOfType<Recorder>().size(), 1u);
    journal.clear();
    engine.Frame();
    EXPECT_EQ(journal, (std::vector<std::string>{"K.FixedUpdate", "K.Update", "K.LateUpdate"}));
}

TEST_F(LifecycleTest, FindsByTypeTagAndChildren) {
    GameObject* car = engine.CreateObject("car");
    car->tag = "Player";
    GameObject* wheel = engine.CreateObject("wheel", car);
    auto* rec = wheel->AddComponent<Recorder>("W");
    EXPECT_EQ(engine.FindWithTag("Player"), car);
    EXPECT_EQ(engine.FindObjectOfType<Recorder>(), rec);
    EXPECT_EQ(car->GetComponentInChildren<Recorder>(), rec);
    EXPECT_EQ(car->Find("wheel"), wheel);
    // The wheel is not switched off itself, but it stands in an inactive hierarchy, so its
    // recorder drops out of the type search too.
    car->SetActive(false);
    EXPECT_EQ(engine.FindWithTag("Player"), nullptr) << "finds look at active objects only";
    EXPECT_EQ(engine.FindObjectOfType<Recorder>(), nullptr);
    // The argument true makes the search include inactive objects.
    EXPECT_EQ(car->GetComponentInChildren<Recorder>(true), rec);
}

TEST_F(LifecycleTest, SceneLoadKeepsOnlyKeptObjects) {
    Weak<GameObject> kept, dropped;
    engine.RegisterScene("One", [&](Engine& e) {
        kept = e.CreateObject("kept");
        e.DontDestroyOnLoad(kept.get());
        dropped = e.CreateObject("dropped");
    });
    engine.RegisterScene("Two", [](Engine& e) { e.CreateObject("fresh"); });
    // Runs the scene's builder before it returns, which is what fills the two weak handles.
    ASSERT_TRUE(engine.LoadSceneNow("One"));
    engine.Frame();
    EXPECT_TRUE(engine.LoadScene("Two"));
    EXPECT_TRUE(dropped) << "a load waits for the end of the frame";
    engine.Frame();
    EXPECT_EQ(engine.activeSceneName(), "Two");
    EXPECT_TRUE(kept);
    EXPECT_FALSE(dropped);
    EXPECT_NE(engine.Find("fresh"), nullptr);
    EXPECT_FALSE(engine.LoadScene("Nowhere"));
    // The level clock starts again at the switch, which came at the end of the last frame, so no
    // time has passed on it yet.
    EXPECT_NEAR(Time::timeSinceLevelLoad(), 0.0, 1e-9);
}

TEST(TransformTest, WorldPoseFollowsParentsInDegrees) {
    Engine engine;
    GameObject* parent = engine.CreateObject("p");
    parent->transform().localPosition = {10, 0, 0};
    parent->transform().localRotation = 90;
    GameObject* child = engine.CreateObject("c", parent);
    child->transform().localPosition = {1, 0, 0};
    // The parent's 90 degrees turn the child's local (1, 0) into (0, 1); adding the parent's (10,
    // 0) gives (10, 1).
    EXPECT_NEAR(child->transform().position().x, 10, 1e-5);
    EXPECT_NEAR(child->transform().position().y, 1, 1e-5);
    child->transform().SetRotation(-30);
    EXPECT_NEAR(child->transform().rotation(), 330, 1e-4) << "rotations read 0..360";
    // The local angle is world minus parent: -30 - 90 = -120, which reads as 240.
    EXPECT_NEAR(child->transform().localRotation, 240, 1e-4);
    child->transform().SetPosition({0, 0, 0});
    // The world origin lies at (-10, 0) from the parent; turning that back by 90 degrees gives (0,
    // 10).
    EXPECT_NEAR(child->transform().localPosition.y, 10, 1e-5);
    // The argument true keeps the world pose. With no parent left, local and world are the same,
    // so the local position becomes (0, 0).
    child->SetParent(nullptr, true);
    EXPECT_NEAR(child->transform().localPosition.x, 0, 1e-5);
    EXPECT_NEAR(child->transform().rotation(), 330, 1e-4);
}

}  // namespace
