// The toolkit's text field: the keyboard by a tap, typing and Backspace through the
// platform's text events, the limit, what it keeps out, and giving the keyboard back.
#include "engine/core/Input.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "tests/uikit/UiFixture.h"

#include <gtest/gtest.h>

namespace {

class TextField : public UiFixture {
  protected:
    void SetUp() override {
        UiFixture::SetUp();
        eng::Image* frame = ImageAt("Field", nullptr, {0.5f, 0.5f}, {0, 200}, {800, 200});
        field = frame->sceneObject().AddComponent<eng::InputField>();
        auto* text = Element("FieldText", &frame->sceneObject(), {0.5f, 0.5f}, {0, 0}, {760, 160})
                         ->sceneObject()
                         .AddComponent<eng::Text>();
        field->textComponent = text;
        auto* hint = Element("Hint", &frame->sceneObject(), {0.5f, 0.5f}, {0, 0}, {760, 160})
                         ->sceneObject()
                         .AddComponent<eng::Text>();
        hint->text = "Say something";
        field->placeholder = hint;
        field->onValueChanged = [this](const std::string& t) { changes.push_back(t); };
        field->onEndEdit = [this](const std::string& t) { ended.push_back(t); };
        ButtonAt("Elsewhere", nullptr, {0.5f, 0.5f}, {0, -400}, {300, 120});
        Step();
    }
    void TearDown() override {
        // The scene (the fixture's base) outlives these members; it ends the edit as it goes.
        field->onValueChanged = {};
        field->onEndEdit = {};
        UiFixture::TearDown();
    }
    void Type(const std::string& utf8) {
        eng::Input::AddTypedText(utf8);
        Step();
    }
    void Backspace(int n = 1) {
        for (int i = 0; i < n; ++i)
            eng::Input::RepeatKey(eng::Key::Backspace); // a held key's repeats count too
        Step();
    }
    const glm::vec2 fieldAt = View({540, 960 + 200}), elsewhere = View({540, 960 - 400});
    eng::InputField* field = nullptr;
    std::vector<std::string> changes, ended;
};

TEST_F(TextField, ATapGivesItTheKeyboardAndTypingEditsTheText) {
    Type("ignored");
    EXPECT_EQ(field->text(), "");
    EXPECT_FALSE(eng::Input::textCaptured());
    Tap(fieldAt);
    ASSERT_TRUE(field->isFocused());
    EXPECT_TRUE(eng::Input::textCaptured()); // the game's key bindings step aside
    Type("Mon ");
    Type("look é🌸");
    EXPECT_EQ(field->text(), "Mon look é🌸");
    EXPECT_EQ(field->textComponent->text, "Mon look é🌸");
    EXPECT_FALSE(field->placeholder->enabled());
    Backspace(2); // whole characters: the flower's four bytes, then the é's two
    EXPECT_EQ(field->text(), "Mon look ");
    EXPECT_EQ(changes, (std::vector<std::string>{"Mon ", "Mon look é🌸", "Mon look "}));
    Backspace(20);
    EXPECT_EQ(field->text(), "");
    EXPECT_TRUE(field->placeholder->enabled());
    Type("  "); // blank still shows the hint (Facebook's target sets one space)
    EXPECT_TRUE(field->placeholder->enabled());
}

TEST_F(TextField, AQuickClickPressedAndReleasedInOneFrameKeepsTheKeyboard) {
    // A mouse click is often down and up before the frame runs.
    eng::Input::SetPointer(fieldAt);
    eng::Input::PressButton(0);
    eng::Input::ReleaseButton(0);
    Step();
    ASSERT_TRUE(field->isFocused());
    Type("hi");
    EXPECT_EQ(field->text(), "hi");
    // A quick click elsewhere still ends the edit.
    eng::Input::SetPointer(elsewhere);
    eng::Input::PressButton(0);
    eng::Input::ReleaseButton(0);
    Step();
    EXPECT_FALSE(field->isFocused());
}

TEST_F(TextField, TheLimitAndControlCharactersAreKeptOut) {
    field->characterLimit = 5;
    Tap(fieldAt);
    Type("ab\tc\x1b\x7f\xc2\x85");
    EXPECT_EQ(field->text(), "abc");
    Type("\xff\xfe"); // not UTF-8
    EXPECT_EQ(field->text(), "abc");
    Type("ďefgh");
    EXPECT_EQ(field->text(), "abcďe");
    Type("x");
    EXPECT_EQ(field->text(), "abcďe");
    eng::Input::PressKey(eng::Key::Return); // no line breaks in a one-line field: it ends
    Step();
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ended, std::vector<std::string>{"abcďe"});
    field->SetText("toolong\nline");
    EXPECT_EQ(field->text(), "toolo");
    EXPECT_EQ(eng::InputField::Clean("a\nb\rc", 0, true), "a\nbc");
}

TEST_F(TextField, APressElsewhereOrHidingTakesTheKeyboardBack) {
    Tap(fieldAt);
    ASSERT_TRUE(field->isFocused());
    Tap(elsewhere);
    EXPECT_FALSE(field->isFocused());
    EXPECT_FALSE(eng::Input::textCaptured());
    Type("x");
    EXPECT_EQ(field->text(), "");
    Tap(fieldAt);
    field->sceneObject().SetActive(false);
    EXPECT_FALSE(field->isFocused());
    EXPECT_FALSE(eng::Input::textCaptured());
    EXPECT_EQ(ended.size(), 2u);
}

} // namespace
