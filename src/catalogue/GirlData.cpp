/*
 * Builds the appearance records and gives access by name to the face-shape weights. A new SkinData
 * fills its table from the parallel arrays in GlobalVariables, and later reads and writes of a
 * weight go through the linear search in GetItem. A new GirlData also gets a record for every
 * piercing slot.
 */
#include "src/catalogue/GirlData.h"

#include "src/core/GlobalVariables.h"

#include <stdexcept>
#include <utility>

SkinItem::SkinItem(std::string n, float v, int i, int ip)
    : name(std::move(n)), index(i), indexPiercing(ip), value(v) {}

SkinData::SkinData() {
    dicSkinParam.reserve(GlobalVariables::kSkinParamCount);
    // Entry k takes its name and both indices from slot k of three arrays, so their orders must
    // match.
    for (int k = 0; k < GlobalVariables::kSkinParamCount; ++k)
        dicSkinParam.emplace_back(GlobalVariables::skinParamNames[k], 0.f,
                                  GlobalVariables::skinParamIndex[k],
                                  GlobalVariables::skinPiercingParamIndex[k]);
}

SkinItem& SkinData::GetItem(std::string_view name) {
    for (SkinItem& item : dicSkinParam)
        if (item.name == name) return item;
    throw std::out_of_range("SkinData: no face-shape parameter \"" + std::string(name) + "\"");
}

const SkinItem& SkinData::GetItem(std::string_view name) const {
    // The cast lets both overloads share one search, which itself changes nothing.
    return const_cast<SkinData*>(this)->GetItem(name);
}

void SkinData::SetParam(std::string_view name, float value) {
    GetItem(name).value = value;
}

float SkinData::GetParam(std::string_view name) const {
    return GetItem(name).value;
}

SkinItem& SkinData::SetParamGetIndex(std::string_view name, float value) {
    SkinItem& item = GetItem(name);
    item.value = value;
    return item;
}

int SkinData::GetIndex(std::string_view name) const {
    return GetItem(name).index;
}

void SkinData::SetSkinData(const SkinData& data) {
    texName = data.texName;
    for (const std::string& name : GlobalVariables::skinParamNames)
        SetParam(name, data.GetParam(name));
}

GirlData::GirlData() {
    // Array elements start as null pointers, and ReadPiercing writes through every slot.
    for (auto& p : listPiercingItem)
        p = std::make_shared<PiercingItem>();
}
