// The world the game runs in: scene objects and their components, the frame loop, time,
// routines and delayed calls, scenes by name and templates by resource path. One engine is
// current at a time (the last one created); game code reaches it through Engine::Current().
//
// Frame order:
//  1 input and window events        (modules: PollEvents)
//  2 fixed steps of 0.02 s while scaled time has accumulated: FixedUpdate, physics step
//  3 Start where due, then Update
//  4 routines and delayed calls that are due; HTTP and SDK completions (modules: Pump)
//  5 tweens, clips, particles (modules: Animate); LateUpdate
//  6 render (modules: Render)
//  7 end-of-frame routines; deferred destroys; a requested scene load
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Module.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Time.h"

namespace engine {

/// A template registered under a resource path; Instantiate builds a copy of it.
struct Template {
    std::string path;                             ///< "Prefabs/UIScreens/Paused"
    std::string name;                             ///< the last part of the path ("Paused")
    std::function<void(GameObject& root)> build;  ///< fills the root with children and components
};

class Engine {
  public:
    /// An engine reading real time from clock (a SimulatedClock when none is given).
    explicit Engine(std::unique_ptr<Clock> clock = nullptr);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    /// The current engine (the most recently created one still alive).
    static Engine& Current();
    /// True when an engine exists.
    static bool HasCurrent();

    // ---- objects
    /// Creates an active object at the origin, under parent when given.
    GameObject* CreateObject(const std::string& name, GameObject* parent = nullptr);
    /// Destroys an object and its children at the end of this frame.
    void Destroy(GameObject* object);
    /// Destroys one component at the end of this frame.
    void Destroy(Component* component);
    /// Keeps a root object (and its children) alive across scene loads.
    void DontDestroyOnLoad(GameObject* object);
    /// Root objects in creation order.
    std::vector<GameObject*> Roots() const;
    /// Number of live objects (pending-destroy ones included).
    size_t ObjectCount() const { return objects_.size() - freedObjectSlots_; }

    /// The first component of type T on an active object, or null.
    template <class T>
    T* FindObjectOfType() const {
        for (Component* c : components_)
            if (c && !c->pendingDestroy_ && c->gameObject()->activeInHierarchy())
                if (auto* t = dynamic_cast<T*>(c)) return t;
        return nullptr;
    }
    /// Every component of type T on active objects.
    template <class T>
    std::vector<T*> FindObjectsOfType() const {
        std::vector<T*> out;
        for (Component* c : components_)
            if (c && !c->pendingDestroy_ && c->gameObject()->activeInHierarchy())
                if (auto* t = dynamic_cast<T*>(c)) out.push_back(t);
        return out;
    }
    /// The first active object with this tag, or null.
    GameObject* FindWithTag(const std::string& tag) const;
    /// Every active object with this tag.
    std::vector<GameObject*> FindGameObjectsWithTag(const std::string& tag) const;
    /// The first active object with this name, or null.
    GameObject* Find(const std::string& name) const;

    // ---- time
    /// This frame's timing.
    const TimeState& time() const { return time_; }
    /// Sets the time scale (clamped at 0).
    void SetTimeScale(float scale) { time_.timeScale = scale < 0 ? 0 : scale; }
    /// Sets the target frame rate of the real clock.
    void SetTargetFrameRate(int fps) { time_.targetFrameRate = fps; }
    /// The clock behind real time.
    Clock& clock() const { return *clock_; }

    // ---- routines and delayed calls
    /// The routine and delayed-call scheduler.
    Scheduler& scheduler() { return scheduler_; }

    // ---- scenes
    /// Registers a scene builder under name.
    void RegisterScene(const std::string& name, std::function<void(Engine&)> build);
    /// True when a scene of that name is registered.
    bool HasScene(const std::string& name) const { return scenes_.contains(name); }
    /// Asks for a scene load at the end of this frame; false for an unknown name.
    bool LoadScene(const std::string& name);
    /// Loads a scene now (between frames: start-up and tests).
    bool LoadSceneNow(const std::string& name);
    /// The name of the scene loaded last ("" before the first).
    const std::string& activeSceneName() const { return activeScene_; }
    /// Called after each scene load with the scene's name.
    std::vector<std::function<void(const std::string&)>> sceneLoaded;

    // ---- templates
    /// Registers a template under a resource path.
    void RegisterTemplate(const std::string& path, std::function<void(GameObject& root)> build);
    /// The template at path, or null for an unknown path.
    const Template* LoadTemplate(const std::string& path) const;
    /// The paths of every registered template, in order.
    std::vector<std::string> TemplatePaths() const;
    /// Builds a copy of the template, named with "(Clone)" after the template's name.
    GameObject* Instantiate(const Template& source, GameObject* parent = nullptr);

