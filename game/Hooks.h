// Connects the lower layers to the ones above them: the kernel to the
// settings and the gallery, the battle to the drawings, the magic builder,
// the enemy roster and the game over, the save record to the units, and the
// screens to the hand-over. Installed at start-up and at every reset.
#pragma once

void InstallKernelHooks();
// Connects the fall of the player to the game over.
void InstallGameOverHook();
// Everything above, at once.
void InstallGameHooks();
