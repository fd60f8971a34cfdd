// A catalogue list built into the real game scene (its desk canvas), for the list tests.
#pragma once
#include "scene/ItemList.h"
#include "src/catalogue/Parser.h"
#include "src/ui/Scroll.h"
#include "tests/game/GameFixture.h"

#include <any>
#include <string>
#include <vector>

class ListFixture : public GameFixture {
  protected:
    void SetUp() override;

    // The list's items (the template left out), in order.
    std::vector<eng::SceneObject*> Items() const { return list.scroll->Items(); }
    ScrollItemBase* KindOf(eng::SceneObject* item) const;
    // The catalogue's records of a category, each as the list engine holds it.
    static std::vector<std::any> Records(const std::string& category);
    // Frames until `seconds` of game time have passed (at least one).
    void StepSeconds(double seconds);
    // Runs a command of the scene's table (a desk button's action).
    bool Run(const char* command);
    // The screen point (view pixels) of an interface object's centre.
    glm::vec2 CentreOf(const eng::SceneObject& o) const;

    glam::ItemList list;
};
