/*
 * Plays animation clips on a scene object and those below it, through a state machine or by
 * starting clips directly. Each Update enters the default state if nothing was entered yet, takes
 * at most one ready transition, moves the clock, writes the sampled curves to transforms,
 * renderers or a property sink, and then fires the events it passed. Play and PlayClip pose the
 * object at once. Where a state and a clip share a name, the state is entered. The clock is kept
 * in unwrapped seconds and looping is applied on sampling, so events and exit times can count
 * whole loops.
 */
#include "engine/anim/Animator.h"

#include "engine/core/Escape.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/gfx/Renderers.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace eng {

// Keys must be sorted by time. Outside their range the end values hold, and no keys give 0. With
// keys (0, 0) and (2, 10), t = 0.5 is a quarter of the way and gives 2.5.
float Curve::Evaluate(float t) const {
    if (keys.empty()) return 0.f;
    if (t <= keys.front().first) return keys.front().second;
    if (t >= keys.back().first) return keys.back().second;
    // The first key later than t. A number that gets past the checks above lies strictly between
    // the first and last key, so hi and the key before it both exist.
    auto hi =
        std::upper_bound(keys.begin(), keys.end(), t,
                         [](float x, const std::pair<float, float>& k) { return x < k.first; });
    auto lo = hi - 1;
    const float span = hi->first - lo->first;
    if (!(span > 0.f)) return hi->second;
    return lo->second + (hi->second - lo->second) * ((t - lo->first) / span);
}

namespace {
Animator::PropertySink& DefaultSink() {
    static Animator::PropertySink sink;
    return sink;
}

float SampleTime(const AnimationClip& c, float t) {
    if (!(c.length > 0.f)) return 0.f;
    if (c.loop) {
        float r = std::fmod(t, c.length);
        if (r < 0.f) r += c.length;
        return r;
    }
    return std::clamp(t, 0.f, c.length);
}

// The result points into the clip's own tracks, so it is good only while the clip lives and its
// track list is unchanged.
std::vector<std::pair<const ClipTrack*, float>> Sampled(const AnimationClip& c, float t) {
    std::vector<std::pair<const ClipTrack*, float>> out;
    const float st = SampleTime(c, t);
    for (const auto& tr : c.tracks)
        out.push_back({&tr, tr.curve.Evaluate(st)});
    return out;
}

int AxisIndex(char c) {
    return c == 'x' ? 0 : c == 'y' ? 1 : c == 'z' ? 2 : -1;
}
} // namespace

void Animator::SetDefaultPropertySink(PropertySink sink) {
    DefaultSink() = std::move(sink);
}

void Animator::AddState(const std::string& name, std::shared_ptr<AnimationClip> clip,
                        float stateSpeed) {
    // The first state added becomes the default unless one was set already; adding a name again
    // replaces that state.
    states_[name] = State{name, std::move(clip), stateSpeed};
    if (default_.empty()) default_ = name;
}
void Animator::AddTransition(AnimatorTransition t) {
    transitions_.push_back(std::move(t));
}
void Animator::SetDefaultState(const std::string& name) {
    default_ = name;
}
void Animator::AddClip(std::shared_ptr<AnimationClip> clip) {
    if (clip) clips_[clip->name] = std::move(clip);
}

void Animator::SetBool(const std::string& name, bool value) {
    bools_[name] = value;
}
bool Animator::GetBool(const std::string& name) const {
    auto it = bools_.find(name);
    return it != bools_.end() && it->second;
}
void Animator::SetTrigger(const std::string& name) {
    triggers_[name] = true;
}
void Animator::ResetTrigger(const std::string& name) {
    triggers_[name] = false;
}

std::string Animator::currentStateName() const {
    return entered_ ? current_ : default_;
}

// Not wrapped: a clip of 2 s at time 5 gives 2.5, which is how an exit-time test can tell that a
// loop has been completed.
float Animator::normalizedTime() const {
    if (!entered_ || !playing_) return 0.f;
    if (!(playing_->length > 0.f)) return 1.f; // an empty clip is always at its end
    return time_ / playing_->length;
}

void Animator::Enter(const std::string& name, float nt) {
    const std::shared_ptr<AnimationClip>* clip = nullptr;
    if (auto st = states_.find(name); st != states_.end())
        clip = &st->second.clip;
    else if (auto cl = clips_.find(name); cl != clips_.end())
        clip = &cl->second;
    EnterAt(name, clip && *clip ? nt * (*clip)->length : 0.f);
}

