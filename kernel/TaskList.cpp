#include "kernel/TaskList.h"

#include "kernel/Canvas.h"
#include "kernel/Startup.h"

CTaskList::CTaskList() : current(tasks.end()) {}

CTaskList::~CTaskList() {
    // Entries are freed without Finalize; owned objects are deleted.
    for (Entry& e : tasks)
        if (e.owned) delete e.object;
}

void CTaskList::AddTask(CGameObject* object, int32_t priority, const std::string& name, bool owned) {
    if (!object) return;
    object->Init();
    auto it = tasks.begin();
    while (it != tasks.end() && it->priority <= priority) ++it;
    tasks.insert(it, Entry{priority, name, object, owned});
}

void CTaskList::RemoveTask(CGameObject* object) {
    if (!object) return;
    for (auto it = tasks.begin(); it != tasks.end(); ++it) {
        if (it->object != object) continue;
        if (it == current) {
            ++current;
            removedCurrent = true;
        }
        Entry e = *it;
        tasks.erase(it);  // unlinked first, so a Finalize that removes others sees a sound list
        e.object->Finalize();
        if (e.owned) delete e.object;
        return;
    }
}

CGameObject* CTaskList::FindTask(const std::string& name) const {
    for (const Entry& e : tasks)
        if (e.name == name) return e.object;
    return nullptr;
}

void CTaskList::Pass(bool checkFreeze) {
    current = tasks.begin();
    while (current != tasks.end()) {
        current->object->Update();
        if (removedCurrent) removedCurrent = false;
        else ++current;
        if (checkFreeze && (freezeFrames > 0 || stopPass == 1)) {
            UpdateTimer();
            break;
        }
    }
    current = tasks.end();
}

void CTaskList::UpdateAll() { Pass(false); }

void CTaskList::UpdateTimer() {
    if (CGameObject* timer = FindTask("Timer")) timer->Update();
}

void CTaskList::RemoveAll() {
    while (!tasks.empty()) {
        Entry e = tasks.front();
        tasks.pop_front();
        e.object->Finalize();
        if (e.owned) delete e.object;
    }
    current = tasks.end();
    removedCurrent = false;
    registry.clear();
}

void CTaskList::RegisterObject(const std::string& name, CGameObject* object) {
    registry.emplace(name, std::unique_ptr<CGameObject>(object));
}

void CTaskList::UnregisterObject(const std::string& name) { registry.erase(name); }

CGameObject* CTaskList::GetObject(const std::string& name) const {
    auto it = registry.find(name);
    return it == registry.end() ? nullptr : it->second.get();
}

int CTaskList::RunFrame() {
    if (freezeFrames != 0) {
        --freezeFrames;
        UpdateTimer();
    } else {
        Pass(true);
    }
    if (stopPass == 1) stopPass = 0;
    Canvas().DrawAll();
    if (exitRequested == 1) RunExitSequence();
    return exitRequested;
}

std::list<std::string> CTaskList::Names() const {
    std::list<std::string> names;
    for (const Entry& e : tasks) names.push_back(e.name);
    return names;
}

CTaskList& MainTaskList() {
    static CTaskList* list = new CTaskList();  // lives until process exit
    return *list;
}
