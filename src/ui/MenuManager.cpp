/*
 * Switches menus and panels by setting "IsOpen" on their animators and remembering the previous
 * one of each kind. ShowMenu moves CurrentMenu to LastMenu; PlayOpenAnimation and
 * PlayStopAnimation do the same with openObject and lastOpenObject. The two records are
 * independent, so changing menu leaves the open panel as it is. Delayed reopening and the clearing
 * of memory run as routines.
 */
#include "src/ui/MenuManager.h"

#include "engine/core/Log.h"
#include "engine/io/Resources.h"
#include "src/core/GlobalVariables.h"
#include "src/ui/Menu.h"

namespace {
constexpr const char* kIsOpen = "IsOpen";
}

void MenuManager::Start() {
    for (auto& o : disabledObjects)
        if (o) o->SetActive(false);
    ShowMenu(CurrentMenu.get());
}

void MenuManager::ShowMenu(Menu* menu) {
    Menu* current = CurrentMenu.get();
    // At start-up menu and current are the same object. If it is "MainMenu", it is closed and
    // opened in one pass and ends up as both LastMenu and CurrentMenu; under another name this
    // block is skipped.
    if (menu && (menu != current || (current && current->sceneObject().name == "MainMenu"))) {
        eng::Log::Debug("ShowMenu: " + menu->sceneObject().name);
        if (current) current->SetIsOpen(false);
        LastMenu = current;
        CurrentMenu = menu;
        menu->sceneObject().SetActive(true);
        menu->SetIsOpen(true);
    }
    StartRoutine(ClearMemory());
}

void MenuManager::ShowLastMenu() {
    if (Menu* last = LastMenu.get()) ShowMenu(last);
}

void MenuManager::PlayOpenAnimation(eng::Animator* panel) {
    if (!panel) return;
    eng::Log::Debug("Animator " + panel->sceneObject().name);
    if (auto* open = openObject.get()) eng::Log::Debug("Animator " + open->sceneObject().name);
    if (!panel->sceneObject().activeSelf()) panel->sceneObject().SetActive(true);
    if (panel == openObject.get()) {
        PlayStopAnimation(panel);
        return;
    }
    // Closing the old panel first puts it in lastOpenObject: with A open, opening B leaves A as
    // last and B as open, and ShowLastAnimation then swaps them.
    if (auto* open = openObject.get()) PlayStopAnimation(open);
    panel->SetBool(kIsOpen, true);
    openObject = panel;
}

void MenuManager::PlayStopAnimation(eng::Animator* panel) {
    lastOpenObject = openObject;
    openObject.reset();
    if (panel && panel->GetBool(kIsOpen)) panel->SetBool(kIsOpen, false);
}

void MenuManager::ShowLastAnimation() {
    if (auto* last = lastOpenObject.get()) PlayOpenAnimation(last);
}

void MenuManager::PlayReOpenAnimation(eng::Animator* panel) {
    if (!panel) return;
    if (!panel->GetBool(kIsOpen)) {
        panel->SetBool(kIsOpen, true);
        return;
    }
    panel->SetBool(kIsOpen, false);
    if (reopen_) StopRoutine(reopen_);
    reopen_ = 0;
    reopen_ = StartRoutine(ReOpen(panel));
}

eng::Routine MenuManager::ReOpen(eng::Ref<eng::Animator> panel) {
    co_await eng::Seconds{GlobalVariables::timeForScrollRefresh};
    // Cleared once the wait is over, so reopenPending reports false and a later call has no
    // finished routine to stop.
    reopen_ = 0;
    if (auto* p = panel.get()) p->SetBool(kIsOpen, true);
}

void MenuManager::PlayOpenSingleAnimaton(eng::Animator* panel) {
    if (panel) panel->SetBool(kIsOpen, true);
}

void MenuManager::PlayStopSingleAnimaton(eng::Animator* panel) {
    if (panel) panel->SetBool(kIsOpen, false);
}

bool MenuManager::IsCurrentMenuEdit() const {
    const Menu* current = CurrentMenu.get();
    return current && current->sceneObject().name == "BuildMode2";
}

eng::Routine MenuManager::ClearMemory() {
    co_await eng::NextFrame{};
    eng::Resources::UnloadUnused();
}
