/*
 * Holds the parser of form descriptions to two tables: texts that must give an exact tree, and
 * texts that must be refused. Small builder functions assemble the expected values, and a pair of
 * recursive comparers walks the parsed and the expected tree side by side, so a failure names the
 * component, property and item where they part. Source lines count in both tables: nodes,
 * properties and values are compared with the line they start on, and a refusal must carry the
 * right line as well as the right words.
 */
#include "ui/FormDescription.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

using ui::FormNode;
using ui::FormProperty;
using ui::FormValue;
using Kind = FormValue::Kind;

FormValue Str(std::string text, int line) {
    FormValue value;
    value.kind = Kind::String;
    value.text = std::move(text);
    value.line = line;
    return value;
}

// Takes the number twice, as spelled and as a double, because the tree keeps both. "+2" and 2.0 go
// together: the sign survives in the text though the value does not need it.
FormValue Num(std::string spelling, double number, int line) {
    FormValue value;
    value.kind = Kind::Number;
    value.text = std::move(spelling);
    value.number = number;
    value.line = line;
    return value;
}

FormValue Ident(std::string name, int line) {
    FormValue value;
    value.kind = Kind::Identifier;
    value.text = std::move(name);
    value.line = line;
    return value;
}

// A tuple keeps plain doubles, not nested values, so its elements have neither a spelling nor a
// line of their own to compare.
FormValue Tuple(std::vector<double> numbers, int line) {
    FormValue value;
    value.kind = Kind::Tuple;
    value.numbers = std::move(numbers);
    value.line = line;
    return value;
}

// Each item brings its own line, while the line given here is that of the opening bracket. The two
// differ once a list runs over several lines.
FormValue List(std::vector<FormValue> items, int line) {
    FormValue value;
    value.kind = Kind::List;
    value.items = std::move(items);
    value.line = line;
    return value;
}

// A property whose value starts on the property's own line.
FormProperty Prop(std::string name, FormValue value) {
    // Copied out before the value is moved from in the next statement, so the property's line does
    // not hang on the state of a moved-from object.
    const int line = value.line;
    return FormProperty{std::move(name), std::move(value), line};
}

// Gives the comparer below a word to print, so a mismatch reads "String" against "Number" and not
// as bare enumerator values.
const char* KindName(Kind kind) {
    switch (kind) {
        case Kind::String:
            return "String";
        case Kind::Number:
            return "Number";
        case Kind::Identifier:
            return "Identifier";
        case Kind::Tuple:
            return "Tuple";
        case Kind::List:
            return "List";
    }
    // Reached only by a value outside the enumerators above. With no default in the switch, a
    // compiler can warn when a new kind is added and not named here.
    return "?";
}

// Compares only the fields that carry meaning for the expected kind, so stray contents in the
// others go unnoticed. The fatal assertions return from this call alone: the caller goes on with
// the next property or item.
void ExpectSameValue(const FormValue& actual, const FormValue& expected) {
    // Must come first and be fatal, since the switch below picks the fields by the expected kind
    // and would compare unrelated ones if the kinds differed.
    ASSERT_STREQ(KindName(actual.kind), KindName(expected.kind));
    EXPECT_EQ(actual.line, expected.line);
    switch (expected.kind) {
        case Kind::String:
        case Kind::Identifier:
            EXPECT_EQ(actual.text, expected.text);
            break;
        case Kind::Number:
            EXPECT_EQ(actual.text, expected.text);
            // An exact comparison without tolerance. It asks the parser to arrive at the same
            // double as the compiler does for the literal, so "1e-3" has to equal 0.001 to the
            // last bit.
            EXPECT_EQ(actual.number, expected.number);
            break;
        case Kind::Tuple:
            EXPECT_EQ(actual.numbers, expected.numbers);
            break;
        case Kind::List:
            // Fatal because the loop indexes both vectors by the expected size. A shorter actual
            // list would be read past its end.
            ASSERT_EQ(actual.items.size(), expected.items.size());
            for (std::size_t i = 0; i < expected.items.size(); ++i) {
                SCOPED_TRACE("item " + std::to_string(i));
                ExpectSameValue(actual.items[i], expected.items[i]);
            }
            break;
    }
}

