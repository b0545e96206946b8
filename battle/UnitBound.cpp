/*
 * Removes queued tasks and drawings of one status by asking each object for its CUnitBound side;
 * objects without one stay.
 */
#include "battle/UnitBound.h"

#include "kernel/Canvas.h"
#include "kernel/TaskList.h"

void DropBoundTo(const CStatus* status) {
    if (!status) return;
    auto bound = [status](auto& object) {
        auto* b = dynamic_cast<CUnitBound*>(&object);
        return b && b->BoundTo() == status;
    };
    MainTaskList().RemoveTasksWhere(bound);
    Canvas().RemoveDrawsWhere(bound);
}
