/*
 * Looks the tower up by task name at every call instead of keeping a pointer.
 */
#include "battle/Tower.h"

#include "kernel/TaskList.h"

CTower* Tower() { return MainTaskList().Get<CTower>("tower"); }