// Recurses through the tree, and the traces of the outer calls stay active meanwhile, so a failure
// deep down prints the whole path of components. Properties and children sit in separate lists,
// each compared in order. How the two were interleaved in the text is not recorded except through
// their lines.
void ExpectSameNode(const FormNode& actual, const FormNode& expected) {
    SCOPED_TRACE("component " + expected.name);
    EXPECT_EQ(actual.name, expected.name);
    EXPECT_EQ(actual.kind, expected.kind);
    EXPECT_EQ(actual.line, expected.line);
    // As with lists, the sizes have to agree before the loop may index the actual properties. A
    // mismatch also skips the children of this node.
    ASSERT_EQ(actual.properties.size(), expected.properties.size());
    for (std::size_t i = 0; i < expected.properties.size(); ++i) {
        const FormProperty& want = expected.properties[i];
        SCOPED_TRACE("property " + want.name);
        EXPECT_EQ(actual.properties[i].name, want.name);
        EXPECT_EQ(actual.properties[i].line, want.line);
        ExpectSameValue(actual.properties[i].value, want.value);
    }
    ASSERT_EQ(actual.children.size(), expected.children.size());
    for (std::size_t i = 0; i < expected.children.size(); ++i) {
        ExpectSameNode(actual.children[i], expected.children[i]);
    }
}

