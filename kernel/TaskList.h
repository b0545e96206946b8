// CTaskList: a priority-ordered list of tasks with a named object registry
// and the frame-control fields. The main task list runs the game's frames;
// every unit keeps one as its private list of actions.
#pragma once

#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <string>

#include "kernel/GameObject.h"

class CTaskList {
public:
    CTaskList();
    ~CTaskList();
    CTaskList(const CTaskList&) = delete;
    CTaskList& operator=(const CTaskList&) = delete;

    // Init runs first; the entry goes after every entry of equal priority.
    void AddTask(CGameObject* object, int32_t priority, const std::string& name, bool owned);
    void RemoveTask(CGameObject* object);
    CGameObject* FindTask(const std::string& name) const;
    void UpdateAll();
    void RemoveAll();

    void RegisterObject(const std::string& name, CGameObject* object);
    void UnregisterObject(const std::string& name);
    CGameObject* GetObject(const std::string& name) const;

    // One frame of the main task list; returns exitRequested.
    int RunFrame();

    int freezeFrames = 0;
    int exitRequested = 0;
    int stopPass = 0;

    size_t Count() const { return tasks.size(); }
    // Names in list order (tests and diagnostics).
    std::list<std::string> Names() const;

private:
    struct Entry {
        int32_t priority;
        std::string name;
        CGameObject* object;
        bool owned;
    };
    void Pass(bool checkFreeze);
    void UpdateTimer();

    std::list<Entry> tasks;
    std::list<Entry>::iterator current;
    bool removedCurrent = false;
    std::multimap<std::string, std::unique_ptr<CGameObject>> registry;
};

// The main task list, created on first use.
CTaskList& MainTaskList();
