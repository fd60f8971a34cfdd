/*
 * Draws triangles into supersampled colour, depth and coverage buffers, then averages those down
 * to an image. The calls have an order: clear() fills the three buffers, draw() adds meshes to
 * them, and result() reads them without changing them. Inside draw() each mesh is morphed, moved
 * to world space and projected; opaque triangles are rasterised at once, while blended ones wait
 * and are drawn from far to near against the finished depth. The colour of each covered sample
 * comes from a callback looked up by material name, and lit() is the lighting helper those
 * callbacks can use.
 */
#include "Preview.h"

#include <glm/gtc/matrix_transform.hpp>

namespace gen {

// The stored size is already multiplied by the supersampling factor, so 540x960 with ss 2 gives
// buffers of 1080x1920 samples. The buffers rely on w_ and h_ being declared before them in the
// class, since members are initialised in declaration order. Depth starts at zero here, which
// would reject much of the scene, so clear() has to run before draw().
Renderer::Renderer(int w, int h, int ss)
    : w_(w * ss), h_(h * ss), ss_(ss), colour_(size_t(w_) * h_), depth_(size_t(w_) * h_),
      cover_(size_t(w_) * h_) {}

void Renderer::clear(const Image* bg, vec4 c) {
    const float base = (bg || c.a >= 1.0f) ? 1.0f : 0.0f; // an opaque background counts as covered
    for (int y = 0; y < h_; ++y)
        for (int x = 0; x < w_; ++x) {
            size_t i = size_t(y) * w_ + x;
            // The half-sample shift reads the background at sample centres, so its coordinates
            // stay strictly between 0 and 1.
            colour_[i] = bg ? bg->sample((x + 0.5f) / w_, (y + 0.5f) / h_) : c;
            // Larger than any depth in the view, so the first surface to reach a sample passes the
            // depth test.
            depth_[i] = 1e30f;
            cover_[i] = base;
        }
}

static glm::mat4 viewProj(const Camera& cam, float aspect) {
    glm::mat4 v = glm::lookAt(cam.pos, cam.target, cam.up);
    glm::mat4 p = glm::perspective(glm::radians(cam.fovDeg), aspect, cam.nearZ, cam.farZ);
    return p * v;
}

// Follows the same transform as draw(), but scales by the output size instead of the supersampled
// one, so the result is in pixels of the final image. The point must lie in front of the camera,
// because the divide by w mirrors points behind it.
vec2 Renderer::project(const Camera& cam, vec3 p) const {
    vec4 c = viewProj(cam, float(w_) / h_) * vec4(p, 1.0f);
    vec3 n = vec3(c) / c.w;
    return vec2((n.x * 0.5f + 0.5f) * (w_ / ss_), (n.y * 0.5f + 0.5f) * (h_ / ss_));
}

namespace {
struct V {
    vec4 clip;
    vec3 pos, nrm;
    vec2 uv;
    vec4 col;
};
} // namespace

void Renderer::draw(const Camera& cam, const std::vector<DrawMesh>& items,
                    const std::map<std::string, ShadeFn>& shaders) {
    glm::mat4 vp = viewProj(cam, float(w_) / h_);
    // Holds its vertices by value because blended triangles outlive the per-item vertex array they
    // came from. The shader pointer stays valid since the map is not modified during the call.
    struct Tri {
        V v[3];
        const ShadeFn* sh;
        float depth;
    };
    std::vector<Tri> blended;

    auto raster = [&](const Tri& t, bool write) {
        vec3 s[3];
        float iw[3];
        for (int k = 0; k < 3; ++k) {
            // There is no clipping: a triangle with even one corner this close to the eye, or
            // behind it, is dropped whole. This also keeps the division below away from zero.
            if (t.v[k].clip.w <= cam.nearZ * 0.5f) return;
            iw[k] = 1.0f / t.v[k].clip.w;
            vec3 ndc = vec3(t.v[k].clip) * iw[k];
            s[k] = vec3((ndc.x * 0.5f + 0.5f) * w_, (ndc.y * 0.5f + 0.5f) * h_, ndc.z);
        }
        // Twice the signed screen area. The sign gives the winding, and a value near zero marks a
        // sliver that would make the divisions by area blow up.
        float area = (s[1].x - s[0].x) * (s[2].y - s[0].y) - (s[2].x - s[0].x) * (s[1].y - s[0].y);
        if (std::fabs(area) < 1e-9f) return;
        bool front = area > 0; // counter-clockwise on screen
        if (!front && !t.sh->twoSided) return;
        // The box is clamped to the buffer, so a triangle wholly off screen gives an empty loop
        // and no index leaves the arrays.
        int x0 = std::max(0, int(std::floor(std::min({s[0].x, s[1].x, s[2].x}))));
        int x1 = std::min(w_ - 1, int(std::ceil(std::max({s[0].x, s[1].x, s[2].x}))));
        int y0 = std::max(0, int(std::floor(std::min({s[0].y, s[1].y, s[2].y}))));
        int y1 = std::min(h_ - 1, int(std::ceil(std::max({s[0].y, s[1].y, s[2].y}))));
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) {
                float px = x + 0.5f, py = y + 0.5f;
                // Dividing by the signed area makes the weights positive inside the triangle for
                // both windings, so back faces need no separate case.
                float b0 = ((s[1].x - px) * (s[2].y - py) - (s[2].x - px) * (s[1].y - py)) / area;
                float b1 = ((s[2].x - px) * (s[0].y - py) - (s[0].x - px) * (s[2].y - py)) / area;
                float b2 = 1.0f - b0 - b1;
                if (b0 < -1e-6f || b1 < -1e-6f || b2 < -1e-6f) continue; // shared edges: no cracks
                float z = b0 * s[0].z + b1 * s[1].z + b2 * s[2].z;
                size_t i = size_t(y) * w_ + x;
                // Depth after the perspective divide is linear on screen, so the plain weights are
                // right for it. On a tie the surface drawn earlier stays.
                if (z >= depth_[i]) continue;
                // Attributes are not linear on screen, so each weight is scaled by 1/w and
                // renormalised. Halfway between corners with w 1 and 3, 0.5 and 0.5 become 0.75
                // and 0.25, favouring the nearer corner.
                float p0 = b0 * iw[0], p1 = b1 * iw[1], p2 = b2 * iw[2];
                float norm = 1.0f / (p0 + p1 + p2);
                p0 *= norm;
                p1 *= norm;
                p2 *= norm;
                Fragment f;
                f.pos = t.v[0].pos * p0 + t.v[1].pos * p1 + t.v[2].pos * p2;
                f.nrm = glm::normalize(t.v[0].nrm * p0 + t.v[1].nrm * p1 + t.v[2].nrm * p2);
                f.uv = t.v[0].uv * p0 + t.v[1].uv * p1 + t.v[2].uv * p2;
                f.col = t.v[0].col * p0 + t.v[1].col * p1 + t.v[2].col * p2;
                f.view = glm::normalize(cam.pos - f.pos);
                f.front = front;
                if (glm::dot(f.nrm, f.view) < 0) f.nrm = -f.nrm;
                vec4 c = t.sh->fn(f);
                if (c.a <= 0.002f) continue;
                if (write) {
                    // Skipping before the depth write leaves a real hole, so surfaces behind a
                    // cut-out still show.
                    if (c.a < 0.5f) continue; // alpha test for opaque parts
                    colour_[i] = vec4(vec3(c), 1.0f);
                    depth_[i] = z;
                    cover_[i] = 1.0f;
                } else {
                    colour_[i] = vec4(glm::mix(vec3(colour_[i]), vec3(c), c.a), 1.0f);
                    // The maximum keeps a sample that is already fully covered at 1 when something
                    // translucent is drawn over it.
                    cover_[i] = std::max(cover_[i], c.a);
                }
            }
    };

