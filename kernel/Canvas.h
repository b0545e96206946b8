// CCanvas: the single priority-ordered list of draw objects, drawn back to
// front once per frame between clearing and presenting the back buffer.
#pragma once

#include <cstdint>
#include <list>
#include <string>

#include "kernel/GameObject.h"

class CCanvas : public CGameObject {
public:
    CCanvas();
    ~CCanvas() override;

    void AddDraw(CDraw* object, int32_t priority, const std::string& name, bool owned);
    void RemoveDraw(CDraw* object);
    CDraw* FindDraw(const std::string& name) const;

    void Init() override;
    // Clear, draw every object in priority order, present.
    void DrawAll();
    void Update() override { DrawAll(); }
    // Finalizes every object (owned ones are deleted) and empties the list.
    void Finalize() override;

    size_t Count() const { return entries.size(); }
    std::list<std::string> Names() const;

private:
    struct Entry {
        int32_t priority;
        std::string name;
        CDraw* object;
        bool owned;
    };
    std::list<Entry> entries;
    std::list<Entry>::iterator current;
    bool removedCurrent = false;
};

CCanvas& Canvas();
