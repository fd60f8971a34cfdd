/*
 * Turns the shop catalogue XML into keyed lists in the shared state and fills the default girl
 * from their first entries. Both public reads publish a new default GirlData first; then Read
 * parses the text, empties the stored lists and passes each category element to the reader for its
 * name. A reader builds its records, stores them with Store and then takes the defaults or a
 * palette's start colour. A bad value throws ShopError, which Read catches once and turns into a
 * logged, failed result; lists and defaults filled before that point stay as they are.
 */
#include "src/catalogue/Parser.h"
#include "src/core/SharedState.h"

#include "engine/core/Escape.h"
#include "engine/core/Log.h"
#include "engine/io/Files.h"
#include "engine/io/Numbers.h"
#include "engine/io/Resources.h"
#include "engine/io/Xml.h"
#include "src/core/GlobalVariables.h"

#include <cmath>
#include <filesystem>
#include <utility>

namespace {

constexpr const char* kShopAsset = "XML/Shop";
constexpr const char* kRootElement = "Shop";
// Our catalogue is about 20 KB; a file far beyond this is not one.
constexpr uintmax_t kMaxShopBytes = uintmax_t(4) << 20;
// Every category the reader takes defaults or start colours from: the game's own catalogue
// is required content, so each must be there.
constexpr const char* kRequiredCategories[] = {"Hair",      "Brow",     "Eye",   "Eyelashe",
                                               "Patern",    "Piercing", "Skin",  "Lipstick",
                                               "Eyeshadow", "Eyeliner", "Powder"};

// Thrown inside the read with "element path: reason"; caught once in Read.
struct ShopError {
    std::string text;
};

[[noreturn]] void Fail(std::string text) {
    throw ShopError{std::move(text)};
}

// Outside text in a message: quoted and escaped, so no control character reaches a terminal.
std::string Quoted(std::string_view s) {
    std::string out(1, '"'); // built step by step: GCC 12 misreads "x" + string as an overlap
    out.append(eng::Escaped(s)).append(1, '"');
    return out;
}

std::string Attr(pugi::xml_node node, const char* name) {
    std::string error;
    auto v = eng::Xml::RequiredString(node, name, &error);
    if (!v) Fail(error);
    return *v;
}

int Integer(pugi::xml_node node, const char* name) {
    std::string error;
    auto v = eng::Xml::RequiredInt(node, name, &error);
    if (!v) Fail(error);
    return *v;
}

// Non-finite values are refused too: NaN or infinity would only break the head later.
float Decimal(pugi::xml_node node, const char* name) {
    // Read as text first, so the error can quote exactly what the document says.
    const std::string text = Attr(node, name);
    auto v = eng::Num::ParseFloat(text);
    if (!v || !std::isfinite(*v))
        Fail(eng::Xml::Path(node) + ": attribute " + Quoted(name) +
             " is not a number: " + Quoted(text));
    return *v;
}

// What the game can show: a value outside refuses the catalogue, naming record and attribute.
[[noreturn]] void OutOfRange(pugi::xml_node node, const char* name, const std::string& text,
                             const std::string& range) {
    Fail(eng::Xml::Path(node) + ": attribute " + Quoted(name) + " is " + Quoted(text) +
         ", outside " + range);
}

int IntegerIn(pugi::xml_node node, const char* name, int lo, int hi) {
    // Both bounds are allowed values: with 0 and 3, a 3 passes and a 4 is refused.
    const int v = Integer(node, name);
    if (v < lo || v > hi)
        OutOfRange(node, name, std::to_string(v), std::to_string(lo) + " to " + std::to_string(hi));
    return v;
}

float DecimalIn(pugi::xml_node node, const char* name, float lo, float hi, const char* range) {
    const float v = Decimal(node, name);
    // The attribute is read again for the message, so it shows the document's own text and not a
    // float formatted anew.
    if (!(v >= lo && v <= hi)) OutOfRange(node, name, Attr(node, name), range);
    return v;
}

// A 0-255 channel, stored divided by 255.
float Channel(pugi::xml_node node, const char* name) {
    const std::string text = Attr(node, name);
    auto v = eng::Num::ParseFloat(text);
    // Testing for inside the range and negating it also refuses NaN, for which both comparisons
    // are false.
    if (!v || !(*v >= 0.f && *v <= 255.f))
        Fail(eng::Xml::Path(node) + ": attribute " + Quoted(name) +
             " is not a channel value from 0 to 255: " + Quoted(text));
    // 255 becomes 1 and 51 becomes 0.2. Design documents hold channels already divided, so this
    // reader and GetColorID cannot take each other's elements.
    return *v / 255.f;
}

pugi::xml_node Child(pugi::xml_node node, const char* name) {
    std::string error;
    pugi::xml_node c = eng::Xml::RequiredChild(node, name, &error);
    if (!c) Fail(error);
    return c;
}

ShopRef<ColorID> ReadColor(pugi::xml_node c) {
    auto color = std::make_shared<ColorID>();
    color->idColor = Attr(c, "id");
    color->color.r = Channel(c, "red");
    color->color.g = Channel(c, "green");
    color->color.b = Channel(c, "blue");
    color->color.a = Channel(c, "alpha");
    return color;
}

// Looks at direct children only, so colours nested in another element, such as COLOR_BASE, need
// that element passed in. No colours gives an empty list, which NeedEntries judges later.
ShopVector<ColorID> Colors(pugi::xml_node element) {
    ShopVector<ColorID> out;
    for (pugi::xml_node c : element.children("COLOR"))
        out.push_back(ReadColor(c));
    return out;
}

// The list is taken by value, so the caller keeps its own vector while both point at the same
// records. emplace never overwrites, which is how a repeated key is noticed.
template <class T> void Store(const std::string& key, ShopVector<T> list) {
    auto [it, added] =
        Parser::dicCategoryShop().emplace(key, std::make_shared<const ShopList>(std::move(list)));
    if (!added) Fail("list " + Quoted(key) + " is stored twice");
}

// Defaults are taken from the first entry, so those lists must not be empty.
template <class V>
void NeedEntries(const V& list, size_t count, pugi::xml_node category, const char* what) {
    // Callers ask for 1 entry where defaults come from index 0, and for 2 in a palette, whose
    // start colour is at index 1.
    if (list.size() >= count) return;
    Fail(eng::Xml::Path(category) + ": category " + Quoted(category.attribute("name").value()) +
         " needs at least " + std::to_string(count) + " " + Quoted(what) +
         (count == 1 ? " entry" : " entries") + ", has " + std::to_string(list.size()));
}

void ReadHair(pugi::xml_node cat, GirlData& def) {
    ShopVector<HairItem> items;
    for (pugi::xml_node h : cat.children("Hair")) {
        auto item = std::make_shared<HairItem>();
        item->idHair = Attr(h, "id");
        item->meshName = Attr(h, "meshName");
        // Only 1 means true. Any other integer reads as false, and a value that is no integer
        // stops the read.
        item->isOverFace = Integer(h, "isOverFace") == 1;
        items.push_back(std::move(item));
    }
    Store<HairItem>("Hair", items);
    ShopVector<ColorID> colors = Colors(cat);
    Store<ColorID>("Hair_RGB", colors);
    // These checks must come before the indexing below, since reading items[0] or colors[0] of an
    // empty vector is undefined.
    NeedEntries(items, 1, cat, "Hair");
    NeedEntries(colors, 1, cat, "COLOR");
    // The shape is copied into the default girl's own record, while the colour is the catalogue's
    // very record, shared by pointer.
    def.hairItem->SetItemNoColor(*items[0]);
    def.hairItem->colorHair = colors[0];
}

void ReadBrow(pugi::xml_node cat, GirlData& def) {
    ShopVector<BrowItem> items;
    for (pugi::xml_node b : cat.children("Brow")) {
        auto item = std::make_shared<BrowItem>();
        item->idBrow = Attr(b, "id");
        // An offset into the brow atlas, one band a step: beyond a whole atlas either way
        // only float precision is left.
        item->positionY = DecimalIn(b, "positionY", -1.f, 1.f, "-1 to 1");
        items.push_back(std::move(item));
    }
    Store<BrowItem>("Brow", items);
    ShopVector<ColorID> colors = Colors(cat);
    Store<ColorID>("Brow_RGB", colors);
    NeedEntries(items, 1, cat, "Brow");
    NeedEntries(colors, 1, cat, "COLOR");
    def.browItem->SetItemNoColor(*items[0]);
    def.browItem->colorBrow = colors[0];
}

// This category has colours and no items, so it stores nothing under "Eye"; FirstKey accounts for
// that.
void ReadEye(pugi::xml_node cat, GirlData& def) {
    ShopVector<ColorID> colors = Colors(cat);
    Store<ColorID>("Eye_RGB", colors);
    NeedEntries(colors, 1, cat, "COLOR");
    def.eyeItem->colorEye = colors[0];
}

void ReadEyelashe(pugi::xml_node cat, GirlData& def) {
    ShopVector<EyelasheItem> items;
    for (pugi::xml_node e : cat.children("Eyelashe")) {
        auto item = std::make_shared<EyelasheItem>();
        item->idEyelashe = Attr(e, "id");
        item->texName = Attr(e, "texName");
        items.push_back(std::move(item));
    }
    Store<EyelasheItem>("Eyelashe", items);
    // Base and edge colours sit in two child elements, so each gets its own list. A missing child
    // element stops the read.
    ShopVector<ColorID> base = Colors(Child(cat, "COLOR_BASE"));
    Store<ColorID>("Eyelashe_RGB_Base", base);
    NeedEntries(items, 1, cat, "Eyelashe");
    NeedEntries(base, 1, cat, "COLOR_BASE/COLOR");
    def.eyelasheItem->SetItemNoColor(*items[0]);
    def.eyelasheItem->colorBase = base[0];

    ShopVector<ColorID> edge = Colors(Child(cat, "COLOR_EDGE"));
    Store<ColorID>("Eyelashe_RGB_Edge", edge);
    NeedEntries(edge, 1, cat, "COLOR_EDGE/COLOR");
    def.eyelasheItem->colorEdge = edge[0];
}

void ReadPatern(pugi::xml_node cat, GirlData& def) {
    ShopVector<PaternItem> items;
    for (pugi::xml_node p : cat.children("Patern")) {
        // The position is not read from the document, so each record keeps the 0 it was made with.
        auto item = std::make_shared<PaternItem>();
        item->idPatern = Attr(p, "id");
        item->materialTextura = Attr(p, "materialTextura");
        // A cell of the 4 x 4 pattern atlas, large (1) or small (0).
        item->texOffsetX = IntegerIn(p, "texOffsetX", 0, PaternItem::kAtlasCells - 1);
        item->texOffsetY = IntegerIn(p, "texOffsetY", 0, PaternItem::kAtlasCells - 1);
        item->size = IntegerIn(p, "size", 0, 1);
        items.push_back(std::move(item));
    }
    Store<PaternItem>("Patern", items);
    ShopVector<ColorID> colors = Colors(cat);
    Store<ColorID>("Patern_RGB", colors);
    NeedEntries(items, 1, cat, "Patern");
    NeedEntries(colors, 1, cat, "COLOR");
    def.paternItem->SetItemNoColor(*items[0]);
    def.paternItem->colorPatern = colors[0];
}

void ReadPiercing(pugi::xml_node cat, GirlData& def) {
    // The three lists point at the same records, so an entry picked from the ring or point list is
    // also found by pointer in the full one.
    ShopVector<PiercingItem> all, rings, points;
    for (pugi::xml_node p : cat.children("Piercing")) {
        auto item = std::make_shared<PiercingItem>();
        item->idPiercing = Attr(p, "id");
        item->meshName = Attr(p, "meshName");
        item->isSecond_RGB = Attr(p, "isSecond_RGB") == "true";
        item->isRing = Attr(p, "isRing") == "true";
        all.push_back(item);
        // "null" (no piercing) belongs in both lists so either can take one off.
        if (item->meshName == "null") {
            // With a "null" entry, a ring A and a stud B, the full list is null, A, B, the ring
            // list null, A and the point list null, B.
            rings.push_back(item);
            points.push_back(item);
        } else if (item->isRing) {
            rings.push_back(item);
        } else {
            points.push_back(item);
        }
    }
    Store<PiercingItem>("Piercing", all);
    Store<PiercingItem>("Piercing_Ring", rings);
    Store<PiercingItem>("Piercing_Point", points);
    ShopVector<ColorID> colors = Colors(cat);
    Store<ColorID>("Piercing_RGB", colors);
    NeedEntries(all, 1, cat, "Piercing");
    NeedEntries(colors, 1, cat, "COLOR");
    // Every position gets its own copy of the first entry's shape, and all of them share one
    // colour record. The slots must already be filled by the GirlData constructor.
    for (auto& p : def.listPiercingItem) {
        p->SetItemNoColor(*all[0]);
        p->colorPiercing = colors[0];
    }
}

void ReadSkin(pugi::xml_node cat, GirlData& def) {
    ShopVector<SkinData> skins;
    for (pugi::xml_node s : cat.children("Skin")) {
        // A new set already has an entry for each parameter name, so the loop below only sets
        // values. A preset lacking one of the names stops the read.
        auto skin = std::make_shared<SkinData>();
        skin->texName = Attr(s, "id");
        for (const std::string& name : GlobalVariables::skinParamNames)
            // Blend-shape weights: 0 to 100 is all a shape can show.
            skin->SetParam(name,
                           DecimalIn(Child(s, name.c_str()), "value", 0.f, 100.f, "0 to 100"));
        skins.push_back(std::move(skin));
    }
    Store<SkinData>("Skin", skins);
    NeedEntries(skins, 1, cat, "Skin");
    // A change made through the default's skinData would therefore also change the preset in the
    // "Skin" list; SetSkinData copies the values into another set.
    def.skinData = skins[0]; // the catalogue's own preset, not a copy
}

// Leaves the default girl alone: the start colour goes into the caller's slot, and it is the
// catalogue's own record.
void ReadPalette(pugi::xml_node cat, const std::string& name,
                 std::shared_ptr<LipstickItem>& startSlot) {
    ShopVector<LipstickItem> items;
    for (pugi::xml_node c : cat.children("COLOR")) {
        auto item = std::make_shared<LipstickItem>();
        item->type = Attr(c, "type");
        // The same COLOR element carries both the channels and the type, so one element makes one
        // palette entry.
        item->colorLipstick = ReadColor(c);
        items.push_back(std::move(item));
    }
    Store<LipstickItem>(name, items);
    NeedEntries(items, 2, cat, "COLOR");
    startSlot = items[1]; // the second entry: the first is usually the clear one
}

// The list key that exists once the category has been read.
std::string FirstKey(const std::string& name) {
    // The other readers store a list under the category's own name. The tests for repeated and
    // missing categories both rely on this key, so a new reader must store under its name or be
    // added here.
    return name == "Eye" ? "Eye_RGB" : name;
}

void ReadCategory(pugi::xml_node cat, GirlData& def, ShopStartColors& startColors) {
    const std::string name = Attr(cat, "name");
    using Reader = void (*)(pugi::xml_node, GirlData&);
    static const std::pair<const char*, Reader> kinds[] = {
        {"Hair", ReadHair},         {"Brow", ReadBrow},     {"Eye", ReadEye},
        {"Eyelashe", ReadEyelashe}, {"Patern", ReadPatern}, {"Piercing", ReadPiercing},
        {"Skin", ReadSkin}};
    static const std::pair<const char*, std::shared_ptr<LipstickItem> ShopStartColors::*>
        palettes[] = {{"Lipstick", &ShopStartColors::lipstick},
                      {"Eyeshadow", &ShopStartColors::eyeshadow},
                      {"Eyeliner", &ShopStartColors::eyeliner},
                      {"Powder", &ShopStartColors::powder}};

    Reader reader = nullptr;
    // A pointer to member, so the table can stay static while the slot is picked from whichever
    // startColors this read uses.
    std::shared_ptr<LipstickItem> ShopStartColors::*slot = nullptr;
    for (auto& [n, r] : kinds)
        if (name == n) reader = r;
    for (auto& [n, s] : palettes)
        if (name == n) slot = s;
    // An unknown name is skipped without a message. If it was a required category misspelt,
    // NeedEveryCategory reports the proper name as missing.
    if (!reader && !slot) return; // not a category this game knows

    // Tested before the reader runs, so the error gives the category's path, where Store could
    // only name the list key.
    if (Parser::dicCategoryShop().count(FirstKey(name)))
        Fail(eng::Xml::Path(cat) + ": category " + Quoted(name) + " occurs twice");
    if (reader)
        reader(cat, def);
    else
        ReadPalette(cat, name, startColors.*slot);
}

// The file the resource loader reads for the catalogue, for error texts.
std::string ShopFile() {
    const std::string base = eng::Resources::Root() + kShopAsset;
    // The .txt name is chosen only when it exists and the .xml does not. With both or neither
    // present, the .xml is named.
    return eng::Files::Exists(base + ".txt") && !eng::Files::Exists(base + ".xml") ? base + ".txt"
                                                                                   : base + ".xml";
}

// A category the game needs and the document lacks stops the read, naming them all.
void NeedEveryCategory() {
    std::string missing;
    int count = 0;
    for (const char* name : kRequiredCategories)
        if (!Parser::dicCategoryShop().count(FirstKey(name))) {
            // The comma goes in front of each name but the first: with Hair and Powder missing,
            // the text lists "Hair", "Powder".
            missing += (count++ ? ", " : "") + Quoted(name);
        }
    if (count == 1) Fail(std::string(kRootElement) + ": category " + missing + " is missing");
    if (count > 1) Fail(std::string(kRootElement) + ": categories " + missing + " are missing");
}

// The catalogue file: a regular file of a catalogue's size (a folder or a device is not).
std::string FileProblem(const std::string& file) {
    // The calls taking an error code report trouble through it instead of throwing, so a file
    // system error becomes a result here.
    std::error_code ec;
    const auto st = std::filesystem::status(file, ec);
    // An empty text means no objection, so the read goes on; LoadText then finds nothing and
    // ReadXMLShopItems reports the missing file.
    if (ec || !std::filesystem::exists(st)) return {}; // the loader reports a missing file
    if (!std::filesystem::is_regular_file(st)) return "not a regular file";
    // The size is checked before the text is loaded, so an oversized file never gets into memory
    // through this path.
    const uintmax_t size = std::filesystem::file_size(file, ec);
    if (ec) return "cannot read its size";
    if (size > kMaxShopBytes)
        return std::to_string(size) + " bytes, more than the " + std::to_string(kMaxShopBytes) +
               " a catalogue may have";
    return {};
}

// Sets only the error text and logs it. The file name is escaped here but the detail goes in as it
// is, so outside text in it has to be escaped by whoever builds it.
ShopReadResult Failed(std::string_view file, std::string_view detail) {
    ShopReadResult r;
    r.error = "Cannot read the catalogue " + eng::Escaped(file) + ": " + std::string(detail);
    eng::Log::Error(r.error);
    return r;
}

// Steps after the default appearance is published: parse, then every category in order.
ShopReadResult Read(std::string_view text, std::string_view file) {
    pugi::xml_document doc;
    eng::Xml::LoadResult loaded = eng::Xml::Load(doc, text);
    // Unparsable text leaves before the lists are cleared, so the previous catalogue stays in
    // place, though BeginRead has already replaced the default girl.
    if (!loaded) return Failed(file, loaded.error);

    // Clearing lets a second read start fresh; otherwise the first category would be reported as
    // occurring twice. Lists still held through a ShopListRef elsewhere live on.
    Parser::dicCategoryShop() = {};
    // This refers to the record already published, so the readers fill it in place.
    GirlData& def = *Shared().girlDataDefault;
    ShopStartColors startColors;
    try {
        const pugi::xml_node root = doc.document_element();
        if (std::string_view(root.name()) != kRootElement)
            Fail("the root element is " + Quoted(root.name()) + ", not " + Quoted(kRootElement));
        // Categories may come in any order, since each reader fills a different part of the
        // default girl and its own list keys.
        for (pugi::xml_node cat : root.children("category"))
            ReadCategory(cat, def, startColors);
        NeedEveryCategory();
    } catch (const ShopError& e) {
        return Failed(file, e.text);
    }
    eng::Log::Debug("Zavrsimo parsovanje golemoga");
    ShopReadResult ok;
    ok.ok = true;
    // The start colours leave this function only on success; after a failure the caller gets none,
    // even if some palettes were read.
    ok.startColors = startColors;
    ok.girlDefault = Shared().girlDataDefault;
    return ok;
}

void BeginRead() {
    // A new object replaces the old one instead of resetting it, so whoever still holds the
    // previous default sees no change.
    Shared().girlDataDefault = std::make_shared<GirlData>();
}

} // namespace

