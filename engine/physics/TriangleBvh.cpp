/*
 * Finds the nearest triangle along a ray by walking a binary tree of boxes and skipping those the
 * ray misses. Build copies the usable triangles, splits the set top-down with a job stack, then
 * stores the triangles in leaf order so that a leaf is one contiguous range. Refit keeps that
 * layout and rewrites triangles and boxes from moved vertices, relying on the index lists Build
 * saved. Raycast only reads the result, nearer child first.
 */
#include "engine/physics/TriangleBvh.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace eng {

namespace {
constexpr int kBins = 12;
constexpr uint32_t kLeafSize = 4;   // at or below this a node is always a leaf
constexpr uint32_t kForceSplit = 8; // above this a node splits even when SAH disagrees
constexpr int kMaxDepth = 60;       // keeps the traversal stack bounded

// Starts inverted, so the first Grow sets both corners and growing by an empty box changes
// nothing.
struct Box {
    glm::vec3 lo{std::numeric_limits<float>::max()};
    glm::vec3 hi{-std::numeric_limits<float>::max()};
    void Grow(glm::vec3 p) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    void Grow(const Box& b) {
        lo = glm::min(lo, b.lo);
        hi = glm::max(hi, b.hi);
    }
    // Half the surface area: costs made from it are only compared with each other, so the factor 2
    // drops out. An empty box counts as 0.
    float Area() const {
        const glm::vec3 e = hi - lo;
        return e.x < 0.f ? 0.f : e.x * e.y + e.y * e.z + e.z * e.x;
    }
};

// The SAH bin of a centre `f` bins from the low end. NaN (inf - inf from a huge mesh)
// and values past either end go to the end bins: converting them to int is undefined.
inline int BinOf(float f) {
    // With 12 bins, f = 5.7 gives bin 5, and the topmost centre, at f = 12, gives bin 11 rather
    // than one past the end. The negated test is what catches NaN.
    if (!(f > 0.f)) return 0;
    return f >= float(kBins - 1) ? kBins - 1 : int(f);
}

inline bool Finite(glm::vec3 p) {
    return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
}

// Entry distance of the ray into the box, or +inf when it misses within [0, tMax].
inline float SlabEntry(glm::vec3 lo, glm::vec3 hi, glm::vec3 o, glm::vec3 inv, float tMax) {
    // Which plane comes first depends on the sign of each direction component, so min and max sort
    // each pair into near and far. The ray is inside from the last near plane to the first far
    // one; the clamp to 0 lets an origin within the box enter at 0.
    const glm::vec3 t0 = (lo - o) * inv, t1 = (hi - o) * inv;
    const glm::vec3 tn = glm::min(t0, t1), tf = glm::max(t0, t1);
    const float enter = std::max(std::max(std::max(tn.x, tn.y), tn.z), 0.f);
    const float leave = std::min(std::min(std::min(tf.x, tf.y), tf.z), tMax);
    return enter <= leave ? enter : std::numeric_limits<float>::infinity();
}
} // namespace

