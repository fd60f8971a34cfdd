/*
 * Loads the policy for the chosen language on a background task, parses it on a copy of the
 * scene's own texts and only then fills the members and labels. Start and every language change go
 * through Reload, which may start a load while an older one still waits; a running number decides
 * which may apply its result. The loader in force is kept in the services state, where
 * Language_Privacy finds it.
 */
#include "src/services/PrivacyPolicyLoader.h"

#include "engine/core/Async.h"

#include "engine/core/Application.h"
#include "engine/core/Escape.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/io/Resources.h"
#include "engine/io/Xml.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "src/language/LanguageManager.h"
#include "src/services/ServicesState.h"

#include <future>
#include <optional>
#include <utility>

namespace glam {
namespace {
// The text of an element and everything in it (markup inside the body keeps its words).
std::string InnerText(pugi::xml_node n) {
    std::string out;
    for (pugi::xml_node c = n.first_child(); c; c = c.next_sibling()) {
        // Walks depth first in document order, so "see " followed by an element holding "our" and
        // then " site" gives "see our site". Other node types, such as comments, add nothing.
        if (c.type() == pugi::node_pcdata || c.type() == pugi::node_cdata)
            out += c.value();
        else if (c.type() == pugi::node_element)
            out += InnerText(c);
    }
    return out;
}
} // namespace

bool ReadPrivacyResource(std::string_view xml, PrivacyTexts& texts, std::string* why) {
    pugi::xml_document doc;
    const eng::Xml::LoadResult r = eng::Xml::Load(doc, xml);
    if (!r) {
        if (why) *why = "not XML: " + r.error;
        return false;
    }
    pugi::xml_node root = doc.document_element();
    if (!root) {
        if (why) *why = "no root element";
        return false;
    }
    // Work goes into a copy, so an error at a later element leaves the caller's texts as they
    // were.
    PrivacyTexts out = texts;
    for (pugi::xml_node s = root.child("string"); s; s = s.next_sibling("string")) {
        pugi::xml_attribute name = s.attribute("name");
        if (!name) {
            if (why) *why = eng::Xml::Path(s) + " has no \"name\"";
            return false;
        }
        const std::string_view n = name.value();
        // The link is replaced and the others are appended, so several body elements join in
        // document order with no separator added. A link element without an "a" child gives an
        // empty link.
        if (n == "privacy_policy_link_text")
            out.link = InnerText(s.child("a"));
        else if (n == "name_of_account" || n == "privacy_policy_body_text")
            out.body += InnerText(s);
        else if (n == "email")
            out.email += InnerText(s);
    }
    texts = std::move(out);
    return true;
}
} // namespace glam

PrivacyPolicyLoader* PrivacyPolicyLoader::instance() {
    return glam::Services().privacy.get();
}

std::string PrivacyPolicyLoader::ResourceFor(std::string_view code) {
    std::string own = std::string(kResource) + std::string(code);
    return !code.empty() && eng::Resources::HasText(own) ? own : std::string(kResource);
}

void PrivacyPolicyLoader::Awake() {
    if (PrivacyPolicyLoader* first = instance(); first && first != this) {
        second_ = true;
        scene().Destroy(&sceneObject());
        return;
    }
    glam::Services().privacy = this;
}

void PrivacyPolicyLoader::OnDestroy() {
    // A second loader must not clear the registration of the first when its object goes.
    if (!second_ && instance() == this) glam::Services().privacy = nullptr;
}

void PrivacyPolicyLoader::Start() {
    // Awake only marks a second loader for destruction, so its Start may still run; without this
    // test it would load as well.
    if (second_) return;
    DisablePanel();
    Reload();
}

void PrivacyPolicyLoader::Reload() {
    if (second_) return;
    if (eng::Text* t = privacyPolicyTitleText.get())
        t->text = titleText ? titleText() : std::string("Privacy Policy");
    StartRoutine(LoadPrivacy());
}

void Language_Privacy::OnLanguageChange() {
    if (PrivacyPolicyLoader* l = PrivacyPolicyLoader::instance()) l->Reload();
}

void PrivacyPolicyLoader::DisablePanel() {
    if (eng::CanvasGroup* g = privacyPanel.get()) {
        g->alpha = 0;
        g->interactable = false;
        g->blocksRaycasts = false;
    }
}

