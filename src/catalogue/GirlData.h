// Appearance records: the girl's whole look (GirlData), her 22 face-shape values
// (SkinData) and one such value (SkinItem).
// GirlData owns its model records; their colour fields point at shared ColorIDs (from the
// catalogue or a design document) that nobody changes. Like the catalogue records these
// are reference objects, held by std::shared_ptr and never copied.
#pragma once
#include "src/catalogue/CatalogueRecords.h"

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// One face-shape parameter: its blend-shape indices and its weight (applied unscaled).
struct SkinItem {
    std::string name;
    int index = 0;         // head mesh (both eye meshes for EyeDialation and EyeSize)
    int indexPiercing = 0; // piercing-zones mesh
    float value = 0;

    SkinItem() = default;
    SkinItem(std::string n, float v, int i, int ip);
};

// A face-shape parameter set: one entry per name of GlobalVariables::skinParamNames, in
// that order, value 0 when new. Looking up a name outside that table is a programming
// error and throws std::out_of_range naming it.
struct SkinData : ShopRecord {
    std::string texName;                // face texture this preset belongs to; empty when new
    std::vector<SkinItem> dicSkinParam; // keyed by SkinItem::name, in table order

    SkinData();
    void SetParam(std::string_view name, float value);
    float GetParam(std::string_view name) const;
    SkinItem& SetParamGetIndex(std::string_view name, float value); // sets, returns the entry
    SkinItem& GetItem(std::string_view name);
    const SkinItem& GetItem(std::string_view name) const;
    int GetIndex(std::string_view name) const; // head-mesh blend-shape index
    void SetSkinData(const SkinData& data);    // texName and the 22 values; indices stay
};

class GirlData : public ShopRecord {
  public:
    static constexpr int kPiercingCount = 16; // one per PiercingPozition

    std::string faceType = "FaceEuropeTexture";
    std::shared_ptr<SkinData> skinData = std::make_shared<SkinData>();
    std::shared_ptr<HairItem> hairItem = std::make_shared<HairItem>();
    std::shared_ptr<BrowItem> browItem = std::make_shared<BrowItem>();
    std::shared_ptr<EyeItem> eyeItem = std::make_shared<EyeItem>();
    std::shared_ptr<EyelasheItem> eyelasheItem = std::make_shared<EyelasheItem>();
    std::shared_ptr<PaternItem> paternItem = std::make_shared<PaternItem>();
    std::array<std::shared_ptr<PiercingItem>, kPiercingCount> listPiercingItem; // by position

    GirlData();
};
