// The screens round the editing steps, as data: the main menu, save and share, the saved
// designs, the options, and the two pop-ups (the yes/no question, the timed notice) and
// the share panels. See scene/Screen.h for what a node is and scene/GameScreens.cpp for
// what each command does.
#include "scene/MenuScreens.h"

#include "content/ContentNames.h"
#include "scene/ScreenNodes.h"

namespace glam {
namespace {

using namespace nodes;

// These sizes also enter the sums for the columns and rows below, so a change here alters those
// containers as well.
constexpr glm::vec2 kBigPill{640, 140};
constexpr glm::vec2 kPill{640, 116};
constexpr glm::vec2 kSmallPill{300, 96};

// A column of pill buttons from a rectangle's top; its size fits them.
UiNode Column(std::string name, std::string parent, glm::vec2 anchor, glm::vec2 pos, glm::vec2 size,
              float spacing) {
    // The size is taken as given and not worked out from the buttons: each caller adds up heights
    // and gaps itself, and has to do so again when it gains or loses a button.
    UiNode c = Node(Kind::Rect, std::move(name), std::move(parent));
    c.anchor = anchor;
    c.pos = pos;
    c.size = size;
    c.layout = Layout::Column;
    c.spacing = spacing;
    return c;
}

// Children name their parent by its path within the screen, and each container is pushed before
// what it holds. `n.back()` is the node pushed last, so a line that adjusts a node has to follow
// its push directly.
Screen MakeMainMenu() {
    Screen s =
        NewScreen("MainMenu", "The main menu",
                  "Where the game starts; the head idles behind it. Back key: the ad bridge's "
                  "\"Exit\" action.");
    auto& n = s.nodes;
    Caption(n, "GameTitle", "", {0.5f, 1}, {0, -260}, {900, 200}, "Glamface", 150, kButton);
    Caption(n, "Tagline", "", {0.5f, 1}, {0, -400}, {900, 80}, "Shape her face, paint her look", 52,
            kInk);
    n.push_back(Bar("BottomPanel", 0, 840, "PanelBottom", "the menu's panel (takes touches)"));
    // The height is 4 * 116 + 3 * 26 + 24 = 566: four pills, three gaps, and the 24 by which Play,
    // at 140, is taller than the others.
    n.push_back(Column("Buttons", "BottomPanel", {0.5f, 0}, {0, 490},
                       {kBigPill.x, 4 * kPill.y + 3 * 26 + 24}, 26));
    n.push_back(PillButton("Play", "BottomPanel/Buttons", kBigPill, "Play", kButton,
                           {"menu.faceMorf"}, "starts at the face shape"));
    n.push_back(PillButton("Load", "BottomPanel/Buttons", kPill, "Load", kButtonQuiet,
                           {"menu.LoadDesign"}, "the saved designs (text `load`)"));
    // Set on the pill just pushed. BuildLanguagePanels looks it up by the path
    // "MainMenu/BottomPanel/Buttons/Load", so renaming the node or its containers here would leave
    // the language panel without this label.
    n.back().textFromCode = true;
    n.push_back(PillButton("Options", "BottomPanel/Buttons", kPill, "Options", kButtonQuiet,
                           {"menu.GameSettings"}, "sound, language, rating"));
    n.push_back(PillButton("NewLook", "BottomPanel/Buttons", kPill, "New look", kButtonQuiet,
                           {"design.new"}, "asks, then starts over from the default look"));
    // Two small pills and the gap make 2 * 300 + 40 = 640, the width of the column above, so the
    // edges line up.
    UiNode row = Row("Links", "BottomPanel", {0.5f, 0}, {0, 60}, {2 * kSmallPill.x + 40, 96}, 40);
    n.push_back(row);
    n.push_back(PillButton("LogIn", "BottomPanel/Links", kSmallPill, "Log in", kButtonQuiet,
                           {"login"}, "the social page's log-in (text `logInStatus`)"));
    n.back().textFromCode = true;
    n.push_back(PillButton("Privacy", "BottomPanel/Links", kSmallPill, "Privacy", kButtonQuiet,
                           {"privacy"}, "the privacy policy"));
    return s;
}

Screen MakeShareMenu() {
    Screen s = NewScreen("ShareMenu", "Save and share", "The last step. Back key: its Back.");
    auto& n = s.nodes;
    NavBar(n, "menu.facePiercing", "", "Save and share", "back to the piercings", "");
    n.push_back(Bar("BottomPanel", 0, 560, "PanelBottom", "the bottom panel (takes touches)"));
    // Here 3 * 116 + 2 * 26 + 24 = 424, again with 24 for the taller first pill: 140 + 26 + 116 +
    // 26 + 116.
    n.push_back(Column("Buttons", "BottomPanel", {0.5f, 0}, {0, 260},
                       {kBigPill.x, 3 * kPill.y + 2 * 26 + 24}, 26));
    n.push_back(PillButton("Save", "BottomPanel/Buttons", kBigPill, "Save", kButton, {"save"},
                           "keeps the design (text `save`)"));
    n.back().textFromCode = true;
    n.push_back(PillButton("Share", "BottomPanel/Buttons", kPill, "Share", kButtonQuiet, {"share"},
                           "a picture of the face (text `share`)"));
    n.back().textFromCode = true;
    // The node is named MainMenuButton while its label is handed over as `mainMenu`; the lookup in
    // BuildLanguagePanels uses the node's name.
    n.push_back(PillButton("MainMenuButton", "BottomPanel/Buttons", kPill, "Main menu",
                           kButtonQuiet, {"menu.MainMenu"},
                           "back to the main menu (text `mainMenu`)"));
    n.back().textFromCode = true;
    return s;
}

Screen MakeLoadDesign() {
    Screen s = NewScreen("LoadDesign", "Saved designs", "The saved designs. Back key: its Back.");
    auto& n = s.nodes;
    NavBar(n, "menu.back", "", "My designs", "back to where it was opened from", "");
    // The list of saved designs fills the panel (scene/SaveBrowser.cpp builds it inside);
    // the caption over it shows only while there is none.
    UiNode panel =
        Picture("Designs", "", {0.5f, 0.5f}, {0, -70}, {1000, 1620}, "Panel", kPanel, true);
    // Sliced, so that the corners keep their shape while the middle stretches to 1000 x 1620.
    panel.sliced = 56;
    panel.doc = "the saved designs, newest first: a tap on a thumbnail or LOAD loads one, "
                "the bin asks to delete it (`popup.deleteSave`)";
    n.push_back(panel);
    // A child of the panel, anchored to its centre, so it moves along if the panel is placed
    // elsewhere.
    Caption(n, "EmptyText", "Designs", {0.5f, 0.5f}, {0, 0}, {800, 200}, "No saved designs yet", 56,
            kInk);
    return s;
}

// The language buttons are made from content::kFlags, so a new entry there gets a button without a
// change here, as long as the grid has room for it.
Screen MakeGameSettings() {
    Screen s = NewScreen("GameSettings", "Options",
                         "Sound, language, rating and the links. Back key: its Back.");
    auto& n = s.nodes;
    NavBar(n, "menu.back", "", "Options", "back to where it was opened from", "");
    UiNode panel =
        Picture("Panel", "", {0.5f, 0.5f}, {0, -90}, {960, 1560}, "Panel", {1, 1, 1, 1}, true);
    panel.sliced = 56;
    n.push_back(panel);
    // The sound: its toggle shows the speaker on or off (AplicationOption).
    Caption(n, "SoundText", "Panel", {0, 1}, {300, -110}, {360, 100}, "Sound", 56, kInk);
    // At the same height as its caption, 110 below the panel's top, but measured from the right
    // edge where the caption is measured from the left: the two stay on one line if the panel's
    // width changes.
    n.push_back(IconButton("SoundButton", "Panel", 130, "IconSoundOn", kButton, {"options.sound"},
                           "the sound effects on or off (kept for the next start)", {1, 1},
                           {-200, -110}));
    // The languages: the current one's flag, and a button per language named by its code.
    Caption(n, "LanguageText", "Panel", {0, 1}, {300, -280}, {360, 100}, "Language", 56, kInk);
    n.back().textFromCode = true; // text `languages`
    UiNode current = Picture("CurrentLanguage", "Panel", {1, 1}, {-200, -280}, {150, 100},
                             "FlagEnglish", {1, 1, 1, 1});
    // The flag keeps its own proportions inside the 150 x 100 box instead of being stretched to
    // fill it.
    current.preserveAspect = true;
    n.push_back(current);
    // This rectangle has no layout of its own: each button is given its place by
    // LanguageButtonPlace, counted from the rectangle's centre.
    UiNode grid = Node(Kind::Rect, "Languages", "Panel");
    grid.anchor = {0.5f, 1};
    grid.pos = {0, -575};
    grid.size = {880, 450};
    n.push_back(grid);
    // The position in kFlags decides the place in the grid, so reordering the table moves the
    // buttons. The code serves twice, as node name and as the command's ending: `_eng` gives
    // "options.language._eng". Only the first button carries the description, which holds for all
    // of them.
    for (size_t i = 0; i < content::kFlags.size(); ++i) {
        const content::Flag& f = content::kFlags[i];
        const glm::vec2 at = LanguageButtonPlace(i);
        const float x = at.x, y = at.y;
        n.push_back(IconButton(std::string(f.code), "Panel/Languages", 140,
                               "Flag" + std::string(f.name), kButtonQuiet,
                               {"options.language." + std::string(f.code)},
                               i == 0 ? "one per language, named by its code (`_eng` …): the "
                                        "interface in that language"
                                      : "",
                               {0.5f, 0.5f}, {x, y}));
    }
    // Four buttons of 100 and three gaps of 20 take 460 of the 484; no pill here is taller than
    // the rest, so 24 are left over.
    n.push_back(
        Column("Links", "Panel", {0.5f, 0}, {0, 300}, {kPill.x, 4 * 100 + 3 * 20 + 24}, 20));
    const struct {
        const char *name, *text, *command, *what;
    } kLinks[] = {{"Rate", "Rate the game", "options.rate", "opens the game's store page"},
                  {"Review", "Write a review", "options.review", "asks the store for a review"},
                  {"OptionsLogIn", "Log in", "login", "the social page's log-in"},
                  {"OptionsPrivacy", "Privacy", "privacy", "the privacy policy"}};
    // Whether a label comes from the language documents is decided by the command: true for Rate
    // and OptionsLogIn, false for the other two. The comparison goes through std::string because
    // `command` is a plain character pointer, and == between two of those would compare addresses
    // instead of text.
    for (const auto& l : kLinks) {
        n.push_back(PillButton(l.name, "Panel/Links", {kPill.x, 100}, l.text, kButtonQuiet,
                               {l.command}, l.what));
        // `rate` and `logInStatus` come from the language documents.
        n.back().textFromCode =
            l.command == std::string("options.rate") || l.command == std::string("login");
    }
    return s;
}

// A panel over the middle of the view with a question and its buttons.
UiNode Dialog(const std::string& name, glm::vec2 size) {
    // Used as it is, the panel is slightly translucent, at an alpha of 0.98; OpaqueDialog raises
    // that to 1 on both of its layers.
    UiNode d = Picture(name, "", {0.5f, 0.5f}, {0, 0}, size, "Panel", {1, 1, 1, 0.98f}, true);
    d.sliced = 56;
    return d;
}

// A dialog the screen under it does not show through (the panel picture is a little
// translucent, for the notices): the panel twice, one under the other.
void OpaqueDialog(std::vector<UiNode>& n, const std::string& name, glm::vec2 size) {
    // The backing goes in first so that it lies under the front panel. If the picture let a tenth
    // of the screen through, two layers would let through a tenth of that, one hundredth. Only the
    // front one bears the plain name, so children with the parent "Dialog" hang on it and not on
    // the backing.
    n.push_back(Dialog(name + "Backing", size));
    n.back().color = {1, 1, 1, 1};
    // The front panel has the same size and place and takes the touches, so the backing need not.
    n.back().raycast = false;
    n.push_back(Dialog(name, size));
    n.back().color = {1, 1, 1, 1};
}

// A shade over the screen under a panel: dims it and takes its touches.
UiNode Shade(std::string doc) {
    // The callers push it before their panel, so that the panel lies over the shade and its
    // buttons can still be reached.
    UiNode shade =
        Picture("Shade", "", {0, 0}, {0, 0}, {0, 0}, "", {0.2f, 0.05f, 0.12f, 0.45f}, true);
    // Zero insets on all four sides spread it over the whole screen; the zero position and size
    // above have no part in that.
    shade.stretch = glm::vec4{0};
    shade.doc = std::move(doc);
    return shade;
}

// One screen serves every question. The text starts empty, and the Yes button holds all the
// commands at once, of which a question enables its own by position. A new command therefore
// belongs at the end of that list: put in between, it would shift the numbers the existing
// questions use.
Screen MakePopUpTemplate() {
    Screen s =
        NewScreen("popUpTemplate", "The yes/no question",
                  "Asked before every destructive command; the question and the Yes actions "
                  "enabled come from its configuration (`PopUpYesNo.SetPopUp`). Back key: No.");
    auto& n = s.nodes;
    n.push_back(Shade("dims the screen and takes its touches while the question is up"));
    n.push_back(Dialog("Dialog", {900, 560}));
    Caption(n, "Question", "Dialog", {0.5f, 1}, {0, -170}, {800, 240}, "", 54, kInk);
    n.back().doc = "";
    const std::string row = "Dialog/Answers";
    // 2 * 300 + 60 = 660 holds both answers and the gap, within the dialog's 900.
    n.push_back(Row("Answers", "Dialog", {0.5f, 0}, {0, 70}, {2 * kSmallPill.x + 60, 110}, 60));
    n.push_back(PillButton("No", row, {kSmallPill.x, 110}, "No", kButtonQuiet, {"popup.no"},
                           "closes the question, nothing done"));
    // The Yes actions by number: 0 closes, 1 resets head and face, 2 and 3 the make-up,
    // 4 and 5 the piercings, 6 deletes the marked design, 7 starts a new look; each question
    // enables its own.
    n.push_back(
        PillButton("Yes", row, {kSmallPill.x, 110}, "Yes", kButton,
                   {"popup.close", "girl.resetHairFace", "makeup.clear", "tool.rest",
                    "piercing.reset", "piercing.markersReset", "save.delete", "design.reset"},
                   "does what was asked (only the actions its question enables)"));
    return s;
}

Screen MakePopUpInfo() {
    Screen s = NewScreen("popUpInfo", "The timed notice",
                         "A line of text that shows for 3 seconds (`PopUpInfo.ShowAlert`).");
    auto& n = s.nodes;
    // No shade is pushed and the picture is made without taking touches, so the screen under the
    // notice stays usable while it shows.
    UiNode d =
        Picture("Notice", "", {0.5f, 1}, {0, -330}, {940, 170}, "Panel", {1, 1, 1, 0.97f}, false);
    d.sliced = 56;
    n.push_back(d);
    // Starts empty, as the notice's words are given only when it is shown.
    Caption(n, "NoticeText", "Notice", {0.5f, 0.5f}, {0, 0}, {860, 130}, "", 48, kInk);
    return s;
}

// The share panels (ShareManager, scene/Services.cpp): the picture with its targets, then
// the post's text for the targets that take one. Their exits are the back key's.
Screen MakeSharePicture() {
    Screen s = NewScreen("sharePicture", "Share a picture",
                         "Opened by Share: the picture of the face (taken as it opens, the "
                         "interface hidden for a moment, the logo in its corner) and where it "
                         "goes. Back key: its Close.");
    auto& n = s.nodes;
    n.push_back(Shade(""));
    // Everything after this is placed under "Dialog", the front panel of the pair.
    OpaqueDialog(n, "Dialog", {960, 1300});
    Caption(n, "Heading", "Dialog", {0.5f, 1}, {0, -100}, {860, 110}, "Share your look", 60, kInk);
    // The frame is 670 wide and the preview inside it 610, both centred on the same point, which
    // leaves a border of 30 on each side.
    UiNode frame =
        Picture("PreviewFrame", "Dialog", {0.5f, 1}, {0, -515}, {670, 670}, "Frame", kButton);
    frame.sliced = 56;
    n.push_back(frame);
    // No sprite is named, so until it is given a picture this is a plain pale square.
    UiNode preview = Picture("Preview", "Dialog/PreviewFrame", {0.5f, 0.5f}, {0, 0}, {610, 610}, "",
                             {0.96f, 0.9f, 0.93f, 1});
    preview.doc = "the picture that is shared";
    n.push_back(preview);
    Caption(n, "Hint", "Dialog", {0.5f, 0}, {0, 410}, {860, 80}, "Where should it go?", 48, kInk);
    // 3 * 270 + 2 * 24 = 858, which leaves 51 on either side within the dialog's 960. A fourth
    // target would not fit at this width.
    n.push_back(Row("Targets", "Dialog", {0.5f, 0}, {0, 250}, {3 * 270 + 2 * 24, 116}, 24));
    const struct {
        const char *name, *text, *command, *what;
    } kTargets[] = {
        {"Facebook", "Facebook", "share.facebook", "a post with the picture on the social page"},
        {"Instagram", "Instagram", "share.instagram", "the picture to Instagram at once"},
        {"Twitter", "Twitter", "share.twitter", "a tweet with the picture and the game's page"}};
    // The buttons stand in the row in the table's order; the row places them, so no positions are
    // given here.
    for (const auto& t : kTargets) {
        n.push_back(
            PillButton(t.name, "Dialog/Targets", {270, 116}, t.text, kButton, {t.command}, t.what));
        n.back().textGroup = "shareTargets";
    }
    n.push_back(PillButton("SharePictureExit", "Dialog", {kSmallPill.x, 100}, "Close", kButtonQuiet,
                           {"menu.close.sharePicture"}, "closes the panel"));
    // This button belongs to no row or column, so it is given its anchor and position by hand,
    // from the middle of the dialog's bottom edge.
    n.back().anchor = {0.5f, 0};
    n.back().pos = {0, 110};
    return s;
}

Screen MakeShareText() {
    Screen s = NewScreen("shareText", "Share a text",
                         "The post's text, for Facebook (starts empty) and Twitter (starts with "
                         "the game's page); tap it to type. Back key: its Close.");
    auto& n = s.nodes;
    n.push_back(Shade(""));
    OpaqueDialog(n, "Dialog", {960, 820});
    Caption(n, "Heading", "Dialog", {0.5f, 1}, {0, -100}, {860, 110}, "Write your post", 60, kInk);
    // Made to take touches, unlike the picture preview, because a tap on it starts the typing.
    UiNode field = Picture("TextField", "Dialog", {0.5f, 1}, {0, -370}, {840, 340}, "Frame",
                           {0.85f, 0.62f, 0.74f, 1}, true);
    field.sliced = 56;
    field.doc = "the text of the post (tap to type, at most 280 characters)";
    n.push_back(field);
    const std::string row = "Dialog/Answers";
    // As in the yes/no question, 2 * 300 + 60 = 660 for two buttons and the gap.
    n.push_back(Row("Answers", "Dialog", {0.5f, 0}, {0, 100}, {2 * kSmallPill.x + 60, 116}, 60));
    n.push_back(PillButton("ShareTextExit", row, {kSmallPill.x, 116}, "Close", kButtonQuiet,
                           {"menu.close.shareText"}, "closes the panel, nothing shared"));
    // The only button here that shares anything. BuildLanguagePanels finds its label as
    // "shareText/Dialog/Answers/Send" but gives it to the component on the sharePicture object, so
    // a change of this path also affects that panel.
    n.push_back(PillButton("Send", row, {kSmallPill.x, 116}, "Share", kButton, {"share.send"},
                           "shares the picture with the text"));
    n.back().textFromCode = true; // the language's btnShare
    return s;
}

// The privacy policy (PrivacyPolicyLoader): its texts come from the resource
// "privacy_policy"; the panel is shown and hidden by its canvas group, not by a menu.
Screen MakePrivacyPanel() {
    Screen s = NewScreen("privacyPolicy", "The privacy policy",
                         "Opened by Privacy on the main menu and the options. Back key: Close.");
    auto& n = s.nodes;
    n.push_back(Shade("dims the screen and takes its touches while the policy is up"));
    OpaqueDialog(n, "Dialog", {980, 1560});
    UiNode content = Node(Kind::Rect, "Content", "Dialog");
    // Zero insets make the content as large as the dialog, so positions in it can be read as
    // positions in the dialog.
    content.stretch = glm::vec4{0};
    n.push_back(content);
    const std::string c = "Dialog/Content";
    Caption(n, "Title", c, {0.5f, 1}, {0, -100}, {860, 110}, "Privacy Policy", 62, kInk);
    // Empty here, since the policy's text is read from the resource. The box is fixed at 860 x
    // 920, and the link and e-mail buttons lie below it at fixed places, so a longer text does not
    // push them down.
    Caption(n, "Body", c, {0.5f, 1}, {0, -640}, {860, 920}, "", 40, kInk);
    // The link and the address: the resource's texts once read (a space keeps the label).
    n.push_back(PillButton("Link", c, {860, 96}, " ", kButtonQuiet, {"privacy.site"},
                           "opens the policy on the web"));
    n.back().textFromCode = true;
    // The three buttons are set one by one from the bottom edge, in falling order: the link at
    // 366, the e-mail at 250, Close at 110.
    n.back().anchor = {0.5f, 0};
    n.back().pos = {0, 366};
    n.push_back(PillButton("Email", c, {860, 96}, " ", kButtonQuiet, {"privacy.mail"},
                           "writes to us by e-mail"));
    n.back().textFromCode = true;
    n.back().anchor = {0.5f, 0};
    // 116 below the link; as both are 96 high, 20 units stay free between them.
    n.back().pos = {0, 250};
    // Its command is the policy's own and not one of the "menu.close" family, because this panel
    // is hidden through its canvas group.
    n.push_back(PillButton("PrivacyClose", c, {kSmallPill.x, 100}, "Close", kButton,
                           {"privacy.close"}, "closes the policy"));
    n.back().anchor = {0.5f, 0};
    n.back().pos = {0, 110};
    return s;
}

} // namespace

// Five to a row, filled from left to right and then downward, measured from the grid's centre.
// Index 0 gives (-330, 150), 4 gives (330, 150) and 5 starts the next row at (-330, 0); 7 gives
// (0, 0). The division is a whole-number one, made before the conversion to float. Three rows,
// indices 0 to 14, fit the grid's height of 450; index 15 would land at y = -300, below its edge
// at -225. Buttons of 140 leave gaps of 25 across and 10 down.
glm::vec2 LanguageButtonPlace(size_t i) {
    return {-330.f + 165.f * float(i % 5), 150.f - 150.f * float(i / 5)};
}

// The screens are made on the first call and live until the program ends, so the pointers stay
// valid for whoever keeps them. They are declared before the list because it takes their
// addresses.
const std::vector<const Screen*>& MenuScreens() {
    static const Screen main = MakeMainMenu(), share = MakeShareMenu(), load = MakeLoadDesign(),
                        options = MakeGameSettings();
    static const std::vector<const Screen*> all = {&main, &share, &load, &options};
    return all; // immutable data, made once
}

// The order of the list differs from the order of making: the two share panels come first, then
// the question, then the notice. Code that walks the list meets them in that order.
const std::vector<const Screen*>& PopUpScreens() {
    static const Screen yesNo = MakePopUpTemplate(), info = MakePopUpInfo(),
                        picture = MakeSharePicture(), text = MakeShareText();
    static const std::vector<const Screen*> all = {&picture, &text, &yesNo, &info};
    return all;
}

// A list of one, in the same form as the other two, so that it can be walked in the same way.
const std::vector<const Screen*>& ServiceScreens() {
    static const Screen privacy = MakePrivacyPanel();
    static const std::vector<const Screen*> all = {&privacy};
    return all;
}

} // namespace glam
