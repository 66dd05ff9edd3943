/*
 * Checks how sync lines are read, both as JSON text and as BSON. Valid ops lines go through
 * parseTextLine and are compared with a simple decoder built here on the JSON library, while
 * readOpsLine is called separately to see whether the direct reading took the line or declined it.
 * Malformed lines must be declined by readOpsLine and then refused by parseTextLine with an
 * ExtensionError. The last test feeds the same bad names and data to the text and binary parsers
 * and expects the same kind of refusal from both.
 */
#include "sync_extension/ops_line_reader.h"
#include "sync_extension/sqlite_util.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <tuple>

using nlohmann::json;
using sync_extension::OpsLine;

namespace {

// What the tree decoder makes of an ops line: the data as the JSON library writes the parsed
// object (keys sorted, compact), the oracle for the direct reading.
OpsLine treeDecoded(const std::string &text)
{
    // The library keeps the last value of a repeated name, which is what the duplicate cases below
    // are measured against: a bucket given as "b0" and then "b1" becomes "b1".
    const json body = json::parse(text)["ops"];
    OpsLine line;
    line.bucket = body["bucket"].get<std::string>();
    for (const json &entry : body["ops"]) {
        sync_extension::SyncOp op;
        // The op id travels as a JSON string, so it is converted from text and not read as a JSON
        // number.
        op.opId = std::stoll(entry["op_id"].get<std::string>());
        op.put = entry["op"] == "PUT";
        op.table = entry["table"].get<std::string>();
        op.id = entry["id"].get<std::string>();
        // A delete leaves data at its default even when the line carries some, so the case of a
        // delete with {"x":1} expects that data to be dropped.
        if (op.put)
            op.data = entry["data"].dump();
        line.ops.push_back(op);
    }
    return line;
}

void expectSame(const OpsLine &actual, const OpsLine &expected, const char *name)
{
    EXPECT_EQ(actual.bucket, expected.bucket) << name;
    // Guards the indexing below. A failed ASSERT returns from this helper only, so the caller goes
    // on with its next case.
    ASSERT_EQ(actual.ops.size(), expected.ops.size()) << name;
    for (size_t i = 0; i < actual.ops.size(); ++i) {
        EXPECT_EQ(actual.ops[i].opId, expected.ops[i].opId) << name;
        EXPECT_EQ(actual.ops[i].put, expected.ops[i].put) << name;
        EXPECT_EQ(actual.ops[i].table, expected.ops[i].table) << name;
        EXPECT_EQ(actual.ops[i].id, expected.ops[i].id) << name;
        EXPECT_EQ(actual.ops[i].data, expected.ops[i].data) << name;
    }
}

// Splices the data in unescaped, so a case can hold JSON the library would refuse to write. The
// rest of the line is a well-formed single put.
std::string putLine(const std::string &data)
{
    return R"({"ops":{"bucket":"b1","ops":[{"op_id":"7","op":"PUT","table":"items","id":"a","data":)" + data + "}]}}";
}

} // namespace

