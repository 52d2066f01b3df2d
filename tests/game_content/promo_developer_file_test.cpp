// The cross-promotion's developer files: what is read, what is skipped with a warning, and what
// is never expanded.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/content/promo_developer_file.hpp"
#include "tests/support/log_watch.hpp"

namespace {

using eng::log::Level;

// The strings are pasted in without escaping, so callers can pass markup such as entity
// references, and must escape an ampersand themselves when they want a literal one.
std::string game(const std::string& name, const std::string& bundle, const std::string& app) {
    return "<game><name>" + name + "</name><bundleid>" + bundle + "</bundleid><appid>" + app +
           "</appid></game>";
}

// Reduces entries to their names, so that one comparison covers count, content and order.
std::vector<std::string> names(const std::vector<PromoEntry>& entries) {
    std::vector<std::string> out;
    for (const PromoEntry& e : entries)
        out.push_back(e.Name);
    return out;
}

// The second entry sits in an element called other and lists its children in reverse, yet fills
// the same fields. The comment between the two is no entry, and &amp; arrives as a plain
// ampersand.
TEST(PromoDeveloperFile, GamesInDocumentOrderWithTheirThreeElements) {
    const auto entries = read_developer_file(
        "<?xml version=\"1.0\"?><games>" + game("Robot Rally", "com.palvex.robotrally", "11") +
            "<!-- between --><other><appid>22</appid><bundleid>com.palvex.snake_strike</bundleid>"
            "<name>Snake &amp; Strike</name></other></games>",
        "Palvex");
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].Name, "Robot Rally");
    EXPECT_EQ(entries[0].BundleID, "com.palvex.robotrally");
    EXPECT_EQ(entries[0].AppID, "11");
    EXPECT_EQ(entries[1].Name, "Snake & Strike") << "element names and order inside are free";
    EXPECT_EQ(entries[1].BundleID, "com.palvex.snake_strike");
}

// Puts each bad entry between two good ones, so the test notices both a reader that stops at the
// fault and one that loses what came before.
TEST(PromoDeveloperFile, BadEntriesAreSkippedWithAWarningAndTheRestKept) {
    struct Case {
        const char* what;
        std::string entry;
        const char* warning;
    };
    // A missing element and an empty one are reported differently: no name element gives "name
    // missing", an empty one "empty name". An empty bundle id fails as a package name instead.
    const std::vector<Case> cases = {
        {"no name", "<game><bundleid>com.a.b</bundleid><appid>1</appid></game>", "name missing"},
        {"no bundle id", "<game><name>X</name><appid>1</appid></game>", "bundleid missing"},
        {"no app id", "<game><name>X</name><bundleid>com.a.b</bundleid></game>", "appid missing"},
        {"empty name", game("", "com.a.b", "1"), "empty name"},
        {"climbs out", game("X", "../../frontend/links", "1"), "not a package name"},
        {"query", game("X", "com.a.b?id=evil", "1"), "not a package name"},
        {"slash", game("X", "com/a", "1"), "not a package name"},
        {"empty bundle id", game("X", "", "1"), "not a package name"},
        {"double dot", game("X", "com..a", "1"), "not a package name"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new watch for each case, so a warning from the previous one cannot satisfy the check.
        test::LogWatch log;
        const auto entries =
            read_developer_file("<games>" + game("First", "com.a.first", "1") + c.entry +
                                    game("Last", "com.a.last", "3") + "</games>",
                                "Palvex");
        // The bad entry is the second of three and the warning calls it game 2, so games are
        // counted from 1 in these messages.
        EXPECT_EQ(names(entries), (std::vector<std::string>{"First", "Last"}));
        EXPECT_TRUE(
            log.has(Level::warning, {"Zorva_CrossPromotion", "Palvex", "game 2", c.warning}));
    }
}

// Comments and processing instructions are legal XML after the root element, so a reader that
// simply took the last node of the document would find one of them instead of the list.
TEST(PromoDeveloperFile, TheListIsTheLastElementWhateverFollowsIt) {
    for (const char* tail : {"<!-- the end -->", "<?reader done?>", "<!-- a --><?b c?>\n"}) {
        SCOPED_TRACE(tail);
        const auto entries = read_developer_file(
            "<games>" + game("Only", "com.a.only", "1") + "</games>" + tail, "Palvex");
        EXPECT_EQ(names(entries), std::vector<std::string>{"Only"});
    }
}

// An empty list is a valid answer and stays silent. A document without a usable list also gives no
// entries, but has to warn, so that the two can be told apart in the log.
TEST(PromoDeveloperFile, NothingToShowIsAnEmptyListNeverACrash) {
    struct Case {
        const char* what;
        const char* text;
        bool warns;
    };
    for (const Case& c : std::vector<Case>{{"an empty list", "<games/>", false},
                                           {"an empty file", "", true},
                                           {"only a comment", "<!-- nothing -->", true},
                                           {"not XML", "<games><game>", true},
                                           {"text only", "hello", true}}) {
        SCOPED_TRACE(c.what);
        test::LogWatch log;
        EXPECT_TRUE(read_developer_file(c.text, "Palvex").empty());
        // Compares two booleans, so an unexpected warning fails just as a missing one does.
        EXPECT_EQ(log.count(Level::warning) > 0, c.warns);
    }
}

// The document declares one entity with inline text and one that points at a file, then uses both
// in a game's name. The entry must survive with its references unresolved.
TEST(PromoDeveloperFile, DocumentTypeDeclarationsAreNotReadSoNoEntityIsExpanded) {
    const auto entries = read_developer_file(
        "<?xml version=\"1.0\"?>\n"
        "<!DOCTYPE games [\n"
        "  <!ENTITY inner \"EXPANDED\">\n"
        "  <!ENTITY outer SYSTEM \"file:///etc/hostname\">\n"
        "]>\n"
        "<games>" +
            game("A &inner; &outer;", "com.a.b", "1") + "</games>",
        "Palvex");
    ASSERT_EQ(entries.size(), 1u);
    // Two checks, because the absence of the replacement text alone would also hold if the
    // reference had been dropped; the second shows it is still there as typed.
    EXPECT_EQ(entries[0].Name.find("EXPANDED"), std::string::npos) << entries[0].Name;
    EXPECT_NE(entries[0].Name.find("&inner;"), std::string::npos) << "left as written";
}

// The accepted names are one or more parts joined by single dots, made of ASCII letters, digits
// and underscores. Empty parts are refused at the start, middle or end, and so are slashes,
// spaces, hyphens, line breaks, percent signs and non-ASCII bytes.
TEST(PromoDeveloperFile, PackageNames) {
    for (const char* ok : {"com.palvex.robotrally", "a", "A_1.b2", "com.x_y.Z9"})
        EXPECT_TRUE(is_package_name(ok)) << ok;
    for (const char* bad : {"", ".", ".com.a", "com.a.", "com..a", "../a", "a/b", "a?b", "a b",
                            "a-b", "a\nb", "a%2e", "\xC3\xA9"})
        EXPECT_FALSE(is_package_name(bad)) << bad;
}

}  // namespace
