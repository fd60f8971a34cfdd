// The head's other parts: eyeballs, lashes, the neck-and-shoulders body, the piercing
// zones (helper mesh whose fixed vertices carry the 16 piercing anchors), the piercing
// models and the five make-up tools.
#pragma once

#include "Mesh.h"

namespace gen::parts {

Mesh buildEye(int side); // centred on the eyeball centre, facing -z
Mesh buildEyelashes();
Mesh buildBody();
Mesh buildPiercingZones();
// Anchor positions / outward directions (mesh space) of the 16 piercing positions.
void piercingAnchor(int position, vec3& p, vec3& outward);
// How a model is worn under the anchor of a position (the anchor's forward axis points out
// of the skin, its up axis is the world's up): the offset (cm) and rotation of the
// anchor's piercing object.
struct Wear {
    vec3 offset;
    glm::quat turn;
};
Wear piercingWear(int position);
// 0..4 studs, 5..9 rings; the hole at the origin, outward along +z, rings arching to +y.
Mesh buildPiercing(int index);
Mesh buildTool(int tool); // index into content::kTools; tip at the origin

} // namespace gen::parts