    for (auto& it : items) {
        const Mesh& m = *it.mesh;
        std::vector<vec3> pos = m.pos, nrm = m.nrm;
        // Weights pair with targets by index and the shorter list sets the end; an empty list
        // leaves the rest shape.
        for (size_t t = 0; t < it.weights.size() && t < m.targets.size(); ++t) {
            float wgt = it.weights[t];
            if (wgt == 0.0f || m.targets[t].dpos.empty()) continue;
            for (size_t k = 0; k < pos.size(); ++k) {
                pos[k] += m.targets[t].dpos[k] * wgt;
                nrm[k] += m.targets[t].dnrm[k] * wgt;
            }
        }
        // The inverse transpose keeps normals perpendicular to the surface under non-uniform
        // scale.
        glm::mat3 nm = glm::transpose(glm::inverse(glm::mat3(it.world)));
        std::vector<V> vs(pos.size());
        for (size_t k = 0; k < pos.size(); ++k) {
            vec4 wp = it.world * vec4(pos[k], 1.0f);
            vs[k].pos = vec3(wp);
            vs[k].clip = vp * wp;
            vs[k].nrm = glm::normalize(nm * nrm[k]);
            vs[k].uv = m.uv[k];
            vs[k].col = vec4(m.col[k]) / 255.0f;
        }
        for (auto& part : m.parts) {
            auto f = shaders.find(part.material);
            if (f == shaders.end()) continue;
            const ShadeFn* sh = &f->second;
            for (size_t i = 0; i + 2 < part.idx.size(); i += 3) {
                Tri t{{vs[part.idx[i]], vs[part.idx[i + 1]], vs[part.idx[i + 2]]}, sh, 0.0f};
                if (sh->blend) {
                    // The sum orders triangles just as the mean distance of the corners would, so
                    // no division is needed.
                    t.depth = t.v[0].clip.w + t.v[1].clip.w + t.v[2].clip.w;
                    blended.push_back(t);
                } else {
                    raster(t, true);
                }
            }
        }
    }
    std::stable_sort(blended.begin(), blended.end(),
                     [](const Tri& a, const Tri& b) { return a.depth > b.depth; });
    for (auto& t : blended)
        raster(t, false);
}