TEST(FormDescription, ValidDescriptionsGiveTheirTree) {
    const struct {
        const char* what;
        std::string text;
        // Written as name, kind, line, properties, children. "Multi" is spelled out as a
        // FormProperty because its value starts a line later: the property is on 9, the list and
        // "one" on 10, "two" on 11. The UTF-8 text is split into two literals after \xA5, since a
        // following "b" would be read as one more hex digit.
        FormNode root;
    } kCases[] = {
        {"an empty root", "f: TForm1 {}", FormNode{"f", "TForm1", 1, {}, {}}},
        {"strings with escapes and UTF-8",
         R"(form: TF {
    Plain = "Tahoma"
    Escapes = "say \"hi\"\\now\nnext"
    Utf8 = "Blåbær ø Ø"
    Hash = "# not a comment"
    Empty = ""
})",
         FormNode{
             "form",
             "TF",
             1,
             {Prop("Plain", Str("Tahoma", 2)), Prop("Escapes", Str("say \"hi\"\\now\nnext", 3)),
              Prop("Utf8", Str("Bl\xC3\xA5"
                               "b\xC3\xA6r \xC3\xB8 \xC3\x98",
                               4)),
              Prop("Hash", Str("# not a comment", 5)), Prop("Empty", Str("", 6))},
             {}}},
        {"numbers: negative, fractional, signed, exponents",
         R"(n: TN {
    Whole = 576
    Negative = -11
    Fraction = -1.5
    Plus = +2
    Exponent = 1e-3
    BigExponent = -2.5E+2
    Long = 153.578934
    Zero = 0
})",
         FormNode{"n",
                  "TN",
                  1,
                  {Prop("Whole", Num("576", 576.0, 2)), Prop("Negative", Num("-11", -11.0, 3)),
                   Prop("Fraction", Num("-1.5", -1.5, 4)), Prop("Plus", Num("+2", 2.0, 5)),
                   Prop("Exponent", Num("1e-3", 0.001, 6)),
                   Prop("BigExponent", Num("-2.5E+2", -250.0, 7)),
                   Prop("Long", Num("153.578934", 153.578934, 8)), Prop("Zero", Num("0", 0.0, 9))},
                  {}}},
        {"identifiers, sets and lists of strings",
         R"(c: TC {
    Color = clBtnFace
    Enabled = true
    Name_2 = _private
    Style = []
    Spaced = [ ]
    Styles = [fsBold, fsItalic]
    Lines = ["MIRBO", "DEZA 20/6 2012"]
    Multi =
        ["one",
         "two"]
})",
         FormNode{"c",
                  "TC",
                  1,
                  {Prop("Color", Ident("clBtnFace", 2)), Prop("Enabled", Ident("true", 3)),
                   Prop("Name_2", Ident("_private", 4)), Prop("Style", List({}, 5)),
                   Prop("Spaced", List({}, 6)),
                   Prop("Styles", List({Ident("fsBold", 7), Ident("fsItalic", 7)}, 7)),
                   Prop("Lines", List({Str("MIRBO", 8), Str("DEZA 20/6 2012", 8)}, 8)),
                   FormProperty{"Multi", List({Str("one", 10), Str("two", 11)}, 10), 9}},
                  {}}},
        {"tuples of numbers",
         R"(o: TO {
    Position = (0, 0.8, 2, 1)
    Tight = (-1.5,0.5,-2,1)
    Single = ( 7 )
    Split = (1e2,
             -0.25)
})",
         FormNode{"o",
                  "TO",
                  1,
                  {Prop("Position", Tuple({0.0, 0.8, 2.0, 1.0}, 2)),
                   Prop("Tight", Tuple({-1.5, 0.5, -2.0, 1.0}, 3)), Prop("Single", Tuple({7.0}, 4)),
                   Prop("Split", Tuple({100.0, -0.25}, 5))},
                  {}}},
        {"dotted property names",
         R"(f: TF {
    Font.Name = "Tahoma"
    Buffer.BackgroundColor = clBlack
    Font.Style = [fsBold]
})",
         FormNode{"f",
                  "TF",
                  1,
                  {Prop("Font.Name", Str("Tahoma", 2)),
                   Prop("Buffer.BackgroundColor", Ident("clBlack", 3)),
                   Prop("Font.Style", List({Ident("fsBold", 4)}, 4))},
                  {}}},
        {"comments",
         R"(# leading comment
f: TF { # after the brace
    # a whole line
    Width = 5 # after a value
    Caption = "a # b" # the first hash is text
}
# trailing comment)",
         FormNode{"f",
                  "TF",
                  2,
                  {Prop("Width", Num("5", 5.0, 4)), Prop("Caption", Str("a # b", 5))},
                  {}}},
        {"nested components in order, properties around them",
         R"(root: TRoot {
    Caption = "top"
    Panel1: TPanel {
        Height = 41
        Button1: TButton {
            Caption = "Add"
        }
        Box: TCheckBox { }
    }
    After = 1
    Scene: TScene {}
})",
         FormNode{
             "root",
             "TRoot",
             1,
             {Prop("Caption", Str("top", 2)), Prop("After", Num("1", 1.0, 10))},
             {FormNode{"Panel1",
                       "TPanel",
                       3,
                       {Prop("Height", Num("41", 41.0, 4))},
                       {FormNode{"Button1", "TButton", 5, {Prop("Caption", Str("Add", 6))}, {}},
                        FormNode{"Box", "TCheckBox", 8, {}, {}}}},
              FormNode{"Scene", "TScene", 11, {}, {}}}}},
        {"tabs, CR LF line ends, several items on one line",
         "a: T {\r\n\tX = 1 b: U { Y = \"z\" }\r\n\tZ = (1, 2)\r\n}\r\n",
         FormNode{"a",
                  "T",
                  1,
                  {Prop("X", Num("1", 1.0, 2)), Prop("Z", Tuple({1.0, 2.0}, 3))},
                  {FormNode{"b", "U", 2, {Prop("Y", Str("z", 2))}, {}}}}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.what);
        // No catch is needed: an exception that escapes here makes the test fail, though the rows
        // after it are then not run.
        const ui::FormTree tree = ui::ParseFormDescription(c.text, "good.form");
        EXPECT_EQ(tree.source, "good.form");
        ExpectSameNode(tree.root, c.root);
    }
}

