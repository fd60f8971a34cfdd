/*
 * Climbs from an object towards the root and folds the enabled groups it meets into one state.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/SceneObject.h"

namespace eng {

GroupState GroupStateAt(const SceneObject& obj) {
    GroupState st;
    for (const SceneObject* o = &obj; o; o = o->parent()) {
        auto* g = o->GetComponent<CanvasGroup>();
        if (!g || !g->enabled()) continue;
        st.alpha *= g->alpha;
        st.interactable = st.interactable && g->interactable;
        st.blocksRaycasts = st.blocksRaycasts && g->blocksRaycasts;
        // Stops after this group's own values have been applied.
        if (g->ignoreParentGroups) break;
    }
    return st;
}

} // namespace eng
