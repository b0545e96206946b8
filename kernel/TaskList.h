// CTaskList: a priority-ordered list of tasks with a named object registry
// and the frame-control fields. The main task list runs the game's frames;
// every unit keeps one as its private list of actions.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "kernel/GameObject.h"
#include "kernel/PriorityList.h"

class CTaskList {
public:
    void AddTask(CGameObject* object, int32_t priority, const std::string& name, bool owned) {
        tasks.Add(object, priority, name, owned);
    }
    void RemoveTask(CGameObject* object) { tasks.Remove(object); }
    CGameObject* FindTask(const std::string& name) const { return tasks.Find(name); }
    void RemoveTasksWhere(const std::function<bool(CGameObject&)>& pred) { tasks.RemoveWhere(pred); }
    // One plain pass, with no freeze, stop or timer handling.
    void UpdateAll();
    // Every task finalized and freed, then the registry emptied.
    void RemoveAll();

    void RegisterObject(const std::string& name, CGameObject* object);
    void UnregisterObject(const std::string& name);
    CGameObject* GetObject(const std::string& name) const;
    // The registered object as its own type; null when absent or of another type.
    template <class T>
    T* Get(const std::string& name) const {
        return dynamic_cast<T*>(GetObject(name));
    }

    // One frame of the main task list; returns exitRequested.
    int RunFrame();

    // Run at the end of the frame in which exitRequested became 1 (the
    // game's exit sequence; set by the program's start-up).
    std::function<void()> exitSequence;

    // False for a frame run for its state only: it is neither drawn nor
    // paced (a faster battle runs several of them per shown frame).
    bool showFrame = true;
    int freezeFrames = 0;  // a count of 0 or below freezes nothing
    int exitRequested = 0;
    int stopPass = 0;

    size_t Count() const { return tasks.Count(); }
    std::list<std::string> Names() const { return tasks.Names(); }

private:
    void UpdateTimer();

    PriorityList<CGameObject> tasks;
    std::multimap<std::string, std::unique_ptr<CGameObject>> registry;
};

// The main task list, created on first use.
CTaskList& MainTaskList();
