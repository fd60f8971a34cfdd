// Design documents and the saved list: the girl's look as XML, the list of saved designs,
// and the save numbers that name every file of a design.
#include "engine/core/Escape.h"
#include "engine/core/Log.h"
#include "engine/io/Files.h"
#include "engine/io/Limits.h"
#include "engine/io/Numbers.h"
#include "engine/io/Prefs.h"
#include "engine/io/Xml.h"
#include "src/catalogue/Parser.h"
#include "src/core/GlobalVariables.h"
#include "src/core/SharedState.h"

#include <algorithm>
#include <charconv>
#include <ctime>
#include <iomanip>
#include <locale>
#include <sstream>

namespace {

constexpr const char* kSaveIndexKey = "SaveIndex";
constexpr const char* kDesignPrefix = "SakaSave";
// The lowest number SetSaveIndex hands out, used when the preferences, the list and the folder
// hold nothing higher.
constexpr int kFirstSaveIndex = 2;

// Thrown inside a design read with "element path: reason"; caught once in ReadXMLDesign.
struct DesignError {
    std::string text;
};

// Being noreturn, it lets callers use the checked value straight after the test, with no else
// branch.
[[noreturn]] void Fail(std::string text) {
    throw DesignError{std::move(text)};
}

// One element of a design document being read: its required parts, each failing the whole
// read with the element path and the reason.
class Element {
  public:
    explicit Element(pugi::xml_node node) : node_(node) {}
    pugi::xml_node node() const { return node_; }

    // The returned Element starts with an error text of its own, so a later failure in the child
    // cannot mix with this one's.
    Element Child(const char* name) {
        pugi::xml_node c = eng::Xml::RequiredChild(node_, name, &error_);
        if (!c) Fail(error_);
        return Element(c);
    }
    std::string Text(const char* attr) {
        // The argument is evaluated before Need's body runs, so error_ already holds the reason
        // when Need throws it.
        return Need(eng::Xml::RequiredString(node_, attr, &error_));
    }
    int Int(const char* attr) { return Need(eng::Xml::RequiredInt(node_, attr, &error_)); }
    float Float(const char* attr) { return Need(eng::Xml::RequiredFloat(node_, attr, &error_)); }
    // Only the exact text "true" counts. Other text, such as "1", gives false without an error,
    // while a missing attribute fails the read.
    bool Flag(const char* attr) { return Text(attr) == "true"; }
    // GetColorID reports failure by null and a text; this turns it into the exception that ends
    // the whole design read.
    std::shared_ptr<const ColorID> Colour(const char* name) {
        auto c = Parser::GetColorID(Child(name).node(), &error_);
        if (!c) Fail(error_);
        return c;
    }

  private:
    template <class T> T Need(std::optional<T> v) {
        if (!v) Fail(error_);
        return *std::move(v);
    }
    pugi::xml_node node_;
    std::string error_;
};

// Appends without looking for an attribute of the same name, so each name may be set only once per
// node.
void SetAttr(pugi::xml_node n, const char* name, const std::string& value) {
    n.append_attribute(name).set_value(value.c_str());
}

// The save number in a design document's file name ("SakaSave12.xml" -> 12), or none.
std::optional<int> DesignNumber(std::string_view file) {
    const std::string_view prefix = kDesignPrefix, suffix = ".xml";
    // A name with no digits is refused here: "SakaSave.xml" has 12 characters, exactly prefix 8
    // plus suffix 4. This also keeps the length computed below above zero.
    if (file.size() <= prefix.size() + suffix.size() || !file.starts_with(prefix) ||
        !file.ends_with(suffix))
        return std::nullopt;
    const std::string_view digits =
        file.substr(prefix.size(), file.size() - prefix.size() - suffix.size());
    int n = 0;
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
    // from_chars stops at the first character that is not part of the number, so "SakaSave12b.xml"
    // leaves the "b" unread and gives none. A number too large for int comes back as an error code
    // and gives none too.
    if (ec != std::errc{} || end != digits.data() + digits.size()) return std::nullopt;
    return n;
}

// The device's locale for the saved list's dates; the classic one when the environment
// names none the library knows.
std::locale DeviceLocale() {
    try {
        // The empty name asks for the environment's locale; the constructor throws when the
        // library cannot supply it.
        return std::locale("");
    } catch (const std::exception&) {
        return std::locale::classic();
    }
}

SaveItem::Date LocalNow() {
    using namespace std::chrono;
    const std::time_t t = system_clock::to_time_t(system_clock::now());
    std::tm tm{};
    localtime_r(&t, &tm);
    // tm counts years from 1900 and months from 0, so 124 and 0 become January 2024. The result is
    // wall-clock time with no zone attached, like the other dates in the list.
    const year_month_day ymd{year{tm.tm_year + 1900}, month{unsigned(tm.tm_mon + 1)},
                             day{unsigned(tm.tm_mday)}};
    return local_days{ymd} + hours{tm.tm_hour} + minutes{tm.tm_min} + seconds{tm.tm_sec};
}

std::string Quoted(std::string_view s) {
    std::string out(1, '"');
    out.append(eng::Escaped(s)).append(1, '"');
    return out;
}

} // namespace

