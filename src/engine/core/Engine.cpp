/*
 * Drives objects and components through their lifecycle and the frame. A component is attached,
 * woken, enabled and started, and only then joins the three lists the frame steps walk. Flags are
 * set before the matching callback, so a callback that re-enters the engine does not trigger it
 * twice. Destroying only marks; ProcessDestroys later runs the callbacks, clears the pointers and
 * frees the memory. Two orders must hold: the step lists stay sorted by order_, and each slot_
 * equals its owner's index in the full list.
 */
#include "engine/core/Engine.h"

#include <algorithm>
#include <cassert>

#include "platform/log.h"

namespace engine {

namespace {
// A long stall (a dragged window, a debugger) must not fling the race forward.
constexpr float kMaxDeltaTime = 1.0f / 3.0f;
// Absorbs rounding when the accumulated time should equal a whole step. With 0.02 s steps and 1/60
// s frames, the sixth frame brings the remainder back to about 0.02, and the fifth step must not
// hinge on the last bits.
constexpr double kStepSlack = 1e-9;
}  // namespace

Engine* Engine::current_ = nullptr;

Engine::Engine(std::unique_ptr<Clock> clock)
    : clock_(clock ? std::move(clock) : std::make_unique<SimulatedClock>()), scheduler_(time_) {
    // Kept so the destructor can make it current again, which relies on engines ending in reverse
    // order of creation.
    previous_ = current_;
    current_ = this;
}

Engine::~Engine() {
    // Objects go first, while modules and the scheduler still exist for their OnDestroy.
    for (auto& o : objects_)
        if (o && !o->parent_) MarkForDestroy(o.get());
    ProcessDestroys();
    scheduler_.Clear();
    modules_.clear();
    // Changed last, so OnDestroy callbacks and module destructors can still reach this engine
    // through Current().
    if (current_ == this) current_ = previous_;
}

Engine& Engine::Current() {
    assert(current_ && "no engine exists");
    return *current_;
}

bool Engine::HasCurrent() {
    return current_ != nullptr;
}

// ---------------------------------------------------------------- objects

GameObject* Engine::CreateObject(const std::string& name, GameObject* parent) {
    objects_.push_back(std::make_unique<GameObject>(*this, name));
    GameObject* o = objects_.back().get();
    // Objects are only appended, so slot order is also creation order; FreeDoomed sorts by it.
    o->slot_ = objects_.size() - 1;
    if (parent) o->SetParent(parent);
    return o;
}

void Engine::Destroy(GameObject* object) {
    if (object) MarkForDestroy(object);
}

void Engine::Destroy(Component* component) {
    // Marking an object also sets this flag on its components, so a component already going with
    // its object is not queued separately.
    if (!component || component->pendingDestroy_) return;
    component->pendingDestroy_ = true;
    destroyedComponents_.push_back(component);
}

void Engine::DontDestroyOnLoad(GameObject* object) {
    // The flag goes on the root because UnloadScene looks only at roots; keeping a child therefore
    // keeps its whole tree.
    if (object) object->root()->keepOnLoad_ = true;
}

std::vector<GameObject*> Engine::Roots() const {
    std::vector<GameObject*> roots;
    for (auto& o : objects_)
        if (o && !o->parent_) roots.push_back(o.get());
    return roots;
}

GameObject* Engine::FindWithTag(const std::string& tag) const {
    for (auto& o : objects_)
        if (o && o->tag == tag && !o->pendingDestroy_ && o->activeInHierarchy()) return o.get();
    return nullptr;
}

std::vector<GameObject*> Engine::FindGameObjectsWithTag(const std::string& tag) const {
    std::vector<GameObject*> out;
    for (auto& o : objects_)
        if (o && o->tag == tag && !o->pendingDestroy_ && o->activeInHierarchy())
            out.push_back(o.get());
    return out;
}

GameObject* Engine::Find(const std::string& name) const {
    for (auto& o : objects_)
        if (o && o->name == name && !o->pendingDestroy_ && o->activeInHierarchy()) return o.get();
    return nullptr;
}

// ---------------------------------------------------------------- lifecycle

void Engine::OnComponentAttached(Component* c) {
    ++structureVersion_;
    // Unlike slot_, which CompactSlots rewrites, order_ never changes, so the step lists can be
    // sorted by it.
    c->order_ = nextOrder_++;
    c->slot_ = components_.size();
    components_.push_back(c);
    if (buildDepth_ > 0) {
        c->deferred_ = true;
        deferredWake_.push_back(c);
        return;
    }
    // On an inactive object the component stays asleep until OnActivated reaches it.
    if (!c->owner_->activeInHierarchy() || c->owner_->pendingDestroy_) return;
    Wake(c);
    if (c->enabled_) DeliverEnable(c);
}

void Engine::Wake(Component* c) {
    if (c->awoken_ || c->pendingDestroy_) return;
    c->awoken_ = true;
    c->PreAwake();
    // Checked again because PreAwake may have destroyed this component or its object, and then
    // Awake must not run.
    if (!c->pendingDestroy_ && !c->owner_->pendingDestroy_) c->Awake();
}

void Engine::DeliverEnable(Component* c) {
    if (c->enableDelivered_ || c->pendingDestroy_ || !c->awoken_) return;
    c->enableDelivered_ = true;
    c->OnEnable();
    // A component switched off and on again before its Start is still in the queue; queuedStart_
    // keeps it from being added twice.
    if (!c->started_ && !c->queuedStart_) {
        c->queuedStart_ = true;
        pendingStart_.push_back(c);
    }
}

void Engine::DeliverDisable(Component* c) {
    if (!c->enableDelivered_) return;
    c->enableDelivered_ = false;
    c->OnDisable();
}

void Engine::OnActivated(GameObject* object) {
    // Children may be reparented or deactivated by an OnEnable; walk a copy.
    const std::vector<Component*> comps = [&] {
        std::vector<Component*> v;
        for (auto& c : object->components_) v.push_back(c.get());
        return v;
    }();
    for (Component* c : comps) {
        // Deferred components are left to EndBuild. Activity is tested for each component because
        // an earlier callback may have switched the object off.
        if (c->deferred_ || !object->activeInHierarchy()) continue;
        Wake(c);
        if (c->enabled_ && object->activeInHierarchy()) DeliverEnable(c);
    }
    const std::vector<GameObject*> children = object->children_;
    for (GameObject* child : children)
        if (child->activeSelf_ && child->parent_ == object) OnActivated(child);
}

void Engine::OnDeactivated(GameObject* object) {
    for (auto& c : object->components_) {
        DeliverDisable(c.get());
        // Deactivating the object stops its components' routines, whereas disabling a single
        // component through OnComponentEnabled leaves them running.
        scheduler_.StopRoutines(c.get());
    }
    const std::vector<GameObject*> children = object->children_;
    for (GameObject* child : children)
        if (child->activeSelf_ && child->parent_ == object) OnDeactivated(child);
}

void Engine::OnComponentEnabled(Component* c, bool enabled) {
    if (enabled) {
        DeliverEnable(c);
    } else {
        DeliverDisable(c);
    }
}

void Engine::EndBuild() {
    assert(buildDepth_ > 0);
    // An Instantiate inside a scene builder brings the depth from 2 to 1 and returns here, so its
    // components wake with the rest of the scene.
    if (--buildDepth_ > 0) return;
    std::vector<Component*> queue;
    // Emptied before any callback, since an Awake may run a build of its own that fills and drains
    // deferredWake_ again.
    queue.swap(deferredWake_);
    // All flags are cleared before the first Awake, so if that activates another object,
    // OnActivated can wake its components early. The checks in Wake and DeliverEnable then make
    // this loop's later visit harmless.
    for (Component* c : queue) c->deferred_ = false;
    for (Component* c : queue) {
        if (c->pendingDestroy_ || !c->owner_->activeInHierarchy()) continue;
        Wake(c);
        if (c->enabled_ && c->owner_->activeInHierarchy()) DeliverEnable(c);
    }
}

// ---------------------------------------------------------------- destroy

void Engine::MarkForDestroy(GameObject* object) {
    if (object->pendingDestroy_) return;
    // Only the top object is queued. Its descendants are flagged at once, which hides them from
    // searches and frame steps, and ProcessDestroys finds them again through children_.
    destroyQueue_.push_back(object);
    std::vector<GameObject*> stack{object};
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        o->pendingDestroy_ = true;
        for (auto& c : o->components_) c->pendingDestroy_ = true;
        for (GameObject* child : o->children_) stack.push_back(child);
    }
}

