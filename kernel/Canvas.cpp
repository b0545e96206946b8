#include "kernel/Canvas.h"

#include "platform/Kit.h"

CCanvas::CCanvas() : current(entries.end()) {}

CCanvas::~CCanvas() {
    for (Entry& e : entries)
        if (e.owned) delete e.object;
}

void CCanvas::AddDraw(CDraw* object, int32_t priority, const std::string& name, bool owned) {
    if (!object) return;
    object->Init();
    auto it = entries.begin();
    while (it != entries.end() && it->priority <= priority) ++it;
    entries.insert(it, Entry{priority, name, object, owned});
}

void CCanvas::RemoveDraw(CDraw* object) {
    if (!object) return;
    for (auto it = entries.begin(); it != entries.end(); ++it) {
        if (it->object != object) continue;
        if (it == current) {
            ++current;
            removedCurrent = true;
        }
        Entry e = *it;
        entries.erase(it);
        e.object->Finalize();
        if (e.owned) delete e.object;
        return;
    }
}

CDraw* CCanvas::FindDraw(const std::string& name) const {
    for (const Entry& e : entries)
        if (e.name == name) return e.object;
    return nullptr;
}

void CCanvas::Init() { current = entries.begin(); }

void CCanvas::DrawAll() {
    kit().ClearScreen();
    kit().SetBlend(BlendMode::None, 255);
    kit().SetBright(255, 255, 255);
    current = entries.begin();
    while (current != entries.end()) {
        current->object->Draw();
        if (removedCurrent) removedCurrent = false;
        else ++current;
    }
    current = entries.end();
    kit().Present();
}

void CCanvas::Finalize() {
    while (!entries.empty()) {
        Entry e = entries.front();
        entries.pop_front();
        e.object->Finalize();
        if (e.owned) delete e.object;
    }
    current = entries.end();
    removedCurrent = false;
}

std::list<std::string> CCanvas::Names() const {
    std::list<std::string> names;
    for (const Entry& e : entries) names.push_back(e.name);
    return names;
}

CCanvas& Canvas() {
    static CCanvas* canvas = new CCanvas();
    return *canvas;
}