std::string Parser::DesignPath(int saveIndex) {
    return GlobalVariables::GetDataPath() + "Save/XML/" + kDesignPrefix +
           std::to_string(saveIndex) + ".xml";
}

std::string Parser::SavedListPath() {
    return GlobalVariables::GetDataPath() + "Save/XML/SavedItems.xml";
}

// Takes the highest of the first number, the stored counter, and one above the largest number in
// the list and in the design folder. With counter 5, a list reaching 7 and a file SakaSave9.xml,
// it returns 10 and stores 11.
int Parser::SetSaveIndex() {
    int next = std::max(kFirstSaveIndex, eng::Prefs::GetInt(kSaveIndexKey, 0));
    for (const auto& item : Shared().listSaveItem)
        if (item) next = std::max(next, item->indexName + 1);
    // A design file may have no list entry, since DeleteSaveItemXML removes only the entry.
    // Counting the files keeps a new design from overwriting such a file.
    for (const std::string& f : eng::Files::ListFiles(GlobalVariables::GetDataPath() + "Save/XML"))
        if (auto n = DesignNumber(f)) next = std::max(next, *n + 1);
    // SaveXMLDesign without a path and AddSaveItemXML both read this number, so a new design needs
    // this call before either of them, and only once, or file and list entry get different
    // numbers.
    Shared().saveIndex = next;
    eng::Prefs::SetInt(kSaveIndexKey, next + 1);
    eng::Prefs::Save(); // a crash after this save must not hand the number out again
    return next;
}

// The suffix builds the element name: an empty one gives COLOR, "_BASE" gives COLOR_BASE.
// ReadXMLDesign asks for these same names.
void Parser::GetColorXElement(pugi::xml_node parent, const ColorID* color,
                              std::string_view suffix) {
    static const ColorID kNone; // a look without this colour is written as the default one
    const ColorID& c = color ? *color : kNone;
    pugi::xml_node e = parent.append_child(("COLOR" + std::string(suffix)).c_str());
    SetAttr(e, "id", c.idColor);
    SetAttr(e, "red", eng::Num::FormatFloat(c.color.r));
    SetAttr(e, "green", eng::Num::FormatFloat(c.color.g));
    SetAttr(e, "blue", eng::Num::FormatFloat(c.color.b));
    SetAttr(e, "alpha", eng::Num::FormatFloat(c.color.a));
}

std::shared_ptr<const ColorID> Parser::GetColorID(pugi::xml_node element, std::string* error) {
    // Each read runs only if the one before succeeded, so err keeps the first failure and a
    // present alpha proves the other four values are there too. Channels are taken as 0 to 1, the
    // way GetColorXElement writes them, with no division by 255.
    std::string err;
    auto id = eng::Xml::RequiredString(element, "id", &err);
    auto r = id ? eng::Xml::RequiredFloat(element, "red", &err) : std::nullopt;
    auto g = r ? eng::Xml::RequiredFloat(element, "green", &err) : std::nullopt;
    auto b = g ? eng::Xml::RequiredFloat(element, "blue", &err) : std::nullopt;
    auto a = b ? eng::Xml::RequiredFloat(element, "alpha", &err) : std::nullopt;
    if (!a) {
        if (error) *error = err;
        return nullptr;
    }
    // This is a new record even when the catalogue has the same id, so comparing pointers with a
    // catalogue list will not find it.
    return std::make_shared<ColorID>(*id, *r, *g, *b, *a);
}