// Makes the name current and resets all that belongs to one stay in a state. An unknown name is
// entered too, with no clip: nothing moves, but transitions can still lead out of it.
void Animator::EnterAt(const std::string& name, float seconds) {
    if (entered_ && direct_) controls_[current_].time = 0.f; // the clip left is rewound
    auto st = states_.find(name);
    if (st != states_.end()) {
        playing_ = st->second.clip;
        stateSpeed_ = st->second.speed;
        direct_ = false;
    } else {
        auto cl = clips_.find(name);
        playing_ = cl != clips_.end() ? cl->second : nullptr;
        auto c = controls_.find(name);
        stateSpeed_ = c != controls_.end() ? c->second.speed : 1.f;
        direct_ = playing_ != nullptr;
    }
    current_ = name;
    entered_ = true;
    stopped_ = false;
    // Lets an event placed exactly at the start time fire on the next step; the new generation
    // tells a running FireEvents loop that its state was left.
    firstStep_ = true;
    ++generation_;
    time_ = playing_ ? seconds : 0.f;
}

void Animator::Play(const std::string& stateOrClip, float nt) {
    if (!states_.count(stateOrClip) && !clips_.count(stateOrClip)) {
        Log::Warning("Animator on '" + Escaped(sceneObject().name) + "' has no state or clip '" +
                     Escaped(stateOrClip) + "'");
        return;
    }
    // A hard cut: any cross-fade is dropped before the new pose is written. An unknown name has
    // already returned, leaving the present playback as it was.
    fading_ = false;
    Enter(stateOrClip, nt);
    if (playing_) Apply(*playing_, time_);
}

Animator::ClipControl* Animator::Control(const std::string& clip, const char* what) {
    if (clips_.count(clip)) return &controls_[clip];
    Warn("Animator on '" + sceneObject().name + "': " + what + " of unknown clip '" + clip + "'");
    return nullptr;
}

void Animator::PlayClip(const std::string& clip) {
    if (!Control(clip, "play")) return;
    fading_ = false;
    // ClipTime is read before EnterAt rewinds the clip being left, so playing the current clip
    // again carries on from where it is, and another clip starts at its stored time.
    EnterAt(clip, ClipTime(clip));
    if (playing_) Apply(*playing_, time_);
}

void Animator::SetClipTime(const std::string& clip, float seconds) {
    ClipControl* c = Control(clip, "time");
    if (!c) return;
    // The current clip runs on time_, the others wait with the time in their control record.
    // Writing the record of the current one would not move it.
    if (CurrentIsClip(clip)) {
        time_ = seconds;
        firstStep_ = true; // an event at the new time is due on the next step
    } else {
        c->time = seconds;
    }
}

void Animator::SetClipNormalizedTime(const std::string& clip, float nt) {
    auto cl = clips_.find(clip);
    SetClipTime(clip, cl != clips_.end() && cl->second ? nt * cl->second->length : 0.f);
}

void Animator::SetClipSpeed(const std::string& clip, float clipSpeed) {
    ClipControl* c = Control(clip, "speed");
    if (!c) return;
    // Stored in either case, so the speed is still there when EnterAt starts the clip later; a
    // running clip needs the copy in stateSpeed_ as well.
    c->speed = clipSpeed;
    if (CurrentIsClip(clip)) stateSpeed_ = clipSpeed;
}

float Animator::ClipTime(const std::string& clip) const {
    if (CurrentIsClip(clip)) return time_;
    auto c = controls_.find(clip);
    return c != controls_.end() ? c->second.time : 0.f;
}

float Animator::ClipNormalizedTime(const std::string& clip) const {
    auto cl = clips_.find(clip);
    if (cl == clips_.end() || !cl->second) return 0.f;
    if (!(cl->second->length > 0.f)) return 1.f;
    return ClipTime(clip) / cl->second->length;
}

float Animator::ClipSpeed(const std::string& clip) const {
    if (!clips_.count(clip)) return 0.f;
    auto c = controls_.find(clip);
    return c != controls_.end() ? c->second.speed : 1.f;
}

