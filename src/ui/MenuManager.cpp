/*
 * Closes an animated panel by clearing its "IsOpen" bool; null is ignored.
 */
#include "src/ui/MenuManager.h"

void MenuManager::PlayStopSingleAnimaton(eng::Animator* panel) {
    if (panel) panel->SetBool("IsOpen", false);
}