// Element and attribute names here must match those ReadXMLDesign requires. The skin, hair, brow,
// eye, lash and pattern records are dereferenced and must not be null; colours and piercing slots
// may be.
std::string Parser::DesignText(const GirlData& g) {
    pugi::xml_document doc;
    pugi::xml_node root = doc.append_child("girl");
    SetAttr(root, "faceType", g.faceType);

    pugi::xml_node skin = root.append_child("Skin");
    SetAttr(skin, "id", g.skinData->texName);
    // Parameter names become element names. The reader requires one for each name in the table, so
    // adding a name there makes designs without it fail to read.
    for (const std::string& name : GlobalVariables::skinParamNames)
        SetAttr(skin.append_child(name.c_str()), "value",
                eng::Num::FormatFloat7(g.skinData->GetParam(name)));

    pugi::xml_node head = root.append_child("Head");
    SetAttr(head, "id", g.hairItem->idHair);
    SetAttr(head, "meshName", g.hairItem->meshName);
    // Written as a number because the reader takes it with Int; the piercing flags below are
    // words, read with Flag.
    SetAttr(head, "isOverFace", g.hairItem->isOverFace ? "1" : "0");
    GetColorXElement(head, g.hairItem->colorHair.get(), "");

    pugi::xml_node brow = root.append_child("Brow");
    SetAttr(brow, "id", g.browItem->idBrow);
    SetAttr(brow, "positionY", eng::Num::FormatFloat(g.browItem->positionY));
    GetColorXElement(brow, g.browItem->colorBrow.get(), "");

    GetColorXElement(root.append_child("Eye"), g.eyeItem->colorEye.get(), "");

    pugi::xml_node lash = root.append_child("Eyelashe");
    SetAttr(lash, "id", g.eyelasheItem->idEyelashe);
    SetAttr(lash, "texName", g.eyelasheItem->texName);
    GetColorXElement(lash, g.eyelasheItem->colorBase.get(), "_BASE");
    GetColorXElement(lash, g.eyelasheItem->colorEdge.get(), "_EDGE");

    const PaternItem& p = *g.paternItem;
    pugi::xml_node pat = root.append_child("Patern");
    SetAttr(pat, "id", p.idPatern);
    SetAttr(pat, "materialTextura", p.materialTextura);
    SetAttr(pat, "texOffsetX", std::to_string(p.texOffsetX));
    SetAttr(pat, "texOffsetY", std::to_string(p.texOffsetY));
    SetAttr(pat, "position", std::to_string(p.position));
    SetAttr(pat, "size", std::to_string(p.size));
    GetColorXElement(pat, p.colorPatern.get(), "");

    pugi::xml_node list = root.append_child("Piercing_List");
    for (const auto& pi : g.listPiercingItem) {
        // An empty slot is still written, with default values, because a piercing's place in the
        // list is its position. Skipping slot 3 would move the one in slot 4 to slot 3 on reading.
        const PiercingItem none;
        const PiercingItem& item = pi ? *pi : none;
        pugi::xml_node e = list.append_child("Piercing");
        SetAttr(e, "id", item.idPiercing);
        SetAttr(e, "meshName", item.meshName);
        SetAttr(e, "isSecond_RGB", item.isSecond_RGB ? "true" : "false");
        SetAttr(e, "isRing", item.isRing ? "true" : "false");
        GetColorXElement(e, item.colorPiercing.get(), "");
    }
    return eng::Xml::ToString(doc);
}

