/*
 * Changes the interface's language in one pass through setChangeLanguageSceneMenu: the code is
 * stored, the position document is read, then the id table, and then registered labels and panels
 * are refreshed from them. The static methods share one LanguageState, kept by the current scene
 * or, without one, by a static object. ApplyFont works from the font a label started with, while
 * Text tries the current table, then the English one, then the fallback. Start begins the pass
 * with the stored code, and Create on an existing manager has Update run it again.
 */
#include "src/language/LanguageManager.h"

#include "engine/core/Escape.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/io/Prefs.h"
#include "engine/io/Resources.h"
#include "engine/io/Xml.h"
#include "engine/ui/TextSystem.h"
#include "src/language/LanguageBase.h"
#include "src/language/RightToLeft.h"

#include <pugixml.hpp>

#include <algorithm>
#include <filesystem>

namespace {

constexpr const char* kPref = "choosenLanguage";
constexpr const char* kDocument = "XML/Language/Language";
constexpr const char* kTable = "XML/Language/Texts";
constexpr std::string_view kEnglish = "_eng";

// What the scene's state keeps besides the texts: the manager in force.
struct LanguageState {
    LanguageTexts texts;
    eng::Ref<LanguageManager> instance;
};

LanguageState& State() {
    if (eng::Scene* s = eng::Scene::Current()) return s->State<LanguageState>();
    static LanguageState sceneless; // tools and scene-less tests
    return sceneless;
}

// An element's text content: all the text inside it, in document order.
std::string TextContent(pugi::xml_node node) {
    std::string out;
    for (pugi::xml_node c : node.children()) {
        // Comments inside an element add nothing, and nested elements give their text in place:
        // "a<b>b</b>c" reads as "abc".
        if (c.type() == pugi::node_pcdata || c.type() == pugi::node_cdata)
            out += c.value();
        else if (c.type() == pugi::node_element)
            out += TextContent(c);
    }
    return out;
}

// The field each used position goes to, in increasing order of position.
void Assign(LanguageTexts& t, int position, const std::string& v) {
    // Positions count from 0, so position 1 is the document's second element. The pop-up cases
    // index entries 0 to 2 without a check: listPopUpText must keep at least three.
    auto& pop = t.listPopUpText;
    switch (position) {
    case 1:
        t.load = v;
        break;
    case 5:
        t.languages = v;
        break;
    case 6:
        t.rate = v;
        break;
    case 7:
        t.logIn = v;
        break;
    case 8:
        t.logOut = v;
        break;
    case 9:
        t.back = v;
        break;
    case 10:
        t.loadItem = v;
        break;
    case 22:
        t.share = v;
        break;
    case 23:
        t.save = v;
        break;
    case 24:
        t.mainMenu = v;
        break;
    case 26:
        pop[0].naslov = v;
        break;
    case 27:
        pop[0].pitanje = v;
        break;
    case 28:
        // One "yes" caption serves every pop-up, as does the "no" caption of position 29; only
        // titles and questions have positions of their own.
        for (DataPopUpText& p : pop)
            p.buttonYes = v;
        break;
    case 29:
        for (DataPopUpText& p : pop)
            p.buttonNo = v;
        break;
    case 30:
        pop[1].naslov = v;
        break;
    case 31:
        pop[1].pitanje = v;
        break;
    case 32:
        pop[2].naslov = v;
        break;
    case 33:
        pop[2].pitanje = v;
        break;
    case 35:
        t.btnShare = v;
        break;
    case 47:
        t.loginSuccesufull = v;
        break;
    case 51:
        t.noVideoAvailable = v;
        break;
    default:
        break; // a position no screen shows
    }
}

void ShapeAll(LanguageTexts& t) {
    // Vowel marks are dropped and digits stay as written.
    auto shape = [](std::string& s) { s = ShapeRightToLeft(s, false, false); };
    // logInStatus is a copy of logIn or logOut, not a reference, so it is shaped in its own right
    // and must have been chosen before this runs.
    for (std::string* s : {&t.load, &t.languages, &t.rate, &t.logIn, &t.logOut, &t.back,
                           &t.loadItem, &t.share, &t.save, &t.mainMenu, &t.btnShare,
                           &t.loginSuccesufull, &t.noVideoAvailable, &t.logInStatus})
        shape(*s);
    for (DataPopUpText& p : t.listPopUpText) {
        shape(p.naslov);
        shape(p.pitanje);
        shape(p.buttonNo);
        shape(p.buttonYes);
    }
    t.shapedRightToLeft = true;
}

// Texts<code>: <text id="...">...</text> children of the root; false when missing or broken.
bool ReadTableFile(const std::string& code, std::map<std::string, std::string, std::less<>>& out) {
    // Cleared before loading, so a missing or broken file leaves an empty table and not the
    // previous language's texts.
    out.clear();
    const std::string name = kTable + code;
    std::optional<std::string> xml = eng::Resources::LoadText(name);
    if (!xml) return false;
    pugi::xml_document doc;
    if (eng::Xml::LoadResult r = eng::Xml::Load(doc, *xml); !r) {
        eng::Log::Error("The text table " + eng::Escaped(name) + " is not XML: " + r.error);
        return false;
    }
    for (pugi::xml_node t : doc.document_element().children("text")) {
        const char* id = t.attribute("id").value();
        // An element without an id is skipped; of two with the same id, the later one wins.
        if (*id) out.insert_or_assign(id, TextContent(t));
    }
    return true;
}

} // namespace