void PrivacyPolicyLoader::EnablePanel() {
    if (eng::CanvasGroup* g = privacyPanel.get()) {
        g->alpha = 1;
        g->interactable = true;
        g->blocksRaycasts = true;
    }
}

bool PrivacyPolicyLoader::panelOpen() const {
    const eng::CanvasGroup* g = privacyPanel.get();
    // Both values are tested because EnablePanel and DisablePanel switch them together: a visible
    // panel that lets touches through does not count as open.
    return g && g->alpha > 0 && g->blocksRaycasts;
}

void PrivacyPolicyLoader::GoToSitePrivacyPolicy() {
    eng::Application::OpenURL(linkPrivacyPolicy);
}

void PrivacyPolicyLoader::GoToEmail() {
    eng::Application::OpenURL("mailto:" + emailPrivacyPolicy);
}

eng::Routine PrivacyPolicyLoader::LoadPrivacy() {
    ++loads_;
    // Makes every older load stale. If load 1 is waiting when the language changes, load 2 sets
    // latest_ to 2, and load 1 then finds 1 != 2 and ends.
    const unsigned number = ++latest_;
    // The destructor lowers the count on every way out, early co_return included, so loading()
    // cannot stay true after a failed load.
    struct Done {
        int* running;
        ~Done() { --*running; }
    } done{&loads_};
    // Taken once, before anything is applied. Starting a later load from the current members would
    // append the new language's body to the previous one's.
    if (!before_)
        before_ = glam::PrivacyTexts{textPrivacyPolicy, linkPrivacyPolicy, emailPrivacyPolicy};
    // 1. Read in the background, looked at once a frame (at the fixed clock of replays and
    // tests the frame waits for it, so a run does not depend on the machine's speed).
    const std::string code = LanguageManager::chosenLanguage();
    std::future<std::pair<std::string, std::optional<std::string>>> load =
        eng::StartAsync([code] {
            std::string name = ResourceFor(code);
            std::optional<std::string> text = eng::Resources::LoadText(name, kLimit);
            // The name travels with the text because ResourceFor may have fallen back; the error
            // message then names the resource really tried.
            return std::pair{std::move(name), std::move(text)};
        });
    co_await eng::WaitUntil{[&load] {
        if (eng::Time::fixedStep() > 0) load.wait();
        return load.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
    }};
    const auto [name, text] = load.get();
    // Tested before the errors too, so a stale load neither changes the texts nor logs a failure.
    if (number != latest_) co_return; // a later language's load is under way
    if (!text) {
        eng::Log::Error("Privacy policy: the resource \"" + eng::Escaped(name) +
                        "\" is missing or cannot be read");
        co_return;
    }
    // 2.
    glam::PrivacyTexts t = *before_;
    std::string why;
    if (!glam::ReadPrivacyResource(*text, t, &why)) {
        eng::Log::Error("Privacy policy: the resource is broken: " + eng::Escaped(why));
        co_return;
    }
    // Reached only after a complete parse, so the three members change together or not at all.
    textPrivacyPolicy = t.body;
    linkPrivacyPolicy = t.link;
    emailPrivacyPolicy = t.email;
    // 3.
    if (eng::Text* l = privacyPolicyLink.get()) l->text = linkPrivacyPolicy;
    if (eng::Text* b = privacyPolicyText.get()) b->text = textPrivacyPolicy;
    if (eng::Text* e = privacyPolicyEmail.get()) e->text = emailPrivacyPolicy;
    // 4. The layout rebuilt for the new texts.
    eng::SceneObject* holder = contentHolder.get();
    if (!holder) co_return;
    // Switched off, on, off and on again with a frame between the steps. The holder is fetched
    // anew after each wait because it may have been destroyed meanwhile. loading() stays true
    // until the last step.
    holder->SetActive(false);
    co_await eng::NextFrame{};
    if ((holder = contentHolder.get())) holder->SetActive(true);
    co_await eng::NextFrame{};
    if ((holder = contentHolder.get())) holder->SetActive(false);
    co_await eng::NextFrame{};
    if ((holder = contentHolder.get())) holder->SetActive(true);
}