// Fills a new GirlData and returns it only when every required part was read, so a broken document
// never leaves a half-read look with the caller. On failure the result is null and error, if
// given, holds the reason.
std::shared_ptr<GirlData> Parser::ReadXMLDesign(std::string_view text, std::string* error) {
    pugi::xml_document doc;
    if (auto r = eng::Xml::Load(doc, text); !r) {
        if (error) *error = r.error;
        return nullptr;
    }
    try {
        // With no element in the document this is a null node whose name is empty, so the check
        // below refuses it as a wrong root.
        pugi::xml_node rootNode = doc.document_element();
        if (std::string_view(rootNode.name()) != "girl")
            Fail("the root element is " + Quoted(rootNode.name()) + ", not \"girl\"");
        Element root(rootNode);
        auto g = std::make_shared<GirlData>();

        Element skin = root.Child("Skin");
        g->skinData->texName = skin.Text("id");
        g->faceType = g->skinData->texName; // the Skin id decides; the root's is not read
        for (const std::string& name : GlobalVariables::skinParamNames)
            g->skinData->SetParam(name, skin.Child(name.c_str()).Float("value"));

        Element head = root.Child("Head");
        g->hairItem->idHair = head.Text("id");
        g->hairItem->meshName = head.Text("meshName");
        // Only 1 means true; other integers read as false, and text that is not an integer fails
        // the read.
        g->hairItem->isOverFace = head.Int("isOverFace") == 1;
        g->hairItem->colorHair = head.Colour("COLOR");

        Element brow = root.Child("Brow");
        g->browItem->idBrow = brow.Text("id");
        g->browItem->positionY = brow.Float("positionY");
        g->browItem->colorBrow = brow.Colour("COLOR");

        g->eyeItem->colorEye = root.Child("Eye").Colour("COLOR");

        Element lash = root.Child("Eyelashe");
        g->eyelasheItem->idEyelashe = lash.Text("id");
        g->eyelasheItem->texName = lash.Text("texName");
        g->eyelasheItem->colorBase = lash.Colour("COLOR_BASE");
        g->eyelasheItem->colorEdge = lash.Colour("COLOR_EDGE");

        Element pat = root.Child("Patern");
        PaternItem& p = *g->paternItem;
        p.idPatern = pat.Text("id");
        p.materialTextura = pat.Text("materialTextura");
        p.texOffsetX = pat.Int("texOffsetX");
        p.texOffsetY = pat.Int("texOffsetY");
        p.position = pat.Int("position");
        p.size = pat.Int("size");
        p.colorPatern = pat.Colour("COLOR");

        size_t slot = 0;
        // Piercings go to slots in document order. Fewer than 16 leave the remaining slots as a
        // new GirlData has them; a 17th stops the read before it could index past the array.
        for (pugi::xml_node node : root.Child("Piercing_List").node().children("Piercing")) {
            if (slot == g->listPiercingItem.size())
                Fail(eng::Xml::Path(node) + ": more than " +
                     std::to_string(GirlData::kPiercingCount) + " piercings");
            Element e(node);
            // The slot is dereferenced unchecked, so the GirlData constructor has to fill all of
            // them.
            PiercingItem& item = *g->listPiercingItem[slot++];
            item.idPiercing = e.Text("id");
            item.meshName = e.Text("meshName");
            item.isSecond_RGB = e.Flag("isSecond_RGB");
            item.isRing = e.Flag("isRing");
            item.colorPiercing = e.Colour("COLOR");
        }
        return g;
    } catch (const DesignError& e) {
        if (error) *error = e.text;
        return nullptr;
    }
}

// An unreadable file and a broken document both give null; the log tells them apart. The size
// limit is passed to the read itself, ahead of any parsing.
std::shared_ptr<GirlData> Parser::ReadXMLDesignFile(const std::string& path) {
    eng::Files::ReadError why;
    auto text = eng::Files::TryReadAllText(path, eng::Limits::kTextAsset, &why);
    if (!text) {
        eng::Log::Error("Design " + Quoted(path) + " cannot be read: " + why.text);
        return nullptr;
    }
    std::string error;
    auto g = ReadXMLDesign(*text, &error);
    if (!g) eng::Log::Error("Design " + Quoted(path) + " is broken: " + eng::Escaped(error));
    return g;
}

// The whole text is built before the file is written, and the result is that of the write.
bool Parser::SaveXMLDesign(const GirlData& girl, const std::string& path) {
    eng::Log::Debug("Save : " + path);
    return eng::Files::WriteAllText(path, DesignText(girl));
}

bool Parser::SaveXMLDesign(const GirlData& girl) {
    // Uses the number SetSaveIndex last put into the shared state.
    const std::string path = DesignPath(Shared().saveIndex);
    eng::Log::Debug("filePath : " + path);
    return SaveXMLDesign(girl, path);
}

// A save without a date becomes the fixed text kNoDate, which ReadXMLsavedDesign compares before
// it tries to parse.
std::string Parser::DateText(SaveItem::Date date) {
    if (SaveItem::IsNoDate(date)) return kNoDate;
    using namespace std::chrono;
    const auto day = floor<days>(date);
    const year_month_day ymd{day};
    // What remains after taking off the whole day is the time since midnight: 50709 seconds split
    // into 14 hours, 5 minutes and 9 seconds.
    const hh_mm_ss hms{floor<seconds>(date - day)};
    std::tm tm{};
    tm.tm_year = int(ymd.year()) - 1900;
    tm.tm_mon = int(unsigned(ymd.month())) - 1;
    tm.tm_mday = int(unsigned(ymd.day()));
    tm.tm_hour = int(hms.hours().count());
    tm.tm_min = int(hms.minutes().count());
    tm.tm_sec = int(hms.seconds().count());
    // A locale's short date may contain the weekday, and put_time takes it from this field without
    // working it out. Both encodings count from Sunday as 0.
    tm.tm_wday = int(weekday{day}.c_encoding());
    std::ostringstream out;
    out.imbue(DeviceLocale());
    out << std::put_time(&tm, "%x %X"); // short date, a space, long time
    return out.str();
}