void TriangleBvh::Build(const Mesh& mesh) {
    nodes_.clear();
    tris_.clear();
    corners_.clear();
    depth_ = 0;
    // Kept so that Refit can tell moved vertices from a different mesh.
    sourceTris_ = mesh.triangles;
    sourceVertices_ = mesh.vertices.size();
    const size_t nv = mesh.vertices.size();
    std::vector<Box> boxes;
    std::vector<glm::vec3> centres;
    std::vector<Tri> all;
    for (size_t t = 0; t + 2 < mesh.triangles.size(); t += 3) {
        const uint32_t i0 = mesh.triangles[t], i1 = mesh.triangles[t + 1],
                       i2 = mesh.triangles[t + 2];
        if (i0 >= nv || i1 >= nv || i2 >= nv) continue;
        const glm::vec3 a = mesh.vertices[i0], b = mesh.vertices[i1], c = mesh.vertices[i2];
        if (!Finite(a) || !Finite(b) || !Finite(c)) continue; // no ray can meet it
        // The index is the triangle's place in the mesh, not in this list: if triangle 1 is
        // skipped, entry 1 carries index 2.
        all.push_back({a, b - a, c - a, int(t / 3)});
        Box bx;
        bx.Grow(a);
        bx.Grow(b);
        bx.Grow(c);
        boxes.push_back(bx);
        centres.push_back((a + b + c) / 3.f);
    }
    if (all.empty()) return;

    // Nodes own ranges of this permutation. Splitting reorders it alone, while all, boxes and
    // centres stay put.
    std::vector<uint32_t> order(all.size());
    for (uint32_t i = 0; i < order.size(); ++i)
        order[i] = i;
    // Every leaf holds at least one triangle, so n triangles need at most 2n - 1 nodes.
    nodes_.reserve(2 * all.size());
    nodes_.push_back({});
    nodes_[0].leftOrFirst = 0;
    nodes_[0].count = uint32_t(all.size());

    struct Job {
        uint32_t node;
        int depth;
    };
    std::vector<Job> jobs{{0, 1}};
    while (!jobs.empty()) {
        const Job job = jobs.back();
        jobs.pop_back();
        depth_ = std::max(depth_, job.depth);
        const uint32_t first = nodes_[job.node].leftOrFirst, count = nodes_[job.node].count;
        Box bounds, cbounds;
        for (uint32_t i = first; i < first + count; ++i) {
            bounds.Grow(boxes[order[i]]);
            cbounds.Grow(centres[order[i]]);
        }
        nodes_[job.node].bmin = bounds.lo;
        nodes_[job.node].bmax = bounds.hi;
        if (count <= kLeafSize || job.depth >= kMaxDepth) continue;

        // Binned SAH over all three axes.
        float bestCost = std::numeric_limits<float>::infinity();
        int bestAxis = -1, bestSplit = 0;
        const glm::vec3 extent = cbounds.hi - cbounds.lo;
        for (int axis = 0; axis < 3; ++axis) {
            // An axis on which all centres coincide cannot separate them, and its extent of 0
            // would be a divisor below.
            if (!(extent[axis] > 0.f)) continue;
            std::array<Box, kBins> bin{};
            std::array<uint32_t, kBins> n{};
            const float scale = float(kBins) / extent[axis];
            for (uint32_t i = first; i < first + count; ++i) {
                const int b = BinOf((centres[order[i]][axis] - cbounds.lo[axis]) * scale);
                bin[size_t(b)].Grow(boxes[order[i]]);
                ++n[size_t(b)];
            }
            // leftCost[b] prices bins 0 to b as one child. The backward sweep adds the price of
            // the remaining bins as the other child, so all 11 borders are tried in two passes.
            std::array<float, kBins> leftCost{};
            Box acc;
            uint32_t accN = 0;
            for (int b = 0; b < kBins - 1; ++b) {
                acc.Grow(bin[size_t(b)]);
                accN += n[size_t(b)];
                leftCost[size_t(b)] = acc.Area() * float(accN);
            }
            acc = Box();
            accN = 0;
            for (int b = kBins - 1; b > 0; --b) {
                acc.Grow(bin[size_t(b)]);
                accN += n[size_t(b)];
                const float cost = leftCost[size_t(b - 1)] + acc.Area() * float(accN);
                // A border with all triangles on one side is no split.
                if (accN > 0 && accN < count && cost < bestCost) {
                    bestCost = cost;
                    bestAxis = axis;
                    bestSplit = b;
                }
            }
        }
        if (bestAxis < 0) continue; // every centre in one spot: keep them together
        // Cost is area times triangle count, with no charge for the extra nodes. When no split is
        // cheaper, 6 triangles stay a leaf but 9 are split anyway.
        const float leafCost = bounds.Area() * float(count);
        if (bestCost >= leafCost && count <= kForceSplit) continue;

        // This must repeat the binning formula exactly, or the partition would not match the
        // counts that were priced.
        const float scale = float(kBins) / extent[bestAxis];
        auto mid =
            std::partition(order.begin() + first, order.begin() + first + count, [&](uint32_t i) {
                return BinOf((centres[i][bestAxis] - cbounds.lo[bestAxis]) * scale) < bestSplit;
            });
        const uint32_t leftCount = uint32_t(mid - (order.begin() + first));
        // An empty child must not be made: its count of 0 would mark it as an inner node.
        if (leftCount == 0 || leftCount == count) continue;
        // Siblings are added as a pair because a parent stores only the left index. Appending them
        // also gives them higher indices than their parent, which Refit's sweep needs.
        const uint32_t left = uint32_t(nodes_.size());
        nodes_.push_back({});
        nodes_.push_back({});
        nodes_[left].leftOrFirst = first;
        nodes_[left].count = leftCount;
        nodes_[left + 1].leftOrFirst = first + leftCount;
        nodes_[left + 1].count = count - leftCount;
        nodes_[job.node].leftOrFirst = left;
        nodes_[job.node].count = 0;
        jobs.push_back({left, job.depth + 1});
        jobs.push_back({left + 1, job.depth + 1});
    }
    tris_.reserve(all.size());
    corners_.reserve(3 * all.size());
    for (uint32_t i : order) {
        tris_.push_back(all[i]);
        // Corners are stored in leaf order too, so Refit can read them with the same i as tris_.
        const size_t k = size_t(all[i].index) * 3;
        corners_.insert(corners_.end(),
                        {mesh.triangles[k], mesh.triangles[k + 1], mesh.triangles[k + 2]});
    }
}