void Engine::ProcessDestroys() {
    // Callbacks may destroy more, so rounds repeat until both queues stay empty. Swapping the
    // queues out lets those new requests collect for the next round.
    while (!destroyQueue_.empty() || !destroyedComponents_.empty()) {
        std::vector<Component*> lone;
        lone.swap(destroyedComponents_);
        std::vector<GameObject*> queue;
        queue.swap(destroyQueue_);

        std::vector<Component*> gone;
        for (Component* c : lone) {
            if (c->owner_->pendingDestroy_) continue;  // its object takes it along
            DeliverDisable(c);
            if (c->awoken_) c->OnDestroy();
            scheduler_.StopAll(c);
            c->gone_ = true;
            gone.push_back(c);
        }
        // Collect every doomed object, then call back, then free: a callback may still look
        // at a sibling that is going too.
        std::vector<GameObject*> doomed;
        for (GameObject* root : queue) {
            std::vector<GameObject*> stack{root};
            while (!stack.empty()) {
                GameObject* o = stack.back();
                stack.pop_back();
                doomed.push_back(o);
                // Pushed in reverse so the first child is popped first: for children A and B, A
                // and its whole subtree come before B.
                for (auto it = o->children_.rbegin(); it != o->children_.rend(); ++it)
                    stack.push_back(*it);
            }
        }
        for (GameObject* o : doomed) {
            for (auto& c : o->components_) {
                DeliverDisable(c.get());
                if (c->awoken_) c->OnDestroy();
                scheduler_.StopAll(c.get());
                c->gone_ = true;
                gone.push_back(c.get());
            }
        }
        // Every list that may hold a dying component is cleared before the memory goes, because
        // the sorts and steps read through these pointers.
        auto isGone = [](const Component* c) { return c && c->gone_; };
        std::erase_if(pendingStart_, isGone);
        std::erase_if(deferredWake_, isGone);
        for (auto* list : {&fixedList_, &updateList_, &lateList_})
            for (Component*& c : *list)
                if (isGone(c)) c = nullptr;
        for (Component* c : gone) components_[c->slot_] = nullptr;
        freedComponentSlots_ += gone.size();
        componentsDirty_ = true;

        // Erasing the unique_ptr frees the component, so this must follow the clean-up above. One
        // skipped earlier because its object was marked is erased here only if that object's turn
        // came in this round.
        for (Component* c : lone) {
            if (!c->gone_) continue;
            auto& list = c->owner_->components_;
            std::erase_if(list, [c](const std::unique_ptr<Component>& p) { return p.get() == c; });
        }
        for (GameObject* root : queue) root->DetachFromParent();
        FreeDoomed(doomed);
        ++structureVersion_;
    }
    // RunStep also sets this flag when it drops a component, so the lists are tidied even in a
    // frame that destroyed nothing.
    if (componentsDirty_) {
        for (auto* list : {&fixedList_, &updateList_, &lateList_}) std::erase(*list, nullptr);
        componentsDirty_ = false;
        CompactSlots();
    }
}