// Reverses DateText, so the locale and the pattern must stay the same in both.
std::optional<SaveItem::Date> Parser::ParseDate(std::string_view text) {
    std::tm tm{};
    std::istringstream in{std::string(text)};
    in.imbue(DeviceLocale());
    in >> std::get_time(&tm, "%x %X");
    if (in.fail()) return std::nullopt;
    using namespace std::chrono;
    const year_month_day ymd{year{tm.tm_year + 1900}, month{unsigned(tm.tm_mon + 1)},
                             day{unsigned(tm.tm_mday)}};
    // get_time checks fields one by one and can accept 31 February; such a date is refused before
    // it is turned into days.
    if (!ymd.ok()) return std::nullopt;
    return local_days{ymd} + hours{tm.tm_hour} + minutes{tm.tm_min} + seconds{tm.tm_sec};
}

bool Parser::ReadXMLsavedDesign(std::string_view text, std::string* error) {
    auto& list = Shared().listSaveItem;
    // The shared list is emptied before parsing, so after a failure it holds just the entries read
    // before the bad one.
    list.clear();
    auto fail = [&](std::string why) {
        if (error) *error = std::move(why);
        return false;
    };
    pugi::xml_document doc;
    if (auto r = eng::Xml::Load(doc, text); !r) return fail(r.error);
    pugi::xml_node root = doc.document_element();
    if (std::string_view(root.name()) != "saves")
        return fail("the root element is " + Quoted(root.name()) + ", not \"saves\"");
    for (pugi::xml_node e : root.children("saveItem")) {
        std::string why;
        // Chained like the colour read: why keeps the first failure, and a present date means
        // index and name are there too.
        auto index = eng::Xml::RequiredInt(e, "indexName", &why);
        auto name = index ? eng::Xml::RequiredString(e, "userName", &why) : std::nullopt;
        auto date = name ? eng::Xml::RequiredString(e, "date", &why) : std::nullopt;
        if (!date) return fail(why);
        auto item = std::make_shared<SaveItem>();
        item->indexName = *index;
        item->userName = *name;
        if (*date != kNoDate) {
            // When the text does not parse, the item keeps its default date in the year 2000, so
            // the next save of the list writes kNoDate in its place.
            if (auto d = ParseDate(*date))
                item->date = *d;
            else // the device's language changed since: the date is shown nowhere
                eng::Log::Warning("Saved list: the date of save_" + std::to_string(*index) +
                                  " does not read (" + Quoted(*date) + "), kept without one");
        }
        list.push_back(std::move(item));
    }
    return true;
}

std::string Parser::SavedListText() {
    pugi::xml_document doc;
    pugi::xml_node root = doc.append_child("saves");
    for (const auto& item : Shared().listSaveItem) {
        // Null entries are left out of the file, so they do not come back on the next read.
        if (!item) continue;
        pugi::xml_node e = root.append_child("saveItem");
        SetAttr(e, "indexName", std::to_string(item->indexName));
        SetAttr(e, "userName", item->userName);
        SetAttr(e, "date", DateText(item->date));
    }
    return eng::Xml::ToString(doc);
}

bool Parser::SaveXMLsavedDesign() {
    const std::string path = SavedListPath();
    eng::Log::Debug("Save : " + path);
    return eng::Files::WriteAllText(path, SavedListText());
}

// Needs SetSaveIndex to have run for this design. The new entry goes to the front, so the list
// runs from newest to oldest as designs are added.
bool Parser::AddSaveItemXML() {
    const int n = Shared().saveIndex;
    const SaveItem::Date now = LocalNow();
    auto& list = Shared().listSaveItem;
    list.insert(list.begin(), std::make_shared<SaveItem>(n, "save_" + std::to_string(n), now));
    if (SaveXMLsavedDesign()) return true;
    list.erase(list.begin()); // the file still holds the old list; so does memory
    return false;
}

bool Parser::DeleteSaveItemXML(const SaveItem* item) {
    auto& list = Shared().listSaveItem;
    // Matches the record itself by address, not its number or name, so the caller must pass a
    // pointer taken from this list.
    auto it = std::find_if(list.begin(), list.end(),
                           [item](const std::shared_ptr<SaveItem>& e) { return e.get() == item; });
    // A null item is refused separately because the search above would match it with a null entry.
    if (!item || it == list.end()) {
        eng::Log::Debug("Ovaj save item ne postoji u listSave");
        return false;
    }
    // If the list held the last reference, the record is destroyed here, so item must not be used
    // from this point.
    list.erase(it);
    eng::Log::Debug("Brisem iz listSave. Ostalo je jos: " + std::to_string(list.size()));
    return SaveXMLsavedDesign();
}
