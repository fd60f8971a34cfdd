// DeletableSaveItem: what the yes/no pop-up asks of the saved design marked for deletion
// (Shared().scrollLoadForDelete). The saved-designs list entry derives from it; an entry
// that goes away while marked unmarks itself, so the pop-up never calls a destroyed one.
#pragma once
#include "src/core/SharedState.h"

class DeletableSaveItem {
  public:
    virtual ~DeletableSaveItem() {
        if (Shared().scrollLoadForDelete == this) Shared().scrollLoadForDelete = nullptr;
    }
    virtual void DeleteItemData() = 0; // deletes the design's files and its entry

  protected:
    DeletableSaveItem() = default;
    DeletableSaveItem(const DeletableSaveItem&) = default;
    DeletableSaveItem& operator=(const DeletableSaveItem&) = default;
};