    // ---- building: lifecycle calls wait until the outermost build ends
    /// Starts a build: components added before EndBuild get Awake/OnEnable when it ends.
    void BeginBuild() { ++buildDepth_; }
    /// Ends a build; at the outermost end, the queued components wake in creation order.
    void EndBuild();

    // ---- modules
    /// Adds an engine module; modules run their steps in the order they were added.
    template <class T, class... A>
    T* AddModule(A&&... args) {
        auto m = std::make_unique<T>(std::forward<A>(args)...);
        T* raw = m.get();
        modules_.push_back(std::move(m));
        const size_t id = ModuleTypeId<T>();
        if (moduleIndex_.size() <= id) moduleIndex_.resize(id + 1, nullptr);
        moduleIndex_[id] = raw;
        return raw;
    }
    /// The module of type T, or null.
    template <class T>
    T* GetModule() const {
        // Looked up many times a frame (every Input::Of): by a number, not by the type's name.
        const size_t id = ModuleTypeId<T>();
        return id < moduleIndex_.size() ? static_cast<T*>(moduleIndex_[id]) : nullptr;
    }
    /// Asks every module to drop resources nothing references.
    void UnloadUnusedAssets();

    // ---- what lasts one run
    /// A plain object of type T that lives exactly as long as this engine, made on first use:
    /// what a run reads once (the catalog, the parsed language files) and class-wide state that
    /// must start fresh with every engine (the input gate), so nothing outlives its engine.
    template <class T>
    T& RunLocal() {
        std::shared_ptr<void>& slot = runLocals_[typeid(T)];
        if (!slot) slot = std::make_shared<T>();
        return *static_cast<T*>(slot.get());
    }

    // ---- the loop
    /// Runs one frame.
    void Frame();
    /// Asks the loop to end after this frame.
    void Quit() { quitRequested_ = true; }
    /// True once Quit has been called.
    bool quitRequested() const { return quitRequested_; }

    /// Raised whenever an object changes parent or a component is added or destroyed: what
    /// was found by walking the hierarchy holds while this stays the same.
    size_t structureVersion() const { return structureVersion_; }
    void NoteStructureChange() { ++structureVersion_; }

    // ---- used by GameObject and Component
    void OnComponentAttached(Component* component);
    void OnActivated(GameObject* object);
    void OnDeactivated(GameObject* object);
    void OnComponentEnabled(Component* component, bool enabled);

  private:
    template <class F>
    void ForEachModule(F&& step);
    // A number of its own for each module type, the same in every engine of the program.
    static size_t NewModuleTypeId() {
        static size_t next = 0;
        return next++;
    }
    template <class T>
    static size_t ModuleTypeId() {
        static const size_t id = NewModuleTypeId();
        return id;
    }
    void AdvanceTime();
    void RunFixedSteps();
    void RunPendingStarts();
    template <class Step>
    void RunStep(std::vector<Component*>& list, Step step, bool Component::*noStep);
    void ProcessDestroys();
    void FreeDoomed(std::vector<GameObject*>& doomed);
    void CompactSlots();
    void JoinSteps(std::vector<Component*>& started);
    void ProcessSceneLoad();
    void Wake(Component* c);
    void DeliverEnable(Component* c);
    void DeliverDisable(Component* c);
    void MarkForDestroy(GameObject* object);
    void DestroyNow(GameObject* object);
    void UnloadScene();

    static Engine* current_;
    Engine* previous_ = nullptr;

    std::unique_ptr<Clock> clock_;
    TimeState time_;
    double fixedAccumulator_ = 0;
    Scheduler scheduler_;

    // Every object and every component in creation order, null where destroyed (each knows its
    // slot, so a destroy costs no search; the nulls are squeezed out once they are many).
    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<Component*> components_;
    size_t freedObjectSlots_ = 0;
    size_t freedComponentSlots_ = 0;
    size_t nextOrder_ = 0;
    size_t structureVersion_ = 0;
    // Per-step visiting lists in creation order. A component joins them when it starts (one
    // that has not started is never visited: the pickups and screens waiting inactive stay
    // out), and leaves one when it has no such step.
    std::vector<Component*> fixedList_;
    std::vector<Component*> updateList_;
    std::vector<Component*> lateList_;
    std::vector<Component*> pendingStart_;
    std::vector<Component*> deferredWake_;
    std::vector<Component*> destroyedComponents_;
    std::vector<GameObject*> destroyQueue_;
    int buildDepth_ = 0;
    bool componentsDirty_ = false;

    std::map<std::string, std::function<void(Engine&)>> scenes_;
    std::map<std::string, Template> templates_;
    std::string activeScene_;
    std::optional<std::string> sceneToLoad_;

    std::vector<std::unique_ptr<EngineModule>> modules_;
    std::vector<EngineModule*> moduleIndex_;  // by ModuleTypeId
    std::map<std::type_index, std::shared_ptr<void>> runLocals_;
    bool quitRequested_ = false;
};

}  // namespace engine
