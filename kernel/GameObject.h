// The two bases of everything in the game: tasks updated once per frame from
// a task list, and draw objects drawn once per frame from the canvas.
#pragma once

class CGameObject {
public:
    virtual ~CGameObject() = default;
    virtual void Init() {}      // on being added to a list
    virtual void Update() {}    // once per frame
    virtual void Finalize() {}  // on being removed
};

class CDraw {
public:
    virtual ~CDraw() = default;
    virtual void Init() {}
    virtual void Draw() {}
    virtual void Finalize() {}
};
