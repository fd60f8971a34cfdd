// PrivacyPolicyLoader: fills and shows the privacy-policy panel: a title, the body, the
// policy's web address and a contact address. Body, address and e-mail come from the text
// resource "privacy_policy", XML in the string-resource form, so the policy changes without
// touching the code:
//
//   <resources>
//     <string name="privacy_policy_link_text"><a>https://...</a></string>  the link
//     <string name="name_of_account">...</string>          appended to the body
//     <string name="privacy_policy_body_text">...</string> appended to the body
//     <string name="email">...</string>                    appended to the e-mail
//   </resources>
//
// A language has a policy of its own in "privacy_policy" + its code ("privacy_policy_de");
// one without falls back to "privacy_policy". The panel loads again on every language
// change (Language_Privacy), each load starting from the texts the scene set.
// Other "string" elements are ignored; a resource that is missing, larger than kLimit, not
// XML, or has a "string" without "name" changes nothing. The panel starts invisible and
// lets touches through until EnablePanel. The first loader stays in force: a second one's
// object is destroyed.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "src/language/LanguageBase.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace eng {
class CanvasGroup;
class Text;
} // namespace eng

namespace glam {
struct PrivacyTexts {
    std::string body, link, email;
};
// Applies the resource's "string" elements to texts (the body and the e-mail appended, the
// link replaced), in document order; false with *why, texts untouched, when it is not XML
// or a "string" has no "name".
bool ReadPrivacyResource(std::string_view xml, PrivacyTexts& texts, std::string* why = nullptr);
} // namespace glam

class PrivacyPolicyLoader : public eng::Component {
  public:
    static constexpr const char* kResource = "privacy_policy";
    static constexpr size_t kLimit = 64 * 1024;

    eng::Ref<eng::CanvasGroup> privacyPanel;
    eng::Ref<eng::Text> privacyPolicyTitleText;
    eng::Ref<eng::Text> privacyPolicyText;
    eng::Ref<eng::Text> privacyPolicyLink;
    eng::Ref<eng::Text> privacyPolicyEmail;
    eng::Ref<eng::SceneObject> contentHolder;
    std::string textPrivacyPolicy;
    std::string linkPrivacyPolicy; // the scene's setting until the resource names one
    std::string emailPrivacyPolicy;
    // The title in the current language (empty: "Privacy Policy").
    std::function<std::string()> titleText;

    static PrivacyPolicyLoader* instance();
    // The resource of a language code: its own when present, else kResource.
    static std::string ResourceFor(std::string_view code);

    void EnablePanel();
    void DisablePanel();
    void GoToSitePrivacyPolicy();
    void GoToEmail();
    eng::Routine LoadPrivacy(); // the current language's resource
    void Reload();              // the title again and a new LoadPrivacy (an older one gives way)
    bool loading() const { return loads_ > 0; }
    bool panelOpen() const;

    void Awake() override;
    void Start() override; // the panel off, the title, LoadPrivacy
    void OnDestroy() override;

  private:
    int loads_ = 0;       // LoadPrivacy routines running
    unsigned latest_ = 0; // the newest load's number: only it applies what it read
    bool second_ = false;
    std::optional<glam::PrivacyTexts> before_; // the texts before the first load
};

// Puts the current language's policy on the panel after every language change.
class Language_Privacy : public LanguageBase {
  public:
    void OnLanguageChange() override;
    void SetList() override { Inicijalizacija(); } // the labels are the table's (RegisterLabel)
};