// The steps go from cheap to costly: publish the new default girl, check the file's kind and size,
// load the text, then parse it.
ShopReadResult Parser::ReadXMLShopItems() {
    BeginRead();
    const std::string file = ShopFile();
    if (std::string problem = FileProblem(file); !problem.empty()) return Failed(file, problem);
    std::optional<std::string> text = eng::Resources::LoadText(kShopAsset);
    if (!text) return Failed(file, "the file is missing");
    return Read(*text, file);
}

// The file name is used only in error texts; nothing is opened under it.
ShopReadResult Parser::ReadXMLShopItemsFromText(std::string_view text, std::string_view file) {
    BeginRead();
    return Read(text, file);
}

std::map<std::string, ShopListRef>& Parser::dicCategoryShop() {
    // Taking the shared pointer by reference lets the first call create the map in the shared
    // state itself, so later calls see the same one. The returned reference is only good while
    // that object stays in place.
    std::shared_ptr<ShopCategories>& c = Shared().shopCategories;
    if (!c) c = std::make_shared<ShopCategories>();
    return c->map;
}

ShopListRef Parser::GetCategoryShop(const std::string& key) {
    const auto& categories = dicCategoryShop();
    // find is used because operator[] would add an empty entry for an unknown key, and a later
    // check would take that category as read. An unknown key gives null.
    auto it = categories.find(key);
    return it == categories.end() ? nullptr : it->second;
}

// Channels are read as 0 to 255, as in the catalogue. A bad colour stops the loop and the colours
// before it are still returned, so a caller has to look at error, not at whether the list is
// empty.
ShopVector<ColorID> Parser::GetListColorIDs(pugi::xml_node element, std::string* error) {
    ShopVector<ColorID> out;
    try {
        for (pugi::xml_node c : element.children("COLOR"))
            out.push_back(ReadColor(c));
    } catch (const ShopError& e) {
        if (error) *error = e.text;
    }
    return out;
}