// Leaves the object in its last pose. A directly played clip is rewound, while a state keeps its
// time. Update then does nothing until EnterAt clears the flag.
void Animator::Stop() {
    if (entered_ && direct_) {
        controls_[current_].time = 0.f;
        time_ = 0.f;
    }
    stopped_ = true;
    fading_ = false;
}

bool Animator::IsPlaying(const std::string& name) const {
    if (!entered_ || stopped_ || current_ != name || !playing_) return false;
    if (playing_->loop) return true;
    // The clock runs on past the end of a clip that doesn't loop, so this range is what tells that
    // it has finished; the end itself still counts as playing.
    return time_ >= 0.f && time_ <= playing_->length;
}

bool Animator::TransitionReady(const AnimatorTransition& t) const {
    if (!t.from.empty() && t.from != current_) return false;
    // An empty from means any state. Going to the current state is refused as well, since it would
    // restart that state.
    if (t.from.empty() && (t.to == current_ || (t.conditions.empty() && !t.hasExitTime)))
        return false; // an any-state transition without conditions would fire every frame
    for (const auto& c : t.conditions) {
        if (c.kind == AnimatorCondition::Trigger) {
            auto it = triggers_.find(c.parameter);
            if (it == triggers_.end() || !it->second) return false;
        } else if (GetBool(c.parameter) != (c.kind == AnimatorCondition::BoolTrue)) {
            return false;
        }
    }
    if (t.hasExitTime) {
        const float nt = normalizedTime();
        // Played backwards, a clip ends at 0 instead of 1. With no clip there is no end to wait
        // for, so the exit time counts as reached.
        const bool backwards = speed * stateSpeed_ < 0.f;
        if (playing_ && (backwards ? nt > 0.f : nt < 1.f)) return false;
    }
    return true;
}

void Animator::Update() {
    if (stopped_) return;
    if (!entered_) {
        if (default_.empty()) return;
        Enter(default_, 0.f);
    }
    // The first ready transition in the order they were added wins. Only its own triggers are used
    // up; those of transitions that weren't ready stay set for a later frame.
    for (const auto& t : transitions_) {
        if (!TransitionReady(t)) continue;
        for (const auto& c : t.conditions)
            if (c.kind == AnimatorCondition::Trigger) triggers_[c.parameter] = false;
        fading_ = t.duration > 0.f && playing_ != nullptr;
        // Taken before Enter, which overwrites the clip, time and speed that the outgoing side of
        // the fade needs. The old clip goes on moving at this rate while it fades.
        if (fading_) fade_ = Fade{playing_, time_, speed * stateSpeed_, 0.f, t.duration};
        if (!states_.count(t.to) && !clips_.count(t.to))
            Warn("Animator on '" + sceneObject().name + "': transition to unknown state '" + t.to +
                 "'");
        Enter(t.to, 0.f);
        break;
    }
    const float dt = Time::deltaTime();
    const float before = time_;
    time_ += dt * speed * stateSpeed_;
    if (fading_) {
        fade_.time += dt * fade_.rate;
        fade_.elapsed += dt;
    }
    if (playing_) Apply(*playing_, time_);
    // Checked after Apply, so the last frame of the fade is still written, with full weight on the
    // new clip.
    if (fading_ && fade_.elapsed >= fade_.duration) fading_ = false;
    // The flag is cleared before the handlers run. If one of them starts another clip, EnterAt
    // sets it again, and clearing it afterwards would lose that clip's event at its start time.
    const bool first = firstStep_;
    firstStep_ = false;
    FireEvents(before, time_, first);
}

void Animator::Apply(const AnimationClip& clip, float time) {
    std::vector<Sample> out;
    auto now = Sampled(clip, time);
    if (!fading_ || !fade_.clip) {
        for (auto& [tr, v] : now)
            out.push_back({tr, v});
        Write(out);
        return;
    }
    // Cross-fade: shared tracks blend linearly; the others follow their own clip.
    const float w =
        fade_.duration > 0.f ? std::clamp(fade_.elapsed / fade_.duration, 0.f, 1.f) : 1.f;
    auto old = Sampled(*fade_.clip, fade_.time);
    auto same = [](const ClipTrack* a, const ClipTrack* b) {
        return a->path == b->path && a->property == b->property;
    };
    // Tracks found only in the old clip go out at their full value, not faded. Tracks are matched
    // by path and property, because the pointers belong to two different clips.
    for (auto& [otr, ov] : old) {
        bool shared = false;
        for (auto& [ntr, nv] : now)
            shared = shared || same(otr, ntr);
        if (!shared) out.push_back({otr, ov});
    }
    for (auto& [ntr, nv] : now) {
        float v = nv;
        // With 0.1 s of a 0.4 s fade gone, w is 0.25, so an old value of 10 and a new one of 20
        // give 12.5.
        for (auto& [otr, ov] : old)
            if (same(otr, ntr)) v = ov + (nv - ov) * w;
        out.push_back({ntr, v});
    }
    Write(out);
}

