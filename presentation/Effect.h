// CEffect: the base of every short-lived visual effect. The creator adds an
// effect to the canvas; the effect removes itself when it has finished.
#pragma once

#include "kernel/GameObject.h"

class CEffect : public CDraw {};