LanguageTexts& LanguageManager::texts() {
    return State().texts;
}

LanguageManager* LanguageManager::Instance() {
    LanguageState& s = State();
    // The cached reference is used while its object lives. After that the current scene is
    // searched, and a search that finds nothing is repeated at the next call.
    if (LanguageManager* m = s.instance.get()) return m;
    eng::Scene* scene = eng::Scene::Current();
    LanguageManager* found = scene ? scene->FindComponent<LanguageManager>(true) : nullptr;
    s.instance = found;
    return found;
}

LanguageManager* LanguageManager::Create(eng::Scene& scene) {
    if (LanguageManager* m = Instance()) {
        m->startAgain_ = true; // a new game scene: its panels take the stored language
        return m;
    }
    eng::SceneObject* o = scene.CreateObject("LanguageManager");
    auto* m = o->AddComponent<LanguageManager>();
    eng::FontLibrary& fonts = eng::TextSystem::Get().fonts();
    m->fallBackFont = std::make_shared<const eng::Font>(fonts.MakeFont(FallbackFamilies()));
    m->koreanFont = std::make_shared<const eng::Font>(fonts.MakeFont(KoreanFamilies()));
    return m;
}

const std::vector<std::string>& LanguageManager::FallbackFamilies() {
    // Latin with its extensions, Cyrillic and Greek from Noto Sans; Arabic; then Chinese
    // and Japanese (Noto Sans CJK's Japanese face: its kana and the Han forms Japanese
    // readers expect; it has the simplified Chinese characters too); DejaVu Sans last.
    static const std::vector<std::string> f{"Noto Sans", "Noto Sans Arabic", "Noto Sans CJK JP",
                                            "DejaVu Sans"};
    return f;
}

const std::vector<std::string>& LanguageManager::KoreanFamilies() {
    // The Korean face first, so Hangul, the Han characters and the punctuation of a Korean
    // label come from one design; Latin words inside it too.
    static const std::vector<std::string> f{"Noto Sans CJK KR", "Noto Sans", "DejaVu Sans"};
    return f;
}

void LanguageManager::Awake() {
    LanguageState& s = State();
    // Instance() may have found and cached this very manager before it woke, so only a different
    // one in force makes this one the second.
    if (LanguageManager* first = s.instance.get(); first && first != this) {
        // Start checks this flag, so a second manager does not store or apply a language.
        second_ = true;
        eng::Log::Debug("A second LanguageManager destroys itself");
        scene().Destroy(&sceneObject());
        return;
    }
    s.instance = this;
    // Only a root object is asked to outlive scene loads; a manager placed under a parent is left
    // as it is.
    if (!sceneObject().parent()) scene().DontDestroyOnLoad(&sceneObject());
    s.texts.listPopUpText = DefaultPopUpTexts();
}

void LanguageManager::Start() {
    if (second_) return;
    const std::string code =
        eng::Prefs::HasKey(kPref) ? eng::Prefs::GetString(kPref, "_eng") : std::string(kEnglish);
    setChangeLanguageSceneMenu(code);
}

