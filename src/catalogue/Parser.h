// Parser: reads the catalogue "XML/Shop" into the category map, the girl's default
// appearance and the make-up tools' start colours. Static members only.
//
// Category map: list key -> ordered list of one kind of record (document order).
//   "Hair" HairItem            "Hair_RGB" ColorID
//   "Brow" BrowItem            "Brow_RGB" ColorID
//                              "Eye_RGB" ColorID (there is no "Eye" list)
//   "Eyelashe" EyelasheItem    "Eyelashe_RGB_Base", "Eyelashe_RGB_Edge" ColorID
//   "Patern" PaternItem        "Patern_RGB" ColorID
//   "Piercing", "Piercing_Ring", "Piercing_Point" PiercingItem   "Piercing_RGB" ColorID
//   "Skin" SkinData (entry 0 European, 1 African, 2 Asian)
//   "Lipstick", "Eyeshadow", "Eyeliner", "Powder" LipstickItem
// Lists are immutable once read and shared: a list fetched before a new read stays valid.
//
// A broken catalogue (missing asset, malformed XML, missing attribute or element, bad
// number, repeated category, too-short list) stops the read where it breaks: what was
// stored so far stays, the rest is missing, the closing log line is not written, and the
// result carries the error that was also logged (file, element path, reason). The game
// must not go on with a half-read catalogue; start-up reports the error and exits.
#pragma once
#include "src/catalogue/CatalogueRecords.h"
#include "src/catalogue/GirlData.h"
#include "src/core/SharedState.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include <pugixml.hpp>

// Element type of a catalogue list of T: colours are held as pointers to const.
template <class T>
using ShopRef = std::conditional_t<std::is_same_v<T, ColorID>, std::shared_ptr<const ColorID>,
                                   std::shared_ptr<T>>;
template <class T> using ShopVector = std::vector<ShopRef<T>>;

using ShopList =
    std::variant<ShopVector<ColorID>, ShopVector<HairItem>, ShopVector<BrowItem>,
                 ShopVector<EyelasheItem>, ShopVector<PaternItem>, ShopVector<PiercingItem>,
                 ShopVector<SkinData>, ShopVector<LipstickItem>>;
using ShopListRef = std::shared_ptr<const ShopList>;

// What a read hands back. After a good read: the palettes' start colours (ShopStartColors,
// the records of the category map) and the default appearance (also published as
// Shared().girlDataDefault). The caller passes the colours on: the paint
// manager's current colours start from them and they tint the matching tool models.
struct ShopReadResult {
    bool ok = false;
    std::string error;                     // the logged text; empty when ok
    ShopStartColors startColors;           // empty slots after a failed read
    std::shared_ptr<GirlData> girlDefault; // null after a failed read
    explicit operator bool() const { return ok; }
};

// The category map, kept in the scene's shared state (Shared().shopCategories).
struct ShopCategories {
    std::map<std::string, ShopListRef> map;
};

class Parser {
  public:
    Parser() = default;

    static std::map<std::string, ShopListRef>& dicCategoryShop(); // made empty on first use

    // Reads resource "XML/Shop" (under eng::Resources' root). Rebuilds the map and the
    // default appearance Shared().girlDataDefault (a new GirlData, published
    // before reading); the start colours come back in the result.
    static ShopReadResult ReadXMLShopItems();
    // Same, from catalogue text; `file` names it in error texts.
    static ShopReadResult ReadXMLShopItemsFromText(std::string_view text, std::string_view file);

    static ShopListRef GetCategoryShop(const std::string& key); // none when absent
    // The list under key as records of kind T; none when absent or of another kind.
    template <class T>
    static std::shared_ptr<const ShopVector<T>> GetCategoryShopAs(const std::string& key);

    // One ColorID per COLOR child of element, in document order; an element without
    // such children gives an empty list. On a bad or missing attribute: stops, sets *error
    // (element path and reason) and returns what was read so far.
    static ShopVector<ColorID> GetListColorIDs(pugi::xml_node element, std::string* error);

    // --- Saved designs (src/catalogue/Designs.cpp) ---
    // Files under the data folder: the design document "Save/XML/SakaSave" n ".xml" and the
    // saved list "Save/XML/SavedItems.xml". Both are UTF-8 with a declaration, indented,
    // numbers culture-independent; readers take a BOM, read at most Limits::kTextAsset bytes
    // and regular files only. Every write is atomic (eng::Files). The save number and the
    // list live in Shared() (saveIndex, listSaveItem).
    static std::string DesignPath(int saveIndex); // full path of the design document
    static std::string SavedListPath();           // full path of the saved list
    static constexpr const char* kNoDate = "-";   // the date text of an entry without one

    // Reserves a save number: one above the highest of the preference "SaveIndex" (the next
    // free number), every number in the saved list and every design document present, so a
    // number is never handed out twice even after the preferences were lost.
    static int SetSaveIndex();
    // Writes the design document of `girl` (the girl on screen) for Shared().saveIndex.
    static bool SaveXMLDesign(const GirlData& girl);
    static bool SaveXMLDesign(const GirlData& girl, const std::string& path);
    static std::string DesignText(const GirlData& girl);
    // A new record from a design document, or none (and *error) when anything named in the
    // format is missing or does not parse, or it has more than sixteen piercings.
    static std::shared_ptr<GirlData> ReadXMLDesign(std::string_view text,
                                                   std::string* error = nullptr);
    // Reads a design document file; none (logged) when missing, too big, not a file or broken.
    static std::shared_ptr<GirlData> ReadXMLDesignFile(const std::string& path);
    static void GetColorXElement(pugi::xml_node parent, const ColorID* color,
                                 std::string_view suffix);
    static std::shared_ptr<const ColorID> GetColorID(pugi::xml_node element, std::string* error);

    // The saved list. ReadXMLsavedDesign replaces Shared().listSaveItem with the text's
    // entries; on an error it keeps the entries before it and returns false. An entry whose
    // date does not read keeps the default date (logged).
    static bool ReadXMLsavedDesign(std::string_view text, std::string* error = nullptr);
    static std::string SavedListText();
    static bool SaveXMLsavedDesign();
    static bool AddSaveItemXML(); // entry "save_" n for saveIndex, at the top; writes the list
    // Removes that entry (by identity) and writes the list; false (logged) when not listed.
    static bool DeleteSaveItemXML(const SaveItem* item);
    // The date text of the saved list ("-" for the year 2000) and back (none: unreadable).
    static std::string DateText(SaveItem::Date date);
    static std::optional<SaveItem::Date> ParseDate(std::string_view text);
};

template <class T>
std::shared_ptr<const ShopVector<T>> Parser::GetCategoryShopAs(const std::string& key) {
    ShopListRef list = GetCategoryShop(key);
    if (!list) return nullptr;
    const auto* v = std::get_if<ShopVector<T>>(list.get());
    if (!v) return nullptr;
    return std::shared_ptr<const ShopVector<T>>(list, v); // shares the list's ownership
}
