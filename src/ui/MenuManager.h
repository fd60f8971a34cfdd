// MenuManager: which menu is on screen (and which was before it), and which one animated
// panel is open. Every menu and panel opens and closes through the bool "IsOpen" of its
// animation state machine; the clips are the scene's.
//
// History is one step deep on both sides: CurrentMenu / LastMenu for menus, openObject /
// lastOpenObject for panels. A panel opened with PlayOpenAnimation stays the open one
// until it is closed through the manager; the Single variants never touch that record.
#pragma once
#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"

#include <vector>

class Menu;

class MenuManager : public eng::Component {
  public:
    eng::Ref<Menu> CurrentMenu; // the scene's value is the menu shown at start-up
    eng::Ref<Menu> LastMenu;
    eng::Ref<eng::Animator> openObject;     // the panel PlayOpenAnimation opened, or none
    eng::Ref<eng::Animator> lastOpenObject; // the one open before the last close
    std::vector<eng::Ref<eng::SceneObject>> disabledObjects; // hidden at start

    // Start: hides disabledObjects in order, then ShowMenu(CurrentMenu).
    void Start() override;

    // Opens `menu` and closes the current one, unless it already is the current one (the
    // main menu is the exception: start-up opens it although it is current). Always starts
    // ClearMemory. No menu: only ClearMemory.
    void ShowMenu(Menu* menu);
    void ShowLastMenu(); // ShowMenu(LastMenu) if there is one

    // Opens a panel (showing its object) and closes the open one; opening the open one
    // again closes it.
    void PlayOpenAnimation(eng::Animator* panel);
    // Records the open panel as the last one, forgets it and closes `panel`.
    void PlayStopAnimation(eng::Animator* panel);
    void ShowLastAnimation(); // PlayOpenAnimation(lastOpenObject) if there is one
    // A closed panel opens at once; an open one closes and opens again after
    // Shared timeForScrollRefresh (0.5 s), its close and open clips playing in turn. A new
    // call stops the pending reopen of an earlier one.
    void PlayReOpenAnimation(eng::Animator* panel);
    // Open or close a panel without touching openObject (the surface hit test closes the
    // make-up desk panel with the latter on every tested touch). No panel: nothing.
    void PlayOpenSingleAnimaton(eng::Animator* panel);
    void PlayStopSingleAnimaton(eng::Animator* panel);

    bool IsCurrentMenuEdit() const; // the current menu is "BuildMode2"

    // Yields one frame, then drops cached resources nobody holds any more.
    eng::Routine ClearMemory();
    bool reopenPending() const { return reopen_ != 0; }

  private:
    eng::Routine ReOpen(eng::Ref<eng::Animator> panel);
    eng::RoutineId reopen_ = 0;
};