bool TriangleBvh::Refit(const Mesh& mesh) {
    // Both checks come before any write, so a refused mesh leaves the tree as it was.
    if (mesh.vertices.size() != sourceVertices_ || mesh.triangles != sourceTris_) return false;
    if (nodes_.empty()) return true; // nothing castable before, nothing now
    // The saved corners need no range check: Build dropped triangles with an index past the vertex
    // count, and that count is unchanged.
    const glm::vec3* v = mesh.vertices.data();
    const uint32_t* corner = corners_.data();
    // Children always come after their parent, so a backward sweep sees them first. A
    // leaf takes its triangles' new corners with the same arithmetic as Build, so each
    // triangle's test is bit for bit a fresh tree's.
    for (size_t n = nodes_.size(); n-- > 0;) {
        Node& node = nodes_[n];
        if (node.count > 0) {
            glm::vec3 lo(std::numeric_limits<float>::max()), hi(-std::numeric_limits<float>::max());
            for (uint32_t i = node.leftOrFirst; i < node.leftOrFirst + node.count; ++i) {
                const glm::vec3 a = v[corner[3 * size_t(i)]], b = v[corner[3 * size_t(i) + 1]],
                                c = v[corner[3 * size_t(i) + 2]];
                Tri& tr = tris_[i];
                tr.a = a;
                tr.e1 = b - a;
                tr.e2 = c - a;
                lo = glm::min(glm::min(lo, a), glm::min(b, c));
                hi = glm::max(glm::max(hi, a), glm::max(b, c));
            }
            node.bmin = lo;
            node.bmax = hi;
        } else {
            const Node& l = nodes_[node.leftOrFirst];
            const Node& r = nodes_[node.leftOrFirst + 1];
            node.bmin = glm::min(l.bmin, r.bmin);
            node.bmax = glm::max(l.bmax, r.bmax);
        }
    }
    return true;
}

bool TriangleBvh::Raycast(glm::vec3 origin, glm::vec3 dir, float tMax, FaceCulling cull,
                          TriangleHit& hit) const {
    // The negated comparison also refuses a NaN limit.
    if (nodes_.empty() || !(tMax >= 0.f)) return false;
    // A zero component becomes a tiny one: 0 * inf would be NaN for an origin lying on a
    // box face, and NaN compares as a miss.
    auto safeInv = [](float d) {
        return 1.f / (std::fabs(d) > 1e-30f ? d : std::copysign(1e-30f, d));
    };
    const glm::vec3 inv(safeInv(dir.x), safeInv(dir.y), safeInv(dir.z));
    float best = tMax;
    bool found = false;
    // An inner node is replaced by at most two children, so the stack grows by at most one entry a
    // level and kMaxDepth bounds it.
    std::array<uint32_t, kMaxDepth + 4> stack;
    int sp = 0;
    // Children are tested before they are pushed; the root has no parent to do that for it.
    if (SlabEntry(nodes_[0].bmin, nodes_[0].bmax, origin, inv, best) ==
        std::numeric_limits<float>::infinity())
        return false;
    stack[size_t(sp++)] = 0;
    while (sp > 0) {
        const Node& node = nodes_[stack[size_t(--sp)]];
        if (node.count > 0) {
            for (uint32_t i = node.leftOrFirst; i < node.leftOrFirst + node.count; ++i) {
                const Tri& tr = tris_[i];
                float t, u, v;
                // On equal t, as on an edge two triangles share, the lower mesh index wins, so the
                // visiting order does not decide. hit is read only once found is set, and a miss
                // leaves it untouched.
                if (IntersectTriangle(origin, dir, tr.a, tr.e1, tr.e2, best, cull, t, u, v) &&
                    (!found || t < best || (t == best && tr.index < hit.triangle))) {
                    best = t;
                    found = true;
                    hit = {t, u, v, tr.index};
                }
            }
            continue;
        }
        const uint32_t l = node.leftOrFirst, r = l + 1;
        // best is the nearest hit so far, so a child that starts beyond it is dropped here.
        float tl = SlabEntry(nodes_[l].bmin, nodes_[l].bmax, origin, inv, best);
        float tr = SlabEntry(nodes_[r].bmin, nodes_[r].bmax, origin, inv, best);
        const float inf = std::numeric_limits<float>::infinity();
        // Near child on top of the stack, so it is visited first and shrinks `best`.
        if (tl <= tr) {
            if (tr != inf) stack[size_t(sp++)] = r;
            if (tl != inf) stack[size_t(sp++)] = l;
        } else {
            if (tl != inf) stack[size_t(sp++)] = l;
            if (tr != inf) stack[size_t(sp++)] = r;
        }
    }
    return found;
}

} // namespace eng