void Engine::FreeDoomed(std::vector<GameObject*>& doomed) {
    // Freed in creation order, as the objects were made.
    std::sort(doomed.begin(), doomed.end(),
              [](const GameObject* a, const GameObject* b) { return a->slot_ < b->slot_; });
    for (GameObject* o : doomed) objects_[o->slot_].reset();
    freedObjectSlots_ += doomed.size();
}

void Engine::CompactSlots() {
    constexpr size_t kFewFreed = 256;
    // Squeezes only when more than 256 slots and over half the list are empty. With 300 freed, a
    // list of 500 is compacted (600 > 500) but one of 700 is not. The cost of renumbering is thus
    // spread over many destroys.
    if (freedComponentSlots_ > kFewFreed && freedComponentSlots_ * 2 > components_.size()) {
        std::erase(components_, nullptr);
        for (size_t i = 0; i < components_.size(); ++i) components_[i]->slot_ = i;
        freedComponentSlots_ = 0;
    }
    if (freedObjectSlots_ > kFewFreed && freedObjectSlots_ * 2 > objects_.size()) {
        std::erase(objects_, nullptr);
        for (size_t i = 0; i < objects_.size(); ++i) objects_[i]->slot_ = i;
        freedObjectSlots_ = 0;
    }
}

// ---------------------------------------------------------------- scenes and templates