// Every ops line decodes to what the tree decoder gives, whether it is read directly or, when
// unusual, handed to the tree decoder.
TEST(OpsLineReader, DecodesOpsLinesAsTheTreeDecoderDoes)
{
    struct Case {
        const char *name;
        std::string text;
        // Whether readOpsLine must take the line itself; false means it returns nothing and
        // parseTextLine still has to decode the line.
        bool direct;
    };
    // The expected values come from treeDecoded, so a case lists only its input. For instance, in
    // the numbers case 1.50 must come out as 1.5 and 1E2 as 100.0, and in the nested case the
    // members "z" and "b" must come out sorted.
    const std::vector<Case> cases = {
        {"the service's own form",
         R"({"ops":{"bucket":"org-1","ops":[{"data":{"count":3,"name":"Hammer"},"id":"i1","op":"PUT","op_id":"12","table":"items"},)"
         R"({"id":"i2","op":"DELETE","op_id":"13","table":"items"}]}})",
         true},
        {"members in any order, whitespace between everything",
         " {\r\n \"ops\" : { \"ops\" : [ { \"op\" : \"PUT\" , \"id\" : \"i1\" , \"table\" : \"items\" , \"op_id\" : \"1\" , "
         "\"data\" : { \"name\" : \"Hammer\" , \"count\" : 3 , \"a\" : { \"z\" : 1 , \"b\" : [ 2 , { \"y\" : 1 , \"x\" : 2 } ] } } } ] , "
         "\"bucket\" : \"b1\" } }\t\n",
         true},
        {"texts with escapes and beyond ASCII",
         putLine(R"({"name":"Kladivo \u017elut\u00e9 \"XL\"","note":"line\nnext\ttab \/ \\ \u0001 \ud83d\ude00","raw":"Žluté 😀 ~\u007f"})"),
         true},
        {"escapes in the bucket, table and id", R"({"ops":{"bucket":"b\u0031","ops":[{"op_id":"1","op":"DELETE","table":"it\u0065ms","id":"a\"b"}]}})", true},
        {"numbers the library writes differently",
         putLine(R"({"a":-0,"b":1.50,"c":1E2,"d":12345678901234567890,"e":-9223372036854775809,"f":123456789012345678,"g":-0.0,"h":0.1e-3})"),
         true},
        {"literals and empty containers", putLine(R"({"t":true,"f":false,"n":null,"o":{},"l":[],"nested":[[],[{}]]})"), true},
        {"a delete that carries data", R"({"ops":{"bucket":"b1","ops":[{"op_id":"2","op":"DELETE","table":"items","id":"a","data":{"x":1}}]}})", true},
        {"no ops", R"({"ops":{"bucket":"b1","ops":[]}})", true},
        // Unusual lines: the tree decoder answers.
        {"a name given twice (the last wins)", putLine(R"({"name":"first","count":1,"name":"second"})"), false},
        {"an escaped member name", putLine(R"({"n\u0061me":"Hammer"})"), false},
        {"an op member the format does not name", R"({"ops":{"bucket":"b1","ops":[{"op_id":"1","op":"DELETE","table":"items","id":"a","x":1}]}})", false},
        {"a byte order mark", "\xEF\xBB\xBF" + putLine(R"({"name":"Hammer"})"), false},
        {"a bucket given twice", R"({"ops":{"bucket":"b0","bucket":"b1","ops":[]}})", false},
    };
    for (const Case &c : cases) {
        // Without this check a direct reader that declined everything would still pass, since the
        // fallback gives the same result.
        EXPECT_EQ(sync_extension::readOpsLine(c.text).has_value(), c.direct) << c.name;
        const sync_extension::SyncLine line = sync_extension::parseTextLine(c.text);
        // std::get throws on another alternative, so the kind of line is asserted before it is
        // used.
        ASSERT_TRUE(std::holds_alternative<OpsLine>(line)) << c.name;
        expectSame(std::get<OpsLine>(line), treeDecoded(c.text), c.name);
    }
}

TEST(OpsLineReader, LeavesMalformedLinesToTheTreeDecoderWhichRefusesThem)
{
    // Sixty arrays around the 1. The line adds five levels of its own (the outer object, the "ops"
    // object, the ops array, the op and its data), which makes 65, one over the limit of 64.
    std::string deep = "1";
    for (int i = 0; i < 60; ++i)
        deep = "[" + deep + "]";
    // The nesting case and the last four are valid JSON, so their refusal has to come from the
    // rules for sync lines and not from JSON syntax.
    const std::vector<std::pair<const char *, std::string>> cases = {
        {"data after the line", putLine(R"({"a":1})") + " x"},
        {"a cut line", putLine(R"({"a":1})").substr(0, 40)},
        {"a leading zero", putLine(R"({"a":01})")},
        {"a number beyond the double range", putLine(R"({"a":1e400})")},
        {"a fraction without digits", putLine(R"({"a":1.})")},
        {"a raw control character", putLine("{\"a\":\"x\ty\"}")},
        {"malformed UTF-8", putLine("{\"a\":\"\xC3\x28\"}")},
        {"a lone surrogate", putLine(R"({"a":"\ud83d"})")},
        {"an unknown escape", putLine(R"({"a":"\q"})")},
        {"a misspelt literal", putLine(R"({"a":nul})")},
        {"nesting over 64 levels", putLine(R"({"a":)" + deep + "}")},
        {"a put without data", R"({"ops":{"bucket":"b1","ops":[{"op_id":"1","op":"PUT","table":"items","id":"a"}]}})"},
        {"an op id that is not decimal", R"({"ops":{"bucket":"b1","ops":[{"op_id":"0x1","op":"DELETE","table":"items","id":"a"}]}})"},
        {"an unknown op", R"({"ops":{"bucket":"b1","ops":[{"op_id":"1","op":"PATCH","table":"items","id":"a"}]}})"},
        {"two kinds", R"({"ops":{"bucket":"b1","ops":[]},"keepalive":{"token_expires_in":5}})"},
    };
    for (const auto &[name, text] : cases) {
        EXPECT_FALSE(sync_extension::readOpsLine(text).has_value()) << name;
        // Stays empty when nothing is thrown, and an empty text fails the prefix check below, so a
        // line wrongly accepted is reported too.
        std::string error;
        try {
            sync_extension::parseTextLine(text);
        } catch (const sync_extension::ExtensionError &e) {
            error = e.what();
        }
        // Searching backwards from position 0 can match only at the start, which makes this a
        // prefix test.
        EXPECT_EQ(error.rfind("malformed sync line", 0), 0u) << name << ": " << error;
    }
}