void LanguageManager::Update() {
    if (!startAgain_) return;
    // Cleared before the call, so one Create leads to one new pass.
    startAgain_ = false;
    Start();
}

void LanguageManager::setChangeLanguageSceneMenu(const std::string& code) {
    // Stored before anything is read: if the document turns out to be broken, the new code is
    // already both the preference and chosenLanguage, while the tables, labels and panels are not
    // touched.
    eng::Prefs::SetString(kPref, code);
    eng::Prefs::Save();
    texts().chosenLanguage = code;
    if (!RefreshTexts()) return;
    // The table must be read before the labels are refreshed, since Retext takes their texts from
    // it.
    ReadTable(code);
    RefreshLabels();
    for (const eng::Ref<eng::SceneObject>& o : arrAllMeniWithLanguage)
        if (eng::SceneObject* obj = o.get())
            if (auto* panel = obj->GetComponent<LanguageBase>()) panel->OnLanguageChange();
}

bool LanguageManager::RefreshTexts() {
    LanguageTexts& t = texts();
    // For "_ru" this is "XML/Language/Language_ru"; the code brings its own underscore.
    const std::string name = kDocument + t.chosenLanguage;
    std::optional<std::string> xml = eng::Resources::LoadText(name);
    if (!xml) {
        eng::Log::Warning("No language document " + eng::Escaped(name) +
                          ": the texts stay as they are");
        return true;
    }
    pugi::xml_document doc;
    if (eng::Xml::LoadResult r = eng::Xml::Load(doc, *xml); !r) {
        eng::Log::Error("The language document " + eng::Escaped(name) + " is not XML: " + r.error);
        return false;
    }
    std::vector<pugi::xml_node> items;
    // Only elements count, so a comment between two texts does not shift the positions after it.
    for (pugi::xml_node c : doc.document_element().children())
        if (c.type() == pugi::node_element) items.push_back(c);
    // Compared before Assign overwrites logIn, because the caption itself is the only record here
    // of which of the two was showing. It works after Arabic too, where both strings were shaped
    // alike.
    const bool wasLogIn = t.logInStatus == t.logIn;
    const int k = int(items.size());
    // A short document fills what it has: with 40 elements, positions 0 to 39 are read, while
    // those of 47 and 51 keep their former texts. Elements past the 53rd are ignored.
    for (int p = 0; p < kPositions && p < k; ++p)
        Assign(t, p, TextContent(items[size_t(p)]));
    // What was just read is in logical order; ShapeAll sets the flag again for Arabic. The early
    // returns above leave it alone, as they leave the texts it describes.
    t.shapedRightToLeft = false;
    if (k < kPositions)
        eng::Log::Error("Error XML parssing....");
    else
        t.logInStatus = wasLogIn ? t.logIn : t.logOut;
    if (t.chosenLanguage == "_ar") {
        eng::Log::Debug("RadimoFiksaciju Arapskog");
        ShapeAll(t);
    }
    return true;
}

FontRef LanguageManager::GetFont(const FontRef& font) const {
    const std::string& code = chosenLanguage();
    // A substring search in the joined list of codes: "_ru" is found in badLanguages, "_ko" only
    // in badLanguages2, and "_de" in neither, so its labels keep their own font. An empty code
    // would match the first list.
    if (badLanguages.find(code) != std::string_view::npos) return fallBackFont;
    if (badLanguages2.find(code) != std::string_view::npos) return koreanFont;
    return font;
}

void LanguageManager::ReadTable(const std::string& code) {
    LanguageTexts& t = texts();
    if (!t.englishRead) {
        if (!ReadTableFile(std::string(kEnglish), t.english))
            eng::Log::Error("No English text table: labels keep the texts they were built with");
        // Set even when the read failed, so the English file is tried once and not at every
        // lookup.
        t.englishRead = true;
    }
    t.tableLanguage = code;
    // English needs no second copy: with this table empty, each lookup goes on to the English one.
    if (code == kEnglish)
        t.table.clear();
    else if (!ReadTableFile(code, t.table))
        eng::Log::Warning("No text table for " + eng::Escaped(code) + ": English is shown");
}

