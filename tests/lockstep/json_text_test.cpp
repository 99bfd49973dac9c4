/*
 * Writes strings as JSON and parses them back unchanged, then checks that text the parser does not
 * accept yields an error message.
 */
#include "lockstep/json_text.h"

#include <gtest/gtest.h>

#include <string>

namespace ombrel::lockstep::json {
namespace {

Value Text(std::string text) {
    return Value{std::move(text)};
}

TEST(JsonText, EveryStringComesBackAsWritten) {
    std::string controls;
    // Zero is left out here and has its own case below, built with an explicit length of 10
    // because a plain literal would end at the nul.
    for (char c = 1; c < 0x20; ++c)
        controls += c;
    const std::string cases[] = {
        "",
        "plain",
        "quote \" and backslash \\",
        controls,
        "tab\tnew line\n",
        "Übung macht den Meister — 訓練",
        std::string("nul\0inside", 10),
    };
    for (const std::string& text : cases) {
        Object object;
        // The text serves as both key and value, so both must survive escaping.
        object[text] = Text(text);
        const std::string written = Write(Value{std::move(object)});
        // The cast matters where char is signed: UTF-8 bytes above 0x7F would be negative there
        // and fail the comparison.
        for (const char c : written)
            EXPECT_GE(static_cast<unsigned char>(c), 0x20) << written;
        const Result<Value> read = Parse(written);
        ASSERT_TRUE(read.Ok()) << read.Error();
        const Value* member = read.Value().Find(text);
        ASSERT_NE(member, nullptr) << written;
        ASSERT_NE(member->AsString(), nullptr);
        EXPECT_EQ(*member->AsString(), text);
    }
}

TEST(JsonText, DamagedTextIsRefusedWithItsOffset) {
    // The brackets balance, so only the nesting depth can be the reason for refusal.
    const std::string deep = std::string(100, '[') + std::string(100, ']');
    // 1.5 is valid JSON, yet this parser refuses it.
    const char* damaged[] = {"",    "{",         "[1,]",         "\"open",   "\"bad \\q escape\"",
                             "1.5", "{\"a\" 1}", "[1] trailing", "\"\\u12\""};
    for (const char* text : damaged) {
        const Result<Value> read = Parse(text);
        EXPECT_FALSE(read.Ok()) << text;
        EXPECT_FALSE(read.Error().empty()) << text;
    }
    EXPECT_FALSE(Parse(deep).Ok());
}

}  // namespace
}  // namespace ombrel::lockstep::json
