// CUnitBound: something queued for one unit (an order, a cast, a pose, a
// death) that must go when the unit leaves the tower, so nothing is left
// pointing at a deleted unit.
#pragma once

class CStatus;

class CUnitBound {
public:
    virtual ~CUnitBound() = default;
    virtual const CStatus* BoundTo() const = 0;
};

// Removes every task of the main task list and every draw object bound to that status.
void DropBoundTo(const CStatus* status);
