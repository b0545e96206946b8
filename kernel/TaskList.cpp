#include "kernel/TaskList.h"

#include "kernel/Canvas.h"
#include "platform/Kit.h"

void CTaskList::UpdateAll() {
    tasks.Pass([](CGameObject& o) { o.Update(); }, [] { return false; });
}

void CTaskList::UpdateTimer() {
    if (CGameObject* timer = FindTask("Timer")) timer->Update();
}

void CTaskList::RemoveAll() {
    tasks.Clear();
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
    if (freezeFrames < 0) freezeFrames = 0;
    if (freezeFrames > 0) {
        --freezeFrames;
        UpdateTimer();
    } else {
        // A freeze or a stop set by a task ends the pass after it.
        tasks.Pass([](CGameObject& o) { o.Update(); },
                   [this] {
                       if (freezeFrames <= 0 && stopPass != 1) return false;
                       UpdateTimer();
                       return true;
                   });
    }
    if (stopPass == 1) stopPass = 0;
    // Every draw still runs in a hidden frame: some of them keep state.
    kit().Screen().SetDrawing(showFrame);
    Canvas().DrawAll();
    kit().Screen().SetDrawing(true);
    if (exitRequested == 1 && exitSequence) exitSequence();
    return exitRequested;
}

CTaskList& MainTaskList() {
    static auto* list = new CTaskList();  // lives until process exit
    return *list;
}
