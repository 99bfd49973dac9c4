// Reading the replay out of a posted form: the form the game's HTTP client builds, and the ways a
// form can fail to hold together.
#include "server/net/multipart_form.h"

#include <gtest/gtest.h>

#include <string>

namespace ombrel::server::net {
namespace {

// The delimiter lines in a body put two more dashes before this value, hence six there against
// four here.
const std::string kType = "multipart/form-data; boundary=----b0und";

// Opens with the delimiter line but writes no closing one: the caller adds that, or leaves it out
// to get an unfinished form.
std::string Part(const std::string& disposition, const std::string& content) {
    return "------b0und\r\nContent-Disposition: " + disposition +
           "\r\nContent-Type: multipart/form-data\r\n\r\n" + content + "\r\n";
}

TEST(MultipartForm, FindsTheFilePartAmongOthersWithItsBytesIntact) {
    // The length is passed because the bytes hold a zero, where a plain literal would stop. The
    // line break followed by two dashes looks like the start of a delimiter and must not end the
    // part.
    const std::string bytes("\x1f\x8b\r\n--not-a-boundary\0tail", 26);
    const std::string body = "preamble\r\n" + Part(R"(form-data; name="note")", "hello") +
                             Part(R"(form-data; filename="file"; name="file")", bytes) + "------b0und--\r\n";
    auto part = FormFilePart(kType, body, "file");
    ASSERT_TRUE(part);
    EXPECT_EQ(std::string(*part), bytes) << "a name inside filename= is not the part's name";
    EXPECT_EQ(FormFilePart(R"(Multipart/Form-Data; boundary="----b0und")", body, "file"), part)
        << "a quoted boundary and any case of the type";
}

TEST(MultipartForm, RefusesFormsThatDoNotHoldTogether) {
    // Well formed under kType, so the cases that reuse it can be refused only for their type line.
    const std::string good = Part(R"(form-data; name="file")", "abc") + "------b0und--\r\n";
    struct Case {
        const char* what;
        std::string type;
        std::string body;
    };
    // The overlong boundary has 71 characters, one more than the 70 that RFC 2046 allows. The
    // later cases keep the right type and spoil the body instead.
    const Case cases[] = {
        {"not a form", "application/octet-stream", good},
        {"no boundary", "multipart/form-data", good},
        {"an overlong boundary", "multipart/form-data; boundary=" + std::string(71, 'x'), good},
        {"another boundary", "multipart/form-data; boundary=other", good},
        {"no such part", kType, Part(R"(form-data; name="other")", "abc") + "------b0und--\r\n"},
        {"a part never closed", kType, Part(R"(form-data; name="file")", "abc")},
        {"headers that never end", kType, "------b0und\r\nContent-Disposition: form-data; name=\"file\""},
        {"an empty body", kType, ""},
    };
    // EXPECT lets the remaining cases run after one fails, and the label tells which it was.
    for (const Case& c : cases)
        EXPECT_FALSE(FormFilePart(c.type, c.body, "file")) << c.what;
}

}  // namespace
}  // namespace ombrel::server::net