void Engine::RegisterScene(const std::string& name, std::function<void(Engine&)> build) {
    scenes_[name] = std::move(build);
}

bool Engine::LoadScene(const std::string& name) {
    if (!HasScene(name)) {
        platform::Log::Debug("Scene: no scene named \"" + name + "\"");
        return false;
    }
    // Only the name is kept, so the last valid request in a frame wins.
    sceneToLoad_ = name;
    return true;
}

void Engine::UnloadScene() {
    for (GameObject* root : Roots())
        if (!root->keepOnLoad_) MarkForDestroy(root);
    // Run at once, so the old scene's OnDestroy calls finish before the modules are told and
    // before the next scene is built.
    ProcessDestroys();
    ForEachModule([&](EngineModule& m) { m.OnSceneUnloaded(*this); });
}

bool Engine::LoadSceneNow(const std::string& name) {
    auto it = scenes_.find(name);
    if (it == scenes_.end()) {
        platform::Log::Debug("Scene: no scene named \"" + name + "\"");
        return false;
    }
    UnloadScene();
    // Set before the build, so builders and Awake already see the new scene's name and load time.
    activeScene_ = name;
    time_.levelLoadTime = time_.time;
    auto build = it->second;  // a builder may register scenes
    BeginBuild();
    build(*this);
    EndBuild();
    // By now Awake and OnEnable have run for the scene's active objects, but Start waits for the
    // next frame.
    for (auto& callback : sceneLoaded) callback(name);
    return true;
}

void Engine::ProcessSceneLoad() {
    if (!sceneToLoad_) return;
    const std::string name = *sceneToLoad_;
    // Cleared before loading, so a request made while the new scene is built or wakes is kept for
    // the end of the next frame.
    sceneToLoad_.reset();
    LoadSceneNow(name);
}

void Engine::RegisterTemplate(const std::string& path, std::function<void(GameObject&)> build) {
    // A path without a slash serves as its own name. Registering the same path again replaces the
    // template.
    const size_t slash = path.rfind('/');
    templates_[path] = Template{path, slash == std::string::npos ? path : path.substr(slash + 1),
                                std::move(build)};
}

std::vector<std::string> Engine::TemplatePaths() const {
    std::vector<std::string> paths;
    for (const auto& [path, source] : templates_) paths.push_back(path);
    return paths;
}

const Template* Engine::LoadTemplate(const std::string& path) const {
    auto it = templates_.find(path);
    // Map entries do not move, so the pointer stays valid when other templates are registered
    // later.
    return it == templates_.end() ? nullptr : &it->second;
}

GameObject* Engine::Instantiate(const Template& source, GameObject* parent) {
    // Outside any other build, the copy's active components are awake when this returns; inside
    // one they are still waiting.
    BeginBuild();
    GameObject* root = CreateObject(source.name + "(Clone)", parent);
    if (source.build) source.build(*root);
    EndBuild();
    return root;
}

void Engine::UnloadUnusedAssets() {
    ForEachModule([&](EngineModule& m) { m.UnloadUnusedAssets(*this); });
}

// ---------------------------------------------------------------- the frame

template <class F>
void Engine::ForEachModule(F&& step) {
    // By index: a step may add a module (physics comes up on first use).
    for (size_t i = 0; i < modules_.size(); ++i) step(*modules_[i]);
}

void Engine::AdvanceTime() {
    const double now = clock_->NextFrame(time_.targetFrameRate);
    time_.unscaledDeltaTime = static_cast<float>(now - time_.realtimeSinceStartup);
    time_.realtimeSinceStartup = now;
    time_.unscaledTime = now;
    // The cap applies before the scale: a 1 s stall at scale 0.5 advances game time by about 0.167
    // s, while unscaledDeltaTime still reports 1 s.
    time_.deltaTime = std::min(time_.unscaledDeltaTime, kMaxDeltaTime) * time_.timeScale;
    time_.time += time_.deltaTime;
    ++time_.frameCount;
}

