// CCanvas: the single priority-ordered list of draw objects, drawn back to
// front once per frame between clearing and presenting the back buffer.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "kernel/GameObject.h"
#include "kernel/PriorityList.h"

class CCanvas : public CGameObject {
public:
    void AddDraw(CDraw* object, int32_t priority, const std::string& name, bool owned) {
        draws.Add(object, priority, name, owned);
    }
    void RemoveDraw(CDraw* object) { draws.Remove(object); }
    // The draw found under that name leaves and this one takes its place.
    void ReplaceDraw(CDraw* object, int32_t priority, const std::string& name, bool owned) {
        draws.Remove(draws.Find(name));
        draws.Add(object, priority, name, owned);
    }
    CDraw* FindDraw(const std::string& name) const { return draws.Find(name); }
    void RemoveDrawsWhere(const std::function<bool(CDraw&)>& pred) { draws.RemoveWhere(pred); }

    // Clear, draw every object in priority order, present.
    void DrawAll();
    // Called after the drawing and before presenting (the frame pacing).
    std::function<void()> beforePresent;
    void Update() override { DrawAll(); }
    // Finalizes every object (owned ones are deleted) and empties the list.
    void Finalize() override { draws.Clear(); }

    size_t Count() const { return draws.Count(); }
    std::list<std::string> Names() const { return draws.Names(); }

private:
    PriorityList<CDraw> draws;
};

CCanvas& Canvas();