// Found objects are cached by path, and a reference that has gone empty leads to a new search.
// Failures are not cached, so an object created later is picked up.
SceneObject* Animator::Target(const std::string& path) {
    if (path.empty()) return &sceneObject();
    auto it = targets_.find(path);
    if (it != targets_.end())
        if (SceneObject* o = it->second.get()) return o;
    SceneObject* o = sceneObject().Find(path);
    if (!o) {
        Warn("Animator on '" + sceneObject().name + "': no object '" + path + "'");
        return nullptr;
    }
    targets_[path] = Ref<SceneObject>(o);
    return o;
}

void Animator::Write(const std::vector<Sample>& samples) {
    std::map<SceneObject*, glm::quat> quats;
    for (const auto& s : samples) {
        SceneObject* o = Target(s.track->path);
        if (!o) continue;
        const std::string& prop = s.track->property;
        if (prop.size() == 7 && prop.compare(0, 6, "euler.") == 0 && AxisIndex(prop[6]) >= 0) {
            // Angles are kept here rather than read back from the rotation, which would
            // fold e.g. x = 100 into (80, 180, 180) and break the other axes' curves.
            Transform& t = o->transform;
            auto found = eulers_.find(s.track->path);
            // Decided before operator[] below creates the entry. If the rotation differs from the
            // one last written here, something else has turned the object and the kept angles are
            // out of date.
            const bool fresh = found == eulers_.end() || found->second.written != t.localRotation;
            auto& cache = eulers_[s.track->path];
            if (fresh) cache.euler = t.localEulerAngles();
            cache.euler[AxisIndex(prop[6])] = s.value;
            t.SetLocalEulerAngles(cache.euler);
            cache.written = t.localRotation;
            continue;
        }
        if (prop.size() == 10 && prop.compare(0, 9, "rotation.") == 0) {
            const char c = prop[9];
            const int k = c == 'x' ? 0 : c == 'y' ? 1 : c == 'z' ? 2 : c == 'w' ? 3 : -1;
            if (k >= 0) {
                // Components gather over the whole sample set, then make one rotation.
                auto [it, fresh] = quats.try_emplace(o);
                // Starts from the present rotation, so components without a curve keep their
                // values.
                if (fresh) it->second = o->transform.localRotation;
                it->second[k] = s.value;
                continue;
            }
        }
        SetProperty(*o, prop, s.value);
    }
    // Done after the loop, once all components are in; for an object with both kinds of track this
    // overrides the euler result. A zero length can't be normalised and is skipped.
    for (auto& [o, q] : quats) {
        const float len = glm::length(q);
        if (len > 0.f) o->transform.localRotation = q / len; // curves blend components linearly
    }
}

