// InputField: a text the player edits. A press on the field gives it the keyboard; a press
// anywhere else, Return (unless multiLine) or Escape takes it away again, and so does
// hiding the field. While it has the keyboard it takes the text the platform's text-input
// events deliver (Input::typedText: the keyboard layout's own characters) and Backspace
// (repeats included) removes the last character; control characters are dropped, and the
// text never grows past characterLimit characters (code points). The caret (a TextCaret
// on a child) blinks after the last character, and the game's key bindings step aside
// (Input::SetTextCapture) while the field types.
// The text shows on `textComponent`; `placeholder` shows instead while it is empty (the
// caret blinking at its start while the field types).
#pragma once
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

#include <functional>
#include <string>
#include <string_view>

namespace eng {

class Text;

class InputField : public Selectable {
  public:
    Ref<Text> textComponent; // shows the text
    Ref<Text> placeholder;   // shown while the text is empty (optional)
    int characterLimit = 0;  // characters (code points); 0: no limit
    bool multiLine = false;  // Return types a line break instead of ending the edit
    std::function<void(const std::string&)> onValueChanged; // the player changed the text
    std::function<void(const std::string&)> onEndEdit;      // the field lost the keyboard

    const std::string& text() const { return text_; }
    // Sets the text as the game wants it (cut to the limit, control characters kept out);
    // onValueChanged is not called.
    void SetText(std::string_view text);
    bool isFocused() const { return focused_; }
    void ActivateInputField();   // takes the keyboard
    void DeactivateInputField(); // gives it back (onEndEdit when it had it)

    // The text as a field keeps it: valid UTF-8 without control characters (line breaks
    // only when multiLine), at most limit code points (0: any number).
    static std::string Clean(std::string_view text, int limit, bool multiLine);
    static void DropLastCharacter(std::string& text); // one code point

    void OnPointerDown(const PointerEvent& e) override;
    void Update() override;
    void LateUpdate() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    void Show();
    std::string text_;
    bool focused_ = false;
    int64_t pressedOnFrame_ = -1; // the frame a press on the field itself gave it the keyboard
};

// The caret of an InputField: a thin bar after the laid-out text of the field's text
// component, drawn while the field has the keyboard, blinking twice a second. Put it on a
// child of the field after the text, so the text is laid out first.
class TextCaret : public Graphic {
  public:
    TextCaret() { raycastTarget = false; }
    Ref<InputField> field;
    float width = 4; // canvas units
    void Populate(UiDrawList& list, const UiDrawContext& ctx) const override;
};

} // namespace eng