void Engine::RunFixedSteps() {
    fixedAccumulator_ += time_.deltaTime;
    const double step = time_.fixedDeltaTime;
    // Time short of a step carries over to the next frame. The capped delta bounds the loop too:
    // at scale 1 with 0.02 s steps, a stalled frame of 1/3 s adds 16 steps and leaves about 0.013
    // s.
    while (fixedAccumulator_ + kStepSlack >= step) {
        fixedAccumulator_ -= step;
        RunStep(
            fixedList_, [](Component& c) { c.FixedUpdate(); }, &Component::noFixedUpdate_);
        // From the physics on, the clock reads the state this step makes.
        ++time_.fixedSteps;
        // Multiplied from the count, so rounding errors do not build up step by step.
        time_.fixedTime = static_cast<double>(time_.fixedSteps) * step;
        ForEachModule([&](EngineModule& m) { m.FixedStep(*this, time_.fixedDeltaTime); });
        scheduler_.RunAfterStep();
        ForEachModule([&](EngineModule& m) { m.AfterFixedStep(*this); });
        // A step that stopped the clock (the end of a run) is the last: the steps this frame
        // still owed fall in the time that stands still.
        if (time_.timeScale == 0) {
            fixedAccumulator_ = 0;
            break;
        }
    }
}

void Engine::RunPendingStarts() {
    if (pendingStart_.empty()) return;
    std::vector<Component*> due;
    due.swap(pendingStart_);
    std::vector<Component*> started;
    for (Component* c : due) {
        c->queuedStart_ = false;
        // A component disabled before its turn is dropped here; with queuedStart_ cleared, its
        // next enabling queues it again.
        if (c->started_ || c->pendingDestroy_ || !c->enableDelivered_) continue;
        c->started_ = true;
        started.push_back(c);
        c->Start();
    }
    JoinSteps(started);
}

void Engine::JoinSteps(std::vector<Component*>& started) {
    if (started.empty()) return;
    auto byOrder = [](const Component* a, const Component* b) { return a->order_ < b->order_; };
    std::sort(started.begin(), started.end(), byOrder);
    for (auto* list : {&fixedList_, &updateList_, &lateList_}) {
        // The comparison dereferences each entry, so nulls must go first. The merge then needs
        // both halves sorted: orders 2, 5, 9 joined by 4, 7 give 2, 4, 5, 7, 9.
        std::erase(*list, nullptr);
        const auto middle = static_cast<std::ptrdiff_t>(list->size());
        list->insert(list->end(), started.begin(), started.end());
        std::inplace_merge(list->begin(), list->begin() + middle, list->end(), byOrder);
    }
}

// Visits a list by index and drops a component once its base hook has set the noStep flag. An
// override that calls the base version is dropped as well, and nothing adds it back. Entries are
// nulled rather than erased, so the indices hold during the walk.
template <class Step>
void Engine::RunStep(std::vector<Component*>& list, Step step, bool Component::*noStep) {
    // Components added during the step wait for the next frame.
    const size_t count = list.size();
    for (size_t i = 0; i < count; ++i) {
        Component* c = list[i];
        if (!c || !c->started_ || !c->enableDelivered_ || c->pendingDestroy_) continue;
        step(*c);
        if (c->*noStep) {
            list[i] = nullptr;
            componentsDirty_ = true;
        }
    }
}

void Engine::Frame() {
    AdvanceTime();
    ForEachModule([&](EngineModule& m) { m.PollEvents(*this); });
    RunPendingStarts();
    RunFixedSteps();
    // Run a second time so components created or enabled by the fixed steps get their Start before
    // this frame's Update.
    RunPendingStarts();
    RunStep(
        updateList_, [](Component& c) { c.Update(); }, &Component::noUpdate_);
    scheduler_.RunDue();
    ForEachModule([&](EngineModule& m) { m.Pump(*this); });
    ForEachModule([&](EngineModule& m) { m.Animate(*this); });
    RunStep(
        lateList_, [](Component& c) { c.LateUpdate(); }, &Component::noLateUpdate_);
    ForEachModule([&](EngineModule& m) { m.Render(*this); });
    scheduler_.RunEndOfFrame();
    // Marked objects last until here, so rendering and end-of-frame routines can still use
    // pointers to them.
    ProcessDestroys();
    ProcessSceneLoad();
}

}  // namespace engine
