/*
 * Checks the XML helpers built on pugixml: loading with the line and column of a break, readers
 * for required parts, and writing a document to text. A reader that fails returns an empty value
 * and puts a message with the element's path into the error string.
 */
#include "engine/io/Xml.h"

#include <gtest/gtest.h>

using namespace eng;

// Lines and columns count from 1, and columns count characters: in the second text the two letters
// take columns 1 and 2 and the unquoted 1 sits at 8, though it is the tenth byte of its line.
TEST(Xml, LoadReportsLineAndColumnOfTheBreak) {
    struct Case {
        std::string text;
        int line, column;
    } cases[] = {
        {"<Shop>\n  <Hair>\n</Shop>", 3, 3}, // closing tag of the wrong element
        {"<a>\n\xC5\xA1\xC5\xA1<b x=1/></a>", 2,
         8}, // at the unquoted value; two-byte letters count once
        {"<a></a><", 1, 8},
        {"", 1, 1},
    };
    for (const Case& c : cases) {
        pugi::xml_document doc;
        auto r = Xml::Load(doc, c.text);
        EXPECT_FALSE(r) << c.text;
        EXPECT_EQ(r.line, c.line) << c.text;
        EXPECT_EQ(r.column, c.column) << c.text;
        // rfind with position 0 is a prefix test.
        EXPECT_EQ(r.error.rfind("line " + std::to_string(c.line) + ", column ", 0), 0u) << r.error;
    }
    pugi::xml_document doc;
    auto ok = Xml::Load(doc, "\xEF\xBB\xBF<Shop><Hair id=\"h1\"/></Shop>");
    EXPECT_TRUE(ok) << ok.error;
    EXPECT_STREQ(doc.child("Shop").child("Hair").attribute("id").value(), "h1");
}

TEST(Xml, RequiredPartsNameTheElementPath) {
    pugi::xml_document doc;
    ASSERT_TRUE(Xml::Load(doc, R"(<Shop><Brow id="b" positionY="0.25"/><Hair>
        <Item id="1" size="3"/><Item id="2"/><Other/><Item id="3" size="12x" meshName=""/>
        </Hair></Shop>)"));
    pugi::xml_node hair = doc.child("Shop").child("Hair");
    pugi::xml_node third = hair.find_child_by_attribute("Item", "id", "3");
    // The index counts siblings of the same name from 1, so Other does not count; a name that
    // occurs once gets no index.
    EXPECT_EQ(Xml::Path(third), "Shop/Hair/Item[3]");
    EXPECT_EQ(Xml::Path(hair.child("Other")), "Shop/Hair/Other");
    EXPECT_EQ(Xml::Path(hair), "Shop/Hair");

    std::string error;
    EXPECT_EQ(Xml::RequiredInt(hair.first_child(), "size", &error), 3);
    EXPECT_EQ(Xml::RequiredFloat(doc.child("Shop").child("Brow"), "positionY", &error), 0.25f);
    EXPECT_EQ(Xml::RequiredString(third, "meshName", &error), ""); // present but empty
    // Readers that succeed write no message.
    EXPECT_TRUE(error.empty());

    struct Case {
        // A callable, so that the read runs in the loop after error was cleared.
        std::function<bool()> read;
        const char* error;
    } cases[] = {
        {[&] { return !Xml::RequiredInt(third, "size", &error); },
         R"(Shop/Hair/Item[3]: attribute "size" is not an integer: "12x")"},
        {[&] { return !Xml::RequiredFloat(third, "size", &error); },
         R"(Shop/Hair/Item[3]: attribute "size" is not a number: "12x")"},
        {[&] { return !Xml::RequiredString(hair.child("Item").next_sibling(), "size", &error); },
         R"(Shop/Hair/Item[2]: attribute "size" is missing)"},
        {[&] { return !Xml::RequiredChild(hair, "COLOR", &error); },
         R"(Shop/Hair: element "COLOR" is missing)"},
        {[&] { return !Xml::RequiredChild(doc, "Catalogue", &error); },
         R"(document: element "Catalogue" is missing)"},
    };
    for (const Case& c : cases) {
        error.clear();
        EXPECT_TRUE(c.read());
        EXPECT_EQ(error, c.error);
    }
}

TEST(Xml, ToStringWritesAReadableDocumentBack) {
    pugi::xml_document doc;
    auto root = doc.append_child("SaveItems");
    auto item = root.append_child("saveItem");
    item.append_attribute("indexName") = "2";
    item.append_attribute("userName") = "a \"b\" & <c>";
    std::string text = Xml::ToString(doc);
    EXPECT_EQ(text.rfind("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<SaveItems>\n  <saveItem", 0),
              0u)
        << text;
    pugi::xml_document back;
    ASSERT_TRUE(Xml::Load(back, text));
    // Quotes, ampersand and angle brackets have to be escaped on writing to come back the same.
    EXPECT_STREQ(back.child("SaveItems").child("saveItem").attribute("userName").value(),
                 "a \"b\" & <c>");
    // Passing false leaves out the XML declaration.
    EXPECT_EQ(Xml::ToString(doc, false).rfind("<SaveItems>", 0), 0u);
}
