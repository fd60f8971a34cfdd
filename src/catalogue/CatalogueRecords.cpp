/*
 * Builds records together with a colour of their own, copies a record's shape without its colour,
 * finds a colour in a list and tells real save dates from the one that means none. The
 * constructors taking channels make a new ColorID, so its pointer matches nothing already in a
 * catalogue list; CatalogueIndexOf bridges that gap by falling back to ids. The SetItemNoColor
 * methods overwrite the target's fields in place, so pointers to the target stay valid.
 */
#include "src/catalogue/CatalogueRecords.h"

#include <utility>

ColorID::ColorID(std::string id, float r, float g, float b, float a)
    : idColor(std::move(id)), color{r, g, b, a} {}

std::shared_ptr<const ColorID> ColorID::Custom(const eng::Color& c) {
    return std::make_shared<const ColorID>(std::string(kCustomId), c.r, c.g, c.b, c.a);
}

std::optional<size_t> CatalogueIndexOf(std::span<const ColorIDRef> list, const ColorIDRef& colour) {
    if (!colour) return std::nullopt;
    // The pointer pass covers the whole list before ids are tried, so the very record wins over an
    // earlier entry with the same id. With ids 5, 5 and the second entry passed in, the result is
    // 1, where an id search alone would give 0.
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i] == colour) return i;
    if (colour->IsCustom()) return std::nullopt; // even if a list had an entry of that name
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i] && list[i]->idColor == colour->idColor) return i;
    return std::nullopt;
}

void HairItem::SetItemNoColor(const HairItem& source) {
    idHair = source.idHair;
    meshName = source.meshName;
    isOverFace = source.isOverFace;
}

BrowItem::BrowItem(std::string id, float positionY_, std::string colorId, float r, float g, float b,
                   float a)
    : idBrow(std::move(id)), positionY(positionY_),
      colorBrow(std::make_shared<const ColorID>(std::move(colorId), r, g, b, a)) {}

void BrowItem::SetItemNoColor(const BrowItem& source) {
    idBrow = source.idBrow;
    positionY = source.positionY;
}

EyeItem::EyeItem(std::string colorId, float r, float g, float b, float a)
    : colorEye(std::make_shared<const ColorID>(std::move(colorId), r, g, b, a)) {}

void EyelasheItem::SetItemNoColor(const EyelasheItem& source) {
    idEyelashe = source.idEyelashe;
    texName = source.texName;
}

LipstickItem::LipstickItem(std::string colorId, float r, float g, float b, float a,
                           std::string type_)
    : colorLipstick(std::make_shared<const ColorID>(std::move(colorId), r, g, b, a)),
      type(std::move(type_)) {}

void PaternItem::SetItemNoColor(const PaternItem& source) {
    idPatern = source.idPatern;
    materialTextura = source.materialTextura;
    texOffsetX = source.texOffsetX;
    texOffsetY = source.texOffsetY;
    size = source.size;
}

void PiercingItem::SetItemNoColor(const PiercingItem& source) {
    idPiercing = source.idPiercing;
    meshName = source.meshName;
    isSecond_RGB = source.isSecond_RGB;
    isRing = source.isRing;
}

SaveItem::Date SaveItem::DefaultDate() {
    using namespace std::chrono;
    return local_days{year{2000} / January / 1};
}

bool SaveItem::IsNoDate(Date d) {
    using namespace std::chrono;
    // Rounding down to the day drops the time, so 31 December 2000 at 23:59:59 still counts as no
    // date, and midnight on 1 January 2001 does not.
    return year_month_day{floor<days>(d)}.year() == year{2000};
}

SaveItem::SaveItem(int indexName_, std::string userName_, Date date_)
    : indexName(indexName_), userName(std::move(userName_)), date(date_) {}
