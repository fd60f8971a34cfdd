// DataPopUpText: the texts of one confirmation of the yes/no pop-up, a row of the current
// language's pop-up table (LanguageManager::texts().listPopUpText). The pop-up shows
// `pitanje` and `buttonYes`. Until a language document is read the table holds the three
// default rows: 0 resetting a design, 1 resetting the whole design, 2 deleting a save.
#pragma once
#include <string>
#include <vector>

struct DataPopUpText {
    std::string naslov;    // title
    std::string pitanje;   // question
    std::string buttonNo;  // "No" caption
    std::string buttonYes; // "Yes" caption
    DataPopUpText(std::string title, std::string question, std::string no, std::string yes)
        : naslov(std::move(title)), pitanje(std::move(question)), buttonNo(std::move(no)),
          buttonYes(std::move(yes)) {}
};

inline std::vector<DataPopUpText> DefaultPopUpTexts() {
    return {
        {"Reset design", "Da li zelite da uklonite dizajn sa nokta?", "No", "Yes"},
        {"ResetAll design", "Da li zelite da uklonite dizajn sa cele sake?", "No", "Yes"},
        {"Delete save", "Da li zelite da obrisete save?", "No", "Yes"},
    };
}