// Each case spoils one value of an otherwise valid line and passes it through both formats. The
// prefix of the message is compared, not its whole wording, so the two parsers may differ in
// detail.
TEST(SyncLineNames, TextAndBsonRefuseTheSameBadNamesAndData)
{
    // One op line with the given bucket, table, id and a data member "a" holding `value`.
    const auto line = [](const std::string &bucket, const std::string &table, const std::string &id, const std::string &value) {
        json op = {{"op_id", "1"}, {"op", "PUT"}, {"table", table}, {"id", id}, {"data", {{"a", value}}}};
        return json{{"ops", {{"bucket", bucket}, {"ops", json::array({op})}}}};
    };
    // BSON takes any bytes; JSON text only escaped forms, so the text form of an invalid byte is
    // the raw byte inside the quotes.
    const std::string bad = "\xC3\x28";
    // The explicit length keeps the bytes after the NUL; built from the literal alone, the string
    // would end at "a".
    const std::string nul("a\0b", 3);
    const std::vector<std::tuple<const char *, std::string, std::string, std::string, std::string>> cases = {
        {"invalid UTF-8 in the bucket", bad, "items", "i1", "x"},
        {"invalid UTF-8 in the table", "b1", bad, "i1", "x"},
        {"invalid UTF-8 in the id", "b1", "items", bad, "x"},
        {"invalid UTF-8 in the data", "b1", "items", "i1", bad},
        {"a NUL in the id", "b1", "items", nul, "x"},
        {"a NUL in the table", "b1", nul, "i1", "x"},
    };
    // Turns the outcome into a text: the message of an ExtensionError, "other: " and the message
    // for another standard exception, or "accepted". The last two cannot match the expected
    // prefix, so an unexpected exception type fails the case and shows in the output.
    const auto refusal = [](auto parse) {
        try {
            parse();
        } catch (const sync_extension::ExtensionError &e) {
            return std::string(e.what());
        } catch (const std::exception &e) {
            return std::string("other: ") + e.what();
        }
        return std::string("accepted");
    };
    for (const auto &[name, bucket, table, id, value] : cases) {
        const json document = line(bucket, table, id, value);
        const std::vector<std::uint8_t> bson = json::to_bson(document);
        // Built from a range because BSON contains zero bytes that a C string would stop at.
        const std::string bytes(bson.begin(), bson.end());
        const std::string fromBson = refusal([&] { sync_extension::parseBinaryLine(bytes); });
        EXPECT_EQ(fromBson.rfind("malformed sync line", 0), 0u) << name << " (BSON): " << fromBson;
        // The JSON library refuses to write invalid UTF-8, so the text is assembled by hand.
        const auto quoted = [](const std::string &text) {
            // A raw NUL is not allowed inside a JSON string, so it is written as an escape and the
            // parser meets it only after decoding. The result is fixed and fits just the value of
            // `nul` above.
            if (text.find('\0') != std::string::npos)
                return std::string("\"a\\u0000b\"");
            return "\"" + text + "\"";
        };
        const std::string text = R"({"ops":{"bucket":)" + quoted(bucket) + R"(,"ops":[{"op_id":"1","op":"PUT","table":)" +
                                 quoted(table) + R"(,"id":)" + quoted(id) + R"(,"data":{"a":)" + quoted(value) + "}}]}}";
        const std::string fromText = refusal([&] { sync_extension::parseTextLine(text); });
        EXPECT_EQ(fromText.rfind("malformed sync line", 0), 0u) << name << " (text): " << fromText;
    }
    // A well-formed name with non-ASCII letters passes both.
    const json fine = line("b1", "items", "žluťoučký", "kůň");
    const std::vector<std::uint8_t> bson = json::to_bson(fine);
    EXPECT_NO_THROW(sync_extension::parseBinaryLine(std::string(bson.begin(), bson.end())));
    // dump can be used here because the letters are valid UTF-8; it writes them unescaped.
    EXPECT_NO_THROW(sync_extension::parseTextLine(fine.dump()));
}
