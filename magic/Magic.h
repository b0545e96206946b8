// CMagic: one spell. As a descriptor it names and describes itself in the
// pool, the action bar and the tooltips; cast, it is a one-shot "magic" task
// whose Update performs the whole spell and removes the task.
#pragma once

#include <string>

#include "battle/Status.h"
#include "battle/UnitBound.h"
#include "kernel/GameObject.h"

class CDraw;
class CUnitBase;

enum RangeShape : int {
    kNearestAhead = 0,
    kLineAhead = 1,
    kBothSides = 2,
    kNearestEachSide = 3,
    kAtRange = 4,
    kSelf = 5,
};

// A by-value copy of a magic's descriptor fields (never the caster).
struct MagicDescriptor {
    std::string displayName, shortName, internalName, description;
    int power = 0;
    int element = kNoElement;
    int range = 0;
    int reserved[3] = {0, 0, 0};
    int rangeShape = kNearestAhead;
    bool skipsStatues = false;
};

// A cast still queued is bound to its caster: it goes when the caster leaves.
class CMagic : public CGameObject, public CUnitBound {
public:
    explicit CMagic(CStatus* caster) : caster(caster) {}
    // Sets the kind's descriptor values (the constructor of a kind calls it too).
    void Init() override {}
    // The whole spell; the base only ends the caster's turn and removes the task.
    void Update() override;
    // Shared by every kind: the player takes the magic's element, and the main
    // tower's gallery counts the cast. A magic removed before it was cast
    // changes nothing.
    void Finalize() final;
    const CStatus* BoundTo() const override { return caster; }

    MagicDescriptor Descriptor() const;

    // Helpers for the kinds.
    // The nearest eligible unit within range in direction dir (+1 up, -1 down), or null.
    CUnitBase* NearestTarget(int dir) const;
    // +1 when the caster faces up, -1 when it faces down.
    int Ahead() const { return caster && caster->direction == 1 ? -1 : 1; }
    // Screen anchor of an effect on floor t (the caster's cell shifted per floor).
    void EffectAnchor(int t, int& x, int& y) const;
    // Adds a visual effect as "effect" unless magic effects are switched off
    // (then the effect is deleted at once). Returns whether it was added.
    static bool AddEffect(CDraw* effect);
    // Adds a full-screen white flash as "Effect" unless effects are off.
    static void AddWhiteFlash();
    // Ends the cast: acted = 1 and the task removes itself.
    void EndCast();
    // Called where a cast is queued: remembers the units and the log as they
    // are, so that a cast that changes neither can say so when it ends.
    void BeginCast();

    std::string displayName;
    std::string shortName;
    std::string internalName;
    std::string description;
    int power = 0;
    int element = kNoElement;
    int range = 0;
    int reserved[3] = {0, 0, 0};
    int rangeShape = kNearestAhead;
    bool skipsStatues = false;
    CStatus* caster;

protected:
    // Every descriptor value of a kind but the internal name, in one call.
    void SetValues(const char* display, const char* shortLabel, const char* text, int kindPower, int kindElement,
                   int kindRange, int shape, bool skipStatues);

private:
    bool performed = false;   // EndCast ran since the last Finalize
    std::string unitsAtCast;  // the units as BeginCast saw them
    long logAtCast = -1;      // the log's line count then; -1 without BeginCast
};

// A new magic of the kind with that internal name for the caster; null for
// a name outside the table. The caller owns the result.
CMagic* CreateMagic(const std::string& internalName, CStatus* caster);
