/*
 * Edits a UTF-8 string from per-frame keyboard input and draws the caret behind it. A press leads
 * to ActivateInputField, which sets focused_ and turns on the global text capture. From then on
 * Update edits a copy of text_, commits it when it changed, and ends the edit through
 * DeactivateInputField. Show carries the stored text to the Text components, and TextCaret reads
 * the field's focus and the finished text layout to find its place. Text capture is shared by the
 * whole program, so focused_ records that this field has to turn it off again.
 */
#include "engine/ui/InputField.h"

#include "engine/core/Input.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <cmath>

namespace eng {
namespace {

// The length of the UTF-8 sequence starting at s[i] when it is a valid one, else 0.
size_t SequenceAt(std::string_view s, size_t i) {
    const auto b = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char c = b(i);
    // The high bits of the lead byte give the length: 0xC3 >> 5 is 0x6, so two bytes. A
    // continuation byte such as 0x80 fits none of the patterns and gives 0.
    size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
    // Tested before any continuation byte is read, so a sequence cut short by the end of the
    // string gives 0 instead of a read past it.
    if (n == 0 || i + n > s.size()) return 0;
    for (size_t k = 1; k < n; ++k)
        if ((b(i + k) & 0xC0) != 0x80) return 0;
    if (n == 2 && c < 0xC2) return 0;                      // overlong
    if (n == 3 && c == 0xE0 && b(i + 1) < 0xA0) return 0;  // overlong
    if (n == 3 && c == 0xED && b(i + 1) >= 0xA0) return 0; // surrogate
    // Four bytes must encode U+10000 to U+10FFFF: F0 followed by less than 90 would be overlong,
    // and F4 90 80 80 would already be U+110000.
    if (n == 4 && (c > 0xF4 || (c == 0xF0 && b(i + 1) < 0x90) || (c == 0xF4 && b(i + 1) >= 0x90)))
        return 0;
    return n;
}

// Expects one whole sequence from SequenceAt; an empty view would make seq[0] invalid.
bool IsControl(std::string_view seq) {
    const auto c = static_cast<unsigned char>(seq[0]);
    if (seq.size() == 1) return c < 0x20 || c == 0x7F;
    // C1 controls, U+0080..U+009F.
    return seq.size() == 2 && c == 0xC2 && static_cast<unsigned char>(seq[1]) < 0xA0;
}

// Counts the bytes that are not continuation bytes (10xxxxxx), so C3 A9 counts once. The result is
// right for valid UTF-8, which is what Clean produces.
int CodePoints(std::string_view s) {
    int n = 0;
    for (char ch : s)
        n += (static_cast<unsigned char>(ch) & 0xC0) != 0x80;
    return n;
}

} // namespace

std::string InputField::Clean(std::string_view text, int limit, bool multiLine) {
    std::string out;
    int count = 0;
    for (size_t i = 0; i < text.size();) {
        const size_t n = SequenceAt(text, i);
        if (n == 0) { // a stray byte: dropped
            ++i;
            continue;
        }
        const std::string_view seq = text.substr(i, n);
        i += n;
        // Skipped before the limit is looked at, so control characters use up none of it: "a\tb"
        // with limit 2 keeps both letters.
        if (IsControl(seq) && !(multiLine && seq == "\n")) continue;
        if (limit > 0 && count >= limit) break;
        out.append(seq);
        ++count;
    }
    return out;
}

// Walks back over continuation bytes to the last lead byte and cuts there: 'a' C3 A9 shrinks from
// three bytes to one. An empty string stays empty.
void InputField::DropLastCharacter(std::string& text) {
    size_t end = text.size();
    while (end > 0) {
        --end;
        if ((static_cast<unsigned char>(text[end]) & 0xC0) != 0x80) break;
    }
    text.resize(end);
}

void InputField::SetText(std::string_view t) {
    // Clean builds a separate string before the assignment, so t may even be a view of text_
    // itself.
    text_ = Clean(t, characterLimit, multiLine);
    Show();
}

void InputField::Show() {
    if (Text* t = textComponent.get()) t->text = text_;
    // Blank counts as empty: a target that clears the field to one space still shows the hint.
    if (Text* p = placeholder.get())
        p->SetEnabled(text_.find_first_not_of(" \t\n") == std::string::npos);
}

void InputField::ActivateInputField() {
    if (!IsInteractable()) return;
    focused_ = true;
    Input::SetTextCapture(true);
    Show();
}

void InputField::DeactivateInputField() {
    if (!focused_) return;
    // Cleared before onEndEdit runs, so a handler that calls DeactivateInputField returns at once,
    // and one that activates the field again is not undone.
    focused_ = false;
    Input::SetTextCapture(false);
    Show();
    if (onEndEdit) onEndEdit(text_);
}

void InputField::OnPointerDown(const PointerEvent& e) {
    Selectable::OnPointerDown(e);
    pressedOnFrame_ = Time::frameCount();
    ActivateInputField();
}

void InputField::Update() {
    if (!focused_) return;
    // A press that landed on something else (or on nothing) ends the edit.
    // (A quick click is pressed and released within one frame: by now nothing is pressed,
    // so the press that focused the field must not count as one elsewhere.)
    if (Input::RawMouseButtonDown(0) && pressedOnFrame_ != Time::frameCount()) {
        const EventSystem* es = EventSystem::current();
        const SceneObject* hit = es ? es->pressedObject() : nullptr;
        bool ours = false;
        // Climbs from the pressed object, so a press on a child of the field, such as its text,
        // keeps the edit going. With no hit the loop is skipped and the edit ends.
        for (const SceneObject* o = hit; o && !ours; o = o->parent())
            ours = o == &sceneObject();
        if (!ours) {
            DeactivateInputField();
            return;
        }
    }
    if (!IsInteractable()) {
        DeactivateInputField();
        return;
    }
    // Works on a copy, so typing and deleting that cancel out within one frame raise no
    // onValueChanged.
    std::string t = text_;
    const std::string typed = Input::typedText();
    if (!typed.empty()) {
        // With a limit of 10 and 8 code points present, room is 2. A full field has to be caught
        // here, because Clean takes a limit of 0 as no limit.
        const int room = characterLimit > 0 ? characterLimit - CodePoints(t) : 0;
        if (characterLimit <= 0 || room > 0)
            t += Clean(typed, characterLimit > 0 ? room : 0, multiLine);
    }
    bool end = false;
    // Keys are applied after all text typed this frame, so a Backspace removes from the new text
    // first. Escape ends the edit like Return and keeps what was typed.
    for (int key : Input::typedKeys()) {
        if (key == Key::Backspace) {
            DropLastCharacter(t);
        } else if (key == Key::Return && multiLine) {
            if (characterLimit <= 0 || CodePoints(t) < characterLimit) t += '\n';
        } else if (key == Key::Return || key == Key::Escape) {
            end = true;
        }
    }
    if (t != text_) {
        // Stored and shown before the callback, so a handler that reads text() gets the new value.
        text_ = std::move(t);
        Show();
        if (onValueChanged) onValueChanged(text_);
    }
    // Comes after the commit, so onEndEdit receives the text including this frame's typing.
    if (end) DeactivateInputField();
}

void InputField::LateUpdate() {
    Selectable::LateUpdate();
    // Repeated each frame, so a Text assigned or overwritten from elsewhere gets the field's text
    // back.
    Show();
}

void InputField::OnDisable() {
    Selectable::OnDisable();
    DeactivateInputField();
}

void InputField::OnDestroy() {
    // Releases the capture directly, without raising onEndEdit during destruction.
    if (focused_) Input::SetTextCapture(false);
}

void TextCaret::Populate(UiDrawList& list, const UiDrawContext& ctx) const {
    const InputField* f = field.get();
    const Text* t = f ? f->textComponent.get() : nullptr;
    const RectTransform* rt = t ? t->rectTransform() : nullptr;
    if (!f || !t || !rt || !f->isFocused()) return;
    if (std::fmod(Time::time(), 1.0) >= 0.5) return; // the blink's dark half
    const Color32 c = DrawColor(ctx);
    if (c.a == 0) return;
    const glm::vec2 p0 = ctx.ToView(rt->rect().min), p1 = ctx.ToView(rt->rect().max());
    const float px = t->fontSize * ctx.scale;
    // Starting place for a field without laid-out lines, taken from the text's alignment; y grows
    // upwards, so the default baseline is one font size below the top edge.
    float x = p0.x, base = p1.y - px;
    switch (t->alignX) {
    case TextAlignX::Center:
        x = (p0.x + p1.x) / 2;
        break;
    case TextAlignX::Right:
        x = p1.x;
        break;
    default:
        break;
    }
    if (t->alignY == TextAlignY::Middle) base = (p0.y + p1.y) / 2 - px * 0.3f;
    if (t->alignY == TextAlignY::Bottom) base = p0.y + px * 0.25f;
    const TextLayoutResult& r = t->laidOut();
    float size = px;
    // With text present, the last laid-out line replaces the position guessed from the alignment,
    // and the caret takes the layout's pixel size.
    if (!f->text().empty() && !r.lineInfo.empty()) {
        const TextLine& last = r.lineInfo.back();
        size = float(r.pixelSize > 0 ? r.pixelSize : px);
        x = last.x + last.width;
        base = last.baseline;
        // The layout leaves trailing spaces out of a line's width; the caret goes after them.
        const std::string& s = f->text();
        size_t spaces = 0;
        while (spaces < s.size() && s[s.size() - 1 - spaces] == ' ')
            ++spaces;
        // Each space is estimated at 0.26 of the text size: two spaces at 40 pixels move the caret
        // 20.8 pixels.
        x += float(spaces) * size * 0.26f;
        if (!s.empty() && s.back() == '\n') { // a new empty line
            x = p0.x;
            base -= size * t->lineSpacing * 1.2f;
        }
    }
    // At least one pixel wide, so a small canvas scale does not thin the caret away.
    const float w = std::max(1.f, width * ctx.scale);
    list.AddRect({x, base - size * 0.22f}, {x + w, base + size * 0.82f}, c, ctx.clip);
}

} // namespace eng
