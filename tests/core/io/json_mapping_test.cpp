/*
 * Checks the mapping between described C++ records and JSON: RecordToText writes a record,
 * ParseRecord reads one back, and FillTwins derives enum members from the text members beside
 * them. The record types here are samples whose BOOST_DESCRIBE lines tell the mapping which
 * members exist. Tests compare a record with its own round trip, and the directly written text
 * with that of RecordToDocument. Refusals are expected as JsonError, with a path that starts at
 * the name the caller passed in.
 */
#include "core/io/json_mapping.h"

#include <gtest/gtest.h>
#include <boost/describe.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace ombrel::io {
namespace {

enum class Colour { NONE, RED, GREEN, MagicBlue };
BOOST_DESCRIBE_ENUM(Colour, NONE, RED, GREEN, MagicBlue)

struct Item {
    // Kind is the text that travels in JSON and KindEnum its twin, which FillTwins computes from
    // it. Paint in Crate has no text beside it, so that enum is itself written by name.
    std::string Kind;
    Colour KindEnum = Colour::NONE;
    std::int32_t Amount = 0;
};
BOOST_DESCRIBE_STRUCT(Item, (), (Kind, KindEnum, Amount))

struct Base {
    std::int64_t Stamp = 0;
};
BOOST_DESCRIBE_STRUCT(Base, (), (Stamp))

struct Crate : Base {
    std::string Name;
    float Weight = 0;
    bool Open = false;
    Colour Paint = Colour::NONE;
    std::vector<Item> Items;
    std::vector<std::int32_t> Numbers;
    std::optional<std::string> Label;
    Item Main;
};
// The mapping reaches members through this list, and Stamp through the named base. A member added
// to Crate but not here would be neither written nor read.
BOOST_DESCRIBE_STRUCT(Crate, (Base), (Name, Weight, Open, Paint, Items, Numbers, Label, Main))

TEST(JsonMapping, RoundTripKeepsEveryFieldAndExactIntegers) {
    Crate crate;
    crate.Stamp = 9007199254740993;  // not representable as a double
    crate.Name = "box \"one\"\n";
    crate.Weight = 0.3f;
    crate.Open = true;
    crate.Paint = Colour::MagicBlue;
    crate.Items = {{"RED", Colour::RED, 2}, {"GREEN", Colour::GREEN, -1}};
    crate.Numbers = {10, 20, 50};
    crate.Label = "";
    crate.Main = {"NONE", Colour::NONE, 7};

    std::string text = RecordToText(crate);
    EXPECT_NE(text.find("\"Weight\":0.3"), std::string::npos) << text;
    EXPECT_NE(text.find("\"Paint\":\"MagicBlue\""), std::string::npos) << text;
    EXPECT_EQ(text.find("KindEnum"), std::string::npos) << "derived fields stay off the wire: " << text;

    Crate back = ParseRecord<Crate>(text, "crate");
    EXPECT_EQ(back.Stamp, crate.Stamp);
    EXPECT_EQ(back.Name, crate.Name);
    EXPECT_EQ(back.Weight, crate.Weight);
    EXPECT_TRUE(back.Open);
    EXPECT_EQ(back.Paint, Colour::MagicBlue);
    ASSERT_EQ(back.Items.size(), 2u);
    EXPECT_EQ(back.Items[1].Amount, -1);
    // The sender had GREEN here, yet the parsed twin holds its default: a caller that needs twins
    // runs FillTwins after ParseRecord.
    EXPECT_EQ(back.Items[1].KindEnum, Colour::NONE) << "twins are not read from JSON";
    EXPECT_EQ(back.Numbers, crate.Numbers);
    ASSERT_TRUE(back.Label.has_value());
    EXPECT_EQ(*back.Label, "") << "an empty text is not an absent one";
    EXPECT_EQ(back.Main.Amount, 7);
    EXPECT_EQ(RecordToText(back), text);
}

TEST(JsonMapping, AbsentKeysKeepDefaultsAndUnknownKeysAreIgnored) {
    // Surplus and the top-level KindEnum are no members of Crate, so both are skipped, even though
    // Item has a KindEnum. A null for Label reads as absent.
    auto crate =
        ParseRecord<Crate>(R"({"Name":"x","Surplus":[1,2],"Label":null,"Weight":3,"KindEnum":2})", "crate");
    EXPECT_EQ(crate.Name, "x");
    EXPECT_EQ(crate.Weight, 3.0f) << "an integer is accepted for a float";
    EXPECT_TRUE(crate.Items.empty());
    EXPECT_FALSE(crate.Label.has_value());
    EXPECT_EQ(crate.Stamp, 0);
    EXPECT_EQ(RecordToText(crate).find("Label"), std::string::npos) << "an absent optional is not written";
}

TEST(JsonMapping, FaultsNameTheFieldPath) {
    struct Case {
        const char* text;
        const char* expected;
    };
    // Expected texts are substrings of the message, with array positions counted from 0.
    // 4294967296 fits 64 bits but not the 32 of Amount; 18446744073709551615 exceeds even a signed
    // 64-bit Stamp and gets a message of its own. The line break in the Paint value must come out
    // as a question mark, so that one error stays on one line. Broken syntax has no field to name,
    // so it reports the root.
    const Case cases[] = {
        {R"({"Items":[{"Amount":1},{"Amount":"2"}]})", "crate.Items[1].Amount: expected an integer"},
        {R"({"Items":[{"Amount":2.5}]})", "crate.Items[0].Amount: expected an integer"},
        {R"({"Items":[{"Amount":4294967296}]})",
         "crate.Items[0].Amount: the integer 4294967296 does not fit"},
        {R"({"Paint":"magicblue"})", "crate.Paint: \"magicblue\" is not a known name"},
        {R"({"Paint":"RED\nforged log line"})", "crate.Paint: \"RED?forged log line\" is not"},
        {R"({"Open":1})", "crate.Open: expected true or false"},
        {R"({"Main":[]})", "crate.Main: expected an object"},
        {R"({"Numbers":{}})", "crate.Numbers: expected an array"},
        {R"({"Stamp":18446744073709551615})", "crate.Stamp: the integer is too large"},
        {R"({"Name":"x",)", "crate: malformed JSON"},
        {R"([1])", "crate: expected an object"},
    };
    for (const auto& c : cases) {
        try {
            ParseRecord<Crate>(c.text, "crate");
            ADD_FAILURE() << "accepted " << c.text;
        } catch (const JsonError& error) {
            EXPECT_NE(std::string(error.what()).find(c.expected), std::string::npos)
                << c.text << " gave: " << error.what();
        }
    }
}

TEST(JsonMapping, DeeplyNestedHostileDocumentsAreRefusedWithoutHarm) {
    // The brackets balance, so depth is what is on trial: 200000 levels must end in JsonError, not
    // in an exhausted stack. The second document puts the same nesting below a known member.
    std::string deep(200000, '[');
    deep += std::string(200000, ']');
    EXPECT_THROW(ParseRecord<Crate>(deep, "crate"), JsonError);
    std::string nested = R"({"Main":)" + deep + "}";
    EXPECT_THROW(ParseRecord<Crate>(nested, "crate"), JsonError);
}

TEST(JsonMapping, TwinsAreFilledByExactMemberName) {
    std::vector<Item> items = {{"RED", Colour::NONE, 0}, {"MagicBlue", Colour::NONE, 0}};
    FillTwins(items, "Items");
    EXPECT_EQ(items[0].KindEnum, Colour::RED);
    EXPECT_EQ(items[1].KindEnum, Colour::MagicBlue);

    // Matching is exact: other case, a trailing blank or an empty text is refused rather than
    // mapped to a default.
    for (const char* bad : {"red", "", "RED ", "MAGICBLUE"}) {
        Item item{bad, Colour::GREEN, 0};
        try {
            FillTwins(item, "Item");
            ADD_FAILURE() << "accepted \"" << bad << "\"";
        } catch (const JsonError& error) {
            EXPECT_NE(std::string(error.what()).find("Item.Kind"), std::string::npos) << error.what();
        }
    }
    std::optional<std::string> absent;
    Colour twin = Colour::RED;
    EXPECT_THROW(FillTwinFromOptional(twin, absent, "Label"), JsonError);
}

struct Reading {
    double Value = 0;
    std::optional<std::int32_t> Count;
    std::vector<std::vector<std::string>> Rows;
};
BOOST_DESCRIBE_STRUCT(Reading, (), (Value, Count, Rows))

// Texts are written straight from the records; they must come out exactly as the document's.
TEST(JsonMapping, TextIsTheDocumentsTextByteForByte) {
    const char* texts[] = {"",
                           "plain",
                           "quote \" back \\ slash",
                           "\b\f\n\r\t",
                           "\x01\x1f\x7f",
                           "caf\xc3\xa9 \xe2\x82\xac",
                           "stray \xff byte \xc3",
                           "\xe2\x82"};
    // Each text passes through three places: a plain member, an optional and a member of an array
    // element. The list mixes escapes, control bytes, complete UTF-8 and broken sequences; its
    // last entry is the three-byte sequence used above it without its final byte.
    for (const char* name : texts) {
        Crate crate;
        crate.Name = name;
        crate.Label = name;
        crate.Items = {{name, Colour::NONE, -7}, {"RED", Colour::RED, 2147483647}};
        EXPECT_EQ(RecordToText(crate), RecordToDocument(crate).Text()) << name;
    }
    for (float weight : {0.0f, -0.0f, 0.3f, 1.0f, 1e-7f, 3.4e38f, 123456789.0f, -2.5f}) {
        Crate crate;
        crate.Weight = weight;
        crate.Stamp = -9007199254740993;
        EXPECT_EQ(RecordToText(crate), RecordToDocument(crate).Text()) << weight;
    }
    for (double value : {0.1, 1e21, 1e-5, 123.456, -1e300, 5e-324}) {
        Reading reading{value, std::nullopt, {{}, {"a", "b"}}};
        EXPECT_EQ(RecordToText(reading), RecordToDocument(reading).Text()) << value;
        reading.Count = 0;
        EXPECT_EQ(RecordToText(reading), RecordToDocument(reading).Text()) << value;
    }
    std::vector<Item> list = {{"GREEN", Colour::GREEN, 1}};
    EXPECT_EQ(RecordToText(list), RecordToDocument(list).Text());
}

TEST(JsonMapping, DocumentsExposeMembersByPath) {
    auto document = JsonDocument::Parse(R"({"A":{"B":[{"C":"x"}]}})", "reply");
    // The path starts with the name given to Parse; Get appends a dot and the key, At the index in
    // brackets. For a missing key Find answers with an empty optional, while Get throws.
    auto c = document.Root().Get("A").Get("B").At(0).Get("C");
    EXPECT_EQ(c.Path(), "reply.A.B[0].C");
    EXPECT_EQ(c.String(), "x");
    EXPECT_FALSE(document.Root().Find("Z").has_value());
    EXPECT_THROW(document.Root().Get("Z"), JsonError);
    EXPECT_THROW(document.Root().Get("A").Get("B").At(1), JsonError);
}

}  // namespace
}  // namespace ombrel::io
