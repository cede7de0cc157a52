/*
 * Checks how a Singleton finds, creates or refuses its instance, and how an Event treats listeners
 * that are removed or destroyed. Instance() is static and is handed no engine, so each test
 * creates its Engine before calling it. An Event holds pairs of listener and method, and Invoke
 * passes its value to the pairs that remain. Destroyed objects go at the end of a frame, so tests
 * run one before they look.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Event.h"
#include "engine/core/Singleton.h"

using namespace engine;

namespace {

class Director : public Singleton<Director> {
  public:
    // Tells the copy that was accepted and woke from one that was refused.
    int awakes = 0;
    void Awake() override { ++awakes; }
};

TEST(SingletonTest, InstanceCreatesControllerWhenTheSceneHasNone) {
    Engine engine;
    Director* d = Director::Instance();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->gameObject()->name, "Controller");
    // The second call finds the object the first one made instead of creating another.
    EXPECT_EQ(Director::Instance(), d);
    EXPECT_EQ(d->awakes, 1);
}

TEST(SingletonTest, SecondCopyDestroysItsOwnObject) {
    Engine engine;
    GameObject* first = engine.CreateObject("first");
    Director* d = first->AddComponent<Director>();
    GameObject* second = engine.CreateObject("second");
    Weak<GameObject> secondHandle(second);
    Director* copy = second->AddComponent<Director>();
    EXPECT_EQ(copy->awakes, 0) << "the copy removes itself before it wakes";
    // Until this frame ends the refused copy still exists, which is why its counter could be read
    // above.
    engine.Frame();
    EXPECT_FALSE(secondHandle);
    EXPECT_EQ(Director::Instance(), d);
}

TEST(SingletonTest, NoInstanceSurvivesASceneChange) {
    Engine engine;
    engine.RegisterScene("A", [](Engine& e) { e.CreateObject("dir")->AddComponent<Director>(); });
    engine.RegisterScene("B", [](Engine&) {});
    engine.LoadSceneNow("A");
    Director* a = Director::Instance();
    EXPECT_EQ(a->gameObject()->name, "dir");
    // The old director goes with its scene, so its pointer is not read after this. The name "dir"
    // below shows that the new scene's own director is found and no Controller is made.
    engine.LoadSceneNow("A");
    Director* again = Director::Instance();
    EXPECT_EQ(again->gameObject()->name, "dir");
    engine.LoadSceneNow("B");
    EXPECT_EQ(Director::Instance()->gameObject()->name, "Controller");
}

class Listener : public Component {
  public:
    std::vector<int> got;
    Event<int>* source = nullptr;
    // Lets a listener remove itself from inside Invoke, while the event is going through its
    // listeners.
    bool removeSelfWhenCalled = false;
    void OnValue(int v) {
        got.push_back(v);
        if (removeSelfWhenCalled) source->Remove(this, &Listener::OnValue);
    }
    // Stores the negated value, so the list shows which of the two methods was called.
    void Other(int v) { got.push_back(-v); }
};

TEST(EventTest, AddRemoveByIdentityAndSafeWhileRaising) {
    Engine engine;
    Event<int> changed;
    changed.Invoke(1);  // nobody listens: nothing happens

    auto* a = engine.CreateObject("a")->AddComponent<Listener>();
    auto* b = engine.CreateObject("b")->AddComponent<Listener>();
    a->source = b->source = &changed;
    changed.Add(a, &Listener::OnValue);
    changed.Add(a, &Listener::Other);
    changed.Add(b, &Listener::OnValue);
    changed.Remove(a, &Listener::OnValue);  // only this pair goes
    changed.Invoke(2);
    // The -2 comes from Other, which stayed registered when OnValue was removed for the same
    // object.
    EXPECT_EQ(a->got, std::vector<int>{-2});
    EXPECT_EQ(b->got, std::vector<int>{2});

    b->removeSelfWhenCalled = true;
    changed.Invoke(3);
    changed.Invoke(4);
    EXPECT_EQ(b->got, (std::vector<int>{2, 3})) << "removed while raising, gone for the next raise";
    // What remains is a's Other: b removed itself during the raise of 3 and so missed the 4.
    EXPECT_EQ(changed.Count(), 1u);
}

// Counts its calls in a tally the test owns, which outlives the listener.
class Tallying : public Component {
  public:
    // Must be set before the event is raised, since OnValue writes through it unchecked.
    int* tally = nullptr;
    void OnValue(int) { ++*tally; }
};

TEST(EventTest, DestroyedListenerIsSkipped) {
    Engine engine;
    Event<int> changed;
    int goneCalls = 0, keptCalls = 0;
    GameObject* o = engine.CreateObject("gone");
    auto* gone = o->AddComponent<Tallying>();
    gone->tally = &goneCalls;
    changed.Add(gone, &Tallying::OnValue);
    auto* kept = engine.CreateObject("kept")->AddComponent<Tallying>();
    kept->tally = &keptCalls;
    changed.Add(kept, &Tallying::OnValue);
    changed.Invoke(4);
    engine.Destroy(o);
    engine.Frame();
    // The destroyed listener was never removed from the event by hand; the event has to notice by
    // itself that it is gone.
    changed.Invoke(5);  // never touches the freed listener (ASan would tell, too)
    EXPECT_EQ(goneCalls, 1) << "called while alive, skipped once destroyed";
    EXPECT_EQ(keptCalls, 2);
}

}  // namespace