// Splits the name at its first dot and tries the built-in properties. A name that fits none, or
// whose object lacks the needed component, falls through to the sink.
void Animator::SetProperty(SceneObject& o, const std::string& prop, float v) {
    const auto dot = prop.find('.');
    const std::string head = prop.substr(0, dot);
    const std::string tail = dot == std::string::npos ? "" : prop.substr(dot + 1);
    const int axis = tail.size() == 1 ? AxisIndex(tail[0]) : -1;
    if (head == "position" && axis >= 0) {
        o.transform.localPosition[axis] = v;
        return;
    }
    if (head == "scale" && axis >= 0) {
        o.transform.localScale[axis] = v;
        return;
    }
    if (prop == "active") {
        o.SetActive(v >= 0.5f);
        return;
    }
    if (head == "blend" && !tail.empty()) {
        int index = -1;
        auto r = std::from_chars(tail.data(), tail.data() + tail.size(), index);
        auto* smr = o.GetComponent<SkinnedMeshRenderer>();
        // The whole tail must be a number: "blend.12" sets shape 12, while "blend.3a" goes on to
        // the sink.
        if (smr && r.ec == std::errc() && r.ptr == tail.data() + tail.size()) {
            smr->SetBlendShapeWeight(index, v);
            return;
        }
    }
    if (head == "color" && tail.size() == 1 &&
        std::string("rgba").find(tail[0]) != std::string::npos) {
        auto* rend = o.GetComponent<Renderer>();
        if (rend && rend->material()) {
            Material& m = *rend->material();
            // Reads the whole colour and changes one channel, so that separate r, g, b and a
            // tracks don't undo each other.
            Color c = m.GetColor("_Color");
            (tail[0] == 'r' ? c.r : tail[0] == 'g' ? c.g : tail[0] == 'b' ? c.b : c.a) = v;
            m.SetColor("_Color", c);
            return;
        }
    }
    const PropertySink& sink = propertySink ? propertySink : DefaultSink();
    if (sink)
        sink(o, prop, v);
    else
        Warn("Animator on '" + sceneObject().name + "': nothing applies '" + prop + "' on '" +
             o.name + "'");
}

void Animator::FireEvents(float from, float to, bool inclusiveStart) {
    if (!playing_ || playing_->events.empty()) return;
    if (from == to && !inclusiveStart) return;
    const AnimationClip& clip = *playing_;
    const bool forward = to >= from;
    const float lo = std::min(from, to), hi = std::max(from, to);
    // Passed when strictly past the start (or at it, on a state's first step) and not
    // beyond the end of this step.
    auto passed = [&](float t) {
        // The start of a step is left out and its end counts, so an event at 0.5 fires in the step
        // from 0 to 0.5 and not again in the one from 0.5 to 1.
        if (t < lo || t > hi) return false;
        if (t == from) return inclusiveStart;
        return true;
    };
    std::vector<std::pair<float, const std::string*>> due;
    for (const auto& e : clip.events) {
        if (clip.loop && clip.length > 0.f) {
            // k numbers the loops in which the event falls inside this step. With length 2, an
            // event at 0.5 and a step from 3.9 to 4.6, both bounds are 2 and t is 4.5. Loops
            // before time 0 are skipped, and the cap bounds the work of a huge step.
            const double k0 = std::ceil((double(lo) - e.time) / clip.length);
            const double k1 = std::floor((double(hi) - e.time) / clip.length);
            for (double k = std::max(k0, 0.0); k <= k1 && k - k0 < 1000; ++k) {
                const float t = float(e.time + k * clip.length);
                if (passed(t)) due.push_back({t, &e.function});
            }
        } else if (passed(e.time)) {
            due.push_back({e.time, &e.function});
        }
    }
    // Fired in the direction of play; events at the same time keep the clip's order.
    std::stable_sort(due.begin(), due.end(), [&](const auto& a, const auto& b) {
        return forward ? a.first < b.first : a.first > b.first;
    });
    const uint64_t gen = generation_;
    const auto keepAlive = playing_; // a handler may replace the clip
    for (const auto& [t, fn] : due) {
        const std::string name = *fn;
        // Collected before any call, as a handler may add or remove components while the list is
        // walked. Each reference is checked again just before its call.
        std::vector<Ref<Component>> receivers;
        for (const auto& c : sceneObject().components())
            if (!c->destroyPending && c->HasMethod(name)) receivers.emplace_back(c.get());
        if (receivers.empty())
            Warn("Animator on '" + sceneObject().name + "': no receiver for event '" + name + "'");
        for (auto& r : receivers)
            if (Component* c = r.get(); c && !c->destroyPending) c->CallMethod(name);
        // The other receivers of this event have still been called; only the later events are
        // dropped.
        if (generation_ != gen) break; // the state changed: the rest belongs to the old one
    }
}

// Each text is logged once per Animator, since the same problem would otherwise come up every
// frame.
void Animator::Warn(const std::string& text) {
    if (warned_.insert(text).second) Log::Warning(text);
}

std::unique_ptr<Component> Animator::Clone() const {
    auto c = std::make_unique<Animator>(*this);
    c->targets_.clear(); // looked up again below the copy's own object
    // These angles were kept for the original's objects, so the copy starts from its own
    // rotations.
    c->eulers_.clear();
    return c;
}

} // namespace eng