std::string LanguageManager::Text(std::string_view id, std::string_view fallback) {
    LanguageTexts& t = texts();
    // Covers a lookup made before any language was applied.
    if (!t.englishRead) ReadTable(t.chosenLanguage);
    // An empty entry counts as untranslated and gives way to English, whereas an empty English
    // entry is returned as it is.
    if (auto it = t.table.find(id); it != t.table.end() && !it->second.empty()) return it->second;
    if (auto it = t.english.find(id); it != t.english.end()) return it->second;
    return std::string(fallback);
}

void LanguageManager::Dress(eng::Text& label, const FontRef& fontStart, bool showsPositionText) {
    ApplyFont(label, fontStart);
    MarkPositionText(label, showsPositionText);
}

void LanguageManager::ApplyFont(eng::Text& label, const FontRef& fontStart) {
    const LanguageManager* m = Instance();
    // Starts from fontStart and not from label.font, which may hold the previous language's font.
    // Without a manager the label gets its first font back.
    label.font = m ? m->GetFont(fontStart) : fontStart;
    label.language = std::string(LanguageTag(chosenLanguage()));
}

std::string_view LanguageManager::LanguageTag(std::string_view code) {
    // Noto Sans CJK draws the Han characters in the forms of the language it is told
    // (simplified Chinese, Japanese, Korean); Serbian Cyrillic has letter forms of its own.
    static constexpr std::pair<std::string_view, std::string_view> kTags[] = {
        {"_eng", "en"}, {"_srb", "sr"}, {"_ru", "ru"}, {"_zh", "zh-Hans"}, {"_jp", "ja"},
        {"_el", "el"},  {"_ar", "ar"},  {"_pl", "pl"}, {"_tr", "tr"},      {"_ko", "ko"},
        {"_de", "de"},  {"_fr", "fr"},  {"_es", "es"}, {"_it", "it"},      {"_pt", "pt"}};
    for (const auto& [c, tag] : kTags)
        if (c == code) return tag;
    return "";
}

void LanguageManager::MarkPositionText(eng::Text& label, bool positionText) {
    label.visualOrder = positionText && texts().shapedRightToLeft;
}

void LanguageManager::RegisterLabel(eng::Text& label, std::string id) {
    LanguageTexts& t = texts();
    // The label's font and text are recorded before Retext replaces them. There is no search for
    // an earlier entry, unlike in SetTextId.
    t.labels.push_back({&label, std::move(id), label.font, label.text});
    Retext(t.labels.back());
}

void LanguageManager::SetTextId(eng::Text& label, std::string_view id, std::string_view fallback) {
    auto& labels = texts().labels;
    auto it = std::find_if(labels.begin(), labels.end(),
                           [&](const LanguageTexts::Label& l) { return l.text.get() == &label; });
    if (it == labels.end()) {
        // The font the label has now becomes its starting font, so a label first seen here should
        // still have its own.
        labels.push_back({&label, std::string(id), label.font, std::string(fallback)});
        Retext(labels.back());
        return;
    }
    // Both must match: the same id with a new fallback still updates the label.
    if (it->id == id && it->builtText == fallback) return;
    it->id = std::string(id);
    it->builtText = std::string(fallback);
    Retext(*it);
}

// The label's id text (none for a label whose text is set from code) and font.
void LanguageManager::Retext(LanguageTexts::Label& l) {
    eng::Text* label = l.text.get();
    if (!label) return;
    ApplyFont(*label, l.fontStart);
    if (l.id.empty()) return;
    label->text = Text(l.id, l.builtText);
    // Table texts are in logical order, so a mark left by an earlier position text has to go.
    label->visualOrder = false;
}

void LanguageManager::RefreshLabels() {
    auto& labels = texts().labels;
    // Labels destroyed since the last change are dropped here, before the loop, which keeps the
    // list from growing with each scene.
    std::erase_if(labels, [](const LanguageTexts::Label& l) { return !l.text.get(); });
    for (LanguageTexts::Label& l : labels)
        Retext(l);
}

std::vector<std::string> LanguageManager::Offered(const std::vector<std::string>& candidates) {
    std::vector<std::string> out;
    // Only the position document decides; a language without its Texts file is still offered and
    // shows English for those ids.
    for (const std::string& code : candidates)
        if (std::filesystem::is_regular_file(eng::Resources::Root() + kDocument + code + ".xml"))
            out.push_back(code);
    return out;
}
