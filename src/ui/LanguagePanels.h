// The two language panels that reach components of this folder: the saved designs'
// (Language_Load: its exit label and the list's entries) and the timed notice's
// (Language_PopUpAlert: the notice's font). The others are in src/language/LanguageBase.h.
#pragma once
#include "src/language/LanguageBase.h"

class Language_Load : public LanguageBase {
  public:
    eng::Ref<eng::Text> exit;          // the back caption; none when the screen has no words there
    eng::Ref<eng::SceneObject> scroll; // the saved-designs list (its Scroll)
    void OnLanguageChange() override;  // exit <- back; the entries re-read their texts
    void SetList() override;
};

class Language_PopUpAlert : public LanguageBase {
  public:
    void OnLanguageChange() override { SetFont(); }
    void SetList() override; // the question label of the PopUpInfo on this object
};