Image Renderer::result() const {
    Image out(w_ / ss_, h_ / ss_);
    for (int y = 0; y < out.h; ++y)
        for (int x = 0; x < out.w; ++x) {
            vec4 sum(0);
            float cov = 0;
            for (int j = 0; j < ss_; ++j)
                for (int i = 0; i < ss_; ++i) {
                    size_t k = size_t(y * ss_ + j) * w_ + (x * ss_ + i);
                    sum += colour_[k];
                    cov += cover_[k];
                }
            float n = float(ss_ * ss_);
            // Alpha comes from coverage, not from the stored colour: one covered sample out of
            // four gives 0.25.
            out.at(x, y) = vec4(vec3(sum) / n, cov / n);
        }
    return out;
}

// The wrap term lets light reach past the edge of the lit side: with wrap 0.35 a dot product of
// -0.2 still gives 0.15 / 1.35, about 0.11. The final loop squeezes each channel above 0.8 towards
// 1.0 without reaching it, so 1.0 becomes 0.9.
vec3 lit(vec3 albedo, const Fragment& f, float spec, float shininess, float wrap) {
    vec3 key = glm::normalize(vec3(0.45f, 0.55f, -0.7f));
    vec3 fill = glm::normalize(vec3(-0.6f, 0.1f, -0.6f));
    float dk = std::max(0.0f, (glm::dot(f.nrm, key) + wrap) / (1.0f + wrap));
    float df = std::max(0.0f, (glm::dot(f.nrm, fill) + wrap) / (1.0f + wrap));
    float up = 0.5f + 0.5f * f.nrm.y;
    vec3 amb = glm::mix(vec3(0.30f, 0.27f, 0.30f), vec3(0.42f, 0.42f, 0.48f), up);
    vec3 c = albedo * (amb * 0.95f + vec3(1.0f, 0.96f, 0.9f) * 0.62f * dk +
                       vec3(0.75f, 0.8f, 0.95f) * 0.2f * df);
    float rim = std::pow(1.0f - std::max(0.0f, glm::dot(f.nrm, f.view)), 3.0f);
    c += albedo * 0.3f * rim;
    vec3 h = glm::normalize(key + f.view);
    c += vec3(spec) * std::pow(std::max(0.0f, glm::dot(f.nrm, h)), shininess);
    // Soft shoulder instead of clipping highlights.
    for (int i = 0; i < 3; ++i)
        if (c[i] > 0.8f) c[i] = 0.8f + (c[i] - 0.8f) / (1.0f + (c[i] - 0.8f) / 0.2f);
    return c;
}

} // namespace gen
