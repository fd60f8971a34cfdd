/*
 * Keeps what the pointer, buttons, keys, touches and typing did in one static State that the
 * functions here share. BeginFrame drops the last frame's edges, then the feeding functions record
 * events, then the queries report them. Button 0 has two views: the plain queries hide a press the
 * interface has claimed, the Raw ones do not. Nothing is locked, so feeding and reading belong on
 * one thread.
 */
#include "engine/core/Input.h"

#include <algorithm>
#include <map>
#include <set>

namespace eng::Input {
namespace {
struct State {
    glm::vec2 pointer{0};
    // held lasts across frames, down and up for one. A press and release fed before the same frame
    // leave down and up true with held false.
    bool held[3]{}, down[3]{}, up[3]{};
    std::set<int> keysHeld, keysDown, keysUp;
    std::map<int, KeyModifiers> downModifiers; // of each key's first press this frame
    bool ctrl = false, shift = false;
    std::vector<Touch> touches;
    float scroll = 0;
    bool claimed = false; // button 0's current press belongs to the interface
    std::string typed;
    std::vector<int> typedKeys;
    bool textCapture = false;
};
State& s() {
    static State st;
    return st;
}
bool valid(int b) {
    return b >= 0 && b < 3;
}
bool masked(int b) {
    return b == 0 && s().claimed;
}
} // namespace

glm::vec2 mousePosition() {
    return s().pointer;
}
bool GetMouseButtonDown(int b) {
    return RawMouseButtonDown(b) && !masked(b);
}
bool GetMouseButton(int b) {
    return RawMouseButton(b) && !masked(b);
}
bool GetMouseButtonUp(int b) {
    return RawMouseButtonUp(b) && !masked(b);
}
bool RawMouseButtonDown(int b) {
    return valid(b) && s().down[b];
}
bool RawMouseButton(int b) {
    return valid(b) && s().held[b];
}
bool RawMouseButtonUp(int b) {
    return valid(b) && s().up[b];
}
void ClaimPress() {
    // up counts as well as held: a quick click may be over before the frame runs, and its release
    // must still be hidden from the game.
    if (s().held[0] || s().up[0]) s().claimed = true;
}
bool pressClaimed() {
    return s().claimed;
}
bool GetKeyDown(int k) {
    return s().keysDown.count(k) > 0;
}
bool GetKey(int k) {
    return s().keysHeld.count(k) > 0;
}
bool GetKeyUp(int k) {
    return s().keysUp.count(k) > 0;
}
bool ctrl() {
    return s().ctrl;
}
bool shift() {
    return s().shift;
}
KeyModifiers KeyDownModifiers(int k) {
    const auto it = s().downModifiers.find(k);
    return it != s().downModifiers.end() ? it->second : KeyModifiers{s().ctrl, s().shift};
}
int touchCount() {
    return int(s().touches.size());
}
Touch GetTouch(int i) {
    if (i < 0 || i >= touchCount()) return Touch{};
    return s().touches[size_t(i)];
}
glm::vec3 acceleration() {
    return glm::vec3(0);
}
int deviceOrientation() {
    return 0;
}
bool anyKeyDown() {
    return !s().keysDown.empty() || GetMouseButtonDown(0) || s().down[1] || s().down[2];
}
float scrollDelta() {
    return s().scroll;
}
const std::string& typedText() {
    return s().typed;
}
const std::vector<int>& typedKeys() {
    return s().typedKeys;
}
void SetTextCapture(bool on) {
    s().textCapture = on;
}
bool textCaptured() {
    return s().textCapture;
}

// Held buttons and keys, pointer, modifiers and text capture carry over, and touches stay until
// SetTouches replaces them.
void BeginFrame() {
    State& st = s();
    std::fill(std::begin(st.down), std::end(st.down), false);
    std::fill(std::begin(st.up), std::end(st.up), false);
    st.keysDown.clear();
    st.keysUp.clear();
    st.downModifiers.clear();
    st.scroll = 0;
    st.typed.clear();
    st.typedKeys.clear();
    // The claimed press has ended (its release was seen last frame).
    if (!st.held[0]) st.claimed = false;
}
void SetPointer(glm::vec2 p) {
    s().pointer = p;
}
void PressButton(int b) {
    if (!valid(b)) return;
    // Only a released button gives an edge, so a repeated press report is not a second press.
    if (!s().held[b]) s().down[b] = true;
    s().held[b] = true;
}
void ReleaseButton(int b) {
    if (!valid(b)) return;
    if (s().held[b]) s().up[b] = true;
    s().held[b] = false;
}
void PressKey(int k) {
    PressKey(k, {s().ctrl, s().shift});
}
void PressKey(int k, KeyModifiers withHeld) {
    if (s().typedKeys.size() < 256) s().typedKeys.push_back(k);
    if (!s().keysHeld.count(k)) {
        s().keysDown.insert(k);
        s().downModifiers.emplace(k, withHeld); // a second press this frame keeps the first's
    }
    s().keysHeld.insert(k);
}
void ReleaseKey(int k) {
    // erase returns how many keys it removed, so releasing a key that was not held makes no up
    // edge.
    if (s().keysHeld.erase(k)) s().keysUp.insert(k);
}
void AddTypedText(std::string_view utf8) {
    // A burst of typing between two frames stays bounded.
    constexpr size_t kMaxTypedPerFrame = 4096;
    // Text that does not fit is dropped whole, not cut inside a character: with 4090 bytes held,
    // 10 more are refused, yet a later 6 still fit.
    if (s().typed.size() + utf8.size() <= kMaxTypedPerFrame) s().typed.append(utf8);
}
void RepeatKey(int k) {
    if (s().typedKeys.size() < 256) s().typedKeys.push_back(k);
}
void SetModifiers(bool c, bool sh) {
    s().ctrl = c;
    s().shift = sh;
}
void SetTouches(std::vector<Touch> t) {
    s().touches = std::move(t);
}
void AddScroll(float steps) {
    s().scroll += steps;
}
void Reset() {
    // Also drops the claim and text capture, and leaves no up edges for what was held.
    s() = State{};
}
} // namespace eng::Input