// Every row has to end in a FormError whose line and wording lead to the fault. Numbers are
// refused as a whole: "12x" and "1.2.3" are quoted in full, not cut after the part that could be
// read.
TEST(FormDescription, MalformedDescriptionsAreRefusedNamingLineAndText) {
    const struct {
        const char* what;
        std::string text;
        int line;
        // The escaped quotes belong to the fragment, so the message has to put the offending text
        // in quotes.
        std::vector<std::string> fragments;  // each must appear in the message
    } kCases[] = {
        {"unclosed root brace", "f: TF {\n    X = 1\n", 1, {"\"f\"", "not closed"}},
        {"unclosed inner brace",
         "f: TF {\n    p: TP {\n        X = 1\n",
         2,
         {"\"p\"", "not closed"}},
        {"missing '='", "f: TF {\n    Width 5\n}", 2, {"'='", "\"5\""}},
        {"bad number: trailing letters",
         "f: TF {\n    A = 1\n    B = 12x\n}",
         3,
         {"invalid number", "\"12x\""}},
        {"bad number: two points", "f: TF {\n    A = 1\n    B = 1.2.3\n}", 3, {"\"1.2.3\""}},
        {"bad number: exponent without digits", "f: TF {\n    A = 1\n    B = 1e\n}", 3, {"\"1e\""}},
        {"bad number: sign alone", "f: TF {\n    A = 1\n    B = -\n}", 3, {"\"-\""}},
        {"bad number: out of range", "f: TF {\n    A = 1\n    B = 1e999\n}", 3, {"\"1e999\""}},
        {"bad number: hexadecimal", "f: TF {\n    A = 1\n    B = 0x1F\n}", 3, {"\"0x1F\""}},
        {"string not closed before the line ends",
         "f: TF {\n    Caption = \"abc\n}\n",
         2,
         {"string is not closed"}},
        {"string not closed before the end",
         "f: TF { Caption = \"abc",
         1,
         {"string is not closed"}},
        {"unknown escape", "f: TF {\n    Caption = \"a\\tb\"\n}", 2, {"unknown escape", "\\t"}},
        {"closing brace after the root", "f: TF {\n}\n}\n", 3, {"after the root", "\"}\""}},
        {"second root component", "f: TF {}\n\ng: TG {}", 3, {"after the root", "g:"}},
        {"tuple with a name in it",
         "f: TF {\n    P = (0, abc, 1)\n}",
         2,
         {"invalid number", "\"abc\""}},
        {"tuple not closed", "f: TF {\n    P = (0, 1\n}", 3, {"')'", "\"}\""}},
        {"list not closed", "f: TF {\n    L = [\"a\", \"b\"\n}", 3, {"']'", "\"}\""}},
        {"list item missing after a comma", "f: TF {\n    L = [\"a\", ]\n}", 2, {"\"]\""}},
        {"value missing before the brace", "f: TF { X = }", 1, {"value", "\"}\""}},
        {"kind missing", "f: {\n}", 1, {"kind", "\"f\""}},
        {"dotted component name", "f: TF {\n    a.b: TA {}\n}", 2, {"\"a.b\""}},
        {"empty description", "", 1, {"component name", "end"}},
        {"line count after comments and CR LF",
         "# one\r\n# two\r\nf: TF {\r\n    X = @\r\n}",
         4,
         {"\"@\""}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.what);
        try {
            ui::ParseFormDescription(c.text, "bad.form");
            // Runs only when nothing was thrown. It is not fatal, so the remaining rows are still
            // tried.
            ADD_FAILURE() << "accepted";
        } catch (const ui::FormError& e) {
            const std::string message = e.what();
            EXPECT_EQ(e.Line(), c.line);
            // Searching backwards from position 0 can match only at the start, so this tests for a
            // prefix such as "bad.form:3: ". The line thus has to be right in the text as well as
            // in Line().
            EXPECT_EQ(message.rfind("bad.form:" + std::to_string(c.line) + ": ", 0), 0u) << message;
            for (const std::string& fragment : c.fragments) {
                EXPECT_NE(message.find(fragment), std::string::npos)
                    << "\"" << fragment << "\" not in: " << message;
            }
        }
    }
}

}  // namespace
