// Catalogue records: what the player can put on the girl (hair, brows, eyes, lashes,
// make-up colours, pattern stencils, piercings), their colours, and one entry of the
// saved-designs list.
//
// Every record is a reference object: it lives in a std::shared_ptr and is never copied
// (copying is deleted, so a stray `auto x = *item;` does not compile). Colours are shared
// the hardest: a ColorID is made once, by the catalogue or a design document, and then only
// pointed at (ColorIDRef is a pointer to const), so one colour may sit in a catalogue list
// and in several of the girl's items at once.
// The girl's model records are her own instances; SetItemNoColor copies a catalogue
// record's shape into them and leaves their colour references alone.
#pragma once
#include "engine/gfx/Color.h"

#include <chrono>
#include <cstddef>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

// Records are made with std::make_shared and passed around by pointer.
struct ShopRecord {
    ShopRecord() = default;
    ShopRecord(const ShopRecord&) = delete;
    ShopRecord& operator=(const ShopRecord&) = delete;
};

// One catalogue colour; never changed after it is made.
// A colour the player mixes in the picker is a ColorID too, with the id "custom" and its
// own channels: it belongs to no list, so whatever matches colours by id leaves it as it
// is, and a design keeps it like any other colour.
struct ColorID : ShopRecord {
    static constexpr std::string_view kCustomId = "custom";

    std::string idColor = "0";
    eng::Color color{1.f, 1.f, 1.f, 1.f}; // 0..1 per channel

    ColorID() = default;
    ColorID(std::string id, float r, float g, float b, float a);
    static std::shared_ptr<const ColorID> Custom(const eng::Color& c); // id "custom"
    bool IsCustom() const { return idColor == kCustomId; }
};
using ColorIDRef = std::shared_ptr<const ColorID>;

// Where a colour stands in a catalogue list: the very record, else (a colour read back from
// a design) the entry of the same id; none for a custom colour or an id the list lacks.
std::optional<size_t> CatalogueIndexOf(std::span<const ColorIDRef> list, const ColorIDRef& colour);

struct HairItem : ShopRecord {
    std::string idHair = "0";
    std::string meshName = "mesh"; // child of "Haircuts" to show; also the thumbnail name
    bool isOverFace = false;
    ColorIDRef colorHair;

    void SetItemNoColor(const HairItem& source); // idHair, meshName, isOverFace
};

struct BrowItem : ShopRecord {
    std::string idBrow = "0"; // also the thumbnail name
    float positionY = 0;      // vertical placement on the face
    ColorIDRef colorBrow;

    BrowItem() = default;
    BrowItem(std::string id, float positionY, std::string colorId, float r, float g, float b,
             float a);                           // makes a new ColorID for colorBrow
    void SetItemNoColor(const BrowItem& source); // idBrow, positionY
};

struct EyeItem : ShopRecord {
    ColorIDRef colorEye; // none in a fresh record

    EyeItem() = default;
    EyeItem(std::string colorId, float r, float g, float b, float a); // makes a new ColorID
};

struct EyelasheItem : ShopRecord {
    std::string idEyelashe = "0";
    ColorIDRef colorBase;
    ColorIDRef colorEdge;
    std::string texName = "tex"; // lash texture resource; also the thumbnail name

    void SetItemNoColor(const EyelasheItem& source); // idEyelashe, texName
};

// One make-up colour of the lipstick, eyeshadow, eyeliner or powder palette. Alpha 0 is
// the palette's clear (corrector) entry.
struct LipstickItem : ShopRecord {
    ColorIDRef colorLipstick;
    std::string type = "regular"; // "regular" or "glitter"

    LipstickItem() = default;
    LipstickItem(std::string colorId, float r, float g, float b, float a,
                 std::string type); // makes a new ColorID
};

struct PaternItem : ShopRecord {
    static constexpr int kAtlasCells = 4; // the pattern atlas is 4 x 4 cells
    ColorIDRef colorPatern;
    std::string idPatern = "0";
    std::string materialTextura = "null"; // stencil atlas texture; "null" means no pattern
    int texOffsetX = 0;                   // atlas cell column
    int texOffsetY = 0;                   // atlas cell row
    int position = 0; // where it is stamped; chosen by the player, never by the catalogue
    int size = 0;     // 0: half-size atlas, otherwise full-size

    // idPatern, materialTextura, texOffsetX, texOffsetY, size; position stays, so picking
    // another stencil keeps the place the player chose.
    void SetItemNoColor(const PaternItem& source);
};

struct PiercingItem : ShopRecord {
    std::string idPiercing = "0";
    std::string meshName = "mesh"; // piercing model; "null" means none; also the thumbnail
    bool isSecond_RGB = false;     // colour goes to the model's second material
    bool isRing = true;            // ring (true) or stud (false); note the default
    ColorIDRef colorPiercing;

    void SetItemNoColor(const PiercingItem& source); // idPiercing, meshName, isSecond_RGB, isRing
};

// The four make-up palettes' start colours (each palette's second entry), as a successful
// catalogue read hands them back. A palette not read leaves its slot empty.
struct ShopStartColors {
    std::shared_ptr<LipstickItem> lipstick, eyeshadow, eyeliner, powder;
};

// One entry of the saved-designs list. A date in the year 2000 means "no date".
struct SaveItem : ShopRecord {
    using Date = std::chrono::local_seconds; // local date and time of the save

    int indexName = 0; // the save number in every file name of the design
    std::string userName;
    Date date = DefaultDate();

    static Date DefaultDate();    // 1 January 2000, 00:00
    static bool IsNoDate(Date d); // in the year 2000

    SaveItem() = default;
    SaveItem(int indexName, std::string userName, Date date);
};
